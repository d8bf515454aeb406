#pragma once
#include <functional>

#include "model/bofwd.h"
#include "opf/filter.h"

class QWidget;

// The filter dialogs that several windows open: the parameter dialog "Filtri parameetrid" and
// the filter builder. They are windows of the filter editor; until it installs itself here,
// opening one raises an error saying what the command waits on.
namespace qor {

// Asks the values of `parameters` and writes them into the parameters; false on cancel.
using TFilterParamsDialog = std::function<bool(QWidget* parent, vix::opf::TFilterParameterList& parameters)>;
// A new filter of the class `classId` built in the filter builder (not saved); nullptr on
// cancel. `hideName` hides the name, `namedConditions` allows named parameters.
using TFilterBuilderDialog =
    std::function<IBOFilter(QWidget* parent, bool hideName, bool namedConditions, int classId)>;

TFilterParamsDialog& FilterParamsDialogHook();
TFilterBuilderDialog& FilterBuilderDialogHook();

// The installed dialog's answer. Without one: vix::Exception "Filtri parameetrid: waits on
// the filter parameter dialog" and "Koosta ad-hoc päring: waits on the filter builder".
bool AskFilterParams(QWidget* parent, vix::opf::TFilterParameterList& parameters);
IBOFilter CreateFilterForObjectDlg(QWidget* parent, bool hideName, bool namedConditions, int classId);

}  // namespace qor
