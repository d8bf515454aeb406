// The month window's grouping of gvVahetus by columns and by a named grouping, the moves of
// "Muuda gruppi", and the main window's "Grupeeri" menu.
#include <gtest/gtest.h>

#include "model/bogrupp.h"
#include "model/sysbo.h"
#include "opf/dm.h"
#include "opf/persistentbo.h"
#include "planfixture.h"
#include "views/groupbymenu.h"
#include "views/kuugraafikwndmodel.h"

namespace qor::test {
namespace {

struct Window {
  Window(PlanSession& s, int filter) : wnd(*s.dm, s.dm->SystemManager()->GetSystemSetup()) {
    wnd.SetMonth(2024, 3);
    wnd.ApplyView(gvVahetus, gdiATooH);
    wnd.SetFilter(FilterOf(s, filter));
    // Hooked up last, so that changes made by the setup above are not counted. The lambda holds
    // this, so a Window must stay where it was built.
    wnd.OnGridChanged = [this] { ++changes; };
  }
  TKuuGraafikWndModel wnd;
  int changes = 0;
};

TEST(Grouping, ByAColumnSurvivesAMonthChange) {
  PlanSession s;
  Window w(s, PlanFilters().kadriAnnexes);
  // The row number and the plan state are no grouping columns.
  w.wnd.GroupByColumn(-3);
  w.wnd.GroupByColumn(-2);
  EXPECT_TRUE(w.wnd.Grid().Grouping().empty());
  EXPECT_EQ(w.changes, 0);
  w.wnd.GroupByColumn(coltAllyksus);
  EXPECT_EQ(w.wnd.Grid().Grouping(), std::vector<int>{coltAllyksus});
  // The column grouped by leaves the employee band, so looking it up there gives -1.
  EXPECT_EQ(w.wnd.Grid().ColumnOf(gbEmployee, coltAllyksus), -1);
  w.wnd.SetMonth(2024, 4);
  EXPECT_EQ(w.wnd.Grid().Grouping(), std::vector<int>{coltAllyksus});
  w.wnd.GroupByColumn(-1);
  EXPECT_TRUE(w.wnd.Grid().Grouping().empty());
  w.wnd.SetGroupingColumns({coltPerenimi, coltEesnimi});
  EXPECT_EQ(w.wnd.Grid().Grouping(), (std::vector<int>{coltPerenimi, coltEesnimi}));
}

TEST(Grouping, ANamedGroupingFillsItsSubgroups) {
  PlanSession s;
  Window w(s, PlanFilters().kadriAnnexes);
  EXPECT_TRUE(w.wnd.SubgroupItems().empty());
  w.wnd.ApplyNamedGrouping(vix::opf::GetBOOf<TBOGrupp>(*s.dm, 900));
  // In the grid's grouping list -1 stands for the named grouping, while passed to GroupByColumn it
  // clears the grouping.
  EXPECT_EQ(w.wnd.Grid().Grouping(), std::vector<int>{-1});
  const auto items = w.wnd.SubgroupItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].Caption, "Esimene");
  EXPECT_EQ(items[1].Tag, 902);
  // Two subgroups but one group row: a subgroup without rows in this window is offered as a target
  // and yet gets no group row.
  ASSERT_EQ(w.wnd.Grid().GroupRows().size(), 1u);
  EXPECT_TRUE(w.wnd.Grid().GroupRowText(0).endsWith("Esimene"));
  // Moving the row into its own subgroup regroups nothing.
  w.wnd.Grid().ExpandAll();
  // Row 0 is the group row, so the employee is row 1, reached after the expansion above.
  w.wnd.SetFocusedCell(1, 0);
  ASSERT_NE(w.wnd.GetFocusedRow(), nullptr);
  // Earlier groupings may have raised the count, so the check compares with this value and not
  // with zero.
  const int before = w.changes;
  w.wnd.MoveToGroup(QStringLiteral("&Esimene"));
  EXPECT_EQ(w.changes, before);
  // Another column clears the named grouping.
  w.wnd.GroupByColumn(coltAmet);
  EXPECT_EQ(w.wnd.NamedGrouping(), nullptr);
  EXPECT_TRUE(w.wnd.SubgroupItems().empty());
}

TEST(Grouping, TheGroupByMenu) {
  PlanSession s;
  auto groupings = [&](int n) {
    auto list = std::make_shared<vix::opf::TBaseBOList<TBOGrupp>>();
    for (int i = 1; i <= n; ++i) {
      auto g = vix::opf::NewBOOf<TBOGrupp>(*s.dm);
      g->Name.Set(QStringLiteral("G%1").arg(i, 2, 10, QLatin1Char('0')));
      list->Add(g);
    }
    return list;
  };
  // Flattens the menu to one text: captions joined by commas, "-" for a separator. An empty text
  // means no items and no create command, as for gvTootaja.
  auto kinds = [](const TGroupByMenu& m) {
    QString out = m.RunsCreate ? QStringLiteral("create itself") : QString();
    for (const TGroupByMenuItem& i : m.Items)
      out += (out.isEmpty() ? QString() : QStringLiteral(",")) +
             (i.Kind == gbmSeparator ? QStringLiteral("-") : i.Caption);
    return out;
  };
  // Twelve groupings show ten and add "Vali grupeering..." to reach the rest, while three are
  // shown in full; gvSnapshots has its two modes whatever the number.
  struct Case {
    TGraafikuVaade view;
    int own;
    const char* menu;
  } cases[] = {
      {gvVahetus, 0, "create itself"},
      {gvVahetus, 3, "G01,G02,G03,-,Moodusta grupid..."},
      {gvVahetus, 12, "G01,G02,G03,G04,G05,G06,G07,G08,G09,G10,-,Vali grupeering...,Moodusta grupid..."},
      {gvSnapshots, 3, "Tööleping,Planeering"},
      {gvTootaja, 3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.own);
    EXPECT_EQ(kinds(GroupByMenuItems(c.view, groupings(c.own))), QString::fromUtf8(c.menu));
    EXPECT_EQ(GroupByNoneEnabled(c.view), c.view == gvVahetus);
  }
  // A null list is accepted here, since the modes of gvSnapshots do not come from the groupings.
  EXPECT_EQ(GroupByMenuItems(gvSnapshots, nullptr).Items[1], (TGroupByMenuItem{gbmMode, "Planeering", 1}));
}

}  // namespace
}  // namespace qor::test
