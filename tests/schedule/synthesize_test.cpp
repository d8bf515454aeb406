// Synthesis of a schedule from a saved plan and a saved log of worked shifts, over a real
// database: the synthesized items of a few days as a table, a log shift that meets no
// planned shift under each no-match rule (and saved through the schedule manager), the
// cut of a log shift by filtered hours, and a failed rule-set save.
#include <gtest/gtest.h>

#include "dm/dm.h"
#include "fb/error.h"
#include "model/bocalcvar.h"
#include "model/filtertlepnode.h"
#include "model/registers.h"
#include "model/tooajaanal.h"
#include "opf/dm.h"
#include "schedule/bogritem.h"
#include "schedule/bogrmerge.h"
#include "schedule/botooleping.h"
#include "schedule/calcvar.h"
#include "schedule/calcvarfilter.h"
#include "schedule/grgenereerimine.h"
#include "schedule/grplaan.h"
#include "schedule/matchers.h"
#include "support/dmsession.h"
#include "support/expect_throw.h"
#include "support/items.h"
#include "support/shorthand.h"
#include "support/testcore.h"
#include "support/testdb.h"
#include "syntfixture.h"

namespace qor {
namespace {

using namespace vix::opf;
using test::ListOf;
using test::NewItem;
using vix::TIntDate;
using vix::test::Day;

constexpr int kToo = 200, kPaus = 201, kVahetus = 220, kPuhkus = 230, kPlaan = 151, kLogi = 152;
constexpr int kPlanVar = 700, kLogiVar = 701, kSplitVar = 702, kOwnVar = 703;

vix::test::TestDatabase& Db() { return test::SynthesisDb(); }
using Session = test::SessionOn<Db>;

// Stands in for the calculated variables: every variable counts worked hours.
class TootunnidTingimus : public ICalcVarFilterSource {
 public:
  ITootajaFilterMatcherPtr GetFilter(TBOCalcVar&) override { return SharedTootunnidFilter(); }
};

struct WithConditions : ::testing::Test {
  TootunnidTingimus tingimus;
  void SetUp() override { qor::test::TestCalcVarFilters().Use(&tingimus); }
  void TearDown() override { qor::test::TestCalcVarFilters().Use(nullptr); }
};

// The conditions the program installs: each variable's stored condition.
struct WithProgramConditions : ::testing::Test {
  void SetUp() override { qor::test::TestCalcVarFilters().Use(nullptr); }
};

TIntDate March(int d) { return Day(2025, 3, d); }
TIntDate April(int d) { return Day(2025, 4, d); }

// Shifts (day of the month of 2025, start, minutes, work type) saved into plan `plan` of
// contract `leping`; March unless another month is given.
struct Shift {
  int day, alg, kestus, tooliik;
};
void SavePlan(Session& s, int leping, int plan, std::initializer_list<Shift> shifts, int kuu = 3) {
  auto items = std::make_shared<TBaseBOList<TBOGraafikuItem>>();
  for (const Shift& x : shifts) items->Add(NewItem(*s.dm, leping, Day(2025, kuu, x.day), x.alg, x.kestus, x.tooliik));
  s.dm->SaveMonthScheduleTo(items, GetBOOf<TBOSnapshotName>(*s.dm, plan), nullptr);
}

// An item and its activities: "day@start+minutes/work type{activities}", the day of the
// month that begins on `first` (March) for a root, the start from the parent's for an
// activity.
QString Tree(TBOGraafikuItem& x, TIntDate first = March(1)) {
  QString t = x.Parent() ? QString() : QStringLiteral("%1@").arg(x.Kuupaev() - first + 1);
  t += QStringLiteral("%1+%2/%3").arg(x.AlgMinut()).arg(x.Kestus()).arg(x.Tooliik() ? x.Tooliik()->GetID() : 0);
  if (x.ChildCount() == 0) return t;
  QStringList children;
  for (int i = 0; i < x.ChildCount(); ++i) children << Tree(*x.GetChild(i), first);
  return t + u'{' + children.join(u',') + u'}';
}
QStringList Trees(const TBaseBOList<TBOGraafikuItem>& list, TIntDate first = March(1)) {
  QStringList out;
  for (int i = 0; i < list.GetCount(); ++i) out << Tree(*list.GetItem(i), first);
  return out;
}

IBOGrSynthesisRule NewSet(Session& s, TLogiItemSplitKind kind, TLogiItemSplitRule rule, TLogiItemSplitRuleOperator op) {
  auto set = NewBOOf<TBOGrSynthesisRule>(*s.dm);
  set->Name.Set(QStringLiteral("Süntees"));
  set->SplitKind.Set(kind);
  set->SplitRule.Set(rule);
  set->SplitOperator.Set(op);
  return set;
}

IBOMergeMatchRule AddMatch(Session& s, const IBOGrSynthesisRule& set, std::int32_t vaartus, TSynthesisResult result) {
  auto rule = NewBOOf<TBOMergeMatchRule>(*s.dm);
  rule->PlanCalcVar.Set(GetBOOf<TBOCalcVar>(*s.dm, kPlanVar));
  rule->LogiCalcVar.Set(GetBOOf<TBOCalcVar>(*s.dm, kLogiVar));
  rule->Vaartus.Set(vaartus);
  rule->SynteesiReegel.Set(result);
  rule->Rule.Set(set);
  rule->zOrder.Set(set->Reeglid()->GetCount() + 1);
  set->Reeglid()->AddChild(rule);
  return rule;
}

// A break of an hour from half an hour after the log shift's start.
void AddBreak(Session& s, const IBOMergeMatchRule& rule) {
  auto too = NewBOOf<TBOSynteesitavToo>(*s.dm);
  too->Tooliik.Set(GetBOOf<TBOTooliik>(*s.dm, kPaus));
  too->AlgHetk.Set(avpLogiVahAlgus);
  too->AlgMinut.Set(30);
  too->LopHetkeLiik.Set(lhlKestus);
  too->LopKestus.Set(skFixKestus);
  too->LopMinut.Set(60);
  too->Rule.Set(rule);
  too->zOrder.Set(rule->Tood()->GetCount() + 1);
  rule->Tood()->AddChild(too);
}

// Five days of contract 900 under a rule set that cuts a log shift at the next planned
// shift's start; rules in order: covered above 50 % gives the log shift with the break
// nested in it, below 50 % nothing (so the third rule, below 100 % the planned shift, is
// never reached), and a log shift that meets no planned shift gives its copy and the
// no-match activity (a break over the log shift).
TEST_F(WithConditions, SynthesizedItemsOfAFewDays) {
  Session s;
  SavePlan(s, 900, kPlaan,
           {{3, 480, 480, kToo}, {4, 480, 480, kToo}, {5, 420, 300, kToo}, {5, 720, 360, kToo}, {7, 480, 480, kToo}});
  SavePlan(s, 900, kLogi,
           {{3, 480, 480, kVahetus},
            {4, 480, 180, kVahetus},
            {5, 480, 480, kVahetus},
            {6, 600, 240, kVahetus},
            {7, 480, 120, kVahetus},
            {7, 660, 120, kVahetus},
            {7, 840, 120, kVahetus}});
  auto set = NewSet(s, ispSplit, isrPick, sroAlgus);
  AddBreak(s, AddMatch(s, set, 50, srLogItem));
  AddMatch(s, set, -50, srNone);
  AddMatch(s, set, -100, srPlannedItem);
  auto noMatch = NewBOOf<TBOSynteesitavTooNoMatch>(*s.dm);
  noMatch->Tooliik.Set(GetBOOf<TBOTooliik>(*s.dm, kPaus));
  noMatch->AlgHetk.Set(avpLogiVahAlgus);
  noMatch->LopHetk.Set(avpLogiVahLopp);
  set->SetNoMatchRule(nmsrLogPlus);
  set->NoMatchToo.Set(noMatch);

  const IBOTooleping leping = GetBOOf<TBOTooleping>(*s.dm, 900);
  const auto result = set->Synthesize(leping, GetBOOf<TBOSnapshotName>(*s.dm, kPlaan),
                                      GetBOOf<TBOSnapshotName>(*s.dm, kLogi), March(1), March(31));
  ASSERT_TRUE(result);
  EXPECT_EQ(Trees(*result), QStringList({
                                // the 6th: no planned shift, the log shift's copy and the activity
                                "6@600+240/220",
                                "6@600+240/201",
                                // the 3rd: wholly covered, the log shift itself with the break
                                "3@480+480/220{30+60/201}",
                                // the 4th: 37.5 % covered, the rule of nothing decides
                                // the 5th: 08-16 against 07-12 and 12-18, cut at 12:00;
                                // each half a slice of worked time (99)
                                "5@480+240/99{30+60/201}",
                                "5@720+240/99{30+60/201}",
                                // the 7th: three log shifts make one synthesized shift (98) of
                                // their three slices; the break nests in the first slice
                                "7@480+480/98{0+120/99{30+60/201},180+120/99,360+120/99}",
                            }));
  for (int i = 0; i < result->GetCount(); ++i) {
    EXPECT_EQ(result->GetItem(i)->GetState(), boNew);
    EXPECT_EQ(result->GetItem(i)->Tooleping()->GetID(), 900);
  }
  EXPECT_FALSE(result->GetDeleteList());
  // Nothing was written, and the plans answer as before.
  const auto live = leping->GetGraafik(March(1), March(31), nullptr);
  EXPECT_EQ(live ? live->GetCount() : 0, 0);
  EXPECT_EQ(set->Synthesize(leping, GetBOOf<TBOSnapshotName>(*s.dm, kPlaan), GetBOOf<TBOSnapshotName>(*s.dm, kLogi),
                            March(1), March(31))
                ->GetCount(),
            result->GetCount());
}

// A log shift that meets no planned shift, under each no-match rule (the activity: from
// the log shift's start for its duration less an hour); the copy of the log shift is
// ready for the schedule manager.
TEST_F(WithConditions, LogShiftWithoutPlannedShiftUnderEachNoMatchRule) {
  Session s;
  SavePlan(s, 901, kPlaan, {{10, 480, 480, kToo}});
  SavePlan(s, 901, kLogi, {{10, 480, 480, kVahetus}, {11, 540, 180, kVahetus}});
  const IBOTooleping leping = GetBOOf<TBOTooleping>(*s.dm, 901);
  struct Case {
    TNoMatchSynthesisRule rule;
    QStringList items;
  };
  const Case cases[] = {
      {nmsrIgnore, {}},
      {nmsrLogItem, {"11@540+180/220"}},
      {nmsrLogPlus, {"11@540+180/220", "11@540+120/201"}},
      {nmsrCustom, {"11@540+120/201"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.rule));
    auto set = NewSet(s, ispSplit, isrPick, sroAlgus);
    AddMatch(s, set, 0, srNone);  // the matched day gives nothing
    auto too = NewBOOf<TBOSynteesitavTooNoMatch>(*s.dm);
    too->Tooliik.Set(GetBOOf<TBOTooliik>(*s.dm, kPaus));
    too->AlgHetk.Set(avpLogiVahAlgus);
    too->LopHetkeLiik.Set(lhlKestus);
    too->LopKestus.Set(skLogiKestus);
    too->LopMinut.Set(-60);
    set->SetNoMatchRule(c.rule);
    if (c.rule == nmsrLogPlus || c.rule == nmsrCustom) set->NoMatchToo.Set(too);
    const auto result = set->Synthesize(leping, GetBOOf<TBOSnapshotName>(*s.dm, kPlaan),
                                        GetBOOf<TBOSnapshotName>(*s.dm, kLogi), March(1), March(31));
    EXPECT_EQ(Trees(*result), c.items);
    if (c.rule == nmsrLogItem) {
      SaveGraafikuMuudatused(*leping, result);
      EXPECT_EQ(Trees(*leping->GetGraafik(March(1), March(31), nullptr)), c.items);
      EXPECT_NE(result->GetItem(0)->GetID(), 0);
    }
  }
}

// The cut by filtered hours: 08-16 against 07-12 (300 minutes) and 12-18 (360): the first
// takes the log shift until its 300 minutes are used up (13:00), the second the rest; not
// cut, it goes whole to the second.
// Without the calculated variables' conditions the synthesis raises and returns nothing.
TEST_F(WithConditions, LogShiftCutWhereFilteredHoursAreUsedUp) {
  Session s;
  SavePlan(s, 902, kPlaan, {{12, 420, 300, kToo}, {12, 720, 360, kToo}});
  SavePlan(s, 902, kLogi, {{12, 480, 480, kVahetus}});
  const IBOTooleping leping = GetBOOf<TBOTooleping>(*s.dm, 902);
  auto set = NewSet(s, ispSplit, isrFilterH, sroNone);
  set->SplitCalcVar.Set(GetBOOf<TBOCalcVar>(*s.dm, kSplitVar));
  AddMatch(s, set, 0, srLogItem);
  const auto synthesize = [&] {
    return set->Synthesize(leping, GetBOOf<TBOSnapshotName>(*s.dm, kPlaan), GetBOOf<TBOSnapshotName>(*s.dm, kLogi),
                           March(1), March(31));
  };
  EXPECT_EQ(Trees(*synthesize()), QStringList({"12@480+300/99", "12@780+180/99"}));
  // Uncut, to the planned shift of more such hours: the log shift whole to 12-18.
  set->SplitKind.Set(ispUncut);
  set->SplitOperator.Set(sroSuurem);
  EXPECT_EQ(Trees(*synthesize()), QStringList({"12@480+480/220"}));
  set->SplitKind.Set(ispSplit);
  set->SplitOperator.Set(sroNone);

  qor::test::TestCalcVarFilters().UseNone();
  EXPECT_THROW_MSG(synthesize(), vix::Exception,
                   "TBOGrSynthesisRule.Synthesize: waits on the calculated variables (the condition of calculated "
                   "variable 702)");
}

// The items of an activity template for planned shift 07:00-12:00 (pay type 210, code
// 300) and log shift 08:00-16:00 (subunit 160, code 301) on 20 March: starts and ends by
// moments, durations by each rule; a moment past midnight starts the next day; without a
// planned shift its points are the log shift's. The sources of subunit, pay type and codes.
TEST_F(WithConditions, ActivityTemplateItems) {
  Session s;
  const IBOTooleping leping = GetBOOf<TBOTooleping>(*s.dm, 900);
  const IBOGraafikuItem plan = NewItem(*s.dm, 900, March(20), 420, 300, kToo);
  plan->Tasuliik.Set(GetBOOf<TBOTasuliik>(*s.dm, 210));
  plan->GetItemAnalyytika()->Add(GetBOOf<TBOAnalyytikaKood>(*s.dm, 300));
  const IBOGraafikuItem log = NewItem(*s.dm, 900, March(20), 480, 480, kVahetus);
  log->Allyksus.Set(GetBOOf<TBOAllyksus>(*s.dm, 160));
  log->GetItemAnalyytika()->Add(GetBOOf<TBOAnalyytikaKood>(*s.dm, 301));
  struct Case {
    TAjavahemikuPunkt alg;
    int algMinut;
    TLopHetkeLiik liik;
    int lop;  // TAjavahemikuPunkt or TSynteesitavKesus by liik
    int lopMinut;
    bool withPlan;
    const char* item;
  };
  const Case cases[] = {
      {avpPlanVahAlgus, 0, lhlAjahetk, avpLogiVahLopp, 0, true, "20@420+540/201"},
      {avpKattubAlgus, 30, lhlAjahetk, avpKattubLopp, -30, true, "20@510+180/201"},
      {avpLyhemVahAlg, 0, lhlKestus, skLogiKestus, 0, true, "20@420+480/201"},
      {avpPikemVahLop, -240, lhlKestus, skKattuvKestus, 0, true, "20@720+240/201"},
      {avpHilisemAlgus, -60, lhlKestus, skNormpaev, 0, true, "20@420+480/201"},
      {avpVarasemLopp, 0, lhlKestus, skPlanFilter, 15, true, "20@720+315/201"},
      {avpLogiVahAlgus, 0, lhlKestus, skKattuvFilterLogi, 0, true, "20@480+240/201"},
      {avpPlanVahLopp, 720, lhlKestus, skFixKestus, 90, true, "21@0+90/201"},
      {avpPlanVahAlgus, 0, lhlKestus, skPlanKestus, 0, false, "20@480+480/201"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    auto too = NewBOOf<TBOSynteesitavTooNoMatch>(*s.dm);
    too->Tooliik.Set(GetBOOf<TBOTooliik>(*s.dm, kPaus));
    too->AlgHetk.Set(c.alg);
    too->AlgMinut.Set(c.algMinut);
    too->LopHetkeLiik.Set(c.liik);
    if (c.liik == lhlAjahetk)
      too->LopHetk.Set(static_cast<TAjavahemikuPunkt>(c.lop));
    else
      too->LopKestus.Set(static_cast<TSynteesitavKesus>(c.lop));
    too->LopMinut.Set(c.lopMinut);
    too->LopHetkCalcVar.Set(GetBOOf<TBOCalcVar>(*s.dm, kPlanVar));
    const IBOGraafikuItem item = too->CreateItem(leping, log, c.withPlan ? plan : nullptr);
    EXPECT_EQ(Tree(*item), QString::fromUtf8(c.item));
    EXPECT_EQ(item->Tooleping(), leping);
    EXPECT_EQ(item->GetState(), boNew);
  }

  auto too = NewBOOf<TBOSynteesitavTooNoMatch>(*s.dm);
  too->Tooliik.Set(GetBOOf<TBOTooliik>(*s.dm, kPaus));
  too->SetAllyksusReegel(staLogItem);
  too->SetTasuliikReegel(srPlannedItem);
  too->AnalyytikaReegel.Set(TSynthesisResults{srLogItem, srPlannedItem});
  const IBOGraafikuItem item = too->CreateItem(leping, log, plan);
  EXPECT_EQ(item->Allyksus()->GetID(), 160);
  EXPECT_EQ(item->Tasuliik()->GetID(), 210);
  QList<int> codes;
  for (int i = 0; i < item->GetItemAnalyytika()->GetCount(); ++i)
    codes << item->GetItemAnalyytika()->GetItem(i)->GetID();
  EXPECT_EQ(codes, QList<int>({301, 300}));
  // the planned shift's sources skip a missing planned shift
  EXPECT_EQ(too->CreateItem(leping, log, nullptr)->Tasuliik(), nullptr);
}

// Match rules through the stored conditions of their variables (April, contract 900): a
// vacation logged in place of a planned shift covers it by a variable without condition
// (every hour that gives hours), and not at all by one whose condition leaves the vacation
// kind out; a logged shift of work counts by both.
TEST_F(WithProgramConditions, MatchRulesCountByTheStoredConditions) {
  {
    Session s;
    auto own = GetBOOf<TBOCalcVar>(*s.dm, kOwnVar);
    auto condition = std::make_shared<TTootajaFilterRootNode>(std::weak_ptr<IFilter>());
    condition->AddTerm(fmoGrItem, fopTooliigiKlass, TVariant(static_cast<std::int32_t>(tlPuhkus)), ftoNotEq);
    own->SetExpression(condition);
    own->Save();
  }
  Session s;
  SavePlan(s, 900, kPlaan, {{2, 480, 480, kToo}, {3, 480, 480, kToo}}, 4);
  SavePlan(s, 900, kLogi, {{2, 480, 480, kPuhkus}, {3, 480, 480, kVahetus}}, 4);
  const IBOTooleping leping = GetBOOf<TBOTooleping>(*s.dm, 900);
  struct Case {
    const char* what;
    int logVar;
    QStringList items;
  };
  const Case cases[] = {
      {"no condition: the vacation's hours cover the planned shift", kLogiVar, {"2@480+480/230", "3@480+480/220"}},
      {"vacations left out: nothing covers it", kOwnVar, {"2@480+480/200", "3@480+480/220"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto set = NewSet(s, ispSplit, isrPick, sroAlgus);
    AddMatch(s, set, 50, srLogItem)->LogiCalcVar.Set(GetBOOf<TBOCalcVar>(*s.dm, c.logVar));
    AddMatch(s, set, -50, srPlannedItem)->LogiCalcVar.Set(GetBOOf<TBOCalcVar>(*s.dm, c.logVar));
    const auto result = set->Synthesize(leping, GetBOOf<TBOSnapshotName>(*s.dm, kPlaan),
                                        GetBOOf<TBOSnapshotName>(*s.dm, kLogi), April(1), April(30));
    ASSERT_TRUE(result);
    EXPECT_EQ(Trees(*result, April(1)), c.items);
  }
}

// A database without the system work type of slices refuses the synthesis with a clear
// error (the row is put back afterwards).
TEST_F(WithConditions, MissingSystemWorkType) {
  Db().execute(QStringLiteral("DELETE FROM TAB_Tooliik WHERE UID = 99"));
  struct PutBack {
    ~PutBack() {
      Db().execute(
          QStringLiteral("INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, BkColor, "
                         "AlgMinut, Kestus) VALUES (99, 'Töötatud vahetuse osa', 'TVO', 0, 'T', 'T', 'F', "
                         "536870911, -1, 0)"));
    }
  } putBack;
  Session s;
  auto set = NewSet(s, ispSplit, isrPick, sroAlgus);
  EXPECT_THROW_MSG(set->Synthesize(GetBOOf<TBOTooleping>(*s.dm, 902), nullptr, nullptr, March(1), March(31)),
                   vix::Exception,
                   "TBOGrSynthesisRule.Synthesize: the system work type 99 is missing from the database");
}

// A rule set whose save fails at the database (an activity's work type that is not
// stored) leaves every object as it was: the stored set changed, the new match rule and
// activity new without identities, the rows as before; mended, the same objects save.
TEST(SynthesisRuleSave, FailedSaveLeavesObjectsAsTheyWere) {
  Session s;
  auto set = NewSet(s, ispSplit, isrPick, sroAlgus);
  AddBreak(s, AddMatch(s, set, 50, srLogItem));
  set->Save();
  const int id = set->GetID();
  const auto rows = [&] {
    return Db().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_SynteesiReegel WHERE SynDef = :S"), {{u"S", id}});
  };
  ASSERT_EQ(rows(), 1);

  auto rule = AddMatch(s, set, -50, srCustomItem);
  AddBreak(s, rule);
  auto too = rule->Tood()->GetItem(0);
  too->Tooliik.Set(GetBOOf<TBOTooliik>(*s.dm, 9999));
  const auto lastRule = [] {
    return Db().queryInt(QStringLiteral("SELECT GEN_ID(GEN_TAB_SYNTEESIREEGEL, 0) FROM RDB$DATABASE"));
  };
  const int before = lastRule();
  const auto e = vix::test::Caught<vix::fb::Error>([&] { set->Save(); });
  ASSERT_TRUE(e) << "the database refuses the activity";
  EXPECT_TRUE(e->hasGdsCode(335544466)) << e->message().toStdString();  // isc_foreign_key
  EXPECT_GT(lastRule(), before);  // the new match rule had been written with its identity
  EXPECT_EQ(set->GetState(), boChanged);
  EXPECT_EQ(rule->GetID(), 0);
  EXPECT_EQ(rule->GetState(), boNew);
  EXPECT_EQ(too->GetID(), 0);
  EXPECT_EQ(too->GetState(), boNew);
  EXPECT_EQ(set->Reeglid()->GetCount(), 2);
  EXPECT_EQ(rows(), 1);

  too->Tooliik.Set(GetBOOf<TBOTooliik>(*s.dm, kPaus));
  set->Save();
  EXPECT_NE(rule->GetID(), 0);
  EXPECT_NE(rule->Tood()->GetItem(0)->GetID(), 0);  // the activities as read again after the save
  EXPECT_EQ(rows(), 2);
}

}  // namespace
}  // namespace qor
