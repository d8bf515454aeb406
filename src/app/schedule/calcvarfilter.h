#pragma once
#include <memory>

#include "model/bofwd.h"
#include "schedule/tootajamatcher.h"

// The compiled condition of a calculated variable as the schedule computations use it:
// the vacation balance takes the vacation items by the condition of the built-in variable
// 102. The calculated variables compile their conditions above this library and install
// the source once, as the program starts.
namespace qor {

// The identity of the built-in calculated variable whose condition picks the vacation
// items.
inline constexpr int PuhkusteCalcVarId = 102;

// Answers a calculated variable's compiled condition (its Filter); nullptr when the
// variable has no condition.
class ICalcVarFilterSource {
 public:
  virtual ~ICalcVarFilterSource() = default;
  virtual ITootajaFilterMatcherPtr GetFilter(TBOCalcVar& variable) = 0;
  // False: the source knows no conditions at all, as a program without the calculated
  // variables; CalcVarFilter then raises as without a source.
  virtual bool HasConditions() const { return true; }
};

// The variable's compiled condition from the core context's source. Without one raises
// vix::Exception "<caller>: waits on the calculated variables (the condition of
// calculated variable <id>)", so that no computation silently counts without it.
ITootajaFilterMatcherPtr CalcVarFilter(TBOCalcVar& variable, const char* caller);

}  // namespace qor
