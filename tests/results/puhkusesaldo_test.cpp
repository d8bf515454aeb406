// The vacation balance of contracts over an embedded database: from a recorded balance
// and from none (one year at a time back to the contract's start), suspended annexes,
// norm-reducing days, leap and common years, and the kept balance dropped by a schedule
// change.
#include "schedule/puhkusesaldo.h"

#include <gtest/gtest.h>

#include <memory>

#include "dm/dm.h"
#include "model/bocalcvar.h"
#include "model/boisik.h"
#include "model/puudumised.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/calcvarfilter.h"
#include "schedule/matchers.h"
#include "support/dmsession.h"
#include "support/expect_throw.h"
#include "support/items.h"
#include "support/seed.h"
#include "support/shorthand.h"
#include "support/testcore.h"
#include "support/testdb.h"

namespace qor {
namespace {

using namespace vix::opf;
using test::NewItem;
using vix::Currency;
using vix::TIntDate;
using vix::test::Day;

// Work types 200 work and 230 vacation; norm-hours methods 330 by schedule and 331
// suspended (nhmPeatatud), both 28 vacation days a year; calculated variable 102 (the
// vacation items). Work type 4 (norm-reducing absence) comes with the database.
//  contract 940 (person 830) from 1 March 2022: annex 950 to 30 June 2023, annex 951
//    suspended in July and August 2023, annex 952 from 1 September 2023;
//  contract 941 (person 831) from 1 January 2023 with one annex; the person's balance of
//    10 days recorded on 1 June 2024;
//  contract 942 (person 832) from 1 January 2024 with one annex.
const char* kSeed = R"sql(
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (200, 'Töö', 0, 'F', 'T', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (230, 'Puhkus', 1, 'F', 'F', 'F');
INSERT INTO TAB_Kalender (UID, Name) VALUES (300, 'Test');
INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) VALUES (330, 'Graafik', 300, 1, 'T', 'F', 28);
INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) VALUES (331, 'Peatatud', 300, 0, 'T', 'F', 28);
UPDATE OR INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (102, 'Puhkused', 0, 0, 'cvsGraafik') MATCHING (UID);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (830, 'Mari', 'Maasikas');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (831, 'Jaan', 'Tamm');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (832, 'Juhan', 'Kask');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (940, 830, 44621);
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (941, 831, 44927);
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (942, 832, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, Kuni, THMeetod, NHMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu)
  VALUES (950, 940, 44621, 45107, 701, 330, 480, 1, 1, 1);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, Kuni, THMeetod, NHMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu)
  VALUES (951, 940, 45108, 45169, 701, 331, 480, 1, 1, 1);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, THMeetod, NHMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu)
  VALUES (952, 940, 45170, 701, 330, 480, 1, 1, 1);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, THMeetod, NHMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu)
  VALUES (953, 941, 44927, 701, 330, 480, 1, 1, 1);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, THMeetod, NHMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu)
  VALUES (954, 942, 45292, 701, 330, 480, 1, 1, 1);
INSERT INTO TAB_PuhkuseSaldo (UID, Isik, Kuupaev, Saldo) VALUES (970, 831, 45444, 10);
)sql";

constexpr int kToo = 200, kPuhkus = 230, kNormiVahendav = 4;

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db({QString::fromUtf8(test::kDayAndNightHoursSeed), QString::fromUtf8(kSeed)});
  return db;
}

using Session = test::SessionOn<Db>;

// Stands in for the calculated variables: the condition of variable 102 takes the items
// of vacation work types.
class PuhkusteTingimus : public ICalcVarFilterSource {
 public:
  ITootajaFilterMatcherPtr GetFilter(TBOCalcVar& muutuja) override {
    return muutuja.GetID() == PuhkusteCalcVarId ? filter : nullptr;
  }
  ITootajaFilterMatcherPtr filter = std::make_shared<TTooliigiKlassFilter>(tlPuhkus);
};

// Contract 940: a norm-reducing day on 10 May 2022, vacation on 4 and 5 July 2022, on 10
// July 2023 (suspended) and 2 October 2023, and two vacation items on 4 March 2024; a
// shift on 11 May 2022. Contract 941: vacation on 10 June 2024.
void SaveSchedules() {
  static bool saved = false;
  if (saved) return;
  Session s;
  GetBOOf<TBOTooleping>(*s.dm, 940)
      ->SaveGraafik(test::ListOf({NewItem(*s.dm, 940, Day(2022, 5, 10), 0, 1440, kNormiVahendav),
                                  NewItem(*s.dm, 940, Day(2022, 5, 11), 8 * 60, 480, kToo),
                                  NewItem(*s.dm, 940, Day(2022, 7, 4), 8 * 60, 480, kPuhkus),
                                  NewItem(*s.dm, 940, Day(2022, 7, 5), 8 * 60, 480, kPuhkus),
                                  NewItem(*s.dm, 940, Day(2023, 7, 10), 8 * 60, 480, kPuhkus),
                                  NewItem(*s.dm, 940, Day(2023, 10, 2), 8 * 60, 480, kPuhkus),
                                  NewItem(*s.dm, 940, Day(2024, 3, 4), 8 * 60, 240, kPuhkus),
                                  NewItem(*s.dm, 940, Day(2024, 3, 4), 13 * 60, 240, kPuhkus)}));
  GetBOOf<TBOTooleping>(*s.dm, 941)
      ->SaveGraafik(test::ListOf({NewItem(*s.dm, 941, Day(2024, 6, 10), 8 * 60, 480, kPuhkus)}));
  saved = true;
}

class LepinguPuhkuseSaldo : public testing::Test {
 protected:
  void SetUp() override {
    SaveSchedules();
    qor::test::TestCalcVarFilters().Use(&tingimus_);
  }
  void TearDown() override { qor::test::TestCalcVarFilters().Use(nullptr); }
  PuhkusteTingimus tingimus_;
};

Currency Paevi(std::int64_t tenThousandths) { return Currency::fromRaw(tenThousandths); }

TEST_F(LepinguPuhkuseSaldo, FromNoRecordedBalanceYearByYear) {
  Session s;
  auto leping = GetBOOf<TBOTooleping>(*s.dm, 940);
  // 2022 (365 days): 1 March..31 December is 306 days less the norm-reducing day,
  // 28 x 305 / 365 = 23.3973 days, less two vacation days.
  // 2023: 28 x 181 / 365 = 13.8849 to 30 June, nothing while suspended (its vacation
  // not taken off), 28 x 122 / 365 = 9.3589 from 1 September less one vacation day.
  // 2024 (366 days): 28 x 182 / 366 = 13.9235 to 30 June less the two items of 4 March.
  struct Case {
    TIntDate kuupaev;
    std::int64_t saldo, muutus;
    int paevi, puhkusi;
    TIntDate alates;
  };
  const Case cases[] = {
      {Day(2022, 12, 31), 213973, 213973, 305, 2, Day(2022, 3, 1)},
      {Day(2023, 8, 15), 213973 + 138849, 138849, 181, 0, Day(2023, 1, 1)},
      {Day(2023, 12, 31), 213973 + 222438, 222438, 303, 1, Day(2023, 1, 1)},
      {Day(2024, 6, 30), 213973 + 222438 + 119235, 119235, 182, 2, Day(2024, 1, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(vix::lib::DecodeDate(c.kuupaev).Year);
    const IPuhkuseSaldo saldo = leping->GetPuhkuseSaldo(c.kuupaev);
    ASSERT_TRUE(saldo);
    EXPECT_EQ(saldo->GetSaldo(), Paevi(c.saldo));
    EXPECT_EQ(saldo->GetMuutus(), Paevi(c.muutus));
    EXPECT_EQ(saldo->GetPaevi(), c.paevi);
    EXPECT_EQ(saldo->GetPuhkused() ? saldo->GetPuhkused()->GetCount() : 0, c.puhkusi);
    EXPECT_EQ(saldo->GetAlates(), c.alates);
    EXPECT_EQ(saldo->GetKuupaev(), c.kuupaev);
    EXPECT_FALSE(saldo->GetAlgSaldo());
  }
  // The balance of 30 June 2024 starts from the two year ends before it.
  const IPuhkuseSaldo juuni = leping->GetPuhkuseSaldo(Day(2024, 6, 30));
  ASSERT_TRUE(juuni->GetEelmineSaldo());
  EXPECT_EQ(juuni->GetEelmineSaldo()->GetKuupaev(), Day(2023, 12, 31));
  ASSERT_TRUE(juuni->GetEelmineSaldo()->GetEelmineSaldo());
  EXPECT_EQ(juuni->GetEelmineSaldo()->GetEelmineSaldo()->GetKuupaev(), Day(2022, 12, 31));
  EXPECT_FALSE(juuni->GetEelmineSaldo()->GetEelmineSaldo()->GetEelmineSaldo());
  // Another date of 2024 starts from the same kept balance of 31 December 2023.
  const IPuhkuseSaldo maarts = leping->GetPuhkuseSaldo(Day(2024, 3, 31));
  ASSERT_TRUE(maarts);
  EXPECT_EQ(maarts->GetEelmineSaldo(), juuni->GetEelmineSaldo());
  // Outside the contract: nothing.
  EXPECT_FALSE(leping->GetPuhkuseSaldo(Day(2022, 2, 28)));
  // An annex answers its contract's balance.
  EXPECT_EQ(GetBOOf<TBOToolepinguLisa>(*s.dm, 952)->GetPuhkuseSaldo(Day(2024, 6, 30))->GetSaldo(), Paevi(555646));
}

TEST_F(LepinguPuhkuseSaldo, FromARecordedBalance) {
  Session s;
  auto leping = GetBOOf<TBOTooleping>(*s.dm, 941);
  // 10 days recorded on 1 June, 28 x 30 / 366 = 2.2951 accrued over 1..30 June, one
  // vacation day.
  const IPuhkuseSaldo juuni = leping->GetPuhkuseSaldo(Day(2024, 6, 30));
  ASSERT_TRUE(juuni);
  EXPECT_EQ(juuni->GetSaldo(), Paevi(100000 + 22951 - 10000));
  ASSERT_TRUE(juuni->GetAlgSaldo());
  EXPECT_EQ(juuni->GetAlgSaldo()->GetID(), 970);
  EXPECT_FALSE(juuni->GetEelmineSaldo());
  EXPECT_EQ(juuni->GetAlates(), Day(2024, 6, 1));
  EXPECT_EQ(juuni->GetPaevi(), 30);
  // Before the recorded balance: the whole of 2023 (28 days), then 28 x 152 / 366.
  const IPuhkuseSaldo mai = leping->GetPuhkuseSaldo(Day(2024, 5, 31));
  ASSERT_TRUE(mai);
  EXPECT_FALSE(mai->GetAlgSaldo());
  EXPECT_EQ(mai->GetSaldo(), Paevi(280000 + 116284));
}

TEST_F(LepinguPuhkuseSaldo, KeptUntilTheScheduleChanges) {
  Session s;
  auto leping = GetBOOf<TBOTooleping>(*s.dm, 942);
  // 28 x 91 / 366 = 6.9617 days to 31 March 2024.
  const IPuhkuseSaldo enne = leping->GetPuhkuseSaldo(Day(2024, 3, 31));
  ASSERT_TRUE(enne);
  EXPECT_EQ(enne->GetSaldo(), Paevi(69617));
  EXPECT_EQ(leping->GetPuhkuseSaldo(Day(2024, 3, 31)), enne);
  EXPECT_EQ(leping->GetPuhkuseSaldoCache(), enne);

  // A vacation item of the year drops the kept balance; the next answer counts it.
  leping->SaveGraafik(test::ListOf({NewItem(*s.dm, 942, Day(2024, 3, 20), 8 * 60, 480, kPuhkus)}));
  EXPECT_FALSE(leping->GetPuhkuseSaldoCache());
  const IPuhkuseSaldo parast = leping->GetPuhkuseSaldo(Day(2024, 3, 31));
  ASSERT_TRUE(parast);
  EXPECT_NE(parast, enne);
  EXPECT_EQ(parast->GetSaldo(), Paevi(59617));
  // Another date replaces the kept balance.
  const IPuhkuseSaldo veebruar = leping->GetPuhkuseSaldo(Day(2024, 2, 29));
  EXPECT_EQ(leping->GetPuhkuseSaldoCache(), veebruar);
}

TEST_F(LepinguPuhkuseSaldo, ARecordedBalanceChangesTheKeptAnswer) {
  Session s;
  auto leping = GetBOOf<TBOTooleping>(*s.dm, 942);
  const TIntDate aprill = Day(2024, 4, 30);
  // 28 x 30 / 366 = 2.2951 days over April.
  const IPuhkuseSaldo enne = leping->GetPuhkuseSaldo(aprill);
  ASSERT_TRUE(enne);
  const Currency algus = enne->GetSaldo();
  // A balance of 5 days recorded on 1 April: the next answer starts from it.
  auto kirje = NewBOOf<TBOPuhkuseSaldo>(*s.dm);
  kirje->Isik.Set(leping->Isik());
  kirje->Kuupaev.Set(Day(2024, 4, 1));
  kirje->Saldo.Set(Paevi(50000));
  kirje->Save();
  const IPuhkuseSaldo parast = leping->GetPuhkuseSaldo(aprill);
  ASSERT_TRUE(parast);
  EXPECT_EQ(parast->GetSaldo(), Paevi(50000 + 22951));
  EXPECT_NE(parast->GetSaldo(), algus);
  // The record's days changed: again.
  kirje->Saldo.Set(Paevi(60000));
  kirje->Save();
  EXPECT_EQ(leping->GetPuhkuseSaldo(aprill)->GetSaldo(), Paevi(60000 + 22951));
}

TEST_F(LepinguPuhkuseSaldo, RefusedWithoutTheVacationCondition) {
  Session s;
  auto leping = GetBOOf<TBOTooleping>(*s.dm, 942);
  // Variable 102 without a condition would take every item as a vacation day.
  tingimus_.filter = nullptr;
  EXPECT_THROW_MSG(leping->GetPuhkuseSaldo(Day(2024, 1, 31)), vix::Exception,
                   "TBOTooleping.GetPuhkuseSaldo: calculated variable 102 has no condition for the vacation items");
  qor::test::TestCalcVarFilters().UseNone();
  EXPECT_THROW_MSG(leping->GetPuhkuseSaldo(Day(2024, 1, 31)), vix::Exception,
                   "TBOTooleping.GetPuhkuseSaldo: waits on the calculated variables (the condition of calculated "
                   "variable 102)");
  EXPECT_FALSE(leping->GetPuhkuseSaldoCache());
}

}  // namespace
}  // namespace qor
