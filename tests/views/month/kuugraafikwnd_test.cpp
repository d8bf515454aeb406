// The month window without a window over a real database: the views and their bands, the
// lock rule, the menus a user's rights keep, the grid model's texts, sorting, grouping,
// cache and layout, and the refusal of edits.
#include <gtest/gtest.h>

#include "dm/managers.h"
#include "lib/intdate.h"
#include "lib/setup.h"
#include "model/bocalcvar.h"
#include "model/sysbo.h"
#include "model/useroptions.h"
#include "opf/dm.h"
#include "opf/persistentbo.h"
#include "support/expect_throw.h"
#include "views/month/kuugraafikwndmodel.h"
#include "views/monthgrid/monthfixture.h"

namespace qor::test {
namespace {

using vix::lib::EncodeDate;

// The month window of March 2024 in gvVahetus, showing the fixture's people when `filter`.
struct Window {
  explicit Window(MonthSession& s, bool filter = true, std::shared_ptr<vix::lib::ISetupStore> store = nullptr)
      : setup(s.dm->SystemManager()->GetSystemSetup()), wnd(*s.dm, setup) {
    if (store) wnd.AttachLayoutStore(store);
    wnd.SetMonth(2024, 3);
    wnd.ApplyView(gvVahetus, gdiATooH);
    if (filter) wnd.SetFilter(FilterOf(s, MonthFilters().persons));
  }
  TMonthGridModel& Grid() { return wnd.Grid(); }
  // The visible columns' captions of the first band of `bandTag`.
  QStringList Captions(int bandTag) {
    int band = -1;
    for (std::size_t b = 0; b < Grid().Bands().size() && band < 0; ++b)
      if (Grid().Bands()[b].Tag == bandTag) band = int(b);
    QStringList out;
    for (int c = 0; c < Grid().columnCount(); ++c)
      if (Grid().ColumnAt(c).Band == band) out << Grid().ColumnDefAt(c).Caption;
    return out;
  }
  int RowOf(int annexID) {
    for (int r = 0; r < Grid().rowCount(); ++r)
      if (const auto bo =
              std::dynamic_pointer_cast<vix::opf::TBasePersistentBO>(wnd.Grid().Source()->GetRowBO(Grid().RecordOf(r)));
          bo && bo->GetID() == annexID)
        return r;
    return -1;
  }
  QString Text(int row, int bandTag, int tag) {
    return Grid().index(row, Grid().ColumnOf(bandTag, tag)).data(Qt::DisplayRole).toString();
  }
  std::shared_ptr<TBOSysSetup> setup;
  TKuuGraafikWndModel wnd;
};

TEST(MonthWindow, AFreshUserSeesTheNameAndDayColumnsWithoutSortOrGrouping) {
  MonthSession s;
  Window w(s, false);
  EXPECT_EQ(w.Captions(gbEmployee), QStringList{QStringLiteral("Töötaja")});
  EXPECT_EQ(w.Grid().Bands().front().Caption, QStringLiteral("Tööleping"));
  int days = 0;
  for (int c = 0; c < w.Grid().columnCount(); ++c)
    if (w.Grid().GridColumnAt(c).BandTag == gbDays) {
      ++days;
      EXPECT_EQ(w.Grid().ColumnDefAt(c).Width, 43);
    }
  EXPECT_EQ(days, 31);
  EXPECT_TRUE(w.Grid().Sort().empty());
  EXPECT_TRUE(w.Grid().Grouping().empty());
  EXPECT_EQ(w.Grid().rowCount(), 0);
  EXPECT_EQ(w.Grid().EmptyText, QStringLiteral("Palun vali filter millele vastavaid töölepinguid näidata"));
  w.wnd.SetFilter(FilterOf(s, MonthFilters().persons));
  EXPECT_GT(w.Grid().rowCount(), 0);
}

TEST(MonthWindow, AMonthIsLockedWhenTheLockDateReachesItsFirstDay) {
  MonthSession s;
  Window w(s, false);
  struct Case {
    vix::TIntDate lock;
    bool locked;
  } cases[] = {{EncodeDate(2024, 2, 29), false}, {EncodeDate(2024, 3, 1), true}, {vix::NoDate, false}};
  for (const Case& c : cases) {
    w.setup->SetLockDate(c.lock);
    EXPECT_EQ(w.wnd.IsMonthLocked(), c.locked) << c.lock;
  }
  // Nothing shown yet: nothing may change.
  TKuuGraafikWndModel fresh(*s.dm, w.setup);
  EXPECT_TRUE(fresh.IsMonthLocked());
}

TEST(MonthWindow, MenusFollowTheRights) {
  struct Case {
    bool schedule, extra, plan;
    bool dayMenu;
    std::vector<const char*> gone, kept;
  } cases[] = {
      {false, false, false, false, {"pmiPlaan", "pmiDelKuuGr", "pmiRestoreSS"}, {"pmiTootaja", "pmiReloadGr"}},
      {true, false, true, true, {"N3", "pmiAddLisatasu"}, {"pmiAddToo", "pmiDelToo", "Lika1", "pmiPlaan"}},
      {false,
       true,
       false,
       true,
       {"pmiAddToo", "pmiAddTyyppaev", "pmiAddPuhkus", "pmiAddHaigus", "pmiGenTyypGr", "pmiAddPuudumine", "pmiDelToo",
        "Lika1", "Kopeeri1", "Kleebi1", "pmiDelKuuGr", "pmiRestoreSS", "pmiPlaan"},
       {"pmiAddLisatasu", "N3", "Pikendavahetust1", "pmiMarkVah", "pmiTootaja"}},
      {true, true, true, true, {}, {"pmiAddToo", "pmiAddLisatasu", "pmiPlaan", "pmiDelKuuGr", "Kleebi1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.schedule << c.extra << c.plan);
    const TKuuGraafikMenus m = BuildKuuGraafikMenus(c.schedule, c.extra, c.plan);
    EXPECT_EQ(m.HasDayMenu, c.dayMenu);
    EXPECT_EQ(m.PopMGrDay.empty(), !c.dayMenu);
    for (const char* name : c.gone) EXPECT_FALSE(m.Find(QString::fromUtf8(name))) << name;
    for (const char* name : c.kept) EXPECT_TRUE(m.Find(QString::fromUtf8(name))) << name;
    EXPECT_EQ(m.Actions.contains(QStringLiteral("ActAddTyypP")), c.schedule);
    // Without the day-cell menu its actions stay (only the menu goes).
    EXPECT_EQ(m.Actions.contains(QStringLiteral("ActAddLisatasu")), c.extra || !c.schedule);
    EXPECT_EQ(m.Actions.contains(QStringLiteral("ActSetPlaan")), c.plan);
  }
  // The day menu in form order, every item shown.
  const TKuuGraafikMenus all = BuildKuuGraafikMenus(true, true, true);
  EXPECT_EQ(all.Find(QStringLiteral("pmiAddToo"))->Shortcut, QStringLiteral("Ctrl+T"));
  EXPECT_EQ(all.Find(QStringLiteral("pmiSetVahBkColor"))->Caption, QStringLiteral("Määra taustavärv"));
  QStringList shown, hidden;
  for (const TMonthMenuItem& i : all.PopMGrDay)
    if (!i.Name.isEmpty()) (i.Shown ? shown : hidden) << i.Name + u':' + i.Caption + u':' + i.Shortcut;
  EXPECT_EQ(shown.join(u'|').toStdString(),
            "pmiAddToo:Lisa graafikusse...:Ctrl+T|pmiAddTyyppaev:Lisa tüüppäev:|pmiAddPuhkus:Lisa Puhkus:|"
            "pmiAddHaigus:Lisa Haigus:|pmiAddPuudumine:Lisa Puudumine:|pmiGenTyypGr:Loo tüüpgraafiku graafik:|"
            "miKopeeriGr:Kopeeri graafik...:|"
            "Pikendavahetust1:Pikenda vahetust:Ctrl+P|N3::|pmiAddLisatasu:Lisa Lisatasu:|pmiMarkVah:Märgista "
            "vahetus:|pmiSetVahBkColor:Määra taustavärv:Ctrl+Shift+B|pmiCancelVahBkC:Taasta vaikimisi "
            "taustavärv:|Lika1:Lõika:Ctrl+X|Kopeeri1:Kopeeri:Ctrl+C|Kleebi1:Kleebi:Ctrl+V|pmiDelToo:Kustuta:");
  EXPECT_TRUE(hidden.isEmpty()) << hidden.join(u'|').toStdString();
  // The employee menu's items whose commands are in the program.
  for (const char* item : {"pmiTootaja", "pmiShowPlaan", "pmiReloadGr"})
    EXPECT_TRUE(all.Find(QString::fromLatin1(item))->Shown) << item;
  EXPECT_TRUE(all.Find(QStringLiteral("pmiCopyKuuGr"))->Shown);
  EXPECT_TRUE(all.Find(QStringLiteral("pmiPasteKuuGr"))->Shown);
}

TEST(MonthBands, WeekBandsStartOnTheFirstAndOnMondays) {
  const TGridBands december = WeekBands(2024, 12, 43, gdiATooH, {}, nullptr, {});
  ASSERT_EQ(december.size(), 6u);
  EXPECT_EQ(december.front().Caption, QStringLiteral("48 nädal"));
  EXPECT_EQ(december.front().Columns.size(), 1u);
  EXPECT_EQ(december.front().Columns.front().Caption, QStringLiteral("1 P"));
  EXPECT_EQ(december.back().Caption, QStringLiteral("1 nädal"));
  EXPECT_EQ(december.back().Columns.size(), 2u);
  int february = 0;
  for (const TGridBandDef& b : WeekBands(2024, 2, 43, gdiName, {}, nullptr, {})) {
    february += int(b.Columns.size());
    for (const TGridColumnDef& c : b.Columns) EXPECT_TRUE(c.LeftAligned);
  }
  EXPECT_EQ(february, 29);
}

TEST(MonthWindow, DayHeadersShowSpecialDaysAndDayTypes) {
  MonthSession s;
  Window w(s, false);
  const TMonthGridStyles& styles = w.Grid().Styles();
  const auto header = [&](int day) { return w.Grid().ColumnDefAt(w.Grid().ColumnOf(gbDays, day)); };
  EXPECT_EQ(header(20).Caption, QStringLiteral("Spordipäev"));
  EXPECT_EQ(header(20).HeaderStyle, (TGridColors{65280, 16711680}));
  EXPECT_EQ(header(22).Caption, QStringLiteral("Koolitus"));
  EXPECT_EQ(header(22).HeaderStyle, TGridColors{});
  EXPECT_EQ(header(21).Caption, QStringLiteral("21 N"));
  // The default calendar: 8 March a holiday, the 7th shortened, the 9th a Saturday.
  EXPECT_EQ(header(8).HeaderStyle, styles.HeaderHoliday);
  EXPECT_EQ(header(7).HeaderStyle, styles.HeaderPreHoliday);
  EXPECT_EQ(header(9).HeaderStyle, styles.HeaderWeekend);
  EXPECT_EQ(header(6).HeaderStyle, TGridColors{});
}

TEST(MonthWindow, CellTextsThroughTheModelInEveryMode) {
  struct Case {
    TGrDayInfo mode;
    int day;
    const char* text;
  } cases[] = {
      {gdiATooH, 1, "8:00"},     {gdiTTooH, 1, "14:00"}, {gdiCount, 1, "2"},
      {gdiTime, 1, ".6; 8..16"}, {gdiName, 1, "P; P"},   {gdiTime4, 3, "8:00..12:00; 22:00."},
      {gdiTH_Time, 1, ""},       {gdiCount, 6, ""},
  };
  MonthSession s;
  Window w(s);
  for (const Case& c : cases) {
    w.wnd.SetDayInfo(c.mode);
    const int row = w.RowOf(3003);
    ASSERT_GE(row, 0);
    EXPECT_EQ(w.Text(row, gbDays, c.day), QString::fromUtf8(c.text)) << int(c.mode) << " day " << c.day;
    const auto align = w.Grid().index(row, w.Grid().ColumnOf(gbDays, c.day)).data(Qt::TextAlignmentRole);
    EXPECT_EQ(bool(align.value<Qt::Alignment>() & Qt::AlignLeft), c.mode == gdiName);
  }
  EXPECT_EQ(w.Text(w.RowOf(3003), gbEmployee, coltNimi), QStringLiteral("Jüri Juurikas"));
}

TEST(MonthBands, SumTextsAndStylesByKind) {
  TMonthGridStyles styles;
  styles.NegValue = TGridColors{255, 0x1FFFFFFF};
  styles.PosValue = TGridColors{0x8000, 0x1FFFFFFF};
  struct Case {
    TCalcVarKind kind;
    QVariant value;
    const char* text;
    std::int32_t color;
  } cases[] = {
      {cvkMinutes, 90, "1:30", 0x1FFFFFFF},  {cvkMinutes, 0, "", 0x1FFFFFFF},  {cvkNormH, 480, "8:00", 0x1FFFFFFF},
      {cvkKuuYleH, -30, "-0:30", 255},       {cvkPerYleH, 60, "1:00", 0x8000}, {cvkRaha, 12.5, "12,50", 0x8000},
      {cvkPuhkuseSaldo, -2.0, "-2,00", 255}, {cvkRaha, 0.0, "", 0x8000},       {cvkItemCount, 3, "3", 0x1FFFFFFF},
      {cvkDateCount, 0, "0", 0x1FFFFFFF},
  };
  for (const Case& c : cases) {
    TGridColumnDef col;
    col.Show = csSum;
    col.SumKind = c.kind;
    EXPECT_EQ(GridCellText(col, c.value, gdiATooH, vix::lib::tfTime), QString::fromUtf8(c.text)) << int(c.kind);
    EXPECT_EQ(GridCellStyle(col, c.value, styles).Text, c.color) << int(c.kind);
  }
}

TEST(MonthGrid, RefusesEditsThroughTheSource) {
  MonthSession s;
  Window w(s);
  const QModelIndex cell = w.Grid().index(0, 0);
  EXPECT_THROW_MSG(w.Grid().setData(cell, QStringLiteral("x"), Qt::EditRole), vix::Exception,
                   "Meetodi kasutamine keelatud");
  EXPECT_THROW_MSG(w.Grid().removeRows(0, 1), vix::Exception, "Meetodi kasutamine keelatud");
  EXPECT_THROW_MSG(w.Grid().insertRows(0, 1), vix::Exception, "Meetodi kasutamine keelatud");
  EXPECT_FALSE(w.Grid().flags(cell) & Qt::ItemIsEditable);
}

TEST(MonthGrid, SortsOnSeveralColumnsAndGroupsRows) {
  MonthSession s;
  Window w(s);
  TMonthGridModel& g = w.Grid();
  // The rows' names as their records hold them (a column the rows are grouped by is not
  // shown).
  const auto names = [&] {
    QStringList out;
    const auto value = [&](int r, int tag) {
      return g.Source()->GetValue(g.RecordOf(r), TGridColumn{gbEmployee, tag, 0}).toString();
    };
    for (int r = 0; r < g.rowCount(); ++r)
      out << (g.IsGroupRow(r) ? QStringLiteral("[%1]").arg(g.GroupKeyAt(r))
                              : QStringLiteral("%1 %2").arg(value(r, coltPerenimi), value(r, coltEesnimi)));
    return out;
  };
  g.SetColumnVisible(0, coltPerenimi, true);
  g.SetColumnVisible(0, coltEesnimi, true);
  g.SetSort({{gbEmployee, coltPerenimi, gsoDescending}, {gbEmployee, coltLisaAlates, gsoAscending}});
  QStringList sorted = names();
  ASSERT_GE(sorted.size(), 3);
  EXPECT_EQ(sorted.front(), QStringLiteral("Tamm Toomas"));
  EXPECT_EQ(sorted.back(), QStringLiteral("Aas Anu"));
  // Mari's two annexes: the same last name, by annex start.
  const int mari = int(sorted.indexOf(QStringLiteral("Maasikas Mari")));
  EXPECT_EQ(sorted.at(mari + 1), QStringLiteral("Maasikas Mari"));
  EXPECT_EQ(w.RowOf(3001), mari);

  g.SetGrouping({coltPerenimi});
  EXPECT_EQ(g.ColumnOf(gbEmployee, coltPerenimi), -1);  // the group rows say it
  EXPECT_NE(g.ColumnOf(gbEmployee, coltEesnimi), -1);
  EXPECT_TRUE(g.IsGroupRow(0));
  EXPECT_EQ(g.GroupKeyAt(0), QStringLiteral("Aas"));  // groups in ascending order
  EXPECT_EQ(g.GroupRowText(0), QStringLiteral("Perenimi: Aas"));
  EXPECT_EQ(w.RowOf(3001), -1);  // collapsed
  g.SetExpanded(QStringLiteral("Maasikas"), true);
  const QStringList grouped = names();
  const int group = int(grouped.indexOf(QStringLiteral("[Maasikas]")));
  EXPECT_EQ(grouped.mid(group, 3), (QStringList{QStringLiteral("[Maasikas]"), QStringLiteral("Maasikas Mari"),
                                                QStringLiteral("Maasikas Mari")}));
  // The running number counts within the group.
  g.SetColumnVisible(0, -3, true);
  EXPECT_EQ(w.Text(group + 2, gbEmployee, -3), QStringLiteral("2"));
  g.ExpandAll();
  EXPECT_EQ(g.ExpandedGroups().size(),
            std::count_if(grouped.begin(), grouped.end(), [](const QString& t) { return t.startsWith(u'['); }));
  g.CollapseAll();
  EXPECT_TRUE(g.ExpandedGroups().isEmpty());
  // Expanding all opens every level at once, however deep the grouping.
  g.SetGrouping({coltPerenimi, coltEesnimi, coltLisaAlates});
  g.ExpandAll();
  int records = 0;
  for (int r = 0; r < g.rowCount(); ++r)
    if (!g.IsGroupRow(r)) {
      ++records;
      EXPECT_EQ(g.RowOfRecord(g.RecordOf(r)), r);
    }
  EXPECT_EQ(records, g.Source()->GetRecordCount());
  // A text heading groups under several parents (the same start date) is listed once.
  const QStringList expanded = g.ExpandedGroups();
  EXPECT_EQ(QSet<QString>(expanded.begin(), expanded.end()).size(), expanded.size());
  EXPECT_LT(std::size_t(expanded.size()), g.GroupRows().size());
}

TEST(MonthGrid, KeepsCellsUntilTheirRowChanges) {
  MonthSession s;
  Window w(s);
  TMonthGridModel& g = w.Grid();
  const auto paint = [&] {
    for (int r = 0; r < g.rowCount(); ++r)
      for (int c = 0; c < g.columnCount(); ++c) g.index(r, c).data(Qt::DisplayRole);
  };
  paint();
  const long long first = g.ComputedCells();
  EXPECT_EQ(first, (long long)g.rowCount() * g.columnCount());
  paint();
  EXPECT_EQ(g.ComputedCells(), first);
  g.Source()->ReportChanged(g.RecordOf(1));
  paint();
  EXPECT_EQ(g.ComputedCells(), first + g.columnCount());
  w.wnd.SetDayInfo(gdiCount);
  paint();
  EXPECT_EQ(g.ComputedCells(), 2 * first + g.columnCount());
}

// A view, month, filter or refresh reaches the grid's views as one reset, and the widget
// lays the bands out once, after it, over the final rows.
TEST(MonthWindow, ViewChangesReachTheViewsAsOneReset) {
  MonthSession s;
  Window w(s);
  TMonthGridModel& g = w.Grid();
  int begun = 0, resets = 0, bands = 0, changed = 0, rowsAtBands = -1;
  QObject::connect(&g, &QAbstractItemModel::modelAboutToBeReset, [&] { ++begun; });
  QObject::connect(&g, &QAbstractItemModel::modelReset, [&] { ++resets; });
  w.wnd.OnBandsChanged = [&] {
    ++bands;
    rowsAtBands = g.rowCount();
  };
  w.wnd.OnGridChanged = [&] { ++changed; };
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"month", [&] { w.wnd.SetMonth(2024, 4); }},
      {"view", [&] { w.wnd.ApplyView(gvTootaja, gdiATooH); }},
      {"back", [&] { w.wnd.ApplyView(gvVahetus, gdiATooH); }},
      {"filter", [&] { w.wnd.SetFilter(FilterOf(s, MonthFilters().persons)); }},
      {"refresh", [&] { w.wnd.RefreshGrid(); }},
      {"reload", [&] { w.wnd.ReloadData(); }},
  };
  for (const auto& [name, step] : steps) {
    SCOPED_TRACE(name);
    begun = resets = bands = changed = 0;
    step();
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(bands, 1);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(rowsAtBands, g.rowCount());
  }
  EXPECT_GT(g.rowCount(), 0);

  // An update left by an exception still ends the views' reset.
  begun = resets = 0;
  try {
    const TMonthGridModel::TUpdate update(g);
    g.SetSort({TGridSortKey{gbEmployee, coltPerenimi, gsoAscending}});
    g.SetSort({});
    throw std::runtime_error("stop");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(begun, 1);
  EXPECT_EQ(resets, 1);
}

// After a month wizard the main window refreshes the grid and then reloads the data: the
// grid change told after the reload (which the details panel follows) finds what the
// database holds now, not the months read before the wizard.
TEST(MonthWindow, AReloadTellsOfTheGridOnceTheMonthsAreReadAgain) {
  MonthSession s;
  Window w(s);
  w.wnd.SetFocusedCell(w.RowOf(3011), w.Grid().ColumnOf(gbDays, 5));  // Anu, 5 March: one item
  ASSERT_TRUE(w.wnd.GetFocusedDayItems());
  ASSERT_EQ(w.wnd.GetFocusedDayItems()->GetCount(), 1);
  std::vector<int> items;  // the focused cell's items at each grid change
  w.wnd.OnGridChanged = [&] {
    const auto cell = w.wnd.GetFocusedDayItems();
    items.push_back(cell ? cell->GetCount() : 0);
  };
  MonthDb().execute(QStringLiteral("DELETE FROM TAB_Graafik WHERE Tooleping = 2010 AND Kuupaev = 45356"));
  w.wnd.RefreshGrid();
  w.wnd.ReloadData();
  EXPECT_EQ(items, (std::vector<int>{1, 0}));
  EXPECT_EQ(w.Text(w.RowOf(3011), gbDays, 5), QStringLiteral("0:00"));
}

TEST(MonthWindow, ViewLayoutsComeBackAfterASwitch) {
  MonthSession s;
  Window w(s);
  TMonthGridModel& g = w.Grid();
  TMonthGridLayout layout;
  layout.Bands.push_back({gbEmployee, gbfLeft, {{coltNimi, 120}, {-3, 25}}});
  layout.Sort = {{gbEmployee, coltPerenimi, gsoAscending}, {gbEmployee, coltEesnimi, gsoDescending}};
  g.ApplyLayout(layout);
  EXPECT_EQ(w.Captions(gbEmployee), (QStringList{QStringLiteral("Töötaja"), QStringLiteral("Nr")}));
  const TMonthGridLayout shown = g.Layout();
  EXPECT_EQ(shown.Bands.front().Columns, layout.Bands.front().Columns);
  EXPECT_EQ(shown.Sort, layout.Sort);
  EXPECT_TRUE(shown.RowNumberChecked);
  EXPECT_FALSE(shown.PlanChecked);

  w.wnd.SetLayoutSaving(true);
  w.wnd.ApplyView(gvTootaja, gdiATooH);
  EXPECT_EQ(g.Bands().front().Caption, QStringLiteral("Vahetus"));
  w.wnd.ApplyView(gvVahetus, gdiATooH);
  EXPECT_EQ(g.Layout().Bands.front(), shown.Bands.front());
  EXPECT_EQ(g.Layout().Sort, layout.Sort);

  // A refresh restores the kept layout over a change not kept yet.
  g.SetColumnVisible(0, -3, false);
  w.wnd.RefreshGrid();
  EXPECT_EQ(w.Captions(gbEmployee), (QStringList{QStringLiteral("Töötaja"), QStringLiteral("Nr")}));
}

// Through the window's settings store: kept when the view is left with the switch on, back
// in a new window over the same store; a width above 255 comes back as 255.
TEST(MonthWindow, LayoutsLiveInTheWindowsStore) {
  MonthSession s;
  auto store = std::make_shared<vix::lib::TSetupStore>();
  TMonthGridLayout layout;
  layout.Bands.push_back({gbEmployee, gbfLeft, {{coltNimi, 300}, {-3, 25}}});
  layout.Sort = {{gbEmployee, coltPerenimi, gsoAscending}, {gbEmployee, coltEesnimi, gsoDescending}};
  {
    Window w(s, true, store);
    w.Grid().ApplyLayout(layout);
    w.wnd.ApplyView(gvTootaja, gdiATooH);  // the switch is off: nothing written
    w.wnd.ApplyView(gvVahetus, gdiATooH);
    EXPECT_EQ(w.Captions(gbEmployee), QStringList{QStringLiteral("Töötaja")});
    w.Grid().ApplyLayout(layout);
    w.wnd.SetLayoutSaving(true);
    w.wnd.ApplyView(gvTootaja, gdiATooH);
    w.wnd.ApplyView(gvVahetus, gdiATooH);
    EXPECT_EQ(w.Captions(gbEmployee), (QStringList{QStringLiteral("Töötaja"), QStringLiteral("Nr")}));
  }
  Window again(s, true, store);
  EXPECT_EQ(again.Captions(gbEmployee), (QStringList{QStringLiteral("Töötaja"), QStringLiteral("Nr")}));
  EXPECT_EQ(again.Grid().Sort(), layout.Sort);
  EXPECT_EQ(again.Grid().Layout().Bands.front().Columns.front(), (TGridColumnLayout{coltNimi, 255}));
  EXPECT_EQ(again.wnd.DayColumnWidth(), 43);
}

TEST(MonthWindow, WithoutTheSwitchNoLayoutIsKept) {
  MonthSession s;
  Window w(s);
  w.Grid().SetColumnVisible(0, coltEesnimi, true);
  w.wnd.ApplyView(gvTootaja, gdiATooH);
  w.wnd.ApplyView(gvVahetus, gdiATooH);
  EXPECT_EQ(w.Captions(gbEmployee), QStringList{QStringLiteral("Töötaja")});
}

TEST(MonthWindow, FocusedCellAnswers) {
  MonthSession s;
  Window w(s);
  EXPECT_EQ(w.wnd.GetFocusedDate(), vix::NoDate);
  EXPECT_EQ(w.wnd.GetFocusedRow(), nullptr);
  EXPECT_EQ(w.wnd.GetFocusedBandKind(), 0);
  const int row = w.RowOf(3003);
  w.wnd.SetFocusedCell(row, w.Grid().ColumnOf(gbDays, 3));
  EXPECT_EQ(w.wnd.GetFocusedDate(), EncodeDate(2024, 3, 3));
  EXPECT_EQ(std::dynamic_pointer_cast<vix::opf::TBasePersistentBO>(w.wnd.GetFocusedRow())->GetID(), 3003);
  EXPECT_EQ(w.wnd.GetFocusedBandKind(), gbDays);
  ASSERT_TRUE(w.wnd.GetFocusedDayItems());
  EXPECT_EQ(w.wnd.GetFocusedDayItems()->GetCount(), 2);
  EXPECT_TRUE(w.wnd.IsEditablePlan(nullptr));
  w.wnd.SetFocusedCell(row, w.Grid().ColumnOf(gbEmployee, coltNimi));
  EXPECT_EQ(w.wnd.GetFocusedDate(), vix::NoDate);
  EXPECT_EQ(w.wnd.GetShownMonth(), std::make_pair(2024, 3));
}

// A block of selected cells as the rows' annexes and the first and last day.
struct DayBlock {
  std::vector<int> annexes;
  int first = 0, last = 0;
  friend bool operator==(const DayBlock&, const DayBlock&) = default;
  friend std::ostream& operator<<(std::ostream& out, const DayBlock& b) {
    for (int a : b.annexes) out << a << ' ';
    return out << b.first << ".." << b.last;
  }
};

// RefreshGrid and ReloadData keep the user's place: the focused annex and day and the
// selected cells, wherever the rows stand after the reading. The focus goes to another
// annex of the same contract when its own row went, else to the row at its old place (the
// last row when there are fewer rows now), and it follows its column; the selection keeps
// the cells whose rows are still there. Rows by surname: 0 Aas 3011, 1 Juurikas 3003,
// 2 Lepp 3006, 3 Maasikas 3001, 4 Maasikas 3002, 5 Mänd 3009, 6 Puu 3005, 7 Rand 3012,
// 8 Saar 3007, 9 Tamm 3008.
TEST(MonthWindow, TheRefreshesKeepTheFocusedCellAndTheSelection) {
  const std::vector<TGridSortKey> bySurname{{gbEmployee, coltPerenimi, gsoAscending},
                                            {gbEmployee, coltLisaAlates, gsoAscending}};
  struct Case {
    const char* name;
    std::function<void(Window&)> before;  // what changes before the refresh
    std::function<void(Window&)> refresh;
    int focused;        // the focused annex
    DayBlock selected;  // one block of adjacent rows
    int focusedAfter;
    std::vector<DayBlock> selectedAfter;
    std::pair<int, int> column{gbDays, 5};  // the focused column's band and column Tags
    std::pair<int, int> columnAfter{gbDays, 5};
  };
  // Peeter 3005, Ants 3007 and Toomas 3008 absent all March.
  const auto hideAbsent = [](Window& w) { w.wnd.User()->Options().SetAutoHidePH(true); };
  const auto refreshGrid = [](Window& w) { w.wnd.RefreshGrid(); };
  // As after the options dialog's OK: the new options, then the rows read again.
  const auto newOptions = [](Window& w) {
    w.wnd.User()->Options().SetTimeFmt(1);
    w.wnd.ApplyUserOptions();
    w.wnd.RefreshGrid();
  };
  const Case cases[] = {
      {"the same rows", {}, refreshGrid, 3002, {{3001, 3002, 3009}, 4, 6}, 3002, {{{3001, 3002, 3009}, 4, 6}}},
      {"the same rows read again",
       {},
       [](Window& w) { w.wnd.ReloadData(); },
       3002,
       {{3001, 3002, 3009}, 4, 6},
       3002,
       {{{3001, 3002, 3009}, 4, 6}}},
      {"the options' OK", {}, newOptions, 3002, {{3001, 3002, 3009}, 4, 6}, 3002, {{{3001, 3002, 3009}, 4, 6}}},
      {"rows in the kept layout's order (by first name)",
       [&](Window& w) {
         w.Grid().SetSort({{gbEmployee, coltEesnimi, gsoAscending}, {gbEmployee, coltLisaAlates, gsoAscending}});
         w.wnd.SaveViewLayout(gvVahetus);
         w.Grid().SetSort(bySurname);
       },
       refreshGrid,
       3001,
       {{3006, 3001, 3002}, 5, 5},
       3001,
       // Anu, Ants, Jüri, Liis, Malle, Mari, Mari, Peeter, Rein, Toomas
       {{{3006}, 5, 5}, {{3001, 3002}, 5, 5}}},
      {"the focused annex gone, its contract's other one shown",
       [](Window&) { MonthDb().execute(QStringLiteral("UPDATE TAB_ToolepLisa SET Kuni = 45351 WHERE UID = 3001")); },
       refreshGrid,
       3001,
       {{3006, 3001, 3002}, 1, 2},
       3002,
       {{{3006, 3002}, 1, 2}}},
      {"the focused contract gone",
       hideAbsent,
       refreshGrid,
       3005,
       {{3009, 3005, 3012}, 5, 7},
       3012,
       {{{3009, 3012}, 5, 7}}},
      {"the last row gone", hideAbsent, refreshGrid, 3008, {{3007, 3008}, 1, 31}, 3012, {}},
      {"the focused column moved",
       [](Window& w) {
         w.wnd.SaveViewLayout(gvVahetus);  // without the row numbers
         w.wnd.ToggleRowNumbers();         // the first column; the kept layout puts it behind the name
       },
       refreshGrid,
       3003,
       {{3003}, 5, 5},
       3003,
       {{{3003}, 5, 5}},
       {gbEmployee, -3},
       {gbEmployee, -3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MonthSession s;
    // Mari's first annex back as it was, after the case that ends it in February.
    struct Restore {
      ~Restore() { MonthDb().execute(QStringLiteral("UPDATE TAB_ToolepLisa SET Kuni = 45366 WHERE UID = 3001")); }
    } restore;
    Window w(s, false);
    w.wnd.SetFilter(FilterOf(s, MonthFilters().annexes));  // the month's annexes as the database holds them
    TMonthGridModel& g = w.Grid();
    g.SetSort(bySurname);
    if (c.before) c.before(w);
    ASSERT_EQ(w.RowOf(3001), 3);
    ASSERT_EQ(w.RowOf(3008), 9);
    w.wnd.SetFocusedCell(w.RowOf(c.focused), g.ColumnOf(c.column.first, c.column.second));
    w.wnd.SetSelection({{w.RowOf(c.selected.annexes.front()), g.ColumnOf(gbDays, c.selected.first),
                         w.RowOf(c.selected.annexes.back()), g.ColumnOf(gbDays, c.selected.last)}});
    QStringList calls;
    std::optional<TGridCells> kept;
    w.wnd.OnPlaceKept = [&](const TGridCells& cells) {
      calls << QStringLiteral("place");
      kept = cells;
    };
    w.wnd.OnGridChanged = [&] { calls << QStringLiteral("grid"); };
    c.refresh(w);

    EXPECT_EQ(calls, (QStringList{QStringLiteral("place"), QStringLiteral("grid")}));
    EXPECT_EQ(vix::opf::IdOf(w.wnd.GetFocusedRow()), c.focusedAfter);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Row, w.RowOf(c.focusedAfter));
    EXPECT_EQ(kept->Column, g.ColumnOf(c.columnAfter.first, c.columnAfter.second));
    std::vector<DayBlock> blocks;
    for (const TCellRange& r : w.wnd.Selection()) {
      DayBlock b{{}, g.GridColumnAt(r.Left).Tag, g.GridColumnAt(r.Right).Tag};
      for (int row = r.Top; row <= r.Bottom; ++row)
        b.annexes.push_back(vix::opf::IdOf(g.Source()->GetRowBO(g.RecordOf(row))));
      blocks.push_back(b);
    }
    EXPECT_EQ(blocks, c.selectedAfter);
    EXPECT_EQ(kept->Selection, w.wnd.Selection());
  }
}

// The rows of every view keep their keys when they are read again, and no two rows of a
// reading share one: the place found again is the row that was left.
TEST(MonthWindow, EveryViewsRowsKeepTheirKeysOverAReading) {
  MonthSession s;
  for (const TGraafikuVaade view : {gvVahetus, gvTootaja, gvSnapshots, gvPlaan}) {
    SCOPED_TRACE(view);
    Window w(s);
    w.wnd.ApplyView(view, gdiATooH);
    if (view == gvPlaan) w.wnd.SetFilter(FilterOf(s, MonthFilters().annexes));
    TBaseQORDataSource& source = *w.Grid().Source();
    const auto rowsByKey = [&] {
      QHash<TRowKey, QStringList> rows;
      for (int record = 0; record < source.GetRecordCount(); ++record) {
        QStringList texts;
        for (int c = 0; c < w.Grid().columnCount(); ++c) texts << w.Grid().CellText(record, c);
        EXPECT_FALSE(rows.contains(source.GetRowKey(record))) << record;
        rows.insert(source.GetRowKey(record), texts);
      }
      return rows;
    };
    const QHash<TRowKey, QStringList> before = rowsByKey();
    EXPECT_GT(before.size(), 1);
    w.wnd.ReloadData();
    EXPECT_EQ(rowsByKey(), before);
    w.wnd.RefreshGrid();
    EXPECT_EQ(rowsByKey(), before);
  }
}

// The grid's views drop their selection at a reset: so does the model.
TEST(MonthWindow, AResetOfTheGridEmptiesTheSelection) {
  MonthSession s;
  Window w(s);
  w.wnd.SetSelection({{1, 2, 3, 4}});
  w.Grid().SetSort({{gbEmployee, coltPerenimi, gsoDescending}});
  EXPECT_TRUE(w.wnd.Selection().empty());
}

}  // namespace
}  // namespace qor::test
