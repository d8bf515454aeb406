// The overtime-period reports over the report benchmarks' database, cold, each against the
// bulk month loads of the months it reads with the computations it needs done directly on
// them, in the same run:
//   "Töölepingu perioodi summad" for the 1000 contracts, February to March 2024 (widened to
//   the overtime period January to March): worked hours by kind, norm, month and period
//   overtime, grand totals (BM_TLPerSums) against the months January to March and, per
//   contract, the three month rows, the period's total row and the whole range through
//   TCalcVariable (BM_TLPerSumsDirect);
//   "Ületundide perioodi saldod" for the 1000 annexes, March 2024, with hour kinds
//   (BM_YHPSaldo) against the months January to March and each annex's period sums of
//   January to March (BM_YHPSaldoDirect);
//   "Perioodi summad" for the 1000 annexes, March 2024: worked hours by kind, norm, month
//   overtime, the totals row (BM_PerSums) against the month with each annex's three sums
//   through TCalcVariable (BM_PerSumsDirect).
#include <benchmark/benchmark.h>

#include "lib/intdate.h"
#include "model/bocalcvar.h"
#include "opf/dm.h"
#include "schedule/botooleping.h"
#include "schedule/calcvar.h"
#include "support/reportdb.h"

using namespace qor;
using qor::test::report::ReportRun;

namespace {

const vix::TIntDate kJan1st = vix::lib::EncodeDate(2024, 1, 1);
const vix::TIntDate kFeb1st = vix::lib::EncodeDate(2024, 2, 1);
const vix::TIntDate kMar1st = vix::lib::EncodeDate(2024, 3, 1);
const vix::TIntDate kMar31 = vix::lib::EncodeDate(2024, 3, 31);
constexpr int kPerYleH = 6;

bench::AnnexSession& Session() {
  static bench::AnnexSession s = bench::ReportSession();
  return s;
}

QString SumList(std::initializer_list<int> ids) {
  QStringList list;
  for (int id : ids) list << QString::number(id);
  return list.join(u',');
}

std::vector<IBOCalcVariable> Variables(bench::AnnexSession& s, std::initializer_list<int> ids) {
  std::vector<IBOCalcVariable> variables;
  for (int id : ids) variables.push_back(vix::opf::GetBOOf<TBOCalcVar>(*s.dm, id));
  return variables;
}

// The session's contracts as the query's rows.
vix::opf::IAnyBOList ContractRows(bench::AnnexSession& s) {
  auto list = std::make_shared<vix::opf::TBaseBOList<TBOTooleping>>();
  for (const IBOToolepinguLisa& annex : s.annexes) list->Add(annex->Tooleping());
  return list;
}

void PerAnnex(benchmark::State& state) {
  state.counters["annex"] =
      benchmark::Counter(static_cast<double>(bench::ReportAnnexes()),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_TLPerSums(benchmark::State& state) {
  static const QByteArray definition = test::report::ReportFolderFile(QStringLiteral("TLPerSums.ini"));
  bench::AnnexSession& s = Session();
  bench::TimeReport(state, s, definition, [&](ReportRun& run) {
    run.Rows = ContractRows(s);
    run.Window.Start = kFeb1st;
    run.Param(QStringLiteral("Summad"),
              SumList({bench::kReportTooH, bench::kReportNormH, bench::kReportKuuYleH, kPerYleH}));
    run.Param(QStringLiteral("TooHDetails"), vix::opf::TVariant(true));
    run.Param(QStringLiteral("YHPerSumRead"), vix::opf::TVariant(true));
    run.Param(QStringLiteral("GTotal"), vix::opf::TVariant(true));
  });
  PerAnnex(state);
}
BENCHMARK(BM_TLPerSums)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TLPerSumsDirect(benchmark::State& state) {
  bench::AnnexSession& s = Session();
  const std::vector<IBOCalcVariable> v =
      Variables(s, {bench::kReportTooH, bench::kReportNormH, bench::kReportKuuYleH, kPerYleH});
  std::int64_t checksum = 0;
  bench::TimeLoadMonths(state, s, 2024, 1, 3, [&] {
    TCalcVariable worked(v[0]), norm(v[1]), month(v[2]), period(v[3]);
    for (const IBOToolepinguLisa& annex : s.annexes) {
      TBOTooleping& contract = *annex->Tooleping();
      // The month rows, the period's total row (also the whole range).
      for (const auto& [from, to] :
           {std::pair{kJan1st, kFeb1st - 1}, {kFeb1st, kMar1st - 1}, {kMar1st, kMar31}, {kJan1st, kMar31}}) {
        if (const ITootunnid hours = worked.GetTundideSumma(contract, from, to)) checksum += hours->GetKokku();
        checksum += norm.GetValue(contract, from, to);
        if (const IYletunnid over = month.GetYletundideInfo(contract, from, to)) checksum += over->GetYletundeKokku();
      }
      if (const IYletunnid over = period.GetYletundideInfo(contract, kJan1st, kMar31))
        checksum += over->GetYletundeKokku();
      if (const ITootunnid hours = worked.GetTundideSumma(contract, kJan1st, kMar31)) checksum += hours->GetKokku();
      checksum += norm.GetValue(contract, kJan1st, kMar31);
    }
  });
  benchmark::DoNotOptimize(checksum);
}
BENCHMARK(BM_TLPerSumsDirect)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_YHPSaldo(benchmark::State& state) {
  static const QByteArray definition = test::report::ReportFolderFile(QStringLiteral("YHPSaldo.ini"));
  bench::TimeReport(state, Session(), definition,
                    [](ReportRun& run) { run.Param(QStringLiteral("TooHDetails"), vix::opf::TVariant(true)); });
  PerAnnex(state);
}
BENCHMARK(BM_YHPSaldo)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_YHPSaldoDirect(benchmark::State& state) {
  bench::AnnexSession& s = Session();
  std::int64_t checksum = 0;
  bench::TimeLoadMonths(state, s, 2024, 1, 3, [&] {
    for (const IBOToolepinguLisa& annex : s.annexes) {
      const IPerioodiSummad sums = annex->GetPerioodiSummad(kJan1st, kMar31);
      if (!sums) continue;
      if (const INormtunnid norm = sums->GetNormtooaeg()) checksum += norm->GetNormtunnid();
      if (const ITootunnid hours = sums->GetTootunnid(nullptr)) checksum += hours->GetKokku();
      if (const IYletunnid over = sums->GetYletunnid()) checksum += over->GetYletundeKokku();
    }
  });
  benchmark::DoNotOptimize(checksum);
}
BENCHMARK(BM_YHPSaldoDirect)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PerSums(benchmark::State& state) {
  static const QByteArray definition = test::report::ReportFolderFile(QStringLiteral("PerSums.ini"));
  bench::TimeReport(state, Session(), definition, [](ReportRun& run) {
    run.Param(QStringLiteral("Summad"), SumList({bench::kReportTooH, bench::kReportNormH, bench::kReportKuuYleH}));
    run.Param(QStringLiteral("TooHDetails"), vix::opf::TVariant(true));
    run.Param(QStringLiteral("GTotal"), vix::opf::TVariant(true));
  });
  PerAnnex(state);
}
BENCHMARK(BM_PerSums)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PerSumsDirect(benchmark::State& state) {
  bench::AnnexSession& s = Session();
  const std::vector<IBOCalcVariable> v = Variables(s, {bench::kReportTooH, bench::kReportNormH, bench::kReportKuuYleH});
  std::int64_t checksum = 0;
  bench::TimeLoadTogetherMonth(state, s, 2024, 3, [&] {
    TCalcVariable worked(v[0]), norm(v[1]), month(v[2]);
    for (const IBOToolepinguLisa& annex : s.annexes) {
      if (const ITootunnid hours = worked.GetElemendiTundideSumma(*annex, kMar1st, kMar31, nullptr))
        checksum += hours->GetKokku();
      checksum += norm.GetValue(*annex, kMar1st, kMar31) + month.GetValue(*annex, kMar1st, kMar31);
    }
  });
  benchmark::DoNotOptimize(checksum);
}
BENCHMARK(BM_PerSumsDirect)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
