#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

#include "lib/types.h"
#include "model/bofwd.h"
#include "model/enums.h"
#include "opf/bolist.h"
#include "schedule/bogritem.h"
#include "schedule/grsavelist.h"

// Schedule change lists (new items plus existing items to delete), their merge with an
// existing schedule, and schedules generated from a template schedule
// (TBOTyypgraafik::GenerateGraafik, botyypgr.h).
namespace qor {

class TBOGraafikuItem;
class TBOTooleping;

// The merge modes of a change list against an existing schedule (stored and passed as
// these numbers).
enum : std::uint8_t {
  gmmSailitaOlemasolev = 0,    // keep the existing schedule; the new one is not used
  gmmAsendaKoik = 1,           // delete the existing items, add the new ones
  gmmAsendaPuudumisteta = 2,   // delete the existing items except absences
  gmmEelistaOlemasolevat = 3,  // new items overlapping an existing one are dropped
  gmmEelistaUut = 4,           // existing items overlapping a new one are deleted, absences stay
};

// The wizards' captions of the merge modes 0..4, in mode order.
const QStringList& MergeModeCaptions();

// What generation from a template takes: the subunit to put on the items with its rule,
// and the merge mode.
struct TGrGenereerimiseParams {
  IBOAllyksus Allyksus;                      // nullptr: none
  TGrGenerParamFlag YksusFlag = ggpfIgnore;  // how Allyksus is applied (ApplyAllyksus)
  std::uint8_t MergeMode = gmmSailitaOlemasolev;
};

// A schedule change: the list's own items are the schedule items to add (unsaved or
// changed); the delete list holds existing items to delete in the same save. Absences, for
// the merges, are existing items whose work type is of class tlPuhkus, tlHaigus,
// tlPeatatud or tlPuudumine.
class TGraafikuMuutusteList : public vix::opf::TBaseBOList<TBOGraafikuItem>, public IGraafikuMuudatused {
 public:
  // The delete list; nullptr until something was put on it.
  vix::opf::IBOList<TBOGraafikuItem> GetDeleteList() const { return delete_; }
  // Appends the item to the delete list (made on demand) without looking for it there.
  void AddToDelete(const IBOGraafikuItem& item);
  // Appends each item of `list` (may be nullptr) that the delete list does not hold yet.
  void AddListToDelete(const vix::opf::IBOList<TBOGraafikuItem>& list);
  // Merges this list with the existing items `existing` (nullptr counts as empty) from
  // date `kuupaev` on, by `mode` (gmm*):
  // 0, 1: nothing for no existing item, or for one item dated before `kuupaev`; otherwise
  //   0 drops this list's own items, 1 puts every existing item on the delete list.
  // 2: an absence drops the list's items overlapping it; another existing item dated on or
  //   after `kuupaev` goes on the delete list.
  // 3: the list's items overlapping an existing item are dropped.
  // 4: an absence as in 2; another existing item overlapping any of the list's items goes
  //   on the delete list (once).
  // Other modes change nothing.
  void Merge(const vix::opf::IBOList<TBOGraafikuItem>& existing, vix::TIntDate kuupaev, std::uint8_t mode);

  vix::opf::IBOList<TBOGraafikuItem> GetKustutatavad() override { return delete_; }
  bool GetJatkuPunkt(TJatkuPunkt&) override { return false; }

 protected:
  // Modes 2..4 of Merge (the two that keep absences and the one that keeps everything).
  void MergeOverlaps(const vix::opf::IBOList<TBOGraafikuItem>& existing, vix::TIntDate kuupaev, std::uint8_t mode);

 private:
  // Drops the list's items that overlap `item`, last to first.
  void dropOverlapping(TBOGraafikuItem& item);

  vix::opf::IBOList<TBOGraafikuItem> delete_;
};
using IGraafikuMuutusteList = std::shared_ptr<TGraafikuMuutusteList>;

// A schedule generated from a template: the change list plus where the cycle goes on. A
// save of it with items records Tyypgraafik, Kuupaev, DayIndex, Allyksus and YksusFlag as
// the contract's regime (TBOToolepinguReziim) of Kuupaev.
class TGenereeritudGraafik : public TGraafikuMuutusteList {
 public:
  explicit TGenereeritudGraafik(IBOTyypgraafik tyypgraafik) : tyypgraafik_(std::move(tyypgraafik)) {}

  IBOTyypgraafik Tyypgraafik() const { return tyypgraafik_; }
  // The first date after the generated range, and the cycle day of that date (16 bits).
  vix::TIntDate Kuupaev() const { return kuupaev_; }
  int DayIndex() const { return dayIndex_; }
  IBOAllyksus Allyksus() const { return allyksus_; }
  TGrGenerParamFlag YksusFlag() const { return yksusFlag_; }
  void SetJatk(vix::TIntDate kuupaev, int dayIndex, const IBOAllyksus& allyksus, TGrGenerParamFlag flag);

  // The continuation point when the template and the next date are known.
  bool GetJatkuPunkt(TJatkuPunkt& point) override;

 private:
  friend class TBOTyypgraafik;
  IBOTyypgraafik tyypgraafik_;
  vix::TIntDate kuupaev_ = vix::NoDate;
  int dayIndex_ = 0;
  IBOAllyksus allyksus_;
  TGrGenerParamFlag yksusFlag_ = ggpfIgnore;
};
using IGenereeritudGraafik = std::shared_ptr<TGenereeritudGraafik>;

// Saves a change list (a generated schedule too) for contract `leping` in one transaction
// of the data manager's month-schedule save: the delete list's rows are deleted, the items
// written with their trees (items of another contract are given this one), a generated
// schedule's regime recorded. Then the months of the written and deleted items are reset.
// Nothing happens for no list or one without items and deletions. A failure passes on,
// nothing is stored and new items stay unsaved; EOPFError when the data manager saves no
// month schedules.
void SaveGraafikuMuudatused(TBOTooleping& leping, const IGraafikuMuutusteList& list);

}  // namespace qor
