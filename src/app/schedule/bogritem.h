#pragma once
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "opf/childlist.h"
#include "schedule/tooajaitem.h"

// Schedule items, plan items and their extra data (colour, remarks).
namespace qor {

class ITootajaFilterMatcher;

// Bits of a schedule or plan item's Flags, kept by the database from the item's analytics
// and extra-data rows (SYS_GrItemFlags, SYS_GrSSItemFlags). Any bit of gifLisaandmeteBitid
// says that extra data is stored.
enum : std::int32_t {
  gifAnalyytika = 2,  // analytics codes stored
  gifVarv = 4,        // the stored extra data holds a colour
  gifLisaandmed = 8,  // extra data stored
  gifMarkused = 16,   // the stored extra data holds remarks
  gifLisaandmeteBitid = gifVarv | gifLisaandmed | gifMarkused,
};

// A schedule item (class 8): a shift (no parent) or an activity inside one, of a contract
// on Kuupaev; a child always carries its shift's date and contract. Flags is the bit set
// that the database keeps (gif* above); the item changes it only by clearing gifMarkused
// when its remarks are emptied.
//
// Moments: AlgHetk and LopHetk are TDateTime day fractions for the outside; the item
// compares its own moments in whole minutes (day * 1440 + minute), so no rounding of
// fractions decides an overlap.
//
// Save and Delete tell the contract (IGraafikuLeping, grhooks.h) which days changed:
// the day of the item and the next one when the item runs past midnight, and the same
// for the date and contract the item had when it was loaded, when it was moved since.
class TBOGraafikuItem : public TBaseTooajaItemBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  IBOTooleping Tooleping() {
    EnsureLoaded();
    return tooleping_;
  }
  // Stores another contract (IsSameBO) and gives it to every descendant.
  void SetTooleping(const IBOTooleping& value);
  vix::TIntDate Kuupaev() {
    EnsureLoaded();
    return kuupaev_;
  }
  // An item with a parent keeps its parent's date whatever is given. A different date is
  // stored and given to every descendant.
  void SetKuupaev(vix::TIntDate value);
  // Counts the changes of any item's date (set, copied, cleared for a reload; not the
  // loaders' first filling of a created item): what was found by date before may have
  // moved when the count has changed.
  static std::uint64_t DateChanges();
  std::int32_t Flags() {
    EnsureLoaded();
    return flags_;
  }
  // Stores without marking the item changed (the loaders' way in).
  void SetFlags(std::int32_t value) { flags_ = value; }
  IBOGraafikuItem Parent();
  void SetParent(const IBOGraafikuItem& value) { SetParentItem(value); }
  // The root of the item's tree; the item itself for a root.
  IBOGraafikuItem Vahetus();
  // Raises EBOListError "List index out of bounds (<index>)".
  IBOGraafikuItem GetChild(int index);

  vix::TDateTime AlgHetk();
  vix::TDateTime LopHetk();
  // Start and end as minutes since day 0 (the shift's day * 1440 + AlgMinutVahetusest).
  std::int64_t AlgMinutAbs();
  std::int64_t LopMinutAbs();
  // True when the item runs on `date`: it is its own day, or it runs into that day (ending
  // exactly at midnight does not).
  bool ReachesDay(vix::TIntDate date);
  // Overlap with the days from..till (inclusive), with start..start+duration minutes of
  // `date`.
  bool OverlapsDates(vix::TIntDate from, vix::TIntDate till);
  bool OverlapsSpan(vix::TIntDate date, std::int32_t start, std::int32_t duration);
  // (item's shift day - this shift's day) * 1440 + item's start - this item's start.
  std::int32_t MinutesFromStart(const IBOGraafikuItem& item);
  // The innermost item of the tree whose moments hold from..till (1 ms tolerance) and
  // that is not `exclude`; nullptr when none.
  IBOGraafikuItem FindCoveringItemAt(const vix::opf::IBaseBO& exclude, vix::TDateTime from, vix::TDateTime till);
  // The innermost item of this item and its descendants (depth first, children in order)
  // whose moments hold start..end (1 ms tolerance) and that is not `item`; nullptr when
  // none. Unlike FindCoveringItemAt the children of `item` are still searched.
  IBOGraafikuItem FindContainer(const vix::opf::IBaseBO& item, vix::TDateTime end, vix::TDateTime start);
  // Minutes of the tree that `matcher`'s schedule-item test accepts, an activity
  // overriding its parent's answer for its own minutes.
  std::int32_t CombinationMinutes(ITootajaFilterMatcher& matcher);
  // Minutes of the tree inside the window from..till that `matcher`'s schedule-item test
  // accepts, an activity overriding its shift for its own minutes; counted on the month
  // schedule of the annex valid on the item's day (0 without contract or annex). Window
  // edges are taken to the nearest minute, halves to the even one.
  std::int32_t GetMinuteid(ITootajaFilterMatcher& matcher, vix::TDateTime from, vix::TDateTime till);

  // Background colour: the extra data's colour when one is stored, else the work type's
  // (clNone 0x1FFFFFFF without either).
  std::int32_t BkColor();
  void SetBkColor(std::int32_t value);
  // The extra data's colour (attached first when Flags says one is stored), or clNone.
  std::int32_t GetOwnBkColor();
  QString Markused();
  void SetMarkused(const QString& value);
  // gifMarkused of Flags, or with `deep` that of any descendant.
  bool HasMarkused(bool deep);
  // Attaches the extra data: the stored one (by the item's identity) when Flags has a bit
  // of gifLisaandmeteBitid, else a new empty one. The item's save writes it whenever it is
  // attached.
  virtual void EnsureExtraData();
  bool HasExtraData() const { return extra_ != nullptr; }
  // The attached extra data; nullptr when none.
  const IBOGrItemExtraData& ExtraData() const { return extra_; }

  // Moves this item into `newParent` and answers the old parent. A stored item stays in
  // place (refreshed to its stored state) and a copy of it moves; a new item moves itself.
  IBOGraafikuItem MoveInto(const IBOGraafikuItem& newParent);
  // Whether the contract's person is free at the item's time in the live schedule; sets
  // `overlapping` to the item in the way. True when the contract or its person does not
  // offer the question (grhooks.h). Plan items always answer True.
  virtual bool IsPersonFree(IBOGraafikuItem& overlapping);
  // The loaders' way in: fills a created object with its stored values and marks it
  // loaded (boData); `codes` (may be nullptr) become its analytics codes.
  void InitWithData(const IBOGraafikuItem& parent, const IBOTooliik& tooliik, const IBOTasuliik& tasuliik,
                    const IBOAllyksus& allyksus, std::int32_t algMinut, std::int32_t kestus,
                    const vix::opf::IAnyBOList& codes, const IBOTooleping& tooleping, vix::TIntDate kuupaev,
                    std::int32_t flags);

  // -- The tree as the schedule manager builds and walks it.
  using TChildItems = vix::opf::TChildsBOList<TBOGraafikuItem>;
  // The activities inside the item, ordered by AlgMinut (read from the database on first
  // request for a stored item); nullptr for a plan item (its children are plan items).
  std::shared_ptr<TChildItems> Children() { return std::dynamic_pointer_cast<TChildItems>(ChildList()); }
  // A new child list of this item for children of its own class (plan items: plan items),
  // ordered by AlgMinut; `bound` has the stored children read from the Parent column at
  // once, else it starts empty (month loads fill it and hand it over with
  // AssignChildItems).
  virtual vix::opf::IAnyBOList NewChildList(bool bound);
  // Attaches loaded extra data without marking the item changed.
  void AttachExtraData(const IBOGrItemExtraData& data) { extra_ = data; }

  QString GetCaption() override;
  // The caption with whose schedule and which day: "Tegevus \"Töö 08:00 .. 16:00\" (Anna Aru, 04.03.2024)".
  QString NameForUser() override;
  bool IsValid(vix::opf::IBOValidityInfoList& errors) override;
  vix::opf::IBaseBO Clone() override;
  void Refresh() override;
  void Delete() override;
  void Save() override;
  std::uint8_t GetDiffMask(const ITooajaItem& other, std::uint8_t ignoreMask) override;
  void AssignFrom(const ITooajaItem& source) override;
  bool ContainsItem(const ITooajaItem& other) override;
  bool OverlapsItem(const ITooajaItem& other) override;

 protected:
  void ClearData() override;
  vix::opf::IAnyBOList CreateChildList() override;
  void BeforeChange() override;
  // The class id of the extra data (22; plan items 52).
  virtual int ExtraDataClassId() const;

 private:
  struct Stored {
    bool set = false;
    IBOTooleping leping;
    vix::TIntDate kuupaev = vix::NoDate;
    std::int32_t lop = 0;
  };
  void copyChild(const ITooajaItem& child);
  // Stores the date, counting a change (DateChanges).
  void storeKuupaev(vix::TIntDate value);
  // Runs `store` (the base Save or Delete) and resets the days of the contract the item
  // held as loaded and holds now.
  void storeAndResetDays(const std::function<void()>& store);

  std::shared_ptr<TBOTooleping> tooleping_;
  vix::TIntDate kuupaev_ = vix::NoDate;
  std::int32_t flags_ = 0;
  IBOGrItemExtraData extra_;
  Stored stored_;
  static void LoadParent(TBOGraafikuItem& o, const IBOGraafikuItem& v) { o.LoadParentItem(v); }
};

// An item of a saved month plan (class 12). Snapshot always reads 0 and ignores writes:
// the stored row carries its plan. Its parent and children are plan items; its extra data
// is class 52; the person is always free.
class TBOPlaneeringuItem : public TBOGraafikuItem {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  std::int32_t Snapshot() const { return 0; }
  void SetSnapshot(std::int32_t) {}
  bool IsPersonFree(IBOGraafikuItem& overlapping) override;
  vix::opf::IAnyBOList NewChildList(bool bound) override;

 protected:
  int ExtraDataClassId() const override;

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

  // The colour; clNone (0x1FFFFFFF) until one is set.
  vix::opf::TField<std::int32_t> BkColor{this, 0x1FFFFFFF};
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
