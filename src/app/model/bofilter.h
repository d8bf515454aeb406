#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "model/registers.h"

// Saved employee filters, their categories and the members of static lists.
namespace qor {

// A saved employee filter or static list (class 0; registered on VIEW_User_Filters).
// BOClassID is the class of the selected objects (1, 2 or 3; 65535 when not set). BLR, the
// stored filter tree, is read-only (the class table publishes no setter): the filter's
// expression writes it (with the filter behaviour); the data manager's load fills it.
class TBOFilter : public TBaseRegisterBO, public vix::opf::IOwnerBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TRefField<TBOFilterCategory> Category{this};
  vix::opf::TField<std::int32_t> BOClassID{this, 65535};
  vix::opf::TField<bool> IsStaticList{this, false};
  vix::opf::TField<QByteArray> BLR{this};
  vix::opf::TField<std::int32_t> OwnerID{this, 0};

  // A child changed: the object counts as changed. The child list itself comes with
  // the behaviour of the class; until then GetChildList answers nullptr.
  void ChildChanged() override { Modified(); }
  std::shared_ptr<vix::opf::IChildsBOList> GetChildList() override { return nullptr; }
  vix::opf::IBaseBO Clone() override;
};

// A category of saved filters (class 20).
class TBOFilterCategory : public TBaseCategoryBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TGUID GetItemClassGUID() const override;
};

// A member of a static list (class 53) from Alates to Kuni. The list keeps its members, so
// it is held without a count. Item, the person, contract or annex, is written by the
// registers manager into the column of the list's class and is not a published property.
class TBOStaticFilterItem : public vix::opf::TBasePersistentBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TWeakRefField<TBOFilter> Filter{this};
  vix::opf::TDayField Alates{this};
  vix::opf::TDayField Kuni{this};
  // Not in the class table, so ClearData resets it itself.
  vix::opf::TRefField<vix::opf::TBasePersistentBO> Item{this};
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;
};

}  // namespace qor
