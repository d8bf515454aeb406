#pragma once
#include <memory>

// The program's core context: what the libraries below the windows take from the program
// and cannot choose themselves. The program's start fills one whole value and installs it
// once, before anything reads it; from then on it is read-only for the rest of the process
// (no member can be set, and a second installation raises). The windows' own context
// (shell/base/appcontext.h) is the program's too, but only the window layer sees it.
namespace qor {

class ICalcVarFilterSource;
class IScheduleHooks;
class TEditorRegistry;

struct TCoreContext {
  // The schedule side's answers to the model's seams (model/schedulehooks.h; the schedule
  // side's own: StandardCoreContext, schedule/modelhooks.h). Must live to the end of the
  // process.
  IScheduleHooks* ScheduleHooks = nullptr;
  // The compiled conditions of calculated variables (schedule/calcvarfilter.h). Must live
  // to the end of the process.
  ICalcVarFilterSource* CalcVarFilters = nullptr;
  // The editors by class id (views/base/editrunner.h), complete when installed.
  std::shared_ptr<const TEditorRegistry> Editors;
};

// Installs `context` for the rest of the process. A second call raises vix::Exception
// "InstallCoreContext: the program's core context is installed already and does not
// change" and leaves the installed one as it is. Called at start, before other threads.
void InstallCoreContext(TCoreContext context);
// Whether a context is installed.
bool CoreContextInstalled();
// The installed context; before InstallCoreContext an empty one (each member's reader then
// raises its "not installed" error or finds nothing).
const TCoreContext& CoreContext();

}  // namespace qor
