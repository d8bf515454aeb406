#pragma once
#include "schedule/kuugraafik.h"

// The month schedule of an annex in a saved plan.
namespace qor {

// One annex's month as a plan name keeps it: the same counts as the live month schedule,
// over the plan's items (plan items, class 12). Loaded by the data manager's
// LoadMonthSchedule, which sends it to the plan load instead of the live one.
class TLepingulisaGrPlaanItems : public TLepingulisaKuuGrItems {
 public:
  TLepingulisaGrPlaanItems(const IBOToolepinguLisa& annex, int aasta, int kuu, const IBOSnapshotName& plan);

  // The plan's month loaded through the annex's data manager (IOPFScheduleInternal).
  // Raises EOPFError when the annex has no such data manager; database errors pass on.
  static std::shared_ptr<TLepingulisaGrPlaanItems> CreateForMonth(const IBOToolepinguLisa& annex, int aasta, int kuu,
                                                                  const IBOSnapshotName& plan);
  // The plan's month aasta/kuu over the items of `items` (none when nullptr), in their
  // order, without loading; with the day parts of the annex's work-hours method.
  static std::shared_ptr<TLepingulisaGrPlaanItems> CreateForItems(const IBOToolepinguLisa& annex, int aasta, int kuu,
                                                                  const IBOSnapshotName& plan, const IItems& items);

  const IBOSnapshotName& PlanName() const { return plan_; }

 private:
  IBOSnapshotName plan_;
};
using ILepingulisaKuuGraafikuPlaan = std::shared_ptr<TLepingulisaGrPlaanItems>;

}  // namespace qor
