// Saved month plans as objects (caption, validation, state, the next plan) and the plan
// views of an annex and a contract: worked, norm and holiday hours over a range that starts
// before the plan range and ends after it, confirmed plans shown through the next changed
// plan or the live month, and views that outlive the handles they were made from.
#include "schedule/grsnapshot.h"

#include <gtest/gtest.h>

#include "dm/dm.h"
#include "lib/exception.h"
#include "lib/intdate.h"
#include "model/bocalcvar.h"
#include "model/registers.h"
#include "opf/validity.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/calcvarfilter.h"
#include "schedule/grplaan.h"
#include "schedule/grplaanitems.h"
#include "schedule/matchers.h"
#include "schedule/normtunnid.h"
#include "schedule/puhkusesaldo.h"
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
using test::ListOf;
using test::NewItem;
using vix::TIntDate;
using vix::test::Day;

// Calendar 300 with the public holiday 20 March (a Thursday in 2025), norm-hours method
// 311 by schedule over it. Work types 200 work (gives hours) and 230 vacation. Work-hours
// method 700 (a shift's hours belong to its start day; day hours 6-22). Persons 800 and
// 801 with contracts 900 and 901, each with one annex (910, 911) from 1 January 2025, 480
// minutes a day at full load. Plan names 150 "Suvi", 151 "A", 152 "B" and 153 "C".
const char* kSeed = R"sql(
INSERT INTO TAB_Kalender (UID, Name) VALUES (300, 'Test');
INSERT INTO TAB_Pyhad (UID, Name, Kalender, Liik, CalcAlgo, Kuu, Paev, AlgAasta, LopAasta, Lyhendus, Param)
  VALUES (301, 'Testpüha', 300, 1, 'calFixDate', 3, 20, 2000, 0, 0, 0);
INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) VALUES (311, 'M1', 300, 1, 'T', 'F', 28);
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (200, 'Töö', 0, 'F', 'T', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (230, 'Puhkus', 1, 'F', 'F', 'F');
INSERT INTO TAB_GrSnapshotName (UID, Name) VALUES (150, 'Suvi');
UPDATE OR INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (102, 'Puhkused', 0, 0, 'cvsGraafik') MATCHING (UID);
INSERT INTO TAB_GrSnapshotName (UID, Name) VALUES (151, 'A');
INSERT INTO TAB_GrSnapshotName (UID, Name) VALUES (152, 'B');
INSERT INTO TAB_GrSnapshotName (UID, Name) VALUES (153, 'C');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (800, 'Mari', 'Plaan');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (801, 'Jaan', 'Plaan');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (900, 800, 45658);
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (901, 801, 45658);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, THMeetod, NHMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu)
  VALUES (910, 900, 45658, 700, 311, 480, 1, 3, 1);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, THMeetod, NHMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu)
  VALUES (911, 901, 45658, 700, 311, 480, 1, 3, 1);
)sql";

constexpr int kToo = 200, kPuhkus = 230;
constexpr int kSuvi = 150, kA = 151, kB = 152, kC = 153;

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db({QString::fromUtf8(test::kDayAndNightHoursSeed), QString::fromUtf8(kSeed)});
  return db;
}

using Session = test::SessionOn<Db>;

// Contract 900: plan "Suvi" of March 2025 saved with shifts of 480 minutes on the 3rd,
// 10th, 17th and the holiday 20th and vacations on the 27th and 28th; then the live
// schedule: shifts on 17 February, 3, 10, 17 March, 240 minutes on the holiday 20 March,
// a shift on 24 March, a vacation on 26 March and a shift on 7 April.
void SaveSuvi() {
  static bool saved = false;
  if (saved) return;
  Session s;
  const IBOSnapshotName suvi = GetBOOf<TBOSnapshotName>(*s.dm, kSuvi);
  const auto at = [&](int m, int d, int kestus, int tooliik) {
    return NewItem(*s.dm, 900, Day(2025, m, d), 8 * 60, kestus, tooliik);
  };
  s.dm->SaveMonthScheduleTo(ListOf({at(3, 3, 480, kToo), at(3, 10, 480, kToo), at(3, 17, 480, kToo),
                                    at(3, 20, 480, kToo), at(3, 27, 480, kPuhkus), at(3, 28, 480, kPuhkus)}),
                            suvi, nullptr);
  GetBOOf<TBOTooleping>(*s.dm, 900)
      ->SaveGraafik(ListOf({at(2, 17, 480, kToo), at(3, 3, 480, kToo), at(3, 10, 480, kToo), at(3, 17, 480, kToo),
                            at(3, 20, 240, kToo), at(3, 24, 480, kToo), at(3, 26, 480, kPuhkus), at(4, 7, 480, kToo)}));
  saved = true;
}

int Kokku(const ITootunnid& t) { return t ? t->GetKokku() : 0; }

// Each root as "day@start+minutes", in list order.
QStringList Shape(const TBaseBOList<TBOGraafikuItem>& items) {
  QStringList out;
  for (int i = 0; i < items.GetCount(); ++i) {
    const IBOGraafikuItem x = items.GetItem(i);
    out << QStringLiteral("%1@%2+%3").arg(x->Kuupaev()).arg(x->AlgMinut()).arg(x->Kestus());
  }
  return out;
}

QList<TIntDate> Days(const IBOList<TBOGraafikuItem>& items) {
  QList<TIntDate> days;
  for (int i = 0; items && i < items->GetCount(); ++i) days << items->GetItem(i)->Kuupaev();
  return days;
}

// Plan "Suvi" of contract 900 replacing the live schedule from 5 to 28 March, asked from
// 15 February to 15 April: the annex 910 and the contract with their views.
struct SuviViews {
  Session s;
  IBOToolepinguLisa lisa = GetBOOf<TBOToolepinguLisa>(*s.dm, 910);
  IBOTooleping leping = GetBOOf<TBOTooleping>(*s.dm, 900);
  IBOSnapshotName suvi = GetBOOf<TBOSnapshotName>(*s.dm, kSuvi);
  TIntDate p1 = Day(2025, 3, 5), p2 = Day(2025, 3, 28), a = Day(2025, 2, 15), b = Day(2025, 4, 15);
  IGraafikugaObjektPtr view = lisa->GetGraafikugaObjekt(suvi, p1, p2);
  IGraafikugaObjektPtr contractView = leping->GetGraafikugaObjekt(suvi, p1, p2);
};

TEST(PlanView, PlanInsideItsRangeLiveOutsideForWorkedNormAndHolidayHours) {
  SaveSuvi();
  SuviViews v;
  const auto& [s, lisa, leping, suvi, p1, p2, a, b, view, contractView] = v;
  ASSERT_TRUE(std::dynamic_pointer_cast<TLepingulisaGraafikuSnapshot>(view));
  ASSERT_TRUE(std::dynamic_pointer_cast<TToolepinguGraafikuSnapshot>(contractView));

  // Worked: live 17 Feb and 3 Mar, the plan's 10th, 17th and the holiday's 480, live 7 Apr
  // (not the live 24 March nor the live 240 of the holiday).
  EXPECT_EQ(Kokku(lisa->GetTootunnid(a, b, nullptr)), 7 * 480 - 240);
  EXPECT_EQ(Kokku(view->GetTootunnid(a, b, nullptr)), 6 * 480);
  EXPECT_EQ(Kokku(contractView->GetTootunnid(a, b, nullptr)), 6 * 480);
  EXPECT_EQ(Kokku(contractView->GetPerioodiSummad(a, b)->GetTootunnid(nullptr)), 6 * 480);
  // Holiday hours of 20 March from the plan.
  EXPECT_EQ(Kokku(lisa->GetPyhadeTunnid(a, b, nullptr)), 240);
  EXPECT_EQ(Kokku(view->GetPyhadeTunnid(a, b, nullptr)), 480);
  EXPECT_EQ(Kokku(contractView->GetPyhadeTunnid(a, b, nullptr)), 480);

  // Norm: the same working days; the live vacation of the 26th lies in the plan range
  // and does not count, the plan's vacations of the 27th and 28th do.
  const INormtunnid live = lisa->GetNormtooaeg(a, b), plan = view->GetNormtooaeg(a, b);
  ASSERT_TRUE(live && plan);
  EXPECT_EQ(plan->BaasNorm, live->BaasNorm);
  EXPECT_EQ(live->Puhkus, 480);
  EXPECT_EQ(plan->Puhkus, 960);
  EXPECT_EQ(plan->Normtunnid, live->Normtunnid - 480);
  EXPECT_EQ(contractView->GetNormtooaeg(a, b)->Normtunnid, plan->Normtunnid);

  // Items and counts: live before, the plan's items inside, live after.
  const QList<TIntDate> planDays = {Day(2025, 2, 17), Day(2025, 3, 3),  Day(2025, 3, 10), Day(2025, 3, 17),
                                    Day(2025, 3, 20), Day(2025, 3, 27), Day(2025, 3, 28), Day(2025, 4, 7)};
  EXPECT_EQ(Days(view->GetGraafik(a, b, nullptr)), planDays);
  EXPECT_EQ(Days(contractView->GetGraafik(a, b, nullptr)), planDays);
  EXPECT_EQ(view->CountGrItems(1, a, b, nullptr), 6);  // the work roots
  EXPECT_EQ(lisa->CountGrItems(1, a, b, nullptr), 7);
  EXPECT_EQ(contractView->CountGrItems(2, a, b, nullptr), 6);
  // Planned hours are the current plan's whatever the view's plan (none here).
  EXPECT_EQ(Kokku(view->GetPlaneeritudTunnid(a, b, nullptr)), Kokku(lisa->GetPlaneeritudTunnid(a, b, nullptr)));

  // A range the plan range does not meet is answered as the live annex answers it.
  const TIntDate f1 = Day(2025, 2, 1), f2 = Day(2025, 2, 28);
  EXPECT_EQ(Kokku(view->GetTootunnid(f1, f2, nullptr)), 480);
  EXPECT_EQ(view->GetNormtooaeg(f1, f2)->Normtunnid, lisa->GetNormtooaeg(f1, f2)->Normtunnid);
  EXPECT_EQ(view->CountGrItems(0, f1, f2, nullptr), lisa->CountGrItems(0, f1, f2, nullptr));
  // A range before the annex gives nothing.
  EXPECT_EQ(view->GetTootunnid(Day(2024, 3, 1), Day(2024, 3, 31), nullptr), nullptr);
  EXPECT_EQ(view->GetGraafik(Day(2024, 3, 1), Day(2024, 3, 31), nullptr), nullptr);
  EXPECT_EQ(contractView->GetGraafik(Day(2024, 3, 1), Day(2024, 3, 31), nullptr)->GetCount(), 0);
}

// Stands in for the calculated variables: variable 102 takes the vacation items.
class PuhkusteTingimus : public ICalcVarFilterSource {
 public:
  ITootajaFilterMatcherPtr GetFilter(TBOCalcVar& muutuja) override {
    return muutuja.GetID() == PuhkusteCalcVarId ? filter : nullptr;
  }
  ITootajaFilterMatcherPtr filter = std::make_shared<TTooliigiKlassFilter>(tlPuhkus);
};

TEST(PlanView, OvertimeCountsDownAcrossThePlansBoundsAndTheBalanceTakesThePlansVacations) {
  SaveSuvi();
  SuviViews v;
  const auto& [s, lisa, leping, suvi, p1, p2, a, b, view, contractView] = v;
  // A norm of four shifts: live 17 February and 3 March, then the plan's 10th and 17th
  // use it up; the plan's holiday 20 March and the live 7 April are overtime. Live: the
  // norm ends on 17 March too, then 240 on the 20th, the 24th and 7 April.
  const auto norm = std::make_shared<TNormtundideInfo>();
  norm->Normtunnid = 4 * 480;
  const auto yle = [](const IYletunnid& y) { return y ? Kokku(y->GetYletunnid()) : -1; };
  EXPECT_EQ(yle(lisa->GetYletunnid(a, b, norm)), 240 + 2 * 480);
  EXPECT_EQ(yle(view->GetYletunnid(a, b, norm)), 2 * 480);
  EXPECT_EQ(yle(contractView->GetYletunnid(a, b, norm)), 2 * 480);
  // never used up: no overtime, the rest of the norm remains
  norm->Normtunnid = 10 * 480;
  const IYletunnid short_ = view->GetYletunnid(a, b, norm);
  ASSERT_TRUE(short_);
  EXPECT_EQ(short_->GetYletunnid(), nullptr);
  EXPECT_EQ(short_->GetYletundeKokku(), -(10 - 6) * 480);
  // the annex view's period overtime is its contract view's
  const IPerioodiYletunnid perA = view->GetPerioodiYletunnid(2025, 3),
                           perC = contractView->GetPerioodiYletunnid(2025, 3);
  ASSERT_TRUE(perA && perC);
  EXPECT_EQ(perA->GetYletundeKokku(), perC->GetYletundeKokku());

  // The balance on 31 March counts the plan's two vacation days in the plan's range, not
  // the live one of 26 March: one day less.
  PuhkusteTingimus tingimus;
  qor::test::TestCalcVarFilters().Use(&tingimus);
  const TIntDate m31 = Day(2025, 3, 31);
  const IPuhkuseSaldo live = leping->GetPuhkuseSaldo(m31), planned = contractView->GetPuhkuseSaldo(m31);
  qor::test::TestCalcVarFilters().Use(nullptr);
  ASSERT_TRUE(live && planned);
  EXPECT_EQ(live->GetSaldo().raw - planned->GetSaldo().raw, 10000);
  EXPECT_EQ(planned->GetPuhkused()->GetCount(), 2);
  // kept by the view: asked again, the same object without computing
  EXPECT_EQ(contractView->GetPuhkuseSaldo(m31), planned);
}

TEST(PlanView, OutlivesTheHandlesItWasMadeFromThroughACacheSweep) {
  SaveSuvi();
  Session s;
  const TIntDate a = Day(2025, 3, 1), b = Day(2025, 3, 31);
  IGraafikugaObjektPtr view;
  TBOToolepinguLisa* annex = nullptr;
  {
    const IBOToolepinguLisa lisa = GetBOOf<TBOToolepinguLisa>(*s.dm, 910);
    annex = lisa.get();
    view = lisa->GetGraafikugaObjekt(GetBOOf<TBOSnapshotName>(*s.dm, kSuvi), a, b);
  }
  s.dm->SweepCaches();
  // the annex is still the cached one and the view still reads its plan
  EXPECT_EQ(GetBOOf<TBOToolepinguLisa>(*s.dm, 910).get(), annex);
  EXPECT_EQ(Kokku(view->GetTootunnid(a, b, nullptr)), 4 * 480);
  EXPECT_EQ(Kokku(view->GetPyhadeTunnid(a, b, nullptr)), 480);
}

TEST(SavedPlan, ItemIsFreeAgainstThePlansItems) {
  SaveSuvi();
  Session s;
  const IBOTooleping leping = GetBOOf<TBOTooleping>(*s.dm, 900);
  const IBOSnapshotName suvi = GetBOOf<TBOSnapshotName>(*s.dm, kSuvi);
  struct Case {
    int day, alg, kestus;
    bool live, plan;  // free in the live schedule, free in the plan
  };
  const Case cases[] = {
      {10, 9 * 60, 60, false, false},    // both have the shift of the 10th
      {24, 9 * 60, 60, false, true},     // only the live schedule has the 24th
      {27, 9 * 60, 60, true, false},     // only the plan has the vacation of the 27th
      {20, 13 * 60, 60, true, false},    // the plan's shift of the 20th is the longer one
      {19, 20 * 60, 780, false, false},  // a night shift into the shifts of the 20th
      {25, 9 * 60, 60, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    const IBOGraafikuItem item = NewItem(*s.dm, 900, Day(2025, 3, c.day), c.alg, c.kestus, kToo);
    IBOGraafikuItem conflicting;
    EXPECT_EQ(leping->IsItemVaba(item, nullptr, conflicting), c.live);
    EXPECT_EQ(leping->IsItemVaba(item, suvi, conflicting), c.plan);
    EXPECT_EQ(conflicting != nullptr, !c.plan);
  }
}

TEST(SavedPlan, ConfirmedPlanShowsTheNextChangedPlanOrTheLiveMonth) {
  Session s;
  const IBOTooleping leping = GetBOOf<TBOTooleping>(*s.dm, 901);
  const IBOToolepinguLisa lisa = GetBOOf<TBOToolepinguLisa>(*s.dm, 911);
  leping->SaveGraafik(ListOf({NewItem(*s.dm, 901, Day(2025, 4, 7), 480, 480, kToo),
                              NewItem(*s.dm, 901, Day(2025, 4, 8), 480, 480, kToo),
                              NewItem(*s.dm, 901, Day(2025, 5, 5), 480, 480, kToo)}));
  const IBOSnapshotName planA = GetBOOf<TBOSnapshotName>(*s.dm, kA), planB = GetBOOf<TBOSnapshotName>(*s.dm, kB);
  const IBOSnapshotName planC = GetBOOf<TBOSnapshotName>(*s.dm, kC);
  // April confirmed as A, then as B; a live change after them turns B (the newest) into a
  // changed plan keeping the month as it was; A stays confirmed without items of its own.
  leping->SetKuuPlaaniOlek(kpmKinnita, 2025, 4, planA);
  leping->SetKuuPlaaniOlek(kpmKinnita, 2025, 4, planB);
  leping->SaveGraafik(ListOf({NewItem(*s.dm, 901, Day(2025, 4, 9), 480, 480, kToo)}));
  // May confirmed as C: nothing after it.
  leping->SetKuuPlaaniOlek(kpmKinnita, 2025, 5, planC);
  // A stand-alone plan of April made last is never a next plan.
  s.dm->SaveMonthScheduleTo(ListOf({NewItem(*s.dm, 901, Day(2025, 4, 15), 480, 60, kToo)}),
                            GetBOOf<TBOSnapshotName>(*s.dm, kSuvi), nullptr);

  Session t;
  const IBOToolepinguLisa annex = GetBOOf<TBOToolepinguLisa>(*t.dm, 911);
  const IBOList<TBOGraafikuSnapshot> plaanid = GetBOOf<TBOTooleping>(*t.dm, 901)->GetKuuPlaanid(2025, 4);
  ASSERT_TRUE(plaanid);
  IBOGraafikuSnapshot a, b, eraldi;
  for (int i = 0; i < plaanid->GetCount(); ++i) {
    const IBOGraafikuSnapshot p = plaanid->GetItem(i);
    const int id = p->Nimi()->GetID();
    (id == kA ? a : id == kB ? b : eraldi) = p;
  }
  ASSERT_TRUE(a && b && eraldi);
  EXPECT_EQ(a->Olek(), gsoKinnitatud);
  EXPECT_EQ(b->Olek(), gsoMuudetud);
  EXPECT_EQ(eraldi->Olek(), gsoStandalone);
  EXPECT_EQ(a->GetNextSnapshot(), b);
  EXPECT_EQ(b->GetNextSnapshot(), TBOGraafikuSnapshot::NoSnapshot());
  ASSERT_TRUE(eraldi->GetSnapshotKuuGraafik(annex));
  EXPECT_EQ(eraldi->GetSnapshotKuuGraafik(annex)->GetCount(), 1);

  const auto monthA = a->GetSnapshotKuuGraafik(annex), monthB = b->GetSnapshotKuuGraafik(annex);
  ASSERT_TRUE(monthA && monthB);
  EXPECT_EQ(Shape(*monthA), Shape(*monthB));
  EXPECT_EQ(monthA->GetCount(), 2);  // not the live shift of the 9th
  EXPECT_EQ(monthA->GetItem(0), monthB->GetItem(0));
  EXPECT_EQ(monthA->PlanName(), a->Nimi());
  EXPECT_EQ(annex->GetKuuGraafik(2025, 4)->GetCount(), 3);
  // Loaded together with other annexes' months, A resolves the same way.
  {
    Session u;
    const auto together = TBOToolepinguLisa::GetKuuGraafikud(
        {GetBOOf<TBOToolepinguLisa>(*u.dm, 910), GetBOOf<TBOToolepinguLisa>(*u.dm, 911)}, 2025, 4,
        GetBOOf<TBOSnapshotName>(*u.dm, kA));
    ASSERT_EQ(together.size(), 2u);
    EXPECT_EQ(together[0], nullptr);
    ASSERT_TRUE(together[1]);
    EXPECT_EQ(Shape(*together[1]), Shape(*monthA));
  }

  // C shows the live month itself: the live items, not copies under plan identities.
  const auto monthC = annex->GetPlaaniKuuGraafik(2025, 5, GetBOOf<TBOSnapshotName>(*t.dm, kC));
  ASSERT_TRUE(monthC);
  ASSERT_EQ(monthC->GetCount(), 1);
  EXPECT_EQ(monthC->GetItem(0), annex->GetKuuGraafik(2025, 5)->GetItem(0));
  EXPECT_EQ(Kokku(monthC->GetRangeTootunnid(Day(2025, 5, 1), Day(2025, 5, 31), kgfThkTapne, nullptr)), 480);
  // The database's own answer for such a plan gives the same live item, and for A the
  // plan items of B.
  const auto loadedC = TLepingulisaGrPlaanItems::CreateForMonth(annex, 2025, 5, GetBOOf<TBOSnapshotName>(*t.dm, kC));
  ASSERT_EQ(loadedC->GetCount(), 1);
  EXPECT_EQ(loadedC->GetItem(0), monthC->GetItem(0));
  const auto loadedA = TLepingulisaGrPlaanItems::CreateForMonth(annex, 2025, 4, a->Nimi());
  ASSERT_EQ(loadedA->GetCount(), 2);
  EXPECT_EQ(loadedA->GetItem(0), monthB->GetItem(0));
  EXPECT_TRUE(dynamic_cast<TBOPlaneeringuItem*>(loadedA->GetItem(0).get()));
}

TEST(SavedPlan, CaptionValidationAndStoredState) {
  SaveSuvi();
  Session s;
  const auto plan = NewBOOf<TBOGraafikuSnapshot>(*s.dm);
  plan->Nimi.Set(GetBOOf<TBOSnapshotName>(*s.dm, kSuvi));
  plan->Aasta.Set(2025);
  plan->Kuu.Set(3);
  EXPECT_EQ(plan->GetCaption(), QStringLiteral("märts 2025 Suvi"));

  struct Case {
    int aasta, kuu;
    QStringList messages;
  };
  const QString leping = QStringLiteral("Tööleping peab olema määratud");
  const Case cases[] = {
      {2100, 12, {leping}},
      {2000, 1, {leping}},
      {2101,
       0,
       {leping, QStringLiteral("Kuu peab olema vahemikus 1..12 (0)"),
        QStringLiteral("Aasta peab olema vahemikus 2000..2100 (2101)")}},
      {1999,
       13,
       {leping, QStringLiteral("Kuu peab olema vahemikus 1..12 (13)"),
        QStringLiteral("Aasta peab olema vahemikus 2000..2100 (1999)")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1-%2").arg(c.aasta).arg(c.kuu).toStdString());
    plan->Aasta.Set(c.aasta);
    plan->Kuu.Set(c.kuu);
    IBOValidityInfoList errors = std::make_shared<TBOValidityInfoList>(plan);
    EXPECT_FALSE(plan->IsValid(errors));
    QStringList messages;
    for (int i = 0; i < errors->GetCount(); ++i) messages << errors->GetItem(i)->GetMessage();
    EXPECT_EQ(messages, c.messages);
  }

  // The stored state takes 0..2; another value is refused and the state stays.
  plan->Setopf_Olek(gsoMuudetud);
  EXPECT_THROW_MSG(plan->Setopf_Olek(3), vix::Exception, "Value out of range: 3");
  EXPECT_THROW_MSG(plan->Setopf_Olek(-1), vix::Exception, "Value out of range: -1");
  EXPECT_EQ(plan->Olek(), gsoMuudetud);
  EXPECT_EQ(plan->opf_Olek(), 1);
}

}  // namespace
}  // namespace qor
