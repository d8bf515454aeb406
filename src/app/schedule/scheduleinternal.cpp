#include "schedule/scheduleinternal.h"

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

bool IsLivePlan(const IBOSnapshotName& plan) { return !plan || plan->GetID() == LiveSchedulePlanId; }

}  // namespace qor
