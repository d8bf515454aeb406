#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "lib/types.h"
#include "model/bofwd.h"
#include "model/enums.h"
#include "opf/bolist.h"
#include "schedule/bogritem.h"
#include "schedule/scheduleinternal.h"
#include "schedule/tootajamatcher.h"
#include "schedule/tootunnid.h"

namespace vix::lib {
class TBits;
}
namespace vix::opf {
class IOPF;
}

// The month schedule of a contract annex and the minute counts over it.
namespace qor {

class TLepingulisaKuuGrItems;

// Day-part ownership flags of the range and day counts (the annex derives them from its
// work-hours method's rule for which day the hours of a shift crossing midnight belong to,
// TBOToolepinguLisa::ClipPeriod):
//                   range counts                      one-day counts (day D)
//  1 kgfEelnev      take the root before First        take roots of earlier days
//                   when it runs into First           that run into D
//  2 kgfPaeva       -                                 take roots of D
//  4 kgfPaevaSees   -                                 of those, keep roots ending by their midnight
//  8 kgfYleKeskoo   take roots at the end that run    keep roots running past their midnight
//                   past Last
// 16 kgfAlgusest    count from 00:00 of First         count from 00:00 of D
// 32 kgfLopuni      count up to the end of Last       count up to the end of D
enum : std::uint8_t {
  kgfEelnev = 1,
  kgfPaeva = 2,
  kgfPaevaSees = 4,
  kgfYleKeskoo = 8,
  kgfAlgusest = 16,
  kgfLopuni = 32,

  // The bits deciding the start of a range and those deciding its end.
  kgfAlguseServ = kgfEelnev | kgfAlgusest,
  kgfLopuServ = kgfYleKeskoo | kgfLopuni,
  // Every root reaching the range, whole (15).
  kgfTerved = kgfEelnev | kgfPaeva | kgfPaevaSees | kgfYleKeskoo,
  // Cut at 00:00 of the first day and at the end of the last (48).
  kgfPaevaPiirid = kgfAlgusest | kgfLopuni,
  // The rules of TTooajaKuuluvus. thkAlgus (30): a shift's hours belong to the day it
  // starts on, so a range takes its own days' roots whole. thkTapne (63): each day has
  // the minutes that fall on it. thkLopp (39): a shift's hours belong to the day it ends
  // on, so a range takes the roots running into it whole and leaves those running out.
  kgfThkAlgus = kgfPaeva | kgfPaevaSees | kgfYleKeskoo | kgfAlgusest,
  kgfThkTapne = kgfTerved | kgfPaevaPiirid,
  kgfThkLopp = kgfEelnev | kgfPaeva | kgfPaevaSees | kgfLopuni,
};
// The flags of the rule `kuuluvus` (kgfThkAlgus, kgfThkTapne or kgfThkLopp).
inline std::uint8_t KuuluvuseFlags(TTooajaKuuluvus kuuluvus) {
  return kuuluvus == thkAlgus ? kgfThkAlgus : kuuluvus == thkLopp ? kgfThkLopp : kgfThkTapne;
}

// The flags of a month part of an item count over several months (`own` from
// ClipPeriod of the part): after a part whose flags take the roots running past its end
// (kgfYleKeskoo), the roots running into this part's first day are left out (kgfEelnev),
// so a night shift across the month boundary is counted once. Minute counts need no such
// care: kgfPaevaPiirid cuts them at the boundary.
inline std::uint8_t NextCountPartFlags(std::uint8_t previous, std::uint8_t own) {
  return (previous & kgfYleKeskoo) ? static_cast<std::uint8_t>(own & ~kgfEelnev) : own;
}

// One day part of a work-hours method: minutes AlgMinut .. AlgMinut + Kestus - 1 of a
// day (a part may run past midnight) count as the hour kind Liik. A method's parts are
// given ordered by AlgMinut and add up to 1440 minutes.
struct TPaevaOsa {
  IBOTootundideLiik Liik;
  std::int32_t AlgMinut = 0;
  std::int32_t Kestus = 0;
};
using TPaevaOsad = std::vector<TPaevaOsa>;
// The day parts of the annex's work-hours method (none without an annex or a method).
TPaevaOsad PaevaOsadOf(const IBOToolepinguLisa& annex);

// The schedule items of one contract annex and month: the roots (shifts and stand-alone
// activities) in the order of the month load (by day, start, longer first), including the
// last roots of the previous month that run into it; every root carries its tree. The
// operations rely on that order and on roots not overlapping, except clock-back roots
// (work type class tlKellTagasi: the repeated hour of the autumn clock change), whose
// minutes count on a second map in addition to the same clock times of the main map; at
// most one clock-back root per counted range is assumed.
//
// Counting paints items on a minute map (minutemap.h): each item sets its Kestus minutes
// to the matcher's answer for it, then its children do the same, so an activity overrides
// its shift; of two overlapping roots the earlier one in the list wins. A nullptr matcher
// means "the work type gives worked hours". Dates are TIntDate day numbers; minutes are
// whole minutes. Empty ranges answer 0, nullptr or NoDate and raise nothing; an item
// reaching outside its map raises the bit array's "Bits index out of range" error.
//
// The schedule does not change after construction; the annex keeps it and drops it when
// an item of the month changes. GetDayItems answers from an index of the roots by date,
// made on first need and made again once the list or any item's date has changed. Not for
// concurrent use.
class TLepingulisaKuuGrItems : public vix::opf::TBaseBOList<TBOGraafikuItem> {
 public:
  using IItems = vix::opf::IBOList<TBOGraafikuItem>;
  // Marks one item's minutes on the map itself; `start` is the map index of its start.
  using TWriter = std::function<void(vix::lib::TBits& bits, TBOGraafikuItem& item, std::uint32_t start)>;

  // An empty schedule of the annex's month; Fill it or let the data manager load it.
  TLepingulisaKuuGrItems(const IBOToolepinguLisa& annex, int aasta, int kuu);

  // The month loaded through the annex's data manager (IOPFScheduleInternal), with the
  // day parts of the annex's work-hours method. Raises
  // EOPFError when the annex has no such data manager; database errors pass on.
  static std::shared_ptr<TLepingulisaKuuGrItems> CreateForMonth(const IBOToolepinguLisa& annex, int aasta, int kuu);
  // The months of many annexes, each as CreateForMonth makes it, loaded together through
  // their data managers' LoadMonthSchedules (the application's: a few statements in one
  // read-only transaction). One list per annex in the annexes' order; an annex named twice
  // gets the same list. With a `plan` other than the live schedule the lists are that
  // plan's months (TLepingulisaGrPlaanItems, as its CreateForMonth makes them). Raises as
  // CreateForMonth; database errors pass on.
  static std::vector<std::shared_ptr<TLepingulisaKuuGrItems>> CreateForMonths(
      const std::vector<IBOToolepinguLisa>& annexes, int aasta, int kuu, const IBOSnapshotName& plan = nullptr);
  // One month of one annex.
  struct TAnnexMonth {
    IBOToolepinguLisa Annex;
    int Aasta, Kuu;
  };
  // CreateForMonths for any months of any annexes (several months of one annex are read
  // by one statement): one list per request in their order, a request repeated gets the
  // same list.
  static std::vector<std::shared_ptr<TLepingulisaKuuGrItems>> CreateForAnnexMonths(
      const std::vector<TAnnexMonth>& months, const IBOSnapshotName& plan = nullptr);
  // The items of `items` (none when nullptr), in their order, without loading.
  static std::shared_ptr<TLepingulisaKuuGrItems> CreateForItems(const IBOToolepinguLisa& annex, const IItems& items);

  IBOToolepinguLisa Annex() const { return annex_.lock(); }
  int Aasta() const { return aasta_; }
  int Kuu() const { return kuu_; }
  bool HasKellTagasi() const { return hasKellTagasi_; }
  // Sets HasKellTagasi from the roots (the constructors and the loaders call it).
  void UpdateKellTagasi();
  // The day parts of the annex's work-hours method, used by the counts by hour kind
  // (none: those counts answer nullptr).
  void SetPaevaOsad(TPaevaOsad osad) { paevaOsad_ = std::move(osad); }
  const TPaevaOsad& PaevaOsad() const { return paevaOsad_; }

  // -- Items
  // Roots dated `date`; nullptr when none.
  IItems GetDayItems(vix::TIntDate date) const;
  // Roots that start on `date` or run into it, in list order; nullptr when none.
  IItems GetItemsReachingDay(vix::TIntDate date) const;
  // Roots dated First..Last (nullptr only when the schedule is empty).
  IItems GetRangeItems(vix::TIntDate first, vix::TIntDate last) const;
  // The same, only roots the matcher accepts.
  void GetMatchingRangeItems(vix::TIntDate first, vix::TIntDate last, ITootajaFilterMatcher* matcher,
                             IItems& list) const;
  // List positions the range takes in under the flags (1 and 8); false when empty.
  bool GetIndexRange(vix::TIntDate first, vix::TIntDate last, std::uint8_t flags, int& firstIndex,
                     int& lastIndex) const;

  // -- Minutes of one day (on the thread's shared one-day map)
  int CountDayMinutes(vix::TIntDate date, std::uint8_t flags, ITootajaFilterMatcher* matcher) const;
  ITootunnid GetDayTootunnid(vix::TIntDate date, std::uint8_t flags, ITootajaFilterMatcher* matcher) const;

  // -- Minutes of a range
  int CountMinutes(vix::TIntDate first, vix::TIntDate last, std::uint8_t flags, ITootajaFilterMatcher* matcher) const;
  int CountMinutesVia(vix::TIntDate first, vix::TIntDate last, std::uint8_t flags, const TWriter& writer) const;
  ITootunnid GetRangeTootunnid(vix::TIntDate first, vix::TIntDate last, std::uint8_t flags,
                               ITootajaFilterMatcher* matcher) const;
  // Uses up `remaining` (the norm, minutes) on the accepted minutes in time order and
  // answers by hour kind the minutes after it was used up (nullptr when none); what is
  // not used up stays in `remaining`. The clock-back root counts by "the work type gives
  // hours" whatever the matcher.
  ITootunnid CountdownRange(std::uint32_t& remaining, vix::TIntDate first, vix::TIntDate last, std::uint8_t flags,
                            ITootajaFilterMatcher* matcher) const;
  // The moment the norm is used up (TDateTime); NoDate when it is not, or only by the
  // window's last minute.
  vix::TDateTime FindZeroPointInRange(std::uint32_t& remaining, vix::TIntDate first, vix::TIntDate last,
                                      std::uint8_t flags, ITootajaFilterMatcher* matcher) const;

  // -- Items counted
  int CountItems(vix::TIntDate first, vix::TIntDate last, std::uint8_t flags, ITootajaFilterMatcher* matcher) const;
  int CountRootItems(vix::TIntDate first, vix::TIntDate last, std::uint8_t flags, ITootajaFilterMatcher* matcher) const;
  int CountItemDays(vix::TIntDate first, vix::TIntDate last, std::uint8_t flags, ITootajaFilterMatcher* matcher) const;
  // The count of CountGrItems' `kind`: 0 CountItems, 1 CountRootItems, anything else
  // CountItemDays.
  int CountByKind(int kind, vix::TIntDate first, vix::TIntDate last, std::uint8_t flags,
                  ITootajaFilterMatcher* matcher) const;

  // Minutes by hour kind of the set bits of `map` in start..end (inclusive), by the day
  // parts: the part holding the minute of `start` gives the first chunk, the following
  // parts (wrapping round the day) the next ones. nullptr when no bit is set or there
  // are no day parts.
  static ITootunnid SplitMinutesByHourKind(const vix::lib::TBits& map, std::uint32_t start, std::uint32_t end,
                                           const TPaevaOsad& osad);

 protected:
  // The creators' steps, shared with the plan month list. LoadMonth fills this empty
  // schedule through the annex's data manager, then sets HasKellTagasi and the day parts;
  // raises EOPFError when the annex has no such data manager. AddItems adds the items of
  // `items` (none when nullptr) in their order and sets HasKellTagasi.
  void LoadMonth(const IBOToolepinguLisa& annex);
  // LoadMonth's last steps after the data manager filled the schedule.
  void FinishLoad(const IBOToolepinguLisa& annex);
  void AddItems(const IItems& items);

 private:
  struct Painted;
  TBOGraafikuItem& Root(int index) const { return *GetItem(index); }
  bool IsKellTagasi(TBOGraafikuItem& root) const;
  // Paints roots lastIndex..firstIndex on the map(s) of First..Last.
  void Paint(Painted& p, vix::TIntDate first, int firstIndex, int lastIndex, ITootajaFilterMatcher* matcher,
             ITootajaFilterMatcher* kellTagasiMatcher, const TWriter* writer) const;
  // The range minutes of CountMinutes (writer nullptr) and CountMinutesVia.
  int CountPainted(vix::TIntDate first, vix::TIntDate last, std::uint8_t flags, ITootajaFilterMatcher* matcher,
                   const TWriter* writer) const;
  // Positions of the roots reaching `date`: from `begin`, stopping before `end`.
  bool ReachingDayBounds(vix::TIntDate date, int& begin) const;
  template <class F>
  void ForEachReachingDay(vix::TIntDate date, F&& f) const;
  // One-day painting shared by CountDayMinutes and GetDayTootunnid.
  template <class F>
  auto WithDayMaps(vix::TIntDate date, std::uint8_t flags, ITootajaFilterMatcher* matcher, F&& f) const;

  // The roots' positions by date (undated roots left out), by date and then position.
  struct DayIndex {
    bool built = false;
    std::uint64_t listChanges = 0, dateChanges = 0;  // the counts it was made at
    std::vector<std::pair<vix::TIntDate, int>> byDate;
  };
  const DayIndex& Days() const;

  mutable DayIndex days_;
  std::weak_ptr<TBOToolepinguLisa> annex_;
  int aasta_;
  int kuu_;
  bool hasKellTagasi_ = false;
  TPaevaOsad paevaOsad_;
};
using ILepingulisaKuuGraafik = std::shared_ptr<TLepingulisaKuuGrItems>;

// The work types and pay types that the items of the loaded `months` refer to, activities
// inside shifts included, found in one walk over the items: those not loaded yet are
// loaded in bulk, each class apart (batches of 1500) when it has more than one of them.
// Objects in the cache keep their data. The loaded items are walked rather than asking
// the database which objects the contracts' items of the month use: that join reads every
// item of the month a second time (as long as the month load itself).
void BulkLoadUsedRegisters(vix::opf::IOPF& dm, const std::vector<std::shared_ptr<TLepingulisaKuuGrItems>>& months);

}  // namespace qor
