// The add dialog "Lisa nimekirja..." over 2000 candidate persons with 3000 contracts,
// offscreen: a change of the start date until the new checks are painted (BM_DateChange),
// against one bulk load of those persons' contracts in the same run (BM_BulkLoadContracts).
// The dialog reads the contracts once when it opens, so a date change reads nothing (goal:
// under 1.5x the bulk load).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTreeWidget>

#include "dm/dm.h"
#include "model/ids.h"
#include "opf/dm.h"
#include "opf/guid.h"
#include "schedule/listconvert.h"
#include "shell/base/appcontext.h"
#include "shell/edits/dateedit.h"
#include "shell/filters/dlgaddtostaticfilter.h"
#include "support/dmsession.h"
#include "support/size.h"
#include "support/testdb.h"
#include "support/widgetbench.h"
#include "views/filters/addtostaticlist.h"

using namespace qor;

namespace {

int Persons() { return bench::Sized(2000, 40); }

// Persons 10001.. each with a contract of 2015..2019; every other person also with an open
// contract from 2020 (3000 contracts in all at full size).
vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db([] {
    QString sql;
    int contract = 20001;
    for (int i = 1; i <= Persons(); ++i) {
      sql += QStringLiteral("INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (%1, 'E%2', 'P%2');\n")
                 .arg(10000 + i)
                 .arg(i);
      sql += QStringLiteral("INSERT INTO TAB_Tooleping (UID, Isik, Alates, Kuni) VALUES (%1, %2, 42005, 43830);\n")
                 .arg(contract++)
                 .arg(10000 + i);
      if (i % 2 == 0)
        sql += QStringLiteral("INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (%1, %2, 43831);\n")
                   .arg(contract++)
                   .arg(10000 + i);
    }
    return QStringList{sql};
  }());
  return db;
}

test::DmSession& S() {
  static test::DmSession s(Db().params().database);
  return s;
}

// The persons, loaded, with the contracts' caches emptied.
vix::opf::IAnyBOList ColdPersons() {
  for (int id : {cid::IBOIsik, cid::IBOTooleping}) S().dm->RefreshClass(vix::opf::BOClassGUID(id));
  return S().dm->CreateFilterFor(vix::opf::BOClassGUID(cid::IBOIsik))->Execute();
}

void BM_BulkLoadContracts(benchmark::State& state) {
  int contracts = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const vix::opf::IAnyBOList persons = ColdPersons();
    state.ResumeTiming();
    vix::opf::IAnyBOList result;
    ConvertBOListWithEngine(persons, vix::opf::BOClassGUID(cid::IBOTooleping), nullptr, result, nullptr);
    contracts = result->GetCount();
  }
  state.counters["contracts"] = contracts;
}
BENCHMARK(BM_BulkLoadContracts)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DateChange(benchmark::State& state) {
  TAppContext context;
  TSessionContext session;
  const TSessionScope sessionScope(session);
  session.DataManager = S().dm;
  TAppContextScope scope(context);
  TFDlgAddToStaticFilterWnd dialog(ColdPersons(), vix::NoDate, vix::NoDate);
  qor::bench::PaintWatch watch;
  dialog.VTList->viewport()->installEventFilter(&watch);
  dialog.show();
  while (!dialog.IsInitialized()) QCoreApplication::processEvents();
  // Starts that take the persons whose contract ended in 2019 in and out by turns, so every
  // change repaints the checks.
  const vix::TIntDate starts[] = {43466, 44197};  // 01.01.2019, 01.01.2021
  dialog.DEAlgD->SetDate(starts[1]);
  QCoreApplication::processEvents();
  int turn = 0;
  for (auto _ : state) {
    watch.painted = false;
    dialog.DEAlgD->SetDate(starts[turn++ % 2]);
    while (!watch.painted) QCoreApplication::processEvents();
  }
  int checked = 0;
  for (int r = 0; r < dialog.Model().Count(); ++r) checked += dialog.Model().Checked(r) ? 1 : 0;
  state.counters["checked"] = checked;
  dialog.hide();
}
BENCHMARK(BM_DateChange)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return qor::bench::RunOffscreenBenchmarks(argc, argv); }
