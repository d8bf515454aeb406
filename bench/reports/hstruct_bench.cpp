// The hours-structure reports over the report benchmarks' database (with its second shift
// type), cold, each against the bulk month loads of the months it reads with the trees and
// row values computed directly on them, in the same run:
//   "Töölepingu töötundide struktuur" for the 1000 contracts, March 2024, levels subunit >
//   work type, worked hours with hour kinds, shift count, norm and month overtime
//   (BM_HStruct) against the month and, per contract, its combination tree and every
//   element's worked hours and shift count, the contract's totals, norm and overtime
//   (BM_HStructDirect);
//   "Perioodi graafiku struktuuri koond" for the 1000 annexes, January to March 2024, the
//   same levels (BM_HStructSum) against the three months, one tree of all annexes, each
//   annex's own tree matched to it, and every element's worked hours month by month over the
//   annexes with items under it (BM_HStructSumDirect).
#include <benchmark/benchmark.h>

#include <unordered_map>

#include "lib/intdate.h"
#include "lib/months.h"
#include "model/bocalcvar.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "schedule/analkombinatsioonielemendid.h"
#include "schedule/botooleping.h"
#include "schedule/calcvar.h"
#include "support/reportdb.h"

using namespace qor;
using qor::test::report::ReportRun;

namespace {

const vix::TIntDate kJan1st = vix::lib::EncodeDate(2024, 1, 1);
const vix::TIntDate kMar1st = vix::lib::EncodeDate(2024, 3, 1);
const vix::TIntDate kMar31 = vix::lib::EncodeDate(2024, 3, 31);
const TOrderOfGrAnalyysLevels kLevels{gaiKuluYksus, gaiTooliik};

bench::AnnexSession& Session() {
  bench::ReportSecondShift();
  static bench::AnnexSession s = bench::ReportSession();
  return s;
}

void PerRow(benchmark::State& state) {
  state.counters["row"] =
      benchmark::Counter(static_cast<double>(bench::ReportAnnexes()),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Every element of a tree, parents first.
void Walk(const IBaseAnalyytikaKombinatsiooniElementPtr& element,
          const std::function<void(const IBaseAnalyytikaKombinatsiooniElementPtr&)>& visit) {
  visit(element);
  for (int i = 0; i < element->GetCount(); ++i) Walk(element->GetItem(i), visit);
}

void BM_HStruct(benchmark::State& state) {
  static const QByteArray definition = test::report::ReportFolderFile(QStringLiteral("HStruct.ini"));
  bench::AnnexSession& s = Session();
  bench::TimeReport(state, s, definition, [&](ReportRun& run) {
    auto contracts = std::make_shared<vix::opf::TBaseBOList<TBOTooleping>>();
    for (const IBOToolepinguLisa& annex : s.annexes) contracts->Add(annex->Tooleping());
    run.Rows = contracts;
    run.Param(QStringLiteral("Struktuur"), vix::opf::TVariant(std::int32_t{0x42}));
    run.Param(QStringLiteral("TooHDetails"), vix::opf::TVariant(true));
    run.Param(QStringLiteral("Summad"), QStringLiteral("%1,%2,%3,%4")
                                            .arg(bench::kReportTooH)
                                            .arg(bench::kReportVahetused)
                                            .arg(bench::kReportNormH)
                                            .arg(bench::kReportKuuYleH));
  });
  PerRow(state);
}
BENCHMARK(BM_HStruct)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HStructDirect(benchmark::State& state) {
  bench::AnnexSession& s = Session();
  std::vector<IBOCalcVariable> variables;
  for (int id : {bench::kReportTooH, bench::kReportVahetused, bench::kReportNormH, bench::kReportKuuYleH})
    variables.push_back(vix::opf::GetBOOf<TBOCalcVar>(*s.dm, id));
  std::int64_t checksum = 0;
  bench::TimeLoadMonths(state, s, 2024, 3, 3, [&] {
    TCalcVariable hours(variables[0]), shifts(variables[1]), norm(variables[2]), overtime(variables[3]);
    for (const IBOToolepinguLisa& annex : s.annexes) {
      TBOTooleping& contract = *annex->Tooleping();
      const IAnalyytikaKombinatsioonidPtr tree =
          contract.GetAnalyytikaKombinatsioonid(kMar1st, kMar31, kLevels, nullptr);
      for (int i = 0; tree && i < tree->GetCount(); ++i)
        Walk(tree->GetItem(i), [&](const IBaseAnalyytikaKombinatsiooniElementPtr& e) {
          const ITootajaFilterMatcherPtr matcher = e->GetMatcher();
          if (const ITootunnid h = hours.GetElemendiTundideSumma(contract, kMar1st, kMar31, matcher))
            checksum += h->GetKokku();
          checksum += shifts.GetValue(contract, kMar1st, kMar31, matcher);
        });
      if (const ITootunnid h = hours.GetElemendiTundideSumma(contract, kMar1st, kMar31, nullptr))
        checksum += h->GetKokku();
      checksum += shifts.GetValue(contract, kMar1st, kMar31);
      checksum += norm.GetValue(contract, kMar1st, kMar31);
      checksum += overtime.GetValue(contract, kMar1st, kMar31);
    }
  });
  benchmark::DoNotOptimize(checksum);
  PerRow(state);
}
BENCHMARK(BM_HStructDirect)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HStructSum(benchmark::State& state) {
  static const QByteArray definition = test::report::ReportFolderFile(QStringLiteral("HStructSum.ini"));
  bench::AnnexSession& s = Session();
  bench::TimeReport(state, s, definition, [&](ReportRun& run) {
    run.Window.Start = kJan1st;
    run.Window.SnapshotName = vix::opf::GetBOOf<TBOSnapshotName>(*s.dm, 2);
    run.Param(QStringLiteral("Struktuur"), vix::opf::TVariant(std::int32_t{0x42}));
  });
  PerRow(state);
}
BENCHMARK(BM_HStructSum)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HStructSumDirect(benchmark::State& state) {
  bench::AnnexSession& s = Session();
  const IBOCalcVariable variable = vix::opf::GetBOOf<TBOCalcVar>(*s.dm, bench::kReportTooH);
  std::int64_t checksum = 0;
  bench::TimeLoadMonths(state, s, 2024, 1, 3, [&] {
    TCalcVariable hours(variable);
    const auto root = TRootAnalyytikaKombinatsioon::CreateWithLevels(kLevels);
    std::vector<vix::opf::IBOList<TBOGraafikuItem>> items;
    for (const IBOToolepinguLisa& annex : s.annexes) {
      items.push_back(annex->GetGraafik(kJan1st, kMar31, nullptr));
      root->AddGrItems(items.back());
    }
    root->NormalizeItems();
    // The annexes under each element: each annex's own tree matched to the combined one.
    std::unordered_map<IBaseAnalyytikaKombinatsiooniElement*, std::vector<int>> owners;
    std::function<void(const IBaseAnalyytikaKombinatsiooniElementPtr&, const IBaseAnalyytikaKombinatsiooniElementPtr&,
                       int)>
        mark = [&](const IBaseAnalyytikaKombinatsiooniElementPtr& big,
                   const IBaseAnalyytikaKombinatsiooniElementPtr& own, int a) {
          owners[big.get()].push_back(a);
          for (int i = 0; i < own->GetCount(); ++i)
            for (int j = 0; j < big->GetCount(); ++j)
              if (big->GetItem(j)->IsSame(own->GetItem(i))) {
                mark(big->GetItem(j), own->GetItem(i), a);
                break;
              }
        };
    for (std::size_t a = 0; a < items.size(); ++a) {
      const auto own = TRootAnalyytikaKombinatsioon::CreateWithLevels(kLevels);
      own->AddGrItems(items[a]);
      own->NormalizeItems();
      for (int i = 0; i < own->GetCount(); ++i)
        for (int t = 0; t < root->GetCount(); ++t)
          if (root->GetItem(t)->IsSame(own->GetItem(i))) {
            mark(root->GetItem(t), own->GetItem(i), int(a));
            break;
          }
    }
    for (int t = 0; t < root->GetCount(); ++t)
      Walk(root->GetItem(t), [&](const IBaseAnalyytikaKombinatsiooniElementPtr& e) {
        const ITootajaFilterMatcherPtr matcher = e->GetMatcher();
        const std::vector<int>& list = owners[e.get()];
        vix::lib::ForEachMonth(kJan1st, kMar31, [&](vix::TIntDate p1, vix::TIntDate p2, int, int) {
          for (int a : list)
            if (const ITootunnid h = hours.GetElemendiTundideSumma(*s.annexes[std::size_t(a)], p1, p2, matcher))
              checksum += h->GetKokku();
        });
      });
  });
  benchmark::DoNotOptimize(checksum);
  PerRow(state);
}
BENCHMARK(BM_HStructSumDirect)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
