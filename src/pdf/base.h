#pragma once
// The object model every PDF object of the writer shares: numbering on first request,
// the object frame ("n 0 obj" CR LF ... "endobj" CR LF, written at most once) and stream
// objects with their dictionary (/Length, /Filter/FlateDecode, /DL).
//
// Ownership: objects are held through std::shared_ptr by the document or by the object that
// uses them; the back reference to the document is a plain pointer, valid while the document
// lives (a document outlives all its objects' use).
#include <QFile>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "pdf/pdf.h"

namespace vix::pdf {

class TPDFBaseDocument;

// The output file: a buffered byte sink that knows its position.
class TPDFOutput {
 public:
  TPDFOutput() = default;
  ~TPDFOutput();
  TPDFOutput(const TPDFOutput&) = delete;
  TPDFOutput& operator=(const TPDFOutput&) = delete;
  // Creates the file (truncating one that exists); a failure raises EPDFError naming the
  // file and the system's reason.
  void Open(const QString& fileName);
  // Writes into memory only (tests); Bytes() answers what was written.
  void OpenInMemory();
  void Write(const char* data, qsizetype size);
  void Write(const QByteArray& bytes) { Write(bytes.constData(), bytes.size()); }
  TPDFOutput& operator<<(const QByteArray& bytes) {
    Write(bytes);
    return *this;
  }
  TPDFOutput& operator<<(const char* text) {
    Write(text, qsizetype(std::strlen(text)));
    return *this;
  }
  qint64 Position() const { return flushed_ + buffer_.size(); }
  // Flushes and closes the file; a failed write raises EPDFError.
  void Close();
  bool IsOpen() const { return inMemory_ || file_.isOpen(); }
  const QByteArray& Bytes() const { return buffer_; }

 private:
  void flush();
  QFile file_;
  QByteArray buffer_;
  qint64 flushed_ = 0;
  bool inMemory_ = false;
};

class TPDFBaseObject {
 public:
  explicit TPDFBaseObject(TPDFBaseDocument* document) : document_(document) {}
  virtual ~TPDFBaseObject() = default;
  TPDFBaseObject(const TPDFBaseObject&) = delete;
  TPDFBaseObject& operator=(const TPDFBaseObject&) = delete;

  // The object number, assigned by the document on first request (1, 2, 3, ...).
  uint32_t ObjectNumber();
  TPDFBaseDocument* Document() const { return document_; }
  // "n 0 R".
  TPDFInternalStr Reference();
  // Writes the object once: a later call does nothing.
  virtual void WriteObject(TPDFOutput& out);
  // File offset of the object's header; 0 until written.
  qint64 Offset() const { return offset_; }
  bool Written() const { return offset_ != 0; }

 protected:
  virtual void WriteBody(TPDFOutput&) {}
  // Records the offset and tells the cross-reference table; answers false when the object
  // was already written.
  bool MarkWritten(TPDFOutput& out);

 private:
  TPDFBaseDocument* document_;
  uint32_t number_ = 0;
  qint64 offset_ = 0;
};
using IPDFBaseObject = std::shared_ptr<TPDFBaseObject>;

// A stream object: the uncompressed data kept in memory, compressed while written.
class TPDFStreamObject : public TPDFBaseObject {
 public:
  explicit TPDFStreamObject(TPDFBaseDocument* document, TStreamEncoding encoding = seFlate)
      : TPDFBaseObject(document), encoding_(encoding) {}
  TStreamEncoding Encoding() const { return encoding_; }
  void SetEncoding(TStreamEncoding e) { encoding_ = e; }
  QByteArray& Data() { return data_; }
  const QByteArray& Data() const { return data_; }
  // Compresses the data ahead of writing (a Flate stream; others are left alone), so that a
  // writer can compress many streams at once on several threads (CompressTogether). The
  // data must not change afterwards; the stream is then written with these bytes.
  void Compress();
  // The compressed head of the data made on another thread (TPDFHeadCompressor): the data's
  // first `length` bytes then, their Adler-32, and their raw deflate blocks ending on a byte
  // boundary (a sync flush), none of them the last.
  void SetCompressedHead(qsizetype length, std::uint32_t adler, QByteArray deflated);
  // Finishes the compression from the head when the data still begins with it (it is only
  // added to; its checksum guards that) and what was added since is short: the rest as a
  // stored last block. False when it cannot.
  bool CompressFromHead();

 protected:
  // Dictionary entries of the subclass written behind the stream's own.
  virtual TPDFInternalStr ExtraEntries() { return {}; }
  void WriteBody(TPDFOutput& out) override;

 private:
  TStreamEncoding encoding_;
  QByteArray data_;
  QByteArray compressed_;
  bool compressedAhead_ = false;
  qsizetype headLength_ = 0;
  std::uint32_t headAdler_ = 0;
  QByteArray headDeflated_;
};

// Compresses the heads of streams (their data as it is when handed over) on a thread of its
// own, started with the first stream, while the caller goes on adding to other streams.
class TPDFHeadCompressor {
 public:
  TPDFHeadCompressor() = default;
  ~TPDFHeadCompressor();
  TPDFHeadCompressor(const TPDFHeadCompressor&) = delete;
  TPDFHeadCompressor& operator=(const TPDFHeadCompressor&) = delete;
  // Queues the stream's data as it is now (a shared copy: later additions do not touch it).
  void Submit(const std::shared_ptr<TPDFStreamObject>& stream);
  // Stops the thread once the batch it is on is done; the streams still queued get no head
  // (they are compressed whole as they are written).
  void Finish();

 private:
  static constexpr std::size_t kBatch = 16;
  void run();
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::pair<std::shared_ptr<TPDFStreamObject>, QByteArray>> queue_;
  bool stop_ = false;
  std::thread thread_;
};

// zlib format (header and checksum) at level 3: the fastest levels' match search, whose
// output is about a tenth larger than the default level's at about half its time (page
// contents are short operator lines that compress well either way).
QByteArray FlateCompress(const QByteArray& data);
// Compresses the streams (Compress) spread over the processor cores this process may run
// on, when they hold enough bytes to be worth it; else leaves them to be compressed as
// they are written. The first failure is raised once all threads have stopped.
void CompressTogether(const std::vector<TPDFStreamObject*>& streams);

enum TPDFXObjectKind : uint8_t { xkImage = 0, xkForm = 1, xkPS = 2 };

class TPDFBaseXObject : public TPDFStreamObject {
 public:
  TPDFBaseXObject(TPDFBaseDocument* document, TPDFXObjectKind kind);
  // "Img", "Frm" or "ps" + object number.
  const TPDFInternalStr& ResourceName() const { return resourceName_; }
  TPDFXObjectKind Kind() const { return kind_; }

 protected:
  TPDFInternalStr ExtraEntries() override;

 private:
  TPDFXObjectKind kind_;
  TPDFInternalStr resourceName_;
};

// The content stream of one page.
class TPDFPageContent : public TPDFStreamObject {
 public:
  using TPDFStreamObject::TPDFStreamObject;
};

// XML metadata supplied by the caller.
class TPDFMetadataStream : public TPDFStreamObject {
 public:
  using TPDFStreamObject::TPDFStreamObject;

 protected:
  TPDFInternalStr ExtraEntries() override { return "/Type/Metadata/Subtype/XML"; }
};

// The cross-reference table: one offset per object number handed out (0 = not written).
class TPDFxrefTable {
 public:
  uint32_t Register() {
    offsets_.push_back(0);
    return uint32_t(offsets_.size());
  }
  uint32_t Count() const { return uint32_t(offsets_.size()); }
  void SetOffset(uint32_t number, qint64 offset) { offsets_[number - 1] = offset; }
  qint64 Offset(uint32_t number) const { return offsets_[number - 1]; }
  // Writes "xref" and the entries (numbers without gaps give one subsection); remembers
  // the offset of "xref".
  void Write(TPDFOutput& out);
  qint64 XrefOffset() const { return xrefOffset_; }

 private:
  std::vector<qint64> offsets_;
  qint64 xrefOffset_ = 0;
};

class TPDFBaseDocument {
 public:
  virtual ~TPDFBaseDocument() = default;
  // Appends the object to the cross-reference table and answers its new number.
  virtual uint32_t RegisterObject(TPDFBaseObject* object);
  TPDFxrefTable& Xref() { return xref_; }

 private:
  TPDFxrefTable xref_;
};

}  // namespace vix::pdf
