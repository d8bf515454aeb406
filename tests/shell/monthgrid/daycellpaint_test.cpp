// The month grid's day cells as painted (offscreen): the rows drawn into an image at known
// widths and the colours read at cells' centres and edges: item colours as TColor, grey
// days, the remark corner, an absence run without inner borders across a week band, the
// selection; the window on screen after focus moves that scroll; the kept scroll bars; and
// pictures of the drawing for review.
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QToolTip>

#include "dm/managers.h"
#include "model/bocalcvar.h"
#include "model/sysbo.h"
#include "model/useroptions.h"
#include "shell/kit/keptscrollbar.h"
#include "shell/month/kuugraafikwnd.h"
#include "shell/monthgrid/bandedgrid.h"
#include "shell/shellfixture.h"
#include "views/monthgrid/drawfixture.h"

namespace qor {
namespace {

using test::DrawSession;

class MonthDraw : public test::WindowTest {
 protected:
  // March 2024 at 1400 x 600 with day columns 40 px wide.
  std::unique_ptr<TFKuuGraafikWnd> Open(DrawSession& s, TGrDayInfo mode = gdiATooH) {
    userSession.DataManager = s.dm;
    auto w = std::make_unique<TFKuuGraafikWnd>(s.dm->SystemManager()->GetSystemSetup());
    w->resize(1400, 600);
    w->SetMonth(2024, 3);
    w->ApplyView(gvVahetus, mode);
    w->SetFilter(vix::opf::GetBOOf<TBOFilter>(*s.dm, test::DrawFilter()));
    TMonthGridModel& grid = w->Model().Grid();
    for (int day = 1; day <= 31; ++day) grid.SetColumnWidth(grid.ColumnOf(gbDays, day), 40);
    w->GridGraafik->Relayout();
    w->show();
    SpinUntil([&] { return w->IsInitialized(); });
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    return w;
  }
  // The scrolling pane's picture and the rectangle of an annex's day in it.
  struct Shot {
    QImage image;
    QTableView* pane;
    TMonthGridModel* grid;
    int RowOf(int annex) {
      for (int r = 0; r < grid->rowCount(); ++r)
        if (const auto bo =
                std::dynamic_pointer_cast<vix::opf::TBasePersistentBO>(grid->Source()->GetRowBO(grid->RecordOf(r)));
            bo && bo->GetID() == annex)
          return r;
      return -1;
    }
    QRect Cell(int annex, int day) { return pane->visualRect(grid->index(RowOf(annex), grid->ColumnOf(gbDays, day))); }
    QColor At(const QPoint& p) { return image.pixelColor(p); }
  };
  Shot Take(TFKuuGraafikWnd& w) {
    QTableView* pane = w.GridGraafik->ScrollingPane();
    pane->viewport()->update();
    QCoreApplication::processEvents();
    return Shot{pane->viewport()->grab().toImage(), pane, &w.Model().Grid()};
  }
};

TEST_F(MonthDraw, ColoursGreyDaysAndTheRemarkCorner) {
  DrawSession s;
  auto w = Open(s);
  Shot shot = Take(*w);
  const QRect red = shot.Cell(test::kAnna, 6);
  ASSERT_TRUE(red.isValid());
  // The work type's TColor 0x0000FF is red, read at the cell's empty left edge.
  EXPECT_EQ(shot.At(red.topLeft() + QPoint(3, 3)), QColor(255, 0, 0));
  // The night shift without a colour takes its activity's green.
  EXPECT_EQ(shot.At(shot.Cell(test::kAnna, 7).topLeft() + QPoint(3, 3)), QColor(0, 255, 0));
  // Before the annex's start grey; a valid day without items is not.
  const QRect before = shot.Cell(test::kAnna, 4);
  EXPECT_EQ(shot.At(before.center()), QColor(128, 128, 128));
  EXPECT_NE(shot.At(shot.Cell(test::kAnna, 5).center()), QColor(128, 128, 128));
  // The remark corner: black in the bottom-left corner, 8 pixels up and right, not beyond.
  const QRect remark = shot.Cell(test::kAnna, 13);
  EXPECT_EQ(shot.At(remark.bottomLeft() + QPoint(1, -1)), QColor(Qt::black));
  EXPECT_EQ(shot.At(remark.bottomLeft() + QPoint(1, -6)), QColor(Qt::black));
  EXPECT_NE(shot.At(remark.bottomLeft() + QPoint(1, -10)), QColor(Qt::black));
  EXPECT_NE(shot.At(remark.bottomLeft() + QPoint(6, -6)), QColor(Qt::black));
}

TEST_F(MonthDraw, AnAbsenceRunIsOneFrameAcrossTheWeekBand) {
  DrawSession s;
  auto w = Open(s);
  Shot shot = Take(*w);
  const QColor cyan(0, 255, 255);
  // 8..12 March, Friday to Tuesday: no border between the days, also where a week begins.
  for (int day = 8; day < 12; ++day) {
    SCOPED_TRACE(day);
    const QRect cell = shot.Cell(test::kCarl, day);
    EXPECT_EQ(shot.At(QPoint(cell.right(), cell.top() + 3)), cyan);
  }
  // The frame: the run's first and last edges and its top in the grid line colour.
  const QRect first = shot.Cell(test::kCarl, 8);
  const QRect last = shot.Cell(test::kCarl, 12);
  EXPECT_NE(shot.At(QPoint(first.left(), first.top() + 3)), cyan);
  EXPECT_NE(shot.At(QPoint(last.right(), last.top() + 3)), cyan);
  EXPECT_NE(shot.At(QPoint(first.center().x(), first.top())), cyan);
  // A normal cell keeps its right line.
  const QRect plain = shot.Cell(test::kDora, 5);
  EXPECT_NE(shot.At(QPoint(plain.right(), plain.top() + 3)), shot.At(plain.topLeft() + QPoint(3, 3)));
}

TEST_F(MonthDraw, TheSelectionWinsOverTheItemsColour) {
  DrawSession s;
  auto w = Open(s);
  TMonthGridModel& grid = w->Model().Grid();
  Shot before = Take(*w);
  w->GridGraafik->SetCurrentCell(before.RowOf(test::kAnna), grid.ColumnOf(gbDays, 6));
  w->GridGraafik->ScrollingPane()->setFocus();
  Shot shot = Take(*w);
  const QColor highlight = shot.pane->palette().color(QPalette::Active, QPalette::Highlight);
  EXPECT_EQ(shot.At(shot.Cell(test::kAnna, 6).center() + QPoint(-12, -4)), highlight);
}

TEST_F(MonthDraw, HeaderMenusOpenByWhatWasClicked) {
  DrawSession s;
  auto w = Open(s);
  const auto menuTexts = [&](const TGridHit& hit) {
    for (QMenu* m : w->findChildren<QMenu*>()) m->close();
    QCoreApplication::processEvents();
    w->GridGraafik->OnContextMenu(hit, w->mapToGlobal(QPoint(50, 50)));
    QStringList texts;
    for (QMenu* m : w->findChildren<QMenu*>())
      if (m->isVisible())
        for (QAction* a : m->actions()) texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
  };
  EXPECT_EQ(menuTexts(TGridHit{TGridHit::htBandHeader, gbDays, 0, -1, -1}),
            QStringList{QStringLiteral("Sobita veergude laius")});
  EXPECT_EQ(menuTexts(TGridHit{TGridHit::htBandHeader, gbSums, 0, -1, -1}).value(1), QStringLiteral("Kõik kokku rida"));
  const int day = w->Model().Grid().ColumnOf(gbDays, 3);
  EXPECT_EQ(menuTexts(TGridHit{TGridHit::htColumnHeader, gbDays, 3, -1, day}),
            QStringList{QStringLiteral("Kõik veerud sama laiaks")});
  // The command with the clicked column's width.
  w->Model().Grid().SetColumnWidth(day, 70);
  menuTexts(TGridHit{TGridHit::htColumnHeader, gbDays, 3, -1, day});
  for (QMenu* m : w->findChildren<QMenu*>())
    if (m->isVisible()) m->actions().front()->trigger();
  EXPECT_EQ(w->Model().Grid().ColumnDefAt(w->Model().Grid().ColumnOf(gbDays, 20)).Width, 70);
}

// A focus move along a row scrolls the grid column by column and back: the window on the
// screen (its backing store, which a scroll shifts and repaints only in part) stays what a
// whole paint of it shows, band captions over the bands the edges cut included.
TEST_F(MonthDraw, FocusMovesThatScrollLeaveTheGridAsAWholePaintShowsIt) {
  DrawSession s;
  auto w = Open(s);
  w->resize(900, 600);
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
  TMonthGridModel& grid = w->Model().Grid();
  QTableView* pane = w->GridGraafik->ScrollingPane();
  const QRect area(w->GridGraafik->mapTo(w.get(), QPoint()), w->GridGraafik->size());
  int scrolled = 0;
  for (int day : {1, 10, 20, 25, 26, 27, 31, 1, 15, 31, 2}) {
    SCOPED_TRACE(day);
    const int before = pane->horizontalScrollBar()->value();
    w->GridGraafik->SetCurrentCell(0, grid.ColumnOf(gbDays, day));
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    scrolled += pane->horizontalScrollBar()->value() != before;
    const QImage shown = w->screen()->grabWindow(w->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage whole = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), whole.size());
    int differing = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) differing += shown.pixel(x, y) != whole.pixel(x, y);
    EXPECT_EQ(differing, 0);
  }
  EXPECT_GE(scrolled, 4) << "the moves scroll the grid";
}

// The scrolling pane's bars are drawn from kept pictures: at each position, before and
// after their picture was kept, they look as Qt's own bar of the same size, range and
// position does.
TEST_F(MonthDraw, TheGridsScrollBarsLookAsQtsOwn) {
  DrawSession s;
  auto w = Open(s);
  w->resize(900, 600);
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
  QTableView* pane = w->GridGraafik->ScrollingPane();
  for (QScrollBar* bar : {pane->horizontalScrollBar(), pane->verticalScrollBar()}) {
    ASSERT_NE(dynamic_cast<TKeptScrollBar*>(bar), nullptr);
    QScrollBar stock(bar->orientation());
    stock.setStyle(bar->style());
    stock.setPalette(bar->palette());
    stock.resize(bar->size());
    stock.setRange(bar->minimum(), std::max(bar->maximum(), 5));
    bar->setRange(stock.minimum(), stock.maximum());
    stock.setPageStep(bar->pageStep());
    stock.setSingleStep(bar->singleStep());
    const auto& kept = static_cast<TKeptScrollBar&>(*bar);
    int looks = 0;
    for (int round = 0; round < 2; ++round) {
      for (int value : {stock.minimum(), (stock.minimum() + stock.maximum()) / 2, stock.maximum()}) {
        SCOPED_TRACE(value);
        bar->setValue(value);
        stock.setValue(value);
        const auto picture = [](QWidget& bar) { return bar.grab().toImage().convertToFormat(QImage::Format_ARGB32); };
        EXPECT_EQ(picture(*bar), picture(stock));
      }
      if (round == 1) {
        EXPECT_EQ(kept.KeptLooks(), looks) << "each look drawn once";
      }
      looks = kept.KeptLooks();
    }
  }
}

// The cell failures the grid logged while a test runs.
QStringList& CellFailures() {
  static QStringList lines;
  return lines;
}
void CollectCellFailures(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtWarningMsg && text.startsWith(QStringLiteral("Kuugraafiku lahter"))) CellFailures() << text;
}

// A sum column whose variable's stored condition cannot be read: its cells are painted as
// the failure's mark in red, the rest of the grid as before, and repainting the window
// again and again logs the failure once until the grid is refreshed.
TEST_F(MonthDraw, AFailingCellIsPaintedAsItsMarkAndLoggedOncePerRefresh) {
  DrawSession s;
  test::DrawDb().execute(
      QStringLiteral("INSERT INTO TAB_CalcVar (UID, Name, BLR, VarType, Source) "
                     "VALUES (871, 'Katki', x'FFFFFFFF676172626167', 0, 'cvsGraafik')"));
  vix::opf::IAnyBOList sums = TBOCalcVar::StaticClass().NewList();
  sums->AddBO(vix::opf::GetBOOf<TBOCalcVar>(*s.dm, 871));
  TUserOptions& options = s.dm->CurrentUser()->Options();
  options.SetSumCols(sums);
  CellFailures().clear();
  const QtMessageHandler before = qInstallMessageHandler(CollectCellFailures);
  {
    auto w = Open(s);
    TMonthGridModel& grid = w->Model().Grid();
    const int sum = grid.ColumnOf(gbSums, grid.Bands().back().Columns.front().Tag);
    QTableView* pane = w->GridGraafik->PaneOf(sum);
    ASSERT_NE(pane, nullptr);
    const auto painted = [&] {
      pane->viewport()->update();
      QCoreApplication::processEvents();
      return pane->viewport()->grab().toImage();
    };
    QImage image = painted();
    painted();
    const QRect cell = pane->visualRect(grid.index(0, sum)).adjusted(1, 1, -2, -2);
    int red = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
      for (int x = cell.left(); x <= cell.right(); ++x)
        if (const QColor c = image.pixelColor(x, y); c.red() > 200 && c.green() < 80 && c.blue() < 80) ++red;
    EXPECT_GT(red, 5) << "the mark's text in red";
    EXPECT_EQ(grid.index(0, sum).data().toString(), kFailedCellText.toString());
    EXPECT_EQ(CellFailures().size(), 1);
    w->Model().RefreshGrid();
    painted();
    painted();
    EXPECT_EQ(CellFailures().size(), 2) << "one line per refresh";
  }
  qInstallMessageHandler(before);
  options.SetSumCols(nullptr);
  test::DrawDb().execute(QStringLiteral("DELETE FROM TAB_CalcVar WHERE UID = 871"));
}

// For review, not asserted: with QOR_SCREENSHOT set the state QOR_MONTHWND_STATE
// ("drawing": runs, colours, grey days, the footer and group rows; "codes": absences as
// codes; "hint": a day header's hint) is saved to that PNG (scripts/screenshot-monthwnd).
TEST_F(MonthDraw, Screenshot) {
  const QString path = qEnvironmentVariable("QOR_SCREENSHOT");
  if (path.isEmpty()) GTEST_SKIP() << "QOR_SCREENSHOT not set";
  const QString state = qEnvironmentVariable("QOR_MONTHWND_STATE");
  DrawSession s;
  TUserOptions& options = s.dm->CurrentUser()->Options();
  options.SetGrPuuduTah(state == QStringLiteral("codes"));
  options.SetGrNVBC(0xE0E0E0);
  options.SetGrPyBC(0xC0C0FF);
  options.SetGrPEBC(0xE0FFFF);
  auto w = Open(s, state == QStringLiteral("codes") ? gdiTime : gdiATooH);
  TMonthGridModel& grid = w->Model().Grid();
  if (state == QStringLiteral("drawing")) {
    grid.SetFooter(true);
    grid.SetGrouping({coltAllyksus});
    grid.ExpandAll();
  }
  w->GridGraafik->Relayout();
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
  QImage image = w->grab().toImage();
  if (state == QStringLiteral("hint")) {
    QTableView* pane = w->GridGraafik->ScrollingPane();
    const int column = grid.ColumnOf(gbDays, 29);
    const QPoint at(pane->columnViewportPosition(column) + 10, pane->horizontalHeader()->height() - 5);
    QHelpEvent help(QEvent::ToolTip, at, pane->horizontalHeader()->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(pane->horizontalHeader(), &help);
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->inherits("QTipLabel") && top->isVisible()) {
        QPainter p(&image);
        p.drawPixmap(pane->horizontalHeader()->mapTo(w.get(), at) + QPoint(0, 20), top->grab());
      }
  }
  EXPECT_TRUE(image.save(path));
}

}  // namespace
}  // namespace qor
