/*
 * Supplies the model with what it needs from the schedule side: a person's contract list, the
 * matcher of norm-reducing items and the colouring of absence items. StandardCoreContext puts the
 * single hooks object and the stored variables' filters into a context for the caller to complete.
 */
#include "schedule/modelhooks.h"

#include "model/boisik.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/schedulehooks.h"
#include "opf/childlist.h"
#include "opf/dm.h"
#include "schedule/bogritem.h"
#include "schedule/botooleping.h"
#include "schedule/calcvar.h"
#include "schedule/matchers.h"
#include "schedule/scheduleinternal.h"

namespace qor {

namespace {

class TScheduleHooks final : public IScheduleHooks {
 public:
  std::shared_ptr<vix::opf::TBOList> NewLepingud(vix::opf::TBasePersistentBO& isik) override {
    // A person with identity 0 gets an empty link name instead of "Isik"; the list is ordered by
    // "Alates" either way.
    return vix::opf::TChildsBOList<TBOTooleping>::Create(isik.SharedThis(), 0, QStringLiteral("Alates"),
                                                         isik.GetID() != 0 ? QStringLiteral("Isik") : QString());
  }
  std::shared_ptr<ITootajaFilterMatcher> NormiVahendajad() override { return SharedNormiVahendajadFilter(); }
  void VarviTooliigiItemid(vix::opf::TBasePersistentBO& isik, vix::TIntDate alates, vix::TIntDate kuni,
                           const IBOTooliik& tooliik, std::int32_t color) override {
    auto* person = dynamic_cast<TBOIsik*>(&isik);
    if (!person) throw vix::Exception(isik.ClassName() + QStringLiteral(" is not a person"));
    const vix::opf::IAnyBOList colored = isik.GetDataManager()->CreateListFor(vix::opf::BOClassGUID(8));
    person->ForEachLeping(alates, kuni, [&](const IBOTooleping& leping, vix::TIntDate, vix::TIntDate) {
      // the absence's whole range: its days outside the contract have no items of it
      const vix::opf::IBOList<TBOGraafikuItem> items = leping->GetGraafik(alates, kuni, nullptr);
      // Returning here leaves only this contract out; the walk goes on with the next one.
      if (!items) return;
      for (int i = 0; i < items->GetCount(); ++i) {
        const IBOGraafikuItem item = items->GetItem(i);
        if (!item->Tooliik() || !item->Tooliik()->IsSameBO(tooliik)) continue;
        item->SetBkColor(color);
        // Changed items of all the contracts are gathered first, so they go to one save after the
        // walk, and none is made when nothing matched.
        colored->AddBO(item);
      }
    });
    if (colored->GetCount() > 0)
      ScheduleDM(isik, QStringLiteral("Puudumise värvi ei saa salvestada")).SaveMonthSchedule(colored, nullptr);
  }
};

}  // namespace

TCoreContext StandardCoreContext() {
  // The context keeps a plain pointer to the hooks, so they must outlive every copy of it; being
  // static, they do.
  static TScheduleHooks hooks;
  TCoreContext context;
  context.ScheduleHooks = &hooks;
  context.CalcVarFilters = &StoredCalcVarFilters();
  return context;
}

}  // namespace qor
