#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "opf/guid.h"
#include "opf/variant.h"

// Run-time class information of business objects: the class reference that the data
// manager creates objects through, the interfaces a class declares, and its table of
// published properties.
//
// Each business-object class has one TBOClass, built once (a function-local static in
// the class's StaticClass()) with TBOClassBuilder (boclass_builder.h). Generic SQL,
// filters, field maps, GetPropertyText, importers and scripts read the property table.
namespace vix::opf {

class TBaseBO;
class TBasePersistentBO;
class TBOList;
class IOPFInternal;

// Type of a published property; decides how it is bound, read from a row, compared
// and shown.
enum class TPropType : std::uint8_t {
  Integer,  // 32-bit signed (identities among them)
  Int64,
  Float,     // double
  Currency,  // vix::Currency
  String,    // QString
  IntDate,   // TIntDate: 0 and NoDate mean no date
  DateTime,  // TDateTime
  Date,      // TDateTime holding whole days
  Time,      // TDateTime holding a time of day
  Boolean,
  Enum,    // ordinal with a member-name table (TEnumInfo)
  BO,      // reference to a business object of one class (RefClassGUID)
  Stream,  // blob: the bytes of a stream property
};

// The platform's type-kind name of a property type ("tkInteger", "tkEnumeration",
// "tkFloat", "tkUString", "tkInt64", "tkInterface", "tkClass"), for error messages.
QString TypeKindName(TPropType type);

// Member names of an enumeration, in ordinal order. The names are a storage format:
// the database keeps many enumerations as their member-name text.
struct TEnumInfo {
  QString TypeName;
  QStringList Names;
  // Ordinal of a member name (case-insensitive for A-Z), -1 when none.
  int ValueOf(const QString& name) const;
  // Name of an ordinal; empty when out of range.
  QString NameOf(int ordinal) const;
};

// Getter: the property's value (reading loads an object that is only identified).
using TPropGetter = std::function<TVariant(TBaseBO&)>;
// Setter taking a value of the property's TVariant form (see TPropInfo).
using TPropSetter = std::function<void(TBaseBO&, const TVariant&)>;
using TPropReset = std::function<void(TBaseBO&)>;

// One published property. Values travel as TVariant:
//   Integer, IntDate -> varInteger; Int64 -> varInt64; Float -> varDouble;
//   Currency -> varCurrency; String -> varUString; DateTime, Date, Time -> varDate;
//   Boolean -> varBoolean; Enum -> varInteger (the ordinal; setters also take the
//   member name as text); BO -> varUnknown (nullptr for none); Stream -> varArray|varByte.
struct TPropInfo {
  QString Name;
  TPropType Type = TPropType::Integer;
  QString TypeName;                 // declared type: "Integer", "TIntDate", "string", enum or class name
  const TEnumInfo* Enum = nullptr;  // Enum and Boolean ("False", "True")
  TGUID RefClassGUID;               // BO: GUID of the referenced class
  TPropGetter Get;
  // Stores the value without loading the object first and without marking it changed
  // (texts trimmed, TIntDate 0 made NoDate, as the published setter would). Used by
  // loads from rows and streams. Empty for read-only properties.
  TPropSetter Load;
  // The published setter: loads the object when only identified and marks it changed
  // when the value differs. Empty for read-only properties.
  TPropSetter Set;
  // Puts a property field back to its default (ClearData); empty for properties that are
  // not a field of the class (computed or written out by hand).
  TPropReset Reset;
};

// The class reference of a business-object class.
class TBOClass {
 public:
  using Factory = std::shared_ptr<TBasePersistentBO> (*)();
  using ListFactory = std::shared_ptr<TBOList> (*)();

  // `guid`: the interface GUID the class stands for (BOClassGUID(id) for a registered
  // class, IID_INamedBO for TBaseNamedBO, ...); null for an intermediate class without
  // an interface of its own. `interfaces`: further GUIDs the class declares.
  TBOClass(QString name, const TBOClass* parent, TGUID guid, std::vector<TGUID> interfaces,
           std::vector<TPropInfo> properties, Factory factory, ListFactory newList, ListFactory newFilterList);
  TBOClass(const TBOClass&) = delete;
  TBOClass& operator=(const TBOClass&) = delete;

  const QString& ClassName() const { return name_; }
  const TBOClass* Parent() const { return parent_; }
  const TGUID& GUID() const { return guid_; }
  // True when this class is `other` or derives from it.
  bool InheritsFrom(const TBOClass& other) const;
  // True when this class or an ancestor declares `iid`.
  bool Declares(const TGUID& iid) const;

  // The published property of that name (A-Z case-insensitive), the class's own before
  // its ancestors'; nullptr when none.
  const TPropInfo* FindProperty(const QString& name) const;
  // Every published property, ancestors' first, in declaration order.
  std::vector<const TPropInfo*> Properties() const;
  // The Reset of every property field, ancestors' first (what ClearData runs).
  const std::vector<TPropReset>& Resets() const { return resets_; }

  // True when Create can make objects (the class is not abstract).
  bool IsCreatable() const { return factory_ != nullptr; }
  // The virtual constructor: a new object of this class with its data manager and
  // identity: boID when id is not 0, else boNew. Raises EOPFError for an abstract class.
  std::shared_ptr<TBasePersistentBO> Create(std::weak_ptr<IOPFInternal> dataManager, TBOID id) const;
  // A new empty editable list of this class (TBaseBOList<C>), and a new filter-result
  // list (TFiltersBOList<C>); nullptr when the class declared none.
  std::shared_ptr<TBOList> NewList() const { return newList_ ? newList_() : nullptr; }
  std::shared_ptr<TBOList> NewFilterList() const { return newFilterList_ ? newFilterList_() : nullptr; }

 private:
  QString name_;
  const TBOClass* parent_;
  TGUID guid_;
  std::vector<TGUID> interfaces_;
  std::vector<TPropInfo> properties_;
  std::vector<TPropReset> resets_;
  Factory factory_;
  ListFactory newList_;
  ListFactory newFilterList_;
};

}  // namespace vix::opf
