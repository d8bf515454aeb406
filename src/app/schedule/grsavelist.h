#pragma once
#include "lib/types.h"
#include "model/bofwd.h"
#include "model/enums.h"
#include "opf/bolist.h"

// What a save of a list of schedule items needs beyond the items: the existing items a
// change list or a generated schedule replaces, and the point where a generated schedule
// continues its template.
namespace qor {

// Where generation from a template schedule goes on next time.
struct TJatkuPunkt {
  IBOTyypgraafik Reziim;
  vix::TIntDate NextDay = vix::NoDate;
  std::int32_t DayIdx = 0;
  IBOAllyksus Allyksus;  // nullptr: none
  TGrGenerParamFlag YksusFlag = ggpfDefault;
};

// Implemented by change lists and generated schedules beside their list of new items.
class IGraafikuMuudatused {
 public:
  virtual ~IGraafikuMuudatused() = default;
  // Stored items to delete in the same transaction (nullptr or empty: none).
  virtual vix::opf::IBOList<TBOGraafikuItem> GetKustutatavad() = 0;
  // The continuation point to store; false when there is none (a change list, or a
  // generated schedule without a template or next day).
  virtual bool GetJatkuPunkt(TJatkuPunkt& point) = 0;
};

}  // namespace qor
