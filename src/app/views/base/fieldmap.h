#pragma once
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "opf/bo.h"
#include "opf/bolist.h"
#include "opf/dm.h"
#include "opf/guid.h"

// How a dialog binds its business-object reference edits: one TFieldMapAttribute per edit,
// declared in the dialog's TFieldMap table with typed callbacks (nothing is looked up by name
// at run time). The reference edit handlers of the base windows read the table.
namespace qor {

// The reference one edit shows: the dialog's field (getter and setter), the class of the
// objects to choose, the list to choose from and the one object that may not be chosen.
class TFieldMapAttribute {
 public:
  using TGetClassCB = std::function<vix::opf::TGUID(const QString& fieldName)>;
  using TGetListCB = std::function<vix::opf::IAnyBOList(std::uint16_t classId)>;
  using TGetDisabledCB = std::function<vix::opf::IBaseBO(std::uint16_t classId)>;

  // A reference field of class C: `get` answers the field, `set` stores a chosen object.
  // The class GUID is C's unless WithClass gives a callback.
  template <class C>
  static TFieldMapAttribute Of(QString fieldName, std::function<std::shared_ptr<C>()> get,
                               std::function<void(std::shared_ptr<C>)> set) {
    TFieldMapAttribute a;
    a.fieldName_ = std::move(fieldName);
    a.classGUID_ = C::StaticClass().GUID();
    a.get_ = [get = std::move(get)]() -> vix::opf::IBaseBO { return get(); };
    a.set_ = [set = std::move(set)](const vix::opf::IBaseBO& bo) { set(std::dynamic_pointer_cast<C>(bo)); };
    return a;
  }
  // The class of the objects to choose, answered for the field's name.
  TFieldMapAttribute& WithClass(TGetClassCB cb) {
    getClass_ = std::move(cb);
    return *this;
  }
  // The list to choose from, answered for the class id (the second group of the class GUID).
  TFieldMapAttribute& WithList(TGetListCB cb) {
    getList_ = std::move(cb);
    return *this;
  }
  // The one object that may not be chosen, answered for the class id.
  TFieldMapAttribute& WithDisabled(TGetDisabledCB cb) {
    getDisabled_ = std::move(cb);
    return *this;
  }

  const QString& FieldName() const { return fieldName_; }
  // The class callback's answer, else the field's class.
  vix::opf::TGUID GetBOGUID() const;
  // The list callback's answer for the class id. Without one the choice is the whole register
  // list of the class (RegisterListOfClass), read through `dm` for its current user; a class
  // without a register list raises that function's vix::Exception.
  vix::opf::IAnyBOList GetBOList(vix::opf::IOPF& dm) const;
  // The field's object, nullptr when empty.
  vix::opf::IBaseBO GetCurrentValue() const { return get_(); }
  // The disabled-object callback's answer; nullptr without one.
  vix::opf::IBaseBO GetDisabledBO() const;
  // Stores `bo` in the field; an object that is not of the field's class stores nullptr.
  void SetValueBO(const vix::opf::IBaseBO& bo) const { set_(bo); }

 private:
  TFieldMapAttribute() = default;
  QString fieldName_;
  vix::opf::TGUID classGUID_;
  std::function<vix::opf::IBaseBO()> get_;
  std::function<void(const vix::opf::IBaseBO&)> set_;
  TGetClassCB getClass_;
  TGetListCB getList_;
  TGetDisabledCB getDisabled_;
};

// A dialog's reference edits and what each shows. The edits are the dialog's own children;
// the table does not own them.
class TFieldMap {
 public:
  void Add(const QObject* edit, TFieldMapAttribute attribute) { items_.emplace_back(edit, std::move(attribute)); }
  // The attribute of `edit`; nullptr for an edit the table does not hold.
  const TFieldMapAttribute* Find(const QObject* edit) const;

 private:
  std::vector<std::pair<const QObject*, TFieldMapAttribute>> items_;
};

}  // namespace qor
