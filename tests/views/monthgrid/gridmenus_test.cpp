// The month grid's header menus, the popup rule and the column commands over a real
// database.
#include <gtest/gtest.h>

#include "support/expect_throw.h"
#include "views/monthgrid/drawfixture.h"
#include "views/monthgrid/monthgridmenus.h"

namespace qor::test {
namespace {

// Turns a menu into a list of strings with "-" for a separator, so one comparison covers both the
// order of the items and the places of the separators. Names, check marks and visibility are not
// in it; the tests check those by index.
QStringList Captions(const std::vector<TGridMenuItem>& items) {
  QStringList out;
  for (const TGridMenuItem& i : items) out << (i.Separator ? QStringLiteral("-") : i.Caption);
  return out;
}

// One state runs through the whole test and is changed step by step, so an expectation depends on
// the assignments above it. Indexes into a menu count the separators too.
TEST(GridMenus, ItemsInOrder) {
  TGridMenuState state;
  state.View = gvVahetus;
  state.PlanColumn = true;
  const auto tootaja = GridMenuItems(gpmBndTootaja, state);
  EXPECT_EQ(Captions(tootaja), (QStringList{"Vali veerud...", "Planeeringu oleku veerg", "Reanumbri veerg", "-",
                                            "Sorteeri...", "-", "Ava kõik grupid", "Sulge kõik grupid", "-",
                                            "Sobita veergude laius", "-", "Veerud on fikseeritud"}));
  EXPECT_EQ(tootaja[1].Name, QStringLiteral("plaan"));
  EXPECT_TRUE(tootaja[1].Checked);
  EXPECT_EQ(tootaja[2].Name, QStringLiteral("reanr"));
  EXPECT_FALSE(tootaja[2].Checked);
  EXPECT_TRUE(tootaja.back().Checked);
  // PlanColumn is still true here, yet the plan item is gone: the view decides whether it is
  // offered, the flag only whether it is checked.
  state.View = gvTootaja;
  EXPECT_EQ(Captions(GridMenuItems(gpmBndTootaja, state)),
            (QStringList{"Vali veerud...", "-", "Sobita veergude laius", "-", "Veerud on fikseeritud"}));
  state.Footer = true;
  const auto kokku = GridMenuItems(gpmBndKokku, state);
  EXPECT_EQ(Captions(kokku), (QStringList{"Vali veerud...", "Kõik kokku rida", "-", "Sobita veergude laius", "-",
                                          "Veerud on fikseeritud"}));
  EXPECT_TRUE(kokku[1].Checked);
  // The item stays in the list in both views and only its Visible flag changes, so index 0 is
  // valid either way.
  EXPECT_FALSE(GridMenuItems(gpmColIsik, state)[0].Visible) << "pmiGroupBy only in gvVahetus";
  state.View = gvVahetus;
  EXPECT_TRUE(GridMenuItems(gpmColIsik, state)[0].Visible);
  EXPECT_EQ(GridMenuItems(gpmColData, state)[0].Name, QStringLiteral("pmiSetColW"));
}

TEST(GridMenus, PopupByWhatWasClicked) {
  struct Case {
    int what, band;
    TGraafikuVaade view;
    bool live;
    TGridMenu menu;
  };
  // The same click gives different menus by view: the gbShift header has one in gvTootaja and none
  // in gvPlaan. The last two cases differ in live alone.
  const Case cases[] = {
      {1, gbEmployee, gvVahetus, true, gpmBndTootaja},
      {1, gbDays, gvVahetus, true, gpmBndData},
      {1, gbSums, gvTootaja, true, gpmBndKokku},
      {1, gbShift, gvTootaja, true, gpmBndTootaja},
      {1, gbShift, gvPlaan, true, gpmNone},
      {2, gbEmployee, gvKuupaev, true, gpmColIsik},
      {2, gbDays, gvVahetus, true, gpmColData},
      {2, gbDays, gvTootaja, true, gpmNone},
      {3, gbEmployee, gvVahetus, true, gpmIsik},
      {3, gbEmployee, gvTootaja, true, gpmNone},
      {3, gbDays, gvVahetus, true, gpmGrDay},
      {3, gbDays, gvVahetus, false, gpmNone},
  };
  for (const Case& c : cases) {
    // Packs the case into one number for the failure message, as 1 * 100 + band * 10 + view for a
    // case whose what is 1. live is not part of it, so the last two cases print the same number.
    SCOPED_TRACE(c.what * 100 + c.band * 10 + int(c.view));
    EXPECT_EQ(GridPopupMenu(c.what, c.band, c.view, c.live), c.menu);
  }
}

// Looks the day's column up anew at each call, because ColumnDefAt wants a position and not a day.
int Width(DrawWindow& w, int day) { return w.Grid().ColumnDefAt(w.Grid().ColumnOf(gbDays, day)).Width; }

// The steps share one window and build on each other: the column choice, the plan column and the
// widths stay as the step before left them.
TEST(GridMenus, ColumnCommands) {
  DrawSession s;
  DrawWindow w(s);
  TMonthGridModel& grid = w.Grid();
  // "Kõik veerud sama laiaks": from 60 px every day; from 10 px nothing; above 255 clamped.
  w.wnd.SetSameDayWidth(60);
  EXPECT_EQ(Width(w, 1), 60);
  EXPECT_EQ(Width(w, 31), 60);
  // Too small a width is refused, not raised to a minimum: day 15 keeps the 60 of the call before.
  // Too large a one is cut, 300 to 255.
  w.wnd.SetSameDayWidth(10);
  EXPECT_EQ(Width(w, 15), 60);
  w.wnd.SetSameDayWidth(300);
  EXPECT_EQ(Width(w, 15), 255);

  // "Vali veerud...": without a chooser it waits; an empty choice changes nothing.
  EXPECT_THROW_MSG(w.wnd.ChooseColumns(gbEmployee), vix::Exception, "Vali veerud...: waits on the chooser");
  // The chooser below writes to these by reference; they are read once ChooseColumns has returned.
  std::vector<bool> offered, hiddenSeen;
  w.wnd.Choosers.PickSet = [&](std::vector<bool>& set, const QStringList& captions, bool allowEmpty,
                               const std::vector<bool>& hidden) {
    offered = set;
    hiddenSeen = hidden;
    EXPECT_EQ(captions.size(), 21);
    EXPECT_FALSE(allowEmpty);
    // Clears the flags but keeps the size. Returning true means the choice was confirmed, so it is
    // the window that refuses an empty one.
    set.assign(set.size(), false);
    return true;
  };
  w.wnd.ChooseColumns(gbEmployee);
  EXPECT_TRUE(offered[coltNimi]) << "preset with the visible columns";
  EXPECT_FALSE(offered[coltAllyksus]);
  EXPECT_EQ(std::count(hiddenSeen.begin(), hiddenSeen.end(), true), 0) << "the administrator sees every field";
  EXPECT_GE(grid.ColumnOf(gbEmployee, coltNimi), 0) << "the empty choice refused";
  // The plan column's tag is -2, so it has no place in the set, which is indexed by field. Turning
  // it on first shows that the next choice leaves it alone.
  w.wnd.TogglePlanColumn();
  w.wnd.Choosers.PickSet = [](std::vector<bool>& set, const QStringList&, bool, const std::vector<bool>&) {
    set.assign(set.size(), false);
    set[coltAllyksus] = true;
    set[coltLepKood] = true;
    return true;
  };
  w.wnd.ChooseColumns(gbEmployee);
  EXPECT_LT(grid.ColumnOf(gbEmployee, coltNimi), 0);
  EXPECT_GE(grid.ColumnOf(gbEmployee, coltAllyksus), 0);
  EXPECT_GE(grid.ColumnOf(gbEmployee, -2), 0) << "the plan column keeps its visibility";

  // "Reanumbri veerg": shown first.
  w.wnd.ToggleRowNumbers();
  // ColumnOf gives a position, negative when the column is not shown; 0 puts the row numbers
  // before everything else in the band.
  EXPECT_EQ(grid.ColumnOf(gbEmployee, -3), 0);
  EXPECT_TRUE(w.wnd.MenuState(gbEmployee).RowNumbers);
  w.wnd.ToggleRowNumbers();
  EXPECT_LT(grid.ColumnOf(gbEmployee, -3), 0);

  // "Sorteeri...": each chosen field ascending, in the chosen order.
  w.wnd.Choosers.PickOrdered = [](const std::vector<bool>&, std::vector<std::uint8_t>& ordered, bool allowEmpty,
                                  const QStringList&) {
    EXPECT_TRUE(allowEmpty);
    // Neither field was picked as a column above, so a sort key does not need its field to be
    // chosen for display.
    ordered = {coltEesnimi, coltPerenimi};
    return true;
  };
  w.wnd.SortByFields();
  ASSERT_EQ(grid.Sort().size(), 2u);
  EXPECT_EQ(grid.Sort()[0], (TGridSortKey{gbEmployee, coltEesnimi, gsoAscending}));
  EXPECT_EQ(grid.Sort()[1], (TGridSortKey{gbEmployee, coltPerenimi, gsoAscending}));

  // "Kõik kokku rida" and "Veerud on fikseeritud".
  w.wnd.ToggleFooter();
  EXPECT_TRUE(grid.Footer());
  EXPECT_TRUE(w.wnd.MenuState(gbSums).Footer);
  w.wnd.ToggleFixed(gbEmployee);
  EXPECT_EQ(grid.Bands()[0].Fixed, bfNone);
  w.wnd.ToggleFixed(gbEmployee);
  EXPECT_EQ(grid.Bands()[0].Fixed, bfLeft);
  // Two toggles bring the sums band back to the right edge, where the employee band went back to
  // the left: the side follows the band.
  w.wnd.ToggleFixed(gbSums);
  w.wnd.ToggleFixed(gbSums);
  EXPECT_EQ(grid.Bands().back().Fixed, bfRight);
}

}  // namespace
}  // namespace qor::test
