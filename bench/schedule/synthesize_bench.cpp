// Synthesizing March 2024 for 500 contracts from a saved plan and a saved log
// (support/synthesisdb.h), in a fresh session, against reading the two schedules alone:
// the share of the synthesis spent reading.
#include <benchmark/benchmark.h>

#include "fb/statement.h"
#include "fb/transaction.h"
#include "support/rawfetch.h"
#include "support/synthesisdb.h"

using namespace qor;
using namespace qor::bench::synthesis;

namespace {

void BM_SynthesizeMonth(benchmark::State& state) { SynthesizeMonths(state, false); }
BENCHMARK(BM_SynthesizeMonth)->Unit(benchmark::kMillisecond)->Iterations(3);

// The reading alone: the plan's and the log's month of each contract.
void BM_ReadPlanAndLog(benchmark::State& state) { SynthesizeMonths(state, true); }
BENCHMARK(BM_ReadPlanAndLog)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same two, the plans' months of all contracts read together first.
void BM_SynthesizeMonthTogether(benchmark::State& state) { SynthesizeMonths(state, false, true); }
BENCHMARK(BM_SynthesizeMonthTogether)->Unit(benchmark::kMillisecond)->Iterations(3);
void BM_ReadPlanAndLogTogether(benchmark::State& state) { SynthesizeMonths(state, true, true); }
BENCHMARK(BM_ReadPlanAndLogTogether)->Unit(benchmark::kMillisecond)->Iterations(3);

// The rows the reading needs, fetched through the access layer alone in one read-only
// transaction: the plan rows of the month of both plans of every contract, the items of
// those plans, and the contracts' and annexes' rows.
void BM_FetchPlanAndLogRows(benchmark::State& state) {
  vix::fb::Attachment& db = Db().attachment();
  std::int64_t rows = 0;
  for (auto _ : state) {
    vix::fb::Transaction tr(db, vix::fb::TrMode::ReadOnly);
    vix::fb::Statement items(
        tr, QStringLiteral("SELECT S.Tooleping,S.Name,S.Olek,G.UID,G.Parent,G.Kuupaev,G.Tooliik,G.Tasuliik,G.Allyksus,"
                           "G.AlgMinut,G.Kestus,G.Flags FROM TAB_GrSnapshot S JOIN TAB_GrSSGraafik G ON G.GrSShot = "
                           "S.UID WHERE S.Tooleping BETWEEN :A AND :B AND S.Aasta = 2024 AND S.Kuu = 3 AND S.Name IN "
                           "(151, 152)"));
    vix::fb::Statement contracts(tr, QStringLiteral("SELECT L.UID,L.Isik,L.Alates,L.Kuni,A.UID,A.Alates,A.Kuni,"
                                                    "A.THMeetod,A.NormPH,A.Koormus FROM TAB_Tooleping L JOIN "
                                                    "TAB_ToolepLisa A ON A.Tooleping = L.UID WHERE L.UID BETWEEN :A "
                                                    "AND :B"));
    std::int64_t sum = 0;
    rows = 0;
    for (vix::fb::Statement* st : {&items, &contracts}) {
      st->setInt(u"A", kFirstID);
      st->setInt(u"B", kFirstID + kContracts - 1);
      bench::FetchAndSum(*st, rows, sum);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_FetchPlanAndLogRows)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
