#pragma once
#include "model/corecontext.h"

// The schedule side's answers to the model's seams (model/schedulehooks.h): the child list
// of a person's contracts and the norm-hours methods' matcher of norm-reducing items.
namespace qor {

// The core context of a program with the schedule side: its IScheduleHooks (one
// function-local static) and the compiled conditions of the stored calculated variables
// (StoredCalcVarFilters, calcvar.h); no editors. The program's start adds what it has and
// installs it (InstallCoreContext).
TCoreContext StandardCoreContext();

}  // namespace qor
