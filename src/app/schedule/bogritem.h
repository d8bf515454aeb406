#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "opf/childlist.h"
#include "schedule/tooajaitem.h"

// Schedule items, plan items and their extra data (colour, remarks).
namespace qor {

// A schedule item (class 8): a shift (no parent) or an activity inside one, of a contract
// on Kuupaev. Flags is the bit set that the database keeps (2: analytics codes stored; 4,
// 8, 16: extra data stored).
class TBOGraafikuItem : public TBaseTooajaItemBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  IBOTooleping Tooleping() {
    EnsureLoaded();
    return tooleping_;
  }
  void SetTooleping(const IBOTooleping& value);
  vix::TIntDate Kuupaev() {
    EnsureLoaded();
    return kuupaev_;
  }
  void SetKuupaev(vix::TIntDate value) { SetDateField(kuupaev_, value); }
  std::int32_t Flags() {
    EnsureLoaded();
    return flags_;
  }
  void SetFlags(std::int32_t value) { SetField(flags_, value); }
  IBOGraafikuItem Parent();
  void SetParent(const IBOGraafikuItem& value) { SetParentItem(value); }
  vix::opf::IBaseBO Clone() override;

  // -- Tree, analytics codes and extra data as the schedule manager loads and saves them.
  using TChildItems = vix::opf::TChildsBOList<TBOGraafikuItem>;
  using TAnalyytika = vix::opf::TBaseBOList<TBOAnalyytikaKood>;
  // The activities inside the item, ordered by AlgMinut. Made on first request: a stored
  // item's list is read from the database (rows whose Parent is the item), a new item's
  // starts empty.
  std::shared_ptr<TChildItems> Children();
  std::shared_ptr<vix::opf::IChildsBOList> GetChildList() override { return Children(); }
  int ChildCount() { return Children()->GetCount(); }
  IBOGraafikuItem GetChild(int index) { return Children()->GetItem(index); }
  // Gives the item a ready child list (month loads), without a query and without
  // marking the item changed.
  void AssignChildItems(const std::shared_ptr<TChildItems>& children) { children_ = children; }
  // A new empty child list of this item (not bound to the Parent column).
  std::shared_ptr<TChildItems> NewChildList();
  // Appends `child`, makes this item its parent and marks this item changed.
  void AddChild(const IBOGraafikuItem& child);
  // The analytics codes of the item, made empty on first request.
  std::shared_ptr<TAnalyytika> GetItemAnalyytika();
  // The attached extra data (colour, remarks); nullptr when none is attached.
  const std::shared_ptr<TBOGrItemExtraData>& ExtraData() const { return extraData_; }
  void AttachExtraData(const std::shared_ptr<TBOGrItemExtraData>& data) { extraData_ = data; }

 protected:
  void ClearData() override;

 private:
  std::shared_ptr<TChildItems> children_;
  std::shared_ptr<TAnalyytika> analyytika_;
  std::shared_ptr<TBOGrItemExtraData> extraData_;
  std::shared_ptr<TBOTooleping> tooleping_;
  vix::TIntDate kuupaev_ = vix::NoDate;
  std::int32_t flags_ = 0;
  static void LoadParent(TBOGraafikuItem& o, const IBOGraafikuItem& v) { o.LoadParentItem(v); }
};

// An item of a saved month plan (class 12). Snapshot always reads 0 and ignores writes:
// the stored row carries its plan. Its parent is a plan item.
class TBOPlaneeringuItem : public TBOGraafikuItem {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  std::int32_t Snapshot() const { return 0; }
  void SetSnapshot(std::int32_t) {}

 private:
  static void LoadParent(TBOPlaneeringuItem& o, const IBOGraafikuItem& v) { o.LoadParentItem(v); }
};

// Colour and remarks of a schedule item (class 22), with the identity of its item.
// LoadMarkused (not stored) asks a load to read the remarks too. Setting the remarks
// always marks the object changed.
class TBOGrItemExtraData : public vix::opf::TBasePersistentBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  std::int32_t BkColor() {
    EnsureLoaded();
    return bkColor_;
  }
  void SetBkColor(std::int32_t value) { SetField(bkColor_, value); }
  QString Markused() {
    EnsureLoaded();
    return markused_;
  }
  void SetMarkused(const QString& value);
  bool LoadMarkused() const { return loadMarkused_; }
  void SetLoadMarkused(bool value) { loadMarkused_ = value; }
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  std::int32_t bkColor_ = 0x1FFFFFFF;
  QString markused_;
  bool loadMarkused_ = false;
};

// Colour and remarks of a plan item (class 52, no interface of its own; it answers to the
// interface of class 22 too).
class TBOPlaanGrItemExtraData : public TBOGrItemExtraData {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }
};

}  // namespace qor
