#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "model/enums.h"
#include "model/registers.h"
#include "opf/childlist.h"
#include "schedule/grgenereerimine.h"
#include "schedule/tooajaitem.h"

// Template schedules and their items.
namespace qor {

class TBOTyypgraafikuItem;

// The stored options word of templates and their items. Flags reads and writes it raw (no
// load, no change mark, no update of anything else) for the column map.
class TTyypGrOptionsWord {
 public:
  std::int32_t Flags() const { return options_.bits(); }
  void SetFlags(std::int32_t value) { options_ = TTyypGrOptions(static_cast<std::uint16_t>(value)); }

 protected:
  TTyypGrOptions options_;
};

// The shifts of every cycle day of a template (its owner), ordered by AlgMinut. The stored
// rows are read through the link Tyypgraafik, activities too; right after the load the
// activities leave the list (they hang under their shifts).
using TTyypgraafikuPaevad = vix::opf::TChildsBOList<TBOTyypgraafikuItem>;

// A template schedule (class 26; its Name is in column Nimi): a cycle of Paevi days (1..
// Paevi) of a category. Options are the weekdays on which the cycle runs and the holiday
// handling; Flags is the same stored word, read and written raw (no load, no change mark,
// no update of the items) for the column map.
//
// The cycle editing operations (SetOptions, SetPaevaItems, MovePaev, DeletePaev) mark the
// template changed whenever they change the cycle length, an item's day or options, or the
// day list, so that the next Save writes it with its items in one transaction (removed
// items of every level deleted). Save and Delete have the category's member list read
// again.
class TBOTyypgraafik : public vix::opf::TBaseNamedBO, public vix::opf::IOwnerBO, public TTyypGrOptionsWord {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TRefField<TBOTyypgraafikuCategory> Category{this};
  // The cycle length, a 16-bit value.
  vix::opf::TField<std::int32_t> Paevi{this, 0};
  TTyypGrOptions Options() {
    EnsureLoaded();
    return options_;
  }
  // Stores another word, strips from every item the weekdays (and the holiday kind) the
  // template no longer has (an item left without any day kind leaves the day list) and
  // marks the template changed. The same word does nothing.
  void SetOptions(TTyypGrOptions value);

  // The day list, made (and for a stored template read) on first request.
  std::shared_ptr<TTyypgraafikuPaevad> Paevad();
  // The day list as held now; nullptr while never made (no query runs).
  const std::shared_ptr<TTyypgraafikuPaevad>& HeldPaevad() const { return paevad_; }
  // The captions of the members of `options` ("E", "T", ... "Püha eel", "Pühadel", "Skip
  // day") in bit order, joined by ", "; empty for none.
  static QString GetOptionsText(TTyypGrOptions options);
  // "Vaba päev" for a day without items; the caption of a day's only item; otherwise per
  // item "<options text>: <caption>", joined by "; ".
  QString GetPaevaText(int paev);
  // The highest Paev of the day list's shifts; 0 for none.
  int GetViimanePaev();
  // A new item of this template (not in the day list) on day GetViimanePaev() + 1,
  // applying on the template's day kinds and on shortened days.
  IBOTyypgraafikuItem NewPaevaItem();
  // Clones of the day's shifts (with their activities), nullptr when the day has none.
  vix::opf::IBOList<TBOTyypgraafikuItem> ClonePaevaItems(int paev);
  // A new plain list of the day's shifts in list order; nullptr when the day has none.
  vix::opf::IBOList<TBOTyypgraafikuItem> GetPaevaItems(int paev);
  // Makes `items` the shifts of day `paev` (Paevi grows to it when shorter): the day's
  // shifts not in `items` leave the day list, the others take the day and join it.
  void SetPaevaItems(int paev, const vix::opf::IBOList<TBOTyypgraafikuItem>& items);
  // Moves day `from` to `to`; the days between shift by one towards `from`, Paevi grows to
  // `to` when shorter. Raises EBOError "Paeva number ei saa olla 0" (nothing changed) for
  // a day 0.
  void MovePaev(int from, int to);
  // Removes day `paev` (its shifts leave the list, later days move one down, Paevi shrinks
  // by one); nothing for 0 or a day past Paevi.
  void DeletePaev(int paev);

  // Schedule items of contract `leping` for alates..kuni (inclusive) from the cycle,
  // starting with cycle day `dayIndex` on `alates`; items are made from `fillFrom` on (no
  // date: from `alates`) and merged with the contract's existing schedule by
  // params.MergeMode. The result holds the new items (unsaved), the existing items to
  // delete, and where the cycle goes on; nullptr when nothing can be generated (no annex
  // of the contract in the range, or an existing schedule under mode 0). See
  // grgenereerimine.h.
  std::shared_ptr<TGenereeritudGraafik> GenerateGraafik(vix::TIntDate alates, vix::TIntDate kuni,
                                                        const IBOTooleping& leping,
                                                        const TGrGenereerimiseParams& params, int dayIndex,
                                                        vix::TIntDate fillFrom);

  void ChildChanged() override { Modified(); }
  std::shared_ptr<vix::opf::IChildsBOList> GetChildList() override { return Paevad(); }
  // Name; "Kategooria peab olema määratud" (Category); "Tööpäevad peavad olema määratud"
  // (Options) without a weekday; "Vigased pühade seaded" (Options) with both holiday
  // options; "Ühtegi tööpäeva ei ole defineeritud" (Paevad) when the day list held in
  // memory is missing or empty (it is not read for the check). All of kind 0.
  bool IsValid(vix::opf::IBOValidityInfoList& errors) override;
  // A new template with the Name only.
  vix::opf::IBaseBO Clone() override;
  // Refreshes the items held in the day list and below (last to first), then the template.
  void Refresh() override;
  void Save() override;
  void Delete() override;

 protected:
  void ClearData() override;

 private:
  // Gives every shift of day `paev` (and its activities) the day `to`; true when any.
  bool renumber(int paev, int to);

  std::shared_ptr<TTyypgraafikuPaevad> paevad_;
};

// A shift or activity of a template schedule (class 27) on cycle day Paev. Options are the
// day kinds on which it applies (never tgoSkipPyha); Flags is the stored word, raw. The
// template is its owner and is held without a count; a changed field tells it.
class TBOTyypgraafikuItem : public TBaseTooajaItemBO, public TTyypGrOptionsWord {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TWeakRefField<TBOTyypgraafik> Tyypgraafik{this};
  std::int32_t Paev() {
    EnsureLoaded();
    return paev_;
  }
  // Stores the day (16 bits) and gives it to every activity below.
  void SetPaev(std::int32_t value);
  TTyypGrOptions Options() {
    EnsureLoaded();
    return options_;
  }
  // Stores another word without tgoSkipPyha and marks the item changed.
  void SetOptions(TTyypGrOptions value);
  IBOTyypgraafikuItem Parent();
  void SetParent(const IBOTyypgraafikuItem& value) { SetParentItem(value); }
  // Raises EBOListError "List index out of bounds (<index>)".
  IBOTyypgraafikuItem GetChild(int index);
  // The child list as held now; nullptr while never made (no query runs).
  const vix::opf::IAnyBOList& HeldChildren() const { return OwnChildren(); }
  // The owner is the template; an owner that is not one clears it.
  vix::opf::IBaseBO GetOwner() override;
  void SetOwner(const vix::opf::IBaseBO& owner) override;
  // The inherited add; the activity takes this item's day and, when it has none, template.
  void AddChild(const ITooajaItem& child) override;
  // The time item's copy; from a template item also its Options; from a template or
  // typical-day item copies of its activities (new items of this template).
  void AssignFrom(const ITooajaItem& source) override;
  // NewPaevaItem of the template copying this item (its day is the template's last + 1);
  // not added to the day list.
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;
  vix::opf::IAnyBOList CreateChildList() override;
  void BeforeChange() override;

 private:
  void tellOwner();
  static void LoadParent(TBOTyypgraafikuItem& o, const IBOTyypgraafikuItem& v) { o.LoadParentItem(v); }

  std::int32_t paev_ = 0;
};

}  // namespace qor
