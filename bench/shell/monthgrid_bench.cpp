// The month window's grid over the month benchmarks' database (1000 annexes with about 25
// shifts each in March), offscreen at 1280 x 800, against Qt's plain table drawing the same
// page (plaintable_bench.cpp), the bulk load of the same annexes' months
// (BM_LoadTogetherMonth) and the month's employee filter run (BM_MonthFilterRun), in the
// same run:
//   - first paint: the window made, view, month and filter applied, the first paint done,
//     every cache emptied first (goals: within 1.2x of the bulk load plus the plain table's
//     first paint, BM_PlainFirstPaint/grab:1; under 300 ms);
//   - scrolling: one page down and one page right with values not cached yet (goals: within
//     0.8x of the plain table's scroll step, BM_PlainScroll; under 30 ms), and to a page
//     seen before (goals: within 0.6x of the plain table's repaint of the page,
//     BM_PlainRepaint; under 10 ms); also against computing the page's values straight from
//     the data source (BM_PageValuesFromSource);
//   - month change: April, not loaded yet, until its first paint (goals: within 1.0x of the
//     filter run for April, April's bulk load and the plain table's first paint,
//     BM_PlainFirstPaint/grab:0; under 300 ms); the fixture's April has no shifts: its bulk
//     load finds no items, while the window still reads the filter's annexes for April;
//     counter "layouts": the grid's layouts of its panes (one);
//   - scrolling and month change stop when the window has painted once (counter "paints":
//     the scrolling pane's paint events per step), as on a screen; a grab after it would
//     paint the whole window a second time;
//   - cell edit round trip: an activity added to a visible cell through "Lisa graafikusse..."
//     with a stub editor, saved, the row redrawn and the page repainted, against the same
//     item's save and its annex's month read again plus the plain table's repaint of a row
//     and its footer (BM_PlainRowAndFooter) (goals: within 1.5x of that and under 100 ms);
//     the same for its delete through "Kustuta"; the footer on. "grab:0" waits for the
//     window's own paint of what changed (the round trip the user sees), "grab:1" adds a
//     forced repaint of the whole window. Outside the timing only the edited row's values
//     are computed again, every footer is painted again, and its totals equal the totals
//     summed afresh;
//   - drawing (last, as it adds vacations to the database): a repaint of a page with the day
//     cells drawn from their looks, a vacation run in every tenth row and two active
//     markings, against the plain-text repaint of the same page without looks or markings
//     (goal: under 1.5x that and under 25 ms);
//   - the versions view (last, as it adds two saved plans of March to every contract): its
//     first paint cold (3000 rows) against the bulk load of the live and both plans' months
//     (goal: under 2x that and under 600 ms);
//   - the details panel following the focus: one move over the 31 day cells of a row with
//     "Päev" current, and one over 30 rows of a sum column with "Summad" current (the sum list
//     of the seeded variables 1, 4, 5, 7, 8 and 9), each until the panel has its list and
//     pane (goals: within 1.5x of the plain table's repaint of the two rows and a list widget
//     filled with the same list, BM_PlainFocusMove; under 5 ms for "Päev" and 15 ms for
//     "Summad"); also against computing the same list's texts from the data source; counter
//     "scrolls": the moves that scrolled the grid to the reached cell (the plain table's
//     yardstick scrolls never; "sums:2" moves over the day cells in view only);
//   - the worked-hours analysis pane: rebuilt and painted for an annex of 60 items in March
//     over three levels (weekday, work type, pay type), against building the same combination
//     tree and every node's worked hours directly (goal: under 1.5x that and under 30 ms);
//     also rebuilt without the paint.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTableView>
#include <map>

#include "lib/intdate.h"
#include "lib/timefmt.h"
#include "model/bocalcvar.h"
#include "model/bofilter.h"
#include "model/bomargistus.h"
#include "model/filtertlepnode.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "model/tooajaanal.h"
#include "model/tootajatefilter.h"
#include "model/useroptions.h"
#include "opf/questions.h"
#include "schedule/analyytikakombinatsioonid.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/calcvar.h"
#include "schedule/grplaan.h"
#include "schedule/kuugraafik.h"
#include "schedule/listconvert.h"
#include "schedule/normtunnid.h"
#include "schedule/tootunnid.h"
#include "schedule/userrights.h"
#include "shell/base/appcontext.h"
#include "shell/month/kuugraafikwnd.h"
#include "shell/monthdetails/grdetailswnd.h"
#include "shell/monthdetails/subdanaltreewnd.h"
#include "shell/monthgrid/bandedgrid.h"
#include "support/annexfilter.h"
#include "support/annexsession.h"
#include "support/monthdb.h"
#include "support/monthplans.h"
#include "support/monthsession.h"
#include "support/monthwindow.h"
#include "support/testcore.h"
#include "support/testdb.h"
#include "support/widgetbench.h"
#include "views/base/editrunner.h"
#include "views/monthgrid/dssnapshots.h"
#include "views/schedule/autocompletegraafik.h"

using namespace qor;

namespace {

bench::AnnexSession& S() { return bench::MonthSession(); }
IBOFilter Filter() { return bench::AllMonthAnnexesFilter(); }
void Cold(bench::AnnexSession& s) { bench::ColdMonthCaches(s); }

using Window = bench::MonthWindow;
using bench::PaintCount;

void BM_LoadTogetherMonth(benchmark::State& state) {
  bench::AnnexSession& s = S();
  for (auto _ : state) {
    state.PauseTiming();
    s.dm->RefreshClass(TBOGraafikuItem::StaticClass().GUID());
    state.ResumeTiming();
    benchmark::DoNotOptimize(TLepingulisaKuuGrItems::CreateForMonths(s.annexes, 2024, int(state.range(0))).size());
  }
}
BENCHMARK(BM_LoadTogetherMonth)->ArgName("month")->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// The employee filter run for a month as the month window's data source runs it: the saved
// filter's query for the month (identities only, DISTINCT) and its answer converted to the
// annexes valid in the month.
void BM_MonthFilterRun(benchmark::State& state) {
  const IBOFilter filter = Filter();
  const int month = int(state.range(0));
  const vix::TIntDate first = vix::lib::EncodeDate(2024, month, 1);
  const vix::TIntDate last = first + vix::lib::DaysInMonth(2024, month) - 1;
  int count = 0;
  for (auto _ : state) {
    vix::opf::IFilterPtr query = filter->CreateFilter();
    query->SetIDsOnly(true);
    query->SetDistinct(true);
    std::dynamic_pointer_cast<TTootajateFilterCore>(query)->SetPeriod(first, last);
    vix::opf::IAnyBOList annexes;
    ConvertList(query->Execute(), TBOToolepinguLisa::StaticClass().GUID(), first, annexes, nullptr, last);
    count = annexes ? annexes->GetCount() : 0;
  }
  if (count != bench::MonthAnnexes()) state.SkipWithError("other annexes");
}
BENCHMARK(BM_MonthFilterRun)->ArgName("month")->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FirstPaint(benchmark::State& state) {
  Filter();
  for (auto _ : state) {
    state.PauseTiming();
    Cold(S());
    state.ResumeTiming();
    Window w;
    w.open(3);
    state.PauseTiming();
    if (w.wnd->Model().Grid().rowCount() != bench::MonthAnnexes()) state.SkipWithError("other rows");
    w.wnd.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// One page down and one page right, the values not cached (arg 0) or cached (arg 1).
void BM_ScrollPage(benchmark::State& state) {
  Window w;
  w.open(3);
  TMonthGridModel& model = w.wnd->Model().Grid();
  PaintCount count(*w.pane().viewport());
  long long paints = 0, computed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    w.pane().verticalScrollBar()->setValue(0);
    w.pane().horizontalScrollBar()->setValue(0);
    w.paint();
    const bool cached = state.range(0) == 1;
    if (!cached) model.DropAll();
    if (cached) {
      w.pane().verticalScrollBar()->setValue(w.pane().verticalScrollBar()->pageStep());
      w.pane().horizontalScrollBar()->setValue(w.pane().horizontalScrollBar()->pageStep());
      w.paint();
      w.pane().verticalScrollBar()->setValue(0);
      w.pane().horizontalScrollBar()->setValue(0);
      w.paint();
    }
    const long long before = count.paints, cells = model.ComputedCells();
    state.ResumeTiming();
    w.pane().verticalScrollBar()->setValue(w.pane().verticalScrollBar()->pageStep());
    w.pane().horizontalScrollBar()->setValue(w.pane().horizontalScrollBar()->pageStep());
    w.painted();
    paints += count.paints - before;
    computed += model.ComputedCells() - cells;
  }
  state.counters["paints"] = benchmark::Counter(double(paints), benchmark::Counter::kAvgIterations);
  // The cells whose values were computed per step (the page's, and those the painting needed
  // besides).
  state.counters["computed"] = benchmark::Counter(double(computed), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ScrollPage)->ArgName("cached")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The values of the page BM_ScrollPage scrolls to (its rows by the columns in view, fixed
// bands included) straight from the data source, as texts.
void BM_PageValuesFromSource(benchmark::State& state) {
  Window w;
  w.open(3);
  QTableView& pane = w.pane();
  pane.verticalScrollBar()->setValue(pane.verticalScrollBar()->pageStep());
  pane.horizontalScrollBar()->setValue(pane.horizontalScrollBar()->pageStep());
  w.paint();
  TMonthGridModel& model = w.wnd->Model().Grid();
  TBaseQORDataSource& source = *model.Source();
  const int top = pane.rowAt(0);
  const int bottom =
      pane.rowAt(pane.viewport()->height() - 1) < 0 ? model.rowCount() - 1 : pane.rowAt(pane.viewport()->height() - 1);
  std::vector<int> columns;
  for (int c = 0; c < model.columnCount(); ++c) {
    const QTableView* owner = w.wnd->GridGraafik->PaneOf(c);
    const int x = pane.columnViewportPosition(c);
    if (owner != &pane || (x + pane.columnWidth(c) > 0 && x < pane.viewport()->width())) columns.push_back(c);
  }
  for (auto _ : state) {
    qint64 total = 0;
    for (int r = top; r <= bottom; ++r)
      for (int c : columns)
        total += GridCellText(model.ColumnDefAt(c), source.GetValue(model.RecordOf(r), model.GridColumnAt(c)), gdiATooH,
                              vix::lib::tfTime)
                     .size();
    benchmark::DoNotOptimize(total);
  }
  state.counters["cells"] = double((bottom - top + 1) * int(columns.size()));
}
BENCHMARK(BM_PageValuesFromSource)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MonthChange(benchmark::State& state) {
  long long paints = 0, layouts = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Window w;
    w.open(3);
    S().dm->RefreshClass(TBOGraafikuItem::StaticClass().GUID());
    PaintCount count(*w.pane().viewport());
    const long long laidOut = w.wnd->GridGraafik->Layouts();
    state.ResumeTiming();
    w.wnd->SetMonth(2024, 4);
    w.painted();
    state.PauseTiming();
    paints += count.paints;
    layouts += w.wnd->GridGraafik->Layouts() - laidOut;
    w.wnd.reset();
    state.ResumeTiming();
  }
  state.counters["paints"] = benchmark::Counter(double(paints), benchmark::Counter::kAvgIterations);
  // The grid's layouts of its panes per month change.
  state.counters["layouts"] = benchmark::Counter(double(layouts), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MonthChange)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The refreshes of March with a day cell of a middle row focused and selected, until the
// window's paint: "Värskenda graafikuid" (refresh 0: every row's month read again, as F5 and
// the wizards' OK end) and the grid's rows asked again (refresh 1: as after the import
// wizard or a filter's parameters). The user's place is kept over both.
void BM_MonthRefresh(benchmark::State& state) {
  Window w;
  w.open(3);
  TMonthGridModel& grid = w.wnd->Model().Grid();
  w.wnd->GridGraafik->SetCurrentCell(grid.rowCount() / 2, grid.ColumnOf(gbDays, 10));
  w.painted();
  for (auto _ : state) {
    if (state.range(0) == 0)
      w.wnd->ReloadData();
    else
      w.wnd->RefreshGrid();
    w.painted();
  }
  // 1 when the grid still shows the focused cell where it was
  state.counters["kept"] = w.wnd->GridGraafik->CurrentRow() == grid.rowCount() / 2 ? 1 : 0;
}
BENCHMARK(BM_MonthRefresh)->ArgName("refresh")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The cell edit round trip: an activity of 18:00..19:00 on 1 March of the sixth annex (its
// shifts start on 6 March), added through the window's command (arg delete 0) or its delete
// (1), the footer on, until the window painted what changed (arg grab 0), or that and then a
// forced repaint of the whole window (grab 1); the other half of each round runs untimed.
struct EditRound {
  struct Yes : vix::opf::IUserQuestions {
    bool Confirm(const QString&) override { return true; }
    bool ConfirmDefaultNo(const QString&) override { return true; }
    void Message(const QString&) override {}
    void Error(const QString& text) override { throw vix::Exception(text); }
    std::optional<QString> AskText(const QString&, const QString&, const QString&) override { return {}; }
    QString ChooseSaveFile(const vix::opf::TFileQuestion&) override { return {}; }
    QString ChooseOpenFile(const vix::opf::TFileQuestion&) override { return {}; }
    void Beep() override {}
  };
  // Sets the new activity's work type and times and confirms.
  struct Stub : IBOEditDialog {
    explicit Stub(vix::opf::IBaseBO bo) : bo(std::move(bo)) {}
    void SetIsReadOnly(bool) override {}
    void SetCheckOnOK(bool) override {}
    void SetSaveOnOK(std::function<bool()> value) override { save = std::move(value); }
    void SetOKCaption(const QString&) override {}
    bool Execute() override {
      Fill(std::dynamic_pointer_cast<TBOGraafikuItem>(bo));
      return !save || save();
    }
    vix::opf::IBaseBO bo;
    std::function<bool()> save;
  };
  // The paint events of the scrolling pane's cells (the area painted) and of the footers.
  struct Paints : QObject {
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() != QEvent::Paint) return false;
      if (watched != cells) {
        ++footers;
        return false;
      }
      for (const QRect& r : static_cast<QPaintEvent*>(event)->region()) pixels += qint64(r.width()) * r.height();
      return false;
    }
    void Clear() {
      pixels = 0;
      footers = 0;
    }
    QObject* cells = nullptr;
    qint64 pixels = 0;
    int footers = 0;
  };
  static void Fill(const IBOGraafikuItem& item) {
    item->Tooliik.Set(vix::opf::GetBOOf<TBOTooliik>(*S().dm, 200));
    item->AlgMinut.Set(18 * 60);
    item->Kestus.Set(60);
  }
  EditRound() {
    w.context.Questions = std::make_shared<Yes>();
    w.session.AutoComplete = std::make_shared<TAutoCompleteGraafik>(
        S().dm, S().dm->CurrentUser(), RightsOf(*S().dm->CurrentUser()),
        [](const IBOGraafikuItem&, const IBOSisestusRutiiniToo&) { return true; });
    UnregisterEditorClass(cid::IBOGraafikuItem);
    RegisterEditorClass(cid::IBOGraafikuItem, TBOEditorClass{QStringLiteral("Stub"),
                                                             [](const vix::opf::IBaseBO& bo) {
                                                               return std::unique_ptr<IBOEditDialog>(new Stub(bo));
                                                             },
                                                             nullptr});
    w.open(3);
    w.wnd->Model().ToggleFooter();
    TMonthGridModel& model = w.wnd->Model().Grid();
    for (int record = 0; record < model.Source()->GetRecordCount(); ++record)
      if (const auto annex = std::dynamic_pointer_cast<TBOToolepinguLisa>(model.Source()->GetRowBO(record));
          annex && annex->GetID() == kAnnex) {
        w.wnd->GridGraafik->SetCurrentCell(model.RowOfRecord(record), model.ColumnOf(gbDays, 1));
        w.wnd->GridGraafik->ScrollingPane()->scrollTo(
            model.index(model.RowOfRecord(record), model.ColumnOf(gbDays, 1)));
      }
    w.paint();
    paints.cells = w.pane().viewport();
    w.pane().viewport()->installEventFilter(&paints);
    for (QWidget* footer : w.wnd->GridGraafik->findChildren<QWidget*>(QStringLiteral("GridFooter")))
      if (footer->isVisible()) {
        footer->installEventFilter(&paints);
        ++footers;
      }
  }
  static constexpr int kAnnex = bench::kMonthFirstID + 5;
  ~EditRound() { UnregisterEditorClass(cid::IBOGraafikuItem); }
  int Items() {
    const auto items = w.wnd->Model().GetFocusedDayItems();
    return items ? items->GetCount() : 0;
  }
  // The footer's totals as shown, or an empty list when one differs from the same total
  // summed again from every row's values.
  std::vector<QString> FreshFooter() {
    TMonthGridModel& grid = w.wnd->Model().Grid();
    std::vector<QString> shown;
    for (int c = 0; c < grid.columnCount(); ++c) shown.push_back(grid.FooterText(c));
    grid.DropAll();
    for (int c = 0; c < grid.columnCount(); ++c)
      if (grid.FooterText(c) != shown[std::size_t(c)]) return {};
    return shown;
  }
  Window w;
  Paints paints;
  int footers = 0;
};

void BM_CellEdit(benchmark::State& state) {
  EditRound round;
  TKuuGraafikWndModel& model = round.w.wnd->Model();
  const bool remove = state.range(0) == 1, grab = state.range(1) == 1;
  const long long rowCells = model.Grid().columnCount();
  const int dayOne = model.Grid().ColumnOf(gbDays, 1);
  qint64 pixels = 0, commandNs = 0, paintNs = 0;
  bool first = true;
  for (auto _ : state) {
    state.PauseTiming();
    if (remove) round.w.wnd->ActAddToo->trigger();
    round.w.paint();
    const int before = round.Items();
    // Summing the footer afresh computes every row's values: only in the first round.
    const char* error = first && round.FreshFooter().empty() ? "the footer showed stale totals" : nullptr;
    std::vector<QString> footer;
    for (int c = 0; c < model.Grid().columnCount(); ++c) footer.push_back(model.Grid().FooterText(c));
    round.w.paint();
    const long long computed = model.Grid().ComputedCells();
    round.paints.Clear();
    state.ResumeTiming();
    QElapsedTimer phase;
    phase.start();
    (remove ? round.w.wnd->ActDelToo : round.w.wnd->ActAddToo)->trigger();
    commandNs += phase.nsecsElapsed();
    phase.restart();
    QCoreApplication::processEvents();
    paintNs += phase.nsecsElapsed();
    if (grab) benchmark::DoNotOptimize(round.w.wnd->grab());
    state.PauseTiming();
    if (round.Items() != before + (remove ? -1 : 1)) error = "the edit did not land";
    if (model.Grid().ComputedCells() - computed > rowCells) error = "other rows were computed again";
    if (!grab && round.paints.footers < round.footers) error = "a footer was not painted again";
    if (model.Grid().FooterText(dayOne) == footer[std::size_t(dayOne)]) error = "the footer kept its totals";
    if (first && round.FreshFooter().empty()) error = "the footer shows stale totals";
    if (!remove && round.Items() == before + 1) round.w.wnd->ActDelToo->trigger();
    if (error) {
      state.SkipWithError(error);
      break;
    }
    first = false;
    pixels += round.paints.pixels;
    state.ResumeTiming();
  }
  // The round trip split: the command (save or delete, redraw, actions, details panel) and
  // the event processing after it (the program's own paint; a forced grab not included), in
  // ms per edit.
  const double rounds = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["command_ms"] = double(commandNs) / 1e6 / rounds;
  state.counters["events_ms"] = double(paintNs) / 1e6 / rounds;
  state.counters["painted"] =
      double(pixels) / rounds / double(round.w.pane().viewport()->width() * round.w.pane().viewport()->height());
}
BENCHMARK(BM_CellEdit)
    ->ArgNames({"delete", "grab"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same activity saved (arg 0) or deleted (arg 1) and its annex's month read again.
void BM_ItemSaveAndMonthRead(benchmark::State& state) {
  bench::AnnexSession& s = S();
  const auto annex = vix::opf::GetBOOf<TBOToolepinguLisa>(*s.dm, EditRound::kAnnex);
  const bool remove = state.range(0) == 1;
  const auto read = [&] {
    annex->ResetKuu(2024, 3);
    benchmark::DoNotOptimize(annex->GetKuuItemid(2024, 3));
  };
  for (auto _ : state) {
    state.PauseTiming();
    auto item = vix::opf::NewBOOf<TBOGraafikuItem>(*s.dm);
    item->SetTooleping(annex->Tooleping());
    item->SetKuupaev(vix::lib::EncodeDate(2024, 3, 1));
    EditRound::Fill(item);
    if (remove) item->Save();
    state.ResumeTiming();
    remove ? item->Delete() : item->Save();
    read();
    state.PauseTiming();
    if (!remove) item->Delete();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ItemSaveAndMonthRead)->ArgName("delete")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
// Vacations on the free days at the month's end of every tenth annex (its shifts run from
// day 1 + a % 6 for 25 days), once.
void AddVacationRuns() {
  static bool added = false;
  if (added) return;
  added = true;
  vix::test::TestDatabase& db = bench::MonthDatabase();
  db.execute(
      QStringLiteral("INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, BkColor) "
                     "VALUES (202, 'Puhkus', 'PH', 1, 'F', 'F', 'T', 16776960)"));
  for (int a = 0; a < bench::MonthAnnexes(); a += 10)
    for (int day = 27 + a % 6; day <= 31; ++day)
      db.execute(QStringLiteral("INSERT INTO TAB_Graafik(Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) "
                                "VALUES(:T, :K, 0, 1440, 202)"),
                 {{u"T", bench::kMonthFirstID + a}, {u"K", vix::lib::EncodeDate(2024, 3, day)}});
  S().dm->RefreshClass(TBOGraafikuItem::StaticClass().GUID());
}

// Two markings: the name column of every annex, and the day cells of the work shifts.
vix::opf::IAnyBOList TwoMarkings() {
  bench::AnnexSession& s = S();
  vix::opf::IAnyBOList list = TBOMargistus::StaticClass().NewList();
  const auto add = [&](int boClass, TFilterMainObject mo, TFilterObjProperty prop, const vix::opf::TVariant& value) {
    auto filter = std::dynamic_pointer_cast<TTootajateFilterCore>(s.dm->CreateFilterFor(vix::opf::BOClassGUID(3)));
    filter->GetTootajaRoot()->AddTerm(mo, prop, value, vix::opf::ftoEq);
    auto marking = vix::opf::NewBOOf<TBOMargistus>(*s.dm);
    marking->BOClass.Set(boClass);
    marking->Veerg.Set(coltNimi);
    marking->ColorBck.Set(0x80FF80);
    marking->SetFilterExpression(filter->GetRoot());
    list->AddBO(marking);
  };
  add(cid::IBOToolepinguLisa, fmoIsik, fopNimi_1, vix::opf::TVariant(QStringLiteral("A")));
  add(cid::IBOGraafikuItem, fmoGrVahetus, fopTooliik,
      vix::opf::TVariant(vix::opf::IBaseBO(vix::opf::GetBOOf<TBOTooliik>(*s.dm, 200))));
  return list;
}

// A page repaint with every value and look kept: plain text (arg 0: no looks, no
// markings) or drawn (arg 1).
void BM_DrawnPage(benchmark::State& state) {
  AddVacationRuns();
  Window w;
  w.open(3);
  TKuuGraafikWndModel& model = w.wnd->Model();
  const bool drawn = state.range(0) == 1;
  if (drawn)
    model.ApplyMarkings(TwoMarkings());
  else {
    TMonthCellContext plain = model.Grid().CellContext();
    plain.DayLooks = false;
    model.Grid().SetCellContext(plain);
  }
  model.Grid().Redraw();
  w.paint();
  for (auto _ : state) {
    w.wnd->update();
    w.paint();
  }
}
BENCHMARK(BM_DrawnPage)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The live months and both saved plans' months of every annex, loaded together.
void BM_LoadTogetherLiveAndPlans(benchmark::State& state) {
  bench::AddSavedPlans();
  bench::AnnexSession& s = S();
  const IBOSnapshotName plans[] = {vix::opf::GetBOOf<TBOSnapshotName>(*s.dm, 1),
                                   vix::opf::GetBOOf<TBOSnapshotName>(*s.dm, bench::kSuvi)};
  for (auto _ : state) {
    state.PauseTiming();
    bench::ColdMonthCaches(s, {cid::IBOGraafikuSnapshot, 12 /* plan items */});
    state.ResumeTiming();
    std::size_t months = TBOToolepinguLisa::GetKuuGraafikud(s.annexes, 2024, 3).size();
    for (const IBOSnapshotName& plan : plans)
      months += TBOToolepinguLisa::GetKuuGraafikud(s.annexes, 2024, 3, plan).size();
    benchmark::DoNotOptimize(months);
  }
}
BENCHMARK(BM_LoadTogetherLiveAndPlans)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The versions view in the window until its first paint, every cache emptied first.
void BM_VersionsFirstPaint(benchmark::State& state) {
  bench::AddSavedPlans();
  Filter();
  for (auto _ : state) {
    state.PauseTiming();
    bench::ColdMonthCaches(S(), {cid::IBOGraafikuSnapshot, 12 /* plan items */});
    state.ResumeTiming();
    Window w;
    w.open(3, gvSnapshots, gdiTime4);
    state.PauseTiming();
    if (!w.wnd->Model().VersionsSource() ||
        w.wnd->Model().VersionsSource()->GetRecordCount() != 3 * bench::MonthAnnexes())
      state.SkipWithError("the view gave other rows");
    w.wnd.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_VersionsFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// -- The details panel

// The user's sum list: the seeded variables.
void SeededSumList() {
  bench::AnnexSession& s = S();
  auto user = std::dynamic_pointer_cast<TBOSysUser>(s.dm->GetCurrentUser());
  vix::opf::IAnyBOList list = TBOCalcVar::StaticClass().NewList();
  for (int id : {1, 4, 5, 7, 8, 9}) list->AddBO(vix::opf::GetBOOf<TBOCalcVar>(*s.dm, id));
  user->Options().SetSumList(list);
}

// One focus move in the grid (arg 0: over the day cells of row 5, arg 1: over the first 30
// rows' first sum column, arg 2: over the day cells of row 5 in view at the start, so no
// move scrolls), the panel's list and pane done.
void BM_PanelFollowsFocus(benchmark::State& state) {
  const bool sums = state.range(0) == 1;
  if (sums) SeededSumList();
  Window w;
  w.open(3);
  TMonthGridModel& grid = w.wnd->Model().Grid();
  std::vector<int> days;
  for (int day = 1; day <= 31; ++day) {
    const int column = grid.ColumnOf(gbDays, day);
    const QTableView* owner = w.wnd->GridGraafik->PaneOf(column);
    const int x = owner->columnViewportPosition(column);
    if (state.range(0) == 0 || (x >= 0 && x + owner->columnWidth(column) <= owner->viewport()->width()))
      days.push_back(day);
  }
  if (days.size() < 2) {
    state.SkipWithError("fewer than two days in view");
    return;
  }
  std::size_t step = 0;
  const auto move = [&] {
    if (sums)
      w.wnd->GridGraafik->SetCurrentCell(int(step % 30), grid.ColumnOf(gbSums, 0));
    else
      w.wnd->GridGraafik->SetCurrentCell(5, grid.ColumnOf(gbDays, days[step % days.size()]));
    ++step;
    QCoreApplication::processEvents();
  };
  move();
  w.wnd->Details->SetView(gvVahetus, sums ? dtSummad : dtPaev);
  if (w.wnd->Details->Model().Tab() != (sums ? dtSummad : dtPaev)) state.SkipWithError("another tab");
  long long scrolls = 0;
  QObject::connect(w.pane().horizontalScrollBar(), &QScrollBar::valueChanged, [&] { ++scrolls; });
  QObject::connect(w.pane().verticalScrollBar(), &QScrollBar::valueChanged, [&] { ++scrolls; });
  for (auto _ : state) move();
  // The moves that scrolled the grid (the reached cell out of view).
  state.counters["scrolls"] = benchmark::Counter(double(scrolls), benchmark::Counter::kAvgIterations);
  if (!sums) state.counters["days"] = double(days.size());
}
BENCHMARK(BM_PanelFollowsFocus)->ArgName("sums")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same lists' texts straight from the data source: a day cell's items with their
// children (eight texts each), or every variable's month value with its hour kinds.
void BM_PanelListsFromSource(benchmark::State& state) {
  const bool sums = state.range(0) == 1;
  if (sums) SeededSumList();
  Window w;
  w.open(3);
  TMonthGridModel& grid = w.wnd->Model().Grid();
  TBaseQORDataSource& source = *grid.Source();
  auto user = std::dynamic_pointer_cast<TBOSysUser>(S().dm->GetCurrentUser());
  const vix::opf::IAnyBOList list = user->Options().SumList();
  int step = 0;
  const std::function<qint64(const IBOGraafikuItem&)> texts = [&](const IBOGraafikuItem& item) -> qint64 {
    qint64 n = vix::lib::MinutesToText(item->AlgMinutVahetusest() % 1440, vix::lib::tfTime).size() +
               vix::lib::MinutesToText(item->LopMinutVahetusest() % 1440, vix::lib::tfTime).size() +
               item->Tooliik()->Name().size() + vix::lib::MinutesToText(item->Kestus(), vix::lib::tfTime).size();
    n += item->Tasuliik() ? item->Tasuliik()->Name().size() : 1;
    n += item->Allyksus() ? item->Allyksus()->Name().size() : 1;
    const auto codes = item->GetItemAnalyytika();
    n += codes ? codes->GetCount() : 0;
    for (int i = 0; i < item->ChildCount(); ++i) n += texts(item->GetChild(i));
    return n;
  };
  for (auto _ : state) {
    qint64 total = 0;
    if (sums) {
      const int record = grid.RecordOf(step % 30);
      const IGraafikugaObjektPtr owner = source.GetRowGraafikugaObjekt(record, {gbSums, 0, 0});
      for (const auto& bo : list->Items()) {
        auto variable = std::dynamic_pointer_cast<TBOCalcVar>(bo);
        TCalcVariable calc(variable);
        switch (static_cast<TCalcVarKind>(variable->Liik() & 0x7F)) {
          case cvkMinutes:
          case cvkLuusH:
            if (const ITootunnid h = calc.GetKuuTundideSumma(*owner, 2024, 3)) total += h->GetKokku() + h->Count();
            break;
          case cvkKuuYleH:
            if (const IYletunnid y = calc.GetKuuYletundideInfo(*owner, 2024, 3)) total += y->GetYletundeKokku();
            break;
          case cvkPerYleH:
            if (const IPerioodiYletunnid y = owner->GetPerioodiYletunnid(2024, 3)) total += y->GetYletundeKokku();
            break;
          default:
            total += calc.GetKuuValue(*owner, 2024, 3);
        }
      }
    } else {
      const TGridColumn column{gbDays, 1 + step % 31, 0};
      if (const auto items = source.GetCellItems(grid.RecordOf(5), column))
        for (int i = 0; i < items->GetCount(); ++i) total += texts(items->GetItem(i));
    }
    ++step;
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_PanelListsFromSource)->ArgName("sums")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The annex of the analysis pane: annex 1001 (25 shifts with a break each in March, from
// the 2nd) gets 10 activities of 18:00..19:00 on days 1..10, a third work type with two
// pay types by turns: 60 items. Once.
constexpr int kAnalysisAnnex = bench::kMonthFirstID + 1;
void AddAnalysisItems() {
  static bool added = false;
  if (added) return;
  added = true;
  vix::test::TestDatabase& db = bench::MonthDatabase();
  db.execute(
      QStringLiteral("INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) "
                     "VALUES (203, 'Koolitus', 0, 'F', 'T', 'F')"));
  db.execute(QStringLiteral("INSERT INTO TAB_Tasuliik (UID, Name) VALUES (210, 'Põhitasu')"));
  db.execute(QStringLiteral("INSERT INTO TAB_Tasuliik (UID, Name) VALUES (211, 'Koolitustasu')"));
  for (int day = 1; day <= 10; ++day)
    db.execute(QStringLiteral("INSERT INTO TAB_Graafik(Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik, Tasuliik) "
                              "VALUES(:T, :K, 1080, 60, 203, :P)"),
               {{u"T", kAnalysisAnnex}, {u"K", vix::lib::EncodeDate(2024, 3, day)}, {u"P", 210 + day % 2}});
  // Day and night hours for the annex: 6:00..22:00 by day, the rest by night.
  for (const char* sql :
       {"INSERT INTO TAB_TooHLiik (UID, Name, ExtID) VALUES (250, 'Päevatunnid', 'PT')",
        "INSERT INTO TAB_TooHLiik (UID, Name, ExtID) VALUES (251, 'Öötunnid', 'OT')",
        "INSERT INTO TAB_TooHMeetod (UID, Name, THKuulub, PyhaHKoik) VALUES (260, 'Algus', 0, 'F')",
        "INSERT INTO TAB_TooHOsaPaevast (UID, Meetod, Liik, AlgMinut, Kestus) VALUES (261, 260, 251, 0, 360)",
        "INSERT INTO TAB_TooHOsaPaevast (UID, Meetod, Liik, AlgMinut, Kestus) VALUES (262, 260, 250, 360, 960)",
        "INSERT INTO TAB_TooHOsaPaevast (UID, Meetod, Liik, AlgMinut, Kestus) VALUES (263, 260, 251, 1320, 120)"})
    db.execute(QString::fromUtf8(sql));
  db.execute(QStringLiteral("UPDATE TAB_ToolepLisa SET THMeetod = 260 WHERE UID = :A"), {{u"A", kAnalysisAnnex}});
  Cold(S());
}

const TOrderOfGrAnalyysLevels kAnalysisLevels{gaiNadalapaev, gaiTooliik, gaiTasuliik};

IGraafikugaObjektPtr AnalysisAnnex() { return vix::opf::GetBOOf<TBOToolepinguLisa>(*S().dm, kAnalysisAnnex); }

// The worked-hours pane shown for the seeded variable 1 of annex 1001 in March, rebuilt
// (tree and list) and painted (arg 1) or rebuilt only (arg 0).
void BM_AnalysisPane(benchmark::State& state) {
  AddAnalysisItems();
  TAppContext context;
  TAppContextScope scope(context);
  TSessionContext session;
  TSessionScope sessionScope(session);
  session.DataManager = S().dm;
  const IGraafikugaObjektPtr annex = AnalysisAnnex();
  const IBOCalcVariable variable = vix::opf::GetBOOf<TBOCalcVar>(*S().dm, 1);
  TFSubDSumTooHWnd pane;
  pane.Callbacks.OnGetFocusedGraafikugaObjekt = [&] { return annex; };
  pane.Callbacks.OnGetShownMonth = [] { return std::pair{2024, 3}; };
  pane.Callbacks.OnGetFocusedCalcVar = [&] { return variable; };
  pane.resize(400, 600);
  pane.show();
  QCoreApplication::processEvents();
  pane.Model().SetLevels(kAnalysisLevels);
  pane.RefreshPane();
  int nodes = pane.Model().NodeCount();
  const bool painted = state.range(0) == 1;
  for (auto _ : state) {
    pane.RefreshPane();
    if (painted) QCoreApplication::processEvents();
  }
  state.counters["nodes"] = nodes;
}
BENCHMARK(BM_AnalysisPane)->ArgName("painted")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same combination tree and every node's worked hours straight from the annex.
void BM_AnalysisTreeDirect(benchmark::State& state) {
  AddAnalysisItems();
  const IGraafikugaObjektPtr annex = AnalysisAnnex();
  TCalcVariable calc(vix::opf::GetBOOf<TBOCalcVar>(*S().dm, 1));
  const vix::TIntDate first = vix::lib::EncodeDate(2024, 3, 1), last = vix::lib::EncodeDate(2024, 3, 31);
  for (auto _ : state) {
    const IAnalyytikaKombinatsioonidPtr tree =
        annex->GetAnalyytikaKombinatsioonid(first, last, kAnalysisLevels, nullptr);
    tree->NormalizeItems();
    std::int64_t total = 0;
    tree->ForEach(akfAll, [&](const IBaseAnalyytikaKombinatsiooniElementPtr& element) {
      if (const ITootunnid h = calc.GetElemendiTundideSumma(*annex, first, last, element->GetMatcher()))
        total += h->GetKokku() + element->GetText().size();
    });
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_AnalysisTreeDirect)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return qor::bench::RunOffscreenBenchmarks(argc, argv); }
