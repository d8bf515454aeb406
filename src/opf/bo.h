#pragma once
#include <QString>
#include <cstdint>
#include <memory>

#include "lib/streamable.h"
#include "opf/boclass.h"

class QIODevice;

// The root of business objects and the framework's mix-in interfaces.
//
// Business objects are shared through std::shared_ptr and must be created by
// std::make_shared (the data manager's class factories do so): several operations need
// shared_from_this. The handle aliases IBaseBO, IPersistentBO, INamedBO and INamedExBO
// stand for the interfaces of the same names; mix-ins (IStreamable, IOwnerBO, IOwnedBO)
// are abstract classes that a business-object class derives beside its base, found with
// std::dynamic_pointer_cast. Implements(IID) answers whether the class declares an
// interface GUID.
namespace vix::opf {

class TBaseBO;
class TBasePersistentBO;
class TBaseNamedBO;
class TBaseNamedExBO;
class TBOValidityInfoList;
class IChildsBOList;

using IBaseBO = std::shared_ptr<TBaseBO>;
using IPersistentBO = std::shared_ptr<TBasePersistentBO>;
using INamedBO = std::shared_ptr<TBaseNamedBO>;
using INamedExBO = std::shared_ptr<TBaseNamedExBO>;
using IBOValidityInfoList = std::shared_ptr<TBOValidityInfoList>;

// Lifecycle state of a persistent object (stored as one byte).
enum TBOState : std::uint8_t {
  boUnknown = 0,  // never set by the framework
  boNew = 1,      // not stored yet, ID 0
  boID = 2,       // identity known, fields not loaded
  boData = 3,     // fields loaded, unchanged
  boChanged = 4,  // fields changed since loading
  boLoading = 5,  // the data manager's load is running
  boSaving = 6,   // the data manager's save is running
  boDeleted = 7,  // deleted; final
};

// Member names of TBOState ("boUnknown" ... "boDeleted").
const TEnumInfo& TBOStateInfo();

// Table metadata of one class, answered by the data manager (the database binding
// implements it from the table's schema). PropName must be a mapped property of the
// class (its column map); what an unmapped name answers is up to the implementation.
class IOPFBOMetadata {
 public:
  virtual ~IOPFBOMetadata() = default;
  // Longest value in characters that the property's column takes.
  virtual int GetMaxLength(const QString& propName) = 0;
  // True when the column alone forms a UNIQUE constraint of the table.
  virtual bool IsUnique(const QString& propName) = 0;
  // True when the column is NOT NULL.
  virtual bool IsRequired(const QString& propName) = 0;
  // True when the class's table has a column of this name (compared as the database
  // compares unquoted names, without regard to case). The filter compiler writes a
  // property name that is no mapped property only when this answers True. The base
  // answers False.
  virtual bool HasColumn(const QString& column) { return (void)column, false; }
};
using IOPFBOMetadataPtr = std::shared_ptr<IOPFBOMetadata>;

// The common root of business objects (persistent or not).
class TBaseBO : public std::enable_shared_from_this<TBaseBO> {
 public:
  TBaseBO() = default;
  TBaseBO(const TBaseBO&) = delete;
  TBaseBO& operator=(const TBaseBO&) = delete;
  virtual ~TBaseBO() = default;

  static const TBOClass& StaticClass();
  // The object's class reference; every class overrides it with its StaticClass().
  virtual const TBOClass& GetBOClass() const;
  QString ClassName() const { return GetBOClass().ClassName(); }
  // True when the object's class or an ancestor declares `iid`.
  bool Implements(const TGUID& iid) const { return GetBOClass().Declares(iid); }

  // The interface GUID of the object's class (BOClassGUID of its class id for every
  // registered class).
  virtual TGUID GetClassGUID() const { return GetBOClass().GUID(); }
  virtual IOPFBOMetadataPtr GetMetadata() = 0;
  // The text of a published property (dotted paths follow references). Raises
  // EBOError "Tundmatu property ..." and the other texts of the property rules.
  virtual QString GetPropertyText(const QString& propName, const QString& format = {});
  // TBaseBO: GetClassCaption(); named objects answer their Name.
  virtual QString GetCaption();
  // TBaseBO: the class name; persistent objects: the caption registered for the class.
  virtual QString GetClassCaption();
  // Raises EBOError "<class>.IsSameBO() is not implemented".
  virtual bool IsSameBO(const IBaseBO& other);
  // Raises EBOError "<class>.IsEqual() is not implemented".
  virtual bool IsEqual(const IBaseBO& other);
  // Creates a new TBOValidityInfoList for this object in `errors` and answers True;
  // overrides call it first, add their findings and answer errors->GetCount() == 0.
  virtual bool IsValid(IBOValidityInfoList& errors);
  virtual IBaseBO Clone() = 0;
};

// A business object writes and reads its record in a byte stream through vix::IStreamable.
using vix::IStreamable;

// An object that owns one child list saved with it.
class IOwnerBO {
 public:
  virtual ~IOwnerBO() = default;
  // A child changed: runs the owner's Modified.
  virtual void ChildChanged() = 0;
  virtual std::shared_ptr<IChildsBOList> GetChildList() = 0;
};

// A child object that knows its owner. The owner is held without a count
// (std::weak_ptr in the implementing class): an owner holds its children.
class IOwnedBO {
 public:
  virtual ~IOwnedBO() = default;
  virtual IBaseBO GetOwner() = 0;  // nullptr when none
  virtual void SetOwner(const IBaseBO& owner) = 0;
};

// True when exactly one of the two is nullptr, or both are set and !old->IsSameBO(now).
// Setters of reference properties store and mark changed only then.
bool BOsDiffer(const IBaseBO& old, const IBaseBO& now);

}  // namespace vix::opf
