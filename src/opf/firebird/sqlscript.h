#pragma once
#include <QString>
#include <functional>

#include "opf/guid.h"

namespace vix::fb {
class Attachment;
}

namespace vix::opf {

class IProgressIndicator;
class IUserQuestions;

// What a script's comment commands reach.
struct TScriptHooks {
  IProgressIndicator* log = nullptr;          // "log:" lines; none: ignored
  IUserQuestions* questions = nullptr;        // "confirm:" and "message:"; none: confirmations refused
  std::function<void(const TGUID&)> refresh;  // "cmd:refresh:{GUID}": sweep that class's cache
};

// Runs an SQL script in one transaction; a COMMIT statement commits at that point and the
// rest runs in a new one. Comments between statements are commands when they begin with
//   "log:" text           the log's SetText(text)
//   "cmd:refresh:" GUID   hooks.refresh(GUID) (a malformed GUID raises EOPFError)
//   "cmd:setstat"         statistics of every index recomputed
//   "cmd:sleep " ms       pause (0 when no number)
//   "cmd:confirm:" text   Yes goes on; No rolls back the open transaction, shows
//                         "Skripti töö katkestati!" and returns normally
//   "cmd:message:" text   an information message
//   "cmd:logrows"         the next statement's rows: the first column of each (unless
//                         NULL) to the log's SetText, in order; the statement runs as
//                         usual without a log
// any other comment is ignored. A failing statement rolls back the open transaction
// (earlier COMMITs stay) and raises the database error with "line N: " before its message.
void RunScriptWithCommands(fb::Attachment& db, const QString& script, const TScriptHooks& hooks);

}  // namespace vix::opf
