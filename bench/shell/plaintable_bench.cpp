// Qt's own plain table drawing the month grid's March page, the yardstick of the grid's
// benchmarks (monthgrid_bench.cpp, in the same program and run): a QTableView over a
// QStandardItemModel holding every cell the month window's grid shows for the 1000 annexes,
// with the grid's texts as painted, colours, alignment, font, row height and column widths
// (read once from the grid's answers, untimed), in a 1280 x 800 offscreen window where the
// grid sits, with the footer as a one-row table under it and a QListWidget where the details
// panel sits. Qt's defaults otherwise (its grid lines, its delegate, word wrap).
//   - BM_PlainRepaint: the page one page down and right repainted (the grid's page already
//     seen, BM_ScrollPage/cached:1, goal within 0.6x);
//   - BM_PlainScroll: one page down and one page right from the top (the grid's uncached
//     scroll step, BM_ScrollPage/cached:0, goal within 0.8x);
//   - BM_PlainFirstPaint: the window made over the filled model, its widths set, shown and
//     painted once (grab:0; the grid's month change against the filter run, April's bulk load
//     and this, goal within 1.0x), and then grabbed as the grid's first paint is (grab:1; the
//     grid's first paint against the bulk load and this, goal within 1.2x);
//   - BM_PlainRowAndFooter: one row and the footer repainted (the cell edit round trip against
//     the save, the month read and this, goal within 1.5x);
//   - BM_PlainFocusMove: the rows left and reached repainted and the list filled with the
//     details panel's list of the reached cell (arg sums 0: along the day cells of row 5
//     with "Päev" current, 1: down the first sum column with "Summad"; the grid's
//     BM_PanelFollowsFocus, goal within 1.5x).
// Counter "cells": the cells the table's delegate painted per step.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include "model/bocalcvar.h"
#include "model/sysbo.h"
#include "model/useroptions.h"
#include "shell/edits/colors.h"
#include "shell/monthdetails/grdetailswnd.h"
#include "support/monthwindow.h"
#include "views/monthdetails/grdetails.h"

using namespace qor;

namespace {

// Qt's delegate, counting the cells it paints.
struct CountingDelegate : QStyledItemDelegate {
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    ++cells;
    QStyledItemDelegate::paint(painter, option, index);
  }
  mutable long long cells = 0;
};

// The grid's page as plain items, and where the grid and its details panel sit.
struct Page {
  QStandardItemModel cells;
  QStandardItemModel footer;
  std::vector<int> widths;  // by column
  int rowHeight = 0;
  QFont font;
  QRect grid;   // the banded grid's place in the window
  QRect panel;  // the details panel's
  // The details panel's list after each focus move of BM_PanelFollowsFocus (by arg sums),
  // each node's texts joined, with the grid rows left and reached.
  struct Move {
    int from = 0, to = 0;
    QStringList list;
  };
  std::vector<Move> moves[2];
};

QStandardItem* ItemOf(const TMonthCell& cell, Qt::Alignment align) {
  QString text = cell.Text;
  std::int32_t back = cell.Colors.Back, fore = cell.Colors.Text;
  if (const TDayCellLook* look = cell.Look) {
    text = look->Kind == TDayCellLook::dcAbsenceRun ? look->Text + look->RunUnit : look->Text;
    back = look->Kind == TDayCellLook::dcGrey ? 0x808080 : look->Colors.Back;
    if (!look->Marked && ToQColor(look->Fill).isValid()) back = look->Fill;
    fore = look->Colors.Text;
  }
  auto* item = new QStandardItem(text);
  item->setTextAlignment(align);
  if (const QColor b = ToQColor(back); b.isValid()) item->setBackground(b);
  if (const QColor f = ToQColor(fore); f.isValid()) item->setForeground(f);
  return item;
}

QStringList Flattened(const std::vector<TDetailsNode>& nodes) {
  QStringList out;
  for (const TDetailsNode& node : nodes) {
    out << node.Texts.join(QStringLiteral("  "));
    out << Flattened(node.Children);
  }
  return out;
}

// The details panel's lists of the focus moves the grid's benchmark makes.
void ReadMoves(Page& page, bool sums) {
  if (sums) {
    auto user = std::dynamic_pointer_cast<TBOSysUser>(bench::MonthSession().dm->GetCurrentUser());
    vix::opf::IAnyBOList list = TBOCalcVar::StaticClass().NewList();
    for (int id : {1, 4, 5, 7, 8, 9}) list->AddBO(vix::opf::GetBOOf<TBOCalcVar>(*bench::MonthSession().dm, id));
    user->Options().SetSumList(list);
  }
  bench::MonthWindow w;
  w.open(3);
  TMonthGridModel& grid = w.wnd->Model().Grid();
  const auto cell = [&](int step) {
    return sums ? std::pair{step % 30, grid.ColumnOf(gbSums, 0)} : std::pair{5, grid.ColumnOf(gbDays, 1 + step % 31)};
  };
  w.wnd->GridGraafik->SetCurrentCell(cell(0).first, cell(0).second);
  QCoreApplication::processEvents();
  w.wnd->Details->SetView(gvVahetus, sums ? dtSummad : dtPaev);
  for (int step = 1; step <= (sums ? 30 : 31); ++step) {
    w.wnd->GridGraafik->SetCurrentCell(cell(step).first, cell(step).second);
    QCoreApplication::processEvents();
    page.moves[sums].push_back(
        {cell(step - 1).first, cell(step).first, Flattened(w.wnd->Details->Model().List().Roots)});
  }
}

// The page read from a month window over March (the window and its context gone after).
void ReadPage(Page& p) {
  bench::MonthWindow w;
  w.open(3);
  TMonthGridModel& grid = w.wnd->Model().Grid();
  grid.SetFooter(true);
  const int columns = grid.columnCount();
  p.cells.setColumnCount(columns);
  p.footer.setColumnCount(columns);
  QStringList captions;
  for (int c = 0; c < columns; ++c) {
    captions << grid.ColumnDefAt(c).Caption;
    p.widths.push_back(w.wnd->GridGraafik->PaneOf(c)->columnWidth(c));
  }
  p.cells.setHorizontalHeaderLabels(captions);
  for (int r = 0; r < grid.rowCount(); ++r) {
    QList<QStandardItem*> row;
    for (int c = 0; c < columns; ++c) row << ItemOf(grid.DrawnCell(grid.RecordOf(r), c), grid.CellAlignment(c));
    p.cells.appendRow(row);
  }
  QList<QStandardItem*> sums;
  for (int c = 0; c < columns; ++c) {
    sums << new QStandardItem(grid.FooterText(c));
    sums.back()->setTextAlignment((c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
  }
  p.footer.appendRow(sums);
  p.rowHeight = w.pane().verticalHeader()->defaultSectionSize();
  p.font = w.pane().font();
  p.grid = QRect(w.wnd->GridGraafik->mapTo(w.wnd.get(), QPoint()), w.wnd->GridGraafik->size());
  p.panel = QRect(w.wnd->Details->mapTo(w.wnd.get(), QPoint()), w.wnd->Details->size());
  grid.SetFooter(false);
}

// The page and the focus moves' lists, read once (each from its own month window: one
// window's context at a time).
const Page& ThePage() {
  static const std::unique_ptr<Page> page = [] {
    auto made = std::make_unique<Page>();
    ReadPage(*made);
    ReadMoves(*made, false);
    ReadMoves(*made, true);
    return made;
  }();
  return *page;
}

// The plain table in its 1280 x 800 window, over the page's items.
struct PlainWindow {
  explicit PlainWindow(const Page& page) {
    window.resize(1280, 800);
    auto* model = const_cast<QStandardItemModel*>(&page.cells);
    auto* sums = const_cast<QStandardItemModel*>(&page.footer);
    const int footerHeight = page.rowHeight + 2;
    for (QTableView* view : {&table, &footer}) {
      view->setParent(&window);
      view->setModel(view == &table ? model : sums);
      view->setItemDelegate(&delegate);
      view->setFont(page.font);
      view->verticalHeader()->setDefaultSectionSize(page.rowHeight);
      for (std::size_t c = 0; c < page.widths.size(); ++c) view->setColumnWidth(int(c), page.widths[c]);
    }
    table.setGeometry(page.grid.adjusted(0, 0, 0, -footerHeight));
    footer.horizontalHeader()->hide();
    footer.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    footer.setGeometry(page.grid.left(), page.grid.bottom() + 1 - footerHeight, page.grid.width(), footerHeight);
    list.setParent(&window);
    list.setGeometry(page.panel);
    QObject::connect(table.horizontalScrollBar(), &QScrollBar::valueChanged, footer.horizontalScrollBar(),
                     &QScrollBar::setValue);
  }
  void show() {
    window.show();
    QCoreApplication::processEvents();
  }
  void ScrollTo(int rows, int columns) {
    table.verticalScrollBar()->setValue(rows);
    table.horizontalScrollBar()->setValue(columns);
  }
  QWidget window;
  CountingDelegate delegate;
  QTableView table;
  QTableView footer;
  QListWidget list;
};

void BM_PlainRepaint(benchmark::State& state) {
  PlainWindow w(ThePage());
  w.show();
  w.ScrollTo(w.table.verticalScrollBar()->pageStep(), w.table.horizontalScrollBar()->pageStep());
  QCoreApplication::processEvents();
  long long cells = 0;
  for (auto _ : state) {
    const long long before = w.delegate.cells;
    w.table.viewport()->update();
    QCoreApplication::processEvents();
    cells += w.delegate.cells - before;
  }
  state.counters["cells"] = benchmark::Counter(double(cells), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlainRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainScroll(benchmark::State& state) {
  PlainWindow w(ThePage());
  w.show();
  long long cells = 0;
  for (auto _ : state) {
    state.PauseTiming();
    w.ScrollTo(0, 0);
    QCoreApplication::processEvents();
    const long long before = w.delegate.cells;
    state.ResumeTiming();
    w.ScrollTo(w.table.verticalScrollBar()->pageStep(), w.table.horizontalScrollBar()->pageStep());
    QCoreApplication::processEvents();
    cells += w.delegate.cells - before;
  }
  state.counters["cells"] = benchmark::Counter(double(cells), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlainScroll)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainFirstPaint(benchmark::State& state) {
  const Page& page = ThePage();
  const bool grab = state.range(0) == 1;
  for (auto _ : state) {
    auto w = std::make_unique<PlainWindow>(page);
    w->show();
    if (grab) benchmark::DoNotOptimize(w->window.grab());
    state.PauseTiming();
    w.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PlainFirstPaint)->ArgName("grab")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Row 5 of the page shown and the footer repainted, as after an edit of its row.
void BM_PlainRowAndFooter(benchmark::State& state) {
  PlainWindow w(ThePage());
  w.show();
  long long cells = 0;
  for (auto _ : state) {
    const long long before = w.delegate.cells;
    w.table.viewport()->update(
        QRect(0, w.table.rowViewportPosition(5), w.table.viewport()->width(), w.table.rowHeight(5)));
    w.footer.viewport()->update();
    QCoreApplication::processEvents();
    cells += w.delegate.cells - before;
  }
  state.counters["cells"] = benchmark::Counter(double(cells), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlainRowAndFooter)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainFocusMove(benchmark::State& state) {
  const Page& page = ThePage();
  const std::vector<Page::Move>& moves = page.moves[state.range(0)];
  PlainWindow w(page);
  w.show();
  const auto rowRect = [&](int row) {
    return QRect(0, w.table.rowViewportPosition(row), w.table.viewport()->width(), w.table.rowHeight(row));
  };
  std::size_t step = 0;
  long long cells = 0;
  for (auto _ : state) {
    const Page::Move& move = moves[step++ % moves.size()];
    const long long before = w.delegate.cells;
    w.table.viewport()->update(rowRect(move.from));
    w.table.viewport()->update(rowRect(move.to));
    w.list.clear();
    w.list.addItems(move.list);
    QCoreApplication::processEvents();
    cells += w.delegate.cells - before;
  }
  state.counters["cells"] = benchmark::Counter(double(cells), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlainFocusMove)->ArgName("sums")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
