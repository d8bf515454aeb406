// The wizards' contract list over the month benchmarks' database (1000 annexes) for March
// 2024, every cache emptied first:
//   - BM_ReloadTLLList/window:1: the wizard's list loaded in the progress bar window,
//     offscreen (a row, a progress text and a step per annex; the window made, shown,
//     painted and closed); window:0 the same load without a window;
//   - BM_FilterAndConvert: the same filter executed and turned into the annexes alone;
//   - BM_BarWindowSteps: the bar window's own share, without a database.
// Goal: the first under 1.5x the second.
// The add-an-activity wizard over the same annexes on 15 April 2024, where every contract
// has one shift (seeded once; each run replaces it by the next), all fixed, replacing the
// overlapped shift, every cache emptied first:
//   - BM_AddTooGenerateAndSave: the rows made (DoGenerateGraafik) and the ticked ones saved
//     in one transaction (DoFinalProccessing);
//   - BM_AddTooMonthScheduleSave: the same new items and deletions, made beforehand, saved
//     through the month-schedule save alone.
// Goal: the first under 2x the second (the listed annexes' days read together, not one
// query per contract).
#include <benchmark/benchmark.h>

#include "fb/statement.h"
#include "fb/transaction.h"
#include "model/bofilter.h"
#include "model/filtertlepnode.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/tootajatefilter.h"
#include "opf/questions.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/grgenereerimine.h"
#include "schedule/listconvert.h"
#include "schedule/scheduleinternal.h"
#include "schedule/userrights.h"
#include "shell/base/appcontext.h"
#include "shell/base/progressdlg.h"
#include "support/annexfilter.h"
#include "support/annexsession.h"
#include "support/eventcounter.h"
#include "support/monthdb.h"
#include "support/widgetbench.h"
#include "views/wizards/wizaddtoo.h"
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

// Yes to every question; an error stops the run.
struct TQuietQuestions final : vix::opf::IUserQuestions {
  bool Confirm(const QString&) override { return true; }
  void Message(const QString&) override {}
  void Error(const QString& text) override { throw vix::Exception(text); }
};

// A wizard's UI that runs nothing and asks nobody.
struct TNoUI final : IWizardUI {
  TQuietQuestions questions;
  vix::opf::IUserQuestions& Questions() override { return questions; }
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

// -- Adding one activity to every contract --------------------------------------------------

vix::TIntDate AddDay() { return vix::lib::EncodeDate(2024, 4, 15); }

// One shift 8:00..17:00 of "Töö" per contract on AddDay, written once.
void SeedAddDay() {
  static bool seeded = false;
  if (seeded) return;
  seeded = true;
  vix::fb::Transaction tr(bench::MonthDatabase().attachment());
  vix::fb::Statement shift(tr, QStringLiteral("INSERT INTO TAB_Graafik(Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) "
                                              "VALUES(:T, :K, 480, 540, 200)"));
  for (int a = 0; a < bench::MonthAnnexes(); ++a) {
    shift.setInt(u"T", bench::kMonthFirstID + a);
    shift.setInt(u"K", AddDay());
    shift.execute();
  }
  tr.commit();
}

void ColdSchedules() {
  Cold();
  S().dm->RefreshClass(vix::opf::BOClassGUID(cid::IBOGraafikuItem));
}

// The wizard with its save at hand.
class TAddWizard final : public TAddTooWizardModel {
 public:
  using TAddTooWizardModel::DoFinalProccessing;
  using TAddTooWizardModel::TAddTooWizardModel;
};

// A wizard set up as the user would: "Töö" 8:00..16:00 on AddDay, replacing, every
// contract ticked.
std::unique_ptr<TAddWizard> NewAddWizard(TNoUI& ui, const TUserRights& rights) {
  auto wizard = std::make_unique<TAddWizard>(
      TWizardEnv{*S().dm, ui, rights, [] { return QDate(2024, 4, 10); }, [] { return vix::NoDate; }}, Filter());
  wizard->SetTooliik(vix::opf::GetBOOf<TBOTooliik>(*S().dm, 200));
  wizard->SetKuupaev(AddDay());
  wizard->SetAlgKell(480);
  wizard->SetKestus(480);
  wizard->PageLeaving(atpSetup, true);
  wizard->SetOverlap(atoReplace);
  wizard->SetFilter(Filter());
  wizard->ReloadTLLList(nullptr);
  wizard->SetAllChecked(true);
  return wizard;
}

void BM_AddTooGenerateAndSave(benchmark::State& state) {
  SeedAddDay();
  TNoUI ui;
  const TUserRights rights(true, 0x7F, 0, {});
  std::size_t rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ColdSchedules();
    auto wizard = NewAddWizard(ui, rights);
    state.ResumeTiming();
    vix::opf::TRunProgress progress;
    const bool ok = progress.Execute([&](vix::opf::IProgressIndicator& indicator) {
      wizard->DoGenerateGraafik(indicator);
      rows = wizard->Rows().size();
      for (const TAddTooRow& row : wizard->Rows())
        if (!row.Checked) throw vix::Exception(QStringLiteral("not placed: ") + row.Teade);
      wizard->DoFinalProccessing(indicator);
    });
    if (!ok) {
      state.SkipWithError(progress.Lines().join(u'\n').toStdString().c_str());
      break;
    }
  }
  state.counters["rows"] = double(rows);
}
BENCHMARK(BM_AddTooGenerateAndSave)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AddTooMonthScheduleSave(benchmark::State& state) {
  SeedAddDay();
  TNoUI ui;
  const TUserRights rights(true, 0x7F, 0, {});
  int items = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ColdSchedules();
    auto wizard = NewAddWizard(ui, rights);
    auto changes = std::make_shared<TGraafikuMuutusteList>();
    for (const IBOToolepinguLisa& annex : wizard->GetInputList()) {
      changes->Add(wizard->NewActivity(annex));
      changes->AddListToDelete(annex->Tooleping()->GetPaevaItems(AddDay(), nullptr));
    }
    items = changes->GetCount();
    state.ResumeTiming();
    ScheduleDM(*changes->GetItem(0), QStringLiteral("Graafikut ei saa salvestada")).SaveMonthSchedule(changes, nullptr);
  }
  state.counters["items"] = double(items);
}
BENCHMARK(BM_AddTooMonthScheduleSave)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return qor::bench::RunOffscreenBenchmarks(argc, argv); }
