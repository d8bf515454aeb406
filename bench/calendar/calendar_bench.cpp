// Day types and working-day counts of a calendar with the Estonian public holidays, its
// years cached (the common case of the month grid and norm computations) and built afresh.
#include <benchmark/benchmark.h>

#include "lib/intdate.h"
#include "model/bokalender.h"

namespace {

using namespace qor;
using vix::TIntDate;

// Rules from memory instead of the database.
class TMemKalender : public TBOKalender {
 public:
  std::vector<IBOPyha> rules;

 protected:
  std::vector<IBOPyha> LoadKaheAastaPyhad(int) override { return rules; }
};

IBOPyha Rule(TCalcAlgoLiik algo, int kuu, int paev, int param, int lyhendus = 0) {
  auto r = std::make_shared<TBOPyha>();
  r->SetCalcAlgo(algo);
  r->SetKuu(kuu);
  r->SetPaev(paev);
  r->SetParam(param);
  r->SetLyhendus(lyhendus);
  r->SetAlgAasta(2000);
  return r;
}

std::shared_ptr<TMemKalender> Estonian() {
  auto k = std::make_shared<TMemKalender>();
  k->rules = {Rule(calFixDate, 1, 1, 0),        Rule(calFixDate, 2, 24, 0, 180), Rule(calEaster, 0, 2, -1),
              Rule(calEaster, 0, 0, 0),         Rule(calFixDate, 5, 1, 0),       Rule(calEaster, 0, 49, 1),
              Rule(calFixDate, 6, 23, 0, 180),  Rule(calFixDate, 6, 24, 0),      Rule(calFixDate, 8, 20, 0),
              Rule(calFixDate, 12, 24, 0, 180), Rule(calFixDate, 12, 25, 0),     Rule(calFixDate, 12, 26, 0)};
  return k;
}

const TIntDate kFirst = vix::lib::EncodeDate(2024, 1, 1);
const TIntDate kLast = vix::lib::EncodeDate(2024, 12, 31);

void BM_DayTypesOfAYear(benchmark::State& state) {
  auto k = Estonian();
  k->GetPaevaTyyp(kFirst);
  for (auto _ : state) {
    int shortened = 0;
    for (TIntDate d = kFirst; d <= kLast; ++d) shortened += k->GetPaevaTyyp(d) == ptLyhendatud;
    benchmark::DoNotOptimize(shortened);
  }
  state.SetItemsProcessed(state.iterations() * 366);
}
BENCHMARK(BM_DayTypesOfAYear);

void BM_WorkingDaysOfEachMonth(benchmark::State& state) {
  auto k = Estonian();
  for (auto _ : state) {
    int total = 0;
    for (int m = 1; m <= 12; ++m)
      total += k->CountPaevad(vix::lib::EncodeDate(2024, m, 1),
                              vix::lib::EncodeDate(2024, m, vix::lib::DaysInMonth(2024, m)), 5);
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * 366);
}
BENCHMARK(BM_WorkingDaysOfEachMonth);

// Every year asked is new: the cache builds it (one rule set) and evicts one.
void BM_WorkingDaysOfUncachedYears(benchmark::State& state) {
  auto k = Estonian();
  int year = 2000;
  for (auto _ : state) {
    const int n = k->CountPaevad(vix::lib::EncodeDate(year, 1, 1), vix::lib::EncodeDate(year, 12, 31), 5);
    benchmark::DoNotOptimize(n);
    year = year == 2099 ? 2000 : year + 1;
  }
}
BENCHMARK(BM_WorkingDaysOfUncachedYears);

}  // namespace
