// The schedule questions of contract annexes and contracts: hours, counts and extra pays
// over the annexes' month caches, and the contract's sums over its annexes.
#include <optional>

#include "lib/months.h"
#include "model/ids.h"
#include "model/registers.h"
#include "schedule/bolisatasu.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/grsnapshot.h"
#include "schedule/kehtivus.h"
#include "schedule/kuugraafik.h"
#include "schedule/matchers.h"
#include "schedule/normhours.h"
#include "schedule/scheduleinternal.h"

namespace qor {

using namespace vix::opf;
using vix::TIntDate;

namespace {

// The requested range clipped to the annex, with its ownership flags; false when empty.
bool clip(TBOToolepinguLisa& lisa, TIntDate alates, TIntDate kuni, TIntDate& a, TIntDate& b, std::uint8_t& flags) {
  a = alates;
  b = kuni;
  lisa.ClipPeriod(a, b, flags);
  return !(kuni < a || b < alates || b < a);
}

}  // namespace

// -- The annex ------------------------------------------------------------------------------

ITootunnid TBOToolepinguLisa::GetTootunnid(TIntDate alates, TIntDate kuni, ITootajaFilterMatcher* matcher) {
  TIntDate a = 0, b = 0;
  std::uint8_t flags = 0;
  if (!clip(*this, alates, kuni, a, b, flags)) return nullptr;
  ITootajaFilterMatcher* m = matcher ? matcher : SharedTootunnidFilter().get();
  ReadAheadRange(a, b, false);
  ITootunnid result;
  vix::lib::ForEachMonth(a, b, [&](TIntDate p1, TIntDate p2, int aasta, int kuu) {
    // Each month part under its own flags: the range's end flags apply at the annex's
    // end only, so a night shift across a month boundary inside the range counts once.
    std::uint8_t osaFlags = 0;
    ClipPeriod(p1, p2, osaFlags);
    if (const ILepingulisaKuuGraafik g = GetKuuGraafik(aasta, kuu))
      AddInto(result, g->GetRangeTootunnid(p1, p2, osaFlags, m));
  });
  return result;
}

ITootunnid TBOToolepinguLisa::GetTooluusiTunnid(TIntDate alates, TIntDate kuni) {
  return GetTootunnid(alates, kuni, SharedTooluusFilter().get());
}

int TBOToolepinguLisa::CountGrItems(int kind, TIntDate alates, TIntDate kuni, ITootajaFilterMatcher* matcher) {
  if (kind < 0 || kind > 2) return 0;
  TIntDate a = 0, b = 0;
  std::uint8_t flags = 0;
  if (!clip(*this, alates, kuni, a, b, flags)) return 0;
  ITootajaFilterMatcher* m = matcher ? matcher : SharedTootunnidFilter().get();
  int count = 0;
  std::optional<std::uint8_t> previous;
  vix::lib::ForEachMonth(a, b, [&](TIntDate p1, TIntDate p2, int aasta, int kuu) {
    // Each month part under its own flags (the annex's end flags apply at its end only),
    // and a night shift across a month boundary inside the range is counted once.
    std::uint8_t osaFlags = 0;
    ClipPeriod(p1, p2, osaFlags);
    const std::uint8_t used = previous ? NextCountPartFlags(*previous, osaFlags) : osaFlags;
    previous = osaFlags;
    if (const ILepingulisaKuuGraafik g = GetKuuGraafik(aasta, kuu)) count += g->CountByKind(kind, p1, p2, used, m);
  });
  return count;
}

ILisatasudeSumma TBOToolepinguLisa::GetLisatatasudeSumma(TIntDate alates, TIntDate kuni,
                                                         ITootajaFilterMatcher* matcher) {
  auto result = std::make_shared<TLisatasudeSumma>();
  if (!ForEachLisatasu(alates, kuni, matcher, [&](const IBOLisatasu& l) { result->AddLisatasu(l); })) return nullptr;
  return result;
}

vix::Currency TBOToolepinguLisa::GetLisatatasudRahas(TIntDate alates, TIntDate kuni, ITootajaFilterMatcher* matcher) {
  vix::Currency total;
  ForEachLisatasu(alates, kuni, matcher, [&](const IBOLisatasu& l) { total += l->Summa(); });
  return total;
}

bool TBOToolepinguLisa::ForEachLisatasu(TIntDate alates, TIntDate kuni, ITootajaFilterMatcher* matcher,
                                        const std::function<void(const IBOLisatasu&)>& f) {
  TIntDate a = alates, b = kuni;
  if (!ClipToValidity(Alates(), Kuni(), a, b)) return false;
  vix::lib::ForEachMonth(a, b, [&](TIntDate p1, TIntDate p2, int aasta, int kuu) {
    const IBOList<TBOLisatasu> list = GetKuuLisatasud(aasta, kuu);
    for (int i = 0; list && i < list->GetCount(); ++i) {
      const IBOLisatasu l = list->GetItem(i);
      const TIntDate paev = l->Kuupaev();
      if (paev < p1 || paev > p2) continue;
      if (matcher && !matcher->MatchesLisatasu(l)) continue;
      f(l);
    }
  });
  return true;
}

IGraafikugaObjektPtr TBOToolepinguLisa::GetGraafikugaObjekt(const IBOSnapshotName& plan, TIntDate alates,
                                                            TIntDate kuni) {
  const IBOToolepinguLisa self = std::static_pointer_cast<TBOToolepinguLisa>(SharedThis());
  if (!IsLivePlan(plan)) return TLepingulisaGraafikuSnapshot::CreateForAnnex(plan, self, alates, kuni);
  return self;
}

IPerioodiSummad TBOToolepinguLisa::GetPerioodiSummad(TIntDate alates, TIntDate kuni) {
  const IBOTooleping leping = Tooleping();
  return leping ? leping->GetPerioodiSummad(alates, kuni) : nullptr;
}

IPerioodiYletunnid TBOToolepinguLisa::GetPerioodiYletunnid(int aasta, int kuu) {
  const IBOTooleping leping = Tooleping();
  return leping ? leping->GetPerioodiYletunnid(aasta, kuu) : nullptr;
}

IPuhkuseSaldo TBOToolepinguLisa::GetPuhkuseSaldo(TIntDate kuupaev) {
  const IBOTooleping leping = Tooleping();
  return leping ? leping->GetPuhkuseSaldo(kuupaev) : nullptr;
}

INormtunnid TBOToolepinguLisa::GetNormtooaeg(TIntDate alates, TIntDate kuni) {
  return ArvutaNormtooaeg(*this, alates, kuni);
}

ITootunnid TBOToolepinguLisa::GetPyhadeTunnid(TIntDate alates, TIntDate kuni, ITootajaFilterMatcher* matcher) {
  return ArvutaPyhadeTunnid(*this, alates, kuni, matcher);
}

ITootunnid TBOToolepinguLisa::GetPlaneeritudTunnid(TIntDate alates, TIntDate kuni, ITootajaFilterMatcher* matcher) {
  return ArvutaPlaneeritudTunnid(*this, alates, kuni, matcher);
}

// -- The contract ---------------------------------------------------------------------------

namespace {

// The first non-nullptr answer of the overlapping annexes with the further ones added.
template <class Ask>
ITootunnid sumTootunnid(TBOTooleping& leping, TIntDate alates, TIntDate kuni, Ask&& ask) {
  ITootunnid result;
  leping.ForEachLisa(alates, kuni,
                     [&](const IBOToolepinguLisa& l, TIntDate c1, TIntDate c2) { AddInto(result, ask(*l, c1, c2)); });
  return result;
}

}  // namespace

ITootunnid TBOTooleping::GetTootunnid(TIntDate alates, TIntDate kuni, ITootajaFilterMatcher* matcher) {
  return sumTootunnid(*this, alates, kuni,
                      [&](TBOToolepinguLisa& l, TIntDate c1, TIntDate c2) { return l.GetTootunnid(c1, c2, matcher); });
}

ITootunnid TBOTooleping::GetTooluusiTunnid(TIntDate alates, TIntDate kuni) {
  return sumTootunnid(*this, alates, kuni,
                      [&](TBOToolepinguLisa& l, TIntDate c1, TIntDate c2) { return l.GetTooluusiTunnid(c1, c2); });
}

ITootunnid TBOTooleping::GetPyhadeTunnid(TIntDate alates, TIntDate kuni, ITootajaFilterMatcher* matcher) {
  return sumTootunnid(*this, alates, kuni, [&](TBOToolepinguLisa& l, TIntDate c1, TIntDate c2) {
    return l.GetPyhadeTunnid(c1, c2, matcher);
  });
}

ITootunnid TBOTooleping::GetPlaneeritudTunnid(TIntDate alates, TIntDate kuni, ITootajaFilterMatcher* matcher) {
  return sumTootunnid(*this, alates, kuni, [&](TBOToolepinguLisa& l, TIntDate c1, TIntDate c2) {
    return l.GetPlaneeritudTunnid(c1, c2, matcher);
  });
}

INormtunnid TBOTooleping::GetNormtooaeg(TIntDate alates, TIntDate kuni) {
  INormtunnid result;
  bool first = true;
  ForEachLisa(alates, kuni, [&](const IBOToolepinguLisa& l, TIntDate c1, TIntDate c2) {
    const INormtunnid part = l->GetNormtooaeg(c1, c2);
    result = first ? part : TNormtundideInfo::CreateSum(result, part);
    first = false;
  });
  return result;
}

int TBOTooleping::CountGrItems(int kind, TIntDate alates, TIntDate kuni, ITootajaFilterMatcher* matcher) {
  int count = 0;
  ForEachLisa(alates, kuni, [&](const IBOToolepinguLisa& l, TIntDate c1, TIntDate c2) {
    count += l->CountGrItems(kind, c1, c2, matcher);
  });
  return count;
}

ILisatasudeSumma TBOTooleping::GetLisatatasudeSumma(TIntDate alates, TIntDate kuni, ITootajaFilterMatcher* matcher) {
  ILisatasudeSumma result;
  ForEachLisa(alates, kuni, [&](const IBOToolepinguLisa& l, TIntDate c1, TIntDate c2) {
    const ILisatasudeSumma part = l->GetLisatatasudeSumma(c1, c2, matcher);
    if (!part) return;
    if (!result)
      result = part;
    else
      result->AddSummad(part);
  });
  return result;
}

vix::Currency TBOTooleping::GetLisatatasudRahas(TIntDate alates, TIntDate kuni, ITootajaFilterMatcher* matcher) {
  vix::Currency total;
  ForEachLisa(alates, kuni, [&](const IBOToolepinguLisa& l, TIntDate c1, TIntDate c2) {
    total += l->GetLisatatasudRahas(c1, c2, matcher);
  });
  return total;
}

IGraafikugaObjektPtr TBOTooleping::GetGraafikugaObjekt(const IBOSnapshotName& plan, TIntDate alates, TIntDate kuni) {
  const IBOTooleping self = std::static_pointer_cast<TBOTooleping>(SharedThis());
  if (!IsLivePlan(plan)) return TToolepinguGraafikuSnapshot::CreateForContract(plan, self, alates, kuni);
  return self;
}

IPerioodiSummad TBOTooleping::GetPerioodiSummad(TIntDate alates, TIntDate kuni) {
  return std::make_shared<TGraafikuSummad>(std::static_pointer_cast<TBOTooleping>(SharedThis()), alates, kuni);
}

}  // namespace qor
