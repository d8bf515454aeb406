// The import of 10 000 positions from a CSV file, in-process, against writing the same rows
// through the access layer:
//   - BM_ImportPositions: the text source read and checked, the position importer's row
//     pass, and the save of the new positions in one transaction (what command mode does
//     between reading the setup file and writing the log);
//   - BM_InsertPositionsPrepared: the same names and codes inserted with one prepared
//     statement in one transaction, committed (bench/fb's BM_InsertPrepared pattern);
//   - BM_ReadPositionsCsv: the text source alone, in bytes per second.
// Goal: the first under 4x the second.
#include <benchmark/benchmark.h>

#include <QFile>

#include "dm/dm.h"
#include "exchange/impamet.h"
#include "exchange/importers.h"
#include "exchange/importsource.h"
#include "exchange/textsource.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "model/registers.h"
#include "support/dmsession.h"
#include "support/size.h"
#include "support/testdb.h"

using namespace qor;

namespace {

const int kPositions = bench::Sized(10000, 100);

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db;
  return db;
}

test::DmSession& S() {
  static test::DmSession s(Db().params().database);
  return s;
}

QString Name(int i) { return QStringLiteral("Ametinimetus %1 õäöü").arg(i); }
QString Code(int i) { return QStringLiteral("A%1").arg(i); }

// The folder of "ametid.csv": a header and a row of name and code per position.
const QString& Folder() {
  static vix::test::TempDir dir;
  static bool written = false;
  if (!written) {
    written = true;
    QByteArray text = "Ameti nimi,Ameti kood\r\n";
    for (int i = 0; i < kPositions; ++i) text += (Name(i) + u',' + Code(i) + QStringLiteral("\r\n")).toUtf8();
    QFile f(dir.file(QStringLiteral("ametid.csv")));
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) qFatal("cannot write the CSV file");
  }
  return dir.path();
}

// Outside the timing: the rows of the last run deleted and their versions collected (a read
// of the table does it), so that no run pays for its predecessor's garbage.
void ClearPositions() {
  Db().execute(QStringLiteral("DELETE FROM TAB_Amet"));
  Db().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_Amet"));
  S().dm->RefreshClass(TBOAmet::StaticClass().GUID());
}

void BM_ImportPositions(benchmark::State& state) {
  const QString folder = Folder();
  for (auto _ : state) {
    state.PauseTiming();
    ClearPositions();
    state.ResumeTiming();
    {
      TAmetinimiBOImporter importer(S().dm);
      std::unique_ptr<TImportDataSet> data =
          OpenImportSource(QStringLiteral("Provider=Text;Data Source=") + folder,
                           QStringLiteral("SELECT * FROM ametid.csv"), folder, &S().dm->GetDatabase());
      ImportRows(importer, *data);
      if (importer.SelectedItems()->GetCount() != kPositions || !importer.SaveSelected(nullptr))
        state.SkipWithError("not every position was imported");
    }
  }
  state.SetItemsProcessed(state.iterations() * kPositions);
}
BENCHMARK(BM_ImportPositions)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_InsertPositionsPrepared(benchmark::State& state) {
  QStringList names, codes;
  for (int i = 0; i < kPositions; ++i) names << Name(i), codes << Code(i);
  for (auto _ : state) {
    state.PauseTiming();
    ClearPositions();
    state.ResumeTiming();
    vix::fb::Transaction tr(S().dm->GetDatabase());
    vix::fb::Statement ins(tr, QStringLiteral("INSERT INTO TAB_Amet(Name, ExtID) VALUES(:N, :K)"));
    for (int i = 0; i < kPositions; ++i) {
      ins.setText(0, names[i]);
      ins.setText(1, codes[i]);
      ins.execute();
    }
    tr.commit();
  }
  state.SetItemsProcessed(state.iterations() * kPositions);
}
BENCHMARK(BM_InsertPositionsPrepared)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadPositionsCsv(benchmark::State& state) {
  const QString folder = Folder();
  const qint64 bytes = QFile(folder + QStringLiteral("/ametid.csv")).size();
  for (auto _ : state) {
    const TImportTable table = ReadTextSource(folder, QStringLiteral("SELECT * FROM ametid.csv"));
    if (table.RowCount() != kPositions) state.SkipWithError("rows missing");
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_ReadPositionsCsv)->Unit(benchmark::kMillisecond);

}  // namespace
