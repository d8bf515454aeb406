#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "model/registers.h"
#include "opf/childlist.h"
#include "schedule/bolisatasu.h"
#include "schedule/tooajaitem.h"

// Typical days, their categories, items and extra pays.
namespace qor {

// A category of typical days (class 9).
class TBOTyypaevaKategooria : public TBaseCategoryBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TGUID GetItemClassGUID() const override;
  // The category's typical days (GetItems typed), by Name.
  vix::opf::IBOList<TBOTyyppaev> GetTyyppaevad();
};

class TBOTyyppaevaItem;

// The shifts of a typical day (its owner), ordered by AlgMinut. The stored rows of the day
// are read through the link Tyyppaev, activities too; right after the load the activities
// leave the list (they are reached through their shift's child list).
//
// RemoveChild of an activity removes it from its parent's child list instead (which keeps
// it for deletion when it is stored) and tells the typical day; an object that is no
// typical-day item raises EBOListError "Object doesn't support child interface", a shift
// not in the list "Alamobjekt \"<caption>\" ei kuulu antud nimekirja".
class TTyyppaevaItems : public vix::opf::TChildsBOList<TBOTyyppaevaItem> {
 public:
  using TChildsBOList::TChildsBOList;
  void RemoveChild(const vix::opf::IBaseBO& bo) override;
};

// The extra pays of a typical day (its owner), read through the link Tyyppaev.
using TTyyppaevaLisatasud = vix::opf::TChildsBOList<TBOTyyppaevaLisatasu>;

// A typical day (class 11) of a category; it owns its shifts and extra pays, which are
// saved with it in one transaction.
//
// Save and Delete have the member lists of the categories involved (the one the day was
// loaded with and the one it has now) read again.
class TBOTyyppaev : public vix::opf::TBaseNamedBO, public vix::opf::IOwnerBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TRefField<TBOTyypaevaKategooria> Category{this};
  // The shifts, made (and for a stored day read) on first request.
  std::shared_ptr<TTyyppaevaItems> Vahetused();
  // The extra pays, made (and for a stored day read) on first request.
  std::shared_ptr<TTyyppaevaLisatasud> Lisatasud();
  // Worked minutes of the day: the shifts' WorkedMinutes summed (reads Vahetused).
  std::uint32_t Tooaeg();
  // The lists as held now; nullptr while never made (no query runs).
  const std::shared_ptr<TTyyppaevaItems>& HeldVahetused() const { return vahetused_; }
  const std::shared_ptr<TTyyppaevaLisatasud>& HeldLisatasud() const { return lisatasud_; }
  // The category the day was loaded with (nullptr for a new day).
  IBOTyypaevaKategooria LoadedCategory() const { return loadedCategory_; }

  // The shift list as the owner's child list (the extra pays are saved beside it).
  void ChildChanged() override { Modified(); }
  std::shared_ptr<vix::opf::IChildsBOList> GetChildList() override;

  // "Tooaeg" (any case): the worked time as hours and minutes, "h:nn"; a total of 24 hours
  // or more stays a duration ("25:00"), it does not wrap to a time of day.
  QString GetPropertyText(const QString& propName, const QString& format = {}) override;
  // Name; "Kategooria peab olema määratud" (Category); per overlapping pair of shifts
  // "Vahetused \"a\" ja \"b\" langevad osaliselt samale ajale" (Vahetused), each shift's own
  // findings after its pairs; without shifts in memory (the list is not read for the
  // check) "Vähemalt üks tegevus peab olema määratud" (Vahetused). All of kind 0.
  bool IsValid(vix::opf::IBOValidityInfoList& errors) override;
  // A new day with the Name, the same category, clones of the shifts (with their
  // activities) and copies of the extra pays, all belonging to the new day.
  vix::opf::IBaseBO Clone() override;
  // Refreshes the shifts and the activities held below them (last to first) before the
  // inherited refresh.
  void Refresh() override;
  void Delete() override;
  void Save() override;

 protected:
  void ClearData() override;

 private:
  static void LoadCategory(TBOTyyppaev& o, const IBOTyypaevaKategooria& v);
  static void DropMembers(const IBOTyypaevaKategooria& category);

  std::shared_ptr<TTyyppaevaItems> vahetused_;
  std::shared_ptr<TTyyppaevaLisatasud> lisatasud_;
  IBOTyypaevaKategooria loadedCategory_;
};

// A shift or activity of a typical day (class 10). The typical day is its owner and is
// held without a count. Modified (a child or a code changed) and every change of a field
// tell the typical day, so that editing a shift or an activity marks the day changed.
class TBOTyyppaevaItem : public TBaseTooajaItemBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TWeakRefField<TBOTyyppaev> Tyyppaev{this};
  IBOTyyppaevaItem Parent();
  void SetParent(const IBOTyyppaevaItem& value) { SetParentItem(value); }
  // Raises EBOListError "List index out of bounds (<index>)".
  IBOTyyppaevaItem GetChild(int index);
  // The child list as held now; nullptr while never made (no query runs).
  const vix::opf::IAnyBOList& HeldChildren() const { return OwnChildren(); }
  // The owner is the typical day; an owner that is not one clears it.
  vix::opf::IBaseBO GetOwner() override;
  void SetOwner(const vix::opf::IBaseBO& owner) override;
  // The inherited add; an activity without a typical day takes this item's.
  void AddChild(const ITooajaItem& child) override;
  // The time item's checks, then "Tüüppäev peab olema määratud" (kind 0, Tyyppaev).
  bool IsValid(vix::opf::IBOValidityInfoList& errors) override;
  // The time item's clone with this item's typical day, then a clone of each activity
  // (recursively) added as its child with the same typical day.
  vix::opf::IBaseBO Clone() override;

 protected:
  vix::opf::IAnyBOList CreateChildList() override;
  void BeforeChange() override;

 private:
  void tellOwner();
  static void LoadParent(TBOTyyppaevaItem& o, const IBOTyyppaevaItem& v) { o.LoadParentItem(v); }
};

// An extra pay of a typical day (class 38); the typical day is its owner and is held
// without a count.
class TBOTyyppaevaLisatasu : public TBaseLisatasuBO, public vix::opf::IOwnedBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TWeakRefField<TBOTyyppaev> Tyyppaev{this};

  // The owner is Tyyppaev; setting it stores without loading or marking.
  vix::opf::IBaseBO GetOwner() override;
  void SetOwner(const vix::opf::IBaseBO& owner) override;
  // The extra pay's checks, then "Tüüppäev peab olema määratud" (kind 0, Tyyppaev).
  bool IsValid(vix::opf::IBOValidityInfoList& errors) override;
  vix::opf::IBaseBO Clone() override;
};

}  // namespace qor
