/*
 * Carries the results of norm and overtime counting and computes little itself: the sum of two
 * norms and a single overtime figure. The overtime objects take over their parts at construction,
 * and CreateForPeriod only forwards to the constructor.
 */
#include "schedule/normtunnid.h"

#include <utility>

#include "lib/numeric.h"

namespace qor {

using vix::lib::AddWrapping;

std::shared_ptr<TNormtundideInfo> TNormtundideInfo::CreateSum(const std::shared_ptr<TNormtundideInfo>& a,
                                                              const std::shared_ptr<TNormtundideInfo>& b) {
  // A missing side is read as this all-zero object, so two nullptr arguments still give a new
  // object of zeros, not nullptr.
  const TNormtundideInfo zero;
  const TNormtundideInfo& x = a ? *a : zero;
  const TNormtundideInfo& y = b ? *b : zero;
  auto sum = std::make_shared<TNormtundideInfo>();
  sum->Normtunnid = AddWrapping(x.Normtunnid, y.Normtunnid);
  sum->BaasNorm = AddWrapping(x.BaasNorm, y.BaasNorm);
  sum->PyhadeVahendus = AddWrapping(x.PyhadeVahendus, y.PyhadeVahendus);
  sum->NormiVahendavad = AddWrapping(x.NormiVahendavad, y.NormiVahendavad);
  sum->Puhkus = AddWrapping(x.Puhkus, y.Puhkus);
  sum->Haigus = AddWrapping(x.Haigus, y.Haigus);
  return sum;
}

// The remaining norm is negated in unsigned arithmetic, because negating the lowest 32-bit value
// as signed would overflow; 90 minutes left are kept as -90.
TYletundideInfo::TYletundideInfo(INormtunnid norm, ITootunnid yletunnid, ITootunnid tooluus, ITootunnid yleTasu,
                                 std::int32_t jaak)
    : norm_(std::move(norm)),
      yletunnid_(std::move(yletunnid)),
      tooluus_(std::move(tooluus)),
      yleTasu_(std::move(yleTasu)),
      miinusJaak_(static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(jaak))) {}

std::int32_t TYletundideInfo::GetYletundeKokku() const { return yletunnid_ ? yletunnid_->GetKokku() : miinusJaak_; }

// The base class takes the overtime before the downtime, this constructor the downtime first. Both
// have the same type, so swapped arguments would still compile.
TPerioodiYletundideInfo::TPerioodiYletundideInfo(vix::TIntDate alates, vix::TIntDate kuni, INormtunnid norm,
                                                 ITootunnid tooluus, ITootunnid yletunnid, ITootunnid yleTasu,
                                                 std::int32_t jaak)
    : TYletundideInfo(std::move(norm), std::move(yletunnid), std::move(tooluus), std::move(yleTasu), jaak),
      alates_(alates),
      kuni_(kuni) {}

std::shared_ptr<TPerioodiYletundideInfo> TPerioodiYletundideInfo::CreateForPeriod(
    vix::TIntDate alates, vix::TIntDate kuni, INormtunnid norm, ITootunnid tooluus, ITootunnid yletunnid,
    ITootunnid yleTasu, std::int32_t jaak) {
  return std::make_shared<TPerioodiYletundideInfo>(alates, kuni, std::move(norm), std::move(tooluus),
                                                   std::move(yletunnid), std::move(yleTasu), jaak);
}

}  // namespace qor
