#include "shell/main/filterdlghooks.h"

#include "lib/exception.h"

namespace qor {

TFilterParamsDialog& FilterParamsDialogHook() {
  static TFilterParamsDialog hook;
  return hook;
}

TFilterBuilderDialog& FilterBuilderDialogHook() {
  static TFilterBuilderDialog hook;
  return hook;
}

bool AskFilterParams(QWidget* parent, vix::opf::TFilterParameterList& parameters) {
  if (!FilterParamsDialogHook())
    throw vix::Exception(QStringLiteral("Filtri parameetrid: waits on the filter parameter dialog"));
  return FilterParamsDialogHook()(parent, parameters);
}

IBOFilter CreateFilterForObjectDlg(QWidget* parent, bool hideName, bool namedConditions, int classId) {
  if (!FilterBuilderDialogHook())
    throw vix::Exception(QStringLiteral("Koosta ad-hoc päring: waits on the filter builder"));
  return FilterBuilderDialogHook()(parent, hideName, namedConditions, classId);
}

}  // namespace qor
