#pragma once
#include <memory>

#include "shell/base/appcontext.h"

namespace qor {

class TUserRights;
class TVIXFBUIBDB;

// Gives `session` the program's schedule auto-completer (MakeProgramAutoComplete,
// views/schedule/autocompletegraafik.h) for the user logged in on `connection` with
// `rights`, errors of its routines' activity step shown through the context's questions. The main window calls it once
// at its creation, for a user who enters schedules; the session holds the object until it is reset.
void InitGlobalAutoComplete(TSessionContext& session, TVIXFBUIBDB& connection, const TUserRights& rights);

}  // namespace qor
