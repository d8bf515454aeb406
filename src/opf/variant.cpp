/*
 * Pairs a type word with a value kept in one of a few storage kinds. The factories set both
 * together: currency (raw) and the ordinals other than UInt64 share int64, UInt64 has its own
 * kind, and single, double and date share double. The numeric conversions look at the type word
 * first and then fetch the storage that belongs to it, so a new type must keep the two in step or
 * std::get throws. Conversions without a meaning end in CastError; text is never parsed into a
 * number.
 */
#include "opf/variant.h"

#include <cmath>

#include "lib/exception.h"
#include "lib/numeric.h"

namespace vix::opf {

// Holds no value, just as an empty variant does; only the type word tells the two apart.
TVariant TVariant::Null() { return TVariant(varNull, std::monostate{}); }
TVariant::TVariant(std::shared_ptr<TBaseBO> v) : type_(varUnknown), value_(std::move(v)) {}
TVariant::TVariant(std::shared_ptr<TBOList> v) : type_(varUnknown), value_(std::move(v)) {}

// Cuts the value to the width of the type before widening it again, so the stored number always
// fits its type word. Out-of-range input wraps instead of raising: 300 as varByte gives 44, 200 as
// varShortInt gives -56, and -1 as varLongWord gives 4294967295.
TVariant TVariant::OfOrdinal(TVarType type, std::int64_t v) {
  switch (type) {
    case varSmallint:
      return TVariant(type, std::int64_t{static_cast<std::int16_t>(v)});
    case varShortInt:
      return TVariant(type, std::int64_t{static_cast<std::int8_t>(v)});
    case varByte:
      return TVariant(type, std::int64_t{static_cast<std::uint8_t>(v)});
    case varWord:
      return TVariant(type, std::int64_t{static_cast<std::uint16_t>(v)});
    case varLongWord:
      return TVariant(type, std::int64_t{static_cast<std::uint32_t>(v)});
    case varInteger:
      return TVariant(type, std::int64_t{static_cast<std::int32_t>(v)});
    case varInt64:
      return TVariant(type, v);
    case varUInt64:
      return OfUInt64(static_cast<std::uint64_t>(v));
    default:
      // Types that are not ordinal, Boolean and currency among them, raise; the message names
      // Empty as the source type since no value exists yet.
      TVariant().CastError(type);
  }
}

TVariant TVariant::OfUInt64(std::uint64_t v) { return TVariant(varUInt64, v); }
// Widening to double is exact, so the float's own rounding stays visible: 0.1f is held as about
// 0.10000000149.
TVariant TVariant::OfSingle(float v) { return TVariant(varSingle, double{v}); }
TVariant TVariant::OfDate(TDateTime v) { return TVariant(varDate, v); }

TVariant TVariant::OfString(TVarType type, const QString& v) {
  // The temporary variant serves only to name UnicodeString as the source type in the error.
  if (type != varOleStr && type != varStrArg && type != varString && type != varUString) TVariant(v).CastError(type);
  return TVariant(type, v);
}

// The mask drops flag bits from the element type before the array flag is set: varInteger (0x0003)
// gives 0x2003. The items are not checked against that type. They are shared and constant, so
// copying the variant does not copy them.
TVariant TVariant::OfArray(TVarType elementType, std::vector<TVariant> items) {
  return TVariant(static_cast<std::uint16_t>(varArray | (elementType & varTypeMask)),
                  std::make_shared<const std::vector<TVariant>>(std::move(items)));
}

// Has the same type word, 0x2011, as OfArray with varByte but another storage: ToBytes reads only
// this form and Items only the other, and the two never compare equal.
TVariant TVariant::OfBytes(const QByteArray& bytes) {
  return TVariant(static_cast<std::uint16_t>(varArray | varByte), bytes);
}

// Compares the whole type word, so an array of integers (0x2003) is not ordinal. Boolean and
// currency are not either, though ToInt64 accepts both.
bool TVariant::IsOrdinal() const {
  switch (type_) {
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
    case varUInt64:
      return true;
    default:
      return false;
  }
}

bool TVariant::IsStringType(std::uint16_t type) {
  return type == varOleStr || type == varStrArg || type == varString || type == varUString;
}

bool TVariant::IsBOList() const {
  // Objects and lists share varUnknown, so the storage kind has to decide; it stays known even
  // when the pointer is null.
  return type_ == varUnknown && std::holds_alternative<std::shared_ptr<TBOList>>(value_);
}

bool TVariant::IsFloat() const { return type_ == varSingle || type_ == varDouble || type_ == varDate; }

std::int64_t TVariant::ToInt64() const {
  // Values from 2^63 up come out negative, with the same bits.
  if (type_ == varUInt64) return static_cast<std::int64_t>(std::get<std::uint64_t>(value_));
  if (IsOrdinal() || type_ == varCurrency) {
    const std::int64_t v = std::get<std::int64_t>(value_);
    // Currency is held in 1/10000 units and the division drops the fraction toward zero: -1.5 is
    // raw -15000 and gives -1.
    return type_ == varCurrency ? v / Currency::Scale : v;
  }
  if (type_ == varBoolean) return std::get<bool>(value_) ? 1 : 0;
  if (IsFloat()) return vix::lib::Trunc(std::get<double>(value_));  // refuses NaN, inf and beyond int64
  // CastError does not return, so no value is needed after it here or in the other conversions.
  CastError(varInt64);
}

std::uint64_t TVariant::ToUInt64() const {
  // Read directly, without the detour through int64. Other types go through ToInt64, where a
  // negative number wraps: -1 becomes 18446744073709551615.
  if (type_ == varUInt64) return std::get<std::uint64_t>(value_);
  return static_cast<std::uint64_t>(ToInt64());
}

double TVariant::ToDouble() const {
  if (IsFloat()) return std::get<double>(value_);
  if (type_ == varCurrency) return static_cast<double>(std::get<std::int64_t>(value_)) / Currency::Scale;
  // UInt64 must be tested before IsOrdinal, which is true for it too but reads the int64 storage.
  if (type_ == varUInt64) return static_cast<double>(std::get<std::uint64_t>(value_));
  if (IsOrdinal()) return static_cast<double>(std::get<std::int64_t>(value_));
  CastError(varDouble);
}

Currency TVariant::ToCurrency() const {
  if (type_ == varCurrency) return Currency::fromRaw(std::get<std::int64_t>(value_));
  // Scaled first, then rounded to a whole number of units: 1.23456 becomes 12345.6, then raw
  // 12346, which is 1.2346.
  if (IsFloat())
    return Currency::fromRaw(static_cast<std::int64_t>(std::nearbyint(std::get<double>(value_) * Currency::Scale)));
  if (IsOrdinal()) return Currency::fromRaw(ToInt64() * Currency::Scale);
  CastError(varCurrency);
}

bool TVariant::ToBool() const {
  if (type_ == varBoolean) return std::get<bool>(value_);
  // A large UInt64 may turn negative in ToInt64 but never zero, so the test still holds.
  if (IsOrdinal()) return ToInt64() != 0;
  CastError(varBoolean);
}

QString TVariant::ToString() const {
  if (IsString()) return std::get<QString>(value_);
  CastError(varUString);
}

std::shared_ptr<TBaseBO> TVariant::ToBO() const {
  // Only an empty or null variant is read as no object; a number or text raises, and so does a
  // variant holding a list.
  if (IsEmptyOrNull()) return nullptr;
  if (type_ == varUnknown) {
    if (auto p = std::get_if<std::shared_ptr<TBaseBO>>(&value_)) return *p;
  }
  CastError(varUnknown);
}

std::shared_ptr<TBOList> TVariant::ToBOList() const {
  if (IsEmptyOrNull()) return nullptr;
  if (type_ == varUnknown) {
    if (auto p = std::get_if<std::shared_ptr<TBOList>>(&value_)) return *p;
  }
  CastError(varUnknown);
}

const std::vector<TVariant>& TVariant::Items() const {
  // The reference points into the shared vector, so it is valid only while some variant still
  // holds that array. Empty and null raise here, unlike in ToBytes.
  if (auto p = std::get_if<Items_>(&value_)) return **p;
  CastError(varArray | varUnknown);
}

QByteArray TVariant::ToBytes() const {
  if (IsEmptyOrNull()) return {};
  if (auto p = std::get_if<QByteArray>(&value_)) return *p;
  CastError(varArray | varByte);
}

bool operator==(const TVariant& a, const TVariant& b) {
  // No conversion takes place: the integer 1 and the Int64 1 are different.
  if (a.type_ != b.type_) return false;
  const auto* ia = std::get_if<TVariant::Items_>(&a.value_);
  const auto* ib = std::get_if<TVariant::Items_>(&b.value_);
  // Arrays are compared element by element; comparing the stored pointers would call two equal
  // arrays different.
  if (ia && ib) return **ia == **ib;
  return a.value_ == b.value_;
}

QString TVariant::TypeName(std::uint16_t type) {
  QString base;
  // The array flag lies outside the mask, so the element type is named first and the prefix added
  // at the end: 0x2011 gives "Array Byte".
  switch (type & varTypeMask) {
    case varEmpty:
      base = QStringLiteral("Empty");
      break;
    case varNull:
      base = QStringLiteral("Null");
      break;
    case varSmallint:
      base = QStringLiteral("Smallint");
      break;
    case varInteger:
      base = QStringLiteral("Integer");
      break;
    case varSingle:
      base = QStringLiteral("Single");
      break;
    case varDouble:
      base = QStringLiteral("Double");
      break;
    case varCurrency:
      base = QStringLiteral("Currency");
      break;
    case varDate:
      base = QStringLiteral("Date");
      break;
    case varOleStr:
      base = QStringLiteral("OleStr");
      break;
    case varBoolean:
      base = QStringLiteral("Boolean");
      break;
    case varUnknown:
      base = QStringLiteral("Unknown");
      break;
    case varShortInt:
      base = QStringLiteral("ShortInt");
      break;
    case varByte:
      base = QStringLiteral("Byte");
      break;
    case varWord:
      base = QStringLiteral("Word");
      break;
    case varLongWord:
      base = QStringLiteral("LongWord");
      break;
    case varInt64:
      base = QStringLiteral("Int64");
      break;
    case varUInt64:
      base = QStringLiteral("UInt64");
      break;
    case varStrArg:
      base = QStringLiteral("StrArg");
      break;
    case varString:
      base = QStringLiteral("String");
      break;
    case varUString:
      base = QStringLiteral("UnicodeString");
      break;
    default:
      // An unlisted code is shown as four hexadecimal digits, so 0x000E reads "000E".
      base = QStringLiteral("%1").arg(type & varTypeMask, 4, 16, QLatin1Char('0')).toUpper();
      break;
  }
  return (type & varArray) ? QStringLiteral("Array ") + base : base;
}

void TVariant::CastError(std::uint16_t to) const {
  throw vix::Exception(
      QStringLiteral("Could not convert variant of type (%1) into type (%2)").arg(TypeName(type_), TypeName(to)));
}

}  // namespace vix::opf
