// An employee filter over 5 000 persons with a shift a week through 2025: persons whose
// annex is in a subunit subtree, whose March plan is confirmed and who have a shift of one
// work type in March. Compile: the statement alone; Filter: the filter made, compiled and
// run through the data manager; HandSQL: a statement of the same meaning written by hand,
// run through the access layer.
#include <benchmark/benchmark.h>

#include <functional>

#include "dm/dm.h"
#include "dm/filtertl2sql.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "lib/intdate.h"
#include "model/registers.h"
#include "model/tootajatefilter.h"
#include "support/annexrows.h"
#include "support/dmsession.h"
#include "support/filleddb.h"
#include "support/size.h"

using namespace qor;
using namespace vix::opf;

namespace {

const int kPersons = bench::Sized(5000, 50);
constexpr int kFirst = 1000;

// Subunits 901 (1..10) with children 902..905, 906..910 apart; work types 200 and 201.
QString Seed() {
  QString sql = QStringLiteral(
      "INSERT INTO TAB_Tooliik (UID, Name) VALUES (200, 'Töö');\n"
      "INSERT INTO TAB_Tooliik (UID, Name) VALUES (201, 'Koolitus');\n"
      "INSERT INTO TAB_Allyksus (UID, Name, Lft, Rgt) VALUES (901, 'Firma', 1, 10);\n");
  for (int i = 2; i <= 5; ++i)
    sql += QStringLiteral("INSERT INTO TAB_Allyksus (UID, Parent, Name, Lft, Rgt) VALUES (%1, 901, 'A%1', %2, %3);\n")
               .arg(900 + i)
               .arg(2 * i - 2)
               .arg(2 * i - 1);
  for (int i = 6; i <= 10; ++i)
    sql += QStringLiteral("INSERT INTO TAB_Allyksus (UID, Name, Lft, Rgt) VALUES (%1, 'B%1', %2, %3);\n")
               .arg(900 + i)
               .arg(2 * i)
               .arg(2 * i + 1);
  return sql;
}

// Person, contract and annex kFirst.. (subunit 901 + id % 10); a shift every 7th day of
// 2025 (work type 200 or 201 by turns); every second contract's March plan confirmed.
void Fill(vix::fb::Attachment& att) {
  vix::fb::Transaction tr(att);
  bench::AnnexRows annexes(tr, QStringLiteral(", Allyksus"), QStringLiteral(", :S"));
  vix::fb::Statement item(tr, QStringLiteral("INSERT INTO TAB_Graafik(UID, Tooleping, Kuupaev, AlgMinut, Kestus, "
                                             "Tooliik) VALUES(:U, :T, :K, 480, 480, :W)"));
  vix::fb::Statement plan(tr, QStringLiteral("INSERT INTO TAB_GrSnapshot(UID, Name, Aasta, Kuu, Tooleping, Olek) "
                                             "VALUES(:U, 1, 2025, 3, :T, 0)"));
  const vix::TIntDate jan1 = vix::lib::EncodeDate(2025, 1, 1);
  int itemID = 100000;
  for (int id = kFirst; id < kFirst + kPersons; ++id) {
    annexes.annex().setInt(u"S", 901 + id % 10);
    annexes.add(id, jan1);
    for (int week = 0; week < 52; ++week) {
      item.setInt(u"U", ++itemID);
      item.setInt(u"T", id);
      item.setInt(u"K", jan1 + week * 7 + id % 7);
      item.setInt(u"W", (week + id) % 2 == 0 ? 200 : 201);
      item.execute();
    }
    if (id % 2 == 0) {
      plan.setInt(u"U", id);
      plan.setInt(u"T", id);
      plan.execute();
    }
  }
  tr.commit();
  // Fresh index statistics after the bulk load, as a live database keeps them.
  vix::fb::Transaction stats(att);
  vix::fb::Statement(stats,
                     QStringLiteral("EXECUTE BLOCK AS DECLARE n VARCHAR(63); BEGIN FOR SELECT TRIM(RDB$INDEX_NAME) "
                                    "FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :n DO "
                                    "EXECUTE STATEMENT 'SET STATISTICS INDEX \"' || n || '\"'; END"))
      .execute();
  stats.commit();
}

vix::test::TestDatabase& Db() { return bench::FilledDatabase<Fill>(Seed()); }

// Runs `sql` with its parameters bound by `bind` and answers the number of rows.
int RunStatement(const QString& sql, const std::function<void(vix::fb::Statement&)>& bind) {
  vix::fb::Transaction tr(Db().attachment(), vix::fb::TrMode::ReadOnlySnapshot);
  vix::fb::Statement q(tr, sql);
  bind(q);
  int rows = 0;
  while (q.fetch()) {
    benchmark::DoNotOptimize(q.asInt(0));
    ++rows;
  }
  tr.commit();
  return rows;
}

std::shared_ptr<TTootajateFilterCore> NewFilter(test::DmSession& s) {
  auto f = std::dynamic_pointer_cast<TTootajateFilterCore>(s.dm->CreateFilterFor(BOClassGUID(1)));
  f->SetIDsOnly(true);
  f->SetPeriod(vix::lib::EncodeDate(2025, 3, 1), vix::lib::EncodeDate(2025, 3, 31));
  auto root = f->GetTootajaRoot();
  root->AddTerm(fmoLepLisa, fopAllyksus, TVariant(std::static_pointer_cast<TBaseBO>(GetBOOf<TBOAllyksus>(*s.dm, 901))),
                ftoContaining);
  root->AddTerm(fmoTooleping, fopPlaan, TVariant(), ftoNotNULL);
  root->AddTerm(fmoGrVahetus, fopTooliik, TVariant(std::static_pointer_cast<TBaseBO>(GetBOOf<TBOTooliik>(*s.dm, 200))),
                ftoEq);
  return f;
}

void BM_Compile(benchmark::State& state) {
  test::DmSession s(Db().params().database);
  auto f = NewFilter(s);
  const TOPFBOInfoRec& info = s.dm->InfoOf(BOClassGUID(1));
  for (auto _ : state) {
    TOPFTootajaFilterToSQLCompiler compiler(*s.dm);
    benchmark::DoNotOptimize(compiler.Compile(*f, info));
  }
}
BENCHMARK(BM_Compile)->Unit(benchmark::kMicrosecond);

void BM_Filter(benchmark::State& state) {
  test::DmSession s(Db().params().database);
  int rows = 0;
  for (auto _ : state) {
    auto f = NewFilter(s);
    rows = f->Execute()->GetCount();
  }
  state.counters["rows"] = rows;
}
BENCHMARK(BM_Filter)->Unit(benchmark::kMillisecond);

// The compiled statement alone, run through the access layer like the hand-written one.
void BM_CompiledSQL(benchmark::State& state) {
  auto& d = Db();
  QString sql;
  {
    test::DmSession s(d.params().database);
    auto f = NewFilter(s);
    TOPFTootajaFilterToSQLCompiler compiler(*s.dm);
    sql = compiler.Compile(*f, s.dm->InfoOf(BOClassGUID(1)));
  }
  int rows = 0;
  for (auto _ : state) rows = RunStatement(sql, [](vix::fb::Statement& q) { q.setInt(u"p1_", 200); });
  state.counters["rows"] = rows;
}
BENCHMARK(BM_CompiledSQL)->Unit(benchmark::kMillisecond);

void BM_HandSQL(benchmark::State& state) {
  Db();  // filled before the clock starts when this benchmark runs alone
  const QString sql = QStringLiteral(
      "SELECT i.UID FROM TAB_Isik i WHERE EXISTS(SELECT 1 FROM TAB_Tooleping t JOIN TAB_ToolepLisa a ON "
      "a.Tooleping = t.UID JOIN TAB_Allyksus s ON s.UID = a.Allyksus WHERE t.Isik = i.UID AND s.Lft "
      "BETWEEN :L AND :R AND EXISTS(SELECT 1 FROM TAB_GrSnapshot g WHERE g.Name = 1 AND g.Tooleping = "
      "t.UID AND g.Aasta = 2025 AND g.Kuu = 3 AND g.Olek IN (0, 1)) AND EXISTS(SELECT 1 FROM TAB_Graafik x "
      "WHERE x.Tooleping = t.UID AND x.Kuupaev BETWEEN :A AND :K AND x.Parent IS NULL AND x.Tooliik = :W))");
  int rows = 0;
  for (auto _ : state)
    rows = RunStatement(sql, [](vix::fb::Statement& q) {
      q.setInt(u"L", 1);
      q.setInt(u"R", 10);
      q.setInt(u"A", vix::lib::EncodeDate(2025, 3, 1));
      q.setInt(u"K", vix::lib::EncodeDate(2025, 3, 31));
      q.setInt(u"W", 200);
    });
  state.counters["rows"] = rows;
}
BENCHMARK(BM_HandSQL)->Unit(benchmark::kMillisecond);

}  // namespace
