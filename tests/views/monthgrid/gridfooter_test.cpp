// The month grid's texts of sums, its footer and its group footers, over a real database.
#include <gtest/gtest.h>

#include "lib/intdate.h"
#include "model/registers.h"
#include "model/useroptions.h"
#include "opf/dm.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "views/monthgrid/drawfixture.h"
#include "views/monthgrid/monthgridbands.h"

namespace qor::test {
namespace {

// An item of 90 minutes saved on 6 March 2024 for `contract`.
IBOGraafikuItem SaveItemOnMarch6(DrawSession& s, const IBOTooleping& contract) {
  const auto item = vix::opf::NewBOOf<TBOGraafikuItem>(*s.dm);
  item->SetTooleping(contract);
  item->SetKuupaev(vix::lib::EncodeDate(2024, 3, 6));
  item->Tooliik.Set(vix::opf::GetBOOf<TBOTooliik>(*s.dm, 400));
  item->AlgMinut.Set(18 * 60);
  item->Kestus.Set(90);
  item->Save();
  return item;
}

TEST(GridSums, SumColumnTextsAndStylesByKind) {
  TMonthGridStyles styles;
  styles.NegValue = {255, kColorNone};
  styles.PosValue = {0, kColorNone};
  struct Case {
    TCalcVarKind kind;
    QVariant value;
    const char* text;
    std::int32_t textColor;
  };
  const Case cases[] = {
      {cvkRaha, -12.5, "-12,50", 255},
      {cvkRaha, 0.0, "", 0},
      {cvkRaha, 3.0, "3,00", 0},
      {cvkPuhkuseSaldo, 1.25, "1,25", 0},
      {cvkMinutes, 450, "7:30", kColorNone},
      {cvkMinutes, 0, "", kColorNone},
      {cvkKuuYleH, -90, "-1:30", 255},
      {cvkItemCount, 3, "3", kColorNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    TGridColumnDef column;
    column.Show = csSum;
    column.SumKind = c.kind;
    EXPECT_EQ(GridCellText(column, c.value, gdiATooH, vix::lib::tfTime), QString::fromUtf8(c.text));
    EXPECT_EQ(GridCellStyle(column, c.value, styles).Text, c.textColor);
  }
}

TEST(GridSums, FooterAndGroupFooters) {
  DrawSession s;
  DrawWindow w(s);
  TMonthGridModel& grid = w.Grid();
  const int first = 0;
  const int day6 = grid.ColumnOf(gbDays, 6);
  const int day15 = grid.ColumnOf(gbDays, 15);
  EXPECT_TRUE(grid.FooterText(first).isEmpty());  // off
  grid.SetFooter(true);
  EXPECT_EQ(grid.FooterText(first), QStringLiteral("4 rida"));
  EXPECT_EQ(grid.FooterText(day6), QStringLiteral("8:00"));
  EXPECT_EQ(grid.FooterText(day15), QStringLiteral("0:00"));
  w.wnd.SetDayInfo(gdiCount);
  EXPECT_EQ(grid.FooterText(day15), QStringLiteral("2"));
  w.wnd.SetDayInfo(gdiTime);
  EXPECT_TRUE(grid.FooterText(day6).isEmpty());
  w.wnd.SetDayInfo(gdiATooH);

  // Grouped by subunit: Anna in "Ladu", the others without one.
  grid.SetGrouping({coltAllyksus});
  grid.ExpandAll();
  QStringList names, counts;
  const int name = grid.ColumnOf(gbEmployee, coltNimi);
  for (int r = 0; r < grid.rowCount(); ++r)
    if (grid.IsGroupFooter(r)) {
      counts << grid.index(r, name).data().toString();
      EXPECT_EQ(grid.RecordOf(r), -1);
      EXPECT_FALSE(grid.IsGroupRow(r));
    }
  EXPECT_EQ(counts, (QStringList{QStringLiteral("Kokku 3"), QStringLiteral("Kokku 1")}));
  // The group of Anna sums her hours.
  for (int r = 0; r < grid.rowCount(); ++r)
    if (grid.IsGroupFooter(r) && grid.index(r, name).data().toString() == QStringLiteral("Kokku 1")) {
      EXPECT_EQ(grid.index(r, day6).data().toString(), QStringLiteral("8:00"));
    }
  grid.SetFooter(false);
  for (int r = 0; r < grid.rowCount(); ++r) EXPECT_FALSE(grid.IsGroupFooter(r));
}

// A changed row's values leave the footer's sums and join them again: after an item is added
// (its row dropped twice, computed again in between) and deleted, the footer equals the
// totals summed afresh.
TEST(GridSums, FooterFollowsAChangedRow) {
  DrawSession s;
  DrawWindow w(s);
  TMonthGridModel& grid = w.Grid();
  grid.SetFooter(true);
  const int day6 = grid.ColumnOf(gbDays, 6);
  const auto footer = [&] {
    QStringList texts;
    for (int c = 0; c < grid.columnCount(); ++c) texts << grid.FooterText(c);
    return texts;
  };
  const auto fresh = [&] {
    grid.DropAll();
    return footer();
  };
  const QStringList before = footer();
  const IBOTooleping contract = vix::opf::GetBOOf<TBOToolepinguLisa>(*s.dm, kAnna)->Tooleping();
  const IBOGraafikuItem item = SaveItemOnMarch6(s, contract);
  w.wnd.RefreshContractRows(contract);
  for (int c = 0; c < grid.columnCount(); ++c) grid.CellValue(w.RecordOf(kAnna), c);  // painted
  w.wnd.RefreshContractRows(contract);
  const QStringList added = footer();
  EXPECT_EQ(added[day6], QStringLiteral("9:30"));
  EXPECT_EQ(added, fresh());
  item->Delete();
  w.wnd.RefreshContractRows(contract);
  EXPECT_EQ(footer(), before);
  EXPECT_EQ(footer(), fresh());
}

// A group footer keeps its sums until a row of its group changes: then it shows the new
// totals and its row is repainted; the other group's footer keeps its texts.
TEST(GridSums, GroupFooterFollowsAChangedRow) {
  DrawSession s;
  DrawWindow w(s);
  TMonthGridModel& grid = w.Grid();
  grid.SetFooter(true);
  grid.SetGrouping({coltAllyksus});
  grid.ExpandAll();
  const int day6 = grid.ColumnOf(gbDays, 6);
  const int name = grid.ColumnOf(gbEmployee, coltNimi);
  int anna = -1, others = -1;
  for (int r = 0; r < grid.rowCount(); ++r)
    if (grid.IsGroupFooter(r)) (grid.GroupFooterText(r, name) == QStringLiteral("Kokku 1") ? anna : others) = r;
  ASSERT_GE(anna, 0);
  ASSERT_GE(others, 0);
  EXPECT_EQ(grid.GroupFooterText(anna, day6), QStringLiteral("8:00"));
  const QString othersDay6 = grid.GroupFooterText(others, day6);
  std::vector<int> repainted;
  QObject::connect(&grid, &QAbstractItemModel::dataChanged,
                   [&](const QModelIndex& from, const QModelIndex&) { repainted.push_back(from.row()); });

  const IBOTooleping contract = vix::opf::GetBOOf<TBOToolepinguLisa>(*s.dm, kAnna)->Tooleping();
  const IBOGraafikuItem item = SaveItemOnMarch6(s, contract);
  w.wnd.RefreshContractRows(contract);
  EXPECT_EQ(grid.GroupFooterText(anna, day6), QStringLiteral("9:30"));
  EXPECT_EQ(grid.GroupFooterText(others, day6), othersDay6);
  EXPECT_NE(std::find(repainted.begin(), repainted.end(), anna), repainted.end());
  EXPECT_EQ(std::find(repainted.begin(), repainted.end(), others), repainted.end());
  item->Delete();
  w.wnd.RefreshContractRows(contract);
  EXPECT_EQ(grid.GroupFooterText(anna, day6), QStringLiteral("8:00"));
}

}  // namespace
}  // namespace qor::test
