// The month window on screen (offscreen): the banded grid's fixed bands, its refusal of
// edits, the window's parts and settings, and a picture of each state for review.
#include "shell/month/kuugraafikwnd.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <optional>

#include "dm/managers.h"
#include "lib/setup.h"
#include "model/ids.h"
#include "model/sysbo.h"
#include "model/useroptions.h"
#include "opf/dm.h"
#include "schedule/userrights.h"
#include "shell/monthdetails/grdetailswnd.h"
#include "shell/monthgrid/bandedgrid.h"
#include "shell/shellfixture.h"
#include "support/testcore.h"
#include "views/base/clipboardstream.h"
#include "views/base/editrunner.h"
#include "views/monthgrid/monthfixture.h"
#include "views/schedule/autocompletegraafik.h"

namespace qor {
namespace {

using test::MonthSession;

class MonthWnd : public test::WindowTest {
 protected:
  // The window of March 2024 in `view`, showing the fixture's people, at 1280 x 800.
  std::unique_ptr<TFKuuGraafikWnd> Open(MonthSession& s, TGraafikuVaade view = gvVahetus, TGrDayInfo mode = gdiTime) {
    userSession.DataManager = s.dm;
    auto w = std::make_unique<TFKuuGraafikWnd>(s.dm->SystemManager()->GetSystemSetup());
    w->resize(1280, 800);
    w->SetMonth(2024, 3);
    w->ApplyView(view, mode);
    w->SetFilter(test::FilterOf(s, test::MonthFilters().persons));
    w->show();
    SpinUntil([&] { return w->IsInitialized(); });
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    return w;
  }
};

TEST_F(MonthWnd, HasItsPartsAndAnEmptyGridText) {
  MonthSession s;
  userSession.DataManager = s.dm;
  TFKuuGraafikWnd w(s.dm->SystemManager()->GetSystemSetup());
  w.SetMonth(2024, 3);
  w.ApplyView(gvVahetus, gdiATooH);
  EXPECT_EQ(w.objectName(), QStringLiteral("TFKuuGraafikWnd"));
  EXPECT_EQ(w.GetSetupKey(), QStringLiteral("TFKuuGraafikWnd"));
  ASSERT_NE(w.GridGraafik, nullptr);
  EXPECT_EQ(w.GridGraafik->parentWidget(), w.pnlClient);
  EXPECT_EQ(w.SplitGr_Details->widget(1), w.PnlDetails);
  EXPECT_EQ(w.ActFocGr->shortcut(), QKeySequence(QStringLiteral("Ctrl+G")));
  EXPECT_EQ(w.Model().Grid().rowCount(), 0);
  EXPECT_EQ(w.Model().Grid().EmptyText, QStringLiteral("Palun vali filter millele vastavaid töölepinguid näidata"));
  // The administrator keeps both menus; the item commands are in.
  ASSERT_NE(w.PopMGrDay, nullptr);
  const QList<QAction*> items = w.PopMGrDay->actions();
  ASSERT_FALSE(items.isEmpty());
  EXPECT_EQ(items.front()->objectName(), QStringLiteral("pmiAddToo"));
  EXPECT_EQ(items.front()->text(), QStringLiteral("Lisa graafikusse..."));
  EXPECT_TRUE(items.front()->isVisible());
  EXPECT_EQ(w.ActAddTyypP->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+T")));
  EXPECT_EQ(w.ActSetBkColor->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+B")));
}

TEST_F(MonthWnd, FixedBandsStayInViewWhenScrolledRight) {
  MonthSession s;
  auto w = Open(s);
  TBandedGrid& grid = *w->GridGraafik;
  TMonthGridModel& model = w->Model().Grid();
  const int name = model.ColumnOf(gbEmployee, coltNimi);
  const int lastDay = model.ColumnOf(gbDays, 31);
  ASSERT_GE(name, 0);
  ASSERT_GE(lastDay, 0);
  QTableView* left = grid.PaneOf(name);
  QTableView* center = grid.ScrollingPane();
  ASSERT_NE(left, center);
  EXPECT_EQ(grid.PaneOf(lastDay), center);
  const QRect leftBefore = left->geometry();
  center->horizontalScrollBar()->setValue(center->horizontalScrollBar()->maximum());
  QCoreApplication::processEvents();
  EXPECT_GT(center->horizontalScrollBar()->value(), 0);
  EXPECT_EQ(left->geometry(), leftBefore);
  EXPECT_TRUE(left->isVisible());
  EXPECT_FALSE(left->isColumnHidden(name));
  // The last day is now in view at the scrolling pane's right edge.
  EXPECT_LE(center->columnViewportPosition(lastDay) + center->columnWidth(lastDay), center->viewport()->width() + 1);
  // Hit test: the band header and the column header of the name column.
  const QPoint header = left->horizontalHeader()->mapTo(&grid, QPoint(left->columnViewportPosition(name) + 5, 3));
  EXPECT_EQ(grid.HitTest(header).What, TGridHit::htBandHeader);
  EXPECT_EQ(grid.HitTest(header).BandTag, gbEmployee);
  const QPoint column = header + QPoint(0, left->horizontalHeader()->height() - 6);
  EXPECT_EQ(grid.HitTest(column).What, TGridHit::htColumnHeader);
  EXPECT_EQ(grid.HitTest(column).ColumnTag, coltNimi);
}

// A new month or view resets the grid once and lays its panes out once; a change of widths
// alone (no reset) is laid out when the window model tells of it.
TEST_F(MonthWnd, AMonthOrViewChangeLaysTheGridOutOnce) {
  MonthSession s;
  auto w = Open(s);
  TBandedGrid& grid = *w->GridGraafik;
  long long before = grid.Layouts();
  w->SetMonth(2024, 4);
  EXPECT_EQ(grid.Layouts() - before, 1);
  before = grid.Layouts();
  w->ApplyView(gvTootaja, gdiATooH);
  EXPECT_EQ(grid.Layouts() - before, 1);
  w->ApplyView(gvVahetus, gdiATooH);
  before = grid.Layouts();
  w->Model().SetSameDayWidth(55);
  EXPECT_EQ(grid.Layouts() - before, 1);
  const int day = w->Model().Grid().ColumnOf(gbDays, 9);
  EXPECT_EQ(grid.PaneOf(day)->columnWidth(day), 55);
}

TEST_F(MonthWnd, TheGridRefusesAnEdit) {
  MonthSession s;
  auto w = Open(s);
  TMonthGridModel& model = w->Model().Grid();
  QTableView* center = w->GridGraafik->ScrollingPane();
  const int day = model.ColumnOf(gbDays, 1);
  w->GridGraafik->SetCurrentCell(0, day);
  const QString before = model.index(0, day).data().toString();
  center->setFocus();
  QTest::keyClicks(center, QStringLiteral("9"));
  QTest::keyClick(center, Qt::Key_F2);
  QTest::keyClick(center, Qt::Key_Return);
  EXPECT_EQ(center->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_EQ(model.index(0, day).data().toString(), before);
  EXPECT_EQ(QApplication::focusWidget(), center);
}

TEST_F(MonthWnd, OptionsSetTheGridFont) {
  MonthSession s;
  auto w = Open(s);
  TUserOptions& options = s.dm->CurrentUser()->Options();
  options.SetGrFF(QStringLiteral("Liberation Serif"));
  options.SetGrFS(11);
  w->ApplyUserOptions();
  EXPECT_EQ(w->GridGraafik->ScrollingPane()->font().family(), QStringLiteral("Liberation Serif"));
  EXPECT_EQ(w->GridGraafik->ScrollingPane()->font().pointSize(), 11);
}

// The details panel opens beside the grid at its designed width, which shows its four tabs
// whole, unless a width is stored; a stored 0 (what the versions that opened the panel at
// 0 kept) counts as none.
TEST_F(MonthWnd, ThePanelOpensAtItsDesignedWidthUnlessAWidthIsStored) {
  struct Case {
    const char* name;
    bool store;
    std::optional<int> stored;
    std::optional<int> width;  // none: the designed width
  };
  for (const Case& c : {Case{"no settings", false, {}, {}}, Case{"no width", true, {}, {}}, Case{"zero", true, 0, {}},
                        Case{"stored", true, 333, 333}}) {
    SCOPED_TRACE(c.name);
    MonthSession s;
    auto store = std::make_shared<vix::lib::TSetupStore>();
    if (c.stored)
      store->GetSubStore(QStringLiteral("TFKuuGraafikWnd"))->SetInteger(QStringLiteral("PnlDetailsWidth"), *c.stored);
    userSession.SetupStoreProvider = nullptr;
    if (c.store) userSession.SetupStoreProvider = [store] { return store; };
    auto w = Open(s);
    TFGrDetailsVTTabsWnd& d = *w->Details;
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(w->PnlDetails->width(), c.width.value_or(d.DesignedWidth()));
    if (c.width) continue;
    // Every tab shown at once fits the strip.
    for (int i = 0; i < d.TabCDetailsView->count(); ++i) d.TabCDetailsView->setTabVisible(i, true);
    d.TabCDetailsView->setElideMode(d.TabCDetailsView->elideMode());  // lays the tabs out again
    EXPECT_LE(d.TabCDetailsView->sizeHint().width(), d.TabCDetailsView->width());
    EXPECT_LT(d.TabCDetailsView->tabRect(d.TabCDetailsView->count() - 1).right(), d.TabCDetailsView->width());
    EXPECT_GE(w->GridGraafik->width(), 800);
  }
}

TEST_F(MonthWnd, StoresThePanelWidth) {
  MonthSession s;
  auto store = std::make_shared<vix::lib::TSetupStore>();
  userSession.SetupStoreProvider = [store] { return store; };
  auto w = Open(s);
  w->StoreSettings();
  ASSERT_TRUE(store->HasSubStore(QStringLiteral("TFKuuGraafikWnd")));
  EXPECT_EQ(store->GetSubStore(QStringLiteral("TFKuuGraafikWnd"))->GetInteger(QStringLiteral("PnlDetailsWidth"), -1),
            w->PnlDetails->width());
}

// The day menu of a window over typical days "Hommik" (08:00) and "Öö" (22:00) in the user's
// menu list, an auto-completer and a schedule-item editor that cancels; focused on an empty
// day of the first row.
struct DayMenuWindow {
  DayMenuWindow(MonthSession& s, TSessionContext& userSession, std::unique_ptr<TFKuuGraafikWnd>& w) {
    for (const char* sql :
         {"UPDATE OR INSERT INTO TAB_Tyyppaev (UID, Name) VALUES (9811, 'Hommik') MATCHING (UID)",
          "UPDATE OR INSERT INTO TAB_TyyppaevaDef (UID, Tyyppaev, Tooliik, AlgMinut, Kestus) VALUES (98111, 9811, 300, "
          "480, 480) MATCHING (UID)",
          "UPDATE OR INSERT INTO TAB_Tyyppaev (UID, Name) VALUES (9812, 'Öö') MATCHING (UID)",
          "UPDATE OR INSERT INTO TAB_TyyppaevaDef (UID, Tyyppaev, Tooliik, AlgMinut, Kestus) VALUES (98121, 9812, 301, "
          "1320, 480) MATCHING (UID)"})
      test::MonthDb().execute(QString::fromUtf8(sql));
    TUserOptions& options = s.dm->CurrentUser()->Options();
    options.SetcmlTPGC(false);
    options.SetMenuTypicalDays(LoadByIDs(*s.dm, cid::IBOTyyppaev, {9811, 9812}));
    const TUserRights rights = RightsOf(*s.dm->CurrentUser());
    userSession.AutoComplete = std::make_shared<TAutoCompleteGraafik>(
        s.dm, s.dm->CurrentUser(), rights, [](const IBOGraafikuItem&, const IBOSisestusRutiiniToo&) { return false; });
    UnregisterEditorClass(cid::IBOGraafikuItem);
    RegisterEditorClass(cid::IBOGraafikuItem, TBOEditorClass{QStringLiteral("Stub"),
                                                             [](const vix::opf::IBaseBO&) {
                                                               return std::unique_ptr<IBOEditDialog>(new Cancelling);
                                                             },
                                                             nullptr});
    w->BuildTyyppaevMenu();
    TMonthGridModel& model = w->Model().Grid();
    // The first row's annex is valid in the first half of the month.
    for (int day = 1; day <= 15; ++day) {
      w->GridGraafik->SetCurrentCell(0, model.ColumnOf(gbDays, day));
      const auto items = w->Model().GetFocusedDayItems();
      if (!items || items->GetCount() == 0) break;
    }
  }
  ~DayMenuWindow() { UnregisterEditorClass(cid::IBOGraafikuItem); }
  struct Cancelling : IBOEditDialog {
    void SetIsReadOnly(bool) override {}
    void SetCheckOnOK(bool) override {}
    void SetSaveOnOK(std::function<bool()>) override {}
    void SetOKCaption(const QString&) override {}
    bool Execute() override { return false; }
  };
};

QStringList Captions(QMenu* menu) {
  QStringList out;
  for (QAction* a : menu->actions()) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
  return out;
}

TEST_F(MonthWnd, DayMenuTypicalDaysAndTheQuickPick) {
  MonthSession s;
  auto w = Open(s);
  DayMenuWindow setup(s, userSession, w);
  QMenu* days = w->PopMGrDay->findChild<QMenu*>(QStringLiteral("pmiAddTyyppaevMenu"));
  ASSERT_NE(days, nullptr);
  EXPECT_EQ(Captions(days), (QStringList{"08:00", "22:00", "-", "Vali tüüppäev..."}));
  ASSERT_EQ(days->actions()[0]->menu()->actions().size(), 1);
  // A typical day from its hour's submenu: saved, and the quick pick heads the menu.
  days->actions()[0]->menu()->actions()[0]->trigger();
  const QList<QAction*> items = w->PopMGrDay->actions();
  EXPECT_EQ(items[0]->objectName(), QStringLiteral("miVahetuseKiirvalik"));
  EXPECT_EQ(items[0]->text(), QStringLiteral("Lisa \"Hommik\""));
  EXPECT_TRUE(items[1]->isSeparator());
  EXPECT_EQ(w->Model().GetFocusedDayItems()->GetCount(), 1);
  // The details panel's day list follows the command without a focus change.
  EXPECT_EQ(w->Details->VTDetails->topLevelItemCount(), 1);
  // "Lisa graafikusse..." (its editor cancelled) ends the quick pick.
  w->ActAddToo->trigger();
  EXPECT_EQ(w->PopMGrDay->actions()[0]->objectName(), QStringLiteral("pmiAddToo"));
  // The Delete key asks with No as the default; the scripted No keeps the item.
  w->GridGraafik->ScrollingPane()->setFocus();
  QTest::keyClick(w->GridGraafik->ScrollingPane(), Qt::Key_Delete);
  EXPECT_EQ(questions->confirmsDefaultNo.size(), 1);
  EXPECT_EQ(w->Model().GetFocusedDayItems()->GetCount(), 1);
  questions->answer = true;
  QTest::keyClick(w->GridGraafik->ScrollingPane(), Qt::Key_Delete);
  const auto left = w->Model().GetFocusedDayItems();
  EXPECT_TRUE(!left || left->GetCount() == 0);
  EXPECT_EQ(w->Details->VTDetails->topLevelItemCount(), 0);
  userSession.AutoComplete.reset();
}

// Opens the employee cell menu of grid row `row` (its name cell focused first).
QMenu* OpenEmployeeMenu(TFKuuGraafikWnd& w, int row) {
  TMonthGridModel& model = w.Model().Grid();
  const int name = model.ColumnOf(gbEmployee, coltNimi);
  w.GridGraafik->SetCurrentCell(row, name);
  w.GridGraafik->OnContextMenu(TGridHit{TGridHit::htCell, gbEmployee, coltNimi, row, name},
                               w.mapToGlobal(QPoint(60, 90)));
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  return w.PopMIsik;
}

bool ClipboardHas(const QString& format) {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data && data->hasFormat(format);
}

// The first grid row whose month "Kopeeri kuu graafik" puts on the clipboard; -1 for none.
int CopyAMonth(TFKuuGraafikWnd& w) {
  QGuiApplication::clipboard()->clear();
  TMonthGridModel& model = w.Model().Grid();
  for (int row = 0; row < model.rowCount(); ++row) {
    if (model.RecordOf(row) < 0) continue;
    w.GridGraafik->SetCurrentCell(row, model.ColumnOf(gbEmployee, coltNimi));
    w.ClipCommands().CopyMonthSchedule();
    if (ClipboardHas(kClipboardMonthFormat)) return row;
  }
  return -1;
}

TEST_F(MonthWnd, ClipboardCommandsInTheMenusAndKeys) {
  MonthSession s;
  auto w = Open(s);
  const auto action = [&](QMenu* menu, const char* name) {
    return menu->findChild<QAction*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
  };
  for (const auto& [name, caption, keys] :
       {std::tuple{"Lika1", "Lõika", "Ctrl+X"}, {"Kopeeri1", "Kopeeri", "Ctrl+C"}, {"Kleebi1", "Kleebi", "Ctrl+V"}}) {
    SCOPED_TRACE(name);
    QAction* a = action(w->PopMGrDay, name);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->text(), QString::fromUtf8(caption));
    EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(keys)));
    EXPECT_TRUE(w->GridGraafik->actions().contains(a));
  }
  // A month copied: "Kleebi kuu graafik" enabled on another row.
  const int row = CopyAMonth(*w);
  ASSERT_GE(row, 0);
  QMenu* menu = OpenEmployeeMenu(*w, row == 0 ? 1 : 0);
  ASSERT_TRUE(menu->isVisible());
  EXPECT_TRUE(action(menu, "pmiCopyKuuGr")->isEnabled());
  EXPECT_TRUE(action(menu, "pmiPasteKuuGr")->isVisible());
  EXPECT_TRUE(action(menu, "pmiPasteKuuGr")->isEnabled());
  menu->close();
  // Ctrl+C in the grid copies the focused day: a day of the copied row with items.
  QGuiApplication::clipboard()->clear();
  TMonthGridModel& model = w->Model().Grid();
  QTableView* center = w->GridGraafik->ScrollingPane();
  center->setFocus();
  for (int day = 1; day <= 31 && !ClipboardHas(kClipboardDayFormat); ++day) {
    w->GridGraafik->SetCurrentCell(row, model.ColumnOf(gbDays, day));
    QTest::keyClick(center, Qt::Key_C, Qt::ControlModifier);
  }
  EXPECT_TRUE(ClipboardHas(kClipboardDayFormat));
}

// For review, not asserted: with QOR_SCREENSHOT set the window of the state
// QOR_MONTHWND_STATE ("vahetus": gdiTime; "tootaja": the shift view; "daymenu": the day
// menu open with the quick pick and the typical days' hour submenus; "paste": a month
// copied and the employee cell menu of another row open) is saved to that PNG
// (scripts/screenshot-monthwnd).
TEST_F(MonthWnd, Screenshot) {
  const QString path = qEnvironmentVariable("QOR_SCREENSHOT");
  if (path.isEmpty()) GTEST_SKIP() << "QOR_SCREENSHOT not set";
  const QString state = qEnvironmentVariable("QOR_MONTHWND_STATE");
  const bool shifts = state == QStringLiteral("tootaja");
  MonthSession s;
  auto w = Open(s, shifts ? gvTootaja : gvVahetus, shifts ? gdiATooH : gdiTime);
  if (state == QStringLiteral("daymenu")) {
    DayMenuWindow setup(s, userSession, w);
    QMenu* days = w->PopMGrDay->findChild<QMenu*>(QStringLiteral("pmiAddTyyppaevMenu"));
    days->actions()[0]->menu()->actions()[0]->trigger();
    w->PopMGrDay->popup(w->mapToGlobal(QPoint(300, 120)));
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    for (QAction* a : w->PopMGrDay->actions())
      if (a->objectName() == QStringLiteral("pmiAddTyyppaev")) w->PopMGrDay->setActiveAction(a);
    days->popup(w->PopMGrDay->mapToGlobal(QPoint(w->PopMGrDay->width(), 40)));
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    QPixmap picture = w->grab();
    QPainter painter(&picture);
    painter.drawPixmap(w->mapFromGlobal(w->PopMGrDay->pos()), w->PopMGrDay->grab());
    painter.drawPixmap(w->mapFromGlobal(days->pos()), days->grab());
    painter.end();
    EXPECT_TRUE(picture.save(path));
    userSession.AutoComplete.reset();
    return;
  }
  TMonthGridModel& model = w->Model().Grid();
  if (shifts) {
    for (int tag = vcolTahis; tag <= vcolKestus; ++tag) model.SetColumnVisible(0, tag, true);
  } else {
    model.SetColumnVisible(0, -3, true);
    model.MoveColumn(0, -3, 0);
  }
  model.SetColumnVisible(int(model.Bands().size()) - 1, 0, true);
  w->GridGraafik->SetCurrentCell(1, model.ColumnOf(gbDays, 4));
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
  if (qEnvironmentVariable("QOR_MONTHWND_STATE") == QStringLiteral("paste")) {
    const int row = CopyAMonth(*w);
    ASSERT_GE(row, 0);
    QMenu* menu = OpenEmployeeMenu(*w, row == 0 ? 1 : 0);
    QImage image = w->grab().toImage();
    QPainter p(&image);
    p.drawPixmap(QPoint(60, 90), menu->grab());
    p.end();
    EXPECT_TRUE(image.save(path));
    menu->close();
    return;
  }
  EXPECT_TRUE(w->grab().save(path));
}

}  // namespace
}  // namespace qor
