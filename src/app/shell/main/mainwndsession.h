#pragma once
#include <memory>

#include "lib/timefmt.h"

// The logged-in user's session (shell/base/appcontext.h) as the main window fills and
// empties it.
namespace qor {

class IVIXReportManager;
class TCurrentUser;
class TMainWndModel;
class TVIXFBUIBDB;
struct TSessionContext;

// Fills `session` for the main window's user: the data manager, the settings store "GUI." +
// computer name of the user's settings store, the time format, the rights, the allowed
// analytics classes, the shown month and filter where report windows start, and, for a
// user who enters schedules, the program's auto-completer (none otherwise). `model` must
// outlive the filled session's use (EmptySession ends it).
void FillSession(TSessionContext& session, TMainWndModel& model, TVIXFBUIBDB& connection);
// Empties what FillSession filled, and the report manager when it is `ownReports`.
void EmptySession(TSessionContext& session, const std::shared_ptr<IVIXReportManager>& ownReports);
// The time format of the user's option "TimeFmt".
vix::lib::TTimeFormatKind TimeFormatOf(TCurrentUser& user);

}  // namespace qor
