// The annex's month cache, the day minutes read through it, the contract's schedule
// saves and resets, the person's free-time question and the release of a contract with
// a cached month, through an embedded database.
#include <gtest/gtest.h>

#include "dm/dm.h"
#include "lib/intdate.h"
#include "model/boisik.h"
#include "model/registers.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/kuugraafik.h"
#include "support/dmsession.h"
#include "support/items.h"
#include "support/shorthand.h"
#include "support/testdb.h"

namespace qor {
namespace {

using namespace vix::opf;
using test::ListOf;
using test::NewItem;
using vix::NoDate;
using vix::TIntDate;
using vix::test::Day;

// Work types 200 work and 210 vacation; work-hours methods 700 (hours belong to the
// shift's start day) and 701 (exact); person 800 with contract 900 (annex 910 from
// 1 January to 14 March 2024 by the start day, annex 911 from 15 March 2024 exact, both
// with quarterly overtime periods) and contract 901 (annex 912 from 1 January 2024,
// exact, monthly periods).
const char* kSeed = R"sql(
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (200, 'Töö', 0, 'F', 'T', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (210, 'Puhkus', 1, 'F', 'F', 'F');
INSERT INTO TAB_TooHMeetod (UID, Name, THKuulub, PyhaHKoik) VALUES (700, 'Algus', 0, 'F');
INSERT INTO TAB_TooHMeetod (UID, Name, THKuulub, PyhaHKoik) VALUES (701, 'Täpne', 1, 'F');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (800, 'Mari', 'Maasikas');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (900, 800, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, Kuni, THMeetod, YHPeriood, YHPAlgKuu)
  VALUES (910, 900, 45292, 45365, 700, 3, 1);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, THMeetod, YHPeriood, YHPAlgKuu)
  VALUES (911, 900, 45366, 701, 3, 1);
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (901, 800, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, THMeetod, YHPeriood, YHPAlgKuu)
  VALUES (912, 901, 45292, 701, 1, 1);
)sql";

constexpr int kToo = 200, kPuhkus = 210;
constexpr int kLeping = 900, kTeineLeping = 901;
constexpr int kLisaAlgus = 910, kLisaTapne = 911, kTeineLisa = 912;

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db({QString::fromUtf8(kSeed)});
  return db;
}

using Session = test::SessionOn<Db>;

int MonthNo(int y, int m) { return y * 12 + m; }

// Writes the items through their contract and answers them.
void SaveThroughContract(TDataMngrFireBirdUIB& dm, int leping, std::initializer_list<IBOGraafikuItem> items) {
  GetBOOf<TBOTooleping>(dm, leping)->SaveGraafik(ListOf(items));
}

TEST(LisaCache, WindowOfThreePeriodsMovesToAFarMonthOnce) {
  Session s;
  auto lisa = GetBOOf<TBOToolepinguLisa>(*s.dm, kLisaTapne);
  int first = 0, length = 0;
  EXPECT_FALSE(lisa->GetCacheWindow(first, length));

  // May 2024 lies in the quarter April-June: the window would start with January, but
  // not before the annex's March, and holds nine months.
  const ILepingulisaKuuGraafik may = lisa->GetKuuGraafik(2024, 5);
  ASSERT_TRUE(may);
  ASSERT_TRUE(lisa->GetCacheWindow(first, length));
  EXPECT_EQ(std::pair(first, length), std::pair(MonthNo(2024, 3), 9));
  EXPECT_EQ(lisa->GetKuuGraafik(2024, 5), may);

  // Months the annex does not cover and years outside 1900..2100 answer nothing and keep
  // the cache.
  for (auto [y, m] : {std::pair{2024, 2}, std::pair{2150, 1}, std::pair{2024, 13}}) {
    EXPECT_FALSE(lisa->GetKuuGraafik(y, m)) << y << "-" << m;
    EXPECT_FALSE(lisa->GetKuuLisatasud(y, m)) << y << "-" << m;
  }
  ASSERT_TRUE(lisa->GetCacheWindow(first, length));
  EXPECT_EQ(std::pair(first, length), std::pair(MonthNo(2024, 3), 9));
  EXPECT_TRUE(lisa->IsKuuCached(2024, 5));

  // February 2026 (quarter January-March) moves the window to October 2025 and drops May.
  ASSERT_TRUE(lisa->GetKuuGraafik(2026, 2));
  ASSERT_TRUE(lisa->GetCacheWindow(first, length));
  EXPECT_EQ(std::pair(first, length), std::pair(MonthNo(2025, 10), 9));
  EXPECT_FALSE(lisa->IsKuuCached(2024, 5));
  EXPECT_NE(lisa->GetKuuGraafik(2024, 5), may);

  // The first annex ends on 14 March: its window stops with March.
  auto algus = GetBOOf<TBOToolepinguLisa>(*s.dm, kLisaAlgus);
  ASSERT_TRUE(algus->GetKuuGraafik(2024, 1));
  ASSERT_TRUE(algus->GetCacheWindow(first, length));
  EXPECT_EQ(std::pair(first, length), std::pair(MonthNo(2024, 1), 3));
  EXPECT_FALSE(algus->GetKuuGraafik(2024, 4));

  // ResetCache(0, 0) drops the window.
  lisa->ResetCache(0, 0);
  EXPECT_FALSE(lisa->GetCacheWindow(first, length));
}

TEST(LisaCache, AnnexWithoutOvertimePeriodKeepsTheAskedMonthAlone) {
  Session s;
  // Unsaved annexes: no period at all, and a counted period without a start date.
  for (auto [periood, alates] : {std::pair{0, Day(2024, 1, 1)}, std::pair{5, NoDate}}) {
    auto lisa = NewBOOf<TBOToolepinguLisa>(*s.dm);
    lisa->Tooleping.Set(GetBOOf<TBOTooleping>(*s.dm, kLeping));
    lisa->Alates.Set(alates);
    lisa->YleHPeriood.Set(periood);
    lisa->YleHPerAlgkuu.Set(1);
    int first = 0, length = 0;
    for (int kuu : {6, 7, 6}) {
      ASSERT_TRUE(lisa->GetKuuGraafik(2024, kuu)) << periood << " " << kuu;
      ASSERT_TRUE(lisa->GetCacheWindow(first, length));
      EXPECT_EQ(std::pair(first, length), std::pair(MonthNo(2024, kuu), 1)) << periood << " " << kuu;
    }
  }
}

// A night shift on 14 March (the last day of the start-day annex) and a day shift on
// 15 March (the first day of the exact annex).
TEST(LisaCache, DayMinutesUnderTheFlagsOfClipPeriod) {
  {
    Session s;
    SaveThroughContract(*s.dm, kLeping,
                        {NewItem(*s.dm, kLeping, Day(2024, 3, 14), 22 * 60, 480, kToo),
                         NewItem(*s.dm, kLeping, Day(2024, 3, 15), 8 * 60, 480, kToo)});
  }
  Session s;
  struct Case {
    int lisa;
    TIntDate day;
    std::uint8_t flags;  // ClipPeriod's answer for the day
    int minutes;
  };
  const Case cases[] = {
      {kLisaAlgus, Day(2024, 3, 13), 30, 0},
      {kLisaAlgus, Day(2024, 3, 14), 30, 480},  // the whole night shift on its start day
      {kLisaTapne, Day(2024, 3, 15), 62, 480},  // not the night shift's morning again
      {kLisaTapne, Day(2024, 3, 16), 63, 0},
  };
  for (const Case& c : cases) {
    auto lisa = GetBOOf<TBOToolepinguLisa>(*s.dm, c.lisa);
    TIntDate alates = c.day, kuni = c.day;
    std::uint8_t flags = 0;
    lisa->ClipPeriod(alates, kuni, flags);
    EXPECT_EQ(flags, c.flags) << c.lisa << " " << c.day;
    EXPECT_EQ(lisa->GetPaevaMinutid(c.day, flags, nullptr, nullptr), c.minutes) << c.lisa << " " << c.day;
  }
  // The exact count with the previous day's shift would take its six morning hours too.
  auto tapne = GetBOOf<TBOToolepinguLisa>(*s.dm, kLisaTapne);
  EXPECT_EQ(tapne->GetPaevaMinutid(Day(2024, 3, 15), 63, nullptr, nullptr), 480 + 360);
  // A day outside the annex's months has no month schedule.
  EXPECT_EQ(tapne->GetPaevaMinutid(Day(2024, 2, 15), 63, nullptr, nullptr), 0);

  // The contract's schedule over March joins both annexes' items, each once.
  auto leping = GetBOOf<TBOTooleping>(*s.dm, kLeping);
  const IBOList<TBOGraafikuItem> march = leping->GetGraafik(Day(2024, 3, 1), Day(2024, 3, 31), nullptr);
  ASSERT_TRUE(march);
  EXPECT_EQ(march->GetCount(), 2);
  const IBOList<TBOGraafikuItem> before = leping->GetGraafik(Day(2023, 1, 1), Day(2023, 12, 31), nullptr);
  EXPECT_FALSE(before);
}

// Night shifts on 31 May and 9 June 2025 (into the next mornings), a shift ending at the
// midnight before 9 June, and day shifts on 10 and 12 June, of contract 901.
TEST(LisaCache, RangeHoldsTheNightShiftOfTheDayBefore) {
  {
    Session s;
    SaveThroughContract(*s.dm, kTeineLeping,
                        {NewItem(*s.dm, kTeineLeping, Day(2025, 5, 31), 22 * 60, 480, kToo),
                         NewItem(*s.dm, kTeineLeping, Day(2025, 6, 8), 20 * 60, 240, kToo),
                         NewItem(*s.dm, kTeineLeping, Day(2025, 6, 9), 22 * 60, 480, kToo),
                         NewItem(*s.dm, kTeineLeping, Day(2025, 6, 10), 8 * 60, 240, kToo),
                         NewItem(*s.dm, kTeineLeping, Day(2025, 6, 12), 8 * 60, 480, kToo)});
  }
  struct Case {
    TIntDate alates, kuni;
    std::vector<TIntDate> days;  // Kuupaev of the items answered, in order
  };
  const Case cases[] = {
      {Day(2025, 6, 1), Day(2025, 6, 3), {Day(2025, 5, 31)}},  // the month before's night shift
      {Day(2025, 6, 10), Day(2025, 6, 12), {Day(2025, 6, 9), Day(2025, 6, 10), Day(2025, 6, 12)}},
      {Day(2025, 6, 9), Day(2025, 6, 10), {Day(2025, 6, 9), Day(2025, 6, 10)}},  // 8 June ends at midnight
      {Day(2025, 6, 11), Day(2025, 6, 12), {Day(2025, 6, 12)}},
      {Day(2025, 5, 31), Day(2025, 6, 1), {Day(2025, 5, 31)}},  // once, though both months hold it
      {Day(2025, 6, 2), Day(2025, 6, 9), {Day(2025, 6, 8), Day(2025, 6, 9)}},
  };
  Session s;
  auto lisa = GetBOOf<TBOToolepinguLisa>(*s.dm, kTeineLisa);
  auto leping = GetBOOf<TBOTooleping>(*s.dm, kTeineLeping);
  const auto days = [](const IBOList<TBOGraafikuItem>& items) {
    std::vector<TIntDate> out;
    for (int i = 0; items && i < items->GetCount(); ++i) out.push_back(items->GetItem(i)->Kuupaev());
    return out;
  };
  for (const Case& c : cases) {
    EXPECT_EQ(days(lisa->GetGraafik(c.alates, c.kuni, nullptr)), c.days) << "annex " << c.alates << ".." << c.kuni;
    EXPECT_EQ(days(leping->GetGraafik(c.alates, c.kuni, nullptr)), c.days) << "contract " << c.alates << ".." << c.kuni;
  }
}

TEST(LisaCache, SavedItemsResetExactlyTheirMonths) {
  Session s;
  auto lisa = GetBOOf<TBOToolepinguLisa>(*s.dm, kLisaTapne);
  const auto load = [&] {
    std::vector<ILepingulisaKuuGraafik> months;
    for (int kuu = 4; kuu <= 7; ++kuu) months.push_back(lisa->GetKuuGraafik(2024, kuu));
    return months;
  };
  const auto stillCached = [&](const std::vector<ILepingulisaKuuGraafik>& months) {
    QString out;
    for (int kuu = 4; kuu <= 7; ++kuu)
      out += lisa->IsKuuCached(2024, kuu) && lisa->GetKuuGraafik(2024, kuu) == months[kuu - 4] ? u'+' : u'-';
    return out;
  };

  auto months = load();
  auto item = NewItem(*s.dm, kLeping, Day(2024, 5, 10), 8 * 60, 480, kToo);
  SaveThroughContract(*s.dm, kLeping, {item});
  EXPECT_NE(item->GetID(), 0);
  EXPECT_EQ(stillCached(months), QStringLiteral("+-++"));
  const IBOList<TBOGraafikuItem> may = lisa->GetKuuItemid(2024, 5);
  ASSERT_TRUE(may);
  EXPECT_TRUE(may->Contains(item));

  // A shift of the last day of June running into July resets both months.
  months = load();
  SaveThroughContract(*s.dm, kLeping, {NewItem(*s.dm, kLeping, Day(2024, 6, 30), 22 * 60, 480, kToo)});
  EXPECT_EQ(stillCached(months), QStringLiteral("++--"));

  // A list of deletions alone is saved and resets the deleted item's month.
  months = load();
  GetBOOf<TBOTooleping>(*s.dm, kLeping)->SaveGraafik(nullptr, ListOf({item}));
  EXPECT_EQ(stillCached(months), QStringLiteral("+-++"));
  EXPECT_FALSE(lisa->GetKuuItemid(2024, 5));

  // Nothing to save: nothing is reset.
  months = load();
  GetBOOf<TBOTooleping>(*s.dm, kLeping)->SaveGraafik(nullptr, nullptr);
  EXPECT_EQ(stillCached(months), QStringLiteral("++++"));
  EXPECT_THROW(lisa->GetKuuItemid(2024, 13), vix::Exception);
}

TEST(LisaCache, PersonIsFreeOverBothContracts) {
  Session s;
  auto other = NewItem(*s.dm, kTeineLeping, Day(2024, 9, 3), 8 * 60, 480, kToo);
  auto night = NewItem(*s.dm, kLeping, Day(2024, 9, 4), 22 * 60, 480, kToo);
  SaveThroughContract(*s.dm, kTeineLeping, {other});
  SaveThroughContract(*s.dm, kLeping, {night});
  auto isik = GetBOOf<TBOIsik>(*s.dm, 800);

  struct Case {
    int leping;
    TIntDate day;
    int alg, kestus, tooliik;
    bool vaba;
    IBOGraafikuItem conflicting;
    bool aegVaba;  // the time alone, whatever the kinds
  };
  const Case cases[] = {
      {kLeping, Day(2024, 9, 3), 10 * 60, 120, kToo, false, other, false},         // inside the other contract's shift
      {kLeping, Day(2024, 9, 3), 16 * 60, 120, kToo, true, nullptr, true},         // right after it
      {kTeineLeping, Day(2024, 9, 5), 0, 480, kPuhkus, true, nullptr, false},      // vacation after the night shift
      {kTeineLeping, Day(2024, 9, 4), 23 * 60, 60, kPuhkus, false, night, false},  // the same day's shift
      {kTeineLeping, Day(2024, 9, 5), 0, 480, kToo, false, night, false},        // work into the night shift's morning
      {kTeineLeping, Day(2024, 9, 2), 20 * 60, 780, kToo, false, other, false},  // a night shift into the 3rd
  };
  for (const Case& c : cases) {
    auto item = NewItem(*s.dm, c.leping, c.day, c.alg, c.kestus, c.tooliik);
    IBOGraafikuItem conflicting = night;
    EXPECT_EQ(isik->IsItemVaba(item, nullptr, conflicting), c.vaba) << c.day << " " << c.alg;
    EXPECT_EQ(conflicting, c.conflicting) << c.day << " " << c.alg;
    EXPECT_EQ(isik->IsAegVaba(c.day, c.alg, c.kestus), c.aegVaba) << c.day << " " << c.alg;
  }
  // An item does not collide with itself.
  IBOGraafikuItem conflicting;
  EXPECT_TRUE(isik->IsItemVaba(other, nullptr, conflicting));
  EXPECT_FALSE(conflicting);
}

TEST(LisaCache, ContractWithACachedMonthIsFreedAfterRelease) {
  Session s;
  std::weak_ptr<TBOTooleping> weak;
  {
    auto item = NewItem(*s.dm, kTeineLeping, Day(2024, 10, 7), 8 * 60, 480, kToo);
    SaveThroughContract(*s.dm, kTeineLeping, {item});
    auto leping = GetBOOf<TBOTooleping>(*s.dm, kTeineLeping);
    const ILepingulisaKuuGraafik oct = leping->GetLisa(0)->GetKuuGraafik(2024, 10);
    ASSERT_TRUE(oct);
    ASSERT_EQ(oct->GetCount(), 1);
    EXPECT_EQ(oct->GetItem(0)->Tooleping(), leping);
    weak = leping;
    // Still held: a sweep keeps the contract (refreshed) and its month can be read again.
    s.dm->SweepCaches();
    ASSERT_FALSE(weak.expired());
    EXPECT_EQ(leping->GetLisa(0)->GetGraafik(Day(2024, 10, 7), Day(2024, 10, 7), nullptr)->GetCount(), 1);
  }
  s.dm->SweepCaches();
  EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace qor
