// Overtime of annexes and contracts: the norm counted down through the schedule in time
// order, the minutes after it was used up being overtime.
#include <algorithm>

#include "lib/intdate.h"
#include "lib/months.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/grsnapshot.h"
#include "schedule/kehtivus.h"
#include "schedule/kuugraafik.h"
#include "schedule/matchers.h"
#include "schedule/normtunnid.h"
#include "schedule/scheduleinternal.h"

namespace qor {

using vix::NoDate;
using vix::TIntDate;

namespace {

// The norm to count down: a negative norm has nothing to use up.
std::uint32_t remainingOf(const INormtunnid& norm) {
  return static_cast<std::uint32_t>(std::max(norm->GetNormtunnid(), 0));
}

// `total` lowered by `part`'s minutes, 0 when they are more.
std::uint32_t lowered(std::uint32_t total, const ITootunnid& part) {
  if (!part) return total;
  const std::int64_t rest = static_cast<std::int64_t>(total) - part->GetKokku();
  return rest > 0 ? static_cast<std::uint32_t>(rest) : 0;
}

// Steps 4 to 6 of the overtime: when nothing was counted as overtime and the norm was
// not used up, the downtime and the overtime-pay-type hours lower the rest.
template <class Owner>
IYletunnid finish(Owner& owner, TIntDate a, TIntDate b, const INormtunnid& norm, const ITootunnid& yletunnid,
                  std::uint32_t remaining) {
  ITootunnid tooluus, yleTasu;
  if (!(yletunnid && yletunnid->GetKokku() != 0) && remaining != 0) {
    tooluus = owner.GetTooluusiTunnid(a, b);
    remaining = lowered(remaining, tooluus);
    yleTasu = owner.GetTootunnid(a, b, SharedYleHTasuliigigaFilter().get());
    remaining = lowered(remaining, yleTasu);
  }
  return TPerioodiYletundideInfo::CreateForPeriod(a, b, norm, tooluus, yletunnid, yleTasu,
                                                  static_cast<std::int32_t>(remaining));
}

}  // namespace

// -- The annex ------------------------------------------------------------------------------

ITootunnid TBOToolepinguLisa::CountdownMinutes(std::uint32_t& remaining, TIntDate alates, TIntDate kuni,
                                               ITootajaFilterMatcher* matcher) {
  TIntDate a = alates, b = kuni;
  std::uint8_t flags = 0;
  ClipPeriod(a, b, flags);
  ReadAheadRange(a, b, false);
  ITootunnid result;
  vix::lib::ForEachMonth(a, b, [&](TIntDate p1, TIntDate p2, int aasta, int kuu) {
    // Each part's own flags: only the annex's own ends change them.
    std::uint8_t osaFlags = 0;
    ClipPeriod(p1, p2, osaFlags);
    const ILepingulisaKuuGraafik g = GetKuuGraafik(aasta, kuu);
    if (!g) return;
    const ITootunnid x = g->CountdownRange(remaining, p1, p2, osaFlags, matcher);
    if (remaining == 0) AddInto(result, x);
  });
  return result;
}

ITootunnid TBOToolepinguLisa::CountdownMinutesSnapshot(std::uint32_t& remaining, TIntDate alates, TIntDate kuni,
                                                       ITootajaFilterMatcher* matcher, const IBOSnapshotName& plan) {
  TIntDate a = alates, b = kuni;
  std::uint8_t flags = 0;
  ClipPeriod(a, b, flags);
  ITootunnid result;
  vix::lib::ForEachMonth(a, b, [&](TIntDate p1, TIntDate p2, int aasta, int kuu) {
    const ILepingulisaKuuGraafik g = GetPlaaniKuuGraafik(aasta, kuu, plan);
    if (!g) return;
    std::uint8_t osaFlags = 0;
    ClipPeriod(p1, p2, osaFlags);
    const ITootunnid x = g->CountdownRange(remaining, p1, p2, osaFlags, matcher);
    if (remaining == 0) AddInto(result, x);
  });
  return result;
}

vix::TDateTime TBOToolepinguLisa::FindZeroPoint(std::uint32_t& remaining, TIntDate alates, TIntDate kuni,
                                                std::uint8_t flags, ITootajaFilterMatcher* matcher) {
  TIntDate a = alates, b = kuni;
  std::uint8_t clipped = 0;
  ClipPeriod(a, b, clipped);
  vix::TDateTime result = NoDate;
  vix::lib::ForEachMonth(a, b, [&](TIntDate p1, TIntDate p2, int aasta, int kuu) {
    if (remaining == 0) return;
    if (const ILepingulisaKuuGraafik g = GetKuuGraafik(aasta, kuu))
      result = g->FindZeroPointInRange(remaining, p1, p2, flags, matcher);
  });
  return result;
}

IYletunnid TBOToolepinguLisa::GetYletunnid(TIntDate alates, TIntDate kuni, const INormtunnid& norm) {
  TIntDate a = alates, b = kuni;
  std::uint8_t flags = 0;
  ClipPeriod(a, b, flags);
  if (kuni < a || b < alates || b < a || !norm) return nullptr;
  std::uint32_t remaining = remainingOf(norm);
  const ITootunnid yletunnid = CountdownMinutes(remaining, a, b, SharedYleHLeidmiseksFilter().get());
  return finish(*this, a, b, norm, yletunnid, remaining);
}

// -- The contract ---------------------------------------------------------------------------

IYletunnid TBOTooleping::GetYletunnid(TIntDate alates, TIntDate kuni, const INormtunnid& norm) {
  TIntDate a = alates, b = kuni;
  if (!norm || !ClipToValidity(Alates(), Kuni(), a, b)) return nullptr;
  std::uint32_t remaining = remainingOf(norm);
  ITootunnid yletunnid;
  ForEachLisa(a, b, [&](const IBOToolepinguLisa& l, TIntDate c1, TIntDate c2) {
    const ITootunnid x = l->CountdownMinutes(remaining, c1, c2, SharedYleHLeidmiseksFilter().get());
    if (remaining == 0) AddInto(yletunnid, x);
  });
  return finish(*this, a, b, norm, yletunnid, remaining);
}

IPerioodiYletunnid TBOTooleping::GetPerioodiYletunnid(int aasta, int kuu) {
  TIntDate a = NoDate, b = NoDate;
  GetYleHPerioodiPiirid(aasta, kuu, a, b);
  if (a == NoDate || b == NoDate) return nullptr;
  return std::static_pointer_cast<TPerioodiYletundideInfo>(GetYletunnid(a, b, GetNormtooaeg(a, b)));
}

// -- Plan views -----------------------------------------------------------------------------
// The range split at the plan's bounds: the plan's months count down inside it, the live
// ones outside, pieces in date order.

IYletunnid TLepingulisaGraafikuSnapshot::GetYletunnid(TIntDate alates, TIntDate kuni, const INormtunnid& norm) {
  TIntDate a = alates, b = kuni;
  std::uint8_t flags = 0;
  annex_->ClipPeriod(a, b, flags);
  if (kuni < a || b < alates || b < a || !norm) return nullptr;
  std::uint32_t remaining = remainingOf(norm);
  ITootunnid yletunnid;
  Allikas().ForEachPiece(a, b, [&](TIntDate p1, TIntDate p2, const IBOSnapshotName& plan) {
    ITootajaFilterMatcher* m = SharedYleHLeidmiseksFilter().get();
    const ITootunnid x = plan ? annex_->CountdownMinutesSnapshot(remaining, p1, p2, m, plan)
                              : annex_->CountdownMinutes(remaining, p1, p2, m);
    if (remaining == 0) AddInto(yletunnid, x);
  });
  return finish(*this, a, b, norm, yletunnid, remaining);
}

IPerioodiYletunnid TLepingulisaGraafikuSnapshot::GetPerioodiYletunnid(int aasta, int kuu) {
  TIntDate a = NoDate, b = NoDate;
  annex_->GetYleHPerioodiPiirid(aasta, kuu, a, b);
  if (a == NoDate || b == NoDate || !leping_) return nullptr;
  // the period's sums of the contract's view of the same plan
  const IGraafikugaObjektPtr view =
      TToolepinguGraafikuSnapshot::CreateForContract(GetSnapshotName(), leping_, GetAlates(), GetKuni());
  return std::static_pointer_cast<TPerioodiYletundideInfo>(view->GetPerioodiSummad(a, b)->GetYletunnid());
}

IYletunnid TToolepinguGraafikuSnapshot::GetYletunnid(TIntDate alates, TIntDate kuni, const INormtunnid& norm) {
  TIntDate a = alates, b = kuni;
  if (!norm || !ClipToValidity(leping_->Alates(), leping_->Kuni(), a, b)) return nullptr;
  std::uint32_t remaining = remainingOf(norm);
  ITootunnid yletunnid;
  leping_->ForEachLisa(a, b, [&](const IBOToolepinguLisa& l, TIntDate c1, TIntDate c2) {
    Allikas().ForEachPiece(c1, c2, [&](TIntDate p1, TIntDate p2, const IBOSnapshotName& plan) {
      ITootajaFilterMatcher* m = SharedYleHLeidmiseksFilter().get();
      const ITootunnid x =
          plan ? l->CountdownMinutesSnapshot(remaining, p1, p2, m, plan) : l->CountdownMinutes(remaining, p1, p2, m);
      if (remaining == 0) AddInto(yletunnid, x);
    });
  });
  return finish(*this, a, b, norm, yletunnid, remaining);
}

IPerioodiYletunnid TToolepinguGraafikuSnapshot::GetPerioodiYletunnid(int aasta, int kuu) {
  TIntDate a = NoDate, b = NoDate;
  leping_->GetYleHPerioodiPiirid(aasta, kuu, a, b);
  if (a == NoDate || b == NoDate) return nullptr;
  return std::static_pointer_cast<TPerioodiYletundideInfo>(GetYletunnid(a, b, GetNormtooaeg(a, b)));
}

}  // namespace qor
