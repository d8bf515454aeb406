// "Loo tüüpgraafiku graafik" for the 1000 contracts of the generation benchmarks' database
// over March 2024, in the same program (and run) as BM_GenerateMonth and
// BM_GenerateAndSaveMonth (bench/schedule/generate_bench.cpp, built with this file, which
// gives the program its main):
//   - BM_TyypGrWizardRows: the contract page entered in a fresh session: the list loaded and
//     every row's contract generated and each of its items validated. Goal: under 2x
//     BM_GenerateMonth.
//   - BM_TyypGrWizardRun: the run of the same wizard with every row ticked (each contract's
//     list saved with its regime, one transaction per contract). Goal: under 1.2x
//     BM_GenerateAndSaveMonth.
//   - BM_TyypGrWizardRowsAndRun: both together, the wizard's whole work against the same
//     goal.
#include <benchmark/benchmark.h>

#include <memory>

#include "lib/exception.h"
#include "opf/progress.h"
#include "schedule/generatedb.h"
#include "schedule/userrights.h"
#include "support/annexfilter.h"
#include "support/runwizardui.h"
#include "views/wizards/wiztyypgr.h"

using namespace qor;

namespace {

using namespace bench::generate;

vix::TBOID FilterID() {
  static vix::TBOID id = [] {
    test::DmSession s(Db().params().database);
    return bench::SaveAllAnnexesFilter(*s.dm, QStringLiteral("Tüüpgraafik"), QStringLiteral("Kõik"))->GetID();
  }();
  return id;
}

// One wizard over a fresh session, the template and its first day chosen.
struct TWizard {
  std::unique_ptr<test::DmSession> s = std::make_unique<test::DmSession>(Db().params().database);
  bench::TRunWizardUI ui;
  TUserRights rights{true, 0x7F, 0, {}};
  std::unique_ptr<TTyypGrWizardModel> w = std::make_unique<TTyypGrWizardModel>(
      TWizardEnv{*s->dm, ui, rights, [] { return QDate(2024, 4, 10); }, [] { return vix::NoDate; }},
      vix::opf::GetBOOf<TBOFilter>(*s->dm, FilterID()), kFirst, kLast);
  TWizard() {
    w->SetTyypgraafik(vix::opf::GetBOOf<TBOTyypgraafik>(*s->dm, TemplateID()));
    w->SetDayItem(0);
  }
  void Rows() { w->PageShown(tgpItems, true); }
  void Run() {
    w->SetAllChecked(true);
    w->PageShown(tgpConfirm, true);
    if (!w->Finish()) throw vix::Exception(QStringLiteral("the run failed"));
  }
};

// `timed`: 1 the rows, 2 the run, 3 both.
void Wizard(benchmark::State& state, int timed) {
  FilterID();
  // One pass untimed first: the database's pages read once, as the generation benchmarks
  // find them after the benchmarks before them.
  TWizard().Rows();
  int rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ClearMonth();
    auto wizard = std::make_unique<TWizard>();
    if (timed & 1) state.ResumeTiming();
    wizard->Rows();
    if (timed & 1) state.PauseTiming();
    rows = int(wizard->w->Rows().size());
    if (timed & 2) {
      state.ResumeTiming();
      wizard->Run();
      state.PauseTiming();
    }
    wizard.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kContracts);
  state.counters["rows"] = rows;
  if (timed & 2) state.counters["written"] = RowsPerContract();
}

void BM_TyypGrWizardRows(benchmark::State& state) { Wizard(state, 1); }
BENCHMARK(BM_TyypGrWizardRows)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_TyypGrWizardRun(benchmark::State& state) { Wizard(state, 2); }
BENCHMARK(BM_TyypGrWizardRun)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_TyypGrWizardRowsAndRun(benchmark::State& state) { Wizard(state, 3); }
BENCHMARK(BM_TyypGrWizardRowsAndRun)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
