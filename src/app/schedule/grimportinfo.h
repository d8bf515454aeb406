#pragma once
#include "model/bofwd.h"
#include "opf/bolist.h"

// What a schedule import hands to the schedule manager's save.
namespace qor {

// The schedule importer as the schedule manager reads it once the importer has read its
// data source. The manager only reads it and never changes it.
class IGraafikImportInfo {
 public:
  // What to do with the plan state of each contract month the import touches.
  enum TPlanAction : int {
    paNone = 0,       // nothing
    paAlways = 1,     // confirm the plan for every month
    paWhereNone = 2,  // confirm it only for months where it is not confirmed yet
  };

  virtual ~IGraafikImportInfo() = default;
  // The class id of the imported items: 8 when importing into the live schedule (the
  // reserved plan name 2), 12 when importing into a plan.
  virtual int GetItemClassID() const = 0;
  // The imported items (each with its contract, day, times, work type and codes).
  virtual vix::opf::IBOList<TBOGraafikuItem> GetItems() const = 0;
  // The plan name the importer was created for.
  virtual IBOSnapshotName GetPlanName() const = 0;
  // Live imports only: the plan action and the plan name whose state it sets (an
  // importer with an action but without that plan name is not ready to run).
  virtual TPlanAction GetPlanAction() const = 0;
  virtual IBOSnapshotName GetPlanToConfirm() const = 0;
  // Live imports only: clear the contract's month when its plan is confirmed.
  virtual bool GetKustutaGraafik() const = 0;
  // Stored items the import replaces, deleted before the imported ones are written
  // (nullptr or empty: none).
  virtual vix::opf::IBOList<TBOGraafikuItem> GetReplacedItems() const = 0;
};

}  // namespace qor
