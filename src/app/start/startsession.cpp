/*
 * Takes the program from its arguments to a usable database session, or to an exit code.
 * StartSession logs in, compares the database's structure version with the required one, upgrades
 * an older structure after the user's consent, loads the two reserved plan names and, in command
 * mode, runs the command file. The connection and the plan names live in TProgramContext, which
 * stays filled only when the start succeeds; the other ways out through a return clear it or leave
 * it without a connection.
 */
#include "start/startsession.h"

#include <QBuffer>

#include "dm/dm.h"
#include "lib/exception.h"
#include "lib/files.h"
#include "model/administrator.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "opf/filter.h"
#include "start/commandmode.h"
#include "start/consoleui.h"
#include "start/upgrade.h"

namespace qor {

using namespace vix::opf;

namespace {

int structureVersion(TBOSysSetup& setup) { return setup.GetDBVersion(); }

// The structure older than required, not in command mode: true when the start may go on.
bool upgradeStructure(const TStartEnvironment& env, TDataMngrFireBirdUIB& dm, int connections, TBOSysSetup& setup,
                      TBOSysUser& user) {
  IStartUI& ui = *env.UI;
  const int version = structureVersion(setup);
  // The checks run from rights to exclusive use to consent, and the database is changed only after
  // all of them and after the script could be built.
  if (!IsAdministrator(user)) {
    ui.ShowMessage(TStartMessageKind::Information, UpgradeNeedsAdministratorText());
    return false;
  }
  // The count includes this program's own connection: 3 connections are reported as 2 other users.
  if (connections > 1) {
    ui.ShowMessage(TStartMessageKind::Confirmation, UpgradeNeedsExclusiveAccessText(connections - 1));
    return false;
  }
  // The question is whether to cancel, so a yes stops the upgrade and a no continues it.
  if (ui.Ask(AskCancelUpgradeText(), true)) return false;
  std::optional<QByteArray> script =
      BuildUpgradeScript(env.UpgradeSteps, QString::fromLatin1(UpgradeScriptPrefix), version, RequiredStructureVersion);
  if (!script) {
    ui.ShowMessage(TStartMessageKind::Error, StructureTooOldText(version));
    return false;
  }
  // QBuffer works on the byte array it is pointed at without copying it, so `script` has to
  // outlive the stream.
  QBuffer stream(&*script);
  stream.open(QIODevice::ReadOnly);
  const bool ran = ExecuteSQLScript(dm, stream, ui);
  // The script changes the database behind this object's back; the version check below needs the
  // values read anew.
  setup.Refresh();
  // A step that a confirmation stopped leaves an older version behind: no success then.
  if (!ran || structureVersion(setup) < RequiredStructureVersion) return false;
  // The users' views are the program's: they follow its rules of the new structure. The
  // upgrade stands when they cannot be written (the administrator lacks the rights to grant
  // them); saving a user or his role writes them later.
  try {
    dm.SystemManager()->RegenerateUserViews();
  } catch (const vix::Exception& e) {
    ui.ShowMessage(TStartMessageKind::Warning, UserViewsNotWrittenText(e.message()));
  }
  return true;
}

}  // namespace

// The connection is moved to a local first, so the context is already empty while Disconnect runs,
// and the plan objects are let go before their connection closes. Calling it on an empty context
// does nothing.
void TProgramContext::Clear() {
  std::shared_ptr<TVIXFBUIBDB> conn = std::move(ProgramConnection);
  ProgramConnection.reset();
  StatePlan.reset();
  LiveSchedulePlan.reset();
  if (conn) conn->Disconnect();
}

QString UpgradeNeedsExclusiveAccessText(int otherUsers) {
  return QStringLiteral("Andmebaasi struktuuri on vaja uuendada, kuid ") +
         QStringLiteral("selleks peab omama andmebaasile eksklusiivset ligipääsu. Hetkel on andmebaasis veel ") +
         QString::number(otherUsers) + QStringLiteral(" kasutajat - palu neil programm sulgeda ja sisene ") +
         QStringLiteral("siis uuesti programmi, et andmebaasi uuendus läbi viia.");
}

QString AskCancelUpgradeText() {
  return QStringLiteral("Andmebaasi struktuuri on vaja uuendada, kuid ") +
         QStringLiteral("enne uuendust on soovitatav teha andmebaasist varukoopia.\r\n") +
         QStringLiteral("Kas soovid andmebaasi uuendamise hetkel katkestada?");
}

QString StructureTooOldText(int version) {
  return QStringLiteral("Olemasoleva andmebaasi versioon on liiga vana - ei oska uuendada versioonist ") +
         QString::number(version) + QStringLiteral(" versiooniks ") + QString::number(RequiredStructureVersion) +
         QStringLiteral(". Võimalik, et uuendus tuleb teosta mitme etapina.");
}

QString UpgradeNeedsAdministratorText() {
  return QStringLiteral("Andmebaasi struktuuri on vaja uuendada! Palun sisene programmi kasutajana ZOVARERO.");
}

QString UserViewsNotWrittenText(const QString& error) {
  return QStringLiteral("Andmebaasi struktuur on uuendatud, kuid kasutajate vaateid ei saanud uuesti luua. ") +
         QStringLiteral("Kasutaja vaated luuakse, kui salvestad kasutaja või tema rolli.\r\n") + error;
}

QString NewerStructureText() {
  return QStringLiteral(
      "Andmebaasi versioon on uuem kui programmi versioon! Soovitatav oleks programmi versiooni uuendada!");
}

// Fetches both rows with one condition, ID = 1 OR ID = 2, and sorts them out by ID afterwards, so
// the order of the result does not matter. Both references are emptied before the query, which
// keeps an earlier session's plans from surviving a missing row.
void LoadDefaultSnapshotNames(TDataMngrFireBirdUIB& dm, TProgramContext& program) {
  const TGUID cls = BOClassGUID(cid::IBOSnapshotName);
  IFilterPtr filter = dm.CreateFilterFor(cls);
  IFilterNodePtr ids = filter->GetRoot()->NewTerm(cls, QStringLiteral("ID"), ftoEq, TVariant(std::int32_t{1}));
  ids->AddTermOR(cls, QStringLiteral("ID"), ftoEq, TVariant(std::int32_t{2}));
  filter->GetRoot()->AddAND(ids);
  program.StatePlan.reset();
  program.LiveSchedulePlan.reset();
  const IAnyBOList found = filter->Execute();
  // A null result starts the index at -1, so the loop is skipped.
  for (int i = found ? found->GetCount() - 1 : -1; i >= 0; --i) {
    auto plan = std::dynamic_pointer_cast<TBOSnapshotName>(found->GetItem(i));
    if (!plan) continue;
    if (plan->GetID() == 1) program.StatePlan = plan;
    if (plan->GetID() == 2) program.LiveSchedulePlan = plan;
  }
}

// Once login has succeeded, each way out except the successful start calls Clear, which
// disconnects. A new exit added here must do the same, or the connection stays open in the
// context.
TStartResult StartSession(const TStartEnvironment& env, TProgramContext& program) {
  const TProgramOptions options = ParseProgramOptions(env.Arguments);
  const bool commandMode = options.CommandMode();
  const TCommandLog log = env.Log ? env.Log : TCommandLog(WriteToStandardError);
  const TConnectionFactory make = env.MakeConnection ? env.MakeConnection : [](const QString& database) {
    return std::static_pointer_cast<IOPFDatabaseConnection>(std::make_shared<TVIXFBUIBDB>(database));
  };
  program.Clear();
  const TStartResult failed{false, ExitStartFailed};

  // User, role and password have no defaults here, so they come from the command line, the
  // password sources or the dialog.
  const TLoginDefaults defaults{TVIXFBUIBDB::GetAppTitle(), env.DefaultDatabase, {}, {}, {}};
  // The UI is dereferenced in command mode too, so env.UI must be set for every start.
  IOPFDatabaseConnectionPtr conn = ConnectWithLogin(make, env.Arguments, defaults, *env.UI, env.Passwords, log);
  program.ProgramConnection = std::dynamic_pointer_cast<TVIXFBUIBDB>(conn);
  if (!program.ProgramConnection) {
    // A factory may answer another connection type; the cast then gives null, and the open
    // connection has to be closed here because the context does not hold it.
    if (conn) conn->Disconnect();
    return failed;
  }
  try {
    const std::shared_ptr<TDataMngrFireBirdUIB> dm = program.ProgramConnection->DataManager();
    const int connections = dm->GetConnectionCount();
    const std::shared_ptr<TBOSysSetup> setup = dm->SystemManager()->GetSystemSetup();
    const std::shared_ptr<TBOSysUser> user = dm->CurrentUser();
    const int version = structureVersion(*setup);
    if (version < RequiredStructureVersion) {
      if (commandMode) {
        program.Clear();
        return {false, ExitStructureTooOld};
      }
      if (!upgradeStructure(env, *dm, connections, *setup, *user)) {
        program.Clear();
        return failed;
      }
    } else if (version >= NewerStructureVersion && !commandMode) {
      // A version at or above the required one but below NewerStructureVersion passes without a
      // message; from there on the user is warned and the start still continues.
      env.UI->ShowMessage(TStartMessageKind::Warning, NewerStructureText());
    }
    LoadDefaultSnapshotNames(*dm, program);
    if (commandMode) {
      const int code = RunCommandFile(vix::lib::ExpandEnvPath(*options.CommandFile), dm, log);
      program.Clear();
      // Started is false even after a command file that ran well, because no main window follows;
      // the code alone tells the outcome.
      return {false, code};
    }
    return {true, 0};
  } catch (const vix::Exception& e) {
    if (commandMode)
      log(e.message());
    else
      env.UI->ShowMessage(TStartMessageKind::Error, e.message());
  }
  // Reached only from the catch, since each path through the try block returns.
  program.Clear();
  return failed;
}

}  // namespace qor
