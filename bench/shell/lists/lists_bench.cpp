// Lists of persons in a tree list: opening a list of 20 000 persons until its first paint
// (only the shown rows' objects loaded, completed in batches) and filtering it by a typed
// prefix, one keystroke at a time, against a plain loop over the same rows' texts; and the
// persons register's "Värskenda nimekirja" over all of them, unsorted and sorted.
// Goals: first paint under 100 ms, each keystroke's filter under 50 ms.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTreeView>
#include <memory>

#include "lib/setup.h"
#include "model/boisik.h"
#include "opf/dm.h"
#include "opf/persistentbo.h"
#include "shell/base/appcontext.h"
#include "shell/lists/incsearch.h"
#include "shell/lists/vtcmtootaja.h"
#include "shell/people/dlgisikuteregister.h"
#include "support/dmsession.h"
#include "support/personrows.h"
#include "support/size.h"
#include "support/widgetbench.h"

namespace {

using namespace qor;

const int kPersons = bench::Sized(20000, 200);
constexpr int kFirst = 100000;

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db;
  static bool filled = false;
  if (!filled) {
    filled = true;
    test::InsertPersons(db.attachment(), kFirst, kPersons);
  }
  return db;
}

// A persons list searched by the last name (filter by start) in an 800 x 600 tree.
struct PersonsList {
  test::SessionOn<Db> session;  // caches of its own: every object starts unloaded
  QTreeView tree;

  // A session that has read persons before: the engine knows the table (its first statement
  // on a table in an attachment reads the table's metadata, a cost of the log-in, not of
  // the list).
  PersonsList() {
    vix::opf::IBaseBO bo;
    session.dm->FindBO(TBOIsik::StaticClass().GUID(), kFirst, bo);
  }
  std::unique_ptr<TIsikVTColMngr> manager;

  // The persons by last name as the program reads them (GetPersons, kByLastName), all
  // identities in stored order (GetAllBOs, kStored) or by the database's ORDER BY Perenimi
  // (kDatabaseSort: the same order, sorted by the database).
  enum TOrder { kStored, kByLastName, kDatabaseSort };
  void open(TOrder order = kByLastName) {
    auto store = std::make_shared<vix::lib::TSetupStore>();
    store->SetInteger(QStringLiteral("1SM"), 2);
    store->SetInteger(QStringLiteral("1CM"), 2);
    store->SetDynArray(QStringLiteral("1SCID"), std::vector<std::int32_t>{coltPerenimi});
    tree.resize(800, 600);
    manager = TVTColumnManager::Make<TIsikVTColMngr>(&tree, nullptr, store);
    manager->SetListProvider([this, order](TVTColumnManager&) {
      const vix::opf::TGUID persons = TBOIsik::StaticClass().GUID();
      switch (order) {
        case kByLastName:
          return session.dm->GetPersons();
        case kDatabaseSort:
          return session.dm->GetAllBOsOrdered(persons, {QStringLiteral("Perenimi")});
        case kStored:
          break;
      }
      return session.dm->GetAllBOs(persons);
    });
    tree.show();
  }
  // Paints the tree's rows now.
  void paint() { benchmark::DoNotOptimize(tree.viewport()->grab()); }
};

// Opening: the identities' query, the model, the first paint with the shown rows loaded.
// Argument 1: by last name as the program reads them; 0: in stored order; 2: by last name
// sorted by the database.
void BM_OpenPersonsFirstPaint(benchmark::State& state) {
  Db();
  for (auto _ : state) {
    state.PauseTiming();
    auto list = std::make_unique<PersonsList>();
    state.ResumeTiming();
    list->open(static_cast<PersonsList::TOrder>(state.range(0)));
    list->paint();
    state.PauseTiming();
    state.counters["bulk_loads"] = list->manager->Model()->BulkLoads();
    list.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenPersonsFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(10)->Arg(1)->Arg(0)->Arg(2);

// "Värskenda nimekirja" in the persons register showing every person (the quick search found
// them all, so every one is loaded): the persons read again from the database in bulk and the
// list shown anew, until the window's paint.
void PersonsRegisterRefresh(benchmark::State& state, bool sorted) {
  Db();
  test::SessionOn<Db> session;
  TAppContext context;
  TAppContextScope scope(context);
  TSessionContext user;
  TSessionScope userScope(user);
  user.DataManager = session.dm;
  context.PersonQuickSearch = [&] { return session.dm->CreateFilterFor(TBOIsik::StaticClass().GUID()); };
  TFDlgIsikuteRegisterWnd w;
  w.resize(800, 600);
  w.show();
  for (int i = 0; i < 20 && !w.IsInitialized(); ++i) QCoreApplication::processEvents();
  if (sorted) w.VTList->sortByColumn(0, Qt::AscendingOrder);
  for (auto _ : state) {
    w.ActRefresh->trigger();
    QCoreApplication::processEvents();
  }
  state.counters["rows"] = w.VTList->model()->rowCount();
}
void BM_PersonsRegisterRefresh(benchmark::State& state) { PersonsRegisterRefresh(state, false); }
BENCHMARK(BM_PersonsRegisterRefresh)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The same with the list sorted by "Eesnimi": the persons read again come in that order, in
// the pass that shows them.
void BM_PersonsRegisterRefreshSorted(benchmark::State& state) { PersonsRegisterRefresh(state, true); }
BENCHMARK(BM_PersonsRegisterRefreshSorted)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The first keystroke of a fresh list: every person is loaded (in batches) to be searched.
void BM_FirstKeystrokeLoadsAll(benchmark::State& state) {
  Db();
  for (auto _ : state) {
    state.PauseTiming();
    auto list = std::make_unique<PersonsList>();
    list->open();
    list->paint();
    state.ResumeTiming();
    list->manager->StartSearch(QStringLiteral("K"));
    list->paint();
    state.PauseTiming();
    list.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstKeystrokeLoadsAll)->Unit(benchmark::kMillisecond)->Iterations(5);

const QStringList kTyping{QStringLiteral("Ka"),  QStringLiteral("Kal"), QStringLiteral("Kale"),
                          QStringLiteral("Kal"), QStringLiteral("Ka"),  QStringLiteral("K")};

// Each further keystroke in the open search pop-up: filter over 20 000 rows and repaint.
void BM_FilterKeystroke(benchmark::State& state) {
  PersonsList list;
  list.open();
  list.manager->StartSearch(QStringLiteral("K"));
  QLineEdit* edit = list.manager->SearchPopup()->EOtsitav;
  int i = 0;
  for (auto _ : state) {
    edit->setText(kTyping[i++ % kTyping.size()]);
    list.paint();
  }
}
BENCHMARK(BM_FilterKeystroke)->Unit(benchmark::kMillisecond);

// The floor: the same prefix test over the same 20 000 texts in a plain loop.
void BM_PlainLoopOverTexts(benchmark::State& state) {
  QStringList texts;
  for (int id = kFirst; id < kFirst + kPersons; ++id) texts << test::PersonLastName(id);
  int i = 0;
  for (auto _ : state) {
    const QString& prefix = kTyping[i++ % kTyping.size()];
    int matches = 0;
    for (const QString& t : texts)
      matches +=
          t.size() >= prefix.size() && QStringView(t).left(prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0;
    benchmark::DoNotOptimize(matches);
  }
}
BENCHMARK(BM_PlainLoopOverTexts)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return qor::bench::RunOffscreenBenchmarks(argc, argv); }
