// Calculated variables over the January schedule of a contract in an embedded database:
// one variable of each kind with its value, the conditions compiled from their stored
// streams, the seeded vacation condition that the vacation balance asks for, and the
// errors of kinds that have no minutes.
#include "schedule/calcvar.h"

#include <gtest/gtest.h>

#include <cmath>

#include "dm/dm.h"
#include "model/bocalcvar.h"
#include "model/corecontext.h"
#include "model/filtertlepnode.h"
#include "model/ids.h"
#include "model/registers.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/calcvarfilter.h"
#include "schedule/filtertl2blr.h"
#include "schedule/matchers.h"
#include "support/dmsession.h"
#include "support/expect_throw.h"
#include "support/seed.h"
#include "support/shorthand.h"
#include "support/testcore.h"
#include "support/testdb.h"

namespace qor {
namespace {

using namespace vix::opf;
using vix::Currency;
using vix::TIntDate;
using vix::test::Day;

// Work types 200 work, 220 downtime (no worked hours), 230 vacation; calendar 300 with New
// Year's Day; norm-hours method 330 by the calendar (Monday to Friday), 28 vacation days a
// year. Person 800 with contract 900 from 1 January 2024: annex 910 exact hours (701),
// method 330. January 2024 items: Mon 1st (holiday) 08:00-12:00 work; Tue 2nd 08:00-16:00
// work; Wed 3rd 08:00-16:00 work with 10:00-11:00 downtime inside; Thu 4th 22:00-02:00
// work; Wed 10th vacation all day. Extra pays of kind 500 (60 min, 10.50) on the 5th and
// of kind 501 (30 min, 4.25) on the 20th. Variables: 1000 minutes (no condition), 1001
// night minutes (hour kind 601), 1002 public-holiday minutes, 1003 Thursday minutes, 1010
// items, 1011 shifts and 1012 days of downtime, 1020 norm, 1021 overtime of the range,
// 1022 overtime of the period, 1030 extra pays, 1040 vacation balance; their conditions are
// set by the tests (the stream is written by the program).
// Person 801 with contract 901 from 1 January 2024: annex 911 exact hours, the fixed-norm
// method 320 with 480 minutes in each of January, February and March, an overtime period of
// three months from January. Items: Mon 8 January 08:00-18:00, Mon 5 February 08:00-17:00;
// the stand-alone plan 970 of February (plan name 1) holds Tue 6 February 08:00-12:00.
const char* kSeed = R"sql(
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (200, 'Töö', 0, 'F', 'T', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (220, 'Luus', 4, 'F', 'F', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (230, 'Puhkus', 1, 'F', 'F', 'F');
INSERT INTO TAB_Kalender (UID, Name) VALUES (300, 'Test');
INSERT INTO TAB_Pyhad (UID, Name, Kalender, Liik, CalcAlgo, Kuu, Paev, AlgAasta, LopAasta, Lyhendus, Param)
  VALUES (301, 'Uusaasta', 300, 1, 'calFixDate', 1, 1, 2000, 0, 0, 0);
INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) VALUES (330, 'E-R', 300, 2, 'T', 'F', 28);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (800, 'Mari', 'Maasikas');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (900, 800, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, THMeetod, NHMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu)
  VALUES (910, 900, 45292, 701, 330, 480, 1, 1, 1);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (920, 900, 45292, 200, 480, 240);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (921, 900, 45293, 200, 480, 480);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (922, 900, 45294, 200, 480, 480);
INSERT INTO TAB_Graafik (UID, Parent, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (923, 922, 900, 45294, 220, 120, 60);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (924, 900, 45295, 200, 1320, 240);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (925, 900, 45301, 230, 0, 1440);
INSERT INTO TAB_LisatasuLiik (UID, Name) VALUES (500, 'Õhtutasu');
INSERT INTO TAB_LisatasuLiik (UID, Name) VALUES (501, 'Lisatasu');
INSERT INTO TAB_Lisatasu (UID, Tooleping, Kuupaev, Lisatasu, TooH, Summa) VALUES (950, 900, 45296, 500, 60, 10.5);
INSERT INTO TAB_Lisatasu (UID, Tooleping, Kuupaev, Lisatasu, TooH, Summa) VALUES (951, 900, 45311, 501, 30, 4.25);
INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) VALUES (320, 'Fix', 300, 3, 'T', 'F', 28);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (801, 'Jaan', 'Tamm');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (901, 801, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, THMeetod, NHMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu)
  VALUES (911, 901, 45292, 701, 320, 0, 1, 3, 1);
INSERT INTO TAB_Normtunnid (UID, LepLisa, NormH, Alates, Kuni) VALUES (960, 911, 480, 45292, 45322);
INSERT INTO TAB_Normtunnid (UID, LepLisa, NormH, Alates, Kuni) VALUES (961, 911, 480, 45323, 45351);
INSERT INTO TAB_Normtunnid (UID, LepLisa, NormH, Alates, Kuni) VALUES (962, 911, 480, 45352, 45382);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (930, 901, 45299, 200, 480, 600);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (931, 901, 45327, 200, 480, 540);
INSERT INTO TAB_GrSnapshot (UID, Name, Aasta, Kuu, Tooleping, Loodud, Olek) VALUES (970, 1, 2024, 2, 901, '2024-01-20', 2);
INSERT INTO TAB_GrSSGraafik (UID, GrSShot, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (971, 970, 45328, 200, 480, 240);
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (1000, 'Minutid', 0, 0, 'cvsGraafik');
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source, THLiik) VALUES (1001, 'Öö', 0, 0, 'cvsGraafik', 601);
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (1002, 'Pühad', 0, 1, 'cvsGraafik');
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (1003, 'Neljapäevad', 0, 0, 'cvsGraafik');
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (1010, 'Elemendid', 1, 0, 'cvsGraafik');
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (1011, 'Vahetused', 2, 0, 'cvsGraafik');
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (1012, 'Päevad', 3, 0, 'cvsGraafik');
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (1020, 'Norm', 4, 0, 'cvsGraafik');
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (1021, 'Kuu ületunnid 2', 5, 0, 'cvsGraafik');
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (1022, 'Perioodi ületunnid 2', 6, 0, 'cvsGraafik');
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (1030, 'Lisatasusumma', 8, 0, 'cvsLisatasu');
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (1040, 'Puhkusesaldo', 9, 0, 'cvsGraafik');
)sql";

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db({QString::fromUtf8(test::kDayAndNightHoursSeed), QString::fromUtf8(kSeed)});
  return db;
}
using Session = test::SessionOn<Db>;

std::shared_ptr<TTootajaFilterRootNode> Condition(TFilterMainObject mo, TFilterObjProperty prop, const TVariant& value,
                                                  TFilterTermOperator op) {
  auto root = std::make_shared<TTootajaFilterRootNode>(std::weak_ptr<IFilter>());
  root->AddTerm(mo, prop, value, op);
  return root;
}

// The conditions the tests give to variables of the seed, saved once.
void SaveConditions() {
  static bool saved = false;
  if (saved) return;
  test::SessionOn<Db> s;
  const struct {
    int id;
    std::shared_ptr<TTootajaFilterRootNode> condition;
  } conditions[] = {
      {1003, Condition(fmoGrItem, fopKuupaev, TVariant(4), ftoEq)},
      {1010, Condition(fmoGrItem, fopTooliik,
                       TVariant(std::static_pointer_cast<TBaseBO>(GetBOOf<TBOTooliik>(*s.dm, 220))), ftoEq)},
      {1011, Condition(fmoGrItem, fopTooliik,
                       TVariant(std::static_pointer_cast<TBaseBO>(GetBOOf<TBOTooliik>(*s.dm, 220))), ftoEq)},
      {1012, Condition(fmoGrVahetus, fopTooliigiKlass, TVariant(0), ftoEq)},
  };
  for (const auto& c : conditions) {
    auto variable = GetBOOf<TBOCalcVar>(*s.dm, c.id);
    variable->SetExpression(c.condition);
    variable->Save();
  }
  saved = true;
}

TEST(CalcVar, EachKindOverJanuary) {
  SaveConditions();
  Session s;
  auto leping = GetBOOf<TBOTooleping>(*s.dm, 900);
  const TIntDate j1 = Day(2024, 1, 1), j31 = Day(2024, 1, 31);
  auto value = [&](int id) { return TCalcVariable(GetBOOf<TBOCalcVar>(*s.dm, id)).GetKuuValue(*leping, 2024, 1); };

  const INormtunnid norm = leping->GetNormtooaeg(j1, j31);
  ASSERT_TRUE(norm);
  const IYletunnid yle = leping->GetYletunnid(j1, j31, norm);
  const IPerioodiYletunnid perYle = leping->GetPerioodiYletunnid(2024, 1);
  const IPuhkuseSaldo saldo = leping->GetPuhkuseSaldo(j31);
  ASSERT_TRUE(saldo);
  struct Case {
    const char* what;
    int id;
    int expected;
  };
  const Case cases[] = {
      // worked minutes: 240 + 480 + (480 - 60 downtime) + 240; the vacation gives none
      {"minutes", 1000, 1380},
      {"the seeded worked hours", TootunnidCalcVarId, 1380},
      {"night minutes only", 1001, 240},
      {"public-holiday minutes", 1002, 240},
      {"Thursday's minutes", 1003, 240},
      {"downtime items with activities", 1010, 1},
      {"downtime shifts", 1011, 0},
      {"days with a work shift", 1012, 4},
      {"norm", 1020, norm->GetNormtunnid()},
      {"overtime of the month", 1021, yle ? yle->GetYletundeKokku() : 0},
      {"overtime of the period", 1022, perYle ? perYle->GetYletundeKokku() : 0},
      {"extra-pay minutes", 1030, 90},
      {"vacation balance in whole days", 1040,
       static_cast<int>(std::nearbyintl(static_cast<long double>(saldo->GetSaldo().raw) / 10000.0L))},
  };
  for (const Case& c : cases) EXPECT_EQ(value(c.id), c.expected) << c.what;

  EXPECT_EQ(TCalcVariable(GetBOOf<TBOCalcVar>(*s.dm, 1030)).GetKuuRahaValue(*leping, 2024, 1),
            Currency::fromRaw(147500));
  EXPECT_EQ(TCalcVariable(GetBOOf<TBOCalcVar>(*s.dm, 1000)).GetKuuRahaValue(*leping, 2024, 1), Currency());
  EXPECT_EQ(TCalcVariable(GetBOOf<TBOCalcVar>(*s.dm, 1040)).GetRahaValue(*leping, j1, j31), saldo->GetSaldo());
  // 28 days a year accrued over January less the vacation day on the 10th
  EXPECT_EQ(saldo->GetSaldo(), Currency::fromRaw(std::llround(28.0 * 31 / 366 * 10000) - 10000));
}

// The program's own variables 1 to 10 against counts by hand, Mari's January and Jaan's
// January and February (both contracts whole).
TEST(CalcVar, TheProgramsOwnVariablesByHand) {
  Session s;
  auto mari = GetBOOf<TBOTooleping>(*s.dm, 900), jaan = GetBOOf<TBOTooleping>(*s.dm, 901);
  const struct {
    const char* what;
    TBOTooleping& contract;
    int month;
    int id;
    int expected;
  } cases[] = {
      // 240 + 480 + (480 - 60 downtime) + 240; the vacation gives none
      {"worked hours", *mari, 1, TootunnidCalcVarId, 1380},
      // 22 weekdays without New Year's Day, 8 hours each, less the vacation day
      {"norm", *mari, 1, NormHCalcVarId, 21 * 480},
      // the shortfall: 1380 worked and 60 of downtime against the norm
      {"the month's balance", *mari, 1, YleHCalcVarId, 1440 - 21 * 480},
      {"downtime", *mari, 1, TooluusCalcVarId, 60},
      {"New Year's Day 08:00-12:00", *mari, 1, PyhaHCalcVarId, 240},
      {"extra-pay minutes 60 + 30", *mari, 1, LisaTasuCalcVarId, 90},
      {"worked hours", *jaan, 2, TootunnidCalcVarId, 540},
      {"the fixed norm", *jaan, 2, NormHCalcVarId, 480},
      {"the month's overtime 540 - 480", *jaan, 2, YleHCalcVarId, 60},
      {"January's overtime 600 - 480 carried in", *jaan, 2, YleHSaldoKuuAlgusCalcVarId, 120},
      {"January and February 1140 - 960", *jaan, 2, YleHSaldoKuuLoppCalcVarId, 180},
      {"the whole period 1140 against its norm 1440", *jaan, 2, PerYHCalcVarId, -300},
      {"no holiday", *jaan, 2, PyhaHCalcVarId, 0},
      {"the plan's 6 February 08:00-12:00", *jaan, 2, PlaanHCalcVarId, 240},
      {"no extra pay", *jaan, 2, LisaTasuCalcVarId, 0},
      {"nothing before the period", *jaan, 1, YleHSaldoKuuAlgusCalcVarId, 0},
      {"January 600 - 480", *jaan, 1, YleHSaldoKuuLoppCalcVarId, 120},
      {"January's overtime", *jaan, 1, YleHCalcVarId, 120},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " " << c.what);
    EXPECT_EQ(TCalcVariable(GetBOOf<TBOCalcVar>(*s.dm, c.id)).GetKuuValue(c.contract, 2024, c.month), c.expected);
  }
  EXPECT_EQ(TCalcVariable(GetBOOf<TBOCalcVar>(*s.dm, LisaTasuCalcVarId)).GetKuuRahaValue(*mari, 2024, 1),
            Currency::fromRaw(147500));  // 10.50 + 4.25
}

TEST(CalcVar, ConditionsNarrowedByAnElementAndKindsWithoutMinutes) {
  SaveConditions();
  Session s;
  auto leping = GetBOOf<TBOTooleping>(*s.dm, 900);
  const TIntDate j1 = Day(2024, 1, 1), j31 = Day(2024, 1, 31);
  // The element keeps Tuesday only; with Thursday's condition nothing is left.
  auto tuesday = TTootajaFilterEngine::WrapGraafikuMatcher(
      [](const IBOGraafikuItem& item) { return item->Kuupaev() == Day(2024, 1, 2); });
  EXPECT_EQ(TCalcVariable(GetBOOf<TBOCalcVar>(*s.dm, 1000)).GetValue(*leping, j1, j31, tuesday), 480);
  EXPECT_EQ(TCalcVariable(GetBOOf<TBOCalcVar>(*s.dm, 1003)).GetValue(*leping, j1, j31, tuesday), 0);
  EXPECT_EQ(TCalcVariable(GetBOOf<TBOCalcVar>(*s.dm, 1030)).GetLisatasudeSummad(*leping, j1, j31)->GetSummaKokku(),
            Currency::fromRaw(147500));
  EXPECT_FALSE(TCalcVariable(GetBOOf<TBOCalcVar>(*s.dm, 1000)).GetLisatasudeSummad(*leping, j1, j31));
  EXPECT_THROW_MSG(TCalcVariable(GetBOOf<TBOCalcVar>(*s.dm, 1020)).GetElemendiTundideSumma(*leping, j1, j31, tuesday),
                   vix::Exception, "Unknown calcvar kind: cvkNormH");
  // Several objects: the annex and its contract count the same items twice.
  auto lisa = GetBOOf<TBOToolepinguLisa>(*s.dm, 910);
  TCalcVariable minutid(GetBOOf<TBOCalcVar>(*s.dm, 1000));
  EXPECT_EQ(minutid.SumValue({leping, lisa}, j1, j31), 2 * 1380);
  EXPECT_EQ(minutid.SumTundideSumma({leping, lisa}, j1, j31)->GetKokku(), 2 * 1380);
}

// The condition is kept as a filter stream: written by the save, read back as the same
// tree, compiled once; variable 102 of the database picks the vacation items.
TEST(CalcVar, ConditionsStoredAsStreams) {
  SaveConditions();
  {
    Session s;
    auto thursday = GetBOOf<TBOCalcVar>(*s.dm, 1003);
    EXPECT_FALSE(thursday->BLR().isEmpty());
    EXPECT_EQ(thursday->Expression()->GetDebugText(),
              Condition(fmoGrItem, fopKuupaev, TVariant(4), ftoEq)->GetDebugText());
    const ITootajaFilterMatcherPtr filter = GetCalcVarFilter(*thursday);
    EXPECT_EQ(GetCalcVarFilter(*thursday), filter);
    // A new condition drops the compiled one.
    thursday->SetExpression(Condition(fmoGrItem, fopKuupaev, TVariant(2), ftoEq));
    EXPECT_NE(GetCalcVarFilter(*thursday), filter);
    EXPECT_FALSE(GetCalcVarFilter(*GetBOOf<TBOCalcVar>(*s.dm, 1000)));
    EXPECT_EQ(GetCalcVarFilter(*GetBOOf<TBOCalcVar>(*s.dm, TootunnidCalcVarId)), SharedTootunnidFilter());
  }
  Session s;
  auto puhkused = GetBOOf<TBOCalcVar>(*s.dm, PuhkusteCalcVarId);
  EXPECT_EQ(puhkused->Name(), QStringLiteral("Puhkused"));
  QByteArray stream;
  {
    auto written = NewBOOf<TBOCalcVar>(*s.dm);
    written->SetExpression(Condition(fmoGrItem, fopTooliigiKlass, TVariant(1), ftoEq));
    stream = written->StreamForSave();
  }
  EXPECT_EQ(puhkused->BLR().toHex().toStdString(), stream.toHex().toStdString());
  ASSERT_TRUE(puhkused->Expression());
  EXPECT_EQ(puhkused->Expression()->GetDebugText(),
            Condition(fmoGrItem, fopTooliigiKlass, TVariant(1), ftoEq)->GetDebugText());
  // The program's source answers the vacation balance.
  ASSERT_TRUE(CoreContext().CalcVarFilters);
  auto leping = GetBOOf<TBOTooleping>(*s.dm, 900);
  auto vacation = GetBOOf<TBOGraafikuItem>(*s.dm, 925), work = GetBOOf<TBOGraafikuItem>(*s.dm, 921);
  const ITootajaFilterMatcherPtr filter = CalcVarFilter(*puhkused, "test");
  EXPECT_TRUE(filter->MatchesGrItem(vacation));
  EXPECT_FALSE(filter->MatchesGrItem(work));
}

}  // namespace
}  // namespace qor
