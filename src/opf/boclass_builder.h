#pragma once
#include <functional>
#include <type_traits>
#include <utility>

#include "opf/bo.h"
#include "opf/bolist.h"
#include "opf/errors.h"
#include "opf/field.h"

// Building the class reference of a business-object class: include this only in the
// .cpp that defines the class's StaticClass().
//
//   const TBOClass& TBOIsik::StaticClass() {
//     static const TBOClass cls = TBOClassBuilder<TBOIsik>("TBOIsik", &TBaseNamedBO::StaticClass(),
//                                                         BOClassGUID(1))
//         .Creatable()
//         .Property(TPropType::IntDate, "Synniaeg", &TBOIsik::Synniaeg, &TBOIsik::LoadSynniaeg,
//                   &TBOIsik::SetSynniaeg)
//         .Reference("Allyksus", BOClassGUID(4), &TBOIsik::Allyksus, &TBOIsik::LoadAllyksus, nullptr)
//         .Build();
//     return cls;
//   }
//
// A property kept in a field (opf/field.h) names only the field:
//
//         .Property(TPropType::String, "Eesnimi", &TBOIsik::Eesnimi)
//         .Enum("Liik", bo::EnumInfo<TTooLiik>(), &TBOTooliik::Liik)
//         .Reference("Allyksus", BOClassGUID(4), &TBOTooliik::Allyksus)
//
// and gets the field's read, Load, Set and Reset. Otherwise getters and setters are
// member functions or callables taking C&. The value type comes from the getter: std::int32_t (Integer, IntDate),
// std::int64_t, double (Float, DateTime, Date, Time), Currency, QString, bool, an enumeration, std::shared_ptr<X> of a
// business object, QByteArray (Stream).
namespace vix::opf {

const TEnumInfo& BooleanInfo();  // "False", "True"

namespace detail {

template <class V>
struct IsSharedPtr : std::false_type {};
template <class X>
struct IsSharedPtr<std::shared_ptr<X>> : std::true_type {};

[[noreturn]] void raiseReferenceType(const QString& prop, const TBaseBO& value);
// The ordinal of an enumeration value given as ordinal or member name; raises EOPFError
// "Invalid value <v> for property <name>" when it names no member.
int enumOrdinal(const QString& prop, const TEnumInfo* info, const TVariant& v);

template <class V>
TVariant toVariant(TPropType type, const V& v) {
  if constexpr (std::is_enum_v<V>) {
    return TVariant(static_cast<std::int32_t>(v));
  } else if constexpr (IsSharedPtr<V>::value) {
    return TVariant(IBaseBO(v));
  } else if constexpr (std::is_same_v<V, QByteArray>) {
    return TVariant::OfBytes(v);
  } else if constexpr (std::is_same_v<V, double>) {
    return (type == TPropType::Float) ? TVariant(v) : TVariant::OfDate(v);
  } else {
    return TVariant(v);
  }
}

template <class V>
V fromVariant(const QString& prop, const TEnumInfo* info, const TVariant& v) {
  if constexpr (std::is_enum_v<V>) {
    return static_cast<V>(enumOrdinal(prop, info, v));
  } else if constexpr (IsSharedPtr<V>::value) {
    IBaseBO bo = v.ToBO();
    if (!bo) return nullptr;
    auto typed = std::dynamic_pointer_cast<typename V::element_type>(bo);
    if (!typed) raiseReferenceType(prop, *bo);
    return typed;
  } else if constexpr (std::is_same_v<V, QByteArray>) {
    return v.ToBytes();
  } else if constexpr (std::is_same_v<V, QString>) {
    return v.IsEmptyOrNull() ? QString() : v.ToString();
  } else if constexpr (std::is_same_v<V, bool>) {
    if (v.IsString()) return enumOrdinal(prop, info, v) != 0;
    return v.ToBool();
  } else if constexpr (std::is_same_v<V, Currency>) {
    return v.ToCurrency();
  } else if constexpr (std::is_same_v<V, double>) {
    return v.ToDouble();
  } else if constexpr (std::is_same_v<V, std::int64_t>) {
    return v.ToInt64();
  } else {
    static_assert(std::is_same_v<V, std::int32_t>, "unsupported property value type");
    return v.ToInt32();
  }
}

}  // namespace detail

template <class C>
class TBOClassBuilder {
 public:
  TBOClassBuilder(QString name, const TBOClass* parent, TGUID guid = {})
      : name_(std::move(name)), parent_(parent), guid_(guid) {}

  // Declares a further interface GUID (IID_IOwnerBO, IID_IOwnedBO, a domain interface).
  TBOClassBuilder& Declares(const TGUID& iid) {
    interfaces_.push_back(iid);
    return *this;
  }
  // The class can be instantiated: the data manager creates it with std::make_shared<C>().
  TBOClassBuilder& Creatable() {
    factory_ = [] { return std::shared_ptr<TBasePersistentBO>(std::make_shared<C>()); };
    return *this;
  }
  // NewList and NewFilterList make TBaseBOList<C> and TFiltersBOList<C>.
  TBOClassBuilder& Lists() {
    newList_ = [] { return std::shared_ptr<TBOList>(std::make_shared<TBaseBOList<C>>()); };
    newFilterList_ = [] { return std::shared_ptr<TBOList>(std::make_shared<TFiltersBOList<C>>()); };
    return *this;
  }

  // A property of a plain type; `load` and `set` may be nullptr (read-only).
  template <class G, class L, class S>
  TBOClassBuilder& Property(TPropType type, const QString& name, G get, L load, S set) {
    using V = std::remove_cvref_t<std::invoke_result_t<G, C&>>;
    TPropInfo p;
    p.Name = name;
    p.Type = type;
    p.TypeName = defaultTypeName(type);
    if (type == TPropType::Boolean) p.Enum = &BooleanInfo();
    return add(std::move(p), get, load, set, static_cast<V*>(nullptr));
  }
  template <class G, class L, class S>
  TBOClassBuilder& Enum(const QString& name, const TEnumInfo& info, G get, L load, S set) {
    using V = std::remove_cvref_t<std::invoke_result_t<G, C&>>;
    TPropInfo p;
    p.Name = name;
    p.Type = TPropType::Enum;
    p.TypeName = info.TypeName;
    p.Enum = &info;
    return add(std::move(p), get, load, set, static_cast<V*>(nullptr));
  }
  // A reference to an object of the class `refClass` (BOClassGUID of its id).
  template <class G, class L, class S>
  TBOClassBuilder& Reference(const QString& name, const TGUID& refClass, G get, L load, S set) {
    using V = std::remove_cvref_t<std::invoke_result_t<G, C&>>;
    TPropInfo p;
    p.Name = name;
    p.Type = TPropType::BO;
    p.TypeName = QStringLiteral("IInterface");
    p.RefClassGUID = refClass;
    return add(std::move(p), get, load, set, static_cast<V*>(nullptr));
  }
  // A property kept in a field member of C (or of a base of C).
  template <class M>
  requires std::is_member_object_pointer_v<M> TBOClassBuilder& Property(TPropType type, const QString& name, M field) {
    return Property(type, name, fieldGet(field), fieldLoad(field), fieldSet(field)).resetBy(field);
  }
  template <class M>
  requires std::is_member_object_pointer_v<M> TBOClassBuilder& Enum(const QString& name, const TEnumInfo& info,
                                                                    M field) {
    return Enum(name, info, fieldGet(field), fieldLoad(field), fieldSet(field)).resetBy(field);
  }
  template <class M>
  requires std::is_member_object_pointer_v<M> TBOClassBuilder& Reference(const QString& name, const TGUID& refClass,
                                                                         M field) {
    return Reference(name, refClass, fieldGet(field), fieldLoad(field), fieldSet(field)).resetBy(field);
  }

  // Overrides the declared type name of the property added last ("TShortCut", "TTime", ...).
  TBOClassBuilder& TypeName(const QString& typeName) {
    props_.back().TypeName = typeName;
    return *this;
  }
  // Publishes the property added last without a setter (a field read-only for the table:
  // its read, Load and Reset stay).
  TBOClassBuilder& ReadOnly() {
    props_.back().Set = nullptr;
    return *this;
  }

  TBOClass Build() {
    return TBOClass(name_, parent_, guid_, std::move(interfaces_), std::move(props_), factory_, newList_,
                    newFilterList_);
  }

 private:
  static QString defaultTypeName(TPropType type) {
    switch (type) {
      case TPropType::Integer:
        return QStringLiteral("Integer");
      case TPropType::Int64:
        return QStringLiteral("Int64");
      case TPropType::Float:
        return QStringLiteral("Double");
      case TPropType::Currency:
        return QStringLiteral("Currency");
      case TPropType::String:
        return QStringLiteral("string");
      case TPropType::IntDate:
        return QStringLiteral("TIntDate");
      case TPropType::DateTime:
        return QStringLiteral("TDateTime");
      case TPropType::Date:
        return QStringLiteral("TDate");
      case TPropType::Time:
        return QStringLiteral("TTime");
      case TPropType::Boolean:
        return QStringLiteral("Boolean");
      case TPropType::Enum:
        return QString();
      case TPropType::BO:
        return QStringLiteral("IInterface");
      case TPropType::Stream:
        return QStringLiteral("TStream");
    }
    return QString();
  }

  template <class M>
  using FieldOf = std::remove_cvref_t<decltype(std::declval<C&>().*std::declval<M>())>;
  template <class M>
  static auto fieldGet(M field) {
    static_assert(kIsField<FieldOf<M>>, "a property member must be a field (opf/field.h)");
    return [field](C& o) { return (o.*field)(); };
  }
  template <class M>
  static auto fieldLoad(M field) {
    return [field](C& o, const typename FieldOf<M>::value_type& v) { (o.*field).Load(v); };
  }
  template <class M>
  static auto fieldSet(M field) {
    return [field](C& o, const typename FieldOf<M>::value_type& v) { (o.*field).Set(v); };
  }
  template <class M>
  TBOClassBuilder& resetBy(M field) {
    props_.back().Reset = [field](TBaseBO& bo) { (static_cast<C&>(bo).*field).Reset(); };
    return *this;
  }

  template <class F, class V>
  static TPropSetter setter(const QString& name, const TEnumInfo* info, F f) {
    if constexpr (std::is_null_pointer_v<F>) {
      return {};
    } else {
      return [f, name, info](TBaseBO& bo, const TVariant& v) {
        std::invoke(f, static_cast<C&>(bo), detail::fromVariant<V>(name, info, v));
      };
    }
  }

  template <class G, class L, class S, class V>
  TBOClassBuilder& add(TPropInfo p, G get, L load, S set, V*) {
    const TPropType type = p.Type;
    p.Get = [get, type](TBaseBO& bo) { return detail::toVariant<V>(type, std::invoke(get, static_cast<C&>(bo))); };
    p.Load = setter<L, V>(p.Name, p.Enum, load);
    p.Set = setter<S, V>(p.Name, p.Enum, set);
    props_.push_back(std::move(p));
    return *this;
  }

  QString name_;
  const TBOClass* parent_;
  TGUID guid_;
  std::vector<TGUID> interfaces_;
  std::vector<TPropInfo> props_;
  TBOClass::Factory factory_ = nullptr;
  TBOClass::ListFactory newList_ = nullptr;
  TBOClass::ListFactory newFilterList_ = nullptr;
};

}  // namespace vix::opf
