#include "schedule/calcvarfilter.h"

#include "lib/exception.h"
#include "model/bocalcvar.h"

namespace qor {

namespace {

ICalcVarFilterSource*& installed() {
  static ICalcVarFilterSource* source = nullptr;
  return source;
}

}  // namespace

void InstallCalcVarFilterSource(ICalcVarFilterSource* source) { installed() = source; }
bool CalcVarFilterSourceInstalled() { return installed() != nullptr; }

ITootajaFilterMatcherPtr CalcVarFilter(TBOCalcVar& variable, const char* caller) {
  if (ICalcVarFilterSource* source = installed()) return source->GetFilter(variable);
  throw vix::Exception(QString::fromUtf8(caller) +
                       QStringLiteral(": waits on the calculated variables (the condition of calculated variable %1)")
                           .arg(variable.GetID()));
}

}  // namespace qor
