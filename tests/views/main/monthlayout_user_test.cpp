// The month window's layouts through the user's record on a real embedded database: what
// one session saves, the next one restores; a stored named grouping comes back from the data
// manager, and one whose row is gone leaves the rows ungrouped.
#include <gtest/gtest.h>

#include "dm/dm.h"
#include "lib/setup.h"
#include "model/bogrupp.h"
#include "support/mainwndseed.h"
#include "views/main/currentuser.h"
#include "views/monthgrid/dsbase.h"
#include "views/monthgrid/monthlayout.h"

namespace qor {
namespace {

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db([] {
    QStringList seeds = test::MainWndSeeds();
    seeds << QStringLiteral("INSERT INTO TAB_Grupp (UID, Owner, Name) VALUES (900, 1, 'Grupid');");
    return seeds;
  }());
  return db;
}
using Session = test::SessionOn<Db>;

// The month window's section of the user's store, as the window finds it.
std::shared_ptr<vix::lib::ISetupStore> WindowStore(TCurrentUser& user) {
  return user.Store()->GetSubStore(QStringLiteral("GUI.test"))->GetSubStore(QStringLiteral("TFKuuGraafikWnd"));
}

TEST(MonthLayoutUser, LayoutsComeBackAfterARestart) {
  TMonthGridLayout vahetus;
  vahetus.Bands = {{gbEmployee, gbfLeft, {{0, 140}, {-3, 20}, {11, 300}}}, {gbDays, gbfNone, {{1, 43}}}};
  vahetus.Sort = {{gbEmployee, 2, gsoAscending}, {gbEmployee, 1, gsoDescending}};
  vahetus.ExpandedGroups = {QStringLiteral("Kokk")};
  TMonthViewSettings grouped;
  grouped.DayColumnWidth = 38;
  grouped.GroupBy = {coltAmet};
  TMonthGridLayout tootaja;
  tootaja.Bands = {{gbShift, gbfLeft, {{vcolTahis, 45}}}, {gbSums, gbfRight, {{vrsCount, 35}}}};
  {
    Session s;
    TCurrentUser user(*s.dm);
    TMonthLayoutStore store(WindowStore(user));
    store.SetLayoutSaving(true);
    ASSERT_TRUE(store.SaveViewLayout(gvVahetus, gdiTime, grouped, vahetus));
    ASSERT_TRUE(store.SaveViewLayout(gvTootaja, gdiCount, {}, tootaja));
    user.Save();
  }
  Session s;
  TCurrentUser user(*s.dm);
  TMonthLayoutStore store(WindowStore(user));
  EXPECT_EQ(store.LoadDayInfo(gvVahetus), gdiTime);
  EXPECT_EQ(store.LoadDayInfo(gvTootaja), gdiCount);
  const TMonthViewSettings settings = store.LoadViewSettings(gvVahetus, s.dm.get());
  EXPECT_EQ(settings.DayColumnWidth, 38);
  EXPECT_EQ(settings.GroupBy, grouped.GroupBy);
  EXPECT_EQ(settings.Grouping, nullptr);

  TMonthGridLayout expected = vahetus;
  expected.Bands = {{gbEmployee, gbfLeft, {{0, 140}, {-3, 20}, {11, 255}}}};  // 300 is kept as 255
  expected.GroupBy = {coltAmet};
  expected.RowNumberChecked = true;
  EXPECT_EQ(store.RestoreViewLayout(gvVahetus, settings), expected);

  const TMonthGridLayout t = store.RestoreViewLayout(gvTootaja, store.LoadViewSettings(gvTootaja, s.dm.get()));
  EXPECT_EQ(t.Bands, tootaja.Bands);
  EXPECT_TRUE(t.Sort.empty());
}

TEST(MonthLayoutUser, NamedGrouping) {
  Session s;
  TCurrentUser user(*s.dm);
  const auto setup = WindowStore(user);
  TMonthLayoutStore store(setup);
  store.SetLayoutSaving(true);

  TMonthViewSettings named;
  named.Grouping = vix::opf::FindBOOf<TBOGrupp>(*s.dm, 900);
  ASSERT_NE(named.Grouping, nullptr);
  TMonthGridLayout grid;
  grid.ExpandedGroups = {QStringLiteral("Esimene")};
  ASSERT_TRUE(store.SaveViewLayout(gvVahetus, gdiATooH, named, grid));
  EXPECT_EQ(setup->GetInteger(QStringLiteral("gvVahetus_Group"), 0), 900);

  const TMonthViewSettings loaded = store.LoadViewSettings(gvVahetus, s.dm.get());
  EXPECT_EQ(loaded.Grouping, named.Grouping);
  EXPECT_EQ(GroupingColumnTags(gvVahetus, loaded), std::vector<int>{-1});
  const TMonthGridLayout back = store.RestoreViewLayout(gvVahetus, loaded);
  EXPECT_EQ(back.GroupBy, std::vector<int>{-1});
  EXPECT_EQ(back.ExpandedGroups, grid.ExpandedGroups);
  // Without the schedules data source (no data manager) nothing is loaded.
  EXPECT_EQ(store.LoadViewSettings(gvVahetus, nullptr).Grouping, nullptr);

  // A grouping whose row is gone: ungrouped.
  setup->SetInteger(QStringLiteral("gvVahetus_Group"), 999);
  const TMonthViewSettings gone = store.LoadViewSettings(gvVahetus, s.dm.get());
  EXPECT_EQ(gone.Grouping, nullptr);
  EXPECT_TRUE(GroupingColumnTags(gvVahetus, gone).empty());
  // Saving without a named grouping deletes the key.
  ASSERT_TRUE(store.SaveViewLayout(gvVahetus, gdiATooH, gone, grid));
  EXPECT_EQ(setup->GetValueKinds(QStringLiteral("gvVahetus_Group")), 0);
}

}  // namespace
}  // namespace qor
