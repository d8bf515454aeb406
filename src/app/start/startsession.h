#pragma once
#include <QString>
#include <QStringList>
#include <memory>

#include "lib/embedded.h"
#include "lib/types.h"
#include "model/bofwd.h"
#include "start/login.h"
#include "start/startui.h"
#include "start/upgrade.h"

// The start-up after the program's main block: login, the structure check and upgrade,
// the reserved plan names and command mode.
namespace qor {

class TVIXFBUIBDB;
class TDataMngrFireBirdUIB;

// Where the program looks for its database when "db" is not given: the alias "plenno" of
// a server on this computer.
inline constexpr char DefaultDatabaseLocation[] = "localhost:plenno";

// The program-wide objects that the start-up leaves for the rest of the program (held by the
// program's context, shell/base/appcontext.h).
struct TProgramContext {
  std::shared_ptr<TVIXFBUIBDB> ProgramConnection;
  IBOSnapshotName StatePlan;         // plan name 1: the plan whose state the month grid shows
  IBOSnapshotName LiveSchedulePlan;  // plan name 2: the schedule itself
  // Disconnects the connection when there is one and drops everything.
  void Clear();
};

// What the start-up works with; the program's defaults unless a test replaces them.
struct TStartEnvironment {
  QStringList Arguments;  // without the program path
  IStartUI* UI = nullptr;
  TConnectionFactory MakeConnection;  // default: a TVIXFBUIBDB on the location
  TPasswordSources Passwords = TPasswordSources::Program();
  TCommandLog Log;  // command mode's messages; default: standard error
  const vix::res::EmbeddedText* UpgradeSteps = vix::res::UpgradeScripts;
  QString DefaultDatabase = QString::fromLatin1(DefaultDatabaseLocation);
};

struct TStartResult {
  bool Started = false;  // the program goes on to its main window
  int ExitCode = 0;      // when not Started: the process's exit code
};

// Messages of the structure check.
QString UpgradeNeedsExclusiveAccessText(int otherUsers);
QString AskCancelUpgradeText();
QString StructureTooOldText(int version);
QString UpgradeNeedsAdministratorText();
QString NewerStructureText();
// After an upgrade the users' views could not be written again: "Andmebaasi struktuur on
// uuendatud, kuid kasutajate vaateid ei saanud uuesti luua. Kasutaja vaated luuakse, kui
// salvestad kasutaja või tema rolli." and `error` on the next line.
QString UserViewsNotWrittenText(const QString& error);

// The start-up after the main block:
// 1. ConnectWithLogin; none: ExitStartFailed.
// 2. The connection count N, the system settings and the current user.
// 3. A structure version below RequiredStructureVersion: command mode ends with
//    ExitStructureTooOld at once. The administrator alone is asked whether to cancel the
//    upgrade (default Yes); No joins the stored steps (none: StructureTooOldText) and runs
//    them (ExecuteSQLScript). The start goes on only when the run succeeded and the
//    version read again afterwards has reached the required one (a "confirm:" answered
//    No stops the steps). The administrator with others connected gets
//    UpgradeNeedsExclusiveAccessText; any other user UpgradeNeedsAdministratorText.
// 4. A version of NewerStructureVersion or more warns (not in command mode).
// 5. The reserved plan names; command mode then runs the setup file named by "cmd"
//    (environment references %NAME% expanded) and ends with RunCommandFile's code.
// Any failure (an error while reading the settings or the user included: reported)
// disconnects, clears `program` and answers ExitStartFailed. Command mode never calls
// the UI: its messages go to the environment's Log.
TStartResult StartSession(const TStartEnvironment& env, TProgramContext& program);

// Fills the context's plan names 1 and 2 from the database; a missing row leaves its
// reference empty.
void LoadDefaultSnapshotNames(TDataMngrFireBirdUIB& dm, TProgramContext& program);

}  // namespace qor
