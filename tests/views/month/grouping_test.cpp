// The month window's grouping of gvVahetus by columns and by a named grouping, the moves of
// "Muuda gruppi", the main window's "Grupeeri" menu and the grouping commands it runs.
#include <gtest/gtest.h>

#include <functional>

#include "model/bogrupp.h"
#include "model/sysbo.h"
#include "opf/dm.h"
#include "opf/persistentbo.h"
#include "support/expect_throw.h"
#include "views/month/groupbymenu.h"
#include "views/month/kuugraafikgroupcmds.h"
#include "views/month/kuugraafikwndmodel.h"
#include "views/month/planfixture.h"

namespace qor::test {
namespace {

// Drives the month window's model without any dialog and reads the outcome back from its grid.
// Each test opens a PlanSession and then a Window over it, so the window is destroyed before the
// session whose data module it was given. Grouping by columns and by a named grouping replace each
// other: Grid().Grouping() holds column ids, or the single entry -1 while a named grouping is
// applied. The command tests put TKuuGraafikGroupCommands on top of the same model and fill its
// hooks with lambdas that answer in place of the user.
struct Window {
  Window(PlanSession& s, int filter) : wnd(*s.dm, s.dm->SystemManager()->GetSystemSetup()) {
    wnd.SetMonth(2024, 3);
    wnd.ApplyView(gvVahetus, gdiATooH);
    wnd.SetFilter(FilterOf(s, filter));
    // Set last, so the month, view and filter calls above are not counted and `changes` starts at
    // 0. The lambda keeps `this`, so a Window must stay where it was built.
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
  // A refused column must not even redraw the grid, so the count is checked as well as the
  // grouping.
  EXPECT_EQ(w.changes, 0);
  w.wnd.GroupByColumn(coltAllyksus);
  EXPECT_EQ(w.wnd.Grid().Grouping(), std::vector<int>{coltAllyksus});
  // Here -1 means "not found": a column the rows are grouped by leaves the employee band.
  EXPECT_EQ(w.wnd.Grid().ColumnOf(gbEmployee, coltAllyksus), -1);
  w.wnd.SetMonth(2024, 4);
  EXPECT_EQ(w.wnd.Grid().Grouping(), std::vector<int>{coltAllyksus});
  // Unlike -2 and -3 above, -1 is accepted and clears the grouping.
  w.wnd.GroupByColumn(-1);
  EXPECT_TRUE(w.wnd.Grid().Grouping().empty());
  // Vectors compare element by element, so the order of the columns, the outer level first, must
  // be kept too.
  w.wnd.SetGroupingColumns({coltPerenimi, coltEesnimi});
  EXPECT_EQ(w.wnd.Grid().Grouping(), (std::vector<int>{coltPerenimi, coltEesnimi}));
}

TEST(Grouping, ANamedGroupingFillsItsSubgroups) {
  PlanSession s;
  Window w(s, PlanFilters().kadriAnnexes);
  EXPECT_TRUE(w.wnd.SubgroupItems().empty());
  w.wnd.ApplyNamedGrouping(vix::opf::GetBOOf<TBOGrupp>(*s.dm, 900));
  // The -1 stands for the named grouping as a whole; which one it is must be asked from
  // NamedGrouping().
  EXPECT_EQ(w.wnd.Grid().Grouping(), std::vector<int>{-1});
  const auto items = w.wnd.SubgroupItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].Caption, "Esimene");
  EXPECT_EQ(items[1].Tag, 902);
  // Two subgroups are offered but only one has a group row: the items come from the grouping, the
  // group rows from the records the filter shows.
  ASSERT_EQ(w.wnd.Grid().GroupRows().size(), 1u);
  EXPECT_TRUE(w.wnd.Grid().GroupRowText(0).endsWith("Esimene"));
  // Moving the row into its own subgroup regroups nothing.
  w.wnd.Grid().ExpandAll();
  // Row 0 is the group row, so the first record is row 1, reachable once the groups are expanded.
  w.wnd.SetFocusedCell(1, 0);
  ASSERT_NE(w.wnd.GetFocusedRow(), nullptr);
  const int before = w.changes;
  // The name carries a menu's access-key ampersand, while the subgroup's caption is plain
  // "Esimene".
  w.wnd.MoveToGroup(QStringLiteral("&Esimene"));
  EXPECT_EQ(w.changes, before);
  // Another column clears the named grouping.
  w.wnd.GroupByColumn(coltAmet);
  EXPECT_EQ(w.wnd.NamedGrouping(), nullptr);
  EXPECT_TRUE(w.wnd.SubgroupItems().empty());
}

// A named grouping changed elsewhere (its register, another user): "Värskenda graafikuid"
// and the month window's return from "Grupeeringud" show its subgroups as stored now, and a
// grouping deleted meanwhile groups the rows no more.
TEST(Grouping, ANamedGroupingIsReadAgainWithTheData) {
  // The annex is tied to the subgroup: the Grupp column of TAB_GruppItem holds 951, not the
  // grouping's 950.
  for (const char* sql : {"INSERT INTO TAB_Grupp (UID, Owner, Name) VALUES (950, 1, 'Muudetav')",
                          "INSERT INTO TAB_GruppSub (UID, Grupp, Name) VALUES (951, 950, 'Vana')",
                          "INSERT INTO TAB_GruppItem (Grupp, LepLisa) VALUES (951, 3101)"})
    PlanDb().execute(QString::fromUtf8(sql));
  PlanSession s;
  Window w(s, PlanFilters().kadriAnnexes);
  w.wnd.ApplyNamedGrouping(vix::opf::GetBOOf<TBOGrupp>(*s.dm, 950));
  ASSERT_EQ(w.wnd.Grid().GroupRows().size(), 1u);
  ASSERT_TRUE(w.wnd.Grid().GroupRowText(w.wnd.Grid().GroupRows()[0]).endsWith("Vana"));
  const struct {
    const char* what;
    std::function<void()> readAgain;
  } ways[] = {{"ReloadData", [&] { w.wnd.ReloadData(); }}, {"ReadGroupingAgain", [&] { w.wnd.ReadGroupingAgain(); }}};
  int n = 0;
  for (const auto& way : ways) {
    SCOPED_TRACE(way.what);
    // Each way gets a name of its own, "Uus 1" and then "Uus 2", so the second cannot pass on what
    // the first one read.
    const QString name = QStringLiteral("Uus %1").arg(++n);
    // Written by plain SQL past the session, whose loaded objects therefore still hold the old
    // name until they are read again.
    PlanDb().execute(QStringLiteral("UPDATE TAB_GruppSub SET Name = '%1' WHERE UID = 951").arg(name));
    way.readAgain();
    ASSERT_EQ(w.wnd.Grid().GroupRows().size(), 1u);
    EXPECT_TRUE(w.wnd.Grid().GroupRowText(w.wnd.Grid().GroupRows()[0]).endsWith(name));
    ASSERT_EQ(w.wnd.SubgroupItems().size(), 1u);
    EXPECT_EQ(w.wnd.SubgroupItems()[0].Caption, name);
  }
  PlanDb().execute(QStringLiteral("DELETE FROM TAB_Grupp WHERE UID = 950"));
  w.wnd.ReloadData();
  EXPECT_EQ(w.wnd.NamedGrouping(), nullptr);
  EXPECT_TRUE(w.wnd.Grid().Grouping().empty());
  EXPECT_TRUE(w.wnd.Grid().GroupRows().empty());
  // With the group row gone, the filter's one annex is the only row left.
  EXPECT_EQ(w.wnd.Grid().rowCount(), 1);
}

TEST(Grouping, TheGroupByMenu) {
  PlanSession s;
  // Makes n unsaved groupings. The number is padded to two digits, so 3 gives "G03" and the names
  // sort in the order of their numbers.
  auto groupings = [&](int n) {
    auto list = std::make_shared<vix::opf::TBaseBOList<TBOGrupp>>();
    for (int i = 1; i <= n; ++i) {
      auto g = vix::opf::NewBOOf<TBOGrupp>(*s.dm);
      g->Name.Set(QStringLiteral("G%1").arg(i, 2, 10, QLatin1Char('0')));
      list->Add(g);
    }
    return list;
  };
  // Flattens a menu into one line for comparing: captions joined by commas, "-" for a separator,
  // and "create itself" when the menu has no list to show and runs the creation directly.
  auto kinds = [](const TGroupByMenu& m) {
    QString out = m.RunsCreate ? QStringLiteral("create itself") : QString();
    for (const TGroupByMenuItem& i : m.Items)
      out += (out.isEmpty() ? QString() : QStringLiteral(",")) +
             (i.Kind == gbmSeparator ? QStringLiteral("-") : i.Caption);
    return out;
  };
  // `own` is the number of the user's groupings. With 12, the first ten are listed and the
  // picker's item is added for the rest; with 3, all fit and no picker is offered.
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
  // The versions modes do not depend on the groupings, so a null list will do. The last member, 1,
  // is the mode that RunMenuItem receives.
  EXPECT_EQ(GroupByMenuItems(gvSnapshots, nullptr).Items[1], (TGroupByMenuItem{gbmMode, "Planeering", 1}));
}

// The "Grupeeri" items run in the month window: a named grouping by its identity, the
// picker, the creation dialog, the grouping columns and their clearing; each only in
// gvVahetus, the versions modes only in gvSnapshots.
TEST(GroupCommands, TheGrupeeriItemsGroupTheRows) {
  PlanSession s;
  Window w(s, PlanFilters().kadriAnnexes);
  TKuuGraafikGroupCommands cmds(w.wnd, *s.dm);
  int rebuilt = 0;
  cmds.GroupingsChanged = [&] { ++rebuilt; };
  const TGroupByMenu menu = cmds.Menu();
  ASSERT_FALSE(menu.Items.empty());
  EXPECT_EQ(menu.Items[0], (TGroupByMenuItem{gbmGrouping, "Grupid", 900}));

  cmds.RunMenuItem(gbmGrouping, 900);
  ASSERT_NE(w.wnd.NamedGrouping(), nullptr);
  EXPECT_EQ(w.wnd.NamedGrouping()->GetID(), 900);
  EXPECT_EQ(w.wnd.Grid().Grouping(), std::vector<int>{-1});
  cmds.GroupByNone();
  EXPECT_EQ(w.wnd.NamedGrouping(), nullptr);
  EXPECT_TRUE(w.wnd.Grid().Grouping().empty());
  cmds.RunMenuItem(gbmGrouping, 4242);  // no such grouping
  EXPECT_EQ(w.wnd.NamedGrouping(), nullptr);

  // The picker gets the user's own groupings.
  EXPECT_THROW_MSG(cmds.SelectGrouping(), vix::Exception, "Vali grupeering...: waits on the grouping picker");
  int offered = 0;
  cmds.PickGrouping = [&](const vix::opf::IAnyBOList& list) {
    offered = list->GetCount();
    return std::dynamic_pointer_cast<TBOGrupp>(list->GetItem(0));
  };
  cmds.SelectGrouping();
  EXPECT_EQ(offered, 1);
  ASSERT_NE(w.wnd.NamedGrouping(), nullptr);

  // The column chooser starts from the current grouping columns; an empty choice clears.
  EXPECT_THROW_MSG(cmds.GroupByColumns(), vix::Exception, "Grupeeri veeru järgi...: waits on the chooser");
  // Replaces the named grouping picked above, so the chooser has a real column to start from.
  w.wnd.GroupByColumn(coltAmet);
  std::vector<std::uint8_t> preset;
  std::vector<std::uint8_t> answer{std::uint8_t(coltAllyksus), std::uint8_t(coltPerenimi)};
  // `ordered` goes both ways: it arrives with the current columns and leaves with the chosen ones.
  // Returning true accepts the choice.
  w.wnd.Choosers.PickOrdered = [&](const std::vector<bool>& candidates, std::vector<std::uint8_t>& ordered,
                                   bool allowEmpty, const QStringList& captions) {
    EXPECT_TRUE(allowEmpty);
    EXPECT_EQ(candidates.size(), std::size_t(captions.size()));
    preset = ordered;
    ordered = answer;
    return true;
  };
  cmds.GroupByColumns();
  EXPECT_EQ(preset, std::vector<std::uint8_t>{std::uint8_t(coltAmet)});
  EXPECT_EQ(w.wnd.Grid().Grouping(), (std::vector<int>{coltAllyksus, coltPerenimi}));
  // The hook holds `answer` by reference, so its next call returns an empty choice.
  answer.clear();
  cmds.GroupByColumns();
  EXPECT_TRUE(w.wnd.Grid().Grouping().empty());

  // Other views: nothing happens.
  w.wnd.ApplyView(gvTootaja, gdiATooH);
  EXPECT_FALSE(cmds.GroupByEnabled());
  EXPECT_TRUE(cmds.Menu().Items.empty());
  // Grouping 900 was applied by this same call earlier, so only the view can stop it now.
  cmds.RunMenuItem(gbmGrouping, 900);
  cmds.GroupByColumns();
  EXPECT_EQ(w.wnd.NamedGrouping(), nullptr);
  cmds.RunMenuItem(gbmMode, 1);
  EXPECT_EQ(w.wnd.VersionsMode(), 0);
  w.wnd.ApplyView(gvSnapshots, gdiATooH);
  cmds.RunMenuItem(gbmMode, 1);
  EXPECT_EQ(w.wnd.VersionsMode(), 1);
  // Applying, picking and clearing leave the stored groupings as they are, so the menu is never
  // rebuilt.
  EXPECT_EQ(rebuilt, 0);
}

// "Moodusta grupid...": the dialog over the shown rows; a named result is saved, applied
// and the menu rebuilt; an unnamed one only applied; a cancel changes nothing.
TEST(GroupCommands, CreatingAGroupingSavesANamedOne) {
  PlanSession s;
  Window w(s, PlanFilters().kadriAnnexes);
  TKuuGraafikGroupCommands cmds(w.wnd, *s.dm);
  int rebuilt = 0;
  cmds.GroupingsChanged = [&] { ++rebuilt; };
  EXPECT_THROW_MSG(cmds.CreateGroups(), vix::Exception, "Koosta grupeering: waits on the grouping dialog");

  // Steers the stub dialog: "-" cancels, an empty name gives an unnamed grouping, any other text a
  // named one.
  QString name;
  int rows = 0;
  cmds.CreateGroupingDlg = [&](const vix::opf::IAnyBOList& shown) -> IBOGrupp {
    rows = shown->GetCount();
    if (name == "-") return nullptr;
    auto g = vix::opf::NewBOOf<TBOGrupp>(*s.dm);
    g->Name.Set(name);
    // One subgroup takes all the shown rows.
    g->AddAlamgrupp(QStringLiteral("Kõik"), shown);
    return g;
  };
  name = QStringLiteral("-");
  cmds.CreateGroups();
  // Shows that the dialog did open, with rows, before it was cancelled.
  EXPECT_GT(rows, 0);
  EXPECT_EQ(w.wnd.NamedGrouping(), nullptr);

  name.clear();
  cmds.CreateGroups();
  ASSERT_NE(w.wnd.NamedGrouping(), nullptr);
  // Still boNew: the unnamed grouping is applied without being saved.
  EXPECT_EQ(w.wnd.NamedGrouping()->GetState(), vix::opf::boNew);
  EXPECT_EQ(rebuilt, 0);

  name = QStringLiteral("Uus");
  cmds.CreateGroups();
  ASSERT_NE(w.wnd.NamedGrouping(), nullptr);
  EXPECT_NE(w.wnd.NamedGrouping()->GetState(), vix::opf::boNew);
  EXPECT_EQ(w.wnd.Grid().Grouping(), std::vector<int>{-1});
  EXPECT_EQ(rebuilt, 1);
  // The seeded grouping and "Uus"; the unnamed one is not among them.
  EXPECT_EQ(cmds.OwnGroupings()->GetCount(), 2);
}

}  // namespace
}  // namespace qor::test
