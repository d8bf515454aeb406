#pragma once

// The schedule side's answers to the model's seams (model/schedulehooks.h): the child list
// of a person's contracts and the norm-hours methods' matcher of norm-reducing items.
namespace qor {

// Installs the schedule side's IScheduleHooks (one function-local static) for the whole
// program, and the compiled conditions of calculated variables (InstallCalcVarFilters,
// calcvar.h). RegisterClasses calls it before it registers a class; calling it again
// changes nothing.
void InstallModelHooks();

}  // namespace qor
