/*
 * Holds the run-time description of each business-object class: its name, parent, interfaces,
 * properties and factories. Lookups start at the class itself and climb the parent links, so a
 * derived class's entry hides an ancestor's of the same name. The constructor completes the tables
 * and nothing changes them afterwards, which keeps the property pointers handed out valid as long
 * as the class object lives.
 */
#include "opf/boclass.h"

#include "opf/boclass_builder.h"
#include "opf/errors.h"
#include "opf/persistentbo.h"
#include "opf/text.h"

namespace vix::opf {

QString TypeKindName(TPropType type) {
  switch (type) {
    case TPropType::Integer:
    case TPropType::IntDate:
      return QStringLiteral("tkInteger");
    case TPropType::Int64:
      return QStringLiteral("tkInt64");
    case TPropType::Float:
    case TPropType::Currency:
    case TPropType::DateTime:
    case TPropType::Date:
    case TPropType::Time:
      return QStringLiteral("tkFloat");
    case TPropType::String:
      return QStringLiteral("tkUString");
    case TPropType::Boolean:
    case TPropType::Enum:
      return QStringLiteral("tkEnumeration");
    case TPropType::BO:
      return QStringLiteral("tkInterface");
    case TPropType::Stream:
      return QStringLiteral("tkClass");
  }
  return QStringLiteral("tkUnknown");
}

int TEnumInfo::ValueOf(const QString& name) const {
  for (int i = 0; i < Names.size(); ++i)
    if (sameTextAscii(Names.at(i), name)) return i;
  return -1;
}

QString TEnumInfo::NameOf(int ordinal) const {
  return (ordinal >= 0 && ordinal < Names.size()) ? Names.at(ordinal) : QString();
}

const TEnumInfo& BooleanInfo() {
  static const TEnumInfo info{QStringLiteral("Boolean"), {QStringLiteral("False"), QStringLiteral("True")}};
  return info;
}

namespace detail {

void raiseReferenceType(const QString& prop, const TBaseBO& value) {
  throw EOPFError(QStringLiteral("Property %1 can't refer to a %2").arg(prop, value.ClassName()));
}

// Accepts a member name or a number. With BooleanInfo "true" gives 1, while the number 2 is
// refused because only two names exist. Without a name table any number passes, but text always
// raises.
int enumOrdinal(const QString& prop, const TEnumInfo* info, const TVariant& v) {
  int ordinal = -1;
  if (v.IsString()) {
    ordinal = info ? info->ValueOf(trimText(v.ToString())) : -1;
    // Both texts go in through one arg call, so a "%2" inside the given value is not taken for a
    // placeholder.
    if (ordinal < 0) throw EOPFError(QStringLiteral("Invalid value %1 for property %2").arg(v.ToString(), prop));
    return ordinal;
  }
  ordinal = v.ToInt32();
  if (info && (ordinal < 0 || ordinal >= info->Names.size()))
    throw EOPFError(QStringLiteral("Invalid value %1 for property %2").arg(ordinal).arg(prop));
  return ordinal;
}

}  // namespace detail

TBOClass::TBOClass(QString name, const TBOClass* parent, TGUID guid, std::vector<TGUID> interfaces,
                   std::vector<TPropInfo> properties, Factory factory, ListFactory newList, ListFactory newFilterList)
    : name_(std::move(name)),
      parent_(parent),
      guid_(guid),
      interfaces_(std::move(interfaces)),
      properties_(std::move(properties)),
      factory_(factory),
      newList_(newList),
      newFilterList_(newFilterList) {
  // The class's own GUID joins the declared interfaces so that Declares finds it. A null GUID
  // stays out, or Declares would answer true for a null id.
  if (!guid_.isNull()) interfaces_.push_back(guid_);
  // Copies the parent's list, so the parent must be fully built first; its resets then come before
  // this class's own.
  if (parent_) resets_ = parent_->resets_;
  for (const TPropInfo& p : properties_)
    if (p.Reset) resets_.push_back(p.Reset);
}

bool TBOClass::InheritsFrom(const TBOClass& other) const {
  for (const TBOClass* c = this; c; c = c->parent_)
    if (c == &other) return true;
  return false;
}

bool TBOClass::Declares(const TGUID& iid) const {
  for (const TBOClass* c = this; c; c = c->parent_)
    for (const TGUID& g : c->interfaces_)
      if (g == iid) return true;
  return false;
}

const TPropInfo* TBOClass::FindProperty(const QString& name) const {
  for (const TBOClass* c = this; c; c = c->parent_)
    for (const TPropInfo& p : c->properties_)
      if (sameTextAscii(p.Name, name)) return &p;
  return nullptr;
}

// The chain is collected from this class up and then read backwards: for C under B under A the
// output is A, B, C. A property redeclared in a derived class appears twice here, whereas
// FindProperty answers the derived one.
std::vector<const TPropInfo*> TBOClass::Properties() const {
  std::vector<const TBOClass*> chain;
  for (const TBOClass* c = this; c; c = c->parent_) chain.push_back(c);
  std::vector<const TPropInfo*> out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const TPropInfo& p : (*it)->properties_) out.push_back(&p);
  return out;
}

std::shared_ptr<TBasePersistentBO> TBOClass::Create(std::weak_ptr<IOPFInternal> dataManager, TBOID id) const {
  if (!factory_) throw EOPFError(QStringLiteral("BO class %1 is abstract").arg(name_));
  std::shared_ptr<TBasePersistentBO> bo = factory_();
  // The factory takes no arguments, so Construct supplies the data manager and identity. It runs
  // when a shared_ptr already owns the object.
  bo->Construct(std::move(dataManager), id);
  return bo;
}

}  // namespace vix::opf
