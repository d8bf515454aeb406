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
#include "support/monthsession.h"
#include "views/kuugraafikwndmodel.h"

using namespace qor;

namespace {

constexpr int kSuvi = 3;         // the second plan name
constexpr int kScreenRows = 40;  // the rows of a first screen

// Two saved plans of March for every contract of the database, made once: plan name 1 (a
// plan being made) and "Suvi" (changed), each with the contract's shifts an hour later.
void AddSavedPlans() {
  static bool added = false;
  if (added) return;
  added = true;
  vix::test::TestDatabase& db = bench::MonthDatabase();
  db.execute(QStringLiteral("INSERT INTO TAB_GrSnapshotName (UID, Name) VALUES (3, 'Suvi')"));
  struct Plan {
    int name, state, base;
    const char* created;
  };
  for (const Plan& p : {Plan{1, 0, 100000, "2024-02-20 10:00"}, Plan{kSuvi, 2, 200000, "2024-02-10 10:00"}}) {
    db.execute(QStringLiteral("INSERT INTO TAB_GrSnapshot (UID, Name, Aasta, Kuu, Tooleping, Olek, Loodud) "
                              "SELECT :B + UID, :N, 2024, 3, UID, :S, '%1' FROM TAB_Tooleping")
                   .arg(QLatin1StringView(p.created)),
               {{u"B", p.base}, {u"N", p.name}, {u"S", p.state}});
    db.execute(QStringLiteral("INSERT INTO TAB_GrSSGraafik (UID, GrSShot, Kuupaev, AlgMinut, Kestus, Tooliik) "
                              "SELECT 2 * UID + :O, :B + Tooleping, Kuupaev, AlgMinut + 60, Kestus, Tooliik "
                              "FROM TAB_Graafik WHERE Parent IS NULL"),
               {{u"O", p.name == 1 ? 0 : 1}, {u"B", p.base}});
  }
}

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
