// The synthesis wizard over the synthesis benchmark's 500 contracts (support/synthesisdb.h)
// for March 2024, in a fresh session each time, against that benchmark's synthesis alone
// in the same run:
//   - BM_SynthesizeMonth: every contract's month synthesized, nothing written;
//   - BM_SynteesiGrWizard: the wizard's run with every annex ticked, into the schedule
//     itself emptied of the month first: the months read together, each contract's
//     destination items, its synthesis, the merge and its save (a transaction each).
// Goal: the second under 1.2x the first.
#include <benchmark/benchmark.h>

#include "model/bofilter.h"
#include "model/ids.h"
#include "opf/dm.h"
#include "schedule/userrights.h"
#include "support/annexfilter.h"
#include "support/runwizardui.h"
#include "support/synthesisdb.h"
#include "views/wizards/wizsynteesigr.h"

using namespace qor;
using namespace qor::bench::synthesis;

namespace {

void BM_SynthesizeMonth(benchmark::State& state) { SynthesizeMonths(state, false); }
BENCHMARK(BM_SynthesizeMonth)->Unit(benchmark::kMillisecond)->Iterations(3);

// The saved filter of every annex of the database (made once).
vix::TBOID FilterID() {
  static const vix::TBOID id = [] {
    qor::test::DmSession s(Db().params().database);
    return bench::SaveAllAnnexesFilter(*s.dm, QStringLiteral("Süntees"), QStringLiteral("Kõik lisad"))->GetID();
  }();
  return id;
}

void BM_SynteesiGrWizard(benchmark::State& state) {
  Db();
  const vix::TBOID filterID = FilterID();
  TootunnidTingimus tingimus;
  qor::test::TestCalcVarFilters().Use(&tingimus);
  const TUserRights rights(true, 0x7F, 0, {});
  bench::TRunWizardUI ui;
  int written = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Db().execute(QStringLiteral("DELETE FROM TAB_Graafik WHERE Tooleping BETWEEN %1 AND %2")
                     .arg(kFirstID)
                     .arg(kFirstID + kContracts - 1));
    auto s = std::make_unique<qor::test::DmSession>(Db().params().database);
    auto wizard = std::make_unique<TSynteesiGrWizardModel>(
        TWizardEnv{*s->dm, ui, rights, [] { return QDate(2024, 4, 10); }, [] { return vix::NoDate; }},
        vix::opf::GetBOOf<TBOFilter>(*s->dm, filterID), kFirst, kLast);
    wizard->SetSrcPlan(vix::opf::GetBOOf<TBOSnapshotName>(*s->dm, kPlaan));
    wizard->SetSrcLogi(vix::opf::GetBOOf<TBOSnapshotName>(*s->dm, kLogi));
    wizard->SetSynRule(RuleSet(*s->dm));
    wizard->SetOnConflict(1);
    wizard->PageShown(wpItems, true);
    wizard->SetAllChecked(true);
    wizard->PageShown(wpConfirm, true);
    WarmUp(s->dm->GetDatabase());
    state.ResumeTiming();
    if (!wizard->Finish()) state.SkipWithError("the run failed");
    state.PauseTiming();
    written = Db().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_Graafik WHERE Tooleping BETWEEN %1 AND %2")
                                .arg(kFirstID)
                                .arg(kFirstID + kContracts - 1));
    wizard.reset();
    s.reset();
    state.ResumeTiming();
  }
  qor::test::TestCalcVarFilters().Use(nullptr);
  state.SetItemsProcessed(state.iterations() * kContracts);
  state.counters["items"] = double(written) / kContracts;
}
BENCHMARK(BM_SynteesiGrWizard)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
