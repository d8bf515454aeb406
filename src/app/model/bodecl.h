#pragma once
#include "model/enums.h"
#include "model/iids.h"
#include "opf/boclass_builder.h"
#include "opf/persistentbo.h"
#include "opf/text.h"

// Helpers of the business-object classes' .cpp files: the enumeration tables in the form
// the property tables take, loading setters made from a field, the setter of a reference
// held without a count, and the copy of a class's own properties for Clone. Include only
// in a .cpp that builds a class reference.
namespace qor::bo {

using namespace vix::opf;
using vix::NoDate;
using vix::TIntDate;

// The member names of E as the property tables take them (built once).
const TEnumInfo& MakeEnumInfo(const EnumNames& names);
template <typename E>
const TEnumInfo& EnumInfo() {
  return MakeEnumInfo(enumNames<E>());
}

// Loading setters: store the value as it comes (the generic loads and stream reads use
// them), no load first and no change mark.
template <class C, class V>
auto LoadTo(V C::*field) {
  return [field](C& o, const V& v) { o.*field = v; };
}
template <class C>
auto LoadStr(QString C::*field) {
  return [field](C& o, const QString& v) { o.*field = trimText(v); };
}
template <class C>
auto LoadDate(TIntDate C::*field) {
  return [field](C& o, TIntDate v) { o.*field = v == 0 ? NoDate : v; };
}
template <class C, class P>
auto LoadWeak(std::weak_ptr<P> C::*field) {
  return [field](C& o, const std::shared_ptr<P>& v) { o.*field = v; };
}

// The published setter of a reference kept as std::weak_ptr (a child's reference to the
// object that holds it): loads an identified object first, stores and marks changed only
// when the object differs. A deleted object refuses the change before it is stored.
template <class P>
void SetWeakRef(TBasePersistentBO& bo, std::weak_ptr<P>& field, const std::shared_ptr<P>& value) {
  if (bo.GetState() == boID) bo.EnsureLoaded();
  if (!BOsDiffer(field.lock(), value)) return;
  if (bo.GetState() == boDeleted) bo.MarkChanged();  // raises "Kustutatud objekti ei saa muuta"
  field = value;
  bo.MarkChanged();
}

// Clone's step of one class: copies the properties that `cls` itself declares (not its
// ancestors') from `source` into `copy` through the copy's published setters. Read-only
// properties are skipped. Answers `copy`.
IBaseBO CopyOwnProperties(const IBaseBO& copy, TBaseBO& source, const TBOClass& cls);

}  // namespace qor::bo
