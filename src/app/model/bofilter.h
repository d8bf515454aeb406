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
// stored filter tree, is read-only: the filter's expression writes it (with the filter
// behaviour); the data manager's load fills it.
class TBOFilter : public TBaseRegisterBO, public vix::opf::IOwnerBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  IBOFilterCategory Category() {
    EnsureLoaded();
    return category_;
  }
  void SetCategory(const IBOFilterCategory& value);
  std::int32_t BOClassID() {
    EnsureLoaded();
    return bOClassID_;
  }
  void SetBOClassID(std::int32_t value) { SetField(bOClassID_, value); }
  bool IsStaticList() {
    EnsureLoaded();
    return isStaticList_;
  }
  void SetIsStaticList(bool value) { SetField(isStaticList_, value); }
  QByteArray BLR() {
    EnsureLoaded();
    return bLR_;
  }
  std::int32_t OwnerID() {
    EnsureLoaded();
    return ownerID_;
  }
  void SetOwnerID(std::int32_t value) { SetField(ownerID_, value); }

  // A child changed: the object counts as changed. The child list itself comes with
  // the behaviour of the class; until then GetChildList answers nullptr.
  void ChildChanged() override { Modified(); }
  std::shared_ptr<vix::opf::IChildsBOList> GetChildList() override { return nullptr; }
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  std::shared_ptr<TBOFilterCategory> category_;
  std::int32_t bOClassID_ = 65535;
  bool isStaticList_ = false;
  QByteArray bLR_;
  std::int32_t ownerID_ = 0;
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

  IBOFilter Filter() {
    EnsureLoaded();
    return filter_.lock();
  }
  void SetFilter(const IBOFilter& value);
  vix::TIntDate Alates() {
    EnsureLoaded();
    return alates_;
  }
  void SetAlates(vix::TIntDate value) { SetDateField(alates_, value); }
  vix::TIntDate Kuni() {
    EnsureLoaded();
    return kuni_;
  }
  void SetKuni(vix::TIntDate value) { SetDateField(kuni_, value); }
  vix::opf::IPersistentBO Item() {
    EnsureLoaded();
    return item_;
  }
  void SetItem(const vix::opf::IPersistentBO& value) { SetBOField(item_, value); }
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  std::weak_ptr<TBOFilter> filter_;
  vix::TIntDate alates_ = vix::NoDate;
  vix::TIntDate kuni_ = vix::NoDate;
  vix::opf::IPersistentBO item_;
};

}  // namespace qor
