/*
 * Runs the rest and continuous-work checks by painting schedule items into a bit map of minutes
 * and searching it for worked and free runs, and computes the average working time of a reference
 * period. Each check reads its limits first, then the root items, and writes them relative to a
 * base day. The continuous-work check clears the map for each chain, while the two rest checks
 * slide one map forward by whole days, so that minutes carried over from earlier items stay in it.
 * The checks walk the items by index and rely on the list being in time order.
 */
#include "schedule/piirangud.h"

#include <algorithm>

#include "lib/bits.h"
#include "lib/exception.h"
#include "lib/intdate.h"
#include "lib/months.h"
#include "schedule/bogritem.h"
#include "schedule/matchers.h"
#include "schedule/tootunnid.h"

namespace qor {

using vix::TIntDate;
using vix::lib::TBits;
using vix::opf::IBOList;

namespace {

constexpr std::uint32_t kDay = 1440;
constexpr std::uint32_t kWeek = 7 * kDay;
// The longest item (TKestus) past the days whose items a rest window writes.
constexpr std::uint32_t kLongestItem = 2160;
// These are starting sizes, since Reserve enlarges a map when needed. They must stay above 0,
// because doubling 0 would never reach the wanted size.
constexpr std::uint32_t kPidevMap = 4 * kDay;
constexpr std::uint32_t kPaus24hMap = 2 * kDay + kLongestItem;
constexpr std::uint32_t kPaus7dMap = 7 * kDay + kLongestItem;

// A negative value becomes 0, which switches the check off; a plain cast would turn it into a huge
// limit.
std::uint32_t limitOf(std::int32_t value) { return value > 0 ? static_cast<std::uint32_t>(value) : 0; }

// The minute map of one check with base day D. Writing grows the map (doubling) so that
// the minute after the last one written always exists and is free unless written.
class TMinuteMap {
 public:
  explicit TMinuteMap(std::uint32_t size) : bits_(size) {}

  // The item and its children, in order, from (shift day - base) * 1440 + the item's start
  // counted from its shift's midnight, for Kestus minutes: set where the work type gives
  // hours, cleared where it does not. Minutes before the base day are left out.
  void Write(const IBOGraafikuItem& item, TIntDate base) {
    // Computed in 64 bits and signed, because a child or carried item may start before the base
    // day. A start of -60 with 480 minutes is cut below to start 0 with 420 minutes.
    std::int64_t start = (static_cast<std::int64_t>(item->Kuupaev()) - base) * kDay + item->AlgMinutVahetusest();
    std::int64_t length = item->Kestus();
    if (start < 0) {
      length += start;
      start = 0;
    }
    if (length > 0) {
      // One minute more than the item needs: 480 minutes from 480 fill bits 480..959 and reserve
      // 961, so a search for a free minute still finds 960.
      Reserve(static_cast<std::uint64_t>(start + length) + 1);
      bits_.SetRange(SharedTootunnidFilter()->MatchesGrItem(item), static_cast<std::uint32_t>(start),
                     static_cast<std::uint32_t>(length));
    }
    // Children come after their parent so that their bits overwrite the parent's; they are written
    // even when the parent itself was cut away completely.
    for (int i = 0; i < item->ChildCount(); ++i) Write(item->GetChild(i), base);
  }

  std::uint32_t Size() const { return bits_.Size(); }
  std::uint32_t FindNext(bool value, std::uint32_t from) const {
    // A start at or past the end answers Size(), the value the callers test for as nothing found.
    return from >= bits_.Size() ? bits_.Size() : bits_.FindNext(value, from);
  }
  bool HasWork() const { return FindNext(true, 0) < bits_.Size(); }
  void Clear() { bits_.ShiftDown(bits_.Size(), false); }
  void ShiftDown(std::uint64_t minutes) {
    bits_.ShiftDown(static_cast<std::uint32_t>(std::min<std::uint64_t>(minutes, bits_.Size())), false);
  }

 private:
  void Reserve(std::uint64_t size) {
    if (size <= bits_.Size()) return;
    std::uint64_t grown = bits_.Size();
    while (grown < size) grown *= 2;
    // Checked before the cast below, which would otherwise cut the size to 32 bits.
    if (grown > 0xFFFFFFFFull) throw vix::Exception(QStringLiteral("Minutikaart on liiga suur"));
    bits_.SetSize(static_cast<std::uint32_t>(grown), false);
  }

  TBits bits_;
};

// The filter goes in as a raw pointer; the static pointer in SharedPiiranguteFilter keeps it
// alive.
IBOList<TBOGraafikuItem> Roots(IGraafikugaObjekt& leping, TIntDate alates, TIntDate kuni) {
  return leping.GetGraafik(alates, kuni, SharedPiiranguteFilter().get());
}

IBOList<TBOGraafikuItem> NewResult(const IBOList<TBOGraafikuItem>& from) { return from->NewEmpty(); }

}  // namespace

const std::shared_ptr<ITootajaFilterMatcher>& SharedPiiranguteFilter() {
  static const std::shared_ptr<ITootajaFilterMatcher> matcher =
      std::make_shared<TTooliigiKlassidFilter>(PiiranguteTooklassid);
  return matcher;
}

IBOList<TBOGraafikuItem> CheckPidevToo(TBOPiirangud& piirangud, IGraafikugaObjekt& leping, TIntDate alates,
                                       TIntDate kuni) {
  const std::uint32_t maxToo = limitOf(piirangud.MaxPidevToovahetus());
  const std::uint32_t paus = limitOf(piirangud.MaxPidevTooVahPaus());
  if (maxToo == 0 || paus == 0) return nullptr;
  const IBOList<TBOGraafikuItem> items = Roots(leping, alates, kuni);
  if (!items || items->GetCount() == 0) return nullptr;
  IBOList<TBOGraafikuItem> result = NewResult(items);
  TMinuteMap map(kPidevMap);
  const int n = items->GetCount();
  int i = 0;
  while (i < n) {
    // one chain of adjacent items, written from the first one's day
    const IBOGraafikuItem first = items->GetItem(i++);
    const TIntDate base = first->Kuupaev();
    map.Clear();
    map.Write(first, base);
    std::int64_t end = first->AlgMinut() + first->Kestus();
    while (i < n) {
      const IBOGraafikuItem next = items->GetItem(i);
      const std::int64_t start = (static_cast<std::int64_t>(next->Kuupaev()) - base) * kDay + next->AlgMinut();
      // Only an exact meeting continues the chain: after an item ending at minute 1440, the next
      // must start at 0 of the following day. A gap or an overlap starts a new chain.
      if (start != end) break;
      map.Write(next, base);
      end = start + next->Kestus();
      ++i;
    }
    const std::uint32_t s = static_cast<std::uint32_t>(std::max(first->AlgMinut(), 0));
    const std::uint32_t l = map.FindNext(true, s);
    std::uint32_t m = map.FindNext(false, s);
    if (s < end) {
      // on to the end of the chain's last worked run (the map always ends free)
      for (std::uint32_t v = map.FindNext(true, m); v < map.Size(); v = map.FindNext(true, m))
        m = map.FindNext(false, v);
    }
    if (l >= m) continue;
    // With a limit of 240 minutes and a pause of 30, a span of 480 minutes requires 2 breaks,
    // which one gap of 60 or two of 30 provide. A gap of 29 gives none.
    std::int64_t required = (m - l) / maxToo;
    for (std::uint32_t g = l, o = l; required > 0 && g < m;) {
      g = map.FindNext(false, o);
      o = map.FindNext(true, g);
      if (g < o && o <= m) required -= (o - g) / paus;  // a gap running past the work does not count
    }
    if (required > 0) result->Add(first);
  }
  return result;
}

IBOList<TBOGraafikuItem> CheckPaus24h(TBOPiirangud& piirangud, IGraafikugaObjekt& leping, TIntDate alates,
                                      TIntDate kuni) {
  const std::uint32_t need = limitOf(piirangud.NoutavPaus24h());
  if (need == 0) return nullptr;
  const IBOList<TBOGraafikuItem> items = Roots(leping, alates - 1, kuni + 1);
  if (!items || items->GetCount() == 0) return nullptr;
  IBOList<TBOGraafikuItem> result = NewResult(items);
  TMinuteMap map(kPaus24hMap);
  const int n = items->GetCount();
  TIntDate base = items->GetItem(0)->Kuupaev();
  int i = 0;
  IBOGraafikuItem reported, lastWritten;
  for (;;) {
    IBOGraafikuItem nextDay;
    // the window's day and the next are written; what a longer item carries over stays
    IBOGraafikuItem carried = lastWritten;
    // Two days are needed because a window that starts late in the base day reaches almost to the
    // end of the next.
    for (; i < n && items->GetItem(i)->Kuupaev() - base < 2; ++i) {
      const IBOGraafikuItem item = items->GetItem(i);
      map.Write(item, base);
      if (!reported) reported = item;
      if (item->Kuupaev() != base && !nextDay) nextDay = item;
      lastWritten = item;
    }
    const std::uint32_t s = map.FindNext(true, 0);
    const std::uint64_t window = static_cast<std::uint64_t>(s) + kDay;
    // Without work starting in the base day there is no window to judge; b stays at s and the step
    // below moves to the first worked day.
    bool missing = s < kDay;
    std::uint32_t b = s;
    while (missing && b < window) {
      const std::uint32_t g = map.FindNext(false, b);
      if (g >= map.Size()) break;
      b = map.FindNext(true, g);
      if (b - g < need) continue;
      // Only the part of the gap before the window's end counts. With s at 480 the window ends at
      // 1920, so a gap from 1200 to 2400 gives 720 minutes.
      const std::uint64_t len = b <= window ? b - g : g <= window ? window - g : 0;
      missing = len < need;
    }
    if (missing) {
      // an item of the window, else the one whose minutes carried into it
      const IBOGraafikuItem culprit = reported ? reported : carried;
      if (culprit && !result->Contains(culprit)) result->Add(culprit);
      // Makes the step exactly one day, since s lies below 1440, so the window of the next day is
      // checked too.
      b = s + kDay;
    }
    // When the base moves on by one day, that day's items are already in the map, so their first
    // one is remembered here for the report.
    reported = nextDay;
    std::uint64_t d = std::max<std::uint64_t>(b / kDay, 1);
    if (i < n) {
      const TIntDate next = items->GetItem(i)->Kuupaev();
      // The step must not pass the day of an unwritten item, or its minutes before the new base
      // would be lost.
      if (next < base + static_cast<std::int64_t>(d)) {
        d = static_cast<std::uint64_t>(next - base);
        base = next;
      } else {
        base += static_cast<TIntDate>(d);
      }
    } else {
      // After the last item the loop goes on until the carried minutes are used up. Each step is
      // at least one day, so it ends.
      if (!map.HasWork()) break;
      base += static_cast<TIntDate>(d);
    }
    map.ShiftDown(d * kDay);
  }
  return result;
}

std::vector<TIntDate> CheckPaus7d(TBOPiirangud& piirangud, IGraafikugaObjekt& leping, TIntDate alates, TIntDate kuni) {
  std::vector<TIntDate> dates;
  const std::uint32_t need = limitOf(piirangud.NoutavPaus7d());
  if (need == 0) return dates;
  const IBOList<TBOGraafikuItem> items = Roots(leping, alates - 7, kuni + 7);
  if (!items || items->GetCount() == 0) return dates;
  TMinuteMap map(kPaus7dMap);
  const int n = items->GetCount();
  TIntDate base = items->GetItem(0)->Kuupaev();
  int i = 0;
  do {
    for (; i < n && items->GetItem(i)->Kuupaev() - base < 7; ++i) map.Write(items->GetItem(i), base);
    const std::uint32_t s = map.FindNext(true, 0);
    const std::uint64_t window = static_cast<std::uint64_t>(s) + kWeek;
    bool missing = s < kDay;
    std::uint64_t b = s;
    while (missing && b < window) {
      const std::uint32_t g = map.FindNext(false, static_cast<std::uint32_t>(b));
      if (g >= map.Size()) break;
      b = map.FindNext(true, g);
      if (b - g < need) continue;
      b = std::min(b, window);
      // A gap that starts after the window's end leaves b below g, and the unsigned difference
      // would wrap to a huge length; hence the first test.
      missing = b < g || b - g < need;
    }
    if (missing) dates.push_back(base);
    // At most 7 days, because only those are written so far. A sufficient gap ending at minute
    // 7680 moves the base by 5 days, a window without one usually by 7.
    const std::uint64_t d = std::clamp<std::uint64_t>(std::min(b, window) / kDay, 1, 7);
    map.ShiftDown(d * kDay);
    base += static_cast<TIntDate>(d);
  } while (i < n || map.HasWork());
  return dates;
}

TIntDate TPerioodiKeskmineTooH::GetKuni() {
  if (kuni_ == vix::NoDate) {
    const vix::lib::TYearMonthDay ymd = vix::lib::DecodeDate(alates_);
    int year = ymd.Year, month = ymd.Month;
    vix::lib::IncYearMonth(year, month, piirangud_->MaxPerLKTHPerLen());
    const int days = vix::lib::DaysInMonth(year, month);
    // The day before applies only if the target month has the day: 15 January and 1 month give 14
    // February, but 31 March gives 30 April itself.
    kuni_ = days < ymd.Day ? vix::lib::EncodeDate(year, month, days) : vix::lib::EncodeDate(year, month, ymd.Day) - 1;
  }
  return kuni_;
}

ITootunnid TPerioodiKeskmineTooH::GetTootunnid() {
  // A separate flag is needed because nullptr is a valid answer. It is set after the call, so a
  // read that throws is tried again next time.
  if (!tootunnidAsked_) {
    const TIntDate kuni = GetKuni();
    if (kuni >= alates_) tootunnid_ = objekt_->GetTootunnid(alates_, kuni, nullptr);
    tootunnidAsked_ = true;
  }
  return tootunnid_;
}

std::uint32_t TPerioodiKeskmineTooH::GetKeskmine() {
  const std::int64_t days = static_cast<std::int64_t>(GetKuni()) - alates_ + 1;
  if (days <= 0) return 0;
  const ITootunnid tunnid = GetTootunnid();
  if (!tunnid || tunnid->GetKokku() == 0) return 0;
  const std::uint32_t product =
      static_cast<std::uint32_t>(tunnid->GetKokku()) * static_cast<std::uint32_t>(piirangud_->MaxPerLKTHPerDays());
  const std::uint64_t q = product / static_cast<std::uint64_t>(days);
  const std::uint64_t r2 = 2 * (product % static_cast<std::uint64_t>(days));
  // Twice the remainder is compared with the days to avoid fractions. Over 30 days, 67305 is
  // 2243.5 and goes up to 2244, while 67515 is 2250.5 and stays at the even 2250.
  const bool up = r2 > static_cast<std::uint64_t>(days) || (r2 == static_cast<std::uint64_t>(days) && (q & 1));
  return static_cast<std::uint32_t>(q + (up ? 1 : 0));
}

bool TPerioodiKeskmineTooH::IsYletatud() {
  // An average equal to the limit does not exceed it. A limit of 0 is not skipped here as in the
  // schedule checks: a positive average exceeds it.
  return static_cast<std::uint32_t>(piirangud_->MaxPerLubatudKeskmineTooH()) < GetKeskmine();
}

IPerioodiKeskmineTooH GetPerioodiKeskmine(const IBOPiirangud& piirangud, const IGraafikugaObjektPtr& objekt,
                                          TIntDate alates) {
  // Refused here because the average later uses the object without testing it.
  if (!objekt) throw vix::Exception(QStringLiteral("GetPerioodiKeskmine: objekt puudub"));
  return std::make_shared<TPerioodiKeskmineTooH>(piirangud, objekt, alates);
}

}  // namespace qor
