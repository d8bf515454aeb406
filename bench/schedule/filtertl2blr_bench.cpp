// Compiled employee filters asked of objects in memory: a chain of three schedule-item
// terms over 10000 items (the chain stops at the first False), and a saved list of 2000
// persons asked about each of 2000 contracts (a binary search per question, no query).
#include <benchmark/benchmark.h>

#include <vector>

#include "dm/dm.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "lib/intdate.h"
#include "model/bofilter.h"
#include "model/boisik.h"
#include "model/filtertlepnode.h"
#include "model/registers.h"
#include "schedule/bogritem.h"
#include "schedule/botooleping.h"
#include "schedule/filtertl2blr.h"
#include "support/dmsession.h"
#include "support/size.h"
#include "support/testdb.h"

using namespace qor;
using namespace vix::opf;

namespace {

const int kItems = bench::Sized(10000, 100);
const int kPersons = bench::Sized(2000, 20);

// Subunits 601 (1..4) with 602 (2..3), 603 (5..6) apart; work types 200 and 201; persons
// and contracts 10000.. with one contract each; static list 700 of every other person.
vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db({QStringLiteral(
      "INSERT INTO TAB_Allyksus (UID, Name, Lft, Rgt) VALUES (601, 'Firma', 1, 4);\n"
      "INSERT INTO TAB_Allyksus (UID, Parent, Name, Lft, Rgt) VALUES (602, 601, 'Köök', 2, 3);\n"
      "INSERT INTO TAB_Allyksus (UID, Name, Lft, Rgt) VALUES (603, 'Muu', 5, 6);\n"
      "INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (200, 'Töö', 0, 'F', 'T', 'F');\n"
      "INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (201, 'Paus', 0, 'F', 'F', 'F');\n"
      "INSERT INTO TAB_FilterCategory (UID, Name) VALUES (690, 'Üldine');\n"
      "INSERT INTO TAB_Filter (UID, Name, Category, BOClass, IsStatic) VALUES (700, 'Pooled', 690, 1, 'T');\n")});
  static bool filled = false;
  if (!filled) {
    filled = true;
    vix::fb::Transaction tr(db.attachment());
    vix::fb::Statement person(tr,
                              QStringLiteral("INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (:U, 'E', 'P')"));
    vix::fb::Statement contract(tr,
                                QStringLiteral("INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (:U, :I, 45292)"));
    vix::fb::Statement member(tr,
                              QStringLiteral("INSERT INTO TAB_FilterItems (UID, FilterID, Isik) VALUES (:U, 700, :I)"));
    for (int i = 0; i < kPersons; ++i) {
      person.setInt(u"U", 10000 + i);
      person.execute();
      for (vix::fb::Statement* s : {&contract, &member}) {
        if (s == &member && i % 2 != 0) continue;
        s->setInt(u"U", 10000 + i);
        s->setInt(u"I", 10000 + i);
        s->execute();
      }
    }
    tr.commit();
  }
  return db;
}

test::DmSession& S() {
  static test::DmSession s(Db().params().database);
  return s;
}

TVariant BO(const IBaseBO& bo) { return TVariant(bo); }

void BM_ItemChain(benchmark::State& state) {
  auto& dm = *S().dm;
  const IBOAllyksus units[] = {GetBOOf<TBOAllyksus>(dm, 602), GetBOOf<TBOAllyksus>(dm, 603)};
  const IBOTooliik kinds[] = {GetBOOf<TBOTooliik>(dm, 200), GetBOOf<TBOTooliik>(dm, 201)};
  std::vector<IBOGraafikuItem> items;
  for (int i = 0; i < kItems; ++i) {
    auto item = NewBOOf<TBOGraafikuItem>(dm);
    item->SetKuupaev(45292 + i % 31);
    item->AlgMinut.Set(480);
    item->Kestus.Set(480);
    item->Allyksus.Set(units[i % 2]);
    item->Tooliik.Set(kinds[(i / 2) % 2]);
    items.push_back(item);
  }
  auto root = std::make_shared<TTootajaFilterRootNode>(std::weak_ptr<IFilter>());
  root->AddTerm(fmoGrItem, fopAllyksus, BO(GetBOOf<TBOAllyksus>(dm, 601)), ftoContaining);
  root->AddTerm(fmoGrItem, fopTooliik, BO(kinds[0]), ftoEq);
  root->AddTerm(fmoGrItem, fopKuupaev, TVariant(7), ftoNotEq);
  TTootajaFilterEngine engine(root);
  for (auto _ : state) {
    int n = 0;
    for (const IBOGraafikuItem& item : items) n += engine.MatchesGrItem(item) ? 1 : 0;
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_ItemChain)->Unit(benchmark::kMicrosecond);

void BM_ListTermOverContracts(benchmark::State& state) {
  auto& dm = *S().dm;
  std::vector<IBOTooleping> contracts;
  for (int i = 0; i < kPersons; ++i) contracts.push_back(GetBOOf<TBOTooleping>(dm, 10000 + i));
  // the persons loaded first: the benchmark measures the questions, not the loads
  for (const IBOTooleping& contract : contracts) benchmark::DoNotOptimize(contract->Isik()->GetID());
  auto root = std::make_shared<TTootajaFilterRootNode>(std::weak_ptr<IFilter>());
  root->AddTerm(fmoIsik, fopNimekiri, BO(GetBOOf<TBOFilter>(dm, 700)), ftoIN);
  TTootajaFilterEngine engine(root);
  for (auto _ : state) {
    int n = 0;
    for (const IBOTooleping& contract : contracts) n += engine.MatchesTooleping(contract) ? 1 : 0;
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * kPersons);
}
BENCHMARK(BM_ListTermOverContracts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
