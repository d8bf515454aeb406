// Grouping a month of 1000 annexes (25 shifts each, two analytics codes a shift) into a
// combination tree by four levels (subunit by cost, work type, weekday, single code) and
// normalising it, against a plain loop that visits the same items and reads the values the
// grouping reads. The objects live in memory, so the numbers are the tree's own work.
#include <benchmark/benchmark.h>

#include <vector>

#include "lib/intdate.h"
#include "model/registers.h"
#include "model/tooajaanal.h"
#include "schedule/analkombinatsioonielemendid.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "support/size.h"

using namespace qor;

namespace {

const int kAnnexes = qor::bench::Sized(1000, 10);
constexpr int kShifts = 25, kSubunits = 10, kCodes = 12;

// A contract whose one annex is valid on every day.
class BenchLeping : public TBOTooleping {
 public:
  IBOToolepinguLisa lisa;
  IBOToolepinguLisa GetLisaKuupaeval(vix::TIntDate) override { return lisa; }
};

struct Month {
  std::vector<IBOTooleping> contracts;
  std::vector<IBOGraafikuItem> shifts;
  std::vector<std::shared_ptr<vix::opf::TBaseNamedBO>> registers;

  Month() {
    auto named = [&](auto bo, int i) {
      bo->Name.Set(QStringLiteral("R%1").arg(i));
      registers.push_back(bo);
      return bo;
    };
    std::vector<IBOAllyksus> subunits;
    for (int i = 0; i < kSubunits; ++i) subunits.push_back(named(std::make_shared<TBOAllyksus>(), i));
    std::vector<IBOTooliik> tooliigid;
    for (int i = 0; i < 3; ++i) tooliigid.push_back(named(std::make_shared<TBOTooliik>(), i));
    std::vector<IBOAnalyytikaKlass> klassid;
    for (int i = 0; i < 3; ++i) klassid.push_back(named(std::make_shared<TBOAnalyytikaKlass>(), i));
    std::vector<IBOAnalyytikaKood> codes;
    for (int i = 0; i < kCodes; ++i) {
      auto k = named(std::make_shared<TBOAnalyytikaKood>(), i);
      k->Category.Set(klassid[static_cast<std::size_t>(i % 3)]);
      codes.push_back(k);
    }
    const vix::TIntDate march1 = vix::lib::EncodeDate(2024, 3, 1);
    for (int c = 0; c < kAnnexes; ++c) {
      auto leping = std::make_shared<BenchLeping>();
      leping->lisa = std::make_shared<TBOToolepinguLisa>();
      leping->lisa->Allyksus.Set(subunits[static_cast<std::size_t>(c % kSubunits)]);
      contracts.push_back(leping);
      for (int i = 0; i < kShifts; ++i) {
        auto item = std::make_shared<TBOGraafikuItem>();
        item->SetTooleping(leping);
        item->SetKuupaev(march1 + (i + c) % 31);
        item->Tooliik.Set(tooliigid[static_cast<std::size_t>((i + c) % 3)]);
        item->AlgMinut.Set(480);
        item->Kestus.Set(480);
        const int k = (i * 7 + c) % kCodes;
        item->GetItemAnalyytika()->Add(codes[static_cast<std::size_t>(k)]);
        item->GetItemAnalyytika()->Add(codes[static_cast<std::size_t>((k + 1) % kCodes)]);
        shifts.push_back(item);
      }
    }
  }
};

const Month& TheMonth() {
  static const Month month;
  return month;
}

void BM_GroupMonthByFourLevels(benchmark::State& state) {
  const Month& m = TheMonth();
  const TOrderOfGrAnalyysLevels levels{gaiKuluYksus, gaiTooliik, gaiNadalapaev, gaiAnalKood};
  for (auto _ : state) {
    auto root = TRootAnalyytikaKombinatsioon::CreateWithLevels(levels);
    for (const auto& item : m.shifts) root->AddGrItem(item);
    root->NormalizeItems();
    benchmark::DoNotOptimize(root->GetTotalCount());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(m.shifts.size()));
}
BENCHMARK(BM_GroupMonthByFourLevels)->Unit(benchmark::kMillisecond);

// The same items visited: the subunit asked of the contract, the work type, the weekday
// and the codes read, the minutes summed.
void BM_VisitMonthPlainLoop(benchmark::State& state) {
  const Month& m = TheMonth();
  for (auto _ : state) {
    std::int64_t sum = 0;
    for (const auto& item : m.shifts) {
      IBOToolepinguLisa lisa = item->Tooleping()->GetLisaKuupaeval(item->Kuupaev());
      sum += item->Kestus() + vix::lib::DayOfTheWeek(item->Kuupaev()) + (lisa->Allyksus() ? 1 : 0) +
             (item->Tooliik() ? 1 : 0) + item->GetItemAnalyytika()->GetCount() + item->ChildCount();
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(m.shifts.size()));
}
BENCHMARK(BM_VisitMonthPlainLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
