// "Kuu graafik" over the 1000 annexes of the report benchmarks' database for March 2024,
// cold: with gdiTTooH on two lines, the four sub-groups as heading rows, the sums worked
// hours, norm and month overtime and their totals; and with gdiName and the legend. In the
// same run the measures it is compared with: the bulk month load of the same annexes
// (BM_LoadTogetherMonth), and that load with the computations the report needs done straight
// on the loaded months (BM_LoadTogetherMonthComputed: the 31 day values of every annex
// through GetPaevaMinutid with flags 63, and each annex's three sums and their totals
// through TCalcVariable).
#include <benchmark/benchmark.h>

#include "lib/intdate.h"
#include "model/bocalcvar.h"
#include "opf/dm.h"
#include "schedule/calcvar.h"
#include "schedule/kuugraafik.h"
#include "support/reportdb.h"

using namespace qor;
using qor::test::report::ReportRun;

namespace {

const vix::TIntDate kFirst = vix::lib::EncodeDate(2024, 3, 1);
const vix::TIntDate kLast = vix::lib::EncodeDate(2024, 3, 31);

bench::AnnexSession& Session() {
  static bench::AnnexSession s = bench::ReportSession();
  return s;
}

void MonthSchedule(benchmark::State& state, const char* mode) {
  static const QByteArray definition = test::report::ReportFolderFile(QStringLiteral("GrKuu.ini"));
  bench::TimeReport(state, Session(), definition, [mode](ReportRun& run) {
    run.Window.QueryName = QStringLiteral("Kõik");
    run.Param(QStringLiteral("PaevaSisu"), QString::fromLatin1(mode));
    run.Param(QStringLiteral("RowStyle"), QStringLiteral("2"));
    run.Param(QStringLiteral("Grouping"), vix::opf::TVariant(std::int32_t{bench::kReportGrouping}));
    run.Param(QStringLiteral("GrByStyle"), QStringLiteral("2"));
    run.Param(QStringLiteral("Summad"),
              QStringLiteral("%1,%2,%3").arg(bench::kReportTooH).arg(bench::kReportNormH).arg(bench::kReportKuuYleH));
    run.Param(QStringLiteral("GTotal"), vix::opf::TVariant(true));
  });
  state.counters["annex"] =
      benchmark::Counter(static_cast<double>(bench::ReportAnnexes()),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_KuuGraafikHours(benchmark::State& state) { MonthSchedule(state, "gdiTTooH"); }
BENCHMARK(BM_KuuGraafikHours)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_KuuGraafikMarks(benchmark::State& state) { MonthSchedule(state, "gdiName"); }
BENCHMARK(BM_KuuGraafikMarks)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadTogetherMonth(benchmark::State& state) { bench::TimeLoadTogetherMonth(state, Session(), 2024, 3); }
BENCHMARK(BM_LoadTogetherMonth)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadTogetherMonthComputed(benchmark::State& state) {
  bench::AnnexSession& s = Session();
  std::vector<IBOCalcVariable> variables;
  for (int id : {bench::kReportTooH, bench::kReportNormH, bench::kReportKuuYleH})
    variables.push_back(vix::opf::GetBOOf<TBOCalcVar>(*s.dm, id));
  std::int64_t checksum = 0;
  bench::TimeLoadTogetherMonth(state, s, 2024, 3, [&] {
    for (const IBOToolepinguLisa& annex : s.annexes)
      for (vix::TIntDate d = kFirst; d <= kLast; ++d)
        checksum += annex->GetPaevaMinutid(d, kgfThkTapne, nullptr, nullptr);
    for (const IBOCalcVariable& variable : variables) {
      TCalcVariable calc(variable);
      std::int64_t total = 0;
      for (const IBOToolepinguLisa& annex : s.annexes) total += calc.GetValue(*annex, kFirst, kLast);
      checksum += total;
    }
  });
  benchmark::DoNotOptimize(checksum);
}
BENCHMARK(BM_LoadTogetherMonthComputed)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
