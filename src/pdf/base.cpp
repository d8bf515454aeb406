#include "pdf/base.h"

#include <zlib.h>

#include <QThread>
#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace vix::pdf {

TPDFOutput::~TPDFOutput() {
  if (file_.isOpen()) file_.close();
}

void TPDFOutput::Open(const QString& fileName) {
  file_.setFileName(fileName);
  if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw EPDFError(QStringLiteral("Cannot create file \"%1\": %2").arg(fileName, file_.errorString()));
  buffer_.reserve(1 << 20);
}

void TPDFOutput::OpenInMemory() { inMemory_ = true; }

void TPDFOutput::Write(const char* data, qsizetype size) {
  buffer_.append(data, size);
  if (!inMemory_ && buffer_.size() >= (1 << 20)) flush();
}

void TPDFOutput::flush() {
  if (inMemory_ || buffer_.isEmpty()) return;
  if (file_.write(buffer_) != buffer_.size())
    throw EPDFError(QStringLiteral("Cannot write file \"%1\": %2").arg(file_.fileName(), file_.errorString()));
  flushed_ += buffer_.size();
  buffer_.clear();
}

void TPDFOutput::Close() {
  if (!file_.isOpen()) return;
  try {
    flush();
  } catch (...) {
    file_.close();
    throw;
  }
  if (!file_.flush()) {
    const QString reason = file_.errorString();
    file_.close();
    throw EPDFError(QStringLiteral("Cannot write file \"%1\": %2").arg(file_.fileName(), reason));
  }
  file_.close();
}

uint32_t TPDFBaseObject::ObjectNumber() {
  if (number_ == 0) number_ = document_->RegisterObject(this);
  return number_;
}

TPDFInternalStr TPDFBaseObject::Reference() { return PDFInteger(ObjectNumber()) + " 0 R"; }

bool TPDFBaseObject::MarkWritten(TPDFOutput& out) {
  if (offset_ != 0) return false;
  offset_ = out.Position();
  document_->Xref().SetOffset(ObjectNumber(), offset_);
  return true;
}

void TPDFBaseObject::WriteObject(TPDFOutput& out) {
  if (!MarkWritten(out)) return;
  out << PDFInteger(ObjectNumber()) << " 0 obj\r\n";
  WriteBody(out);
  out << "endobj\r\n";
}

QByteArray FlateCompress(const QByteArray& data) {
  uLongf size = compressBound(uLong(data.size()));
  QByteArray out(qsizetype(size), Qt::Uninitialized);
  const int rc = compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                           reinterpret_cast<const Bytef*>(data.constData()), uLong(data.size()), 3);
  if (rc != Z_OK) throw EPDFError(QStringLiteral("Compression failed: zlib error %1").arg(rc));
  out.resize(qsizetype(size));
  return out;
}

void TPDFStreamObject::Compress() {
  if (encoding_ != seFlate || compressedAhead_) return;
  if (CompressFromHead()) return;
  compressed_ = FlateCompress(data_);
  compressedAhead_ = true;
}

void TPDFStreamObject::SetCompressedHead(qsizetype length, std::uint32_t adler, QByteArray deflated) {
  headLength_ = length;
  headAdler_ = adler;
  headDeflated_ = std::move(deflated);
}

bool TPDFStreamObject::CompressFromHead() {
  const QByteArray deflated = std::move(headDeflated_);
  headDeflated_ = QByteArray();
  if (encoding_ != seFlate || compressedAhead_ || deflated.isEmpty()) return false;
  const qsizetype head = headLength_, tail = data_.size() - head;
  // The rest goes stored: worth it only while short beside the head.
  if (tail < 0 || tail > 4096 || tail > head / 4) return false;
  // Contents are only added to; the head's checksum guards that, and is the start of the
  // whole data's.
  const auto* bytes = reinterpret_cast<const Bytef*>(data_.constData());
  uLong adler = adler32(adler32(0L, Z_NULL, 0), bytes, uInt(head));
  if (adler != headAdler_) return false;
  adler = adler32(adler, bytes + head, uInt(tail));
  // zlib header (deflate, 32 KiB window, fast levels), the head's blocks, the rest as a last
  // stored block, the Adler-32 of the whole data.
  QByteArray out;
  out.reserve(2 + deflated.size() + 5 + tail + 4);
  out.append("\x78\x5E", 2);
  out.append(deflated);
  const char stored[5] = {1, char(tail & 0xFF), char(tail >> 8), char(~tail & 0xFF), char((~tail >> 8) & 0xFF)};
  out.append(stored, 5);
  out.append(data_.constData() + head, tail);
  const char check[4] = {char(adler >> 24), char((adler >> 16) & 0xFF), char((adler >> 8) & 0xFF), char(adler & 0xFF)};
  out.append(check, 4);
  compressed_ = std::move(out);
  compressedAhead_ = true;
  return true;
}

namespace {

// Raw deflate blocks of the data at the level of FlateCompress, ending with a sync flush;
// empty when zlib fails.
QByteArray DeflateHead(const QByteArray& data) {
  z_stream z{};
  if (deflateInit2(&z, 3, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  QByteArray out(qsizetype(deflateBound(&z, uLong(data.size())) + 64), Qt::Uninitialized);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
  z.avail_in = uInt(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  const int rc = deflate(&z, Z_SYNC_FLUSH);
  const bool done = rc == Z_OK && z.avail_in == 0 && z.avail_out > 0;
  out.resize(done ? qsizetype(z.total_out) : 0);
  deflateEnd(&z);
  return out;
}

}  // namespace

TPDFHeadCompressor::~TPDFHeadCompressor() { Finish(); }

void TPDFHeadCompressor::Submit(const std::shared_ptr<TPDFStreamObject>& stream) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (stop_) return;
    queue_.emplace_back(stream, stream->Data());
    // Waking the thread costs about what compressing a page does: it is woken for a batch.
    if (queue_.size() < kBatch) return;
  }
  if (!thread_.joinable()) {
    try {
      thread_ = std::thread([this] { run(); });
    } catch (...) {  // no thread: the streams are compressed as they are written
      const std::lock_guard<std::mutex> lock(mutex_);
      queue_.clear();
      stop_ = true;
      return;
    }
  }
  wake_.notify_one();
}

void TPDFHeadCompressor::Finish() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    // Heads still queued are dropped: compressed whole as the file is written (on several
    // cores) they cost no more, and one thread need not be waited for to do them in turn.
    queue_.clear();
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void TPDFHeadCompressor::run() {
  for (;;) {
    std::deque<std::pair<std::shared_ptr<TPDFStreamObject>, QByteArray>> batch;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stop_ || queue_.size() >= kBatch; });
      if (queue_.empty()) return;
      batch.swap(queue_);
    }
    // A stream takes its result only after Finish: nothing else reads its head meanwhile.
    for (auto& [stream, head] : batch) {
      try {
        QByteArray deflated = DeflateHead(head);
        const qsizetype length = head.size();
        const uLong adler =
            adler32(adler32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(head.constData()), uInt(length));
        head = QByteArray();  // dropped at once: the stream's data stays the only owner of its bytes
        if (!deflated.isEmpty()) stream->SetCompressedHead(length, std::uint32_t(adler), std::move(deflated));
      } catch (...) {  // the stream is then compressed whole as it is written
      }
    }
  }
}

void CompressTogether(const std::vector<TPDFStreamObject*>& streams) {
  // Below this a thread's start costs about what it would save.
  constexpr qsizetype kWorthThreads = 256 * 1024;
  qsizetype total = 0;
  for (const TPDFStreamObject* stream : streams) total += stream->Data().size();
  const int threads = std::min({QThread::idealThreadCount(), 8, int(streams.size())});
  if (threads < 2 || total < kWorthThreads) return;
  std::atomic<std::size_t> next{0};
  std::mutex failed;
  std::exception_ptr failure;
  const auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < streams.size();) {
      try {
        streams[i]->Compress();
      } catch (...) {
        const std::lock_guard<std::mutex> lock(failed);
        if (!failure) failure = std::current_exception();
      }
    }
  };
  std::vector<std::thread> helpers;
  helpers.reserve(std::size_t(threads - 1));
  for (int t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers) helper.join();
  if (failure) std::rethrow_exception(failure);
}

void TPDFStreamObject::WriteBody(TPDFOutput& out) {
  static const char* const kNames[] = {"seNone", "seFlate", "seASCIIHex", "seASCII85"};
  static const char* const kFilters[] = {"", "FlateDecode", "ASCIIHexDecode", "ASCII85Decode"};
  QByteArray compressed;
  const QByteArray* bytes = &data_;
  if (encoding_ == seFlate) {
    if (!compressedAhead_) CompressFromHead();
    compressed = compressedAhead_ ? std::move(compressed_) : FlateCompress(data_);
    compressed_ = QByteArray();
    compressedAhead_ = false;
    bytes = &compressed;
  } else if (encoding_ != seNone) {
    throw EPDFError(QStringLiteral("Encofing filter is not implemented: ") +
                    QString::fromLatin1(encoding_ <= seASCII85 ? kNames[encoding_] : "?"));
  }
  QByteArray dict = "<< /Length " + PDFInteger(bytes->size());
  if (encoding_ == seFlate) dict += QByteArray(" /Filter/") + kFilters[encoding_] + " /DL " + PDFInteger(data_.size());
  dict += "\r\n" + ExtraEntries() + ">>\r\nstream\r\n";
  out << dict;
  out.Write(*bytes);
  out << "endstream\r\n";
}

TPDFBaseXObject::TPDFBaseXObject(TPDFBaseDocument* document, TPDFXObjectKind kind)
    : TPDFStreamObject(document), kind_(kind) {
  static const char* const kPrefixes[] = {"Img", "Frm", "ps"};
  if (kind > xkPS) throw EPDFError(QStringLiteral("Unknown XObject type"));
  resourceName_ = kPrefixes[kind] + PDFInteger(ObjectNumber());
}

TPDFInternalStr TPDFBaseXObject::ExtraEntries() {
  static const char* const kSubtypes[] = {"Image", "Form", "PS"};
  return QByteArray("/Type/XObject/Subtype/") + kSubtypes[kind_];
}

void TPDFxrefTable::Write(TPDFOutput& out) {
  xrefOffset_ = out.Position();
  out << "xref\r\n";
  // Numbers are handed out without gaps, so there is one subsection from 0.
  QByteArray body = "0 " + PDFInteger(offsets_.size() + 1) + "\r\n0000000000 65535 f\r\n";
  body.reserve(body.size() + qsizetype(offsets_.size()) * 20);
  for (qint64 offset : offsets_) body += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n\r\n";
  out << body;
}

uint32_t TPDFBaseDocument::RegisterObject(TPDFBaseObject*) { return xref_.Register(); }

}  // namespace vix::pdf
