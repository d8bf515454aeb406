// The analysis panes under the details panel without their widgets, over the month grid's
// database: the level order and its texts, the settings written at once, the rebuild rules,
// the nodes without a value left out, and the sorting by a column.
#include "views/monthdetails/subdanaltree.h"

#include <gtest/gtest.h>

#include "lib/intdate.h"
#include "lib/setup.h"
#include "model/bocalcvar.h"
#include "model/botnhmeetod.h"
#include "opf/persistentbo.h"
#include "schedule/analyyslevels.h"
#include "schedule/botleplisa.h"
#include "views/monthgrid/monthfixture.h"

namespace qor::test {
namespace {

// Extra pays of Anu (contract 2010) in March 2024: an evening pay on Tuesday 5th (10.5, one
// hour), a plain one on Wednesday 6th (20, no hours) and one of nothing on Thursday 7th.
void SeedExtraPays() {
  static const bool seeded = [] {
    for (const char* sql : {"INSERT INTO TAB_LisatasuLiik (UID, Name) VALUES (520, 'Õhtutasu')",
                            "INSERT INTO TAB_LisatasuLiik (UID, Name) VALUES (521, 'Lisatasu')",
                            "INSERT INTO TAB_LisatasuLiik (UID, Name) VALUES (522, 'Null')",
                            "INSERT INTO TAB_Lisatasu (UID, Tooleping, Kuupaev, Lisatasu, TooH, Summa) VALUES (530, "
                            "2010, 45356, 520, 60, 10.5)",
                            "INSERT INTO TAB_Lisatasu (UID, Tooleping, Kuupaev, Lisatasu, TooH, Summa) VALUES (531, "
                            "2010, 45357, 521, 0, 20)",
                            "INSERT INTO TAB_Lisatasu (UID, Tooleping, Kuupaev, Lisatasu, TooH, Summa) VALUES (532, "
                            "2010, 45358, 522, 0, 0)"})
      MonthDb().execute(QString::fromUtf8(sql));
    return true;
  }();
  (void)seeded;
}

// The panel's answers: the annex as the owner, March 2024, the variable.
struct Focus {
  IGraafikugaObjektPtr owner;
  std::pair<int, int> month{2024, 3};
  IBOCalcVariable variable;
  IBOTootundideLiik hourKind;
  TSubDetailsCallbacks Callbacks() {
    TSubDetailsCallbacks cb;
    cb.OnGetFocusedGraafikugaObjekt = [this] { return owner; };
    cb.OnGetShownMonth = [this] { return month; };
    cb.OnGetFocusedCalcVar = [this] { return variable; };
    cb.OnGetFocusedHourKind = [this] { return hourKind; };
    return cb;
  }
};

IGraafikugaObjektPtr Annex(MonthSession& s, int id) { return vix::opf::GetBOOf<TBOToolepinguLisa>(*s.dm, id); }
IBOCalcVariable Variable(MonthSession& s, int id) { return vix::opf::GetBOOf<TBOCalcVar>(*s.dm, id); }

QStringList Column(const std::vector<TAnalTreeNode>& nodes, int column) {
  QStringList out;
  for (const TAnalTreeNode& node : nodes) out << node.Texts.value(column);
  return out;
}

// The ordered chooser: records what it offers and answers `answer`.
struct Picker {
  std::vector<bool> offered;
  QStringList captions;
  std::vector<std::uint8_t> preselected;
  std::vector<std::uint8_t> answer;
  bool ok = true;
  TBaseAnalTreeModel::TOrderPicker Fn() {
    return [this](const std::vector<bool>& candidates, std::vector<std::uint8_t>& ordered, const QStringList& texts) {
      offered = candidates;
      captions = texts;
      preselected = ordered;
      if (ok) ordered = answer;
      return ok;
    };
  }
};

std::vector<TGrAnalyytikaItem> Offered(const std::vector<bool>& candidates) {
  std::vector<TGrAnalyytikaItem> out;
  for (std::size_t i = 0; i < candidates.size(); ++i)
    if (candidates[i]) out.push_back(TGrAnalyytikaItem(i));
  return out;
}

TEST(AnalysisPanes, TheExtraPayPaneOffersSet1006AndANewOrderIsWrittenAtOnce) {
  TSubDLTasuModel model(vix::lib::tfTime);
  auto store = std::make_shared<vix::lib::TSetupStore>();
  model.AttachStore(store);
  Picker pick;
  pick.answer = {gaiNadalapaev, gaiTasuliik, gaiAnalKood};
  ASSERT_TRUE(model.ChooseOrder(pick.Fn()));
  EXPECT_EQ(Offered(pick.offered),
            (std::vector<TGrAnalyytikaItem>{gaiAllyksus, gaiKuluYksus, gaiTasuliik, gaiNadalapaev, gaiAnalKlassid,
                                            gaiAnalKlass, gaiAnalyytika, gaiAnalKood}));
  EXPECT_EQ(pick.captions.value(gaiTasuliik), QStringLiteral("Tasuliik"));
  EXPECT_EQ(model.OrderText(), QStringLiteral("Nädalapäev » Tasuliik » Analüütika kood"));
  EXPECT_EQ(model.OrderHint(), QStringLiteral("Nädalapäev\n    » Tasuliik\n       » Analüütika kood"));
  EXPECT_EQ(UnpackAnalyticsLevels(std::uint32_t(store->GetInteger(QStringLiteral("LevelsOrderBy"), 0))),
            model.Levels());
  // The next choice starts from the order; a cancelled one changes nothing.
  pick.ok = false;
  EXPECT_FALSE(model.ChooseOrder(pick.Fn()));
  EXPECT_EQ(pick.preselected, (std::vector<std::uint8_t>{gaiNadalapaev, gaiTasuliik, gaiAnalKood}));
  EXPECT_EQ(model.Levels().size(), 3u);
  // A level the pane does not offer is not taken (work types have no extra pays).
  model.SetLevels({gaiTooliik, gaiTasuliik});
  EXPECT_EQ(model.Levels(), (TOrderOfGrAnalyysLevels{gaiTasuliik}));
  EXPECT_EQ(store->GetInteger(QStringLiteral("LevelsOrderBy"), 0), std::int32_t(gaiTasuliik));
}

TEST(AnalysisPanes, SettingsAreReadBackAndADamagedOrderIsLeftOut) {
  TSubDLTasuModel model(vix::lib::tfTime);
  vix::lib::TSetupStore fresh;
  model.LoadSettings(fresh);
  EXPECT_TRUE(model.ColumnShown(1));
  EXPECT_TRUE(model.ColumnShown(2));
  EXPECT_TRUE(model.Levels().empty());
  auto store = std::make_shared<vix::lib::TSetupStore>();
  model.AttachStore(store);
  model.SetColumnShown(2, false);
  EXPECT_FALSE(store->GetBoolean(QStringLiteral("ColT"), true));
  store->SetInteger(QStringLiteral("LevelsOrderBy"), std::int32_t(PackAnalyticsLevels({gaiAnalKood, gaiTooliik})));
  TSubDLTasuModel again(vix::lib::tfTime);
  again.LoadSettings(*store);
  EXPECT_TRUE(again.ColumnShown(1));
  EXPECT_FALSE(again.ColumnShown(2));
  EXPECT_EQ(again.Levels(), (TOrderOfGrAnalyysLevels{gaiAnalKood}));  // no work type here
  store->SetInteger(QStringLiteral("LevelsOrderBy"), 0x11);           // a level twice
  again.LoadSettings(*store);
  EXPECT_TRUE(again.Levels().empty());
}

// Jüri in March: Friday 1st 8 h, Saturday 2nd a vacation day (no worked hours), Sunday 3rd
// 4 h and a night, Monday 4th 8 h.
TEST(AnalysisPanes, WorkedHoursHideZeroNodesAndWeekdaysSortByTheirNumber) {
  MonthSession s;
  Focus focus{Annex(s, 3003), {2024, 3}, Variable(s, 1), nullptr};
  TSubDSumTooHModel model(TGrAnalyytikaItems{1006 | (1 << gaiTooliik)}, vix::lib::tfTime);
  model.SetLevels({gaiNadalapaev, gaiTooliik});
  model.Refresh(focus.Callbacks());
  const QStringList days = Column(model.Roots(), 0);
  EXPECT_FALSE(days.contains(QStringLiteral("laupäev"))) << days.join(',').toStdString();
  EXPECT_TRUE(days.contains(QStringLiteral("reede")));
  EXPECT_EQ(model.SortColumn(), -1);
  model.SortBy(0);
  const QStringList byNumber = Column(model.Roots(), 0);
  ASSERT_GE(byNumber.size(), 3);
  EXPECT_EQ(byNumber.first(), QStringLiteral("esmaspäev"));
  EXPECT_EQ(byNumber.mid(byNumber.indexOf(QStringLiteral("reede"))),
            (QStringList{"reede", "pühapäev"}));  // by name "pühapäev" would come first
  // The same column again reverses; another column keeps the direction.
  model.SortBy(0);
  EXPECT_TRUE(model.Descending());
  EXPECT_EQ(Column(model.Roots(), 0).first(), QStringLiteral("pühapäev"));
  model.SortBy(1);
  EXPECT_TRUE(model.Descending());
  std::vector<std::int64_t> totals;
  for (const TAnalTreeNode& node : model.Roots()) totals.push_back(node.Keys.at(0));
  EXPECT_TRUE(std::is_sorted(totals.rbegin(), totals.rend()));
  // Work types under a day: the vacation kind gives no worked hours and is left out.
  for (const TAnalTreeNode& day : model.Roots())
    EXPECT_FALSE(Column(day.Children, 0).contains(QStringLiteral("Puhkus"))) << day.Texts.value(0).toStdString();
  // Monday: 8 hours.
  const auto monday = std::find_if(model.Roots().begin(), model.Roots().end(),
                                   [](const TAnalTreeNode& n) { return n.Texts.value(0) == "esmaspäev"; });
  ASSERT_NE(monday, model.Roots().end());
  EXPECT_EQ(monday->Texts.value(1), QStringLiteral("8:00"));
  EXPECT_EQ(Column(monday->Children, 0), QStringList{"Päev"});
  // A rebuild forgets the sort column.
  model.Rebuild();
  EXPECT_EQ(model.SortColumn(), -1);
  // The night hours focused: the days without night hours are left out.
  focus.hourKind = vix::opf::GetBOOf<TBOTootundideLiik>(*s.dm, 601);
  model.Refresh(focus.Callbacks());
  model.SortBy(0);  // the direction stays descending
  EXPECT_EQ(Column(model.Roots(), 0), (QStringList{"pühapäev", "neljapäev"}));
}

TEST(AnalysisPanes, RebuildsOnlyWithAnOwnerAMonthAVariableAndALevel) {
  MonthSession s;
  struct Case {
    const char* name;
    bool owner, month, variable, level;
  };
  for (const Case& c : {Case{"all", true, true, true, true}, Case{"no owner", false, true, true, true},
                        Case{"no month", true, false, true, true}, Case{"no variable", true, true, false, true},
                        Case{"no level", true, true, true, false}}) {
    SCOPED_TRACE(c.name);
    Focus focus{c.owner ? Annex(s, 3003) : nullptr, c.month ? std::pair{2024, 3} : std::pair{2024, 13},
                c.variable ? Variable(s, 1) : nullptr, nullptr};
    TSubDSumTooHModel model(TGrAnalyytikaItems{1006}, vix::lib::tfTime);
    if (c.level) model.SetLevels({gaiNadalapaev});
    model.Refresh(focus.Callbacks());
    EXPECT_EQ(!model.Roots().empty(), c.owner && c.month && c.variable && c.level);
  }
}

TEST(AnalysisPanes, CountsShowTheVariablesCountOfEachCombination) {
  MonthSession s;
  auto count = vix::opf::NewBOOf<TBOCalcVar>(*s.dm);
  count->Liik.Set(cvkRootCount);
  Focus focus{Annex(s, 3003), {2024, 3}, count, nullptr};
  TSubDSumTooHModel model(TGrAnalyytikaItems{1006}, vix::lib::tfTime);
  model.SetLevels({gaiNadalapaev});
  model.Refresh(focus.Callbacks());
  model.SortBy(0);
  QStringList shown;
  for (const TAnalTreeNode& node : model.Roots()) shown << node.Texts.join('=');
  // Root items of March's hours: Thursday 29 February's night, Friday 2, Saturday 1 (the
  // vacation day: counted, unlike its hours), Sunday 2, Monday 2.
  EXPECT_EQ(shown.join(' '), QStringLiteral("esmaspäev=2 neljapäev=1 reede=2 laupäev=1 pühapäev=2"));
}

TEST(AnalysisPanes, ExtraPaysShowAmountAndMinutesAndHideEmptyCombinations) {
  SeedExtraPays();
  MonthSession s;
  Focus focus{Annex(s, 3011), {2024, 3}, Variable(s, 1101), nullptr};
  TSubDLTasuModel model(vix::lib::tfTime);
  model.SetLevels({gaiTasuliik});
  model.Refresh(focus.Callbacks());
  model.SortBy(0);
  QStringList shown;
  for (const TAnalTreeNode& node : model.Roots()) shown << node.Texts.join('|');
  EXPECT_EQ(shown, (QStringList{"Lisatasu|20|", "Õhtutasu|10,5|1:00"}));
  model.SortBy(1);  // the same direction, by the amount
  EXPECT_EQ(Column(model.Roots(), 0), (QStringList{"Õhtutasu", "Lisatasu"}));
  model.SortBy(2);
  EXPECT_EQ(Column(model.Roots(), 0), (QStringList{"Lisatasu", "Õhtutasu"}));
}

}  // namespace
}  // namespace qor::test
