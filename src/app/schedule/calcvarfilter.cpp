/*
 * Hands on a variable's condition from the source in the core context. A null answer passes
 * through as no condition, while a missing source raises, so callers can tell the two apart.
 */
#include "schedule/calcvarfilter.h"

#include "lib/exception.h"
#include "model/bocalcvar.h"
#include "model/corecontext.h"

namespace qor {

ITootajaFilterMatcherPtr CalcVarFilter(TBOCalcVar& variable, const char* caller) {
  if (ICalcVarFilterSource* source = CoreContext().CalcVarFilters; source && source->HasConditions())
    return source->GetFilter(variable);
  throw vix::Exception(QString::fromUtf8(caller) +
                       QStringLiteral(": waits on the calculated variables (the condition of calculated variable %1)")
                           .arg(variable.GetID()));
}

}  // namespace qor
