// The month window's current cell without a window: the cell the widget is handed after
// every reset of the grid is the one the commands act on, found by what it stood for (the
// annex, the contract, the day) in every view, and none where that contract or day is not
// shown; a sort and the open groups stay over a new month and a new filter.
#include <gtest/gtest.h>

#include "dm/managers.h"
#include "lib/intdate.h"
#include "lib/setup.h"
#include "model/ids.h"
#include "model/sysbo.h"
#include "model/useroptions.h"
#include "opf/persistentbo.h"
#include "views/base/qorutils.h"
#include "views/month/kuugraafikwndmodel.h"
#include "views/monthgrid/monthfixture.h"

namespace qor::test {
namespace {

// The month window of March 2024 over the fixture's people, and the cells the widget shows:
// those handed to it last (OnPlaceKept), none after a reset that handed it nothing.
struct ShownWindow {
  explicit ShownWindow(MonthSession& s, std::shared_ptr<vix::lib::ISetupStore> store = nullptr)
      : shown(), setup(s.dm->SystemManager()->GetSystemSetup()), wnd(*s.dm, setup) {
    if (store) wnd.AttachLayoutStore(store);
    wnd.SetMonth(2024, 3);
    wnd.ApplyView(gvVahetus, gdiATooH);
    wnd.SetFilter(FilterOf(s, MonthFilters().persons));
    QObject::connect(&wnd.Grid(), &QAbstractItemModel::modelReset, [this] { shown = {}; });
    wnd.OnPlaceKept = [this](const TGridCells& cells) { shown = cells; };
  }
  TMonthGridModel& Grid() { return wnd.Grid(); }
  int RowOf(vix::TBOID annex) {
    for (int r = 0; r < Grid().rowCount(); ++r)
      if (vix::opf::IdOf(Grid().Source()->GetRowBO(Grid().RecordOf(r))) == annex) return r;
    return -1;
  }
  // The widget's click on the annex's day.
  void Choose(vix::TBOID annex, int day) {
    shown = {RowOf(annex), Grid().ColumnOf(gbDays, day), {}};
    wnd.SetFocusedCell(shown.Row, shown.Column);
  }
  // The shown cell, which must be the focused one: "-" for none, "group <texts>" for a
  // group row, else "<annex> <day of the date>", with " band <Tag>" outside the day bands.
  QString Current() {
    const TGridPlace& place = wnd.KeptPlace();
    EXPECT_EQ(place.Row, shown.Row);
    EXPECT_EQ(place.Column, shown.Column);
    if (shown.Row < 0) {
      EXPECT_EQ(wnd.GetFocusedRow(), nullptr);
      return QStringLiteral("-");
    }
    if (Grid().IsGroupRow(shown.Row)) {
      EXPECT_EQ(wnd.GetFocusedRow(), nullptr);
      return QStringLiteral("group ") + Grid().GroupPathAt(shown.Row).join(u'/');
    }
    QString text = QString::number(vix::opf::IdOf(wnd.GetFocusedRow())) + u' ' +
                   QString::number(place.Date - Grid().Source()->DayBefore());
    if (wnd.GetFocusedBandKind() != gbDays)
      text += QStringLiteral(" band ") + QString::number(wnd.GetFocusedBandKind());
    return text;
  }
  TGridCells shown;  // outlives the window, whose end resets the grid
  std::shared_ptr<TBOSysSetup> setup;
  TKuuGraafikWndModel wnd;
};

// Rein (annex 3012, rows by the query's order) with 9 March current, then the grid changes:
// the cell shown afterwards is his 9 March wherever his row and the day are, a group row
// holding him while his group is closed, and none while he or the day is not shown; the
// place he had comes back with them.
TEST(MonthCurrentCell, TheShownCellIsKeptByContractAndDayOverTheGridsChanges) {
  struct Case {
    const char* name;
    std::function<void(ShownWindow&, MonthSession&)> change;
    const char* current;
  };
  const auto view = [](TGraafikuVaade v) {
    return [v](ShownWindow& w, MonthSession&) { w.wnd.ApplyView(v, gdiATooH); };
  };
  const auto then = [](auto first, auto second) {
    return [first, second](ShownWindow& w, MonthSession& s) {
      first(w, s);
      second(w, s);
    };
  };
  const auto planOfHisContract = [](ShownWindow& w, MonthSession& s) {
    const vix::opf::IBaseBO annex = w.wnd.GetFocusedRow();
    w.wnd.ApplyView(gvPlaan, gdiATooH);
    w.wnd.SetFilter(FilterForContract(*s.dm, annex));
  };
  const auto month = [](int m) { return [m](ShownWindow& w, MonthSession&) { w.wnd.SetMonth(2024, m); }; };
  const auto filter = [](int TMonthFilters::*which) {
    return [which](ShownWindow& w, MonthSession& s) { w.wnd.SetFilter(FilterOf(s, MonthFilters().*which)); };
  };
  const auto bySurname = [](ShownWindow& w, MonthSession&) { w.wnd.GroupByColumn(coltPerenimi); };
  const Case cases[] = {
      {"the shift view", view(gvTootaja), "-"},
      {"the shift view and back", then(view(gvTootaja), view(gvVahetus)), "3012 9"},
      {"the versions view", view(gvSnapshots), "3012 9"},
      {"the versions view and back", then(view(gvSnapshots), view(gvVahetus)), "3012 9"},
      {"the plan view of a person filter", view(gvPlaan), "-"},
      {"the plan view of his contract", planOfHisContract, "3012 9 band 5"},
      {"the plan view of his contract and back", then(planOfHisContract, view(gvVahetus)), "3012 9"},
      {"the next month", month(4), "-"},
      {"the next month and back", then(month(4), month(3)), "3012 9"},
      {"a sort by surname, descending",
       [](ShownWindow& w, MonthSession&) {
         w.Grid().SetSort({{gbEmployee, coltPerenimi, gsoDescending}});
       },
       "3012 9"},
      {"a grouping, its groups closed", bySurname, "group Rand"},
      {"a grouping and its removal", then(bySurname, [](ShownWindow& w, MonthSession&) { w.wnd.GroupByColumn(-1); }),
       "3012 9"},
      {"a grouping with every group opened",
       then(bySurname, [](ShownWindow& w, MonthSession&) { w.Grid().ExpandAll(); }), "3012 9"},
      {"a filter without him", filter(&TMonthFilters::crowd), "-"},
      {"a filter without him and back", then(filter(&TMonthFilters::crowd), filter(&TMonthFilters::persons)), "3012 9"},
      {"another filter with him", filter(&TMonthFilters::annexes), "3012 9"},
      {"the rows reported changed", [](ShownWindow& w, MonthSession&) { w.wnd.RefreshRow(); }, "3012 9"},
      {"another day cell mode", [](ShownWindow& w, MonthSession&) { w.wnd.SetDayInfo(gdiCount); }, "3012 9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MonthSession s;
    ShownWindow w(s);
    w.Choose(3012, 9);
    ASSERT_EQ(w.Current(), QStringLiteral("3012 9"));
    c.change(w, s);
    EXPECT_EQ(w.Current(), QString::fromUtf8(c.current));
  }
}

// What the user chose in one view is what another view shows: a day of the plan view is
// that day of his row in the schedules; a move in the shift view, which shows no contract,
// leaves no cell current back in the schedules.
TEST(MonthCurrentCell, AMoveInAnotherViewIsTheCellBack) {
  MonthSession s;
  ShownWindow w(s);
  w.Choose(3012, 9);
  const vix::opf::IBaseBO annex = w.wnd.GetFocusedRow();
  w.wnd.ApplyView(gvPlaan, gdiATooH);
  w.wnd.SetFilter(FilterForContract(*s.dm, annex));
  const int day12 = 11;  // the plan view's record of 12 March
  w.shown = {w.Grid().RowOfRecord(day12), w.Grid().ColumnOf(gbShift, 0), {}};
  w.wnd.SetFocusedCell(w.shown.Row, w.shown.Column);
  EXPECT_EQ(w.Current(), QStringLiteral("3012 12 band 4"));
  w.wnd.ApplyView(gvVahetus, gdiATooH);
  EXPECT_EQ(w.Current(), QStringLiteral("3012 12"));

  w.wnd.ApplyView(gvTootaja, gdiATooH);
  EXPECT_EQ(w.Current(), QStringLiteral("-"));
  w.shown = {0, w.Grid().ColumnOf(gbDays, 5), {}};
  w.wnd.SetFocusedCell(w.shown.Row, w.shown.Column);
  w.wnd.ApplyView(gvVahetus, gdiATooH);
  EXPECT_EQ(w.Current(), QStringLiteral("-"));
}

// The sort the user chose, also on a sum column, and the groups he opened stay when the
// month or the filter changes, with the layout kept in the window's store or not.
TEST(MonthCurrentCell, ASortAndOpenGroupsStayOverAMonthAndAFilter) {
  struct Case {
    const char* name;
    std::function<void(ShownWindow&, MonthSession&)> change;
  };
  const Case cases[] = {
      {"the next month", [](ShownWindow& w, MonthSession&) { w.wnd.SetMonth(2024, 4); }},
      {"another filter", [](ShownWindow& w, MonthSession& s) { w.wnd.SetFilter(FilterOf(s, MonthFilters().annexes)); }},
  };
  for (const bool stored : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (stored ? ", stored" : ""));
      MonthSession s;
      s.dm->CurrentUser()->Options().SetSumCols(LoadByIDs(*s.dm, cid::IBOCalcVariable, {1103}));
      ShownWindow w(s, stored ? std::make_shared<vix::lib::TSetupStore>() : nullptr);
      w.wnd.SetLayoutSaving(stored);
      w.wnd.GroupByColumn(coltEesnimi);
      w.Grid().SetExpanded(QStringLiteral("Mari"), true);
      const std::vector<TGridSortKey> sort{{gbSums, cvkRootCount, gsoDescending},
                                           {gbEmployee, coltPerenimi, gsoDescending}};
      ASSERT_GE(w.Grid().ColumnOf(gbSums, cvkRootCount), 0);
      w.Grid().SetSort(sort);
      c.change(w, s);
      EXPECT_EQ(w.Grid().Sort(), sort);
      EXPECT_EQ(w.Grid().Grouping(), std::vector<int>{coltEesnimi});
      EXPECT_EQ(w.Grid().ExpandedGroups(), QStringList{QStringLiteral("Mari")});
    }
}

}  // namespace
}  // namespace qor::test
