// Overtime of annexes and contracts over an embedded database: the norm counted down
// through a month's schedule, the downtime and overtime-pay hours lowering a shortfall,
// night shifts at the ends of the range, and the overtime of an accounting period of
// three months that joins two annexes across a year.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "dm/dm.h"
#include "model/registers.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/kuugraafik.h"
#include "schedule/normtunnid.h"
#include "support/dmsession.h"
#include "support/items.h"
#include "support/seed.h"
#include "support/shorthand.h"
#include "support/testdb.h"

namespace qor {
namespace {

using namespace vix::opf;
using test::Hours;
using test::HoursOf;
using test::NewItem;
using vix::TIntDate;
using vix::test::Day;

// Work types 200 work and 220 downtime; pay type 400 an overtime pay type; calendar 300
// and the fixed-norm method 320. All annexes count by the fixed norm from 1 January 2024:
//  contract 920: annex 930 exact (work-hours method 701), monthly periods, open-ended;
//  contract 921: annex 931 by the shift's start day (700), monthly periods, open-ended;
//  contract 922: periods of three months beginning in February (November..January):
//                annex 932 exact up to 15 December 2024, annex 933 exact from 16
//                December, with the fixed norms 600 of November, 300 of 1..15 December,
//                300 of 16..31 December and 600 of January 2025;
//  contract 923: annex 934 exact up to 30 June 2024, no annex after it.
const char* kSeed = R"sql(
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (200, 'Töö', 0, 'F', 'T', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (220, 'Luus', 4, 'F', 'F', 'F');
INSERT INTO TAB_Tasuliik (UID, Name, Yletunnid) VALUES (400, 'Ületunnitasu', 'T');
INSERT INTO TAB_Kalender (UID, Name) VALUES (300, 'Test');
INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) VALUES (320, 'Fix', 300, 3, 'T', 'F', 28);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (810, 'Mari', 'Maasikas');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (811, 'Jaan', 'Tamm');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (812, 'Juhan', 'Kask');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (813, 'Kati', 'Karu');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (920, 810, 45292);
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (921, 811, 45292);
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (922, 812, 45292);
INSERT INTO TAB_Tooleping (UID, Isik, Alates, Kuni) VALUES (923, 813, 45292, 45473);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, THMeetod, NHMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu)
  VALUES (930, 920, 45292, 701, 320, 0, 1, 1, 1);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, THMeetod, NHMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu)
  VALUES (931, 921, 45292, 700, 320, 0, 1, 1, 1);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, Kuni, THMeetod, NHMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu)
  VALUES (932, 922, 45292, 45641, 701, 320, 0, 1, 3, 2);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, THMeetod, NHMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu)
  VALUES (933, 922, 45642, 701, 320, 0, 1, 3, 2);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, Kuni, THMeetod, NHMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu)
  VALUES (934, 923, 45292, 45473, 701, 320, 0, 1, 1, 1);
INSERT INTO TAB_Normtunnid (UID, LepLisa, NormH, Alates, Kuni) VALUES (960, 932, 600, 45597, 45626);
INSERT INTO TAB_Normtunnid (UID, LepLisa, NormH, Alates, Kuni) VALUES (961, 932, 300, 45627, 45641);
INSERT INTO TAB_Normtunnid (UID, LepLisa, NormH, Alates, Kuni) VALUES (962, 933, 300, 45642, 45657);
INSERT INTO TAB_Normtunnid (UID, LepLisa, NormH, Alates, Kuni) VALUES (963, 933, 600, 45658, 45688);
)sql";

constexpr int kToo = 200, kTooluus = 220, kYleTasu = 400;
constexpr int kPaevaH = 600, kOoH = 601;

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db({QString::fromUtf8(test::kDayAndNightHoursSeed), QString::fromUtf8(kSeed)});
  return db;
}

using Session = test::SessionOn<Db>;

// The schedules, saved once. Contract 920 in April 2024: day shifts on the 2nd and the
// 10th (480 minutes each), downtime on the 15th (120), four hours of overtime-pay work on
// the 20th, and a night shift from 22:00 on the 30th into May. Contract 921: the same
// night shift. Contract 922: 480 minutes on 5 November, 3 and 27 December 2024, and 600
// on 10 January 2025. Contract 923: a night shift from 22:00 on 31 January.
void SaveSchedules() {
  static bool saved = false;
  if (saved) return;
  Session s;
  const IBOGraafikuItem tasuga = NewItem(*s.dm, 920, Day(2024, 4, 20), 8 * 60, 240, kToo);
  tasuga->Tasuliik.Set(GetBOOf<TBOTasuliik>(*s.dm, kYleTasu));
  GetBOOf<TBOTooleping>(*s.dm, 920)
      ->SaveGraafik(test::ListOf({NewItem(*s.dm, 920, Day(2024, 4, 2), 8 * 60, 480, kToo),
                                  NewItem(*s.dm, 920, Day(2024, 4, 10), 8 * 60, 480, kToo),
                                  NewItem(*s.dm, 920, Day(2024, 4, 15), 10 * 60, 120, kTooluus), tasuga,
                                  NewItem(*s.dm, 920, Day(2024, 4, 30), 22 * 60, 480, kToo)}));
  GetBOOf<TBOTooleping>(*s.dm, 921)
      ->SaveGraafik(test::ListOf({NewItem(*s.dm, 921, Day(2024, 4, 30), 22 * 60, 480, kToo)}));
  GetBOOf<TBOTooleping>(*s.dm, 922)
      ->SaveGraafik(test::ListOf({NewItem(*s.dm, 922, Day(2024, 11, 5), 8 * 60, 480, kToo),
                                  NewItem(*s.dm, 922, Day(2024, 12, 3), 8 * 60, 480, kToo),
                                  NewItem(*s.dm, 922, Day(2024, 12, 27), 8 * 60, 480, kToo),
                                  NewItem(*s.dm, 922, Day(2025, 1, 10), 8 * 60, 600, kToo)}));
  GetBOOf<TBOTooleping>(*s.dm, 923)
      ->SaveGraafik(test::ListOf({NewItem(*s.dm, 923, Day(2024, 1, 31), 22 * 60, 480, kToo)}));
  saved = true;
}

INormtunnid NormOf(int minutes) {
  auto norm = std::make_shared<TNormtundideInfo>();
  norm->Normtunnid = minutes;
  return norm;
}

TEST(Yletunnid, MonthAgainstAFixedNorm) {
  SaveSchedules();
  Session s;
  auto lisa = GetBOOf<TBOToolepinguLisa>(*s.dm, 930);
  auto algus = GetBOOf<TBOToolepinguLisa>(*s.dm, 931);
  auto leping = GetBOOf<TBOTooleping>(*s.dm, 920);
  const TIntDate a1 = Day(2024, 4, 1), a30 = Day(2024, 4, 30), m1 = Day(2024, 5, 1), m31 = Day(2024, 5, 31);
  struct Case {
    const char* what;
    IGraafikugaObjekt* objekt;
    TIntDate alates, kuni;
    int norm;
    Hours yletunnid, tooluus, yleTasu;
    int kokku;
  };
  // 1080 minutes count down the norm in April: 480 on the 2nd, 480 on the 10th (8:00 to
  // 16:00) and 22:00 to midnight on the 30th; the overtime-pay work of the 20th does not.
  const Case cases[] = {
      {"used up on the 10th at 10:00", lisa.get(), a1, a30, 600, {{kPaevaH, 360}, {kOoH, 120}}, {}, {}, 480},
      {"the contract alike", leping.get(), a1, a30, 600, {{kPaevaH, 360}, {kOoH, 120}}, {}, {}, 480},
      {"used up by the last minute", lisa.get(), a1, a30, 1080, {}, {}, {}, 0},
      // 420 short: the downtime's 120 and the overtime-pay work's 240 leave 60.
      {"never used up", lisa.get(), a1, a30, 1500, {}, {{kPaevaH, 120}}, {{kPaevaH, 240}}, -60},
      {"shortfall covered", leping.get(), a1, a30, 1300, {}, {{kPaevaH, 120}}, {{kPaevaH, 240}}, 0},
      {"norm 0: every minute", lisa.get(), a1, a30, 0, {{kPaevaH, 960}, {kOoH, 120}}, {}, {}, 1080},
      {"a negative norm as 0", lisa.get(), a1, a30, -50, {{kPaevaH, 960}, {kOoH, 120}}, {}, {}, 1080},
      // The night shift across the period end: the exact annex splits it at midnight,
      // the start-day annex takes it whole into April.
      {"exact, May", lisa.get(), m1, m31, 0, {{kOoH, 360}}, {}, {}, 360},
      {"start day, April", algus.get(), a1, a30, 0, {{kOoH, 480}}, {}, {}, 480},
      {"start day, May", algus.get(), m1, m31, 0, {}, {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const IYletunnid y = c.objekt->GetYletunnid(c.alates, c.kuni, NormOf(c.norm));
    ASSERT_TRUE(y);
    EXPECT_EQ(HoursOf(y->GetYletunnid()), c.yletunnid);
    EXPECT_EQ(HoursOf(y->GetTooluusiTunnid()), c.tooluus);
    EXPECT_EQ(HoursOf(y->GetYleTasuTunnid()), c.yleTasu);
    EXPECT_EQ(y->GetYletundeKokku(), c.kokku);
    EXPECT_EQ(y->GetNormInfo()->Normtunnid, c.norm);
  }

  // The answer covers the range clipped to the annex / the contract.
  for (IGraafikugaObjekt* o :
       {static_cast<IGraafikugaObjekt*>(lisa.get()), static_cast<IGraafikugaObjekt*>(leping.get())}) {
    const auto y =
        std::dynamic_pointer_cast<TPerioodiYletundideInfo>(o->GetYletunnid(Day(2023, 6, 1), a30, NormOf(600)));
    ASSERT_TRUE(y);
    EXPECT_EQ(std::pair(y->GetAlates(), y->GetKuni()), std::pair(Day(2024, 1, 1), a30));
    EXPECT_EQ(y->GetYletundeKokku(), 480);
    // Outside the validity and without a norm: nothing.
    EXPECT_FALSE(o->GetYletunnid(Day(2023, 1, 1), Day(2023, 12, 31), NormOf(600)));
    EXPECT_FALSE(o->GetYletunnid(a1, a30, nullptr));
  }
}

TEST(Yletunnid, CountdownsAndTheZeroPoint) {
  SaveSchedules();
  Session s;
  auto lisa = GetBOOf<TBOToolepinguLisa>(*s.dm, 930);
  const TIntDate a1 = Day(2024, 4, 1), a30 = Day(2024, 4, 30);
  std::uint32_t remaining = 600;
  // Without a matcher every minute that gives hours counts, the overtime-pay work too:
  // after 10:00 on the 10th the rest of April and the night shift's May morning.
  EXPECT_EQ(HoursOf(lisa->CountdownMinutes(remaining, a1, Day(2024, 5, 31), nullptr)),
            (Hours{{kPaevaH, 360 + 240}, {kOoH, 120 + 360}}));
  EXPECT_EQ(remaining, 0u);
  // The norm runs out on the 10th at 10:00; not within the range when too large.
  remaining = 600;
  EXPECT_DOUBLE_EQ(lisa->FindZeroPoint(remaining, a1, a30, kgfThkTapne, nullptr), Day(2024, 4, 10) + 10.0 / 24);
  EXPECT_EQ(remaining, 0u);
  remaining = 5000;
  EXPECT_EQ(lisa->FindZeroPoint(remaining, a1, a30, kgfThkTapne, nullptr), vix::NoDate);
  EXPECT_EQ(remaining, 5000u - 1320u);
}

TEST(Yletunnid, ANightShiftInsideTheRangeCountsOnce) {
  SaveSchedules();
  Session s;
  // The annex ends with the range and no annex continues it: the night shift of 31
  // January still splits at the month boundary inside the range.
  auto lisa = GetBOOf<TBOToolepinguLisa>(*s.dm, 934);
  const IYletunnid y = lisa->GetYletunnid(Day(2024, 1, 1), Day(2024, 6, 30), NormOf(0));
  ASSERT_TRUE(y);
  EXPECT_EQ(HoursOf(y->GetYletunnid()), (Hours{{kOoH, 480}}));
  EXPECT_EQ(HoursOf(lisa->GetTootunnid(Day(2024, 1, 1), Day(2024, 6, 30), nullptr)), (Hours{{kOoH, 480}}));
  // Counted as items, shifts and days alike: once, over the whole range and over the two
  // months it touches.
  for (int kind = 0; kind <= 2; ++kind) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(lisa->CountGrItems(kind, Day(2024, 1, 1), Day(2024, 6, 30), nullptr), 1);
    EXPECT_EQ(lisa->CountGrItems(kind, Day(2024, 1, 31), Day(2024, 2, 1), nullptr), 1);
    EXPECT_EQ(GetBOOf<TBOTooleping>(*s.dm, 923)->CountGrItems(kind, Day(2024, 1, 1), Day(2024, 6, 30), nullptr), 1);
  }
}

TEST(Yletunnid, PeriodOfThreeMonthsAcrossTheYear) {
  SaveSchedules();
  Session s;
  auto leping = GetBOOf<TBOTooleping>(*s.dm, 922);
  // November..January joins both annexes; the norm of 1800 runs out on 10 January at
  // 14:00 after 1440 minutes of the earlier months.
  for (const auto& [aasta, kuu] : {std::pair(2024, 11), std::pair(2024, 12), std::pair(2025, 1)}) {
    SCOPED_TRACE(kuu);
    const IPerioodiYletunnid y = leping->GetPerioodiYletunnid(aasta, kuu);
    ASSERT_TRUE(y);
    EXPECT_EQ(std::pair(y->GetAlates(), y->GetKuni()), std::pair(Day(2024, 11, 1), Day(2025, 1, 31)));
    EXPECT_EQ(y->GetNormInfo()->Normtunnid, 1800);
    EXPECT_EQ(HoursOf(y->GetYletunnid()), (Hours{{kPaevaH, 240}}));
    EXPECT_EQ(y->GetYletundeKokku(), 240);
  }
  // An annex answers its contract's period overtime.
  const IPerioodiYletunnid lisaY = GetBOOf<TBOToolepinguLisa>(*s.dm, 932)->GetPerioodiYletunnid(2025, 1);
  ASSERT_TRUE(lisaY);
  EXPECT_EQ(lisaY->GetYletundeKokku(), 240);
  // August..October has no norm and no work.
  const IPerioodiYletunnid syksus = leping->GetPerioodiYletunnid(2024, 9);
  ASSERT_TRUE(syksus);
  EXPECT_EQ(std::pair(syksus->GetAlates(), syksus->GetKuni()), std::pair(Day(2024, 8, 1), Day(2024, 10, 31)));
  EXPECT_EQ(syksus->GetYletundeKokku(), 0);
  // December 2023 lies in the period November..January that the first annex begins in
  // January; no annex accounts for May..July 2023.
  const IPerioodiYletunnid enne = leping->GetPerioodiYletunnid(2023, 12);
  ASSERT_TRUE(enne);
  EXPECT_EQ(std::pair(enne->GetAlates(), enne->GetKuni()), std::pair(Day(2024, 1, 1), Day(2024, 1, 31)));
  EXPECT_FALSE(leping->GetPerioodiYletunnid(2023, 6));
}

}  // namespace
}  // namespace qor
