// The month grid's data sources over the month benchmarks' database (1000 annexes with
// about 25 shifts each in March), shown through a saved filter of their annexes: the rows of
// the schedules view made cold (the filter, the conversion, the registers and the months
// read) against the months' load alone, every day cell of the rows in two modes, and the
// shift view's rows and day cells from the loaded months. The argument is the number of
// annexes the filter selects.
#include <benchmark/benchmark.h>

#include <map>

#include "dm/dm.h"
#include "model/bofilter.h"
#include "model/boisik.h"
#include "model/filtertlepnode.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/tootajatefilter.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/kuugraafik.h"
#include "support/annexsession.h"
#include "support/monthdb.h"
#include "views/monthgrid/dsgrlist.h"
#include "views/monthgrid/dsvahlist.h"

using namespace qor;

namespace {

bench::AnnexSession& S() {
  static bench::AnnexSession s(bench::MonthDatabase().params().database, bench::kMonthFirstID, bench::MonthAnnexes());
  return s;
}

// The saved filter of the first `count` annexes, made once per count: all of them by their
// persons' first name (every person of the database is "A"), fewer by their contracts.
IBOFilter Filter(int count) {
  static std::map<int, IBOFilter> filters;
  IBOFilter& filter = filters[count];
  if (filter) return filter;
  bench::AnnexSession& s = S();
  auto category = vix::opf::NewBOOf<TBOFilterCategory>(*s.dm);
  category->Name.Set(QStringLiteral("Kuu ") + QString::number(count));
  category->Save();
  filter = vix::opf::NewBOOf<TBOFilter>(*s.dm);
  filter->Name.Set(QStringLiteral("Lisad ") + QString::number(count));
  filter->BOClassID.Set(cid::IBOToolepinguLisa);
  filter->Category.Set(category);
  auto query =
      std::dynamic_pointer_cast<TTootajateFilterCore>(s.dm->CreateFilterFor(TBOToolepinguLisa::StaticClass().GUID()));
  if (count == bench::MonthAnnexes()) {
    query->GetTootajaRoot()->AddTerm(fmoIsik, fopNimi_1, vix::opf::TVariant(QStringLiteral("A")), vix::opf::ftoEq);
  } else {
    vix::opf::IAnyBOList contracts = s.dm->CreateListFor(TBOTooleping::StaticClass().GUID());
    for (int i = 0; i < count; ++i) contracts->AddBO(vix::opf::GetBOOf<TBOTooleping>(*s.dm, bench::kMonthFirstID + i));
    query->GetTootajaRoot()->AddTerm(fmoLepLisa, fopTooleping, vix::opf::TVariant(contracts), vix::opf::ftoIN);
  }
  filter->SetFilterExpression(query->GetRoot());
  filter->Save();
  return filter;
}

// The benchmark's sizes: every annex of the database, and 20 of them (one size when run as a
// test, where the database holds 20).
void AnnexCounts(benchmark::internal::Benchmark* b) {
  b->ArgName("annexes")->Arg(bench::MonthAnnexes());
  if (!bench::Smoke()) b->Arg(20);
}

// Empties the identity caches the month view reads from (objects held elsewhere are
// refreshed and read again).
void Cold(bench::AnnexSession& s) {
  for (int id : {cid::IBOIsik, cid::IBOTooleping, cid::IBOToolepinguLisa, cid::IBOTooliik, cid::IBOTasuliik,
                 cid::IBOGraafikuItem, cid::IBONormtundideMeetod})
    s.dm->RefreshClass(vix::opf::BOClassGUID(id));
}

void Counters(benchmark::State& state, int cells) {
  state.counters["annexes"] = static_cast<double>(state.range(0));
  if (cells)
    state.counters["cell"] = benchmark::Counter(
        static_cast<double>(cells), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The rows of March from the saved filter, every cache emptied first (untimed).
void BM_ReloadRows(benchmark::State& state) {
  bench::AnnexSession& s = S();
  TGraafikuteListDataSource ds(*s.dm);
  ds.SetViewKind(gvVahetus, gdiATooH);
  ds.SetMonth(2024, 3);
  ds.SetFilter(Filter(int(state.range(0))));
  vix::fb::Attachment::Counts used;
  for (auto _ : state) {
    state.PauseTiming();
    Cold(s);
    const vix::fb::Attachment::Counts before = s.dm->GetDatabase().counts();
    state.ResumeTiming();
    ds.ReloadRows();
    benchmark::DoNotOptimize(ds.GetRecordCount());
    state.PauseTiming();
    used = s.dm->GetDatabase().counts() - before;
    state.ResumeTiming();
  }
  if (ds.GetRecordCount() != state.range(0)) state.SkipWithError("the filter gave other rows");
  Counters(state, 0);
  state.counters["executes"] = static_cast<double>(used.executes);
  state.counters["prepares"] = static_cast<double>(used.prepares);
  state.counters["transactions"] = static_cast<double>(used.transactions);
}
BENCHMARK(BM_ReloadRows)->Apply(AnnexCounts)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same annexes' months loaded together (a few statements in one transaction), the items'
// cache emptied first: what the others are measured against.
void BM_LoadTogetherMonth(benchmark::State& state) {
  bench::AnnexSession& s = S();
  const std::vector<IBOToolepinguLisa> annexes(s.annexes.begin(), s.annexes.begin() + state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    s.dm->RefreshClass(TBOGraafikuItem::StaticClass().GUID());
    state.ResumeTiming();
    benchmark::DoNotOptimize(TLepingulisaKuuGrItems::CreateForMonths(annexes, 2024, 3).size());
  }
  Counters(state, 0);
}
BENCHMARK(BM_LoadTogetherMonth)->Apply(AnnexCounts)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every day cell of every row (31 per row) in one mode, the rows and months loaded.
void DayValues(benchmark::State& state, TGrDayInfo mode) {
  bench::AnnexSession& s = S();
  TGraafikuteListDataSource ds(*s.dm);
  ds.SetViewKind(gvVahetus, mode);
  ds.SetMonth(2024, 3);
  ds.SetFilter(Filter(int(state.range(0))));
  const int rows = ds.GetRecordCount();
  for (auto _ : state) {
    std::int64_t total = 0;
    for (int r = 0; r < rows; ++r)
      for (int d = 1; d <= 31; ++d) {
        const QVariant v = ds.GetValue(r, TGridColumn{gbDays, d, d - 1});
        total += mode == gdiATooH ? v.toInt() : v.toString().size();
      }
    benchmark::DoNotOptimize(total);
  }
  Counters(state, rows * 31);
}
void BM_DayValuesATooH(benchmark::State& state) { DayValues(state, gdiATooH); }
BENCHMARK(BM_DayValuesATooH)->Apply(AnnexCounts)->Unit(benchmark::kMillisecond);
void BM_DayValuesTime(benchmark::State& state) { DayValues(state, gdiTime); }
BENCHMARK(BM_DayValuesTime)->Apply(AnnexCounts)->Unit(benchmark::kMillisecond);

// The shift view from the same months (loaded before): its rows and every day cell of them
// in gdiATooH.
void BM_ShiftRowsAndDayValues(benchmark::State& state) {
  bench::AnnexSession& s = S();
  TGraafikuteListDataSource months(*s.dm);  // loads the months
  months.SetMonth(2024, 3);
  months.SetFilter(Filter(int(state.range(0))));
  TVahetusteListDataSource ds(*s.dm);
  ds.SetViewKind(gvTootaja, gdiATooH);
  ds.SetMonth(2024, 3);
  ds.SetFilter(Filter(int(state.range(0))));
  for (auto _ : state) {
    ds.ReloadRows();
    std::int64_t total = 0;
    for (int r = 0; r < ds.GetRecordCount(); ++r)
      for (int d = 1; d <= 31; ++d) total += ds.GetValue(r, TGridColumn{gbDays, d, d - 1}).toInt();
    benchmark::DoNotOptimize(total);
  }
  state.counters["rows"] = ds.GetRecordCount();
  Counters(state, 0);
}
BENCHMARK(BM_ShiftRowsAndDayValues)->Apply(AnnexCounts)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
