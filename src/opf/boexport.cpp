/*
 * Runs an export across a tree of exporters and packs the records of a binary section into one
 * zlib stream. Exporters are looked up in the root's registry, and WriteRegistered walks that
 * registry until no section is left to write; the binary form puts a count in front, the XML form
 * a pair of tags around. A TBinSectionWriter needs Begin, its Write calls and then End, because
 * the compressed length in the header is known only once compression has finished.
 */
#include "opf/boexport.h"

#include <zlib.h>

#include <QIODevice>
#include <QtEndian>

#include "lib/savefile.h"
#include "opf/binstream.h"

namespace vix::opf {

namespace {
constexpr int kChunk = 16384;
}

QByteArray Int32Bytes(std::int32_t value) {
  QByteArray bytes(4, Qt::Uninitialized);
  qToLittleEndian(value, bytes.data());
  return bytes;
}

// The limit counts UTF-8 bytes, not characters: 127 letters of two bytes each make 254 and pass,
// 128 make 256 and raise the error.
QByteArray ShortStrBytes(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  if (utf8.size() >= 255) throw EOPFError(QStringLiteral("string pikem kui 255 marki"));
  return char(static_cast<unsigned char>(utf8.size())) + utf8;
}

// -- The exporter tree ------------------------------------------------------------------------

void TBaseExportBO::ExportToFile(const QString& fileName) {
  vix::lib::TSaveFile file(fileName);
  if (!file.open()) throw EOPFError(QStringLiteral("Faili \"%1\" ei saa luua: %2").arg(fileName, file.errorString()));
  ExportToStream(file.device());
  if (!file.commit())
    throw EOPFError(QStringLiteral("Faili \"%1\" ei saa kirjutada: %2").arg(fileName, file.errorString()));
}

TBaseExportBO* TBaseExportBO::Root() {
  TBaseExportBO* root = this;
  while (root->parent_) root = root->parent_;
  return root;
}

std::shared_ptr<IExporter> TBaseExportBO::ExporterFor(const TGUID& classGUID) {
  TBaseExportBO* root = Root();
  for (const auto& [guid, exporter] : root->registry_)
    if (guid == classGUID) return exporter;
  std::shared_ptr<IExporter> exporter = root->CreateExporterFor(classGUID);
  // A null result is not stored, so the next request for that class asks the factory again.
  if (exporter) root->registry_.emplace_back(classGUID, exporter);
  return exporter;
}

int TBaseExportBO::WriteRegistered(QIODevice& stream) {
  // Index loops: a section being written may register further exporters.
  std::vector<int> written;  // objects of each exporter when its section was written; -1: not yet
  int sections = 0;
  for (bool more = true; more;) {
    more = false;
    for (std::size_t i = 0; i < registry_.size(); ++i) {
      if (written.size() <= i) written.push_back(-1);
      // The copied pointer stays valid while registry_ may grow and move its elements during
      // ExportToStream.
      const std::shared_ptr<IExporter> exporter = registry_[i].second;
      // An exporter that is empty now is looked at again in the next pass. If A at index 0 is
      // empty and B at index 1 adds an object to A, B is written first and A in the second pass.
      if (written[i] < 0 && exporter->GetCount() > 0) {
        exporter->ExportToStream(stream);
        written[i] = exporter->GetCount();
        ++sections;
        more = true;
      }
    }
  }
  // The last pass calls no ExportToStream, so written has an entry for each exporter here.
  for (std::size_t i = 0; i < registry_.size(); ++i)
    if (written[i] >= 0 && registry_[i].second->GetCount() != written[i])
      throw EOPFError(QStringLiteral("Objects of %1 were added after its section was written")
                          .arg(GUIDToString(registry_[i].first)));
  return sections;
}

void TBaseExportBO::WriteSubSections(QIODevice& stream) {
  const qint64 countAt = stream.pos();
  // Placeholder: writing the sections can register more of them, so the count is patched
  // afterwards and the position put back to the end.
  writeInt32(stream, 0);
  const int sections = WriteRegistered(stream);
  const qint64 end = stream.pos();
  stream.seek(countAt);
  writeInt32(stream, CountsRegistered() ? static_cast<std::int32_t>(registry_.size()) : sections);
  stream.seek(end);
}

void TBaseExportBO::WriteRegistryXML(QIODevice& stream) {
  if (registry_.empty()) return;
  stream.write("<registrid>");
  WriteRegistered(stream);
  stream.write("</registrid>");
}

// -- One binary section -----------------------------------------------------------------------

struct TBinSectionWriter::Impl {
  z_stream z{};
  bool open = false;
  QByteArray buffer;
  qint64 headerAt = 0;

  void deflateSome(const QByteArray& in, int flush) {
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    z.avail_in = static_cast<uInt>(in.size());
    char out[kChunk];
    int rc;
    // A full output buffer may mean that more output is pending, so the loop goes on; with
    // Z_FINISH it also has to reach Z_STREAM_END.
    do {
      z.next_out = reinterpret_cast<Bytef*>(out);
      z.avail_out = kChunk;
      rc = deflate(&z, flush);
      if (rc == Z_STREAM_ERROR) throw EOPFError(QStringLiteral("zlib compression failed"));
      buffer.append(out, kChunk - static_cast<int>(z.avail_out));
    } while (z.avail_out == 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
  }
  void close() {
    if (open) deflateEnd(&z);
    open = false;
  }
};

TBinSectionWriter::TBinSectionWriter() : d(std::make_unique<Impl>()) {}
TBinSectionWriter::~TBinSectionWriter() { d->close(); }

void TBinSectionWriter::Begin(QIODevice& stream, int classID, int count) {
  d->close();
  writeInt32(stream, 1);
  writeInt32(stream, classID);
  writeInt32(stream, count);
  d->headerAt = stream.pos();
  writeInt32(stream, 0);
  writeInt32(stream, 0);
  d->buffer.clear();
  // Zeroed allocator fields make zlib use its default ones. The open flag is set only after
  // deflateInit succeeds, so close() calls deflateEnd just for an initialised stream.
  d->z = z_stream{};
  if (deflateInit(&d->z, Z_DEFAULT_COMPRESSION) != Z_OK) throw EOPFError(QStringLiteral("zlib compression failed"));
  d->open = true;
}

void TBinSectionWriter::Write(const QByteArray& bytes) {
  if (!d->open) throw EOPFError(QStringLiteral("Binary section is not open"));
  d->deflateSome(bytes, Z_NO_FLUSH);
}

void TBinSectionWriter::End(QIODevice& stream) {
  if (!d->open) throw EOPFError(QStringLiteral("Binary section is not open"));
  d->deflateSome(QByteArray(), Z_FINISH);
  d->close();
  const qint64 dataOffset = stream.pos();
  stream.seek(d->headerAt);
  writeInt32(stream, static_cast<std::int32_t>(dataOffset));
  writeInt32(stream, static_cast<std::int32_t>(d->buffer.size()));
  stream.seek(dataOffset);
  if (stream.write(d->buffer) != d->buffer.size())
    throw EOPFError(QStringLiteral("Binary section cannot be written: %1").arg(stream.errorString()));
  d->buffer.clear();
}

}  // namespace vix::opf
