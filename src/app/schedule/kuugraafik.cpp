/*
 * Builds month schedule lists and answers minute, hour-kind and item counts over them. A range
 * count first has GetIndexRange pick list positions, then Paint sets bits for the chosen roots and
 * their children on a minute map, and WindowOf decides which stretch of that map counts. The bits
 * are then summed, split by day part or counted down against a norm; one-day counts follow the
 * same path through WithDayMaps. Clock-back roots go to a second map, so minutes sharing a clock
 * time are counted twice. After a list is filled, UpdateKellTagasi must run before minutes are
 * counted, and SetPaevaOsad before they are split by hour kind.
 */
#include "schedule/kuugraafik.h"

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "lib/bits.h"
#include "model/botnhmeetod.h"
#include "model/enums.h"
#include "model/ids.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "opf/errors.h"
#include "schedule/botleplisa.h"
#include "schedule/grplaanitems.h"
#include "schedule/matchers.h"
#include "schedule/minutemap.h"

namespace qor {

using vix::TIntDate;
using vix::lib::TBits;

namespace {

bool Takes(ITootajaFilterMatcher* matcher, TBOGraafikuItem& item) {
  // Without a matcher the item's work type decides. This default holds wherever Takes is called,
  // so a null matcher still filters here.
  if (!matcher) return AnnabTooH(item.Tooliik());
  return matcher->MatchesGrItem(std::static_pointer_cast<TBOGraafikuItem>(item.SharedThis()));
}

// The item and its tree painted at `start`: the matcher's answer (or the writer's marks)
// on its minutes, then each child at its own start.
void PaintTree(TBits& map, TBOGraafikuItem& item, std::uint32_t start, ITootajaFilterMatcher* matcher,
               const TLepingulisaKuuGrItems::TWriter* writer) {
  // A writer is called even for an item of zero length. The other branch skips a Kestus of 0 or
  // less, because a negative one cast to unsigned would become a huge range. The children are
  // visited in either case.
  if (writer)
    (*writer)(map, item, start);
  else if (const std::int32_t kestus = item.Kestus(); kestus > 0)
    map.SetRange(Takes(matcher, item), start, static_cast<std::uint32_t>(kestus));
  // ChildCount/GetChild serve plan items too (their children are plan items)
  for (int i = 0, n = item.ChildCount(); i < n; ++i) {
    TBOGraafikuItem& child = *item.GetChild(i);
    // A child's AlgMinut is an offset from its parent's start, not from midnight. A root at 08:00
    // of the first day starts at 2160 + 480 = 2640, and its child with AlgMinut 60 at 2700.
    // Painting after the parent lets the child overwrite it: a refused 30-minute child leaves 450
    // of 480 minutes set.
    PaintTree(map, child, start + static_cast<std::uint32_t>(child.AlgMinut()), matcher, writer);
  }
}

int CountTree(TBOGraafikuItem& item, ITootajaFilterMatcher* matcher) {
  // Parent and child are tested independently, so an accepted activity counts even inside a
  // refused shift.
  int n = Takes(matcher, item) ? 1 : 0;
  for (int i = 0, c = item.ChildCount(); i < c; ++i) n += CountTree(*item.GetChild(i), matcher);
  return n;
}

// Map index of a root's start on the map whose index 2160 is 00:00 of `first`.
std::uint32_t StartIndex(TBOGraafikuItem& root, TIntDate first) {
  // The sum is signed because a root may be dated before `first`. One starting at 22:00 the day
  // before gives -1440 + 1320 + 2160 = 2040. A start more than 2160 minutes before `first` makes
  // the sum negative, and the cast then turns it into a very large index.
  return static_cast<std::uint32_t>((root.Kuupaev() - first) * static_cast<std::int32_t>(DayMinutes) + root.AlgMinut() +
                                    static_cast<std::int32_t>(MinuteMapMargin));
}

// The day after the item's end and the minutes past that day's midnight.
void EndDay(TBOGraafikuItem& root, TIntDate& end, std::int32_t& rest) {
  // The end minute counts from midnight of the root's own date. An end at 06:00 the next morning
  // is 1800, giving date + 1 and rest 360; an end exactly at midnight is 1440, giving date + 1 and
  // rest 0. Callers need the rest to tell these two apart.
  const std::int32_t lop = root.LopMinutVahetusest();
  end = root.Kuupaev() + lop / static_cast<std::int32_t>(DayMinutes);
  rest = lop % static_cast<std::int32_t>(DayMinutes);
}

void AddTo(ITootunnid& sum, const ITootunnid& part) {
  if (!part) return;
  // The total starts as a new object instead of taking over `part`, so later additions do not
  // change the part that was passed in.
  if (!sum) sum = std::make_shared<TTootundideSumma>();
  sum->Add(*part);
}

}  // namespace

// ---------------------------------------------------------------------------------------

struct TLepingulisaKuuGrItems::Painted {
  // The second map stays absent until a clock-back root turns up, and its absence is what sends
  // the countdowns down their simple path.
  explicit Painted(std::uint32_t size) : main(size) {}
  TBits main;
  std::optional<TBits> second;  // clock-back roots
  std::uint32_t kbStart = 0;    // index and length of the (first) clock-back root
  std::uint32_t kbKestus = 0;
};

// The annex is held through a weak pointer: the annex keeps its schedule, so a strong one would
// make the two own each other. Annex() therefore answers null once the annex is gone.
TLepingulisaKuuGrItems::TLepingulisaKuuGrItems(const IBOToolepinguLisa& annex, int aasta, int kuu)
    : annex_(annex), aasta_(aasta), kuu_(kuu) {}

namespace {

IOPFScheduleInternal& MonthLoaderOf(const IBOToolepinguLisa& annex) {
  // A missing annex, a missing data manager and one without the month-loading interface all end in
  // the same error. The returned reference does not keep the data manager alive.
  auto* dm = annex ? dynamic_cast<IOPFScheduleInternal*>(annex->GetDataManager().get()) : nullptr;
  if (!dm) throw vix::opf::EOPFError(QStringLiteral("Kuu graafikut ei saa laadida: puudub andmehaldur"));
  return *dm;
}

}  // namespace

void TLepingulisaKuuGrItems::LoadMonth(const IBOToolepinguLisa& annex) {
  // The load has to come first, since FinishLoad looks through the loaded roots for a clock-back
  // one.
  MonthLoaderOf(annex).LoadMonthSchedule(*this);
  FinishLoad(annex);
}

void TLepingulisaKuuGrItems::FinishLoad(const IBOToolepinguLisa& annex) {
  UpdateKellTagasi();
  SetPaevaOsad(PaevaOsadOf(annex));
}

void TLepingulisaKuuGrItems::AddItems(const IItems& items) {
  // The day parts are not set here, so a list made from given items answers nullptr to the counts
  // by hour kind until SetPaevaOsad is called.
  if (items)
    for (int i = 0; i < items->GetCount(); ++i) Add(items->GetItem(i));
  UpdateKellTagasi();
}

std::shared_ptr<TLepingulisaKuuGrItems> TLepingulisaKuuGrItems::CreateForMonth(const IBOToolepinguLisa& annex,
                                                                               int aasta, int kuu) {
  auto list = std::make_shared<TLepingulisaKuuGrItems>(annex, aasta, kuu);
  list->LoadMonth(annex);
  return list;
}

std::vector<std::shared_ptr<TLepingulisaKuuGrItems>> TLepingulisaKuuGrItems::CreateForMonths(
    const std::vector<IBOToolepinguLisa>& annexes, int aasta, int kuu, const IBOSnapshotName& plan) {
  std::vector<TAnnexMonth> months;
  months.reserve(annexes.size());
  for (const IBOToolepinguLisa& annex : annexes) months.push_back({annex, aasta, kuu});
  return CreateForAnnexMonths(months, plan);
}

std::vector<std::shared_ptr<TLepingulisaKuuGrItems>> TLepingulisaKuuGrItems::CreateForAnnexMonths(
    const std::vector<TAnnexMonth>& months, const IBOSnapshotName& plan) {
  const bool live = IsLivePlan(plan);
  std::vector<std::shared_ptr<TLepingulisaKuuGrItems>> lists;
  std::map<std::tuple<const TBOToolepinguLisa*, int, int>, size_t> listOf;
  // The new lists by data manager, in first-seen order.
  std::vector<std::pair<IOPFScheduleInternal*, std::vector<TLepingulisaKuuGrItems*>>> byLoader;
  for (const TAnnexMonth& m : months) {
    // The key uses the annex object's address, so two separate objects standing for one annex
    // would get separate lists.
    const auto key = std::make_tuple(m.Annex.get(), m.Aasta, m.Kuu);
    // A repeated request reuses the earlier list: for A, B, A the result is a, b, a, with
    // positions 0 and 1 stored in the map. Positions stay valid because `lists` only grows at its
    // end.
    if (const auto it = listOf.find(key); it != listOf.end()) {
      lists.push_back(lists[it->second]);
      continue;
    }
    // This loop ends before anything is loaded, so an annex without a suitable data manager raises
    // before the first query of the batch.
    IOPFScheduleInternal& dm = MonthLoaderOf(m.Annex);
    listOf.emplace(key, lists.size());
    if (live)
      lists.push_back(std::make_shared<TLepingulisaKuuGrItems>(m.Annex, m.Aasta, m.Kuu));
    else
      lists.push_back(std::make_shared<TLepingulisaGrPlaanItems>(m.Annex, m.Aasta, m.Kuu, plan));
    // A linear search keeps the loaders in the order they were first met, which a map keyed by
    // address would not. The groups hold plain pointers; `lists` owns the schedules.
    auto group = std::find_if(byLoader.begin(), byLoader.end(), [&](const auto& g) { return g.first == &dm; });
    if (group == byLoader.end()) group = byLoader.insert(byLoader.end(), {&dm, {}});
    group->second.push_back(lists.back().get());
  }
  for (const auto& [dm, loaded] : byLoader) dm->LoadMonthSchedules(loaded);
  // Walking the map instead of `lists` finishes a schedule once, however many times it was
  // requested.
  for (const auto& [key, index] : listOf) lists[index]->FinishLoad(lists[index]->Annex());
  return lists;
}

TPaevaOsad PaevaOsadOf(const IBOToolepinguLisa& annex) {
  TPaevaOsad osad;
  // A missing annex, method or part list each leads to an empty result, which the hour-kind split
  // answers with nullptr.
  const IBOTootundideMeetod meetod = annex ? annex->TooHMeetod() : nullptr;
  const auto parts = meetod ? meetod->GetPaevaOsad() : nullptr;
  for (int i = 0; parts && i < parts->GetCount(); ++i) {
    const auto part = parts->GetItem(i);
    osad.push_back({part->Liik(), part->AlgMinut(), part->Kestus()});
  }
  return osad;
}

std::shared_ptr<TLepingulisaKuuGrItems> TLepingulisaKuuGrItems::CreateForItems(const IBOToolepinguLisa& annex,
                                                                               const IItems& items) {
  // Year and month are 0 because the given items need not belong to one month.
  auto list = std::make_shared<TLepingulisaKuuGrItems>(annex, 0, 0);
  list->AddItems(items);
  return list;
}

bool TLepingulisaKuuGrItems::IsKellTagasi(TBOGraafikuItem& root) const {
  // The flag spares schedules without a clock-back root from reading the work type of each root on
  // every count.
  if (!hasKellTagasi_) return false;
  IBOTooliik tooliik = root.Tooliik();
  return tooliik && tooliik->Liik() == tlKellTagasi;
}

void TLepingulisaKuuGrItems::UpdateKellTagasi() {
  // IsKellTagasi answers false while the flag is off, so it is switched on for the scan. Otherwise
  // a list that started without a clock-back root could never find one added later.
  hasKellTagasi_ = true;
  bool any = false;
  for (int i = 0; i < GetCount() && !any; ++i) any = IsKellTagasi(Root(i));
  hasKellTagasi_ = any;
}

// -- Items ---------------------------------------------------------------------------------

const TLepingulisaKuuGrItems::DayIndex& TLepingulisaKuuGrItems::Days() const {
  const std::uint64_t listChanges = ChangeCount(), dateChanges = TBOGraafikuItem::DateChanges();
  // The date counter is shared by all schedule items, so a date changed in another list also
  // causes a rebuild here. That costs time but does not alter the answer.
  if (days_.built && days_.listChanges == listChanges && days_.dateChanges == dateChanges) return days_;
  days_.byDate.clear();
  for (int i = 0; i < GetCount(); ++i)
    if (const TIntDate k = Root(i).Kuupaev(); k != vix::NoDate) days_.byDate.emplace_back(k, i);
  // Pairs sort by date and then by position, so roots of one day come out in list order.
  std::sort(days_.byDate.begin(), days_.byDate.end());
  // The counts from before reading the dates: a change while reading makes it again.
  days_.listChanges = listChanges;
  days_.dateChanges = dateChanges;
  days_.built = true;
  return days_;
}

TLepingulisaKuuGrItems::IItems TLepingulisaKuuGrItems::GetDayItems(TIntDate date) const {
  const auto& byDate = Days().byDate;
  // Position 0 is the smallest possible, so the search lands on the first entry of `date`.
  const auto lo = std::lower_bound(byDate.begin(), byDate.end(), std::make_pair(date, 0));
  auto hi = lo;
  while (hi != byDate.end() && hi->first == date) ++hi;
  if (lo == hi) return nullptr;
  auto out = std::make_shared<TBaseBOList<TBOGraafikuItem>>(static_cast<int>(hi - lo));
  for (auto it = lo; it != hi; ++it) out->Add(GetItem(it->second));
  return out;
}

// Finds where the roots touching a day may begin: a binary search for the last root dated on or
// before it, then steps back while the roots before that one still reach the day. With roots at
// 08:00 and 22:00-06:00 on the 9th and 08:00 on the 10th, asking for the 10th gives the night
// shift's position, 1.
bool TLepingulisaKuuGrItems::ReachingDayBounds(TIntDate date, int& begin) const {
  // the last root dated on or before `date` (roots are in day order)
  int lo = 0, hi = GetCount();
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (Root(mid).Kuupaev() <= date)
      lo = mid + 1;
    else
      hi = mid;
  }
  const int j = lo - 1;
  if (j < 0) return false;
  // Root j itself is not tested, so the range may open with a root that does not reach the day;
  // callers must check ReachesDay themselves. The walk stops at the first root that falls short,
  // which is enough only while roots are in day order and do not overlap.
  int k = j - 1;
  while (k >= 0 && Root(k).ReachesDay(date)) --k;
  begin = k + 1;
  return true;
}

template <class F>
void TLepingulisaKuuGrItems::ForEachReachingDay(TIntDate date, F&& f) const {
  int begin = 0;
  if (!ReachingDayBounds(date, begin)) return;
  for (int i = begin; i < GetCount(); ++i) {
    TBOGraafikuItem& root = Root(i);
    if (root.ReachesDay(date))
      f(i, root);
    else if (root.Kuupaev() > date)
      break;
  }
}

TLepingulisaKuuGrItems::IItems TLepingulisaKuuGrItems::GetItemsReachingDay(TIntDate date) const {
  IItems out;
  ForEachReachingDay(date, [&](int i, TBOGraafikuItem&) {
    if (!out) out = std::make_shared<TBaseBOList<TBOGraafikuItem>>();
    out->Add(GetItem(i));
  });
  return out;
}

TLepingulisaKuuGrItems::IItems TLepingulisaKuuGrItems::GetRangeItems(TIntDate first, TIntDate last) const {
  IItems out;
  GetMatchingRangeItems(first, last, nullptr, out);
  return out;
}

void TLepingulisaKuuGrItems::GetMatchingRangeItems(TIntDate first, TIntDate last, ITootajaFilterMatcher* matcher,
                                                   IItems& list) const {
  list.reset();
  if (GetCount() == 0) return;
  list = std::make_shared<TBaseBOList<TBOGraafikuItem>>();
  for (int i = 0; i < GetCount(); ++i) {
    TBOGraafikuItem& root = Root(i);
    const TIntDate k = root.Kuupaev();
    // Stopping here depends on the day order of the list; in an unsorted one, matching roots
    // further on would be missed.
    if (k > last) break;
    // Here a null matcher accepts every root in the dates, unlike in Takes, where it means the
    // work-type test. Hence the check before the call.
    if (k >= first && (!matcher || Takes(matcher, root))) list->Add(GetItem(i));
  }
}

bool TLepingulisaKuuGrItems::GetIndexRange(TIntDate first, TIntDate last, std::uint8_t flags, int& firstIndex,
                                           int& lastIndex) const {
  const int n = GetCount();
  // Both outputs are set to -1 first. After a false answer they may hold other values, so callers
  // must go by the result.
  firstIndex = -1;
  lastIndex = -1;
  for (int i = 0; i < n; ++i)
    if (Root(i).Kuupaev() >= first) {
      firstIndex = i;
      break;
    }
  if (flags & kgfEelnev) {
    // When no root starts on or after `first`, the last root of the list is the one that may still
    // run into the range. Just one earlier root is looked at, which relies on roots not
    // overlapping.
    const int k = firstIndex == -1 ? n - 1 : firstIndex - 1;
    if (k >= 0) {
      TIntDate end;
      std::int32_t rest;
      EndDay(Root(k), end, rest);
      // A root that ends exactly at 00:00 of `first` does not run into it. With `first` = 10 and a
      // root on 9, an end minute of 1800 gives end 10, rest 360 and is taken; 1440 gives end 10,
      // rest 0 and is not.
      if (end > first || (end == first && rest > 0)) firstIndex = k;
    }
  }
  if (firstIndex == -1) return false;
  // This value makes the final comparison false when no root from firstIndex on is dated by
  // `last`.
  lastIndex = firstIndex - 1;
  for (int i = n - 1; i >= firstIndex; --i) {
    TBOGraafikuItem& root = Root(i);
    if (root.Kuupaev() > last) continue;
    lastIndex = i;
    if (flags & kgfYleKeskoo) break;
    TIntDate end;
    std::int32_t rest;
    EndDay(root, end, rest);
    // Without kgfYleKeskoo the closing root must end by the midnight after `last`. For `last` =
    // 20, a root on 20 with end minute 1440 gives end 21, rest 0 and stays; one with 1800 leaves
    // rest 360, so the search moves on to the root before it.
    if (end <= last || (end == last + 1 && rest == 0)) break;
    lastIndex = -1;
  }
  return lastIndex >= firstIndex;
}

// -- Painting ------------------------------------------------------------------------------

void TLepingulisaKuuGrItems::Paint(Painted& p, TIntDate first, int firstIndex, int lastIndex,
                                   ITootajaFilterMatcher* matcher, ITootajaFilterMatcher* kellTagasiMatcher,
                                   const TWriter* writer) const {
  bool kbSeen = false;
  for (int i = lastIndex; i >= firstIndex; --i) {
    TBOGraafikuItem& root = Root(i);
    const std::uint32_t start = StartIndex(root, first);
    if (IsKellTagasi(root)) {
      // Both maps have the same size, so one index means the same clock time on either and a
      // single window serves both.
      if (!p.second) p.second.emplace(p.main.Size());
      PaintTree(*p.second, root, start, kellTagasiMatcher, writer);
      if (!kbSeen || start < p.kbStart) {  // the earliest one orders a countdown
        p.kbStart = start;
        // A negative length is raised to 0 before the cast, as it would otherwise become an
        // enormous unsigned one.
        p.kbKestus = static_cast<std::uint32_t>(std::max(root.Kestus(), 0));
        kbSeen = true;
      }
    } else {
      PaintTree(p.main, root, start, matcher, writer);
    }
  }
}

namespace {
struct Window {
  std::uint32_t start;
  std::uint32_t stop;  // exclusive
};
Window WindowOf(std::uint32_t size, std::uint8_t flags) {
  // Without kgfAlgusest or kgfLopuni the margin on that side counts too, so a root crossing the
  // edge keeps its full length. With kgfAlgusest, a shift from 22:00 the day before to 06:00 has
  // bits 2040..2519 but counts from 2160, giving 360 minutes instead of 480.
  return {(flags & kgfAlgusest) ? MinuteMapMargin : 0u, (flags & kgfLopuni) ? size - MinuteMapMargin : size};
}
std::uint32_t Ones(const TBits& map, const Window& w) { return map.CountBits(true, w.start, w.stop - w.start); }
}  // namespace

int TLepingulisaKuuGrItems::CountPainted(TIntDate first, TIntDate last, std::uint8_t flags,
                                         ITootajaFilterMatcher* matcher, const TWriter* writer) const {
  int fi, li;
  if (!GetIndexRange(first, last, flags, fi, li)) return 0;
  Painted p(MinuteMapSize(first, last));
  Paint(p, first, fi, li, matcher, matcher, writer);
  const Window w = WindowOf(p.main.Size(), flags);
  // The maps are added, not merged: a worked 480-minute night shift with a worked 60-minute
  // clock-back root gives 540, though the clock times coincide.
  return static_cast<int>(Ones(p.main, w) + (p.second ? Ones(*p.second, w) : 0));
}

int TLepingulisaKuuGrItems::CountMinutes(TIntDate first, TIntDate last, std::uint8_t flags,
                                         ITootajaFilterMatcher* matcher) const {
  return CountPainted(first, last, flags, matcher, nullptr);
}

int TLepingulisaKuuGrItems::CountMinutesVia(TIntDate first, TIntDate last, std::uint8_t flags,
                                            const TWriter& writer) const {
  return CountPainted(first, last, flags, nullptr, &writer);
}

ITootunnid TLepingulisaKuuGrItems::GetRangeTootunnid(TIntDate first, TIntDate last, std::uint8_t flags,
                                                     ITootajaFilterMatcher* matcher) const {
  int fi, li;
  if (!GetIndexRange(first, last, flags, fi, li)) return nullptr;
  Painted p(MinuteMapSize(first, last));
  Paint(p, first, fi, li, matcher, matcher, nullptr);
  const Window w = WindowOf(p.main.Size(), flags);
  // The split takes an inclusive end while the window's stop is exclusive, hence the minus one.
  ITootunnid sum = SplitMinutesByHourKind(p.main, w.start, w.stop - 1, paevaOsad_);
  if (p.second) AddTo(sum, SplitMinutesByHourKind(*p.second, w.start, w.stop - 1, paevaOsad_));
  return sum;
}

// -- One day -------------------------------------------------------------------------------

template <class F>
auto TLepingulisaKuuGrItems::WithDayMaps(TIntDate date, std::uint8_t flags, ITootajaFilterMatcher* matcher,
                                         F&& f) const {
  // The maps live only for this call, so `f` has to return a computed value and must not keep
  // references to the bits.
  TDayMinuteMap main;
  std::optional<TDayMinuteMap> second;
  // The reaching roots lie in begin..stop - 1; painted from the last to the first, so that
  // the earlier of two overlapping roots wins.
  int begin = 0, stop = 0;
  // When no root is dated on or before the day, begin and stop stay 0. `f` still runs, on empty
  // maps, and yields 0 or nullptr.
  if (ReachingDayBounds(date, begin)) {
    stop = begin;
    while (stop < GetCount() && (Root(stop).ReachesDay(date) || Root(stop).Kuupaev() <= date)) ++stop;
  }
  for (int i = stop - 1; i >= begin; --i) {
    TBOGraafikuItem& root = Root(i);
    if (!root.ReachesDay(date)) continue;
    const bool earlier = root.Kuupaev() < date;
    if (earlier ? !(flags & kgfEelnev) : !(flags & kgfPaeva)) continue;
    // The comparison is strict: a root of the day ending exactly at 24:00 (1440) is kept by
    // kgfPaevaSees, and one ending a minute later by kgfYleKeskoo.
    const bool pastMidnight = root.LopMinutVahetusest() > static_cast<std::int32_t>(DayMinutes);
    const bool keep = earlier ? (flags & kgfYleKeskoo) != 0
                              : (pastMidnight ? (flags & kgfYleKeskoo) != 0 : (flags & kgfPaevaSees) != 0);
    if (!keep) continue;
    const std::uint32_t start = StartIndex(root, date);
    if (IsKellTagasi(root)) {
      if (!second) second.emplace();
      PaintTree(second->Bits(), root, start, matcher, nullptr);
    } else {
      PaintTree(main.Bits(), root, start, matcher, nullptr);
    }
  }
  const Window w = WindowOf(DayMapSize, flags);
  return f(main.Bits(), second ? &second->Bits() : nullptr, w);
}

int TLepingulisaKuuGrItems::CountDayMinutes(TIntDate date, std::uint8_t flags, ITootajaFilterMatcher* matcher) const {
  return WithDayMaps(date, flags, matcher, [](const TBits& main, const TBits* second, const Window& w) {
    return static_cast<int>(Ones(main, w) + (second ? Ones(*second, w) : 0));
  });
}

ITootunnid TLepingulisaKuuGrItems::GetDayTootunnid(TIntDate date, std::uint8_t flags,
                                                   ITootajaFilterMatcher* matcher) const {
  return WithDayMaps(date, flags, matcher, [this](const TBits& main, const TBits* second, const Window& w) {
    ITootunnid sum = SplitMinutesByHourKind(main, w.start, w.stop - 1, paevaOsad_);
    if (second) AddTo(sum, SplitMinutesByHourKind(*second, w.start, w.stop - 1, paevaOsad_));
    return sum;
  });
}

// -- Hour kinds ----------------------------------------------------------------------------

ITootunnid TLepingulisaKuuGrItems::SplitMinutesByHourKind(const TBits& map, std::uint32_t start, std::uint32_t end,
                                                          const TPaevaOsad& osad) {
  if (osad.empty() || end < start) return nullptr;
  ITootunnid sum;
  // The sum is created at the first chunk with a set bit, so a stretch with no accepted minutes
  // gives nullptr and not an empty sum.
  auto chunk = [&](std::uint32_t from, std::uint32_t count, const IBOTootundideLiik& liik) {
    const std::uint32_t ones = map.CountBits(true, from, count);
    if (ones == 0) return;
    if (!sum) sum = std::make_shared<TTootundideSumma>();
    sum->AddMinutid(static_cast<std::int32_t>(ones), liik);
  };
  // A lone part is taken to cover the whole day, so its place in the day does not matter.
  if (osad.size() == 1) {
    chunk(start, end - start + 1, osad.front().Liik);
    return sum;
  }
  const std::int32_t day = static_cast<std::int32_t>(DayMinutes);
  // Adding a day before the second remainder keeps the minute of day non-negative for indexes
  // inside the leading margin. Index 0 gives -2160, remainder -720, and so 720, which is noon.
  std::int32_t m = ((static_cast<std::int32_t>(start) - static_cast<std::int32_t>(MinuteMapMargin)) % day + day) % day;
  size_t part = osad.size();
  for (size_t k = 0; k < osad.size() && part == osad.size(); ++k) {
    const std::int32_t from = osad[k].AlgMinut, to = osad[k].AlgMinut + osad[k].Kestus;
    // The second test catches a part running past midnight. For a part with AlgMinut 1320 and
    // Kestus 480, `to` is 1800, so minute 120 matches as it is below 360.
    if ((m >= from && m < to) || (to > day && m < to - day)) part = k;
  }
  if (part == osad.size()) return nullptr;  // the parts leave this minute out
  // In such a wrapped part the minute is moved to the part's own scale: 120 becomes 1560, which is
  // 240 minutes into the part and leaves 480 - 240 = 240 of it for the first chunk.
  if (osad[part].AlgMinut > m) m += day;
  std::uint32_t at = start;
  std::uint32_t left = static_cast<std::uint32_t>(osad[part].Kestus - (m - osad[part].AlgMinut));
  for (;;) {
    const std::uint32_t count = std::min<std::uint32_t>(left, end - at + 1);
    if (count > 0) chunk(at, count, osad[part].Liik);
    at += count;
    if (at > end) break;
    // The next part is assumed to begin where this one ended, so the parts must be in order and
    // fill the day without gaps.
    part = (part + 1) % osad.size();
    // Taking at least one minute moves `at` forward on each pass, so a part with no length cannot
    // keep the loop running forever.
    left = static_cast<std::uint32_t>(std::max(osad[part].Kestus, 1));
  }
  return sum;
}

ITootunnid TLepingulisaKuuGrItems::CountdownRange(std::uint32_t& remaining, TIntDate first, TIntDate last,
                                                  std::uint8_t flags, ITootajaFilterMatcher* matcher) const {
  int fi, li;
  // An empty range leaves `remaining` untouched, so a caller can carry the same norm on to another
  // range.
  if (!GetIndexRange(first, last, flags, fi, li)) return nullptr;
  Painted p(MinuteMapSize(first, last));
  Paint(p, first, fi, li, matcher, SharedTootunnidFilter().get(), nullptr);
  const Window w = WindowOf(p.main.Size(), flags);
  const std::uint32_t endIndex = w.stop - 1;
  ITootunnid sum;
  std::uint32_t pos = w.start;
  if (!p.second) {
    // The returned position is used as the first minute after the norm ran out. With accepted bits
    // 2640..3119 and a norm of 450, it is 3090, and the 30 minutes 3090..3119 are split by hour
    // kind. A norm of 0 on entry leaves the position at the window's start, so all accepted
    // minutes in it count as surplus.
    if (remaining > 0) pos = p.main.CountDown(remaining, true, w.start, endIndex);
    if (remaining == 0 && pos <= endIndex) sum = SplitMinutesByHourKind(p.main, pos, endIndex, paevaOsad_);
    return sum;
  }
  // These are the inclusive bounds of the clock-back root; the minimum length of 1 keeps `f` from
  // falling below `e`. In time order the main map is used up through `f`, then the second map's
  // e..f, then the rest of the main map.
  const std::uint32_t e = p.kbStart, f = p.kbStart + std::max<std::uint32_t>(p.kbKestus, 1) - 1;
  if (remaining > 0 && f >= pos) pos = p.main.CountDown(remaining, true, pos, f);
  // The norm ran out before the repeated hour began, so that hour is surplus in full, along with
  // what is left on the main map.
  if (remaining == 0) {
    if (pos <= endIndex) sum = SplitMinutesByHourKind(p.main, pos, endIndex, paevaOsad_);
    AddTo(sum, SplitMinutesByHourKind(*p.second, e, f, paevaOsad_));
    return sum;
  }
  const std::uint32_t q = p.second->CountDown(remaining, true, e, f);
  // The norm ran out inside the repeated hour. With main bits 2160..2639, a clock-back root at
  // 2340..2399 and a norm of 270, the main map uses 240 by 2399 and the second map the other 30,
  // so q is 2370. The surplus is 30 + 240 = 270 of 540 minutes.
  if (remaining == 0) {
    if (q <= f) sum = SplitMinutesByHourKind(*p.second, q, f, paevaOsad_);
    if (pos <= endIndex) AddTo(sum, SplitMinutesByHourKind(p.main, pos, endIndex, paevaOsad_));
    return sum;
  }
  if (pos <= endIndex) pos = p.main.CountDown(remaining, true, pos, endIndex);
  if (remaining == 0 && pos <= endIndex) sum = SplitMinutesByHourKind(p.main, pos, endIndex, paevaOsad_);
  return sum;
}

vix::TDateTime TLepingulisaKuuGrItems::FindZeroPointInRange(std::uint32_t& remaining, TIntDate first, TIntDate last,
                                                            std::uint8_t flags, ITootajaFilterMatcher* matcher) const {
  int fi, li;
  if (!GetIndexRange(first, last, flags, fi, li)) return vix::NoDate;
  Painted p(MinuteMapSize(first, last));
  Paint(p, first, fi, li, matcher, SharedTootunnidFilter().get(), nullptr);
  const Window w = WindowOf(p.main.Size(), flags);
  const std::uint32_t endIndex = w.stop - 1;
  std::uint32_t s = w.start;
  if (!p.second) {
    if (remaining > 0) s = p.main.CountDown(remaining, true, s, endIndex);
  } else if (remaining > 0) {
    // The maps are used in the same order as in CountdownRange. The two must stay in step, or the
    // moment found here would not match the surplus given there.
    const std::uint32_t e = p.kbStart, f = p.kbStart + std::max<std::uint32_t>(p.kbKestus, 1) - 1;
    if (f >= s) s = p.main.CountDown(remaining, true, s, f);
    if (remaining > 0) {
      const std::uint32_t q = p.second->CountDown(remaining, true, e, f);
      // A norm used up in the repeated hour gives a position on the second map; its clock time is
      // the same as on the main map, so the conversion below applies unchanged.
      if (remaining == 0)
        s = q;
      else if (s <= endIndex)
        s = p.main.CountDown(remaining, true, s, endIndex);
    }
  }
  if (remaining != 0 || s > endIndex) return vix::NoDate;
  // The index becomes a day number with a fraction: 3090 gives (3090 - 2160) / 1440, about 0.646
  // of a day, or 15:30 on `first`.
  return first + (static_cast<double>(s) - MinuteMapMargin) / DayMinutes;
}

// -- Items counted -------------------------------------------------------------------------

int TLepingulisaKuuGrItems::CountByKind(int kind, TIntDate first, TIntDate last, std::uint8_t flags,
                                        ITootajaFilterMatcher* matcher) const {
  switch (kind) {
    case 0:
      return CountItems(first, last, flags, matcher);
    case 1:
      return CountRootItems(first, last, flags, matcher);
    default:
      return CountItemDays(first, last, flags, matcher);
  }
}

int TLepingulisaKuuGrItems::CountItems(TIntDate first, TIntDate last, std::uint8_t flags,
                                       ITootajaFilterMatcher* matcher) const {
  int fi, li;
  if (!GetIndexRange(first, last, flags, fi, li)) return 0;
  int n = 0;
  // The flags choose whole roots, so activities of a chosen root count even when they lie outside
  // the dates.
  for (int i = fi; i <= li; ++i) n += CountTree(Root(i), matcher);
  return n;
}

int TLepingulisaKuuGrItems::CountRootItems(TIntDate first, TIntDate last, std::uint8_t flags,
                                           ITootajaFilterMatcher* matcher) const {
  int fi, li;
  if (!GetIndexRange(first, last, flags, fi, li)) return 0;
  int n = 0;
  for (int i = fi; i <= li; ++i) n += Takes(matcher, Root(i)) ? 1 : 0;
  return n;
}

int TLepingulisaKuuGrItems::CountItemDays(TIntDate first, TIntDate last, std::uint8_t flags,
                                          ITootajaFilterMatcher* matcher) const {
  int fi, li;
  if (!GetIndexRange(first, last, flags, fi, li)) return 0;
  int days = 0;
  TIntDate previous = vix::NoDate;
  for (int i = fi; i <= li; ++i) {
    TBOGraafikuItem& root = Root(i);
    if (!Takes(matcher, root)) continue;
    // Comparing with the previous accepted root is enough because the list is in day order: dates
    // 3, 3, 5 give 2. A root counts for the day it starts on, so a night shift adds one day.
    if (root.Kuupaev() != previous) ++days;
    previous = root.Kuupaev();
  }
  return days;
}

namespace {

// The objects of one class the items refer to that are not loaded yet, each once.
template <class T>
struct TUnloadedRefs {
  std::vector<vix::opf::IBaseBO> objects;
  std::unordered_set<const T*> seen;

  void Note(const std::shared_ptr<T>& ref) {
    // The set is tested last, so it holds just the objects still waiting to be loaded; a second
    // reference to one of them is dropped.
    if (ref && ref->GetState() == vix::opf::boID && seen.insert(ref.get()).second) objects.push_back(ref);
  }
  // Loads them in batches, when there are more than one (one loads on its own when read).
  void Load(vix::opf::IOPF& dm, int classID) const {
    constexpr std::size_t kBatch = 1500;
    if (objects.size() < 2) return;
    for (std::size_t from = 0; from < objects.size(); from += kBatch) {
      auto batch = std::make_shared<vix::opf::TBOList>(vix::opf::BOClassGUID(classID));
      // The last batch may be shorter: 3200 objects go as 1500, 1500 and 200.
      for (std::size_t k = from; k < std::min(objects.size(), from + kBatch); ++k) batch->AddBO(objects[k]);
      dm.LoadBOData(batch);
    }
  }
};

// Notes the work type and pay type of `item` and of the activities inside it. The fields
// are read as stored (a loaded item's; an item known only by its identity is loaded
// first), and a loaded month hands every item its child list, so no query runs.
void CollectUsed(TBaseTooajaItemBO& item, TUnloadedRefs<TBOTooliik>& types, TUnloadedRefs<TBOTasuliik>& pays) {
  // Raw reads the stored fields without loading the item, so an item known only by identity has to
  // be loaded first or its references would be missed.
  if (item.GetState() == vix::opf::boID) item.EnsureLoaded();
  types.Note(item.Tooliik.Raw());
  pays.Note(item.Tasuliik.Raw());
  if (const vix::opf::IAnyBOList children = item.ChildList())
    for (const vix::opf::IBaseBO& child : children->Items())
      CollectUsed(static_cast<TBaseTooajaItemBO&>(*child), types, pays);
}

}  // namespace

void BulkLoadUsedRegisters(vix::opf::IOPF& dm, const std::vector<ILepingulisaKuuGraafik>& months) {
  // The collectors are shared by all the months, so a work type used in several of them is
  // requested once. Loading starts after the whole walk, when the sets are complete.
  TUnloadedRefs<TBOTooliik> types;
  TUnloadedRefs<TBOTasuliik> pays;
  for (const ILepingulisaKuuGraafik& month : months)
    if (month)
      for (const vix::opf::IBaseBO& item : month->Items())
        CollectUsed(static_cast<TBaseTooajaItemBO&>(*item), types, pays);
  types.Load(dm, cid::IBOTooliik);
  pays.Load(dm, cid::IBOTasuliik);
}

}  // namespace qor
