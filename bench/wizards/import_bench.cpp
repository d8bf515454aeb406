// The import of 10 000 positions from a CSV file, in-process, against writing the same rows
// through the access layer:
//   - BM_ImportPositions: the text source read and checked, the position importer's row
//     pass, and the save of the new positions in one transaction (what command mode does
//     between reading the setup file and writing the log);
//   - BM_InsertPositionsPrepared: the same names and codes inserted with one prepared
//     statement in one transaction, committed (bench/fb's BM_InsertPrepared pattern);
//   - BM_ReadPositionsCsv: the text source alone, in bytes per second.
// Goal: the first under 4x the second.
// And 10 000 annex rows, each of a new person and contract:
//   - BM_ImportAnnexes: the text source, the annex importer's row pass (with its contract
//     and person importers) and the save of persons, contracts and annexes in one
//     transaction;
//   - BM_InsertAnnexesPrepared: the same persons, contracts and annexes inserted with three
//     prepared statements in one transaction, committed.
// Goal: the first under 4x the second.
#include <benchmark/benchmark.h>

#include <QFile>

#include "dm/dm.h"
#include "exchange/impamet.h"
#include "exchange/importers.h"
#include "exchange/importsource.h"
#include "exchange/imptllisa.h"
#include "exchange/textsource.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "model/boisik.h"
#include "model/registers.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "support/dmsession.h"
#include "support/seed.h"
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

// -- Annexes ----------------------------------------------------------------------------------

const int kAnnexes = bench::Sized(10000, 100);

// The work-hours methods of the day-and-night seed, norm-hours method 330 "E-R".
vix::test::TestDatabase& AnnexDb() {
  static vix::test::TestDatabase db(
      {QString::fromUtf8(test::kDayAndNightHoursSeed),
       QStringLiteral("INSERT INTO TAB_Kalender (UID, Name) VALUES (300, 'Test');\n"
                      "INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) "
                      "VALUES (330, 'E-R', 300, 2, 'T', 'F', 28);\n")});
  return db;
}

test::DmSession& AnnexSession() {
  static test::DmSession s(AnnexDb().params().database);
  return s;
}

QString PersonCode(int i) { return QStringLiteral("P%1").arg(i, 6, 10, QChar(u'0')); }

// The folder of "lisad.csv": per row a new person, a contract from 1 January 2024 and an
// annex of it with its load, overtime period, methods and norm day.
const QString& AnnexFolder() {
  static vix::test::TempDir dir;
  static bool written = false;
  if (!written) {
    written = true;
    QByteArray text =
        "Eesnimi,Perenimi,Isikukood,Lepingu number,leping alates,Lepingulisa kood,Lisa alates,Koormus,YHP pikkus,"
        "YHP algkuu,THM,NHM,NPH\r\n";
    for (int i = 0; i < kAnnexes; ++i)
      text += QStringLiteral("Eesnimi %1,Perenimi,%2,L-%1,01.01.2024,A%1,01.01.2024,1,3,1,Täpne,E-R,480\r\n")
                  .arg(i)
                  .arg(PersonCode(i))
                  .toUtf8();
    QFile f(dir.file(QStringLiteral("lisad.csv")));
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) qFatal("cannot write the CSV file");
  }
  return dir.path();
}

void ClearPeople() {
  AnnexDb().execute(QStringLiteral("DELETE FROM TAB_Isik"));
  for (const char* table : {"TAB_Isik", "TAB_Tooleping", "TAB_ToolepLisa"})
    AnnexDb().queryInt(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
  for (const vix::opf::TGUID& cls :
       {TBOIsik::StaticClass().GUID(), TBOTooleping::StaticClass().GUID(), TBOToolepinguLisa::StaticClass().GUID()})
    AnnexSession().dm->RefreshClass(cls);
}

void BM_ImportAnnexes(benchmark::State& state) {
  const QString folder = AnnexFolder();
  for (auto _ : state) {
    state.PauseTiming();
    ClearPeople();
    state.ResumeTiming();
    {
      TToolepingulisaBOImporter importer(AnnexSession().dm);
      importer.Contracts().Persons().SetKeyField(2);
      std::unique_ptr<TImportDataSet> data =
          OpenImportSource(QStringLiteral("Provider=Text;Data Source=") + folder,
                           QStringLiteral("SELECT * FROM lisad.csv"), folder, &AnnexSession().dm->GetDatabase());
      ImportRows(importer, *data);
      if (importer.SelectedItems()->GetCount() != kAnnexes || !importer.SaveSelected(nullptr))
        state.SkipWithError(importer.LogText().left(2000).toStdString().c_str());
    }
    state.PauseTiming();
    if (AnnexDb().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_ToolepLisa l JOIN TAB_Tooleping c ON c.UID = "
                                          "l.Tooleping JOIN TAB_Isik p ON p.UID = c.Isik")) != kAnnexes)
      state.SkipWithError("not every annex was saved with its contract and person");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kAnnexes);
}
BENCHMARK(BM_ImportAnnexes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_InsertAnnexesPrepared(benchmark::State& state) {
  const std::int32_t start = 45292;  // 1 January 2024 (days are integers in the tables)
  for (auto _ : state) {
    state.PauseTiming();
    ClearPeople();
    state.ResumeTiming();
    vix::fb::Transaction tr(AnnexSession().dm->GetDatabase());
    vix::fb::Statement person(
        tr, QStringLiteral("INSERT INTO TAB_Isik (Eesnimi, Perenimi, Isikukood) VALUES (:E, :P, :I) RETURNING UID"));
    vix::fb::Statement contract(
        tr, QStringLiteral("INSERT INTO TAB_Tooleping (Isik, ExtID, Alates) VALUES (:I, :K, :A) RETURNING UID"));
    vix::fb::Statement annex(tr, QStringLiteral("INSERT INTO TAB_ToolepLisa (Tooleping, ExtID, Alates, Koormus, "
                                                "YHPeriood, YHPAlgKuu, THMeetod, NHMeetod, NormPH) VALUES (:T, :K, "
                                                ":A, :L, 3, 1, 701, 330, 480)"));
    for (int i = 0; i < kAnnexes; ++i) {
      person.setText(0, QStringLiteral("Eesnimi %1").arg(i));
      person.setText(1, QStringLiteral("Perenimi"));
      person.setText(2, PersonCode(i));
      person.execute();
      contract.setInt(0, person.asInt(0));
      contract.setText(1, QStringLiteral("L-%1").arg(i));
      contract.setInt(2, start);
      contract.execute();
      annex.setInt(0, contract.asInt(0));
      annex.setText(1, QStringLiteral("A%1").arg(i));
      annex.setInt(2, start);
      annex.setCurrency(3, vix::Currency::fromRaw(10000));
      annex.execute();
    }
    tr.commit();
  }
  state.SetItemsProcessed(state.iterations() * kAnnexes);
}
BENCHMARK(BM_InsertAnnexesPrepared)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
