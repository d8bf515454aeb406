#pragma once
#include <QString>
#include <vector>

#include "lib/types.h"
#include "model/bofwd.h"
#include "model/enums.h"
#include "opf/bolist.h"

namespace vix::opf {
class IProgressIndicator;
class TBasePersistentBO;
}  // namespace vix::opf

// The data manager's month-schedule requests, as the month schedule and the schedule
// operations see them.
namespace qor {

class TLepingulisaKuuGrItems;
class IGraafikImportInfo;

// The data manager's month-schedule requests (the application data manager routes them
// to its schedule manager). Errors of the database pass on with the statement context.
class IOPFScheduleInternal {
 public:
  virtual ~IOPFScheduleInternal() = default;
  // Fills an empty month schedule with its annex's shifts of the month and their trees; a
  // plan month list (TLepingulisaGrPlaanItems) gets the items of its plan's month.
  virtual void LoadMonthSchedule(TLepingulisaKuuGrItems& items) = 0;
  // Fills the empty month schedules of many annexes (each list once; any months) as
  // LoadMonthSchedule fills each one: the same items in the same order and trees. The
  // application's data manager reads the live months together in a few statements in one
  // read-only transaction; this default loads them one by one. Callers: the annexes'
  // TBOToolepinguLisa::GetKuuGraafikud and TLepingulisaKuuGrItems::CreateForMonths.
  virtual void LoadMonthSchedules(const std::vector<TLepingulisaKuuGrItems*>& months) {
    for (TLepingulisaKuuGrItems* items : months)
      if (items) LoadMonthSchedule(*items);
  }
  // Saves the items (with their trees) in one transaction; a list that also implements
  // IGraafikuMuudatused deletes its replaced items and stores its continuation point in
  // the same transaction.
  virtual void SaveMonthSchedule(const vix::opf::IAnyBOList& items, vix::opf::IProgressIndicator* progress) = 0;
  // Saves the items into the plan `plan`: the reserved plan name 2 (the live schedule
  // itself) saves them as SaveMonthSchedule does, any other plan name into that plan of
  // the first item's contract, each item into its month (a list that also implements
  // IGraafikuMuudatused deletes its replaced plan items too). Every item or none.
  virtual void SaveMonthScheduleTo(const vix::opf::IAnyBOList& items, const IBOSnapshotName& plan,
                                   vix::opf::IProgressIndicator* progress) = 0;
  // The state of the plan `plan` (a plan name identity) for the contract's month:
  // kpoKinnitamata, kpoKinnitatud or kpoMuudetud (kpoKinnitamata when the month has no
  // such plan).
  virtual TKuuPlaaniOlek GetMonthPlanState(vix::TBOID plan, vix::TBOID contract, int aasta, int kuu) = 0;
  // The states of the plan's months firstMonth..lastMonth (vix::lib::MonthNumber) of many
  // contracts at once, each as GetMonthPlanState answers it, in contracts x months order.
  // The application's data manager reads them in one statement per chunk of contracts;
  // this default asks them one by one.
  virtual std::vector<TKuuPlaaniOlek> GetMonthPlanStates(vix::TBOID plan, const std::vector<vix::TBOID>& contracts,
                                                         int firstMonth, int lastMonth);
  // Changes the plan's month of the contract in one transaction: kpmTyhista removes the
  // confirmation, kpmKinnita confirms the month anew as it stands now, kpmTaasta puts the
  // plan's month back as the live schedule (shifts only; absences follow their records).
  // A stand-alone plan refuses kpmKinnita and is left alone by kpmTyhista. Other values
  // raise EOPFError.
  virtual void SetMonthPlanState(vix::TBOID plan, vix::TBOID contract, int aasta, int kuu,
                                 TKuuPlaaniMuutus operation) = 0;
  // Makes the plan's month of the contract stand-alone (it keeps the items it shows now
  // as its own); a month without the plan gets an empty stand-alone one.
  virtual void MaterializeMonthPlan(vix::TBOID plan, vix::TBOID contract, int aasta, int kuu) = 0;
  // Saves what a schedule importer produced, in one transaction; every item or none.
  virtual void SaveImportedSchedule(const IGraafikImportInfo& importer, vix::opf::IProgressIndicator* progress) = 0;
};

// The data manager of `bo` with its month-schedule requests; EOPFError "<whatFails>:
// puudub andmehaldur" when it keeps no month schedules.
IOPFScheduleInternal& ScheduleDM(vix::opf::TBasePersistentBO& bo, const QString& whatFails);

// Whether `plan` stands for the live schedule: nullptr or the reserved plan name 2.
bool IsLivePlan(const IBOSnapshotName& plan);

}  // namespace qor
