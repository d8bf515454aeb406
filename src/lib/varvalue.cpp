/*
 * Builds, compares and prints values that carry a type code beside their content. The code decides
 * which field holds the content, and the other fields keep their defaults.
 */
#include "lib/varvalue.h"

#include "lib/format.h"
#include "lib/formatdatetime.h"

namespace vix::lib {

// Kept in a field of its own, since values above the signed 64-bit maximum would not fit i_.
VarValue VarValue::UInt64(std::uint64_t v) {
  VarValue r(varUInt64);
  r.u_ = v;
  return r;
}

VarValue VarValue::Array(TVarType elementType, std::vector<VarValue> items) {
  VarValue r(static_cast<TVarType>(varArray | elementType));
  r.items_ = std::move(items);
  return r;
}

// The type code counts: Int(1) and Int64(1) differ. A NaN is unequal even to itself.
bool operator==(const VarValue& a, const VarValue& b) {
  return a.type_ == b.type_ && a.i_ == b.i_ && a.u_ == b.u_ && a.d_ == b.d_ && a.s_ == b.s_ && a.items_ == b.items_;
}

QString VariantToText(const VarValue& v) {
  switch (v.type()) {
    case varEmpty:
    case varNull:
      return QStringLiteral("NULL");
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
      return QString::number(v.intValue());
    case varUInt64:
      return QString::number(v.uint64Value());
    case varSingle:
    case varDouble:
      return FloatToStr(v.floatValue());
    case varCurrency:
      // The raw value lies in the integer field, so 12.5 is stored there as 125000.
      return CurrToStr(Currency::fromRaw(v.intValue()));
    case varDate:
      return FormatDateTime(QStringLiteral("dd.mm.yyyy"), v.floatValue());
    case varOleStr:
    case varString:
    case varUString:
      return QLatin1Char('"') + v.text() + QLatin1Char('"');
    case varError:
      return QStringLiteral("Error code ") + QString::number(static_cast<std::int32_t>(v.intValue()));
    case varBoolean:
      return v.boolValue() ? QStringLiteral("True") : QStringLiteral("False");
    // Arrays land here as well, whatever their elements; their items are not printed.
    default:
      return QStringLiteral("Variant of type $") +
             QString::number(v.type(), 16).toUpper().rightJustified(4, QLatin1Char('0'));
  }
}

}  // namespace vix::lib
