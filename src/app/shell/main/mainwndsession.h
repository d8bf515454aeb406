#pragma once
#include <memory>

#include "lib/timefmt.h"

// The logged-in user's session (shell/base/appcontext.h) as the main window fills and
// empties it.
namespace qor {

class IVIXReportManager;
class TCurrentUser;
class TFQORMainWnd;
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
// The program's end of the main window after its event loop, before the window is
// destroyed: its shutdown (the month window's layout stored into the user's settings store
// and the user saved with it), then `session` emptied, whose services hold the window's
// model. The other way round the month window finds no settings store to keep its layout in.
void EndMainWindowSession(TSessionContext& session, TFQORMainWnd& wnd);
// The time format of the user's option "TimeFmt".
vix::lib::TTimeFormatKind TimeFormatOf(TCurrentUser& user);

}  // namespace qor
