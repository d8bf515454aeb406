// The wizards' contract list over the month benchmarks' database (1000 annexes) for March
// 2024, every cache emptied first:
//   - BM_ReloadTLLList/window:1: the wizard's list loaded in the progress bar window,
//     offscreen (a row, a progress text and a step per annex; the window made, shown,
//     painted and closed); window:0 the same load without a window;
//   - BM_FilterAndConvert: the same filter executed and turned into the annexes alone;
//   - BM_BarWindowSteps: the bar window's own share, without a database.
// Goal: the first under 1.5x the second.
#include <benchmark/benchmark.h>

#include "model/bofilter.h"
#include "model/filtertlepnode.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/tootajatefilter.h"
#include "schedule/botleplisa.h"
#include "schedule/listconvert.h"
#include "schedule/userrights.h"
#include "shell/base/appcontext.h"
#include "shell/base/progressdlg.h"
#include "support/annexfilter.h"
#include "support/annexsession.h"
#include "support/eventcounter.h"
#include "support/monthdb.h"
#include "support/widgetbench.h"
#include "views/wizards/wizardmodel.h"

using namespace qor;

namespace {

bench::AnnexSession& S() {
  static bench::AnnexSession s(bench::MonthDatabase().params().database, bench::kMonthFirstID, bench::MonthAnnexes());
  return s;
}

// The saved filter of every annex of the database.
IBOFilter Filter() {
  static IBOFilter filter =
      bench::SaveAllAnnexesFilter(*S().dm, QStringLiteral("Viisard"), QStringLiteral("Kõik lisad"));
  return filter;
}

void Cold() {
  for (int id : {cid::IBOIsik, cid::IBOTooleping, cid::IBOToolepinguLisa})
    S().dm->RefreshClass(vix::opf::BOClassGUID(id));
}

// A month wizard whose list the benchmark loads; its own UI runs nothing.
class TListWizard final : public TKuuWizardModel {
 public:
  using TKuuWizardModel::TKuuWizardModel;
  QString Caption() const override { return QStringLiteral("Nimekiri"); }

 protected:
  bool DoFinalProccessing(vix::opf::IProgressIndicator&) override { return true; }
};

struct TNoUI final : IWizardUI {
  vix::opf::IUserQuestions& Questions() override { throw vix::Exception(QStringLiteral("no questions")); }
  vix::opf::IBaseBO PickFromList(const vix::opf::IAnyBOList&) override { return nullptr; }
  vix::opf::IBaseBO PickBO(const vix::opf::TGUID&, const QString&) override { return nullptr; }
  vix::opf::IBaseBO PickFilter(const QString&, int) override { return nullptr; }
  bool AskFilterParams(vix::opf::TFilterParameterList&) override { return false; }
  IBOFilter BuildFilter(int) override { return nullptr; }
  bool RunWithProgress(const vix::opf::TProgressWork&) override { return true; }
};

void BM_ReloadTLLList(benchmark::State& state) {
  TAppContext context;
  TAppContextScope scope(context);
  TNoUI ui;
  const TUserRights rights(true, 0x7F, 0, {});
  TListWizard wizard(TWizardEnv{*S().dm, ui, rights, [] { return QDate(2024, 4, 10); }, [] { return vix::NoDate; }},
                     Filter(), vix::lib::EncodeDate(2024, 3, 1));
  wizard.SetFilter(Filter());  // the query made; its run through ui runs nothing
  std::size_t rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Cold();
    state.ResumeTiming();
    if (state.range(0) == 0) {
      wizard.ReloadTLLList(nullptr);
    } else {
      TProgressIndicatorDlg bar;
      bar.Execute([&](vix::opf::IProgressIndicator& indicator) { wizard.ReloadTLLList(&indicator); });
    }
    rows = wizard.Rows().size();
  }
  state.counters["rows"] = double(rows);
}
BENCHMARK(BM_ReloadTLLList)->ArgName("window")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FilterAndConvert(benchmark::State& state) {
  int rows = 0;
  const vix::TIntDate first = vix::lib::EncodeDate(2024, 3, 1), last = vix::lib::EncodeDate(2024, 3, 31);
  for (auto _ : state) {
    state.PauseTiming();
    Cold();
    state.ResumeTiming();
    vix::opf::IFilterPtr query = Filter()->CreateFilter();
    std::dynamic_pointer_cast<TTootajateFilterCore>(query)->SetPeriod(first, last);
    vix::opf::IAnyBOList annexes;
    ConvertList(query->Execute(), TBOToolepinguLisa::StaticClass().GUID(), first, annexes, nullptr, last);
    rows = annexes ? annexes->GetCount() : 0;
  }
  state.counters["rows"] = rows;
}
BENCHMARK(BM_FilterAndConvert)->Unit(benchmark::kMillisecond)->UseRealTime();

// The bar window alone, no database: made, shown, `steps` progress texts and steps (a
// caption-long text each), closed; "paints" counts the paint events per run.
void BM_BarWindowSteps(benchmark::State& state) {
  TAppContext context;
  TAppContextScope scope(context);
  const int steps = int(state.range(0));
  const QString texts[] = {QStringLiteral("[A-1] Õde, Kirurgia, 1/8:00 kehtib alates 01.01.2024"),
                           QStringLiteral("[B-2] Hooldaja, Sisehaigused, 0,5/8:00 kehtib alates 01.02.2024")};
  vix::test::TEventCounter paints(QEvent::Paint);
  qApp->installEventFilter(&paints);
  for (auto _ : state) {
    TProgressIndicatorDlg bar;
    bar.Execute([&](vix::opf::IProgressIndicator& indicator) {
      indicator.SetText(QStringLiteral("Töölepingute kontroll..."));
      indicator.SetStepCount(steps);
      for (int i = 0; i < steps && !indicator.IsCancelled(); ++i) {
        indicator.SetText(texts[i % 2]);
        indicator.Step();
      }
    });
  }
  qApp->removeEventFilter(&paints);
  state.counters["paints"] = benchmark::Counter(paints.Count(), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BarWindowSteps)->ArgName("steps")->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return qor::bench::RunOffscreenBenchmarks(argc, argv); }
