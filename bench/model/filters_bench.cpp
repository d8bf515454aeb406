// Employee filter trees: writing the node stream and the readable sentence of a filter
// with many terms (a saved filter is written at every save and its text is shown in lists).
#include <benchmark/benchmark.h>

#include <QBuffer>

#include "model/boisik.h"
#include "model/tootajatefilter.h"

namespace {

using namespace qor;
using namespace vix::opf;

// An AND of `n` OR groups of two terms each (a text and a day type).
std::shared_ptr<TTootajateFilterCore> treeOf(int n) {
  auto filter = std::make_shared<TTootajateFilterCore>(std::weak_ptr<IOPFInternal>(), TBOIsik::StaticClass());
  auto root = filter->GetTootajaRoot();
  for (int i = 0; i < n; ++i) {
    auto group = std::make_shared<TTootajaFilterNode>(fnkOR);
    group->AddOR(std::make_shared<TTootajaFilterNode>(fmoIsik, TVariant(QStringLiteral("Tamm%1").arg(i)), ftoStarting,
                                                      fopNimi_2));
    group->AddOR(std::make_shared<TTootajaFilterNode>(fmoGrVahetus, TVariant(1 + i % 9), ftoEq, fopKuupaev));
    root->AddAND(group);
  }
  return filter;
}

void BM_WriteStream(benchmark::State& state) {
  auto filter = treeOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    filter->SaveToStream(out);
    benchmark::DoNotOptimize(bytes.size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * 3);
}
BENCHMARK(BM_WriteStream)->Arg(10)->Arg(1000);

void BM_ConditionText(benchmark::State& state) {
  auto filter = treeOf(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(filter->GetText(nullptr).size());
  state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_ConditionText)->Arg(10)->Arg(1000);

}  // namespace
