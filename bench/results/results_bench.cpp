// The vacation balance and the overtime of one contract with ten years of schedule
// history (2016..2025): a shift on every working day (about 250 a year), a vacation
// fortnight and a norm-reducing day each year, quarterly overtime periods. Cold runs drop
// the annex's month cache, the items of the identity cache and the kept balance first;
// warm runs drop only the kept balance (the month cache keeps what the last run left).
// The *Reads benchmarks read just the month schedules the question needs, cold: their
// time against the question's cold time is the share of the database reads.
#include <benchmark/benchmark.h>

#include "dm/dm.h"
#include "fb/connection.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "lib/intdate.h"
#include "lib/months.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/calcvarfilter.h"
#include "schedule/kuugraafik.h"
#include "schedule/matchers.h"
#include "support/annexrows.h"
#include "support/annexsession.h"
#include "support/filleddb.h"
#include "support/testcore.h"

using namespace qor;

namespace {

constexpr int kID = 1000;
constexpr int kFirstYear = 2016, kLastYear = 2025;
constexpr int kToo = 200, kPuhkus = 230, kNormiVahendav = 4;

// Norm-hours method 310 by schedule with 28 vacation days a year; work types 200 work and
// 230 vacation. Calculated variable 102 (the vacation items) is the database's own.
QString Seed() {
  return QStringLiteral(
      "INSERT INTO TAB_Kalender (UID, Name) VALUES (300, 'Kalender');\n"
      "INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) "
      "VALUES (310, 'Graafik', 300, 1, 'F', 'T', 28);\n"
      "INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (200, 'Töö', 0, 'F', 'T', 'F');\n"
      "INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (230, 'Puhkus', 1, 'F', 'F', 'F');\n");
}

// Person, contract and annex kID from 1 January 2016, exact hours, quarterly periods. Each
// working day a shift of 8 hours from 08:00, a vacation in the first two weeks of July
// and a norm-reducing day on 10 March (when a working day).
void FillContract(vix::fb::Attachment& att) {
  vix::fb::Transaction tr(att);
  bench::AnnexRows annexes(tr, QStringLiteral(", THMeetod, NHMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu"),
                           QStringLiteral(", 701, 310, 480, 1, 3, 1"));
  annexes.add(kID, vix::lib::EncodeDate(kFirstYear, 1, 1));
  vix::fb::Statement item(tr, QStringLiteral("INSERT INTO TAB_Graafik(Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) "
                                             "VALUES(:T, :K, :A, :L, :W)"));
  const vix::TIntDate first = vix::lib::EncodeDate(kFirstYear, 1, 1), last = vix::lib::EncodeDate(kLastYear, 12, 31);
  for (vix::TIntDate d = first; d <= last; ++d) {
    if (vix::lib::DayOfTheWeek(d) > 5) continue;
    const int kuu = vix::lib::MonthOf(d), paev = vix::lib::DayOf(d);
    int tooliik = kToo, alg = 8 * 60, kestus = 480;
    if (kuu == 7 && paev <= 14)
      tooliik = kPuhkus;
    else if (kuu == 3 && paev == 10)
      tooliik = kNormiVahendav, alg = 0, kestus = 1440;
    item.setInt(u"T", kID);
    item.setInt(u"K", d);
    item.setInt(u"A", alg);
    item.setInt(u"L", kestus);
    item.setInt(u"W", tooliik);
    item.execute();
  }
  tr.commit();
}

vix::test::TestDatabase& Db() { return bench::FilledDatabase<FillContract>(Seed()); }

// Stands in for the calculated variables: the items of vacation work types.
class PuhkusteTingimus : public ICalcVarFilterSource {
 public:
  ITootajaFilterMatcherPtr GetFilter(TBOCalcVar&) override { return filter_; }

 private:
  ITootajaFilterMatcherPtr filter_ = std::make_shared<TTooliigiKlassFilter>(tlPuhkus);
};

struct Session : bench::AnnexSession {
  Session() : AnnexSession(Db().params().database, kID, 1) {
    static PuhkusteTingimus tingimus;
    qor::test::TestCalcVarFilters().Use(&tingimus);
    leping = vix::opf::GetBOOf<TBOTooleping>(*dm, kID);
    leping->GetLisad();
  }
  IBOTooleping leping;
};

Session& S() {
  static Session s;
  return s;
}

// Runs `ask`; before each run drops the kept balance, and for cold runs the month cache
// and the schedule items of the identity cache too. Counters: the statements run and the
// transactions started per run.
template <class Ask>
void Run(benchmark::State& state, Ask&& ask) {
  Session& s = S();
  const bool cold = state.range(0) != 0;
  ask(s);
  vix::fb::Attachment& db = s.dm->GetDatabase();
  vix::fb::Attachment::Counts spent;
  for (auto _ : state) {
    state.PauseTiming();
    s.leping->ResetPuhkuseSaldod();
    if (cold) {
      s.annexes.front()->ResetCache(0, 0);
      s.dm->RefreshClass(TBOGraafikuItem::StaticClass().GUID());
    }
    const vix::fb::Attachment::Counts before = db.counts();
    state.ResumeTiming();
    benchmark::DoNotOptimize(ask(s));
    state.PauseTiming();
    const vix::fb::Attachment::Counts used = db.counts() - before;
    spent.executes += used.executes;
    spent.transactions += used.transactions;
    state.ResumeTiming();
  }
  state.counters["statements"] =
      benchmark::Counter(static_cast<double>(spent.executes), benchmark::Counter::kAvgIterations);
  state.counters["transactions"] =
      benchmark::Counter(static_cast<double>(spent.transactions), benchmark::Counter::kAvgIterations);
}

// Reads the month schedules of `from`..`to` (months of the annex) cold: one by one, or
// (`together`) a year's months at a time as the vacation balance reads them.
void ReadMonths(benchmark::State& state, int fromYear, int fromMonth, int toYear, int toMonth, bool together = false) {
  Session& s = S();
  for (auto _ : state) {
    state.PauseTiming();
    s.annexes.front()->ResetCache(0, 0);
    s.dm->RefreshClass(TBOGraafikuItem::StaticClass().GUID());
    state.ResumeTiming();
    int items = 0;
    if (together) {
      for (int aasta = fromYear; aasta <= toYear; ++aasta) {
        const vix::TIntDate a = vix::lib::MonthFirstDay(aasta, aasta == fromYear ? fromMonth : 1);
        const vix::TIntDate b = vix::lib::MonthLastDay(aasta, aasta == toYear ? toMonth : 12);
        if (const auto items_ = s.annexes.front()->GetGraafik(a, b, nullptr)) items += items_->GetCount();
      }
    } else {
      for (int m = vix::lib::MonthNumber(fromYear, fromMonth); m <= vix::lib::MonthNumber(toYear, toMonth); ++m) {
        int aasta = 0, kuu = 0;
        vix::lib::YearMonthOfNumber(m, aasta, kuu);
        if (const ILepingulisaKuuGraafik g = s.annexes.front()->GetKuuGraafik(aasta, kuu)) items += g->GetCount();
      }
    }
    benchmark::DoNotOptimize(items);
  }
}

// The balance on the last day: ten years, one a year back to the contract's start.
void BM_PuhkuseSaldo(benchmark::State& state) {
  Run(state, [](Session& s) { return s.leping->GetPuhkuseSaldo(vix::lib::EncodeDate(kLastYear, 12, 31))->GetSaldo(); });
}
BENCHMARK(BM_PuhkuseSaldo)->Arg(1)->Arg(0)->ArgName("cold")->Unit(benchmark::kMillisecond)->UseRealTime();

// The balances of the twelve month ends of the last year, in order, as the grid's
// balance column asks them (all kept balances dropped first): the first one goes back
// through the years, the others start from the kept balance of the year before.
void BM_PuhkuseSaldoKuud(benchmark::State& state) {
  Run(state, [](Session& s) {
    vix::Currency total;
    for (int kuu = 1; kuu <= 12; ++kuu)
      total += s.leping->GetPuhkuseSaldo(vix::lib::MonthLastDay(kLastYear, kuu))->GetSaldo();
    return total;
  });
}
BENCHMARK(BM_PuhkuseSaldoKuud)->Arg(1)->Arg(0)->ArgName("cold")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PuhkuseSaldoReads(benchmark::State& state) { ReadMonths(state, kFirstYear, 1, kLastYear, 12); }
BENCHMARK(BM_PuhkuseSaldoReads)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_PuhkuseSaldoReadsTogether(benchmark::State& state) { ReadMonths(state, kFirstYear, 1, kLastYear, 12, true); }
BENCHMARK(BM_PuhkuseSaldoReadsTogether)->Unit(benchmark::kMillisecond)->UseRealTime();

// The overtime of the last quarter's period.
void BM_PerioodiYletunnid(benchmark::State& state) {
  Run(state, [](Session& s) { return s.leping->GetPerioodiYletunnid(kLastYear, 12)->GetYletundeKokku(); });
}
BENCHMARK(BM_PerioodiYletunnid)->Arg(1)->Arg(0)->ArgName("cold")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PerioodiYletunnidReads(benchmark::State& state) { ReadMonths(state, kLastYear, 10, kLastYear, 12); }
BENCHMARK(BM_PerioodiYletunnidReads)->Unit(benchmark::kMillisecond)->UseRealTime();

// The overtime of the last year against its norm.
void BM_AastaYletunnid(benchmark::State& state) {
  Run(state, [](Session& s) {
    const vix::TIntDate a = vix::lib::EncodeDate(kLastYear, 1, 1), b = vix::lib::EncodeDate(kLastYear, 12, 31);
    return s.leping->GetYletunnid(a, b, s.leping->GetNormtooaeg(a, b))->GetYletundeKokku();
  });
}
BENCHMARK(BM_AastaYletunnid)->Arg(1)->Arg(0)->ArgName("cold")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AastaYletunnidReads(benchmark::State& state) { ReadMonths(state, kLastYear, 1, kLastYear, 12); }
BENCHMARK(BM_AastaYletunnidReads)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
