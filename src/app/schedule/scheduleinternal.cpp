#include "schedule/scheduleinternal.h"

#include "lib/months.h"
#include "model/ids.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "opf/errors.h"
#include "opf/persistentbo.h"

namespace qor {

IOPFScheduleInternal& ScheduleDM(vix::opf::TBasePersistentBO& bo, const QString& whatFails) {
  auto* dm = dynamic_cast<IOPFScheduleInternal*>(bo.GetDataManager().get());
  if (!dm) throw vix::opf::EOPFError(whatFails + QStringLiteral(": puudub andmehaldur"));
  return *dm;
}

std::vector<TKuuPlaaniOlek> IOPFScheduleInternal::GetMonthPlanStates(vix::TBOID plan,
                                                                     const std::vector<vix::TBOID>& contracts,
                                                                     int firstMonth, int lastMonth) {
  std::vector<TKuuPlaaniOlek> states;
  for (const vix::TBOID contract : contracts)
    for (int m = firstMonth; m <= lastMonth; ++m) {
      int aasta = 0, kuu = 0;
      vix::lib::YearMonthOfNumber(m, aasta, kuu);
      states.push_back(GetMonthPlanState(plan, contract, aasta, kuu));
    }
  return states;
}

bool IsLivePlan(const IBOSnapshotName& plan) { return !plan || plan->GetID() == LiveSchedulePlanId; }

}  // namespace qor
