// A contract's saved plans and plan states, plan saves, fixed norms, template-schedule
// continuations, extra pays of a range and the absence record behind an absence item.
#include <set>

#include "lib/formatdatetime.h"
#include "lib/intdate.h"
#include "lib/months.h"
#include "model/boisik.h"
#include "model/botnhmeetod.h"
#include "model/ids.h"
#include "model/puudumised.h"
#include "model/registers.h"
#include "opf/basefilter.h"
#include "opf/cache.h"
#include "opf/dm.h"
#include "opf/errors.h"
#include "schedule/bogritem.h"
#include "schedule/bolisatasu.h"
#include "schedule/botleplisa.h"
#include "schedule/botlreziim.h"
#include "schedule/botooleping.h"
#include "schedule/grgenereerimine.h"
#include "schedule/grplaan.h"
#include "schedule/kehtivus.h"
#include "schedule/normhmaarang.h"
#include "schedule/scheduleinternal.h"
#include "schedule/tootajamatcher.h"

namespace qor {

using namespace vix::opf;
using vix::NoDate;
using vix::TIntDate;

namespace {

// No plan given means the current plan, so the state calls below work on StatePlanId when plan is
// null.
vix::TBOID planID(const IBOSnapshotName& plan) { return plan ? plan->GetID() : StatePlanId; }

}  // namespace

// Refuses foreign items first, then takes one of two routes: the live plan goes through
// SaveGraafik, while any other plan is saved by the data manager and the touched months are reset.
// Because the check runs before anything is assigned or saved, a refused list leaves the items as
// they were.
void TBOTooleping::SavePlaaniGraafik(const IBOList<TBOGraafikuItem>& items, const IBOSnapshotName& plan) {
  const int n = items ? items->GetCount() : 0;
  // A change list deletes the existing items it replaces in the same save.
  auto* changes = dynamic_cast<IGraafikuMuudatused*>(items.get());
  // Only a change list carries deletions; for a plain or null list the cast gives null and d stays
  // 0.
  const IBOList<TBOGraafikuItem> deleted = changes ? changes->GetKustutatavad() : nullptr;
  const int d = deleted ? deleted->GetCount() : 0;
  // A list without new items must still go on when it has deletions, so both counts are tested.
  if (n == 0 && d == 0) return;
  const IBOTooleping self = std::static_pointer_cast<TBOTooleping>(SharedThis());
  // Items that have no contract yet pass this check and are adopted later. The count comes in
  // separately, as 0 for a null list, so the loop never touches a null pointer.
  const auto refuseForeign = [&](const IBOList<TBOGraafikuItem>& list, int count) {
    for (int i = 0; i < count; ++i)
      if (const IBOTooleping leping = list->GetItem(i)->Tooleping(); leping && !self->IsSameBO(leping))
        throw EBOError(QStringLiteral("Listis peavad kõik elemendid olema sama töölepingu omad!\r\n") + GetCaption());
  };
  refuseForeign(items, n);
  refuseForeign(deleted, d);
  if (IsLivePlan(plan)) {
    SaveGraafik(items, deleted);
    return;
  }
  IOPFScheduleInternal& dm = ScheduleDM(*this, QStringLiteral("Planeeringut ei saa salvestada"));
  // Adoption has to wait until both lists have passed the check and the plan is known not to be
  // live.
  for (int i = 0; i < n; ++i)
    if (const IBOGraafikuItem item = items->GetItem(i); !item->Tooleping()) item->SetTooleping(self);
  auto list = std::make_shared<TGraafikuMuutusteList>();
  for (int i = 0; i < n; ++i) list->Add(items->GetItem(i));
  list->AddListToDelete(deleted);
  dm.SaveMonthScheduleTo(list, plan, nullptr);
  // The set resets a month once however many items lie in it: items on 30 January, 31 January and
  // 2 February give two resets.
  std::set<std::pair<int, int>> months;
  const auto monthsOf = [&](const IBOList<TBOGraafikuItem>& from, int count) {
    for (int i = 0; i < count; ++i) {
      const TIntDate day = from->GetItem(i)->Kuupaev();
      months.emplace(vix::lib::YearOf(day), vix::lib::MonthOf(day));
    }
  };
  monthsOf(items, n);
  // A month may have lost items without gaining new ones, so the deleted items' months count too.
  monthsOf(deleted, d);
  // Resetting after the save makes the next read load the saved rows; done earlier, a read in
  // between could cache the old ones again.
  for (const auto& [aasta, kuu] : months) ResetKuu(aasta, kuu);
}

// Has the data manager materialise the plan for each month of the range, then reads the items back
// through the annexes. The live plan needs no such step and is read directly.
IBOList<TBOGraafikuItem> TBOTooleping::GetMaterialiseeritudGraafik(const IBOSnapshotName& plan, TIntDate alates,
                                                                   TIntDate kuni) {
  if (IsLivePlan(plan)) return GetGraafik(alates, kuni, nullptr);
  // Months outside the contract get no plan of it.
  TIntDate c1 = alates, c2 = kuni;
  // c1 and c2 are narrowed in place and used from here on: for a contract starting on 10 March, a
  // range from 1 March begins on the 10th.
  if (!ClipToValidity(Alates(), Kuni(), c1, c2)) return nullptr;
  IOPFScheduleInternal& dm = ScheduleDM(*this, QStringLiteral("Planeeringut ei saa salvestada"));
  vix::lib::ForEachYearMonth(c1, c2, [&](int aasta, int kuu) {
    dm.MaterializeMonthPlan(plan->GetID(), GetID(), aasta, kuu);
    // An annex can remember a plan as missing for a month. Without this reset after materialising,
    // GetPlaaniGraafik below could still find nothing.
    ResetKuu(aasta, kuu);
  });
  return JoinLisadeItems(c1, c2, [&](const IBOToolepinguLisa& l, TIntDate a, TIntDate b) {
    return l->GetPlaaniGraafik(plan, a, b, nullptr);
  });
}

IBOList<TBOGraafikuSnapshot> TBOTooleping::GetKuuPlaanid(int aasta, int kuu) {
  const TGUID guid = BOClassGUID(cid::IBOGraafikuSnapshot);
  IFilterPtr filter = GetDataManager()->CreateFilterFor(guid);
  filter->GetRoot()->AddTermAND(guid, QStringLiteral("Tooleping"), ftoEq, TVariant(IBaseBO(SharedThis())));
  filter->GetRoot()->AddTermAND(guid, QStringLiteral("Aasta"), ftoEq, TVariant(std::int32_t{aasta}));
  filter->GetRoot()->AddTermAND(guid, QStringLiteral("Kuu"), ftoEq, TVariant(std::int32_t{kuu}));
  filter->AddOrderBy(guid, QStringLiteral("Loodud"), true);
  IBOList<TBOGraafikuSnapshot> list = BOListCast<TBOGraafikuSnapshot>(filter->Execute());
  // An empty result becomes nullptr, so callers need to test only the pointer.
  return list && list->GetCount() > 0 ? list : nullptr;
}

void TBOTooleping::RefreshKuuPlaanid(int aasta, int kuu) {
  RefreshKuuPlaanid({std::static_pointer_cast<TBOTooleping>(SharedThis())}, aasta, kuu);
}

// Collects the identities of the stored contracts and reads their plans of the month with a single
// query, which goes through the data manager of the first stored contract; the contracts passed
// together must therefore share one.
void TBOTooleping::RefreshKuuPlaanid(const std::vector<IBOTooleping>& lepingud, int aasta, int kuu) {
  // The database moves plan states along with schedule changes; loaded plans read theirs
  // again. Only a stored contract of a schedule-keeping data manager has plans.
  std::vector<TVariant> ids;
  std::shared_ptr<vix::opf::IOPFInternal> dm;
  for (const IBOTooleping& leping : lepingud) {
    // Null entries are allowed, as an annex may pass on a contract it does not have.
    if (!leping || leping->GetID() == 0) continue;
    if (!dm) dm = leping->GetDataManager();
    ids.emplace_back(std::int32_t{leping->GetID()});
  }
  if (ids.empty() || !dynamic_cast<IOPFScheduleInternal*>(dm.get())) return;
  // No plan held in the identity cache: nothing to refresh, nothing to read.
  if (auto* service = dynamic_cast<IOPFBOManagerService*>(dm.get()))
    if (const TOPFBOInfo info = service->GetInfo(BOClassGUID(cid::IBOGraafikuSnapshot));
        info && info->Cache && info->Cache->Count() == 0)
      return;
  const TGUID guid = BOClassGUID(cid::IBOGraafikuSnapshot);
  IFilterPtr filter = dm->CreateFilterFor(guid);
  filter->GetRoot()->AddTermAND(guid, QStringLiteral("Tooleping"), ftoIN,
                                TVariant::OfArray(varInteger, std::move(ids)));
  filter->GetRoot()->AddTermAND(guid, QStringLiteral("Aasta"), ftoEq, TVariant(std::int32_t{aasta}));
  filter->GetRoot()->AddTermAND(guid, QStringLiteral("Kuu"), ftoEq, TVariant(std::int32_t{kuu}));
  const IBOList<TBOGraafikuSnapshot> plaanid = BOListCast<TBOGraafikuSnapshot>(filter->Execute());
  for (int i = 0; plaanid && i < plaanid->GetCount(); ++i)
    if (const IBOGraafikuSnapshot p = plaanid->GetItem(i); p->GetState() == boData) p->Refresh();
}

// Asks the data manager on every call; the annex's method of the same name is the one that keeps
// the current plan's state.
TKuuPlaaniOlek TBOTooleping::GetKuuPlaaniOlek(int aasta, int kuu, const IBOSnapshotName& plan) {
  return ScheduleDM(*this, QStringLiteral("Planeeringu olekut ei saa lugeda"))
      .GetMonthPlanState(planID(plan), GetID(), aasta, kuu);
}

void TBOTooleping::SetKuuPlaaniOlek(TKuuPlaaniMuutus muutus, int aasta, int kuu, const IBOSnapshotName& plan) {
  ScheduleDM(*this, QStringLiteral("Planeeringu olekut ei saa muuta"))
      .SetMonthPlanState(planID(plan), GetID(), aasta, kuu, muutus);
  // The month cache of an annex also keeps the current plan's state, which would be out of date
  // after the change.
  ResetKuu(aasta, kuu);
}

// Only kuupaev chooses the annex. The end day is handed on as given and is not split between
// annexes here.
void TBOTooleping::SetNormH(TIntDate kuupaev, TIntDate kuni, int normH) {
  const IBOToolepinguLisa lisa = GetLisaKuupaeval(kuupaev);
  if (!lisa)
    throw vix::Exception(QStringLiteral("Puudub kehtiv lepingulisa kuupäeval ") +
                         vix::lib::FormatDateTime(QStringLiteral("d. mmmm yyyy"), kuupaev));
  lisa->SetNormH(kuupaev, kuni, normH);
}

IBOList<TBONormHMaarang> TBOTooleping::GetNormtundideMaarangud(TIntDate alates, TIntDate kuni) {
  IBOList<TBONormHMaarang> result;
  ForEachLisa(alates, kuni, [&](const IBOToolepinguLisa& l, TIntDate c1, TIntDate c2) {
    const IBONormtundideMeetod meetod = l->NormHMeetod();
    // An annex with any other norm method is skipped even if it still has fixed norms stored.
    if (!meetod || (meetod->Meetod() != nhmFix && meetod->Meetod() != nhmFixGraafik)) return;
    const auto maarangud = l->GetNormHMaarangud();
    for (int i = 0; maarangud && i < maarangud->GetCount(); ++i) {
      const IBONormHMaarang m = maarangud->GetItem(i);
      // A norm that only partly overlaps is returned whole, with its own dates: one for 1 to 12
      // May is included when the range starts on 10 May.
      if (!m->Overlaps(c1, c2)) continue;
      // The list is created at the first match, so no match gives nullptr.
      if (!result) result = std::make_shared<TBaseBOList<TBONormHMaarang>>();
      result->Add(m);
    }
  });
  return result;
}

IBOToolepinguReziim TBOTooleping::GetReziim(TIntDate kuupaev) {
  const TGUID guid = BOClassGUID(cid::IBOToolepinguReziim);
  IFilterPtr filter = GetDataManager()->CreateFilterFor(guid);
  filter->GetRoot()->AddTermAND(guid, QStringLiteral("Tooleping"), ftoEq, TVariant(IBaseBO(SharedThis())));
  filter->GetRoot()->AddTermAND(guid, QStringLiteral("Kuupaev"), ftoLTEq, TVariant(std::int32_t{kuupaev}));
  filter->AddOrderBy(guid, QStringLiteral("Kuupaev"), true);
  // One row is enough because the day limit and the order by Kuupaev together decide which regime
  // comes first.
  filter->SetRows(1);
  const IBOList<TBOToolepinguReziim> list = BOListCast<TBOToolepinguReziim>(filter->Execute());
  return list && list->GetCount() > 0 ? list->GetItem(0) : nullptr;
}

// Gathers the matching extra pays annex by annex. Unlike the fixed norms above, nothing found
// gives an empty list, not nullptr.
IBOList<TBOLisatasu> TBOTooleping::GetLisatasud(TIntDate alates, TIntDate kuni, ITootajaFilterMatcher* matcher) {
  auto result = std::make_shared<TBaseBOList<TBOLisatasu>>();
  ForEachLisa(alates, kuni, [&](const IBOToolepinguLisa& l, TIntDate c1, TIntDate c2) {
    l->ForEachLisatasu(c1, c2, matcher, [&](const IBOLisatasu& lt) { result->Add(lt); });
  });
  return result;
}

// The item itself does not name its absence record, so the record is looked up among the person's
// holidays or sick leaves by the item's day.
IPuudumine TBOTooleping::GetPuudumine(const IBOGraafikuItem& item) {
  const IBOTooliik tooliik = item ? item->Tooliik() : nullptr;
  const IBOIsik isik = Isik();
  if (!tooliik || !isik) return nullptr;
  const TIntDate paev = item->Kuupaev();
  // Generic because the two lists hold different types. The first record valid on the day wins:
  // with records for 1 to 10 and 5 to 12, day 7 gives whichever stands earlier in the list.
  const auto first = [paev](const auto& list) -> IPuudumine {
    for (int i = 0; list && i < list->GetCount(); ++i) {
      const auto p = list->GetItem(i);
      if (ValidOnDay(p->Alates(), p->Kuni(), paev)) return p;
    }
    return nullptr;
  };
  // Only the list that fits the work kind is loaded; other kinds have no record to find here.
  switch (tooliik->Liik()) {
    case tlPuhkus:
      return first(isik->LoadPuhkused());
    case tlHaigus:
      return first(isik->LoadHaiguslehed());
    default:
      return nullptr;
  }
}

}  // namespace qor
