// The month cache of a contract annex and the schedule questions read through it.
#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "lib/intdate.h"
#include "lib/months.h"
#include "model/botnhmeetod.h"
#include "model/ids.h"
#include "model/registers.h"
#include "opf/basefilter.h"
#include "opf/dm.h"
#include "schedule/bolisatasu.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/grplaan.h"
#include "schedule/grplaanitems.h"
#include "schedule/kehtivus.h"
#include "schedule/kuugraafik.h"
#include "schedule/matchers.h"
#include "schedule/scheduleinternal.h"

namespace qor {

using namespace vix::opf;
using vix::NoDate;
using vix::TIntDate;

struct TBOToolepinguLisa::TCacheItem {
  ILepingulisaKuuGraafik KuuGraafik;
  TKuuPlaaniOlek PlaaniOlek = kpoPuudub;  // the current plan's state; kpoPuudub: not asked yet
  IBOList<TBOLisatasu> Lisatasud;
  std::vector<ILepingulisaKuuGraafikuPlaan> PlaaniKuuGraafikud;  // saved plans' months fetched so far
  // Plan names the contract saved no month of.
  std::vector<IBOSnapshotName> PuuduvadPlaanid;
};

struct TBOToolepinguLisa::TKuuCache {
  int Kuuvahemik = 0;  // the month number (vix::lib::MonthNumber) of the first element
  std::vector<TCacheItem> Items;
  bool Holds(int monthNo) const {
    return monthNo >= Kuuvahemik && monthNo < Kuuvahemik + static_cast<int>(Items.size());
  }
};

namespace {

constexpr int kFirstYear = 1900, kLastYear = 2100;

bool validMonth(int aasta, int kuu) { return aasta >= kFirstYear && aasta <= kLastYear && kuu >= 1 && kuu <= 12; }

IBOList<TBOGraafikuItem> orNull(const IBOList<TBOGraafikuItem>& list) {
  return list && list->GetCount() > 0 ? list : nullptr;
}

}  // namespace

TBOToolepinguLisa::TBOToolepinguLisa() = default;
TBOToolepinguLisa::~TBOToolepinguLisa() = default;

void TBOToolepinguLisa::ResetCache(int aasta, int kuu) {
  // Dropped after the member is cleared, so that whatever the months' items release
  // cannot reach a half-emptied cache.
  std::unique_ptr<std::map<int, TCacheItem>> droppedAhead = std::move(ahead_);
  droppedAhead.reset();
  MoveWindow(aasta, kuu);
  if (!validMonth(aasta, kuu)) return;
  // Plans loaded for the month read their states again (the cached plan months are gone).
  if (const IBOTooleping leping = Tooleping()) leping->RefreshKuuPlaanid(aasta, kuu);
}

void TBOToolepinguLisa::MoveWindow(int aasta, int kuu) {
  std::unique_ptr<TKuuCache> dropped = std::move(cache_);
  dropped.reset();
  if (!validMonth(aasta, kuu)) return;

  const int asked = vix::lib::MonthNumber(aasta, kuu);
  const int periood = YleHPeriood();
  TIntDate pAlates = NoDate, pKuni = NoDate;
  if (periood >= 1 && periood <= 12) ArvutaYleHPeriood(aasta, kuu, pAlates, pKuni);
  auto cache = std::make_unique<TKuuCache>();
  int length = 1;
  cache->Kuuvahemik = asked;
  if (pAlates != NoDate) {
    cache->Kuuvahemik = vix::lib::MonthNumber(pAlates) - periood;
    if (Alates() != NoDate) cache->Kuuvahemik = std::max(cache->Kuuvahemik, vix::lib::MonthNumber(Alates()));
    length = 3 * periood;
    if (Kuni() != NoDate && vix::lib::MonthNumber(Kuni()) - cache->Kuuvahemik < length)
      length = std::max(vix::lib::MonthNumber(Kuni()) - cache->Kuuvahemik + 1, 1);
  }
  cache->Items.resize(static_cast<size_t>(length));
  // The read-ahead months the window holds now are kept there.
  if (ahead_)
    for (auto it = ahead_->begin(); it != ahead_->end();) {
      if (cache->Holds(it->first)) {
        cache->Items[static_cast<size_t>(it->first - cache->Kuuvahemik)] = std::move(it->second);
        it = ahead_->erase(it);
      } else {
        ++it;
      }
    }
  cache_ = std::move(cache);
}

TBOToolepinguLisa::TCacheItem* TBOToolepinguLisa::HeldItem(int aasta, int kuu) const {
  if (!validMonth(aasta, kuu)) return nullptr;
  const int m = vix::lib::MonthNumber(aasta, kuu);
  if (cache_ && cache_->Holds(m)) return &cache_->Items[static_cast<size_t>(m - cache_->Kuuvahemik)];
  if (ahead_)
    if (const auto it = ahead_->find(m); it != ahead_->end()) return &it->second;
  return nullptr;
}

TBOToolepinguLisa::TCacheItem* TBOToolepinguLisa::CacheItem(int aasta, int kuu) {
  if (!validMonth(aasta, kuu) || !CoversMonth(aasta, kuu)) return nullptr;
  if (TCacheItem* held = HeldItem(aasta, kuu)) return held;
  const int m = vix::lib::MonthNumber(aasta, kuu);
  MoveWindow(aasta, kuu);  // once per request: a window that still misses the month is left
  // Plans loaded for the month read their states again (the cached plan months are gone).
  if (const IBOTooleping leping = Tooleping()) leping->RefreshKuuPlaanid(aasta, kuu);
  if (!cache_ || !cache_->Holds(m)) return nullptr;
  return &cache_->Items[static_cast<size_t>(m - cache_->Kuuvahemik)];
}

void TBOToolepinguLisa::ReadAhead(const std::vector<IBOToolepinguLisa>& annexes, TIntDate alates, TIntDate kuni,
                                  bool plaaniOlekud) {
  if (kuni < alates) return;
  const int first = vix::lib::MonthNumber(alates), last = vix::lib::MonthNumber(kuni);
  std::vector<TLepingulisaKuuGrItems::TAnnexMonth> missing;
  // The annexes whose current-plan states are to be read, and from which month to which.
  struct Olekud {
    IBOToolepinguLisa annex;
    int first, last;
  };
  std::vector<Olekud> olekud;
  for (const IBOToolepinguLisa& annex : annexes) {
    if (!annex) continue;
    TBOToolepinguLisa& lisa = *annex;
    // The months of the range the annex covers, and whether any of them is still to be read.
    std::vector<int> months;
    bool reads = false;
    for (int m = first; m <= last; ++m) {
      int aasta = 0, kuu = 0;
      vix::lib::YearMonthOfNumber(m, aasta, kuu);
      if (!validMonth(aasta, kuu) || !lisa.CoversMonth(aasta, kuu)) continue;
      months.push_back(m);
      const TCacheItem* item = lisa.HeldItem(aasta, kuu);
      reads = reads || !item || !item->KuuGraafik || (plaaniOlekud && item->PlaaniOlek == kpoPuudub);
    }
    if (!reads) continue;  // a range held already (a part of the last one) changes nothing
    // The read-ahead months of another range go; those of this one stay.
    if (lisa.ahead_)
      std::erase_if(*lisa.ahead_, [&](const auto& entry) { return entry.first < first || entry.first > last; });
    int statesFrom = 0, statesTo = -1;
    for (const int m : months) {
      int aasta = 0, kuu = 0;
      vix::lib::YearMonthOfNumber(m, aasta, kuu);
      TCacheItem* item = lisa.HeldItem(aasta, kuu);
      if (!item) {
        if (!lisa.ahead_) lisa.ahead_ = std::make_unique<std::map<int, TCacheItem>>();
        item = &(*lisa.ahead_)[m];
      }
      if (!item->KuuGraafik) missing.push_back({annex, aasta, kuu});
      if (plaaniOlekud && item->PlaaniOlek == kpoPuudub) {
        if (statesTo < statesFrom) statesFrom = m;
        statesTo = m;
      }
    }
    if (statesTo >= statesFrom && lisa.Tooleping()) olekud.push_back({annex, statesFrom, statesTo});
  }

  if (!missing.empty()) {
    const std::vector<ILepingulisaKuuGraafik> loaded = TLepingulisaKuuGrItems::CreateForAnnexMonths(missing);
    for (size_t k = 0; k < missing.size(); ++k)
      if (TCacheItem* item = missing[k].Annex->HeldItem(missing[k].Aasta, missing[k].Kuu); item && !item->KuuGraafik)
        item->KuuGraafik = loaded[k];
  }
  if (olekud.empty()) return;
  // One span of months for all: the states of the months an annex does not ask are read
  // and left.
  int statesFrom = olekud.front().first, statesTo = olekud.front().last;
  std::vector<vix::TBOID> contracts;
  for (const Olekud& o : olekud) {
    statesFrom = std::min(statesFrom, o.first);
    statesTo = std::max(statesTo, o.last);
    contracts.push_back(o.annex->Tooleping()->GetID());
  }
  const std::vector<TKuuPlaaniOlek> states =
      ScheduleDM(*olekud.front().annex, QStringLiteral("Planeeringu olekut ei saa lugeda"))
          .GetMonthPlanStates(StatePlanId, contracts, statesFrom, statesTo);
  const size_t span = static_cast<size_t>(statesTo - statesFrom + 1);
  for (size_t k = 0; k < olekud.size(); ++k)
    for (int m = olekud[k].first; m <= olekud[k].last; ++m) {
      int aasta = 0, kuu = 0;
      vix::lib::YearMonthOfNumber(m, aasta, kuu);
      TCacheItem* item = olekud[k].annex->HeldItem(aasta, kuu);
      if (item && item->PlaaniOlek == kpoPuudub)
        item->PlaaniOlek = states[k * span + static_cast<size_t>(m - statesFrom)];
    }
}

ILepingulisaKuuGraafik TBOToolepinguLisa::GetKuuGraafik(int aasta, int kuu) {
  const IBOToolepinguLisa self = std::static_pointer_cast<TBOToolepinguLisa>(SharedThis());
  if (TCacheItem* item = CacheItem(aasta, kuu)) {
    if (!item->KuuGraafik) {
      ILepingulisaKuuGraafik loaded = TLepingulisaKuuGrItems::CreateForMonth(self, aasta, kuu);
      // The load may have reached this annex again (a refresh): store only into a window
      // that still holds the month, without laying one out again.
      if (TCacheItem* again = HeldItem(aasta, kuu)) again->KuuGraafik = loaded;
      return loaded;
    }
    return item->KuuGraafik;
  }
  if (validMonth(aasta, kuu) && CoversMonth(aasta, kuu))
    return TLepingulisaKuuGrItems::CreateForMonth(self, aasta, kuu);
  return nullptr;
}

ILepingulisaKuuGraafik TBOToolepinguLisa::GetPlaaniKuuGraafik(int aasta, int kuu, const IBOSnapshotName& plan) {
  if (IsLivePlan(plan)) return GetKuuGraafik(aasta, kuu);
  if (TCacheItem* item = CacheItem(aasta, kuu)) {
    for (const ILepingulisaKuuGraafikuPlaan& p : item->PlaaniKuuGraafikud)
      if (p->PlanName() && p->PlanName()->IsSameBO(plan)) return p;
    for (const IBOSnapshotName& puudub : item->PuuduvadPlaanid)
      if (puudub->IsSameBO(plan)) return nullptr;
  } else if (!validMonth(aasta, kuu) || !CoversMonth(aasta, kuu)) {
    return nullptr;
  }
  const IBOTooleping leping = Tooleping();
  if (!leping) return nullptr;
  const IBOToolepinguLisa self = std::static_pointer_cast<TBOToolepinguLisa>(SharedThis());
  const IBOList<TBOGraafikuSnapshot> plaanid = leping->GetKuuPlaanid(aasta, kuu);
  for (int i = 0; plaanid && i < plaanid->GetCount(); ++i) {
    const IBOGraafikuSnapshot p = plaanid->GetItem(i);
    if (!p->Nimi() || !p->Nimi()->IsSameBO(plan)) continue;
    ILepingulisaKuuGraafikuPlaan loaded = p->GetSnapshotKuuGraafik(self);
    if (!loaded) continue;
    // As with the live month: keep it only in a window that still holds the month.
    if (TCacheItem* again = HeldItem(aasta, kuu)) again->PlaaniKuuGraafikud.push_back(loaded);
    return loaded;
  }
  if (TCacheItem* again = HeldItem(aasta, kuu)) again->PuuduvadPlaanid.push_back(plan);
  return nullptr;
}

namespace {

// The plan rows of `plan` in aasta/kuu of the contracts among `contracts`, by the
// contract's identity: one filter over the plan rows, read with their fields (the rows'
// contracts and states are asked next; identities alone would read each row again).
std::vector<std::pair<vix::TBOID, IBOGraafikuSnapshot>> PlansOfContracts(IOPFInternal& dm, const IBOSnapshotName& plan,
                                                                         int aasta, int kuu,
                                                                         const std::vector<vix::TBOID>& contracts) {
  const TGUID guid = BOClassGUID(cid::IBOGraafikuSnapshot);
  std::vector<TVariant> ids(contracts.begin(), contracts.end());
  IFilterPtr filter = dm.CreateFilterFor(guid);
  filter->SetIDsOnly(false);
  filter->GetRoot()->AddTermAND(guid, QStringLiteral("Nimi"), ftoEq, TVariant(IBaseBO(plan)));
  filter->GetRoot()->AddTermAND(guid, QStringLiteral("Aasta"), ftoEq, TVariant(std::int32_t{aasta}));
  filter->GetRoot()->AddTermAND(guid, QStringLiteral("Kuu"), ftoEq, TVariant(std::int32_t{kuu}));
  filter->GetRoot()->AddTermAND(guid, QStringLiteral("Tooleping"), ftoIN,
                                TVariant::OfArray(varInteger, std::move(ids)));
  const IBOList<TBOGraafikuSnapshot> rows = BOListCast<TBOGraafikuSnapshot>(filter->Execute());
  std::vector<std::pair<vix::TBOID, IBOGraafikuSnapshot>> found;
  for (int i = 0; rows && i < rows->GetCount(); ++i)
    if (const IBOTooleping leping = rows->GetItem(i)->Tooleping())
      found.emplace_back(leping->GetID(), rows->GetItem(i));
  std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  return found;
}

}  // namespace

std::vector<ILepingulisaKuuGraafik> TBOToolepinguLisa::GetKuuGraafikud(const std::vector<IBOToolepinguLisa>& annexes,
                                                                       int aasta, int kuu,
                                                                       const IBOSnapshotName& plan) {
  const bool live = IsLivePlan(plan);
  if (validMonth(aasta, kuu)) {
    // The windows that must move are laid out first and their contracts' loaded plans of
    // the month read again in one query, not one per annex (CacheItem then finds them held).
    const int m = vix::lib::MonthNumber(aasta, kuu);
    std::vector<IBOTooleping> moved;
    for (const IBOToolepinguLisa& annex : annexes)
      if (annex && !(annex->cache_ && annex->cache_->Holds(m)) && annex->CoversMonth(aasta, kuu)) {
        annex->MoveWindow(aasta, kuu);
        if (annex->cache_ && annex->cache_->Holds(m)) moved.push_back(annex->Tooleping());
      }
    TBOTooleping::RefreshKuuPlaanid(moved, aasta, kuu);
  }
  std::vector<ILepingulisaKuuGraafik> months(annexes.size());
  std::vector<IBOToolepinguLisa> toLoad;
  std::vector<size_t> toLoadAt;
  for (size_t i = 0; i < annexes.size(); ++i) {
    const IBOToolepinguLisa& annex = annexes[i];
    if (!annex) continue;
    TCacheItem* item = annex->CacheItem(aasta, kuu);
    if (live && item && item->KuuGraafik) {
      months[i] = item->KuuGraafik;
      continue;
    }
    if (!live && item) {
      // as GetPlaaniKuuGraafik: the plan's month fetched before, or known to be missing
      const auto& fetched = item->PlaaniKuuGraafikud;
      const auto hit = std::find_if(fetched.begin(), fetched.end(),
                                    [&](const auto& p) { return p->PlanName() && p->PlanName()->IsSameBO(plan); });
      if (hit != fetched.end()) {
        months[i] = *hit;
        continue;
      }
      const auto& missing = item->PuuduvadPlaanid;
      if (std::any_of(missing.begin(), missing.end(), [&](const auto& p) { return p->IsSameBO(plan); })) continue;
    } else if (!validMonth(aasta, kuu) || !annex->CoversMonth(aasta, kuu)) {
      continue;
    }
    if (!live && (!annex->Tooleping() || !annex->CoversMonth(aasta, kuu))) continue;
    toLoad.push_back(annex);
    toLoadAt.push_back(i);
  }
  // Confirmed plans keep no items of their own: each is resolved as GetPlaaniKuuGraafik
  // resolves it (GetSnapshotKuuGraafik); only the months of changed and stand-alone plans
  // are loaded together.
  std::vector<std::pair<size_t, ILepingulisaKuuGraafik>> resolved;
  if (!live && !toLoad.empty()) {
    // Only the contracts that saved a month of the plan have one; the others are known
    // to be missing it.
    std::vector<vix::TBOID> contracts;
    for (const IBOToolepinguLisa& annex : toLoad) contracts.push_back(annex->Tooleping()->GetID());
    const auto withPlan = PlansOfContracts(*toLoad.front()->GetDataManager(), plan, aasta, kuu, contracts);
    size_t kept = 0;
    for (size_t k = 0; k < toLoad.size(); ++k) {
      const auto found = std::lower_bound(withPlan.begin(), withPlan.end(), contracts[k],
                                          [](const auto& row, vix::TBOID id) { return row.first < id; });
      if (found == withPlan.end() || found->first != contracts[k]) {
        if (TCacheItem* again = toLoad[k]->HeldItem(aasta, kuu)) {
          auto& missing = again->PuuduvadPlaanid;
          if (std::none_of(missing.begin(), missing.end(), [&](const auto& p) { return p->IsSameBO(plan); }))
            missing.push_back(plan);
        }
      } else if (const TGraafikuSnapshotOlek olek = found->second->Olek();
                 olek != gsoMuudetud && olek != gsoStandalone) {
        // an annex named twice shares its month, as CreateForMonths shares it
        const auto same = std::find_if(resolved.begin(), resolved.end(),
                                       [&](const auto& r) { return annexes[r.first] == toLoad[k]; });
        resolved.emplace_back(toLoadAt[k],
                              same != resolved.end() ? same->second : found->second->GetSnapshotKuuGraafik(toLoad[k]));
      } else {
        toLoad[kept] = toLoad[k];
        toLoadAt[kept++] = toLoadAt[k];
      }
    }
    toLoad.resize(kept);
    toLoadAt.resize(kept);
  }
  std::vector<ILepingulisaKuuGraafik> loaded;
  if (!toLoad.empty()) loaded = TLepingulisaKuuGrItems::CreateForMonths(toLoad, aasta, kuu, live ? nullptr : plan);
  for (const auto& [at, month] : resolved) {
    toLoad.push_back(annexes[at]);
    toLoadAt.push_back(at);
    loaded.push_back(month);
  }
  for (size_t k = 0; k < toLoad.size(); ++k) {
    months[toLoadAt[k]] = loaded[k];
    if (!loaded[k]) continue;
    // As GetKuuGraafik and GetPlaaniKuuGraafik: kept only in a window that still holds the month.
    TCacheItem* again = toLoad[k]->HeldItem(aasta, kuu);
    if (!again) continue;
    if (live) {
      again->KuuGraafik = loaded[k];
    } else {
      auto month = std::static_pointer_cast<TLepingulisaGrPlaanItems>(loaded[k]);
      auto& fetched = again->PlaaniKuuGraafikud;
      if (std::find(fetched.begin(), fetched.end(), month) == fetched.end()) fetched.push_back(month);
    }
  }
  return months;
}

IBOList<TBOLisatasu> TBOToolepinguLisa::GetKuuLisatasud(int aasta, int kuu) {
  TCacheItem* item = CacheItem(aasta, kuu);
  if (item && item->Lisatasud) return item->Lisatasud;
  if (!item && !(validMonth(aasta, kuu) && CoversMonth(aasta, kuu))) return nullptr;
  const IBOTooleping leping = Tooleping();
  TIntDate alates = vix::lib::MonthFirstDay(aasta, kuu), kuni = vix::lib::MonthLastDay(aasta, kuu);
  ClipToValidity(Alates(), Kuni(), alates, kuni);
  const TGUID guid = BOClassGUID(cid::IBOLisatasu);
  IFilterPtr filter = GetDataManager()->CreateFilterFor(guid);
  filter->GetRoot()->AddTermAND(guid, QStringLiteral("Tooleping"), ftoEq, TVariant(IBaseBO(leping)));
  filter->GetRoot()->AddTermAND(guid, QStringLiteral("Kuupaev"), ftoGTEq, TVariant(std::int32_t{alates}));
  filter->GetRoot()->AddTermAND(guid, QStringLiteral("Kuupaev"), ftoLTEq, TVariant(std::int32_t{kuni}));
  IBOList<TBOLisatasu> list = BOListCast<TBOLisatasu>(filter->Execute());
  if (!list) list = std::make_shared<TBaseBOList<TBOLisatasu>>();
  // The month's extra pays with their codes in a few statements (in a copy: it sorts).
  GetDataManager()->LoadBOData(list->Copy());
  if (TCacheItem* again = HeldItem(aasta, kuu)) again->Lisatasud = list;
  return list;
}

std::vector<IBOList<TBOLisatasu>> TBOToolepinguLisa::GetKuuLisatasud(const std::vector<IBOToolepinguLisa>& annexes,
                                                                     int aasta, int kuu) {
  std::vector<IBOList<TBOLisatasu>> result(annexes.size());
  if (!validMonth(aasta, kuu)) return result;
  // The annexes whose month is still to be read (an annex named twice is read once).
  std::vector<size_t> toLoad;
  std::vector<TVariant> contracts;
  std::set<vix::TBOID> seenContracts;
  for (size_t i = 0; i < annexes.size(); ++i) {
    const IBOToolepinguLisa& annex = annexes[i];
    if (!annex || !annex->CoversMonth(aasta, kuu)) continue;
    if (TCacheItem* item = annex->CacheItem(aasta, kuu); item && item->Lisatasud) {
      result[i] = item->Lisatasud;
      continue;
    }
    const IBOTooleping leping = annex->Tooleping();
    if (!leping) continue;
    toLoad.push_back(i);
    if (seenContracts.insert(leping->GetID()).second) contracts.emplace_back(std::int32_t{leping->GetID()});
  }
  if (toLoad.empty()) return result;
  const TIntDate first = vix::lib::MonthFirstDay(aasta, kuu), last = vix::lib::MonthLastDay(aasta, kuu);
  IOPF& dm = *annexes[toLoad.front()]->GetDataManager();
  const TGUID guid = BOClassGUID(cid::IBOLisatasu);
  IFilterPtr filter = dm.CreateFilterFor(guid);
  filter->SetIDsOnly(false);
  filter->GetRoot()->AddTermAND(guid, QStringLiteral("Tooleping"), ftoIN,
                                TVariant::OfArray(varInteger, std::move(contracts)));
  filter->GetRoot()->AddTermAND(guid, QStringLiteral("Kuupaev"), ftoGTEq, TVariant(std::int32_t{first}));
  filter->GetRoot()->AddTermAND(guid, QStringLiteral("Kuupaev"), ftoLTEq, TVariant(std::int32_t{last}));
  const IBOList<TBOLisatasu> all = BOListCast<TBOLisatasu>(filter->Execute());
  // Their kinds and other references in a few statements (in a copy: it sorts).
  if (all && all->GetCount() > 0) dm.LoadBOData(all->Copy());
  std::map<vix::TBOID, std::vector<IBOLisatasu>> byContract;
  for (int k = 0; all && k < all->GetCount(); ++k) {
    const IBOLisatasu l = all->GetItem(k);
    if (const IBOTooleping leping = l->Tooleping()) byContract[leping->GetID()].push_back(l);
  }
  for (const size_t i : toLoad) {
    const IBOToolepinguLisa& annex = annexes[i];
    if (result[i]) continue;  // named before in the list
    TIntDate alates = first, kuni = last;
    ClipToValidity(annex->Alates(), annex->Kuni(), alates, kuni);
    auto list = std::make_shared<TBaseBOList<TBOLisatasu>>();
    for (const IBOLisatasu& l : byContract[annex->Tooleping()->GetID()])
      if (l->Kuupaev() >= alates && l->Kuupaev() <= kuni) list->Add(l);
    result[i] = list;
    if (TCacheItem* again = annex->HeldItem(aasta, kuu)) again->Lisatasud = list;
    for (size_t j = i + 1; j < annexes.size(); ++j)
      if (annexes[j] == annex) result[j] = list;
  }
  return result;
}

void TBOToolepinguLisa::LoadMonthsTogether(const std::vector<IBOToolepinguLisa>& annexes,
                                           const std::vector<int>& months, const IBOSnapshotName& plan,
                                           bool lisatasud) {
  LoadMonthsOfPlansTogether(annexes, months, {plan}, lisatasud);
}

void TBOToolepinguLisa::LoadMonthsOfPlansTogether(const std::vector<IBOToolepinguLisa>& annexes,
                                                  const std::vector<int>& months,
                                                  const std::vector<IBOSnapshotName>& plans, bool lisatasud) {
  if (annexes.empty()) return;
  std::vector<ILepingulisaKuuGraafik> loaded;
  for (const int m : months) {
    int aasta = 0, kuu = 0;
    vix::lib::YearMonthOfNumber(m, aasta, kuu);
    for (const IBOSnapshotName& plan : plans) {
      const std::vector<ILepingulisaKuuGraafik> month = GetKuuGraafikud(annexes, aasta, kuu, plan);
      loaded.insert(loaded.end(), month.begin(), month.end());
    }
    if (lisatasud) GetKuuLisatasud(annexes, aasta, kuu);
  }
  const auto any =
      std::find_if(annexes.begin(), annexes.end(), [](const IBOToolepinguLisa& a) { return a != nullptr; });
  if (any == annexes.end()) return;
  IOPF& dm = *(*any)->GetDataManager();
  BulkLoadUsedRegisters(dm, loaded);
  LoadNormHMaarangud(annexes);
}

IBOList<TBOLisatasu> TBOToolepinguLisa::GetPaevaLisatasud(TIntDate kuupaev) {
  if (!IsValidOn(kuupaev) || IsPeatatud()) return nullptr;
  const IBOList<TBOLisatasu> month = GetKuuLisatasud(vix::lib::YearOf(kuupaev), vix::lib::MonthOf(kuupaev));
  if (!month) return nullptr;
  IBOList<TBOLisatasu> day;
  for (int i = 0; i < month->GetCount(); ++i) {
    const IBOLisatasu l = month->GetItem(i);
    if (l->Kuupaev() != kuupaev) continue;
    if (!day) day = std::make_shared<TBaseBOList<TBOLisatasu>>();
    day->Add(l);
  }
  return day;
}

int TBOToolepinguLisa::GetPaevaMinutid(TIntDate kuupaev, std::uint8_t flags, ITootajaFilterMatcher* matcher,
                                       const IBOSnapshotName& plan) {
  const ILepingulisaKuuGraafik kuu = GetPlaaniKuuGraafik(vix::lib::YearOf(kuupaev), vix::lib::MonthOf(kuupaev), plan);
  if (!kuu) return 0;
  return kuu->CountDayMinutes(kuupaev, flags, matcher ? matcher : SharedTootunnidFilter().get());
}

namespace {

// The items of alates..kuni read month by month through `month`: for a single day the
// roots reaching it, else the roots lying in the range (a shift of an earlier day running
// into it included); each kept when `matcher` (may be
// nullptr) accepts it. nullptr when kuni < alates or nothing is found.
IBOList<TBOGraafikuItem> RangeItems(TIntDate alates, TIntDate kuni, ITootajaFilterMatcher* matcher,
                                    const std::function<ILepingulisaKuuGraafik(int, int)>& month) {
  if (kuni < alates) return nullptr;
  auto result = std::make_shared<TBaseBOList<TBOGraafikuItem>>();
  const auto take = [&](const IBOList<TBOGraafikuItem>& items, bool inRange) {
    for (int i = 0; items && i < items->GetCount(); ++i) {
      const IBOGraafikuItem item = items->GetItem(i);
      if (inRange && !item->OverlapsDates(alates, kuni)) continue;
      if (!matcher || matcher->MatchesGrItem(item)) result->Add(item);
    }
  };
  if (alates == kuni) {
    if (const ILepingulisaKuuGraafik kuu = month(vix::lib::YearOf(alates), vix::lib::MonthOf(alates)))
      take(kuu->GetItemsReachingDay(alates), false);
  } else {
    // The first month also gives the shifts of the days before the range that run into it
    // (a month holds the last shifts of the month before it too); later months start at
    // their first day, whose earlier shifts the month before has given.
    constexpr TIntDate kLongestShiftDays = 2;  // a shift starts within 2160 minutes and lasts at most as long
    vix::lib::ForEachMonth(alates, kuni, [&](TIntDate p1, TIntDate p2, int aasta, int kuu) {
      const TIntDate from = p1 == alates ? p1 - kLongestShiftDays : p1;
      if (const ILepingulisaKuuGraafik g = month(aasta, kuu)) take(g->GetRangeItems(from, p2), true);
    });
  }
  return orNull(result);
}

}  // namespace

void TBOToolepinguLisa::ReadAheadRange(TIntDate alates, TIntDate kuni, bool plaaniOlekud) {
  if (alates <= kuni && vix::lib::MonthNumber(alates) < vix::lib::MonthNumber(kuni))
    ReadAhead({std::static_pointer_cast<TBOToolepinguLisa>(SharedThis())}, alates, kuni, plaaniOlekud);
}

IBOList<TBOGraafikuItem> TBOToolepinguLisa::GetGraafik(TIntDate alates, TIntDate kuni, ITootajaFilterMatcher* matcher) {
  // A range of several months reads the months not held yet together (one statement).
  ReadAheadRange(alates, kuni, false);
  return RangeItems(alates, kuni, matcher, [this](int aasta, int kuu) { return GetKuuGraafik(aasta, kuu); });
}

IBOList<TBOGraafikuItem> TBOToolepinguLisa::GetPlaaniGraafik(const IBOSnapshotName& plan, TIntDate alates,
                                                             TIntDate kuni, ITootajaFilterMatcher* matcher) {
  return RangeItems(alates, kuni, matcher,
                    [this, &plan](int aasta, int kuu) { return GetPlaaniKuuGraafik(aasta, kuu, plan); });
}

ILepingulisaKuuGraafik TBOToolepinguLisa::GetJooksvaPlaaniKuuGraafik(int aasta, int kuu) {
  const IBOSnapshotName current = GetBOOf<TBOSnapshotName>(*GetDataManager(), StatePlanId);
  return GetPlaaniKuuGraafik(aasta, kuu, current);
}

TKuuPlaaniOlek TBOToolepinguLisa::GetKuuPlaaniOlek(int aasta, int kuu, const IBOSnapshotName& plan) {
  const IBOTooleping leping = Tooleping();
  if (!leping) return kpoPuudub;
  // Plans other than the current one are not kept.
  if (plan && plan->GetID() != StatePlanId) return leping->GetKuuPlaaniOlek(aasta, kuu, plan);
  TCacheItem* item = CacheItem(aasta, kuu);
  if (!item)
    return validMonth(aasta, kuu) && CoversMonth(aasta, kuu) ? leping->GetKuuPlaaniOlek(aasta, kuu, plan) : kpoPuudub;
  if (item->PlaaniOlek != kpoPuudub) return item->PlaaniOlek;
  const TKuuPlaaniOlek olek = leping->GetKuuPlaaniOlek(aasta, kuu, plan);
  if (TCacheItem* again = HeldItem(aasta, kuu)) again->PlaaniOlek = olek;
  return olek;
}

IBOList<TBOGraafikuItem> TBOToolepinguLisa::GetKuuItemid(int aasta, int kuu) {
  if (kuu < 1 || kuu > 12) throw vix::Exception(QStringLiteral("Vigane kuu index: ") + QString::number(kuu));
  const ILepingulisaKuuGraafik g = GetKuuGraafik(aasta, kuu);
  if (!g) return nullptr;
  return g->GetRangeItems(vix::lib::MonthFirstDay(aasta, kuu), vix::lib::MonthLastDay(aasta, kuu));
}

IBOList<TBOGraafikuItem> TBOToolepinguLisa::GetPaevaItemid(TIntDate kuupaev, const IBOSnapshotName& plan) {
  if (!IsValidOn(kuupaev) || IsPeatatud()) return nullptr;
  const ILepingulisaKuuGraafik g = GetPlaaniKuuGraafik(vix::lib::YearOf(kuupaev), vix::lib::MonthOf(kuupaev), plan);
  return g ? orNull(g->GetDayItems(kuupaev)) : nullptr;
}

IBOList<TBOGraafikuItem> TBOToolepinguLisa::GetGraafikuPaev(TIntDate kuupaev, const IBOSnapshotName& plan) {
  if (!IsValidOn(kuupaev) || IsPeatatud()) return nullptr;
  const ILepingulisaKuuGraafik g = GetPlaaniKuuGraafik(vix::lib::YearOf(kuupaev), vix::lib::MonthOf(kuupaev), plan);
  return g ? orNull(g->GetItemsReachingDay(kuupaev)) : nullptr;
}

IBOList<TBOGraafikuItem> TBOToolepinguLisa::GetJooksvaPlaaniPaev(TIntDate kuupaev, bool exact) {
  const IBOSnapshotName current = GetBOOf<TBOSnapshotName>(*GetDataManager(), StatePlanId);
  return exact ? GetPaevaItemid(kuupaev, current) : GetGraafikuPaev(kuupaev, current);
}

void TBOToolepinguLisa::DeleteKuuGraafik(int aasta, int kuu) {
  const IBOList<TBOGraafikuItem> items = GetKuuItemid(aasta, kuu);
  for (int i = items ? items->GetCount() - 1 : -1; i >= 0; --i) items->GetItem(i)->Delete();
}

void TBOToolepinguLisa::ResetKuu(int aasta, int kuu) {
  TCacheItem* item = HeldItem(aasta, kuu);
  if (!item) return;
  const ILepingulisaKuuGraafik dropped = std::move(item->KuuGraafik);
  const std::vector<ILepingulisaKuuGraafikuPlaan> droppedPlans = std::move(item->PlaaniKuuGraafikud);
  item->KuuGraafik.reset();
  item->PlaaniKuuGraafikud.clear();
  item->PuuduvadPlaanid.clear();
  item->PlaaniOlek = kpoPuudub;
}

void TBOToolepinguLisa::ResetPaev(TIntDate kuupaev) {
  int aasta = vix::lib::YearOf(kuupaev), kuu = vix::lib::MonthOf(kuupaev);
  ResetKuu(aasta, kuu);
  if (!vix::lib::IsMonthEnd(kuupaev)) return;
  vix::lib::IncYearMonth(aasta, kuu, 1);
  ResetKuu(aasta, kuu);
}

void TBOToolepinguLisa::ResetKuuLisatasud(int aasta, int kuu) {
  TCacheItem* item = HeldItem(aasta, kuu);
  if (!item) return;
  const IBOList<TBOLisatasu> dropped = std::move(item->Lisatasud);
  item->Lisatasud.reset();
}

void TBOToolepinguLisa::ResetPaevaLisatasud(TIntDate kuupaev) {
  ResetKuuLisatasud(vix::lib::YearOf(kuupaev), vix::lib::MonthOf(kuupaev));
}

bool TBOToolepinguLisa::GetCacheWindow(int& firstMonth, int& length) const {
  if (!cache_) return false;
  firstMonth = cache_->Kuuvahemik;
  length = static_cast<int>(cache_->Items.size());
  return true;
}

bool TBOToolepinguLisa::IsKuuCached(int aasta, int kuu) const {
  const TCacheItem* item = HeldItem(aasta, kuu);
  return item && item->KuuGraafik;
}

bool TBOToolepinguLisa::IsKuuLisatasudCached(int aasta, int kuu) const {
  const TCacheItem* item = HeldItem(aasta, kuu);
  return item && item->Lisatasud;
}

}  // namespace qor
