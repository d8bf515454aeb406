// The month window's versions view (gvSnapshots) over the month benchmarks' database (1000
// annexes with about 25 shifts each in March), every contract with two saved plans of
// March (3000 rows), against the bulk load of the same months (the live months and those
// of both plans through TBOToolepinguLisa::GetKuuGraafikud, in the same run):
//   - first paint, cold: the window's model made, the view, month and filter applied (rows
//     read, grouped and sorted) and the values of the first screen taken (40 rows, every
//     column), every cache emptied first (goal: under 2x the bulk load and under 600 ms).
#include <benchmark/benchmark.h>

#include "model/sysbo.h"
#include "schedule/botleplisa.h"
#include "schedule/grplaan.h"
#include "support/monthdb.h"
#include "support/monthplans.h"
#include "support/monthsession.h"
#include "views/month/kuugraafikwndmodel.h"

using namespace qor;

namespace {

constexpr int kScreenRows = 40;  // the rows of a first screen
using bench::AddSavedPlans;
using bench::kSuvi;

bench::AnnexSession& S() {
  AddSavedPlans();
  return bench::MonthSession();
}

// Cold month caches, the saved plans and their items with them.
void Cold(bench::AnnexSession& s) { bench::ColdMonthCaches(s, {cid::IBOGraafikuSnapshot, 12 /* plan items */}); }

// The live months and both plans' months of every annex, loaded together.
void BM_LoadTogetherLiveAndPlans(benchmark::State& state) {
  bench::AnnexSession& s = S();
  const IBOSnapshotName plans[] = {vix::opf::GetBOOf<TBOSnapshotName>(*s.dm, 1),
                                   vix::opf::GetBOOf<TBOSnapshotName>(*s.dm, kSuvi)};
  std::size_t months = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Cold(s);
    state.ResumeTiming();
    months = TBOToolepinguLisa::GetKuuGraafikud(s.annexes, 2024, 3).size();
    for (const IBOSnapshotName& plan : plans)
      months += TBOToolepinguLisa::GetKuuGraafikud(s.annexes, 2024, 3, plan).size();
    benchmark::DoNotOptimize(months);
  }
  state.counters["months"] = double(months);
}
BENCHMARK(BM_LoadTogetherLiveAndPlans)->Unit(benchmark::kMillisecond)->UseRealTime();

// The versions view until its first screen's values, from cold caches.
void BM_VersionsFirstPaint(benchmark::State& state) {
  bench::AnnexSession& s = S();
  bench::AllMonthAnnexesFilter();
  int rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Cold(s);
    state.ResumeTiming();
    TKuuGraafikWndModel wnd(*s.dm, s.dm->SystemManager()->GetSystemSetup());
    wnd.SetMonth(2024, 3);
    wnd.ApplyView(gvSnapshots, gdiTime4);
    wnd.SetFilter(bench::AllMonthAnnexesFilter());
    TMonthGridModel& grid = wnd.Grid();
    qint64 total = 0;
    for (int r = 0; r < std::min(kScreenRows, grid.rowCount()); ++r)
      for (int c = 0; c < grid.columnCount(); ++c) total += grid.index(r, c).data(Qt::DisplayRole).toString().size();
    benchmark::DoNotOptimize(total);
    state.PauseTiming();
    rows = wnd.VersionsSource() ? wnd.VersionsSource()->GetRecordCount() : 0;
    state.ResumeTiming();
  }
  if (rows != 3 * bench::MonthAnnexes()) state.SkipWithError("the view gave other rows");
  state.counters["rows"] = rows;
}
BENCHMARK(BM_VersionsFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
