// Norm hours of annexes for every norm-hours method, the deductions of absences, the hours
// by kind of a night shift and the hours worked on a run of public holidays, over an
// embedded database.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "dm/dm.h"
#include "lib/exception.h"
#include "lib/intdate.h"
#include "model/botnhmeetod.h"
#include "model/registers.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/normtunnid.h"
#include "schedule/tootajamatcher.h"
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

// Calendar 300 with the days off 30 April and 1 May (a run across the month boundary) and
// 24 June shortening its day before by 180 minutes, and Sunday 24 August 2025 shortening
// its day before by 60. Norm-hours methods 310..316 of
// calendar 300 with the method ordinals 0..6. Work types 200 work, 230 vacation, 240 sick
// leave, 250 suspension, 260 norm-reducing training. Work-hours methods 700 (hours of the
// shift's start day), 701 (exact) and 702 (exact, only the minutes inside a holiday count
// as holiday hours), all night 0-6, day 6-22, night 22-24 (the hour kinds, 700 and 701 from
// kDayAndNightHoursSeed). Methods 317 and 318 are by schedule and shorten a pre-holiday day
// by its items, 317 at most by its worked minutes.
// Persons 800 + n with contracts 900 + n, each with one annex 910 + n from 1 January 2025:
//  n = 0..6: norm-hours method 310 + n, NormpaevaH 480, Koormus 0.5 (fixed norm 9000 for
//            February 2025);
//  n = 7:    method 311 (by schedule), 450 minutes a day, Koormus 0.01;
//  n = 8:    method 311, exact work-hours method (the holiday runs);
//  n = 9:    method 311, start-day work-hours method (the night shift);
//  n = 10:   method 317, n = 11: method 318, n = 12: method 312 (Saturday before a holiday);
//  n = 13:   method 311 (more norm-reducing work than norm);
//  n = 14:   method 311, work-hours method 702 (a night shift into the holiday run).
// The annexes from n = 8 on work at full load.
const char* kSeed = R"sql(
INSERT INTO TAB_Kalender (UID, Name) VALUES (300, 'Test');
INSERT INTO TAB_Pyhad (UID, Name, Kalender, Liik, CalcAlgo, Kuu, Paev, AlgAasta, LopAasta, Lyhendus, Param)
  VALUES (301, 'Kevadpüha', 300, 1, 'calFixDate', 4, 30, 2000, 0, 0, 0);
INSERT INTO TAB_Pyhad (UID, Name, Kalender, Liik, CalcAlgo, Kuu, Paev, AlgAasta, LopAasta, Lyhendus, Param)
  VALUES (302, 'Maipüha', 300, 1, 'calFixDate', 5, 1, 2000, 0, 0, 0);
INSERT INTO TAB_Pyhad (UID, Name, Kalender, Liik, CalcAlgo, Kuu, Paev, AlgAasta, LopAasta, Lyhendus, Param)
  VALUES (303, 'Võidupüha', 300, 1, 'calFixDate', 6, 24, 2000, 0, 180, 0);
INSERT INTO TAB_Pyhad (UID, Name, Kalender, Liik, CalcAlgo, Kuu, Paev, AlgAasta, LopAasta, Lyhendus, Param)
  VALUES (304, 'Augustipüha', 300, 1, 'calFixDate', 8, 24, 2000, 0, 60, 0);
INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) VALUES (317, 'M1 max', 300, 1, 'F', 'T', 28);
INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) VALUES (318, 'M1 täis', 300, 1, 'F', 'F', 28);
INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) VALUES (310, 'M0', 300, 0, 'T', 'F', 28);
INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) VALUES (311, 'M1', 300, 1, 'T', 'F', 28);
INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) VALUES (312, 'M2', 300, 2, 'T', 'F', 28);
INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) VALUES (313, 'M3', 300, 3, 'T', 'F', 28);
INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) VALUES (314, 'M4', 300, 4, 'T', 'F', 28);
INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) VALUES (315, 'M5', 300, 5, 'T', 'F', 28);
INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) VALUES (316, 'M6', 300, 6, 'T', 'F', 28);
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (200, 'Töö', 0, 'F', 'T', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (230, 'Puhkus', 1, 'F', 'F', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (240, 'Haigus', 2, 'F', 'F', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (250, 'Peatatud', 5, 'F', 'F', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (260, 'Koolitus', 0, 'F', 'T', 'T');
INSERT INTO TAB_TooHMeetod (UID, Name, THKuulub, PyhaHKoik) VALUES (702, 'Täpne pühal', 1, 'T');
INSERT INTO TAB_TooHOsaPaevast (UID, Meetod, Liik, AlgMinut, Kestus) VALUES (730, 702, 601, 0, 360);
INSERT INTO TAB_TooHOsaPaevast (UID, Meetod, Liik, AlgMinut, Kestus) VALUES (731, 702, 600, 360, 960);
INSERT INTO TAB_TooHOsaPaevast (UID, Meetod, Liik, AlgMinut, Kestus) VALUES (732, 702, 601, 1320, 120);
)sql";

constexpr int kToo = 200, kPuhkus = 230, kHaigus = 240, kPeatatud = 250, kKoolitus = 260;
constexpr int kPaevaH = 600, kOoH = 601;

QString Seed() {
  QString sql = QString::fromUtf8(kSeed);
  auto add = [&](int n, int normMeetod, int tooMeetod, int normPH, const char* koormus) {
    sql += QStringLiteral("INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (%1, 'Mari', 'Maasikas %2');\n")
               .arg(800 + n)
               .arg(n);
    sql += QStringLiteral("INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (%1, %2, 45658);\n")
               .arg(900 + n)
               .arg(800 + n);
    sql += QStringLiteral(
               "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, THMeetod, NHMeetod, NormPH, Koormus, YHPeriood, "
               "YHPAlgKuu) VALUES (%1, %2, 45658, %3, %4, %5, %6, 3, 1);\n")
               .arg(910 + n)
               .arg(900 + n)
               .arg(tooMeetod)
               .arg(normMeetod)
               .arg(normPH)
               .arg(QString::fromUtf8(koormus));
  };
  for (int n = 0; n <= 6; ++n) add(n, 310 + n, 700, 480, "0.5");
  add(7, 311, 700, 450, "0.01");
  add(8, 311, 701, 480, "1");
  add(9, 311, 700, 480, "1");
  add(10, 317, 700, 480, "1");
  add(11, 318, 700, 480, "1");
  add(12, 312, 700, 480, "1");
  add(13, 311, 700, 480, "1");
  add(14, 311, 702, 480, "1");
  // The fixed norms of February 2025 (1 to 28 February).
  sql += QStringLiteral(
      "INSERT INTO TAB_Normtunnid (UID, LepLisa, NormH, Alates, Kuni) VALUES (950, 913, 9000, 45689, 45716);\n");
  sql += QStringLiteral(
      "INSERT INTO TAB_Normtunnid (UID, LepLisa, NormH, Alates, Kuni) VALUES (956, 916, 9000, 45689, 45716);\n");
  return sql;
}

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db({QString::fromUtf8(test::kDayAndNightHoursSeed), Seed()});
  return db;
}

using Session = test::SessionOn<Db>;

struct Item {
  int n;  // the contract 900 + n
  TIntDate day;
  int alg, kestus, tooliik;
};

// The schedules of all contracts, saved once.
void SaveSchedules() {
  static bool saved = false;
  if (saved) return;
  Session s;
  const Item items[] = {
      // February: one shift on Monday 3 February for every method's contract.
      {0, Day(2025, 2, 3), 8 * 60, 480, kToo},
      {1, Day(2025, 2, 3), 8 * 60, 480, kToo},
      {2, Day(2025, 2, 3), 8 * 60, 480, kToo},
      {3, Day(2025, 2, 3), 8 * 60, 480, kToo},
      {4, Day(2025, 2, 3), 8 * 60, 480, kToo},
      {5, Day(2025, 2, 3), 8 * 60, 480, kToo},
      {6, Day(2025, 2, 3), 8 * 60, 480, kToo},
      // March, by schedule at half load: vacation Monday 3rd and Saturday 8th, sick leave
      // Tuesday 4th and Wednesday 5th, suspension Thursday 6th, 90 minutes of training
      // on Friday 7th.
      {1, Day(2025, 3, 3), 8 * 60, 480, kPuhkus},
      {1, Day(2025, 3, 8), 8 * 60, 480, kPuhkus},
      {1, Day(2025, 3, 4), 8 * 60, 480, kHaigus},
      {1, Day(2025, 3, 5), 8 * 60, 480, kHaigus},
      {1, Day(2025, 3, 6), 8 * 60, 480, kPeatatud},
      {1, Day(2025, 3, 7), 8 * 60, 90, kKoolitus},
      // The same in March for the fixed-norm-by-schedule method: its day norm comes from
      // the month's norm.
      {6, Day(2025, 3, 3), 8 * 60, 480, kPuhkus},
      // A vacation day at load 0.01 of 450 minutes: 4.5 minutes.
      {7, Day(2025, 3, 3), 8 * 60, 480, kPuhkus},
      // Shifts on both holidays of the run and the day before it.
      {8, Day(2025, 4, 29), 8 * 60, 480, kToo},
      {8, Day(2025, 4, 30), 8 * 60, 480, kToo},
      {8, Day(2025, 5, 1), 9 * 60, 300, kToo},
      // A night shift from 20:00 for ten hours.
      {9, Day(2025, 3, 12), 20 * 60, 600, kToo},
      // Two hours on the day before 24 June, and on Saturday 23 August.
      {10, Day(2025, 6, 23), 10 * 60, 120, kToo},
      {11, Day(2025, 6, 23), 10 * 60, 120, kToo},
      {10, Day(2025, 8, 23), 10 * 60, 120, kToo},
      {12, Day(2025, 8, 23), 10 * 60, 120, kToo},
      // Ten hours of training on Monday 10 March.
      {13, Day(2025, 3, 10), 8 * 60, 600, kKoolitus},
      // From 20:00 on 30 April to 04:00 on 1 May.
      {14, Day(2025, 4, 30), 20 * 60, 480, kToo},
  };
  for (int n = 0; n <= 14; ++n) {
    const IBOTooleping leping = GetBOOf<TBOTooleping>(*s.dm, 900 + n);
    auto list = std::make_shared<TBaseBOList<TBOGraafikuItem>>();
    for (const Item& i : items)
      if (i.n == n) list->Add(NewItem(*s.dm, 900 + n, i.day, i.alg, i.kestus, i.tooliik));
    if (list->GetCount() > 0) leping->SaveGraafik(list);
  }
  saved = true;
}

struct Norm {
  int baasNorm, pyhad, puhkus, haigus, vahendavad, normtunnid;
  friend bool operator==(const Norm&, const Norm&) = default;
};

void PrintTo(const Norm& n, std::ostream* os) {
  *os << "{BaasNorm " << n.baasNorm << ", PyhadeVahendus " << n.pyhad << ", Puhkus " << n.puhkus << ", Haigus "
      << n.haigus << ", NormiVahendavad " << n.vahendavad << ", Normtunnid " << n.normtunnid << "}";
}

Norm NormOf(const INormtunnid& n) {
  EXPECT_TRUE(n);
  if (!n) return {};
  return {n->BaasNorm, n->PyhadeVahendus, n->Puhkus, n->Haigus, n->NormiVahendavad, n->Normtunnid};
}

TEST(Normtunnid, FebruaryWithTwentyWorkingDaysByEveryMethod) {
  SaveSchedules();
  Session s;
  const TIntDate a = Day(2025, 2, 1), b = Day(2025, 2, 28);
  struct Case {
    const char* meetod;
    int n;
    Norm norm;
  };
  const Case cases[] = {
      {"nhmPeatatud: no norm", 0, {0, 0, 0, 0, 0, 0}},
      {"nhmGraafik: 20 days of 480 at half load", 1, {9600, 0, 0, 0, 0, 4800}},
      {"nhmEkuniR: the same", 2, {9600, 0, 0, 0, 0, 4800}},
      {"nhmFix: the fixed norm as it stands", 3, {0, 0, 0, 0, 0, 9000}},
      {"nhmTooH: the worked minutes", 4, {0, 0, 0, 0, 0, 480}},
      {"nhmPlaanH: the worked minutes of a month without confirmed plan", 5, {0, 0, 0, 0, 0, 480}},
      {"nhmFixGraafik: the fixed norm at half load", 6, {9000, 0, 0, 0, 0, 4500}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meetod);
    auto lisa = GetBOOf<TBOToolepinguLisa>(*s.dm, 910 + c.n);
    EXPECT_EQ(NormOf(lisa->GetNormtooaeg(a, b)), c.norm);
    // The contract's norm is its one annex's.
    EXPECT_EQ(NormOf(GetBOOf<TBOTooleping>(*s.dm, 900 + c.n)->GetNormtooaeg(a, b)), c.norm);
  }
}

TEST(Normtunnid, RangesOutsideTheAnnexGiveZeros) {
  SaveSchedules();
  Session s;
  auto lisa = GetBOOf<TBOToolepinguLisa>(*s.dm, 911);
  EXPECT_EQ(NormOf(lisa->GetNormtooaeg(Day(2024, 12, 1), Day(2024, 12, 31))), (Norm{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(NormOf(lisa->GetNormtooaeg(Day(2025, 2, 10), Day(2025, 2, 9))), (Norm{0, 0, 0, 0, 0, 0}));
}

TEST(Normtunnid, AbsencesAndNormReducingWork) {
  SaveSchedules();
  Session s;
  struct Case {
    const char* what;
    int n;
    TIntDate a, b;
    Norm norm;
  };
  const Case cases[] = {
      // 21 working days, one of them suspended (480 off the base before the load); the
      // Saturday vacation deducts nothing; vacation and sickness at half load; 90
      // minutes of training.
      {"March by schedule", 1, Day(2025, 3, 1), Day(2025, 3, 31), {9600, 0, 240, 480, 90, 3990}},
      {"the vacation day alone", 1, Day(2025, 3, 3), Day(2025, 3, 3), {480, 0, 240, 0, 0, 0}},
      {"the vacation Saturday alone", 1, Day(2025, 3, 8), Day(2025, 3, 8), {0, 0, 0, 0, 0, 0}},
      {"the suspended day alone", 1, Day(2025, 3, 6), Day(2025, 3, 6), {0, 0, 0, 0, 0, 0}},
      {"the sick days", 1, Day(2025, 3, 4), Day(2025, 3, 7), {1440, 0, 0, 480, 90, 150}},
      // Without a fixed norm for March, NormpaevaH (480) is the month's norm: over 21
      // working days 22.857 a day, 11 at half load.
      {"fixed norm by schedule", 6, Day(2025, 3, 1), Day(2025, 3, 31), {480, 0, 11, 0, 0, 229}},
      // 4.5 minutes of a vacation day round to the even 4, the scaled base of 22.5 to 22.
      {"a half minute rounds to even", 7, Day(2025, 3, 3), Day(2025, 3, 7), {2250, 0, 4, 0, 0, 18}},
      {"more deductions than norm give no norm, not a negative one",
       13,
       Day(2025, 3, 10),
       Day(2025, 3, 10),
       {480, 0, 0, 0, 600, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto lisa = GetBOOf<TBOToolepinguLisa>(*s.dm, 910 + c.n);
    EXPECT_EQ(NormOf(lisa->GetNormtooaeg(c.a, c.b)), c.norm);
  }
}

TEST(Normtunnid, ShorteningBeforeAHoliday) {
  SaveSchedules();
  Session s;
  struct Case {
    const char* what;
    int n;
    TIntDate a, b;
    Norm norm;
  };
  // June 2025 has 20 working days (24 June is a holiday), August 21.
  const TIntDate j1 = Day(2025, 6, 1), j30 = Day(2025, 6, 30);
  const Case cases[] = {
      {"no work on the day before: nothing shortened", 1, j1, j30, {9600, 0, 0, 0, 0, 4800}},
      {"at most the worked 120 minutes", 10, j1, j30, {9600, 120, 0, 0, 0, 9480}},
      {"the whole 180 minutes", 11, j1, j30, {9600, 180, 0, 0, 0, 9420}},
      {"a range from the holiday does not take its day before", 10, Day(2025, 6, 24), j30, {1920, 0, 0, 0, 0, 1920}},
      {"a range ending on the day before takes it", 10, j1, Day(2025, 6, 23), {7680, 120, 0, 0, 0, 7560}},
      {"by schedule, a worked Saturday before a holiday",
       10,
       Day(2025, 8, 1),
       Day(2025, 8, 31),
       {10080, 60, 0, 0, 0, 10020}},
      {"working days, never a Saturday", 12, Day(2025, 8, 1), Day(2025, 8, 31), {10080, 0, 0, 0, 0, 10080}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(NormOf(GetBOOf<TBOToolepinguLisa>(*s.dm, 910 + c.n)->GetNormtooaeg(c.a, c.b)), c.norm);
  }
}

TEST(Normtunnid, NormReducingItemsOfTheMethod) {
  Session s;
  const IBOTooleping leping = GetBOOf<TBOTooleping>(*s.dm, 901);
  const auto matcher = GetBOOf<TBONormtundideMeetod>(*s.dm, 311)->GetNormiVahendajad();
  ASSERT_TRUE(matcher);
  // One matcher for every method.
  EXPECT_EQ(matcher, GetBOOf<TBONormtundideMeetod>(*s.dm, 316)->GetNormiVahendajad());
  const std::pair<int, bool> cases[] = {{4, true},          {7, true},        {kPeatatud, true}, {15, false},
                                        {kKoolitus, false}, {kPuhkus, false}, {kToo, false},     {0, false}};
  for (const auto& [tooliik, expected] : cases) {
    SCOPED_TRACE(tooliik);
    auto item = NewBOOf<TBOGraafikuItem>(*s.dm);
    item->SetTooleping(leping);
    if (tooliik != 0) item->Tooliik.Set(GetBOOf<TBOTooliik>(*s.dm, tooliik));
    EXPECT_EQ(matcher->MatchesGrItem(item), expected);
  }
}

TEST(Tootunnid, NightShiftSplitByHourKind) {
  SaveSchedules();
  Session s;
  auto lisa = GetBOOf<TBOToolepinguLisa>(*s.dm, 919);
  // 20:00 to 06:00: two day hours, eight night hours, all on the start day.
  EXPECT_EQ(HoursOf(lisa->GetTootunnid(Day(2025, 3, 12), Day(2025, 3, 12), nullptr)),
            (Hours{{kPaevaH, 120}, {kOoH, 480}}));
  EXPECT_EQ(HoursOf(lisa->GetTootunnid(Day(2025, 3, 13), Day(2025, 3, 13), nullptr)), Hours{});
}

TEST(PyhadeTunnid, RunOfHolidaysAcrossAMonthBoundary) {
  SaveSchedules();
  Session s;
  auto lisa = GetBOOf<TBOToolepinguLisa>(*s.dm, 918);
  auto leping = GetBOOf<TBOTooleping>(*s.dm, 908);
  struct Case {
    const char* what;
    TIntDate a, b;
    Hours tunnid;
  };
  const Case cases[] = {
      {"both months: each holiday on its own month's schedule", Day(2025, 4, 1), Day(2025, 5, 31), {{kPaevaH, 780}}},
      {"April alone", Day(2025, 4, 1), Day(2025, 4, 30), {{kPaevaH, 480}}},
      {"May alone", Day(2025, 5, 1), Day(2025, 5, 31), {{kPaevaH, 300}}},
      {"the days before", Day(2025, 4, 1), Day(2025, 4, 29), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(HoursOf(lisa->GetPyhadeTunnid(c.a, c.b, nullptr)), c.tunnid);
    EXPECT_EQ(HoursOf(leping->GetPyhadeTunnid(c.a, c.b, nullptr)), c.tunnid);
  }
}

TEST(PyhadeTunnid, ExactHolidayHoursOfAShiftAcrossTheMonthBoundary) {
  SaveSchedules();
  Session s;
  auto lisa = GetBOOf<TBOToolepinguLisa>(*s.dm, 924);
  struct Case {
    const char* what;
    TIntDate a, b;
    Hours tunnid;
  };
  const Case cases[] = {
      // 20:00-22:00 day, 22:00-24:00 night on 30 April, 00:00-04:00 night on 1 May.
      {"both months", Day(2025, 4, 1), Day(2025, 5, 31), {{kPaevaH, 120}, {kOoH, 360}}},
      {"April alone: up to midnight", Day(2025, 4, 1), Day(2025, 4, 30), {{kPaevaH, 120}, {kOoH, 120}}},
      {"May alone: from midnight", Day(2025, 5, 1), Day(2025, 5, 31), {{kOoH, 240}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(HoursOf(lisa->GetPyhadeTunnid(c.a, c.b, nullptr)), c.tunnid);
  }
}

TEST(PlaneeritudTunnid, NoCurrentPlanGivesNothing) {
  SaveSchedules();
  Session s;
  auto lisa = GetBOOf<TBOToolepinguLisa>(*s.dm, 918);
  EXPECT_EQ(HoursOf(lisa->GetPlaneeritudTunnid(Day(2025, 4, 1), Day(2025, 4, 30), nullptr)), Hours{});
  EXPECT_EQ(lisa->GetPlaneeritudTunnid(Day(2024, 4, 1), Day(2024, 4, 30), nullptr), nullptr);
}

}  // namespace
}  // namespace qor
