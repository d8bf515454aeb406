// The month window's plan and versions views without a window over a real database: their
// bands, the plan chooser's effect, the versions grouping by contract and by plan, and the
// layouts each grouping mode keeps.
#include <gtest/gtest.h>

#include "lib/setup.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "opf/dm.h"
#include "opf/persistentbo.h"
#include "schedule/botooleping.h"
#include "support/seed.h"
#include "views/base/qorutils.h"
#include "views/month/kuugraafikwndmodel.h"
#include "views/month/planfixture.h"

namespace qor::test {
namespace {

struct Window {
  Window(PlanSession& s, int filter, std::shared_ptr<vix::lib::ISetupStore> store = nullptr)
      : wnd(*s.dm, s.dm->SystemManager()->GetSystemSetup()) {
    if (store) wnd.AttachLayoutStore(store);
    wnd.SetMonth(2024, 3);
    wnd.ApplyView(gvVahetus, gdiATooH);
    wnd.SetFilter(FilterOf(s, filter));
  }
  TMonthGridModel& Grid() { return wnd.Grid(); }
  QStringList BandCaptions() {
    QStringList out;
    for (const TGridBandDef& b : Grid().Bands()) out << b.Caption;
    return out;
  }
  QString Text(int row, int bandTag, int tag) {
    const int column = Grid().ColumnOf(bandTag, tag);
    return column < 0 ? QStringLiteral("<hidden>") : Grid().index(row, column).data(Qt::DisplayRole).toString();
  }
  QStringList GroupTexts() {
    QStringList out;
    for (int row : Grid().GroupRows()) out << Grid().GroupRowText(row);
    return out;
  }
  TKuuGraafikWndModel wnd;
};

TEST(PlanView, TwoPlansAndTheChooser) {
  PlanSession s;
  Window w(s, PlanFilters().kadriContracts);
  w.wnd.ApplyView(gvPlaan, gdiATooH);
  EXPECT_EQ(w.BandCaptions(), (QStringList{"Plaan", "Kuupäev", "Graafik"}));
  ASSERT_EQ(w.Grid().rowCount(), 31);
  EXPECT_EQ(w.Text(0, gbShift, 0), "Päev 08:00 .. 12:00; Päev 12:00 .. 16:00");
  EXPECT_EQ(w.Text(0, gbShift, 1), "8:00");
  EXPECT_FALSE(w.Text(0, gbDays, 0).isEmpty());
  w.wnd.SetPlanOfBand(0, vix::opf::GetBOOf<TBOSnapshotName>(*s.dm, kSuvi));
  EXPECT_EQ(w.BandCaptions(), (QStringList{"Suvi", "Kuupäev", "Graafik"}));
  EXPECT_EQ(w.Text(3, gbFirstPlan, 0), "Päev 10:00 .. 18:00");
  EXPECT_EQ(w.Text(0, gbFirstPlan, 0), "");
}

// A new person `person` named `name` with contract person + 1000 and its annex from 1 January
// 2024, and the plan view of that contract in `w` (as "Graafiku planeeringu vaade" shows it);
// the view's filter.
IBOFilter ShowNewContractsPlan(PlanSession& s, Window& w, int person, const char* name) {
  const QString seed = PersonWithAnnexSeed(person, person + 1000, person + 2000, name, name, name, 45292);
  for (const QString& row : seed.split(u'\n'))
    if (!row.isEmpty()) PlanDb().execute(row.chopped(1));  // without its ";"
  w.wnd.ApplyView(gvPlaan, gdiATooH);
  const IBOFilter filter = FilterForContract(*s.dm, vix::opf::GetBOOf<TBOTooleping>(*s.dm, person + 1000));
  w.wnd.SetFilter(filter);
  return filter;
}

// The plan view of a contract another user deleted: "Värskenda graafikuid" leaves no days,
// with no error, and the view keeps its filter.
TEST(PlanView, AContractDeletedMeanwhileLeavesNoDaysAfterTheRefresh) {
  PlanSession s;
  Window w(s, PlanFilters().kadriContracts);
  const IBOFilter filter = ShowNewContractsPlan(s, w, 1190, "Vello");
  ASSERT_EQ(w.Grid().rowCount(), 31);
  PlanDb().execute(QStringLiteral("DELETE FROM TAB_Isik WHERE UID = 1190"));
  EXPECT_NO_THROW(w.wnd.ReloadData());
  EXPECT_EQ(w.Grid().rowCount(), 0);
  EXPECT_EQ(w.wnd.GetFilter(), filter);
}

// The plan view keeps its filter over a year change: in a year before its contract began it
// shows no days and says that the filter meets no contract, not that none is chosen; back
// in the contract's year its days show again.
TEST(PlanView, AYearChangeKeepsTheFilter) {
  PlanSession s;
  Window w(s, PlanFilters().kadriContracts);
  const IBOFilter filter = ShowNewContractsPlan(s, w, 1191, "Ülle");
  ASSERT_EQ(w.Grid().rowCount(), 31);
  w.wnd.SetMonth(2023, 3);
  EXPECT_EQ(w.Grid().rowCount(), 0);
  EXPECT_EQ(w.wnd.GetFilter(), filter);
  EXPECT_EQ(w.Grid().EmptyText, QStringLiteral("Tingimusele vastavaid töölepinguid ei ole."));
  w.wnd.SetMonth(2024, 3);
  EXPECT_EQ(w.Grid().rowCount(), 31);
  EXPECT_EQ(w.wnd.GetFilter(), filter);
  // Without a filter the grid asks for one.
  w.wnd.SetFilter(nullptr);
  EXPECT_EQ(w.Grid().EmptyText, QStringLiteral("Palun vali filter millele vastavaid töölepinguid näidata"));
}

TEST(PlanView, TheDetailsPanelFollowsTheFocusAndABandOfTheOtherPlanRefreshesIt) {
  using TFollow = TKuuGraafikWndModel::TDetailsFollow;
  PlanSession s;
  Window w(s, PlanFilters().kadriAnnexes);
  const auto column = [&](int band, int tag) {
    const int c = w.Grid().ColumnOf(band, tag);
    EXPECT_GE(c, 0) << "band " << band << " tag " << tag;
    return c;
  };
  // The schedules: a new column shows the view with its band, a new record refreshes; a
  // band change alone does not.
  ASSERT_GT(w.Grid().rowCount(), 0);
  TKuuGraafikWndModel::TFocusMove m = w.wnd.MoveFocus(0, column(gbEmployee, coltNimi));
  EXPECT_EQ(m.OldRow, -1);
  EXPECT_TRUE(m.NewRecord);
  EXPECT_EQ(m.Details, (TFollow{true, gbEmployee, true}));
  m = w.wnd.MoveFocus(0, column(gbDays, 1));
  EXPECT_FALSE(m.NewRecord);
  EXPECT_EQ(m.Details, (TFollow{true, gbDays, false}));

  // The plan view: a new grid without a focused column shows the day band.
  w.wnd.ApplyView(gvPlaan, gdiATooH);
  ASSERT_EQ(w.Grid().rowCount(), 31);
  w.wnd.SetFocusedCell(-1, -1);
  EXPECT_EQ(w.wnd.DetailsAfterGridChange(), (TFollow{true, gbDays, true}));
  struct Step {
    int row, band, tag;
    int oldRow;
    bool newRecord;
    TFollow details;
  };
  const Step steps[] = {
      {0, gbShift, 0, -1, true, {true, gbShift, true}},
      {0, gbShift, 1, 0, false, {true, gbShift, false}},         // the same plan
      {0, gbFirstPlan, 0, 0, false, {true, gbFirstPlan, true}},  // the other plan's items
      {1, gbFirstPlan, 0, 0, true, {false, 0, true}},            // a new record
      {1, gbFirstPlan, 0, 1, false, {false, 0, false}},          // no move
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "row " << step.row << " band " << step.band << " tag " << step.tag);
    m = w.wnd.MoveFocus(step.row, column(step.band, step.tag));
    EXPECT_EQ(m.OldRow, step.oldRow);
    EXPECT_EQ(m.NewRecord, step.newRecord);
    EXPECT_EQ(m.Details, step.details);
  }
  // A new grid keeps the focused column's band as the one shown: a move within it then
  // asks no refresh.
  w.wnd.SetFocusedCell(1, column(gbShift, 0));
  EXPECT_EQ(w.wnd.DetailsAfterGridChange(), (TFollow{true, gbShift, true}));
  EXPECT_EQ(w.wnd.MoveFocus(1, column(gbShift, 1)).Details, (TFollow{true, gbShift, false}));
  // The same view read again with the focus in the band shown (after a command or new
  // options): the panel only refreshes and keeps the tab its user chose; another view shows.
  EXPECT_EQ(w.wnd.DetailsAfterGridChange(), (TFollow{false, gbShift, true}));
  w.wnd.ApplyView(gvVahetus, gdiTime);
  w.wnd.SetFocusedCell(0, w.Grid().ColumnOf(gbDays, 1));
  EXPECT_EQ(w.wnd.DetailsAfterGridChange(), (TFollow{true, gbDays, true}));
  EXPECT_EQ(w.wnd.DetailsAfterGridChange(), (TFollow{false, gbDays, true}));
}

TEST(VersionsView, GroupedByContractOrByPlan) {
  PlanSession s;
  Window w(s, PlanFilters().kadriAnnexes);
  w.wnd.ApplyView(gvSnapshots, gdiTime4);
  EXPECT_EQ(w.Grid().Bands().front().Caption, "Graafik");
  EXPECT_EQ(w.Grid().Grouping(), std::vector<int>{-4});
  EXPECT_EQ(w.GroupTexts(), QStringList{"K ; Kadri ; Kuusk"});
  EXPECT_EQ(w.Text(1, gbEmployee, -4), "<hidden>");
  // The versions order: the live row (no "Loodud") first, then the newest plan.
  ASSERT_EQ(w.Grid().rowCount(), 4);
  EXPECT_EQ(w.Text(1, gbEmployee, -6), "");
  EXPECT_EQ(w.Text(2, gbEmployee, -6), "20.02.2024 10:00");
  EXPECT_EQ(w.Text(3, gbEmployee, -6), "10.02.2024 10:00");
  EXPECT_EQ(w.Text(1, gbDays, 1), "8:00..12:00; 12:00..16:00");

  w.wnd.SetVersionsGrouping(1);
  EXPECT_EQ(w.Grid().Grouping(), std::vector<int>{-5});
  EXPECT_EQ(w.GroupTexts().size(), 3);
  EXPECT_EQ(w.Text(w.Grid().GroupRows()[0] + 1, gbEmployee, coltNimi), "Kadri Kuusk");
}

TEST(VersionsView, EachModeKeepsItsOwnColumnsWidthsAndSort) {
  PlanSession s;
  auto store = std::make_shared<vix::lib::TSetupStore>();
  Window w(s, PlanFilters().kadriAnnexes, store);
  w.wnd.SetLayoutSaving(true);
  w.wnd.ApplyView(gvSnapshots, gdiATooH);
  const int band = 0;
  ASSERT_EQ(w.Grid().Bands()[band].Tag, gbEmployee);
  w.Grid().SetColumnVisible(band, coltAmet, true);
  w.Grid().SetColumnWidth(w.Grid().ColumnOf(gbEmployee, -6), 130);
  w.wnd.SetVersionsGrouping(1);
  EXPECT_EQ(w.Grid().ColumnOf(gbEmployee, coltAmet), -1);
  EXPECT_NE(w.Grid().ColumnOf(gbEmployee, coltNimi), -1);
  EXPECT_EQ(w.Grid().ColumnDefAt(w.Grid().ColumnOf(gbEmployee, -6)).Width, 100);
  w.Grid().SetSort({TGridSortKey{gbEmployee, coltNimi, gsoDescending}});
  w.wnd.SetVersionsGrouping(0);
  EXPECT_NE(w.Grid().ColumnOf(gbEmployee, coltAmet), -1);
  EXPECT_EQ(w.Grid().ColumnDefAt(w.Grid().ColumnOf(gbEmployee, -6)).Width, 130);
  w.wnd.SetVersionsGrouping(1);
  EXPECT_EQ(w.Grid().Sort(), (std::vector<TGridSortKey>{TGridSortKey{gbEmployee, coltNimi, gsoDescending}}));
  EXPECT_FALSE(store->GetBoolean(QStringLiteral("SS_GBy"), true));
}

TEST(VersionsView, HeaderMenuByMode) {
  PlanSession s;
  Window w(s, PlanFilters().kadriAnnexes);
  w.wnd.ApplyView(gvSnapshots, gdiTime4);
  int setPicks = 0;
  w.wnd.Choosers.PickSet = [&](std::vector<bool>&, const QStringList&, bool, const std::vector<bool>&) {
    ++setPicks;
    return false;
  };
  std::vector<std::uint8_t> preset, answer;
  bool emptyAllowed = false;
  w.wnd.Choosers.PickOrdered = [&](const std::vector<bool>& candidates, std::vector<std::uint8_t>& ordered,
                                   bool allowEmpty, const QStringList& captions) {
    EXPECT_EQ(captions.size(), 21);
    EXPECT_EQ(std::count(candidates.begin(), candidates.end(), true), 21) << "all contract fields";
    preset = ordered;
    emptyAllowed = allowEmpty;
    ordered = answer;
    return true;
  };

  // Grouped by contract "Vali veerud..." orders the employee text; an empty choice is refused.
  answer = {coltPerenimi, coltEesnimi};
  w.wnd.ChooseColumns(gbEmployee);
  EXPECT_EQ(preset, (std::vector<std::uint8_t>{coltIsikExtID, coltEesnimi, coltPerenimi}));
  EXPECT_FALSE(emptyAllowed);
  EXPECT_EQ(w.GroupTexts(), QStringList{"Kuusk ; Kadri"});
  answer = {};
  w.wnd.ChooseColumns(gbEmployee);
  EXPECT_EQ(w.wnd.VersionsSource()->GetDisplayOrder(), (TOrderOfToolepinguAndmevaljad{coltPerenimi, coltEesnimi}));
  EXPECT_EQ(setPicks, 0);

  // "Sorteeri..." gives the key order, not the grid's sort.
  const std::vector<TGridSortKey> sort = w.Grid().Sort();
  answer = {coltAmet};
  w.wnd.SortByFields();
  EXPECT_TRUE(emptyAllowed);
  EXPECT_EQ(w.wnd.VersionsSource()->GetKeyOrder(), TOrderOfToolepinguAndmevaljad{coltAmet});
  EXPECT_EQ(w.Grid().Sort(), sort);
  EXPECT_EQ(w.Grid().Grouping(), std::vector<int>{-4});
  EXPECT_EQ(w.GroupTexts(), QStringList{"Kuusk ; Kadri"});

  // Grouped by plan both act on the grid's columns as in the live view.
  w.wnd.SetVersionsGrouping(1);
  preset.clear();
  w.wnd.ChooseColumns(gbEmployee);
  EXPECT_EQ(setPicks, 1);
  answer = {coltNimi};
  w.wnd.SortByFields();
  EXPECT_TRUE(preset.empty());
  EXPECT_EQ(w.Grid().Sort(), (std::vector<TGridSortKey>{TGridSortKey{gbEmployee, coltNimi, gsoAscending}}));
  EXPECT_EQ(w.wnd.VersionsSource()->GetKeyOrder(), TOrderOfToolepinguAndmevaljad{coltAmet});

  // The sum band's "Vali veerud..." reorders the user's sum list in this view too.
  ASSERT_TRUE(std::ranges::any_of(w.Grid().Bands(), [](const TGridBandDef& b) { return b.Tag == gbSums; }));
  int orders = 0;
  w.wnd.Choosers.EditOrder = [&](const vix::opf::IAnyBOList&, const vix::opf::IAnyBOList&) {
    ++orders;
    return vix::opf::IAnyBOList();
  };
  w.wnd.ChooseColumns(gbSums);
  EXPECT_EQ(orders, 1);
  EXPECT_EQ(setPicks, 1);
}

}  // namespace
}  // namespace qor::test
