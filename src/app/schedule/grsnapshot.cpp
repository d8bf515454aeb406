// Plan views of an annex and of a contract.
#include "schedule/grsnapshot.h"

#include <optional>

#include "lib/months.h"
#include "model/boisik.h"
#include "model/puudumised.h"
#include "schedule/analyytikakombinatsioonid.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/kuugraafik.h"
#include "schedule/matchers.h"
#include "schedule/puhkusesaldoarvutus.h"

namespace qor {

using namespace vix::opf;
using vix::TIntDate;

TBaseSnapshotGraafikugaObject::TBaseSnapshotGraafikugaObject(IBOSnapshotName plan, TIntDate alates, TIntDate kuni)
    : plan_(std::move(plan)), alates_(alates), kuni_(kuni) {}

TGraafikuAllikas TBaseSnapshotGraafikugaObject::Allikas() const {
  TGraafikuAllikas allikas;
  allikas.Plan = plan_;
  allikas.Alates = alates_;
  allikas.Kuni = kuni_;
  return allikas;
}

IPerioodiSummad TBaseSnapshotGraafikugaObject::GetPerioodiSummad(TIntDate alates, TIntDate kuni) {
  return std::make_shared<TGraafikuSummad>(shared_from_this(), alates, kuni);
}

// -- The annex's view -----------------------------------------------------------------------

namespace {

// The requested range clipped to the annex, with its ownership flags; false when empty.
bool clipToAnnex(TBOToolepinguLisa& lisa, TIntDate alates, TIntDate kuni, TIntDate& a, TIntDate& b,
                 std::uint8_t& flags) {
  a = alates;
  b = kuni;
  lisa.ClipPeriod(a, b, flags);
  return !(kuni < a || b < alates || b < a);
}

}  // namespace

TLepingulisaGraafikuSnapshot::TLepingulisaGraafikuSnapshot(IBOSnapshotName plan, IBOToolepinguLisa annex,
                                                           TIntDate alates, TIntDate kuni)
    : TBaseSnapshotGraafikugaObject(std::move(plan), alates, kuni), annex_(std::move(annex)) {
  leping_ = annex_->Tooleping();
}

std::shared_ptr<TLepingulisaGraafikuSnapshot> TLepingulisaGraafikuSnapshot::CreateForAnnex(
    const IBOSnapshotName& plan, const IBOToolepinguLisa& annex, TIntDate alates, TIntDate kuni) {
  return std::make_shared<TLepingulisaGraafikuSnapshot>(plan, annex, alates, kuni);
}

INormtunnid TLepingulisaGraafikuSnapshot::GetNormtooaeg(TIntDate alates, TIntDate kuni) {
  TGraafikuAllikas allikas = Allikas();
  allikas.Tootunnid = [this](TIntDate a, TIntDate b, ITootajaFilterMatcher* m) { return GetTootunnid(a, b, m); };
  return ArvutaNormtooaeg(*annex_, alates, kuni, allikas);
}

ITootunnid TLepingulisaGraafikuSnapshot::GetTooluusiTunnid(TIntDate alates, TIntDate kuni) {
  return GetTootunnid(alates, kuni, SharedTooluusFilter().get());
}

ITootunnid TLepingulisaGraafikuSnapshot::GetTootunnid(TIntDate alates, TIntDate kuni, ITootajaFilterMatcher* matcher) {
  TIntDate a = 0, b = 0;
  std::uint8_t flags = 0;
  if (!clipToAnnex(*annex_, alates, kuni, a, b, flags)) return nullptr;
  ITootajaFilterMatcher* m = matcher ? matcher : SharedTootunnidFilter().get();
  ITootunnid result;
  Allikas().ForEachPiece(a, b, [&](TIntDate p1, TIntDate p2, const IBOSnapshotName& plan) {
    if (!plan) {
      AddInto(result, annex_->GetTootunnid(p1, p2, matcher));
      return;
    }
    vix::lib::ForEachMonth(p1, p2, [&](TIntDate k1, TIntDate k2, int aasta, int kuu) {
      if (const ILepingulisaKuuGraafik g = annex_->GetPlaaniKuuGraafik(aasta, kuu, plan))
        AddInto(result, g->GetRangeTootunnid(k1, k2, flags, m));
    });
  });
  return result;
}

ITootunnid TLepingulisaGraafikuSnapshot::GetPyhadeTunnid(TIntDate alates, TIntDate kuni,
                                                         ITootajaFilterMatcher* matcher) {
  return ArvutaPyhadeTunnid(*annex_, alates, kuni, matcher, Allikas());
}

int TLepingulisaGraafikuSnapshot::CountGrItems(int kind, TIntDate alates, TIntDate kuni,
                                               ITootajaFilterMatcher* matcher) {
  if (kind < 0 || kind > 2) return 0;
  TIntDate a = 0, b = 0;
  std::uint8_t flags = 0;
  if (!clipToAnnex(*annex_, alates, kuni, a, b, flags)) return 0;
  ITootajaFilterMatcher* m = matcher ? matcher : SharedTootunnidFilter().get();
  int count = 0;
  Allikas().ForEachPiece(a, b, [&](TIntDate p1, TIntDate p2, const IBOSnapshotName& plan) {
    if (!plan) {
      count += annex_->CountGrItems(kind, p1, p2, matcher);
      return;
    }
    // The month parts counted as the annex counts them (TBOToolepinguLisa::CountGrItems).
    std::optional<std::uint8_t> previous;
    vix::lib::ForEachMonth(p1, p2, [&](TIntDate k1, TIntDate k2, int aasta, int kuu) {
      std::uint8_t osaFlags = 0;
      annex_->ClipPeriod(k1, k2, osaFlags);
      const std::uint8_t used = previous ? NextCountPartFlags(*previous, osaFlags) : osaFlags;
      previous = osaFlags;
      if (const ILepingulisaKuuGraafik g = annex_->GetPlaaniKuuGraafik(aasta, kuu, plan))
        count += g->CountByKind(kind, k1, k2, used, m);
    });
  });
  return count;
}

ILisatasudeSumma TLepingulisaGraafikuSnapshot::GetLisatatasudeSumma(TIntDate alates, TIntDate kuni,
                                                                    ITootajaFilterMatcher* matcher) {
  return annex_->GetLisatatasudeSumma(alates, kuni, matcher);
}

ITootunnid TLepingulisaGraafikuSnapshot::GetPlaneeritudTunnid(TIntDate alates, TIntDate kuni,
                                                              ITootajaFilterMatcher* matcher) {
  return annex_->GetPlaneeritudTunnid(alates, kuni, matcher);
}

IAnalyytikaKombinatsioonidPtr TLepingulisaGraafikuSnapshot::GetAnalyytikaKombinatsioonid(
    TIntDate alates, TIntDate kuni, const TOrderOfGrAnalyysLevels& levels, const IAnalyytikaKombinatsioonidPtr& root) {
  TIntDate a = 0, b = 0;
  std::uint8_t flags = 0;
  if (!clipToAnnex(*annex_, alates, kuni, a, b, flags)) return nullptr;
  IAnalyytikaKombinatsioonidPtr result = root;
  Allikas().ForEachPiece(a, b, [&](TIntDate p1, TIntDate p2, const IBOSnapshotName& plan) {
    if (!plan) {
      if (IAnalyytikaKombinatsioonidPtr r = annex_->GetAnalyytikaKombinatsioonid(p1, p2, levels, result))
        result = std::move(r);
      return;
    }
    if (!result)
      result = CreateRootAnalyytikaKombinatsioon(levels, "TLepingulisaGraafikuSnapshot.GetAnalyytikaKombinatsioonid");
    vix::lib::ForEachMonth(p1, p2, [&](TIntDate k1, TIntDate k2, int aasta, int kuu) {
      const ILepingulisaKuuGraafik g = annex_->GetPlaaniKuuGraafik(aasta, kuu, plan);
      int first = 0, last = -1;
      if (!g || !g->GetIndexRange(k1, k2, flags, first, last)) return;
      for (int i = first; i <= last; ++i) result->AddGrItem(g->GetItem(i));
    });
  });
  return result;
}

IAnalyytikaKombinatsioonidPtr TLepingulisaGraafikuSnapshot::GetLisatasuKombinatsioonid(
    TIntDate alates, TIntDate kuni, const TOrderOfGrAnalyysLevels& levels, const IAnalyytikaKombinatsioonidPtr& root) {
  return annex_->GetLisatasuKombinatsioonid(alates, kuni, levels, root);
}

IPuhkuseSaldo TLepingulisaGraafikuSnapshot::GetPuhkuseSaldo(TIntDate kuupaev) {
  if (!leping_) return nullptr;
  return TToolepinguGraafikuSnapshot::CreateForContract(GetSnapshotName(), leping_, GetAlates(), GetKuni())
      ->GetPuhkuseSaldo(kuupaev);
}

IGraafikugaObjektPtr TLepingulisaGraafikuSnapshot::GetGraafikugaObjekt(const IBOSnapshotName& plan, TIntDate alates,
                                                                       TIntDate kuni) {
  return annex_->GetGraafikugaObjekt(plan, alates, kuni);
}

IBOList<TBOGraafikuItem> TLepingulisaGraafikuSnapshot::GetGraafik(TIntDate alates, TIntDate kuni,
                                                                  ITootajaFilterMatcher* matcher) {
  TIntDate a = alates, b = kuni;
  std::uint8_t flags = 0;
  if (!clipToAnnex(*annex_, alates, kuni, a, b, flags)) return nullptr;
  auto result = std::make_shared<TBaseBOList<TBOGraafikuItem>>();
  Allikas().ForEachPiece(a, b, [&](TIntDate p1, TIntDate p2, const IBOSnapshotName& plan) {
    const IBOList<TBOGraafikuItem> part =
        plan ? annex_->GetPlaaniGraafik(plan, p1, p2, matcher) : annex_->GetGraafik(p1, p2, matcher);
    for (int i = 0; part && i < part->GetCount(); ++i) result->Add(part->GetItem(i));
  });
  return result;
}

void TLepingulisaGraafikuSnapshot::GetYleHPerioodiPiirid(int aasta, int kuu, TIntDate& alates, TIntDate& kuni) {
  annex_->GetYleHPerioodiPiirid(aasta, kuu, alates, kuni);
}

void TLepingulisaGraafikuSnapshot::ResetPaev(TIntDate kuupaev) { annex_->ResetPaev(kuupaev); }

// -- The contract's view --------------------------------------------------------------------

TToolepinguGraafikuSnapshot::TToolepinguGraafikuSnapshot(IBOSnapshotName plan, IBOTooleping contract, TIntDate alates,
                                                         TIntDate kuni)
    : TBaseSnapshotGraafikugaObject(std::move(plan), alates, kuni), leping_(std::move(contract)) {}

std::shared_ptr<TToolepinguGraafikuSnapshot> TToolepinguGraafikuSnapshot::CreateForContract(
    const IBOSnapshotName& plan, const IBOTooleping& contract, TIntDate alates, TIntDate kuni) {
  return std::make_shared<TToolepinguGraafikuSnapshot>(plan, contract, alates, kuni);
}

template <class F>
void TToolepinguGraafikuSnapshot::ForEachLisaView(TIntDate alates, TIntDate kuni, F&& f) {
  leping_->ForEachLisa(alates, kuni, [&](const IBOToolepinguLisa& l, TIntDate c1, TIntDate c2) {
    TLepingulisaGraafikuSnapshot view(GetSnapshotName(), l, GetAlates(), GetKuni());
    f(view, c1, c2);
  });
}

template <class Ask>
ITootunnid TToolepinguGraafikuSnapshot::SumViews(TIntDate alates, TIntDate kuni, Ask&& ask) {
  ITootunnid result;
  ForEachLisaView(alates, kuni,
                  [&](TLepingulisaGraafikuSnapshot& v, TIntDate c1, TIntDate c2) { AddInto(result, ask(v, c1, c2)); });
  return result;
}

INormtunnid TToolepinguGraafikuSnapshot::GetNormtooaeg(TIntDate alates, TIntDate kuni) {
  INormtunnid result;
  bool first = true;
  ForEachLisaView(alates, kuni, [&](TLepingulisaGraafikuSnapshot& v, TIntDate c1, TIntDate c2) {
    const INormtunnid part = v.GetNormtooaeg(c1, c2);
    result = first ? part : TNormtundideInfo::CreateSum(result, part);
    first = false;
  });
  return result;
}

ITootunnid TToolepinguGraafikuSnapshot::GetTooluusiTunnid(TIntDate alates, TIntDate kuni) {
  return SumViews(alates, kuni, [&](TLepingulisaGraafikuSnapshot& v, TIntDate c1, TIntDate c2) {
    return v.GetTooluusiTunnid(c1, c2);
  });
}

ITootunnid TToolepinguGraafikuSnapshot::GetTootunnid(TIntDate alates, TIntDate kuni, ITootajaFilterMatcher* matcher) {
  return SumViews(alates, kuni, [&](TLepingulisaGraafikuSnapshot& v, TIntDate c1, TIntDate c2) {
    return v.GetTootunnid(c1, c2, matcher);
  });
}

ITootunnid TToolepinguGraafikuSnapshot::GetPyhadeTunnid(TIntDate alates, TIntDate kuni,
                                                        ITootajaFilterMatcher* matcher) {
  return SumViews(alates, kuni, [&](TLepingulisaGraafikuSnapshot& v, TIntDate c1, TIntDate c2) {
    return v.GetPyhadeTunnid(c1, c2, matcher);
  });
}

// The annex views answer their annexes' own planned hours and extra pays, so the
// contract's own sums are the same.
ITootunnid TToolepinguGraafikuSnapshot::GetPlaneeritudTunnid(TIntDate alates, TIntDate kuni,
                                                             ITootajaFilterMatcher* matcher) {
  return leping_->GetPlaneeritudTunnid(alates, kuni, matcher);
}

int TToolepinguGraafikuSnapshot::CountGrItems(int kind, TIntDate alates, TIntDate kuni,
                                              ITootajaFilterMatcher* matcher) {
  int count = 0;
  ForEachLisaView(alates, kuni, [&](TLepingulisaGraafikuSnapshot& v, TIntDate c1, TIntDate c2) {
    count += v.CountGrItems(kind, c1, c2, matcher);
  });
  return count;
}

ILisatasudeSumma TToolepinguGraafikuSnapshot::GetLisatatasudeSumma(TIntDate alates, TIntDate kuni,
                                                                   ITootajaFilterMatcher* matcher) {
  return leping_->GetLisatatasudeSumma(alates, kuni, matcher);
}

IAnalyytikaKombinatsioonidPtr TToolepinguGraafikuSnapshot::GetAnalyytikaKombinatsioonid(
    TIntDate alates, TIntDate kuni, const TOrderOfGrAnalyysLevels& levels, const IAnalyytikaKombinatsioonidPtr& root) {
  IAnalyytikaKombinatsioonidPtr result = root;
  ForEachLisaView(alates, kuni, [&](TLepingulisaGraafikuSnapshot& v, TIntDate c1, TIntDate c2) {
    result = v.GetAnalyytikaKombinatsioonid(c1, c2, levels, result);
  });
  return result;
}

IAnalyytikaKombinatsioonidPtr TToolepinguGraafikuSnapshot::GetLisatasuKombinatsioonid(
    TIntDate alates, TIntDate kuni, const TOrderOfGrAnalyysLevels& levels, const IAnalyytikaKombinatsioonidPtr& root) {
  IAnalyytikaKombinatsioonidPtr result = root;
  ForEachLisaView(alates, kuni, [&](TLepingulisaGraafikuSnapshot& v, TIntDate c1, TIntDate c2) {
    result = v.GetLisatasuKombinatsioonid(c1, c2, levels, result);
  });
  return result;
}

IPuhkuseSaldo TToolepinguGraafikuSnapshot::GetPuhkuseSaldo(TIntDate kuupaev) {
  if (!leping_->IsValidOn(kuupaev)) return nullptr;
  if (puhkuseSaldoCache_ && puhkuseSaldoCache_->GetKuupaev() == kuupaev) return puhkuseSaldoCache_;
  const IBOIsik isik = leping_->Isik();
  TPuhkuseSaldoAllikas allikas;
  // The year before from this view too; the items of each annex live outside the plan's
  // range and the plan's inside it.
  allikas.Eelmine = [this](TIntDate d) { return GetPuhkuseSaldo(d); };
  allikas.Items = [this](const IBOToolepinguLisa& l, TIntDate b, TIntDate d) {
    auto items = std::make_shared<TBaseBOList<TBOGraafikuItem>>();
    Allikas().ForEachPiece(b, d, [&](TIntDate p1, TIntDate p2, const IBOSnapshotName& plan) {
      items->AddList(plan ? l->GetPlaaniGraafik(plan, p1, p2, nullptr) : l->GetGraafik(p1, p2, nullptr));
    });
    return IBOList<TBOGraafikuItem>(items);
  };
  const IPuhkuseSaldo result =
      ArvutaPuhkuseSaldo(*leping_, kuupaev, isik ? isik->GetViimaneSaldo(kuupaev) : nullptr, allikas);
  puhkuseSaldoCache_ = result;
  return result;
}

IGraafikugaObjektPtr TToolepinguGraafikuSnapshot::GetGraafikugaObjekt(const IBOSnapshotName& plan, TIntDate alates,
                                                                      TIntDate kuni) {
  return leping_->GetGraafikugaObjekt(plan, alates, kuni);
}

IBOList<TBOGraafikuItem> TToolepinguGraafikuSnapshot::GetGraafik(TIntDate alates, TIntDate kuni,
                                                                 ITootajaFilterMatcher* matcher) {
  auto result = std::make_shared<TBaseBOList<TBOGraafikuItem>>();
  ForEachLisaView(alates, kuni, [&](TLepingulisaGraafikuSnapshot& v, TIntDate c1, TIntDate c2) {
    result->AddList(v.GetGraafik(c1, c2, matcher));
  });
  return result;
}

void TToolepinguGraafikuSnapshot::GetYleHPerioodiPiirid(int aasta, int kuu, TIntDate& alates, TIntDate& kuni) {
  leping_->GetYleHPerioodiPiirid(aasta, kuu, alates, kuni);
}

void TToolepinguGraafikuSnapshot::ResetPaev(TIntDate kuupaev) { leping_->ResetPaev(kuupaev); }

}  // namespace qor
