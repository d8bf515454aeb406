// Counts of the month schedule: minutes under the ownership flags, hour kinds, norm
// countdowns and zero points, clock-back hours, items of a day (following changes of the
// list and of the items' dates), nested one-day counts.
#include "schedule/kuugraafik.h"

#include <gtest/gtest.h>

#include <functional>

#include "grfixture.h"
#include "model/botnhmeetod.h"
#include "model/enums.h"
#include "schedule/minutemap.h"

namespace qor::test {
namespace {

using Items = std::vector<std::shared_ptr<TBOGraafikuItem>>;

// A matcher answering schedule items by a function.
class TItemMatcher : public ITootajaFilterMatcher {
 public:
  explicit TItemMatcher(std::function<bool(const IBOGraafikuItem&)> f) : f_(std::move(f)) {}
  bool MatchesIsik(const IBOIsik&) override { return false; }
  bool MatchesTooleping(const IBOTooleping&) override { return false; }
  bool MatchesLepinguLisa(const IBOToolepinguLisa&) override { return false; }
  bool MatchesGrItem(const IBOGraafikuItem& item) override { return f_(item); }
  bool MatchesLisatasu(const IBOLisatasu&) override { return false; }

 private:
  std::function<bool(const IBOGraafikuItem&)> f_;
};

class MonthSchedule : public ::testing::Test {
 protected:
  std::shared_ptr<TLepingulisaKuuGrItems> Schedule(const Items& roots) {
    auto list = std::make_shared<vix::opf::TBaseBOList<TBOGraafikuItem>>();
    for (const auto& r : roots) list->Add(r);
    return TLepingulisaKuuGrItems::CreateForItems(vix::opf::GetBOOf<TBOToolepinguLisa>(*s.dm, kLisa), list);
  }
  std::shared_ptr<TBOGraafikuItem> Item(vix::TIntDate day, int alg, int kestus, int tooliik = kToo,
                                        const std::shared_ptr<TBOGraafikuItem>& parent = nullptr) {
    return NewItem(*s.dm, kLeping, day, alg, kestus, tooliik, parent);
  }
  IBOTootundideLiik Kind(const QString& name) {
    auto kind = vix::opf::NewBOOf<TBOTootundideLiik>(*s.dm);
    kind->Name.Set(name);
    return kind;
  }
  Session s;
  const vix::TIntDate first = Day(2024, 3, 1), last = Day(2024, 3, 31);
};

TEST_F(MonthSchedule, RangeMinutesUnderTheOwnershipFlags) {
  // A night shift from the day before First, a day shift, and a shift on Last past midnight.
  auto sched = Schedule({Item(first - 1, 22 * 60, 480), Item(Day(2024, 3, 10), 8 * 60, 480), Item(last, 20 * 60, 360)});
  struct Case {
    std::uint8_t flags;
    int minutes;
  } cases[] = {
      {0, 480},                               // neither edge shift is taken
      {kgfEelnev, 960},                       // the night shift with all its 480 minutes
      {kgfEelnev | kgfAlgusest, 480 + 360},   // only its 360 minutes after midnight
      {kgfYleKeskoo, 480 + 360},              // the last shift whole
      {kgfYleKeskoo | kgfLopuni, 480 + 240},  // its 240 minutes before midnight
      {kgfEelnev | kgfAlgusest | kgfYleKeskoo | kgfLopuni, 360 + 480 + 240},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    EXPECT_EQ(sched->CountMinutes(first, last, c.flags, nullptr), c.minutes);
  }
  EXPECT_EQ(sched->CountRootItems(first, last, kgfEelnev | kgfYleKeskoo, nullptr), 3);
  EXPECT_EQ(sched->CountItemDays(first, last, 0, nullptr), 1);
  EXPECT_EQ(Schedule({})->CountMinutes(first, last, 63, nullptr), 0);
}

TEST_F(MonthSchedule, ActivitiesOverrideTheirShiftAtAnyDepth) {
  const vix::TIntDate d = Day(2024, 3, 5);
  auto shift = Item(d, 8 * 60, 480);
  auto pause = Item(d, 240, 30, kPaus, shift);  // 12:00-12:30, gives no hours
  Item(d, 10, 10, kToo, pause);                 // 12:10-12:20 work inside the break
  auto off = Item(d, 18 * 60, 120, kPaus);      // a root that gives no hours
  Item(d, 30, 60, kToo, off);                   // with work inside it
  auto sched = Schedule({shift, off});
  EXPECT_EQ(sched->CountMinutes(d, d, 0, nullptr), 480 - 30 + 10 + 60);
  EXPECT_EQ(sched->CountDayMinutes(d, kgfPaeva | kgfPaevaSees, nullptr), 520);
  EXPECT_EQ(sched->CountItems(d, d, 0, nullptr), 3);  // the work items, not the breaks
  TItemMatcher all([](const IBOGraafikuItem&) { return true; });
  EXPECT_EQ(sched->CountItems(d, d, 0, &all), 5);
  EXPECT_EQ(sched->CountMinutes(d, d, 0, &all), 480 + 120);
}

TEST_F(MonthSchedule, ClockBackHourCountsTwice) {
  const vix::TIntDate d = Day(2024, 10, 27);
  auto sched = Schedule({Item(d, 0, 480), Item(d, 3 * 60, 60, kKellTagasi)});
  ASSERT_TRUE(sched->HasKellTagasi());
  EXPECT_EQ(sched->CountMinutes(d, d, 0, nullptr), 540);
  EXPECT_EQ(sched->CountDayMinutes(d, kgfPaeva | kgfPaevaSees, nullptr), 540);
  auto kind = Kind(QStringLiteral("Päev"));
  sched->SetPaevaOsad({{kind, 0, 1440}});
  // 250 minutes of norm: the shift up to 04:00 gives 240, the repeated hour the last 10;
  // beyond the norm are 50 minutes of the repeated hour and the shift's 240 after 04:00.
  std::uint32_t remaining = 250;
  const auto sum = sched->CountdownRange(remaining, d, d, kgfAlgusest | kgfLopuni, nullptr);
  EXPECT_EQ(remaining, 0u);
  ASSERT_NE(sum, nullptr);
  EXPECT_EQ(sum->GetMinutid(kind), 290);
  remaining = 250;
  EXPECT_DOUBLE_EQ(sched->FindZeroPointInRange(remaining, d, d, kgfAlgusest | kgfLopuni, nullptr),
                   d + (3 * 60 + 10) / 1440.0);
  // a norm of 100 is used up before the repeated hour, which is then all beyond it
  remaining = 100;
  EXPECT_EQ(sched->CountdownRange(remaining, d, d, kgfAlgusest | kgfLopuni, nullptr)->GetKokku(), 380 + 60);
}

TEST_F(MonthSchedule, OneDayCountsTakeItemsByTheirStartAndEnd) {
  const vix::TIntDate d = Day(2024, 3, 12);
  auto night = Item(d - 1, 22 * 60, 480);  // reaches d by 360 minutes
  auto morning = Item(d, 8 * 60, 240);
  auto evening = Item(d, 22 * 60, 240);  // runs past midnight
  auto sched = Schedule({night, morning, evening});
  struct Case {
    std::uint8_t flags;
    int minutes;
  } cases[] = {
      {kgfEelnev | kgfYleKeskoo, 480},                // the earlier night shift whole
      {kgfEelnev | kgfYleKeskoo | kgfAlgusest, 360},  // from 00:00 of d
      {kgfPaeva | kgfPaevaSees, 240},                 // only the morning
      {kgfPaeva | kgfYleKeskoo | kgfLopuni, 120},     // the evening up to midnight
      {kgfEelnev | kgfPaeva | kgfPaevaSees | kgfYleKeskoo | kgfAlgusest | kgfLopuni, 360 + 240 + 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    EXPECT_EQ(sched->CountDayMinutes(d, c.flags, nullptr), c.minutes);
  }
  auto reaching = sched->GetItemsReachingDay(d);
  ASSERT_NE(reaching, nullptr);
  ASSERT_EQ(reaching->GetCount(), 3);
  EXPECT_EQ(reaching->GetItem(0), night);
  EXPECT_EQ(reaching->GetItem(2), evening);
  EXPECT_EQ(sched->GetDayItems(d)->GetCount(), 2);
  EXPECT_EQ(sched->GetItemsReachingDay(d + 2), nullptr);
  EXPECT_EQ(sched->GetDayItems(d + 2), nullptr);
}

TEST_F(MonthSchedule, DayItemsFollowTheListAndTheItemsDates) {
  const vix::TIntDate d = Day(2024, 3, 12);
  auto a = Item(d, 8 * 60, 60), b = Item(d, 12 * 60, 60), c = Item(d + 1, 8 * 60, 60);
  auto sched = Schedule({a, b, c});
  auto day = [&](vix::TIntDate date) {
    Items found;
    if (const auto items = sched->GetDayItems(date))
      for (int i = 0; i < items->GetCount(); ++i) found.push_back(items->GetItem(i));
    return found;
  };
  EXPECT_EQ(day(d), (Items{a, b}));
  EXPECT_EQ(day(d + 1), Items{c});
  EXPECT_EQ(sched->GetDayItems(d - 1), nullptr);
  // added, removed, moved to another day, put in another order, read again
  auto e = Item(d + 1, 12 * 60, 60);
  sched->Add(e);
  EXPECT_EQ(day(d + 1), (Items{c, e}));
  sched->Remove(a);
  EXPECT_EQ(day(d), Items{b});
  b->SetKuupaev(d + 2);
  EXPECT_EQ(sched->GetDayItems(d), nullptr);
  EXPECT_EQ(day(d + 2), Items{b});
  sched->Sort([](const auto& x, const auto& y) { return y->AlgMinut() - x->AlgMinut(); });
  EXPECT_EQ(day(d + 1), (Items{e, c}));
  sched->Clear();
  EXPECT_EQ(sched->GetDayItems(d + 1), nullptr);
  sched->Add(a);
  EXPECT_EQ(day(d), Items{a});
}

TEST_F(MonthSchedule, ShiftEndingAtMidnightDoesNotReachTheNextDay) {
  const vix::TIntDate d = Day(2024, 3, 12);
  auto a = Item(d, 22 * 60, 120), b = Item(d, 22 * 60, 121);
  EXPECT_FALSE(a->ReachesDay(d + 1));
  EXPECT_TRUE(b->ReachesDay(d + 1));
  EXPECT_EQ(Schedule({a})->GetItemsReachingDay(d + 1), nullptr);
}

TEST_F(MonthSchedule, CountdownAndZeroPoint) {
  const vix::TIntDate d = Day(2024, 3, 4);
  const std::uint8_t day = kgfAlgusest | kgfLopuni;
  auto kind = Kind(QStringLiteral("Päev"));
  struct Case {
    int kestus;
    std::uint32_t norm;
    vix::TDateTime zero;  // NoDate: none
    std::uint32_t left;
  } cases[] = {
      {600, 480, d + 16.0 / 24, 0},
      {480, 480, d + 16.0 / 24, 0},
      {479, 480, vix::NoDate, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kestus);
    auto sched = Schedule({Item(d, 8 * 60, c.kestus)});
    sched->SetPaevaOsad({{kind, 0, 1440}});
    std::uint32_t remaining = c.norm;
    EXPECT_DOUBLE_EQ(sched->FindZeroPointInRange(remaining, d, d, day, nullptr), c.zero);
    EXPECT_EQ(remaining, c.left);
    remaining = c.norm;
    const ITootunnid over = sched->CountdownRange(remaining, d, d, day, nullptr);
    EXPECT_EQ(remaining, c.left);
    EXPECT_EQ(over ? over->GetMinutid(kind) : 0, c.kestus > 480 ? c.kestus - 480 : 0);
  }
  auto sched = Schedule({Item(d, 8 * 60, 480)});
  sched->SetPaevaOsad({{kind, 0, 1440}});
  std::uint32_t remaining = 1000;  // more than all minutes: nothing beyond the norm
  EXPECT_EQ(sched->CountdownRange(remaining, d, d, day, nullptr), nullptr);
  EXPECT_EQ(remaining, 520u);
  remaining = 0;  // no norm: every accepted minute is beyond it
  EXPECT_EQ(sched->CountdownRange(remaining, d, d, day, nullptr)->GetKokku(), 480);
}

TEST_F(MonthSchedule, MinutesSplitByHourKindAcrossMidnight) {
  const vix::TIntDate d = Day(2024, 3, 4);
  auto paev = Kind(QStringLiteral("Päev")), oo = Kind(QStringLiteral("Öö"));
  auto sched = Schedule({Item(d, 20 * 60, 480)});  // 20:00-04:00
  sched->SetPaevaOsad({{paev, 6 * 60, 16 * 60}, {oo, 22 * 60, 8 * 60}});
  struct Case {
    std::uint8_t flags;
    int paev, oo;
  } cases[] = {
      {kgfYleKeskoo, 120, 360},
      {kgfYleKeskoo | kgfLopuni, 120, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    const ITootunnid sum = sched->GetRangeTootunnid(d, d, c.flags, nullptr);
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(sum->GetMinutid(paev), c.paev);
    EXPECT_EQ(sum->GetMinutid(oo), c.oo);
    ASSERT_EQ(sum->Count(), 2);
    EXPECT_EQ(sum->GetLiik(1), oo);  // entries in name order: "Päev" < "Öö"
  }
  const ITootunnid day = sched->GetDayTootunnid(d, kgfPaeva | kgfYleKeskoo | kgfAlgusest | kgfLopuni, nullptr);
  ASSERT_NE(day, nullptr);
  EXPECT_EQ(day->GetMinutid(paev), 120);
  EXPECT_EQ(day->GetMinutid(oo), 120);
  EXPECT_EQ(Schedule({})->GetRangeTootunnid(d, d, 0, nullptr), nullptr);
}

TEST_F(MonthSchedule, NestedOneDayCountsDoNotShareAMap) {
  const vix::TIntDate d = Day(2024, 3, 6);
  auto sched = Schedule({Item(d, 8 * 60, 480), Item(d + 1, 0, 60)});
  int inner = -1;
  bool innerShared = true;
  // A matcher that itself counts another day while the outer count paints.
  TItemMatcher nesting([&](const IBOGraafikuItem&) {
    TDayMinuteMap probe;
    innerShared = probe.IsShared();
    inner = sched->CountDayMinutes(d + 1, kgfPaeva | kgfPaevaSees, nullptr);
    return true;
  });
  EXPECT_EQ(sched->CountDayMinutes(d, kgfPaeva | kgfPaevaSees, &nesting), 480);
  EXPECT_EQ(inner, 60);
  EXPECT_FALSE(innerShared);
  TDayMinuteMap afterwards;
  EXPECT_TRUE(afterwards.IsShared());
}

TEST_F(MonthSchedule, IndexRangeTakesTheRootBeforeOnlyWhenItRunsIntoFirst) {
  auto endsAtMidnight = Item(first - 1, 22 * 60, 120);
  auto sched = Schedule({endsAtMidnight, Item(first, 8 * 60, 60)});
  int fi = -1, li = -1;
  ASSERT_TRUE(sched->GetIndexRange(first, last, kgfEelnev, fi, li));
  EXPECT_EQ(fi, 1);
  EXPECT_EQ(li, 1);
  EXPECT_FALSE(sched->GetIndexRange(first + 1, last, kgfEelnev, fi, li));
}

}  // namespace
}  // namespace qor::test
