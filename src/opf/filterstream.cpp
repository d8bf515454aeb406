/*
 * Converts filter values to and from a binary form in which a value starts with a 16-bit type word
 * that decides the layout of what follows. WriteFilterValue handles object lists itself and passes
 * other values to writeVariant, which recurses into arrays. TFilterStreamReader mirrors this:
 * ReadValue takes the type word and branches to ReadBOList or ReadVariant, and lengths are checked
 * against the bytes left before anything is allocated. Objects are stored as identity and class
 * id, and are looked up again through IOPF on reading. The two sides share no table, so a layout
 * change has to be made in both.
 */
#include "opf/filterstream.h"

#include <QIODevice>
#include <QtEndian>
#include <cstring>

#include "lib/errors.h"
#include "lib/intdate.h"
#include "opf/binstream.h"
#include "opf/bolist.h"
#include "opf/dm.h"
#include "opf/errors.h"
#include "opf/persistentbo.h"

namespace vix::opf {

namespace {

constexpr std::uint16_t kBOListType = varArray | varUnknown;  // 0x200D
constexpr std::uint16_t kVarVariant = 0x000C;                 // element type of mixed arrays

QString hex4(std::uint16_t v) { return QStringLiteral("%1").arg(v, 4, 16, QLatin1Char('0')).toUpper(); }

// Bytes of a scalar record's data after its type word; -1 for types without a fixed size.
int scalarSize(std::uint16_t base) {
  // The small integer types take 4 bytes because writeVariant widens them to Int32. A new scalar
  // type needs a size here, or arrays of it are refused by isKnownArray.
  switch (base) {
    case varEmpty:
    case varNull:
      return 0;
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
      return 4;
    case varSingle:
    case varLongWord:
      return 4;
    case varDouble:
    case varCurrency:
    case varDate:
    case varInt64:
    case varUInt64:
      return 8;
    case varBoolean:
      return 2;
    default:
      return -1;
  }
}

// A type word the stream can hold as an array: the array bit over a known element type.
bool isKnownArray(std::uint16_t type) {
  // The array bit itself is not tested, so callers check it first. Any bit outside the array bit
  // and the type mask makes the word unknown: 0x2003 passes as an array of integers, 0x6003 does
  // not.
  const std::uint16_t base = type & varTypeMask;
  return (type & ~(varArray | varTypeMask)) == 0 &&
         (scalarSize(base) >= 0 || TVariant::IsStringType(base) || base == varUnknown || base == kVarVariant);
}

// A short write throws, but the bytes already written stay in the stream.
void writeRawBytes(QIODevice& s, const void* data, int n) {
  if (s.write(static_cast<const char*>(data), n) != n) throw EBOError(QStringLiteral("Stream write error"));
}

template <class V>
void writeLE(QIODevice& s, V v) {
  char b[sizeof(V)];
  qToLittleEndian(v, b);
  writeRawBytes(s, b, sizeof(V));
}

[[noreturn]] void unknownType(std::uint16_t type) {
  throw vix::Exception(QStringLiteral("Unknown variant type: ") + hex4(type) + QStringLiteral(" (isArray: ") +
                       ((type & varArray) ? QStringLiteral("True") : QStringLiteral("False")) + QLatin1Char(')'));
}

// A null object, one that is not persistent and one with identity 0 are all written as the type
// word and a zero identity. No class id follows in that case, and ReadObject relies on this to
// know where the record ends.
void writeObject(QIODevice& s, const IBaseBO& bo) {
  writeWord(s, varUnknown);
  auto persistent = std::dynamic_pointer_cast<TBasePersistentBO>(bo);
  const TBOID id = persistent ? persistent->GetID() : 0;
  writeInt32(s, id);
  if (id != 0) writeInt32(s, BOClassIDOfGUID(persistent->GetClassGUID()));
}

// Array elements are full records with their own type word, which is what allows mixed arrays. Two
// integers in an array take 2 + 4 + 2 * (2 + 4) = 18 bytes.
void writeVariant(QIODevice& s, const TVariant& v) {
  const std::uint16_t type = v.VarType();
  if (type & varArray) {
    if (!isKnownArray(type)) unknownType(type);
    writeWord(s, type);
    if (type == (varArray | varByte)) {
      const QByteArray bytes = v.ToBytes();
      writeInt32(s, static_cast<std::int32_t>(bytes.size()));
      // The cast to unsigned keeps a byte such as 0xFF at 255 instead of -1. Each byte becomes a
      // 6-byte varByte record, so the layout matches that of other arrays.
      for (char b : bytes) writeVariant(s, TVariant::OfOrdinal(varByte, static_cast<std::uint8_t>(b)));
      return;
    }
    const auto& items = v.Items();
    writeInt32(s, static_cast<std::int32_t>(items.size()));
    for (const TVariant& item : items) writeVariant(s, item);
    return;
  }
  switch (type) {
    case varEmpty:
    case varNull:
      writeWord(s, type);
      return;
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
      writeWord(s, type);
      // The type word keeps the original width, but ReadVariant builds the same Int32 value for
      // these five types.
      writeInt32(s, static_cast<std::int32_t>(v.ToInt64()));
      return;
    case varSingle:
      writeWord(s, type);
      writeLE(s, static_cast<float>(v.ToDouble()));
      return;
    case varDouble:
    case varDate:
      writeWord(s, type);
      writeLE(s, v.ToDouble());
      return;
    case varCurrency:
      writeWord(s, type);
      // The raw 64-bit integer is stored, which avoids rounding through a double.
      writeLE(s, v.ToCurrency().raw);
      return;
    case varBoolean:
      writeWord(s, type);
      writeLE(s, static_cast<std::uint16_t>(v.ToBool() ? 0xFFFF : 0));
      return;
    case varLongWord:
      writeWord(s, type);
      writeLE(s, static_cast<std::uint32_t>(v.ToInt64()));
      return;
    case varInt64:
      writeWord(s, type);
      writeLE(s, v.ToInt64());
      return;
    case varUInt64:
      writeWord(s, type);
      writeLE(s, v.ToUInt64());
      return;
    case varOleStr:
    case varStrArg:
    case varString:
    case varUString:
      writeWord(s, type);
      writeUString(s, v.ToString());
      return;
    case varUnknown:
      writeObject(s, v.ToBO());
      return;
    default:
      unknownType(type);
  }
}

}  // namespace

// A null or empty list reads back as a null object, not as an empty list. Members of a filled list
// are stored as bare identities, since the class id is written once in front of them.
void WriteFilterValue(QIODevice& stream, const TVariant& value) {
  if (value.IsBOList()) {
    IAnyBOList list = value.ToBOList();
    if (!list || list->GetCount() == 0) {
      writeObject(stream, nullptr);  // an empty list is written as no object
      return;
    }
    writeWord(stream, kBOListType);
    writeInt32(stream, BOClassIDOfGUID(list->GetElementGUID()));
    writeInt32(stream, list->GetCount());
    for (const IBaseBO& bo : list->Items()) {
      auto persistent = std::dynamic_pointer_cast<TBasePersistentBO>(bo);
      // A member that is not persistent still writes a 0, so that the number of identities matches
      // the count.
      writeInt32(stream, persistent ? persistent->GetID() : 0);
    }
    return;
  }
  writeVariant(stream, value);
}

// The starting position is kept so that Fail reports offsets from where this reader began, even
// when the filter sits in the middle of a larger stream.
TFilterStreamReader::TFilterStreamReader(QIODevice& stream, IOPF& opf, QString filterName)
    : stream_(stream), opf_(opf), filterName_(std::move(filterName)), start_(stream.pos()) {}

qint64 TFilterStreamReader::Left() const { return stream_.bytesAvailable(); }

void TFilterStreamReader::Fail(const QString& what) const {
  throw EOPFError(QStringLiteral("Corrupt filter stream (%1) at byte %2: %3")
                      .arg(filterName_)
                      .arg(stream_.pos() - start_)
                      .arg(what));
}

void TFilterStreamReader::ReadRaw(char* data, qint64 n, const char* what) {
  const qint64 left = Left();
  // Checking first means that a record cut short consumes nothing, and the reported position is
  // the start of the missing item.
  if (left < n)
    Fail(QStringLiteral("%1 needs %2 bytes, %3 left").arg(QLatin1String(what)).arg(n).arg(std::max<qint64>(left, 0)));
  if (stream_.read(data, n) != n) Fail(QStringLiteral("%1 could not be read").arg(QLatin1String(what)));
}

std::uint8_t TFilterStreamReader::ReadByte(const char* what) {
  char b;
  ReadRaw(&b, 1, what);
  return static_cast<std::uint8_t>(b);
}

std::uint16_t TFilterStreamReader::ReadWord(const char* what) {
  char b[2];
  ReadRaw(b, 2, what);
  return qFromLittleEndian<std::uint16_t>(b);
}

std::int32_t TFilterStreamReader::ReadInt32(const char* what) {
  char b[4];
  ReadRaw(b, 4, what);
  return qFromLittleEndian<std::int32_t>(b);
}

std::int32_t TFilterStreamReader::ReadCount(const char* what, int minItemBytes) {
  const std::int32_t n = ReadInt32(what);
  if (n < 0) Fail(QStringLiteral("%1 %2 is negative").arg(QLatin1String(what)).arg(n));
  const qint64 left = Left();
  // minItemBytes is the smallest size an item can have, so a corrupt count is refused before the
  // caller reserves memory. The product is 64-bit because a count of 2000000000 times 4 would
  // overflow an Int32.
  if (qint64(n) * minItemBytes > left)
    Fail(QStringLiteral("%1 %2 exceeds the %3 bytes left").arg(QLatin1String(what)).arg(n).arg(left));
  return n;
}

QString TFilterStreamReader::ReadUString(const char* what) {
  // The length counts UTF-16 units, not bytes: "abc" takes 4 + 6 = 10 bytes.
  const std::int32_t n = ReadCount(what, 2);
  QByteArray bytes(qsizetype(n) * 2, Qt::Uninitialized);
  ReadRaw(bytes.data(), bytes.size(), what);
  QString out(n, Qt::Uninitialized);
  qFromLittleEndian<char16_t>(bytes.constData(), n, out.data());
  return out;
}

void TFilterStreamReader::Enter() {
  if (++depth_ > MaxDepth) {
    // The throw skips the Leave calls of the enclosing arrays, so the depth is reset here.
    depth_ = 0;
    Fail(QStringLiteral("nesting deeper than %1 levels").arg(MaxDepth));
  }
}

TVariant TFilterStreamReader::ReadValue() {
  const std::uint16_t type = ReadWord("value type");
  // The list layout applies just at the top level. Inside an array the same type word reaches
  // ReadVariant, which expects full element records.
  if (type == kBOListType) return ReadBOList();
  return ReadVariant(type);
}

TVariant TFilterStreamReader::ReadBOList() {
  const std::int32_t classID = ReadInt32("list class id");
  const std::int32_t count = ReadCount("identity count", 4);
  std::vector<TVariant> ids;
  ids.reserve(count);
  for (std::int32_t i = 0; i < count; ++i) ids.emplace_back(ReadInt32("identity"));
  // The objects are fetched by one filter with an ID IN term. The result is not compared with the
  // stored identities, so an object that is not found raises no error here.
  IFilterPtr filter = opf_.CreateFilterFor(BOClassGUID(classID));
  filter->GetRoot()->AddTermAND(filter->GetBOClass(), QStringLiteral("ID"), ftoIN,
                                TVariant::OfArray(varInteger, std::move(ids)));
  return TVariant(filter->Execute());
}

TVariant TFilterStreamReader::ReadObject() {
  const std::int32_t id = ReadInt32("object identity");
  // Identity 0 ends the record; reading a class id here would eat into the next one.
  if (id == 0) return TVariant(IBaseBO());
  const TGUID classGUID = BOClassGUID(ReadInt32("object class id"));
  opf_.CreateFilterFor(classGUID);  // refuses a class without filters, as reading through a filter did
  // Starts as null, so if FindBO sets nothing the value is a null object.
  IBaseBO bo;
  opf_.FindBO(classGUID, id, bo);
  return TVariant(bo);
}

// The caller has already consumed the type word.
TVariant TFilterStreamReader::ReadVariant(std::uint16_t type) {
  const std::uint16_t base = type & varTypeMask;
  if (type & varArray) {
    if (!isKnownArray(type)) Fail(QStringLiteral("Unknown variant type: ") + hex4(type));
    Enter();
    // The smallest element is a lone type word (empty or null), hence 2 bytes.
    const std::int32_t count = ReadCount("array count", 2);
    std::vector<TVariant> items;
    items.reserve(count);
    for (std::int32_t i = 0; i < count; ++i) items.push_back(ReadVariant(ReadWord("value type")));
    Leave();
    if (base == varByte) {
      QByteArray bytes;
      for (const TVariant& item : items) bytes.append(static_cast<char>(item.ToInt64()));
      return TVariant::OfBytes(bytes);
    }
    return TVariant::OfArray(static_cast<TVarType>(base), std::move(items));
  }
  if (TVariant::IsStringType(base)) return TVariant(ReadUString("text length"));
  if (base == varUnknown) return ReadObject();
  char b[8];
  // The whole word is compared, not the masked base, so a number with a stray flag bit such as
  // 0x4003 ends as unknown.
  switch (type) {
    case varEmpty:
      return TVariant();
    case varNull:
      return TVariant::Null();
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
      return TVariant(ReadInt32("integer value"));
    case varSingle: {
      ReadRaw(b, 4, "single value");
      return TVariant::OfSingle(qFromLittleEndian<float>(b));
    }
    case varDouble:
      ReadRaw(b, 8, "double value");
      return TVariant(qFromLittleEndian<double>(b));
    case varDate: {
      ReadRaw(b, 8, "date value");
      const double date = qFromLittleEndian<double>(b);
      try {
        lib::CheckDateTime(date);  // NaN, infinities and values that are no day serial
      } catch (const lib::EConvertError& e) {
        // Turns the conversion error into the reader's own error, with filter name and offset.
        Fail(QStringLiteral("date value ") + e.message());
      }
      return TVariant::OfDate(date);
    }
    case varCurrency:
      ReadRaw(b, 8, "currency value");
      return TVariant(Currency::fromRaw(qFromLittleEndian<std::int64_t>(b)));
    case varBoolean:
      return TVariant(ReadWord("Boolean value") != 0);
    case varLongWord:
      ReadRaw(b, 4, "longword value");
      return TVariant::OfOrdinal(varLongWord, qFromLittleEndian<std::uint32_t>(b));
    case varInt64:
      ReadRaw(b, 8, "int64 value");
      return TVariant(qFromLittleEndian<std::int64_t>(b));
    case varUInt64:
      ReadRaw(b, 8, "uint64 value");
      return TVariant::OfUInt64(qFromLittleEndian<std::uint64_t>(b));
    default:
      Fail(QStringLiteral("Unknown variant type: ") + hex4(type));
  }
}

}  // namespace vix::opf
