#include "model/kalendriaasta.h"

#include <algorithm>

#include "lib/intdate.h"

namespace qor {

using vix::TIntDate;

namespace {
bool HasDates(TCalcAlgoLiik algo) { return algo == calFixDate || algo == calXthWDay || algo == calEaster; }
}  // namespace

TKalendriaasta::TKalendriaasta(const TBOKalender* kalender, int aasta, const std::vector<IBOPyha>& rules)
    : kalender_(kalender),
      aasta_(aasta),
      algus_(vix::lib::EncodeDate(aasta, 1, 1)),
      paevi_(vix::lib::IsLeapYear(aasta) ? 366 : 365),
      bitid_(static_cast<std::uint32_t>(paevi_ + 2)) {
  for (const IBOPyha& rule : rules) {
    if (!rule || !HasDates(rule->CalcAlgo())) continue;
    const TIntDate d = rule->GetKuupaev(aasta);
    if (d == vix::NoDate || d < algus_ || d >= algus_ + paevi_) continue;
    pyhad_.push_back({d, rule});
  }
  std::stable_sort(pyhad_.begin(), pyhad_.end(),
                   [](const TPyhaPaev& x, const TPyhaPaev& y) { return x.Kuupaev < y.Kuupaev; });
  for (const TPyhaPaev& p : pyhad_) bitid_.Set(static_cast<std::uint32_t>(p.Kuupaev - algus_ + 1), true);
}

bool TKalendriaasta::AlgabPyhaga(int aasta, const std::vector<IBOPyha>& rules) {
  const TIntDate algus = vix::lib::EncodeDate(aasta, 1, 1);
  return std::any_of(rules.begin(), rules.end(), [&](const IBOPyha& rule) {
    return rule && HasDates(rule->CalcAlgo()) && rule->GetKuupaev(aasta) == algus;
  });
}

TPyhadeList::const_iterator TKalendriaasta::LowerBound(TIntDate d) const {
  return std::lower_bound(pyhad_.begin(), pyhad_.end(), d,
                          [](const TPyhaPaev& p, TIntDate v) { return p.Kuupaev < v; });
}

bool TKalendriaasta::HasLyhendav(TIntDate d) const {
  for (auto it = LowerBound(d); it != pyhad_.end() && it->Kuupaev == d; ++it)
    if (it->Pyha->Lyhendus() != 0) return true;
  return false;
}

}  // namespace qor
