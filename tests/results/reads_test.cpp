// The reads behind the computations, counted where the program meets the database (the
// attachment's counters): a year's overtime against its norm reads the year's months
// and their plan states together once, and one annex's month is one transaction of one
// statement that stays prepared from one load to the next.
#include <gtest/gtest.h>

#include "dm/dm.h"
#include "fb/connection.h"
#include "lib/intdate.h"
#include "lib/months.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/kuugraafik.h"
#include "schedule/normtunnid.h"
#include "support/dmsession.h"
#include "support/seed.h"
#include "support/shorthand.h"
#include "support/testdb.h"

namespace qor {
namespace {

using namespace vix::opf;
using vix::TIntDate;
using vix::test::Day;

constexpr int kLeping = 940, kLisa = 950;

// Contract 940 (annex 950) from 1 January 2024, counted by schedule (method 310 of
// calendar 300, holidays 24 February and 24 December shortening the day before by 3
// hours), exact hours, periods of three months from January. Its schedule: in every
// month of 2024 and 2025 a day shift on the 10th and a night shift from 22:00 on the
// month's last day into the next month, but on 30 November 2025 a shift of 29 November
// from 09:20 on the next day (minute 2000) lasting 2000 minutes, which reaches 1 December.
QString Seed() {
  QString sql = QStringLiteral(
      "INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (200, 'Töö', 0, 'F', 'T', 'F');\n"
      "INSERT INTO TAB_Kalender (UID, Name) VALUES (300, 'Kalender');\n"
      "INSERT INTO TAB_Pyhad (UID, Name, Kalender, Liik, CalcAlgo, Kuu, Paev, AlgAasta, LopAasta, Lyhendus, Param) "
      "VALUES (301, 'Iseseisvus', 300, 1, 'calFixDate', 2, 24, 2000, 0, 180, 0);\n"
      "INSERT INTO TAB_Pyhad (UID, Name, Kalender, Liik, CalcAlgo, Kuu, Paev, AlgAasta, LopAasta, Lyhendus, Param) "
      "VALUES (302, 'Jõulud', 300, 1, 'calFixDate', 12, 24, 2000, 0, 180, 0);\n"
      "INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) "
      "VALUES (310, 'Graafik', 300, 1, 'F', 'T', 28);\n"
      "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (940, 'Mari', 'Maasikas');\n"
      "INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (940, 940, 45292);\n"
      "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, THMeetod, NHMeetod, NormPH, Koormus, YHPeriood, "
      "YHPAlgKuu) VALUES (950, 940, 45292, 701, 310, 480, 1, 3, 1);\n");
  const auto item = [&](TIntDate day, int alg, int kestus) {
    sql += QStringLiteral(
               "INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (940, %1, %2, %3, "
               "200);\n")
               .arg(day)
               .arg(alg)
               .arg(kestus);
  };
  for (int m = vix::lib::MonthNumber(2024, 1); m <= vix::lib::MonthNumber(2025, 12); ++m) {
    int aasta = 0, kuu = 0;
    vix::lib::YearMonthOfNumber(m, aasta, kuu);
    item(Day(aasta, kuu, 10), 8 * 60, 480);
    if (m != vix::lib::MonthNumber(2025, 11)) item(vix::lib::MonthLastDay(aasta, kuu), 22 * 60, 480);
  }
  item(Day(2025, 11, 29), 2000, 2000);
  return sql;
}

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db({QString::fromUtf8(test::kDayAndNightHoursSeed), Seed()});
  return db;
}

using Session = test::SessionOn<Db>;

TEST(Reads, AYearsOvertimeReadsItsMonthsTogetherOnce) {
  const TIntDate a = Day(2025, 1, 1), b = Day(2025, 12, 31);
  // The year's norm as its months give it one by one, in a session of its own.
  int expected = 0;
  {
    Session s;
    auto lisa = GetBOOf<TBOToolepinguLisa>(*s.dm, kLisa);
    for (int kuu = 1; kuu <= 12; ++kuu)
      expected +=
          lisa->GetNormtooaeg(vix::lib::MonthFirstDay(2025, kuu), vix::lib::MonthLastDay(2025, kuu))->Normtunnid;
    ASSERT_GT(expected, 0);
  }

  Session s;
  auto leping = GetBOOf<TBOTooleping>(*s.dm, kLeping);
  auto lisa = GetBOOf<TBOToolepinguLisa>(*s.dm, kLisa);
  // What the session reads once: the contract with its annexes, the work types and the
  // work-hours method of the items.
  leping->GetLisad();
  lisa->GetKuuGraafik(2024, 6);
  lisa->ResetCache(0, 0);
  vix::fb::Attachment& db = s.dm->GetDatabase();
  const vix::fb::Attachment::Counts before = db.counts();
  const INormtunnid norm = leping->GetNormtooaeg(a, b);
  const IYletunnid yle = leping->GetYletunnid(a, b, norm);
  const vix::fb::Attachment::Counts used = db.counts() - before;
  ASSERT_TRUE(yle);
  EXPECT_EQ(norm->Normtunnid, expected);
  // The twelve months in one statement, their plan states in another, the norm method's
  // calendar and its holidays of the years around: nothing per month, nothing written.
  EXPECT_LE(used.executes, 6u);
  EXPECT_LE(used.transactions, 6u);
  EXPECT_EQ(used.writeTransactions, 0u);
  // The quarterly window holds nine months; the read-ahead months keep the rest, so the
  // overtime after the norm read nothing again.
  for (int kuu = 1; kuu <= 12; ++kuu) EXPECT_TRUE(lisa->IsKuuCached(2025, kuu)) << kuu;

  // Asked again, the year reads nothing; a reset month alone is read again.
  const vix::fb::Attachment::Counts again = db.counts();
  leping->GetYletunnid(a, b, leping->GetNormtooaeg(a, b));
  EXPECT_EQ((db.counts() - again).executes, 0u);
  lisa->ResetKuu(2025, 7);
  EXPECT_FALSE(lisa->IsKuuCached(2025, 7));
  const vix::fb::Attachment::Counts reset = db.counts();
  EXPECT_EQ(leping->GetNormtooaeg(a, b)->Normtunnid, expected);
  EXPECT_TRUE(lisa->IsKuuCached(2025, 7));
  EXPECT_LE((db.counts() - reset).executes, 2u);
}

TEST(Reads, OneAnnexsMonthIsOneStatementKeptPrepared) {
  Session s;
  auto lisa = GetBOOf<TBOToolepinguLisa>(*s.dm, kLisa);
  lisa->GetKuuGraafik(2024, 6);  // the work types and the work-hours method of the items
  vix::fb::Attachment& db = s.dm->GetDatabase();
  const auto load = [&](int aasta, int kuu) {
    lisa->ResetCache(0, 0);
    const vix::fb::Attachment::Counts before = db.counts();
    const ILepingulisaKuuGraafik month = lisa->GetKuuGraafik(aasta, kuu);
    const vix::fb::Attachment::Counts used = db.counts() - before;
    EXPECT_EQ(used.transactions, 1u);
    EXPECT_EQ(used.writeTransactions, 0u);
    EXPECT_EQ(used.executes, 1u);
    return std::pair(month, used.prepares);
  };
  load(2025, 3);
  // The next load of any month prepares nothing.
  const auto [december, prepares] = load(2025, 12);
  EXPECT_EQ(prepares, 0u);
  // December: the shift of 29 November reaching 1 December, then the 10th and the 31st;
  // January 2025 the night shift from 31 December 2024 first.
  ASSERT_EQ(december->GetCount(), 3);
  EXPECT_EQ(december->GetItem(0)->Kuupaev(), Day(2025, 11, 29));
  EXPECT_EQ(december->GetItem(1)->Kuupaev(), Day(2025, 12, 10));
  EXPECT_EQ(december->GetItem(2)->Kuupaev(), Day(2025, 12, 31));
  const ILepingulisaKuuGraafik january = load(2025, 1).first;
  ASSERT_EQ(january->GetCount(), 3);
  EXPECT_EQ(january->GetItem(0)->Kuupaev(), Day(2024, 12, 31));
}

}  // namespace
}  // namespace qor
