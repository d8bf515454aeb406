/*
 * Reads a sectioned binary stream: it checks section headers, inflates the section bodies and
 * reads record fields from the inflated bytes within bounds. The root's Import scans the main
 * header and the directory first, then rewinds and hands the stream to the main importer. Whenever
 * an object of another section is asked for, ReferencedBO imports that section on the spot, so
 * imports can nest. They share one stream and its position, which is why sections are found by the
 * absolute positions kept in their headers.
 */
#include "opf/boimport.h"

#include <zlib.h>

#include <QIODevice>
#include <QtEndian>
#include <algorithm>

#include "opf/binstream.h"

namespace vix::opf {

namespace {

// Five little-endian int32 fields of 4 bytes each.
constexpr qint64 kHeaderSize = 20;

QString At(qint64 position) { return QStringLiteral("Binary stream: section at byte %1").arg(position); }

std::int32_t Int32At(const QByteArray& bytes, int offset) {
  return qFromLittleEndian<std::int32_t>(bytes.constData() + offset);
}

}  // namespace

TBODataHeader ReadSectionHeader(QIODevice& stream, const std::function<bool(int)>& knownClass) {
  TBODataHeader h;
  h.Position = stream.pos();
  const QByteArray bytes = stream.read(kHeaderSize);
  if (bytes.size() < kHeaderSize) throw EOPFError(At(h.Position) + QStringLiteral(" is cut short"));
  h.Format = Int32At(bytes, 0);
  h.ClassID = Int32At(bytes, 4);
  h.Count = Int32At(bytes, 8);
  h.DataOffset = Int32At(bytes, 12);
  h.Length = Int32At(bytes, 16);
  if (h.Format != 1) throw EOPFError(At(h.Position) + QStringLiteral(" has format %1, expected 1").arg(h.Format));
  if (!knownClass(h.ClassID))
    throw EOPFError(At(h.Position) + QStringLiteral(" has class id %1, which cannot be imported").arg(h.ClassID));
  // The offset is absolute, not relative to the section. A main section at byte 0 must say 20;
  // with a length of 100 it ends at 120, the section count takes 4 bytes, and the next header at
  // 124 must say 144.
  if (h.DataOffset != h.Position + kHeaderSize)
    throw EOPFError(At(h.Position) +
                    QStringLiteral(" has data offset %1, expected %2").arg(h.DataOffset).arg(h.Position + kHeaderSize));
  // Widened to 64 bits before adding, so a large length cannot overflow the sum and slip past the
  // check.
  if (h.Length < 0 || h.DataOffset + static_cast<qint64>(h.Length) > stream.size())
    throw EOPFError(At(h.Position) + QStringLiteral(" has length %1 beyond the end of the stream").arg(h.Length));
  if (h.Count < 0 || h.Count > kMaxSectionRecords)
    throw EOPFError(At(h.Position) + QStringLiteral(" claims %1 records").arg(h.Count));
  // Skips the compressed body, so that the caller can read the section count or the next header
  // straight away.
  stream.seek(h.DataOffset + static_cast<qint64>(h.Length));
  return h;
}

QByteArray InflateSection(QIODevice& stream, const TBODataHeader& h) {
  stream.seek(h.DataOffset);
  const QByteArray compressed = stream.read(h.Length);
  if (compressed.size() != h.Length) throw EOPFError(At(h.Position) + QStringLiteral(" is cut short"));
  z_stream z{};
  if (inflateInit(&z) != Z_OK) throw EOPFError(QStringLiteral("zlib decompression failed"));
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
  z.avail_in = static_cast<uInt>(compressed.size());
  // Real records inflate far less than this; degenerate data would hold the reader many
  // times the bytes it was given.
  const qint64 limit = std::min(kMaxSectionInflated, kMaxInflateRatio * compressed.size());
  // 100 compressed bytes may give 25600 bytes at most; from 256 KiB of input on, the fixed cap of
  // 64 MiB is the smaller one.
  QByteArray out;
  char chunk[16384];
  int rc = Z_OK;
  while (rc == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(chunk);
    z.avail_out = sizeof chunk;
    rc = inflate(&z, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) break;
    out.append(chunk, static_cast<qsizetype>(sizeof chunk - z.avail_out));
    // Tested after each chunk, so the output exceeds the limit by at most 16 KiB before the
    // section is refused. The zlib state has no destructor and must be released before the throw.
    if (out.size() > limit) {
      inflateEnd(&z);
      throw EOPFError(At(h.Position) + QStringLiteral(" inflates to more than %1 bytes").arg(limit));
    }
    // A full chunk may mean that zlib still holds output although the input is used up, so the
    // loop goes on in that case.
    if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0) break;  // input used up before the end
  }
  // Input left over after the end of the zlib stream refuses the section too.
  const bool complete = rc == Z_STREAM_END && z.avail_in == 0;
  inflateEnd(&z);
  if (!complete) throw EOPFError(At(h.Position) + QStringLiteral(" holds no complete compressed data"));
  // A record starts with its 4-byte ID, so 10 records need at least 40 bytes.
  if (static_cast<qint64>(h.Count) * 4 > out.size())
    throw EOPFError(At(h.Position) + QStringLiteral(" claims %1 records in %2 bytes").arg(h.Count).arg(out.size()));
  return out;
}

// Compares with the bytes that remain instead of adding n to the position, so a huge n cannot
// overflow. Callers pass no negative n.
void TBinRecordReader::need(qsizetype n) const {
  if (data_.size() - pos_ < n)
    throw EOPFError(QStringLiteral("Binary stream: record of class %1 cut short at byte %2").arg(classID_).arg(pos_));
}

std::int32_t TBinRecordReader::ReadInt32() {
  need(4);
  const std::int32_t v = qFromLittleEndian<std::int32_t>(data_.constData() + pos_);
  pos_ += 4;
  return v;
}

std::int16_t TBinRecordReader::ReadInt16() {
  need(2);
  const std::int16_t v = qFromLittleEndian<std::int16_t>(data_.constData() + pos_);
  pos_ += 2;
  return v;
}

std::uint16_t TBinRecordReader::ReadUInt16() { return static_cast<std::uint16_t>(ReadInt16()); }

std::uint8_t TBinRecordReader::ReadByte() {
  need(1);
  return static_cast<std::uint8_t>(data_.at(pos_++));
}

QString TBinRecordReader::ReadLongStr() {
  const std::int32_t n = ReadInt32();
  // A negative length is turned into one byte more than remains, which always fails. Passed on as
  // it is, it would satisfy need, and fromUtf8 would look for a terminating zero instead.
  need(n < 0 ? data_.size() - pos_ + 1 : n);
  const QString text = QString::fromUtf8(data_.constData() + pos_, n);
  pos_ += n;
  return text;
}

QString TBinRecordReader::ReadShortStr() {
  need(1);
  // Through unsigned char, as plain char may be signed: the byte 0xC8 must give 200, not -56.
  const int n = static_cast<unsigned char>(data_.at(pos_));
  ++pos_;
  need(n);
  const QString text = QString::fromUtf8(data_.constData() + pos_, n);
  pos_ += n;
  return text;
}

void TRootBOImporter::Import(QIODevice& stream) {
  stream_ = &stream;
  directory_.clear();
  const auto known = [this](int id) { return KnowsClass(id); };
  const qint64 start = stream.pos();
  const TBODataHeader mainHeader = ReadSectionHeader(stream, known);
  const QByteArray countBytes = stream.read(4);
  // A stream that ends right after the main section is accepted and has an empty directory.
  if (countBytes.size() == 4) {
    const quint32 count = qFromLittleEndian<quint32>(countBytes.constData());
    // Each entry needs a whole header; the count is read no further than the bytes go.
    for (quint32 i = 0; i < count && stream.size() - stream.pos() >= kHeaderSize; ++i)
      directory_.push_back(ReadSectionHeader(stream, known));
  }
  // Each record becomes an object: no more of them than the stream has bytes.
  qint64 claimed = mainHeader.Count;
  // Summed in 64 bits, as some 2148 sections of a million records each would overflow an int32.
  // The sum matters because two sections of 300 records each pass on their own, yet are refused
  // together in a stream of 500 bytes.
  for (const TBODataHeader& h : directory_) claimed += h.Count;
  const qint64 bytes = stream.size() - start;
  if (const qint64 most = std::min<qint64>(bytes, kMaxSectionRecords); claimed > most)
    throw EOPFError(QStringLiteral("Binary stream: its sections claim %1 records; its %2 bytes hold at most %3")
                        .arg(claimed)
                        .arg(bytes)
                        .arg(most));
  // Back to the main header, because an importer reads its section from the header on.
  stream.seek(start);
  main_ = GetImporter(mainHeader.ClassID, mainHeader.Format);
  main_->Import(stream);
}

IBaseBO TRootBOImporter::ReferencedBO(const TGUID& guid, std::int32_t id) {
  auto it = registry_.find(guid);
  if (it == registry_.end()) {
    const int classID = BOClassIDOfGUID(guid);
    // Searched from the back, so the last of several sections of one class is used.
    for (auto entry = directory_.rbegin(); entry != directory_.rend(); ++entry) {
      if (entry->ClassID != classID) continue;
      std::shared_ptr<IImporter> importer = GetImporter(classID, entry->Format);
      // Registered before its import runs: a reference back to this class from within finds this
      // importer, with the objects it has read so far, instead of starting the import again
      // without end.
      it = registry_.emplace(guid, importer).first;
      stream_->seek(entry->Position);
      importer->Import(*stream_);
      // Added after the import returns, so if A refers to B, B comes before A.
      completed_.push_back(importer);
      break;
    }
  }
  if (it == registry_.end()) throw EOPFError(QStringLiteral("No importer for ") + GUIDToString(guid));
  return it->second->GetImportedBO(id);
}

}  // namespace vix::opf
