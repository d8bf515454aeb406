// The import of 10 000 schedule activities (1000 contracts, 10 each in March 2025: nine
// shifts and one activity inside one of them) from a CSV file, in-process, into the live
// schedule, against saving the same items through the month-schedule save:
//   - BM_ImportSchedule: the text source read and checked, the schedule importer's row
//     pass with its post-check, and the save of the items in one transaction;
//   - BM_SaveMonthSchedule: the same 10 000 items, made in memory outside the timing,
//     saved by the data manager's month-schedule save (one transaction);
//   - BM_ScheduleRowPass: the row pass alone, its time also given per 1000 rows.
// Every run starts with an empty schedule and the contracts' caches dropped.
// Goal: the first under 3x the second.
// The import wizard over the same file, offscreen:
//   - BM_ImportWizardDataPage: "Edasi >>" on the first page (the file read and checked, the
//     importer made; then the options page left) until the mapping grid's first paint;
//   - BM_ImportWizardRowPass: leaving the data page, the row pass in the progress bar window
//     (each row polled, imported and stepped); the wizard's model made and its columns
//     mapped outside the timing, as BM_ScheduleRowPass makes its importer's source.
// Goals: the first under 300 ms; the second under 1.2x BM_ScheduleRowPass.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>

#include "dm/dm.h"
#include "exchange/impgraafik.h"
#include "exchange/importers.h"
#include "exchange/importsource.h"
#include "lib/intdate.h"
#include "model/boisik.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "schedule/botleplisa.h"
#include "schedule/userrights.h"
#include "shell/base/appcontext.h"
#include "shell/edits/boedit.h"
#include "shell/wizards/wizardui.h"
#include "shell/wizards/wizimpordi.h"
#include "support/annexrows.h"
#include "support/dmsession.h"
#include "support/size.h"
#include "support/testdb.h"
#include "support/widgetbench.h"
#include "views/base/mainwndui.h"
#include "views/wizards/wizimpordi.h"

using namespace qor;

namespace {

const int kContracts = bench::Sized(1000, 20);
constexpr int kFirstID = 1000;
constexpr int kShifts = 9;  // per contract, and one activity inside the shift of the 5th
const int kRows = kContracts * (kShifts + 1);

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db({QStringLiteral(
      "INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH) VALUES (200, 'Töö', 'T', 0, 'F', 'T', "
      "'F');\n"
      "INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH) VALUES (201, 'Koosolek', 'K', 0, 'F', "
      "'T', 'F');\n")});
  static bool filled = false;
  if (!filled) {
    filled = true;
    vix::fb::Transaction tr(db.attachment());
    bench::AnnexRows annexes(tr);
    for (int c = 0; c < kContracts; ++c) annexes.add(kFirstID + c, vix::lib::EncodeDate(2025, 1, 1));
    tr.commit();
    db.execute(QStringLiteral("UPDATE TAB_Tooleping SET ExtID = 'L' || UID"));
  }
  return db;
}

test::DmSession& S() {
  static test::DmSession s(Db().params().database);
  return s;
}

// Day d (1..) of March 2025 at `minute`.
QString Moment(int d, int minute) {
  return QStringLiteral("%1.03.2025 %2:%3")
      .arg(d, 2, 10, QChar(u'0'))
      .arg(minute / 60, 2, 10, QChar(u'0'))
      .arg(minute % 60, 2, 10, QChar(u'0'));
}

// The folder of "graafik.csv": per contract nine shifts 8:00-16:00 from the 3rd, and after
// the shift of the 5th a meeting 10:00-11:00 inside it.
const QString& Folder() {
  static vix::test::TempDir dir;
  static bool written = false;
  if (!written) {
    written = true;
    QByteArray text = "Tooleping,Alghetk,Lopphetk,Tegevus\r\n";
    for (int c = 0; c < kContracts; ++c) {
      const QString key = QStringLiteral("L%1").arg(kFirstID + c);
      for (int s = 0; s < kShifts; ++s) {
        const int d = 3 + s;
        text += (key + u',' + Moment(d, 480) + u',' + Moment(d, 960) + QStringLiteral(",T\r\n")).toUtf8();
        if (d == 5) text += (key + u',' + Moment(d, 600) + u',' + Moment(d, 660) + QStringLiteral(",K\r\n")).toUtf8();
      }
    }
    QFile f(dir.file(QStringLiteral("graafik.csv")));
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) qFatal("cannot write the CSV file");
  }
  return dir.path();
}

// Outside the timing: the last run's items deleted and their versions collected, the
// persons', contracts' and annexes' caches (their months) dropped.
void Clear() {
  Db().execute(QStringLiteral("DELETE FROM TAB_Graafik"));
  Db().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_Graafik"));
  for (const vix::opf::TGUID& cls : {TBOGraafikuItem::StaticClass().GUID(), TBOIsik::StaticClass().GUID(),
                                     TBOTooleping::StaticClass().GUID(), TBOToolepinguLisa::StaticClass().GUID()})
    S().dm->RefreshClass(cls);
}

std::unique_ptr<TImportDataSet> Source() {
  const QString folder = Folder();
  return OpenImportSource(QStringLiteral("Provider=Text;Data Source=") + folder,
                          QStringLiteral("SELECT * FROM graafik.csv"), folder, &S().dm->GetDatabase());
}

int Saved() { return Db().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_Graafik")); }

void BM_ImportSchedule(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Clear();
    state.ResumeTiming();
    {
      TGraafikImporter importer(S().dm, nullptr);
      ImportRows(importer, *Source());
      if (importer.GetItems()->GetCount() != kContracts * kShifts || !importer.SaveSelected(nullptr))
        state.SkipWithError(importer.LogText().left(2000).toStdString().c_str());
    }
    state.PauseTiming();
    if (Saved() != kRows) state.SkipWithError("not every activity was saved");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ImportSchedule)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveMonthSchedule(benchmark::State& state) {
  const vix::TIntDate first = vix::lib::EncodeDate(2025, 3, 1);
  for (auto _ : state) {
    state.PauseTiming();
    Clear();
    auto items = std::make_shared<vix::opf::TBOList>(vix::opf::IID_IBaseBO);
    const auto work = GetBOOf<TBOTooliik>(*S().dm, 200), meeting = GetBOOf<TBOTooliik>(*S().dm, 201);
    for (int c = 0; c < kContracts; ++c) {
      const auto leping = GetBOOf<TBOTooleping>(*S().dm, kFirstID + c);
      for (int s = 0; s < kShifts; ++s) {
        const auto shift = NewBOOf<TBOGraafikuItem>(*S().dm);
        shift->SetTooleping(leping);
        shift->SetKuupaev(first + 2 + s);
        shift->AlgMinut.Set(480);
        shift->Kestus.Set(480);
        shift->Tooliik.Set(work);
        if (s == 2) {
          const auto child = NewBOOf<TBOGraafikuItem>(*S().dm);
          child->SetTooleping(leping);
          child->SetKuupaev(first + 2 + s);
          child->AlgMinut.Set(120);
          child->Kestus.Set(60);
          child->Tooliik.Set(meeting);
          child->SetParent(shift);
          shift->AddChild(child);
        }
        items->AddBO(shift);
      }
    }
    state.ResumeTiming();
    S().dm->SaveMonthSchedule(items, nullptr);
    state.PauseTiming();
    if (Saved() != kRows) state.SkipWithError("not every item was saved");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_SaveMonthSchedule)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScheduleRowPass(benchmark::State& state) {
  std::unique_ptr<TGraafikImporter> importer;
  for (auto _ : state) {
    state.PauseTiming();
    importer.reset();  // the release (refreshing every item) outside the timing
    Clear();
    std::unique_ptr<TImportDataSet> data = Source();
    state.ResumeTiming();
    importer = std::make_unique<TGraafikImporter>(S().dm, nullptr);
    ImportRows(*importer, *data);
    if (importer->ImportedItems()->GetCount() != kContracts * kShifts) state.SkipWithError("rows rejected");
  }
  importer.reset();
  state.counters["per_1000_rows"] =
      benchmark::Counter(kRows / 1000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ScheduleRowPass)->Unit(benchmark::kMillisecond)->UseRealTime();

// -- The import wizard over the same file ------------------------------------------------------

QString Driver() { return QStringLiteral("Provider=Text;Data Source=") + Folder(); }

// Questions nobody should be asked: any one ends the program.
struct TNoQuestions final : vix::opf::IUserQuestions {
  bool Confirm(const QString& text) override { qFatal("asked: %s", qPrintable(text)); }
  void Message(const QString& text) override { qFatal("told: %s", qPrintable(text)); }
  void Error(const QString& text) override { qFatal("error: %s", qPrintable(text)); }
};

// The windows' context and session over the benchmark's data manager.
struct TWindowEnv {
  TAppContext context;
  TSessionContext session;
  std::unique_ptr<TAppContextScope> appScope;
  std::unique_ptr<TSessionScope> sessionScope;
  TWindowEnv() {
    context.Questions = std::make_shared<TNoQuestions>();
    session.DataManager = S().dm;
    session.UserRights = std::make_shared<TUserRights>(TUserRights(true, 0x7F, 0, {}));
    appScope = std::make_unique<TAppContextScope>(context);
    sessionScope = std::make_unique<TSessionScope>(session);
  }
};

TWizardLaunch ImportLaunch() {
  return {QStringLiteral("misImport"), vix::NoDate, vix::NoDate, nullptr, [] { return QDate(2025, 4, 10); }};
}

void BM_ImportWizardDataPage(benchmark::State& state) {
  TWindowEnv env;
  int rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto w = std::make_unique<TFDlgImpordiWnd>(ImportLaunch());
    w->show();
    while (!w->IsInitialized()) QCoreApplication::processEvents();
    w->CEDSrc->setText(Driver());
    Q_EMIT w->CEDSrc->textEdited(w->CEDSrc->text());
    w->MSQL->setPlainText(QStringLiteral("SELECT * FROM graafik.csv"));
    w->CBObj->setCurrentIndex(ioGraafik);
    QCoreApplication::processEvents();
    bench::PaintWatch paints;
    w->SrcDGrid->viewport()->installEventFilter(&paints);
    state.ResumeTiming();
    w->UpdateStepActions();
    w->ActOK->trigger();  // to the options page
    w->UpdateStepActions();
    w->ActOK->trigger();  // to the data page
    while (!paints.painted) QCoreApplication::processEvents();
    state.PauseTiming();
    if (w->CurrentPage() != w->TabSData) state.SkipWithError("not on the data page");
    rows = w->Model().Data() ? w->Model().Data()->RecordCount() : 0;
    w->SrcDGrid->viewport()->removeEventFilter(&paints);
    w.reset();
    state.ResumeTiming();
  }
  state.counters["rows"] = rows;
}
BENCHMARK(BM_ImportWizardDataPage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImportWizardRowPass(benchmark::State& state) {
  TWindowEnv env;
  TWizardUI ui(AppContext());
  const TUserRights rights(true, 0x7F, 0, {});
  std::unique_ptr<TImpordiModel> model;
  for (auto _ : state) {
    state.PauseTiming();
    model.reset();  // the release (refreshing every item) outside the timing
    Clear();
    model = std::make_unique<TImpordiModel>(
        TWizardEnv{*S().dm, ui, rights, [] { return QDate(2025, 4, 10); }, [] { return vix::NoDate; }});
    model->SetSource(Driver());
    model->SetSql(QStringLiteral("SELECT * FROM graafik.csv"));
    model->SetKind(ioGraafik);
    if (!model->PageLeaving(TImpordiModel::ipSrc, true)) state.SkipWithError("the first page refused");
    model->PageShown(TImpordiModel::ipData, true);
    state.ResumeTiming();
    if (!model->PageLeaving(TImpordiModel::ipData, true)) state.SkipWithError("the row pass did not end");
    if (model->Importer()->ImportedItems()->GetCount() != kContracts * kShifts) state.SkipWithError("rows rejected");
  }
  model.reset();
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ImportWizardRowPass)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
