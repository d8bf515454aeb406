#pragma once
#include "opf/bolist.h"

namespace vix::opf {
class IProgressIndicator;
}

// The data manager's month-schedule requests, as the month schedule and the schedule
// operations see them.
namespace qor {

class TLepingulisaKuuGrItems;

// The data manager's month-schedule requests (the application data manager routes them
// to its schedule manager). Errors of the database pass on with the statement context.
class IOPFScheduleInternal {
 public:
  virtual ~IOPFScheduleInternal() = default;
  // Fills an empty month schedule with its annex's shifts of the month and their trees.
  virtual void LoadMonthSchedule(TLepingulisaKuuGrItems& items) = 0;
  // Saves the items (with their trees) in one transaction; a list that also implements
  // IGraafikuMuudatused deletes its replaced items and stores its continuation point in
  // the same transaction.
  virtual void SaveMonthSchedule(const vix::opf::IAnyBOList& items, vix::opf::IProgressIndicator* progress) = 0;
};

}  // namespace qor
