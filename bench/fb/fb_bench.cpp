// Fetch and insert speed of the access layer against the client's object API used directly.
#include <benchmark/benchmark.h>
#include <ibase.h>

#include "fb/cancellable.h"
#include "fb/connection.h"
#include "fb/detail.h"
#include "fb/keptstatements.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "support/size.h"
#include "support/testdb.h"

using namespace vix;

namespace {

const int kRows = qor::bench::Sized(100000, 500);
const int kInserts = qor::bench::Sized(10000, 100);

test::TestDatabase& db() {
  static test::TestDatabase d(
      {QStringLiteral("CREATE TABLE TAB_Bench (UID INTEGER NOT NULL PRIMARY KEY, A INTEGER, B VARCHAR(40), C DATE, "
                      "D NUMERIC(18,4));\n"
                      "EXECUTE PROCEDURE SYS_MakeUidTriggers;\n")});
  static bool filled = false;
  if (!filled) {
    filled = true;
    fb::Transaction tr(d.attachment());
    fb::Statement ins(tr, QStringLiteral("INSERT INTO TAB_Bench(A,B,C,D) VALUES(:A,:B,:C,:D)"));
    for (int i = 0; i < kRows; ++i) {
      ins.setInt(0, i);
      ins.setText(1, QStringLiteral("Nimi %1 õäöü").arg(i));
      ins.setDate(2, 45000 + i % 1000);
      ins.setCurrency(3, Currency::fromRaw(i * 12345LL));
      ins.execute();
    }
    tr.commit();
  }
  return d;
}

const char* kSelect = "SELECT UID, A, B, C, D FROM TAB_Bench";

void BM_FetchLayer(benchmark::State& state) {
  auto& d = db();
  for (auto _ : state) {
    fb::Transaction tr(d.attachment(), fb::TrMode::ReadOnlySnapshot);
    fb::Statement q(tr, QString::fromLatin1(kSelect));
    std::int64_t sum = 0;
    int rows = 0;
    while (q.fetch()) {
      sum += q.asInt(0) + q.asInt(1) + q.asText(2).size() + q.asDate(3) + q.asCurrency(4).raw;
      ++rows;
    }
    benchmark::DoNotOptimize(sum);
    tr.commit();
    state.counters["rows"] = rows;
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_FetchLayer)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The layer's fetch made cancellable (a report script's query): the execute and the fetches
// run on the calls' own thread, a batch of rows per hand-over. Goal: within 1.2 times
// BM_FetchPlainApi, real and CPU time (the CPU times here are the whole process's, the
// calls' thread included), run pinned to one core.
void BM_FetchCancellable(benchmark::State& state) {
  auto& d = db();
  fb::CancellableCalls calls(d.attachment(), [] { return false; });
  for (auto _ : state) {
    fb::Transaction tr(d.attachment(), fb::TrMode::ReadOnlySnapshot);
    fb::Statement q(tr, QString::fromLatin1(kSelect));
    std::int64_t sum = 0;
    while (calls.fetch(q)) sum += q.asInt(0) + q.asInt(1) + q.asText(2).size() + q.asDate(3) + q.asCurrency(4).raw;
    benchmark::DoNotOptimize(sum);
    tr.commit();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_FetchCancellable)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The same fetch written straight against the object API, converting the same values.
void BM_FetchPlainApi(benchmark::State& state) {
  auto& d = db();
  for (auto _ : state) {
    fb::Transaction tr(d.attachment(), fb::TrMode::ReadOnlySnapshot);
    fb::detail::Status st;
    Firebird::IAttachment* att = d.attachment().handle();
    Firebird::IStatement* stmt = att->prepare(&st, tr.handle(), 0, kSelect, SQL_DIALECT_V6, 0);
    st.check();
    Firebird::IMessageMetadata* meta = stmt->getOutputMetadata(&st);
    std::vector<unsigned char> buf(meta->getMessageLength(&st));
    unsigned off[5], nul[5];
    for (unsigned i = 0; i < 5; ++i) {
      off[i] = meta->getOffset(&st, i);
      nul[i] = meta->getNullOffset(&st, i);
    }
    Firebird::IResultSet* rs = stmt->openCursor(&st, tr.handle(), nullptr, nullptr, meta, 0);
    st.check();
    std::int64_t sum = 0;
    while (rs->fetchNext(&st, buf.data()) == Firebird::IStatus::RESULT_OK) {
      const unsigned char* b = buf.data();
      auto isNull = [&](int i) { return *reinterpret_cast<const short*>(b + nul[i]) != 0; };
      if (!isNull(0)) sum += *reinterpret_cast<const int*>(b + off[0]);
      if (!isNull(1)) sum += *reinterpret_cast<const int*>(b + off[1]);
      if (!isNull(2)) {
        const unsigned short len = *reinterpret_cast<const unsigned short*>(b + off[2]);
        sum += QString::fromUtf8(reinterpret_cast<const char*>(b + off[2] + 2), len).size();
      }
      if (!isNull(3)) sum += *reinterpret_cast<const int*>(b + off[3]) - 15018;
      if (!isNull(4)) sum += *reinterpret_cast<const std::int64_t*>(b + off[4]);
    }
    benchmark::DoNotOptimize(sum);
    rs->close(&st);
    meta->release();
    stmt->free(&st);
    tr.commit();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_FetchPlainApi)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// A transaction started and committed with one small query in it (kept prepared), by
// mode: what every read pays besides its rows (read-write 0, read-only snapshot 1, read-only read committed 2).
void BM_ReadTransaction(benchmark::State& state) {
  auto& d = db();
  const fb::TrMode modes[] = {fb::TrMode::ReadWrite, fb::TrMode::ReadOnlySnapshot, fb::TrMode::ReadOnly};
  const fb::TrMode mode = modes[state.range(0)];
  for (auto _ : state) {
    fb::Transaction tr(d.attachment(), mode);
    fb::KeptStatement q = d.attachment().kept().take(tr, QStringLiteral("SELECT A FROM TAB_Bench WHERE UID = 1"));
    q->fetch();
    benchmark::DoNotOptimize(q->asInt(0));
    q.reset();
    tr.commit();
  }
}
BENCHMARK(BM_ReadTransaction)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_InsertPrepared(benchmark::State& state) {
  auto& d = db();
  int n = 0;
  for (auto _ : state) {
    fb::Transaction tr(d.attachment());
    fb::Statement ins(tr, QStringLiteral("INSERT INTO TAB_Bench(A,B,C,D) VALUES(:A,:B,:C,:D)"));
    for (int i = 0; i < kInserts; ++i, ++n) {
      ins.setInt(0, n);
      ins.setText(1, QStringLiteral("Lisatud %1").arg(n));
      ins.setDate(2, 45000);
      ins.setCurrency(3, Currency::fromRaw(n));
      ins.execute();
    }
    tr.rollback();
  }
  state.SetItemsProcessed(state.iterations() * kInserts);
}
BENCHMARK(BM_InsertPrepared)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
