/*
 * Supplies the default behaviour of business objects, chiefly turning published properties into
 * display text. GetPropertyText finds the property in the class's table and formats it by type, or
 * follows a dotted path from object to object. The comparison methods raise until a class
 * overrides them, and BOsDiffer relies on IsSameBO.
 */
#include "opf/bo.h"

#include "opf/errors.h"
#include "opf/text.h"
#include "opf/validity.h"

namespace vix::opf {

const TEnumInfo& TBOStateInfo() {
  // A name's position is its ordinal, so the order must match TBOState.
  static const TEnumInfo info{QStringLiteral("TBOState"),
                              {QStringLiteral("boUnknown"), QStringLiteral("boNew"), QStringLiteral("boID"),
                               QStringLiteral("boData"), QStringLiteral("boChanged"), QStringLiteral("boLoading"),
                               QStringLiteral("boSaving"), QStringLiteral("boDeleted")}};
  return info;
}

const TBOClass& TBaseBO::StaticClass() {
  static const TBOClass cls(QStringLiteral("TBaseBO"), nullptr, IID_IBaseBO, {}, {}, nullptr, nullptr, nullptr);
  return cls;
}

const TBOClass& TBaseBO::GetBOClass() const { return StaticClass(); }

static QString quoted(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

static QString propertyText(TBaseBO& bo, const TPropInfo& p, const QString& format) {
  const TVariant v = p.Get(bo);
  switch (p.Type) {
    case TPropType::Integer:
    case TPropType::Int64:
      return QString::number(v.ToInt64());
    case TPropType::IntDate: {
      const TIntDate d = v.ToInt32();
      return (d == 0 || d == NoDate) ? QString() : dateTimeText(d, format);
    }
    case TPropType::Float:
      return floatText(v.ToDouble());
    case TPropType::Currency:
      return currencyText(v.ToCurrency());
    case TPropType::DateTime:
    case TPropType::Date: {
      const double d = v.ToDouble();
      return (d == 0 || d == NoDate) ? QString() : dateTimeText(d, format);
    }
    case TPropType::Time:
      // No empty case here, unlike the dates: 0 is midnight, a real time.
      return dateTimeText(v.ToDouble(), format);
    case TPropType::String:
      return v.ToString();
    case TPropType::Boolean:
      return v.ToBool() ? QStringLiteral("Jah") : QStringLiteral("Ei");
    case TPropType::Enum:
      // An ordinal outside the name table gives an empty text; without a table the number itself
      // is shown.
      return p.Enum ? p.Enum->NameOf(v.ToInt32()) : QString::number(v.ToInt64());
    case TPropType::BO: {
      IBaseBO ref = v.ToBO();
      return ref ? ref->GetCaption() : QString();
    }
    case TPropType::Stream:
      // Streams have no text form and fall through to the error below.
      break;
  }
  throw EBOError(QStringLiteral("Objekti ") + quoted(bo.ClassName()) + QStringLiteral(" välja ") + quoted(p.Name) +
                 QStringLiteral(" lugemisel tundmatu andmetüüp!\r\n(") + p.Name + QStringLiteral(": ") + p.TypeName +
                 QStringLiteral(" [") + TypeKindName(p.Type) + QStringLiteral("])"));
}

// The whole name is tried first, then split at the first dot. "A.B.C" looks up A here and passes
// "B.C" to the object it refers to, which repeats the same steps. A null reference on the way
// gives an empty text, and the rest of the path is not checked.
QString TBaseBO::GetPropertyText(const QString& propName, const QString& format) {
  if (const TPropInfo* p = GetBOClass().FindProperty(propName)) return propertyText(*this, *p, format);
  const qsizetype dot = propName.indexOf(QLatin1Char('.'));
  if (dot < 0) throw EBOError(QStringLiteral("Tundmatu property ") + quoted(propName));
  const QString head = propName.left(dot);
  const TPropInfo* hp = GetBOClass().FindProperty(head);
  if (!hp)
    throw EBOError(QStringLiteral("Tundmatu alam-property ") + quoted(head) + QStringLiteral(" parameetris ") +
                   quoted(propName));
  // A dotted name whose head is not a reference is answered as it stands, without an error.
  if (hp->Type != TPropType::BO) return propName;
  IBaseBO ref = hp->Get(*this).ToBO();
  return ref ? ref->GetPropertyText(propName.mid(dot + 1), format) : QString();
}

QString TBaseBO::GetCaption() { return GetClassCaption(); }

QString TBaseBO::GetClassCaption() { return ClassName(); }

bool TBaseBO::IsSameBO(const IBaseBO&) {
  throw EBOError(ClassName() + QStringLiteral(".IsSameBO() is not implemented"));
}

bool TBaseBO::IsEqual(const IBaseBO&) { throw EBOError(ClassName() + QStringLiteral(".IsEqual() is not implemented")); }

bool TBaseBO::IsValid(IBOValidityInfoList& errors) {
  // lock() gives nullptr when no shared_ptr owns the object, where shared_from_this would throw.
  // Any list the caller passed in is replaced.
  errors = std::make_shared<TBOValidityInfoList>(weak_from_this().lock());
  return true;
}

bool BOsDiffer(const IBaseBO& old, const IBaseBO& now) {
  // Two nulls do not differ, and one null always does, so IsSameBO runs only with both objects
  // present.
  if (!old || !now) return static_cast<bool>(old) != static_cast<bool>(now);
  return !old->IsSameBO(now);
}

}  // namespace vix::opf
