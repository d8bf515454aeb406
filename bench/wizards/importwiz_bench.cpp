// The import wizard over a schedule file of 10 000 rows (400 contracts, 25 shifts each in
// March 2024, into the live schedule):
//   - BM_ImportWizardDataPage: "Edasi >>" on the first page (the file read and checked, the
//     importer made) until the mapping grid's first paint, offscreen;
//   - BM_ImportWizardRowPass: leaving the data page, the row pass in the progress bar window
//     (each row polled, imported and stepped), the wizard's model made and its columns
//     mapped outside the timing;
//   - BM_ScheduleImportPass: the same file's row pass in-process (ImportRows over the opened
//     source, as command mode runs it), the anchor of the one above.
// Goals: the first under 300 ms; the second under 1.2x the third.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QStackedWidget>

#include "dm/dm.h"
#include "exchange/impgraafik.h"
#include "exchange/importers.h"
#include "exchange/importsource.h"
#include "schedule/userrights.h"
#include "shell/base/appcontext.h"
#include "shell/edits/boedit.h"
#include "shell/wizards/wizardui.h"
#include "shell/wizards/wizimpordi.h"
#include "support/dmsession.h"
#include "support/size.h"
#include "support/testdb.h"
#include "support/widgetbench.h"
#include "views/common/mainwndui.h"
#include "views/wizards/wizimpordi.h"

using namespace qor;

namespace {

const int kContracts = bench::Sized(400, 8);
constexpr int kDays = 25;

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db({QStringLiteral(
      "INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, BkColor) "
      "VALUES (300, 'Päev', 'P', 0, 'F', 'T', 'F', 255)")});
  static bool seeded = false;
  if (!seeded) {
    seeded = true;
    for (int i = 0; i < kContracts; ++i) {
      db.execute(QStringLiteral("INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (%1, 'Eesnimi', 'Perenimi %1')")
                     .arg(10000 + i));
      db.execute(QStringLiteral("INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID) VALUES (%1, %2, 45292, 'C%3')")
                     .arg(20000 + i)
                     .arg(10000 + i)
                     .arg(i));
      db.execute(QStringLiteral("INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (%1, %2, 45292)")
                     .arg(30000 + i)
                     .arg(20000 + i));
    }
  }
  return db;
}

test::DmSession& S() {
  static test::DmSession s(Db().params().database);
  return s;
}

// The folder of "graafik.csv": a shift of 08:00 to 16:00 per contract and day.
const QString& Folder() {
  static vix::test::TempDir dir;
  static bool written = false;
  if (!written) {
    written = true;
    QByteArray text = "tooleping,Alghetk,Lopphetk,tegevus\r\n";
    for (int i = 0; i < kContracts; ++i)
      for (int d = 1; d <= kDays; ++d)
        text += QStringLiteral("C%1,%2.03.2024 08:00,%2.03.2024 16:00,P\r\n").arg(i).arg(d, 2, 10, QChar(u'0')).toUtf8();
    QFile f(dir.file(QStringLiteral("graafik.csv")));
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) qFatal("cannot write the CSV file");
  }
  return dir.path();
}

QString Driver() { return QStringLiteral("Provider=Text;Data Source=") + Folder(); }
const QString kSql = QStringLiteral("SELECT * FROM graafik.csv");

// Questions nobody should be asked: each one ends the benchmark.
struct TNoQuestions final : vix::opf::IUserQuestions {
  bool Confirm(const QString& text) override { qFatal("asked: %s", qPrintable(text)); }
  void Message(const QString& text) override { qFatal("told: %s", qPrintable(text)); }
  void Error(const QString& text) override { qFatal("error: %s", qPrintable(text)); }
};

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

TWizardLaunch Launch() {
  return {QStringLiteral("misImport"), vix::NoDate, vix::NoDate, nullptr, [] { return QDate(2024, 4, 10); }};
}

void BM_ImportWizardDataPage(benchmark::State& state) {
  TWindowEnv env;
  int columns = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto w = std::make_unique<TFDlgImpordiWnd>(Launch());
    w->show();
    while (!w->IsInitialized()) QCoreApplication::processEvents();
    w->CEDSrc->setText(Driver());
    Q_EMIT w->CEDSrc->textEdited(w->CEDSrc->text());
    w->MSQL->setPlainText(kSql);
    w->CBObj->setCurrentIndex(ioGraafik);
    QCoreApplication::processEvents();
    bench::PaintWatch paints;
    w->SrcDGrid->viewport()->installEventFilter(&paints);
    state.ResumeTiming();
    w->UpdateStepActions();
    w->ActOK->trigger();  // the options page
    w->UpdateStepActions();
    w->ActOK->trigger();  // the data page
    while (!paints.painted) QCoreApplication::processEvents();
    state.PauseTiming();
    if (w->CurrentPage() != w->TabSData) state.SkipWithError("not on the data page");
    columns = w->SrcDGrid->model()->columnCount();
    w->SrcDGrid->viewport()->removeEventFilter(&paints);
    w.reset();
    state.ResumeTiming();
  }
  state.counters["columns"] = columns;
}
BENCHMARK(BM_ImportWizardDataPage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_ImportWizardRowPass(benchmark::State& state) {
  TWindowEnv env;
  TWizardUI ui(AppContext());
  const TUserRights rights(true, 0x7F, 0, {});
  int imported = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto model = std::make_unique<TImpordiModel>(
        TWizardEnv{*S().dm, ui, rights, [] { return QDate(2024, 4, 10); }, [] { return vix::NoDate; }});
    model->SetSource(Driver());
    model->SetSql(kSql);
    model->SetKind(ioGraafik);
    if (!model->PageLeaving(TImpordiModel::ipSrc, true)) state.SkipWithError("the first page refused");
    model->PageShown(TImpordiModel::ipData, true);
    state.ResumeTiming();
    const bool left = model->PageLeaving(TImpordiModel::ipData, true);
    state.PauseTiming();
    if (!left) state.SkipWithError("the row pass did not end");
    imported = model->Importer()->ImportedItems()->GetCount();
    model.reset();
    state.ResumeTiming();
  }
  state.counters["imported"] = imported;
}
BENCHMARK(BM_ImportWizardRowPass)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_ScheduleImportPass(benchmark::State& state) {
  int imported = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto importer = std::make_unique<TGraafikImporter>(S().dm, nullptr);
    std::unique_ptr<TImportDataSet> data = OpenImportSource(Driver(), kSql, Folder(), &S().dm->GetDatabase());
    state.ResumeTiming();
    ImportRows(*importer, *data);
    state.PauseTiming();
    imported = importer->ImportedItems()->GetCount();
    importer.reset();
    state.ResumeTiming();
  }
  state.counters["imported"] = imported;
}
BENCHMARK(BM_ScheduleImportPass)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
