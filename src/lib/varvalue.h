#pragma once
#include <QString>
#include <cstdint>
#include <vector>

#include "lib/types.h"

// A small variant value carrying the type codes of the stored formats (settings values,
// filter parameters, display texts). Only what the libraries need: no conversions between
// kinds beyond the accessors below.
namespace vix::lib {

using TVarType = std::uint16_t;
inline constexpr TVarType varEmpty = 0x0000, varNull = 0x0001, varSmallint = 0x0002, varInteger = 0x0003,
                          varSingle = 0x0004, varDouble = 0x0005, varCurrency = 0x0006, varDate = 0x0007,
                          varOleStr = 0x0008, varDispatch = 0x0009, varError = 0x000A, varBoolean = 0x000B,
                          varVariant = 0x000C, varUnknown = 0x000D, varShortInt = 0x0010, varByte = 0x0011,
                          varWord = 0x0012, varLongWord = 0x0013, varInt64 = 0x0014, varUInt64 = 0x0015,
                          varString = 0x0100, varUString = 0x0102, varArray = 0x2000;

class VarValue {
 public:
  VarValue() = default;  // empty
  static VarValue Null() { return VarValue(varNull); }
  static VarValue SmallInt(std::int16_t v) { return integer(varSmallint, v); }
  static VarValue Int(std::int32_t v) { return integer(varInteger, v); }
  static VarValue ShortInt(std::int8_t v) { return integer(varShortInt, v); }
  static VarValue Byte(std::uint8_t v) { return integer(varByte, v); }
  static VarValue Word(std::uint16_t v) { return integer(varWord, v); }
  static VarValue LongWord(std::uint32_t v) { return integer(varLongWord, v); }
  static VarValue Int64(std::int64_t v) { return integer(varInt64, v); }
  static VarValue UInt64(std::uint64_t v);
  static VarValue Single(float v) { return real(varSingle, v); }
  static VarValue Double(double v) { return real(varDouble, v); }
  static VarValue Date(TDateTime v) { return real(varDate, v); }
  static VarValue Curr(Currency v) { return integer(varCurrency, v.raw); }
  static VarValue String(const QString& v) { return text(varUString, v); }  // Unicode string
  static VarValue OleStr(const QString& v) { return text(varOleStr, v); }
  static VarValue AnsiString(const QString& v) { return text(varString, v); }
  static VarValue Bool(bool v) { return integer(varBoolean, v ? 1 : 0); }
  static VarValue Error(std::int32_t code) { return integer(varError, code); }
  // varArray | elementType, elements numbered from 0.
  static VarValue Array(TVarType elementType, std::vector<VarValue> items);
  // A value of a kind that carries nothing the libraries read (interfaces, records...).
  static VarValue Opaque(TVarType type) { return VarValue(type); }

  TVarType type() const { return type_; }
  bool isEmpty() const { return type_ == varEmpty; }
  bool isNull() const { return type_ == varNull; }
  bool isArray() const { return (type_ & varArray) != 0; }

  std::int64_t intValue() const { return i_; }      // integer kinds, Boolean (0/1), error code, Currency raw
  std::uint64_t uint64Value() const { return u_; }  // varUInt64
  double floatValue() const { return d_; }          // varSingle, varDouble, varDate
  const QString& text() const { return s_; }        // string kinds
  bool boolValue() const { return i_ != 0; }
  const std::vector<VarValue>& items() const { return items_; }

  friend bool operator==(const VarValue& a, const VarValue& b);

 private:
  explicit VarValue(TVarType t) : type_(t) {}
  static VarValue integer(TVarType t, std::int64_t v) {
    VarValue r(t);
    r.i_ = v;
    return r;
  }
  static VarValue real(TVarType t, double v) {
    VarValue r(t);
    r.d_ = v;
    return r;
  }
  static VarValue text(TVarType t, const QString& v) {
    VarValue r(t);
    r.s_ = v;
    return r;
  }

  TVarType type_ = varEmpty;
  std::int64_t i_ = 0;
  std::uint64_t u_ = 0;
  double d_ = 0;
  QString s_;
  std::vector<VarValue> items_;
};

// Display text by the exact type: "NULL" for empty and null; integers in decimal; floats by
// FloatToStr; Currency by CurrToStr; a date as "dd.mm.yyyy"; strings between double quotes;
// "Error code <n>"; "True"/"False"; anything else "Variant of type $" and the type code in four
// upper-case hexadecimal digits (an integer array: "Variant of type $2003").
QString VariantToText(const VarValue& value);

}  // namespace vix::lib
