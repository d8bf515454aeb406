// The schedule reports in several tables over the report benchmarks' database, cold, each
// against the bulk month loads plus the computations it needs done straight on the loaded
// months, in the same run:
//  - "Kuude graafikud" over the 1000 annexes, January to March 2024, gdiTTooH, three sums
//    (BM_KuudeGraafikud) against loading the three months together with every annex's day
//    values (GetPaevaMinutid) and its three sums per month (BM_LoadTogetherThreeMonthsComputed);
//  - "Töölepingu kuu graafik" over the 1000 contracts, March 2024, all five day columns,
//    three sums (BM_LepinguKuuGraafik) against loading March (live and the current plan)
//    with every contract's segments of its shifts, its days' worked, planned and norm
//    minutes and its three sums (BM_LoadTogetherMonthContractsComputed).
#include <benchmark/benchmark.h>

#include "lib/intdate.h"
#include "lib/months.h"
#include "model/bocalcvar.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "opf/dm.h"
#include "schedule/botooleping.h"
#include "schedule/calcvar.h"
#include "schedule/kuugraafik.h"
#include "support/reportdb.h"

using namespace qor;
using qor::test::report::ReportRun;

namespace {

const vix::TIntDate kJan1 = vix::lib::EncodeDate(2024, 1, 1);
const vix::TIntDate kMar1 = vix::lib::EncodeDate(2024, 3, 1);
const vix::TIntDate kMar31 = vix::lib::EncodeDate(2024, 3, 31);

bench::AnnexSession& Session() {
  static bench::AnnexSession s = bench::ReportSession();
  return s;
}

QString ThreeSums() {
  return QStringLiteral("%1,%2,%3").arg(bench::kReportTooH).arg(bench::kReportNormH).arg(bench::kReportKuuYleH);
}

std::vector<IBOCalcVariable> ThreeVariables(bench::AnnexSession& s) {
  std::vector<IBOCalcVariable> variables;
  for (int id : {bench::kReportTooH, bench::kReportNormH, bench::kReportKuuYleH})
    variables.push_back(vix::opf::GetBOOf<TBOCalcVar>(*s.dm, id));
  return variables;
}

void PerAnnex(benchmark::State& state) {
  state.counters["annex"] =
      benchmark::Counter(static_cast<double>(bench::ReportAnnexes()),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_KuudeGraafikud(benchmark::State& state) {
  static const QByteArray definition = test::report::ReportFolderFile(QStringLiteral("KuudeGr.ini"));
  bench::TimeReport(state, Session(), definition, [](ReportRun& run) {
    run.Window.Start = kJan1;
    run.Param(QStringLiteral("PaevaSisu"), QStringLiteral("gdiTTooH"));
    run.Param(QStringLiteral("RowStyle"), QStringLiteral("2"));
    run.Param(QStringLiteral("Summad"), ThreeSums());
    run.Param(QStringLiteral("GTotal"), vix::opf::TVariant(true));
  });
  PerAnnex(state);
}
BENCHMARK(BM_KuudeGraafikud)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadTogetherThreeMonthsComputed(benchmark::State& state) {
  bench::AnnexSession& s = Session();
  const std::vector<IBOCalcVariable> variables = ThreeVariables(s);
  std::int64_t checksum = 0;
  bench::TimeLoadTogetherMonth(state, s, 2024, 1, [&] {
    for (int month = 1; month <= 3; ++month) {
      if (month > 1) TBOToolepinguLisa::GetKuuGraafikud(s.annexes, 2024, month);
      vix::TIntDate first = 0, last = 0;
      vix::lib::GetMonthRange(2024, month, first, last);
      for (const IBOToolepinguLisa& annex : s.annexes)
        for (vix::TIntDate d = first; d <= last; ++d)
          checksum += annex->GetPaevaMinutid(d, kgfThkTapne, nullptr, nullptr);
      for (const IBOCalcVariable& variable : variables) {
        TCalcVariable calc(variable);
        for (const IBOToolepinguLisa& annex : s.annexes) checksum += calc.GetValue(*annex, first, last);
      }
    }
  });
  benchmark::DoNotOptimize(checksum);
}
BENCHMARK(BM_LoadTogetherThreeMonthsComputed)->Unit(benchmark::kMillisecond)->UseRealTime();

vix::opf::IAnyBOList Contracts(bench::AnnexSession& s) {
  auto list = std::make_shared<vix::opf::TBaseBOList<TBOTooleping>>();
  for (const IBOToolepinguLisa& annex : s.annexes) list->Add(annex->Tooleping());
  return list;
}

void BM_LepinguKuuGraafik(benchmark::State& state) {
  static const QByteArray definition = test::report::ReportFolderFile(QStringLiteral("TLKuuGr.ini"));
  bench::AnnexSession& s = Session();
  const vix::opf::IAnyBOList contracts = Contracts(s);
  bench::TimeReport(state, s, definition, [&](ReportRun& run) {
    run.Rows = contracts;
    run.Param(QStringLiteral("PaevaVeerud"), QStringLiteral("1,2,3,4,5"));
    run.Param(QStringLiteral("Summad"), ThreeSums());
  });
  PerAnnex(state);
}
BENCHMARK(BM_LepinguKuuGraafik)->Unit(benchmark::kMillisecond)->UseRealTime();

// A shift's rows: the gaps round its activities and the activities, counted.
int Segments(TBOGraafikuItem& item) {
  int count = 0;
  std::int32_t at = item.AlgMinutVahetusest();
  for (int k = 0; k < item.ChildCount(); ++k) {
    TBOGraafikuItem& child = *item.GetChild(k);
    count += (child.AlgMinutVahetusest() > at ? 1 : 0) + Segments(child);
    at = std::max(at, child.LopMinutVahetusest());
  }
  return count + (at < item.LopMinutVahetusest() ? 1 : 0);
}

void BM_LoadTogetherMonthContractsComputed(benchmark::State& state) {
  bench::AnnexSession& s = Session();
  const std::vector<IBOCalcVariable> variables = ThreeVariables(s);
  const IBOSnapshotName current = vix::opf::GetBOOf<TBOSnapshotName>(*s.dm, StatePlanId);
  std::int64_t checksum = 0;
  bench::TimeLoadTogetherMonth(state, s, 2024, 3, [&] {
    TBOToolepinguLisa::GetKuuGraafikud(s.annexes, 2024, 3, current);
    for (const IBOToolepinguLisa& annex : s.annexes) {
      TBOTooleping& contract = *annex->Tooleping();
      const vix::opf::IBOList<TBOGraafikuItem> items = contract.GetGraafik(kMar1, kMar31, nullptr);
      for (int i = 0; items && i < items->GetCount(); ++i) checksum += Segments(*items->GetItem(i));
      for (vix::TIntDate d = kMar1; d <= kMar31; ++d) {
        if (const ITootunnid worked = contract.GetTootunnid(d, d, nullptr)) checksum += worked->GetKokku();
        if (const ITootunnid planned = contract.GetPlaneeritudTunnid(d, d, nullptr)) checksum += planned->GetKokku();
        if (const INormtunnid norm = contract.GetNormtooaeg(d, d)) checksum += norm->GetNormtunnid();
      }
      for (const IBOCalcVariable& variable : variables)
        checksum += TCalcVariable(variable).GetValue(contract, kMar1, kMar31);
    }
  });
  benchmark::DoNotOptimize(checksum);
}
BENCHMARK(BM_LoadTogetherMonthContractsComputed)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
