#pragma once
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <optional>

#include "lib/embedded.h"
#include "start/startui.h"

namespace vix::opf {
class TOPFDMFireBirdUIB;
}

namespace vix::res {
// The program's stored upgrade steps (resources/db/upgrade/US_<from>_<to>.sql).
extern const EmbeddedText UpgradeScripts[];
}  // namespace vix::res

// Bringing an older database structure up to date: the stored steps joined into one
// script, and the run of an SQL script when nobody else is connected.
namespace qor {

// The structure version (setting 2) this program needs; the upgrade's target.
inline constexpr int RequiredStructureVersion = 84;
// From this version on the database is newer than the program.
inline constexpr int NewerStructureVersion = 85;
// The resource names of the upgrade steps: "US_" + from + "_" + to.
inline constexpr char UpgradeScriptPrefix[] = "US_";

// Joins the steps of `steps` (entries named prefix + a + "_" + b + ".sql", b > a, UTF-8 SQL
// in the script runner's syntax) that lead from `from` to `to`: from each version the step
// that reaches farthest. Each step comes as stored (without a leading byte order mark,
// which would break the statement after a join), followed by
// "\r\nUPDATE SYS_Params SET ParInt = <b> WHERE(UID = 2);\r\nCOMMIT WORK;\r\n", so a run
// that stops keeps the version of the last finished step. nullopt when some version on
// the way has no step, or when `from` is not below `to`. The walk looks only at the stored
// steps, so a version far outside their range (a damaged setting: -1000000, INT_MIN)
// answers nullopt at once.
std::optional<QByteArray> BuildUpgradeScript(const vix::res::EmbeddedText* steps, const QString& prefix, int from,
                                             int to);

// Runs `script` through the data manager's script runner inside `ui`'s progress window,
// with `ui`'s script questions. With two or more connections to the database (this one
// counts) it shows ExclusiveAccessText as an error and runs nothing. True when the
// script ran to its end or a "confirm:" answered No stopped it (the runner rolls back
// and says so); false when refused or when a statement failed (the runner rolled back
// what was not committed; the window reported the error).
bool ExecuteSQLScript(vix::opf::TOPFDMFireBirdUIB& dm, QIODevice& script, IStartUI& ui);

}  // namespace qor
