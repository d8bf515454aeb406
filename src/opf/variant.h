#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "lib/types.h"

// A tagged value that keeps the type codes of the platform's variants, so that filter
// term values and their node stream (which writes the type word) round-trip exactly.
namespace vix::opf {

class TBaseBO;
class TBOList;

// Variant type codes as stored in the filter node stream.
enum TVarType : std::uint16_t {
  varEmpty = 0x0000,
  varNull = 0x0001,
  varSmallint = 0x0002,
  varInteger = 0x0003,
  varSingle = 0x0004,
  varDouble = 0x0005,
  varCurrency = 0x0006,
  varDate = 0x0007,
  varOleStr = 0x0008,
  varBoolean = 0x000B,
  varUnknown = 0x000D,  // an interface: a business object or a business-object list
  varShortInt = 0x0010,
  varByte = 0x0011,
  varWord = 0x0012,
  varLongWord = 0x0013,
  varInt64 = 0x0014,
  varUInt64 = 0x0015,
  varStrArg = 0x0048,
  varString = 0x0100,
  varUString = 0x0102,
  varTypeMask = 0x0FFF,
  varArray = 0x2000,
};

// Value semantics; an interface value shares the object. Conversions that make no
// sense (a text asked for as a number, an array as a scalar) raise vix::Exception
// "Could not convert variant of type (<from>) into type (<to>)".
class TVariant {
 public:
  TVariant() = default;  // varEmpty
  static TVariant Null();
  TVariant(std::int32_t v) : type_(varInteger), value_(std::int64_t{v}) {}
  TVariant(std::int64_t v) : type_(varInt64), value_(v) {}
  TVariant(double v) : type_(varDouble), value_(v) {}
  TVariant(Currency v) : type_(varCurrency), value_(v.raw) {}
  TVariant(bool v) : type_(varBoolean), value_(v) {}
  TVariant(const QString& v) : type_(varUString), value_(v) {}
  TVariant(const char*) = delete;        // say QStringLiteral("...") or QString::fromUtf8
  TVariant(std::shared_ptr<TBaseBO> v);  // varUnknown
  TVariant(std::shared_ptr<TBOList> v);  // varUnknown
  // Integral kinds other than integer and Int64 (smallint, shortint, byte, word,
  // longword, uint64), keeping their type code.
  static TVariant OfOrdinal(TVarType type, std::int64_t v);
  static TVariant OfUInt64(std::uint64_t v);
  static TVariant OfSingle(float v);
  static TVariant OfDate(TDateTime v);                        // varDate
  static TVariant OfString(TVarType type, const QString& v);  // varOleStr, varStrArg, varString, varUString
  static TVariant OfArray(TVarType elementType, std::vector<TVariant> items);  // varArray | elementType
  static TVariant OfBytes(const QByteArray& bytes);                            // varArray | varByte: a blob

  std::uint16_t VarType() const { return type_; }
  std::uint16_t BaseType() const { return type_ & varTypeMask; }
  bool IsEmpty() const { return type_ == varEmpty; }
  bool IsNull() const { return type_ == varNull; }
  bool IsEmptyOrNull() const { return type_ == varEmpty || type_ == varNull; }
  bool IsArray() const { return (type_ & varArray) != 0; }
  bool IsOrdinal() const;  // smallint, integer, shortint, byte, word, longword, Int64, UInt64
  bool IsString() const { return IsStringType(type_); }
  // The type word of an OLE string, string argument, ANSI string or Unicode string.
  static bool IsStringType(std::uint16_t type);
  bool IsFloat() const;   // single, double, date
  bool IsBOList() const;  // varUnknown holding a list (nullptr included)

  // Ordinals, Boolean (0/1), currency and floats truncated; a float that is NaN, infinite or
  // beyond int64 throws EConvertError "'<value>' is not a valid integer value".
  std::int64_t ToInt64() const;
  std::int32_t ToInt32() const { return static_cast<std::int32_t>(ToInt64()); }
  std::uint64_t ToUInt64() const;
  double ToDouble() const;                     // ordinals, floats, currency
  Currency ToCurrency() const;                 // ordinals, floats (rounded to 1/10000), currency
  bool ToBool() const;                         // Boolean, ordinals (non-zero)
  QString ToString() const;                    // the string kinds only
  std::shared_ptr<TBaseBO> ToBO() const;       // varUnknown holding an object; empty, null: nullptr
  std::shared_ptr<TBOList> ToBOList() const;   // varUnknown holding a list; empty, null: nullptr
  const std::vector<TVariant>& Items() const;  // array elements
  QByteArray ToBytes() const;                  // varArray | varByte; empty, null: empty

  // Same type code and same value (objects and lists by address).
  friend bool operator==(const TVariant& a, const TVariant& b);

  static QString TypeName(std::uint16_t type);

 private:
  using Items_ = std::shared_ptr<const std::vector<TVariant>>;
  using Value = std::variant<std::monostate, std::int64_t, std::uint64_t, double, bool, QString,
                             std::shared_ptr<TBaseBO>, std::shared_ptr<TBOList>, Items_, QByteArray>;
  TVariant(std::uint16_t type, Value v) : type_(type), value_(std::move(v)) {}
  [[noreturn]] void CastError(std::uint16_t to) const;

  std::uint16_t type_ = varEmpty;
  Value value_;
};

}  // namespace vix::opf
