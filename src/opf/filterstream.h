#pragma once
#include <QString>
#include <cstdint>

#include "opf/variant.h"

class QIODevice;

// The filter node stream: a checked reader and the value writer (the byte format is
// described in docs/filter-stream-format.md).
//
// Filter streams are kept in the database and shared between users, so the reader
// trusts nothing it reads: every count, length and type code is checked against what
// is left of the stream before anything is allocated or read, and nesting is bounded.
// A failure raises EOPFError "Corrupt filter stream (<filter>) at byte <offset>: <what>",
// the offset counted from where reading began; nothing past the end is read.
namespace vix::opf {

class IOPF;

class TFilterStreamReader {
 public:
  // Arrays and node records nested deeper than this are refused.
  static constexpr int MaxDepth = 200;

  // `filterName` names the filter in error messages; `opf` finds the objects that
  // object values name.
  TFilterStreamReader(QIODevice& stream, IOPF& opf, QString filterName);
  TFilterStreamReader(const TFilterStreamReader&) = delete;
  TFilterStreamReader& operator=(const TFilterStreamReader&) = delete;

  IOPF& OPF() { return opf_; }
  // Bytes not read yet.
  qint64 Left() const;
  bool AtEnd() const { return Left() <= 0; }

  // Fixed-size fields; `what` names the field in the error when fewer bytes are left.
  std::uint8_t ReadByte(const char* what);
  std::uint16_t ReadWord(const char* what);
  std::int32_t ReadInt32(const char* what);
  // An Int32 count of items taking at least `minItemBytes` each: refused when negative
  // or when the items cannot fit in what is left.
  std::int32_t ReadCount(const char* what, int minItemBytes);
  // Int32 length in UTF-16 code units, then the units.
  QString ReadUString(const char* what);
  // A term value: the business-object list form (0x200D) or a variant record. Objects
  // and lists are looked up through OPF() (an object by FindBO: the cached one, else its
  // row); a class without filters is refused.
  TVariant ReadValue();

  // Nesting guard for node records: Enter raises beyond MaxDepth.
  void Enter();
  void Leave() { --depth_; }
  // Node records (and arrays) entered and not left: 1 while the outermost record is read.
  int Depth() const { return depth_; }

  // Raises the EOPFError of this stream at the current offset.
  [[noreturn]] void Fail(const QString& what) const;

 private:
  void ReadRaw(char* data, qint64 n, const char* what);
  TVariant ReadVariant(std::uint16_t type);
  TVariant ReadBOList();
  TVariant ReadObject();

  QIODevice& stream_;
  IOPF& opf_;
  QString filterName_;
  qint64 start_;
  int depth_ = 0;
};

// Writes a term value: a non-empty business-object list as 0x200D with class id and
// identities, anything else as a variant record. Raises vix::Exception
// "Unknown variant type: <hex4> (isArray: True|False)" for a type the stream cannot hold.
void WriteFilterValue(QIODevice& stream, const TVariant& value);

}  // namespace vix::opf
