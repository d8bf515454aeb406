// One annex's month read alone, cold, for contracts with 1, 10 and 30 years of schedule
// history (a shift of 8 hours on every working day, a night shift every Friday), against
// the raw fetch of the same rows: the month load reads the month (and the shifts of the
// two days before it), so its cost must not grow with the history. Counters: the
// statements run and the transactions started per load.
#include <benchmark/benchmark.h>

#include "dm/dm.h"
#include "fb/connection.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "lib/intdate.h"
#include "lib/months.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/kuugraafik.h"
#include "support/annexrows.h"
#include "support/annexsession.h"
#include "support/filleddb.h"
#include "support/size.h"

using namespace qor;

namespace {

constexpr int kLastYear = 2025, kMonth = 12;
// The contract of `years` of history has the identity 1000 + years.
const int kYears[] = {1, bench::Sized(10, 2), bench::Sized(30, 3)};
constexpr int kFirstID = 1000;

QString Seed() {
  return QStringLiteral(
      "INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (200, 'Töö', 0, 'F', 'T', 'F');\n");
}

void Fill(vix::fb::Attachment& att) {
  vix::fb::Transaction tr(att);
  bench::AnnexRows annexes(tr);
  vix::fb::Statement item(tr, QStringLiteral("INSERT INTO TAB_Graafik(Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) "
                                             "VALUES(:T, :K, :A, 480, 200)"));
  for (const int years : kYears) {
    const int id = kFirstID + years;
    const vix::TIntDate first = vix::lib::EncodeDate(kLastYear - years + 1, 1, 1);
    annexes.add(id, first);
    for (vix::TIntDate d = first; d <= vix::lib::EncodeDate(kLastYear, 12, 31); ++d) {
      const int weekday = vix::lib::DayOfTheWeek(d);
      if (weekday > 5) continue;
      item.setInt(u"T", id);
      item.setInt(u"K", d);
      item.setInt(u"A", weekday == 5 ? 22 * 60 : 8 * 60);
      item.execute();
    }
  }
  tr.commit();
}

vix::test::TestDatabase& Db() { return bench::FilledDatabase<Fill>(Seed()); }

struct Session : test::DmSession {
  Session() : DmSession(Db().params().database) {
    for (const int years : kYears) annexes.push_back(vix::opf::GetBOOf<TBOToolepinguLisa>(*dm, kFirstID + years));
  }
  std::vector<IBOToolepinguLisa> annexes;
};

Session& S() {
  static Session s;
  return s;
}

// The month of the contract of kYears[range(0)] years, cold: its cache and the items of
// the identity cache dropped first.
void BM_LoadMonth(benchmark::State& state) {
  Session& s = S();
  const IBOToolepinguLisa& annex = s.annexes[static_cast<size_t>(state.range(0))];
  vix::fb::Attachment& db = s.dm->GetDatabase();
  vix::fb::Attachment::Counts spent;
  std::int64_t items = 0;
  for (auto _ : state) {
    state.PauseTiming();
    annex->ResetCache(0, 0);
    s.dm->RefreshClass(TBOGraafikuItem::StaticClass().GUID());
    const vix::fb::Attachment::Counts before = db.counts();
    state.ResumeTiming();
    items = annex->GetKuuGraafik(kLastYear, kMonth)->GetCount();
    state.PauseTiming();
    const vix::fb::Attachment::Counts used = db.counts() - before;
    spent.executes += used.executes;
    spent.transactions += used.transactions;
    spent.prepares += used.prepares;
    state.ResumeTiming();
  }
  state.SetLabel(QStringLiteral("%1 years").arg(kYears[state.range(0)]).toStdString());
  state.counters["items"] = static_cast<double>(items);
  const auto perLoad = [&](std::uint64_t n) {
    return benchmark::Counter(static_cast<double>(n), benchmark::Counter::kAvgIterations);
  };
  state.counters["statements"] = perLoad(spent.executes);
  state.counters["transactions"] = perLoad(spent.transactions);
  state.counters["prepares"] = perLoad(spent.prepares);
}
BENCHMARK(BM_LoadMonth)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same month's rows fetched through the access layer alone, by the contract's day
// index, in a read-only transaction.
void BM_FetchMonthRows(benchmark::State& state) {
  vix::fb::Attachment& db = Db().attachment();
  const int id = kFirstID + kYears[state.range(0)];
  const vix::TIntDate first = vix::lib::MonthFirstDay(kLastYear, kMonth);
  std::int64_t rows = 0;
  for (auto _ : state) {
    vix::fb::Transaction tr(db, vix::fb::TrMode::ReadOnly);
    vix::fb::Statement st(tr, QStringLiteral("SELECT UID,Parent,Kuupaev,Tooliik,Tasuliik,Allyksus,AlgMinut,Kestus,"
                                             "Flags FROM TAB_Graafik WHERE Tooleping = :T AND Kuupaev BETWEEN :F AND "
                                             ":L"));
    st.setInt(u"T", id);
    st.setInt(u"F", first - 2);
    st.setInt(u"L", vix::lib::MonthLastDay(kLastYear, kMonth));
    std::int64_t sum = 0;
    rows = 0;
    while (st.fetch()) {
      ++rows;
      for (int c = 0; c < 8; ++c)
        if (!st.isNull(c)) sum += st.asInt(c);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetLabel(QStringLiteral("%1 years").arg(kYears[state.range(0)]).toStdString());
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_FetchMonthRows)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
