// The start-up after login on real embedded databases: the structure check against the
// required version with every message, the upgrade from stored steps (a run that a
// confirmation stops is no success), the newer-database warning, the plan names, and
// command mode, which never shows anything.
#include "start/startsession.h"

#include <gtest/gtest.h>

#include <QFile>

#include "dm/dm.h"
#include "fb/connection.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "recordingui.h"
#include "start/commandmode.h"
#include "start/upgrade.h"
#include "startdb.h"
#include "support/testdb.h"

namespace qor {
namespace {

using test::QueryIntOn;
using test::RecordingUI;

using test::Step;

const char kStep77[] = "--log:Andmebaasi uuendamine: 77 -> 78\r\nCREATE TABLE T_First (ID INTEGER);\r\n--log:Valmis!";
// A byte order mark leads the stored step.
const char kStep78[] =
    "\xEF\xBB\xBF--log:Andmebaasi uuendamine: 78 -> 79\r\nCREATE TABLE T_Second (ID INTEGER);\r\n--log:Valmis!";
const char kStep78Confirm[] = "--cmd:confirm:Kas jätkata?\r\nCREATE TABLE T_Second (ID INTEGER);\r\n--log:Valmis!";

const vix::res::EmbeddedText kSteps[] = {Step("US_77_78.sql", kStep77), Step("US_78_79.sql", kStep78), {}};
const vix::res::EmbeddedText kStoppingSteps[] = {
    Step("US_77_78.sql", kStep77), Step("US_78_79.sql", kStep78Confirm), {}};
const vix::res::EmbeddedText kNoSteps[] = {{}};

QString message(const char* kind, const QString& text) { return QString::fromLatin1(kind) + u':' + text; }
QString ask() { return QStringLiteral("ask(Yes):") + AskCancelUpgradeText(); }
int tableExists(const QString& db, const char* table) {
  return QueryIntOn(
      db,
      QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'").arg(QLatin1String(table)));
}

struct StartRun {
  TStartResult result;
  RecordingUI ui;
  QStringList log;
  TProgramContext program;
};

void Start(StartRun& run, const QStringList& args, const vix::res::EmbeddedText* steps) {
  TStartEnvironment env;
  env.Arguments = args;
  env.UI = &run.ui;
  env.Passwords = {};
  env.Log = [&run](const QString& text) { run.log << text; };
  env.UpgradeSteps = steps;
  run.result = StartSession(env, run.program);
}

TEST(StartSession, StructureVersions) {
  struct Case {
    const char* name;
    int version;
    const vix::res::EmbeddedText* steps;
    bool askAnswer;     // Yes cancels the upgrade
    bool otherSession;  // a second attachment is open
    QStringList calls;  // beside the ones the steps' scripts make
    bool started;
    int versionAfter;
  };
  const Case cases[] = {
      {"the required version: straight on", 79, kSteps, true, false, {}, true, 79},
      {"a newer database: one warning",
       80,
       kNoSteps,
       true,
       false,
       {message("Warning", NewerStructureText())},
       true,
       80},
      {"the default answer cancels the upgrade", 78, kSteps, true, false, {ask()}, false, 78},
      {"no step from the version",
       78,
       kNoSteps,
       false,
       false,
       {ask(), message("Error", StructureTooOldText(78))},
       false,
       78},
      {"another connection: no upgrade",
       78,
       kSteps,
       false,
       true,
       {message("Confirmation", UpgradeNeedsExclusiveAccessText(1))},
       false,
       78},
      {"the steps run and the start goes on", 77, kSteps, false, false, {ask()}, true, 79},
      {"a step stopped by its confirmation is no success",
       77,
       kStoppingSteps,
       false,
       false,
       {ask(), "confirm:Kas jätkata?", "message:Skripti töö katkestati!"},
       false,
       78},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString db = test::StartDatabases::Shared().Make(c.version);
    std::unique_ptr<vix::fb::Attachment> other;
    if (c.otherSession) other = test::AttachTo(db);
    StartRun run;
    run.ui.AskAnswer = c.askAnswer;
    Start(run, {"db=" + db, "user=zovArero"}, c.steps);
    EXPECT_EQ(run.result.Started, c.started);
    EXPECT_EQ(run.result.ExitCode, c.started ? 0 : ExitStartFailed);
    EXPECT_EQ(run.ui.Calls, c.calls);
    EXPECT_TRUE(run.log.isEmpty());
    if (other) other->detach();
    EXPECT_EQ(c.started, run.program.ProgramConnection != nullptr);
    if (c.started) {
      ASSERT_TRUE(run.program.StatePlan && run.program.LiveSchedulePlan);
      EXPECT_EQ(run.program.StatePlan->GetID(), 1);
      EXPECT_EQ(run.program.LiveSchedulePlan->GetID(), 2);
    }
    run.program.Clear();
    EXPECT_EQ(QueryIntOn(db, QStringLiteral("SELECT ParInt FROM SYS_Params WHERE UID = 2")), c.versionAfter);
  }
}

TEST(StartSession, UpgradeRunsEveryStepInOrder) {
  const QString db = test::StartDatabases::Shared().Make(77);
  StartRun run;
  Start(run, {"db=" + db, "user=ZOVARERO"}, kSteps);
  ASSERT_TRUE(run.result.Started);
  EXPECT_EQ(run.ui.Log,
            QStringList({"Andmebaasi uuendamine: 77 -> 78", "Valmis!", "Andmebaasi uuendamine: 78 -> 79", "Valmis!"}));
  // The settings object of the session reads the new version.
  auto dm = run.program.ProgramConnection->DataManager();
  EXPECT_EQ(dm->SystemManager()->GetSystemSetup()->GetIntValue(2), 79);
  run.program.Clear();
  EXPECT_EQ(tableExists(db, "T_FIRST"), 1);
  EXPECT_EQ(tableExists(db, "T_SECOND"), 1);
}

TEST(StartSession, StoppedUpgradeKeepsTheFinishedSteps) {
  const QString db = test::StartDatabases::Shared().Make(77);
  StartRun run;
  Start(run, {"db=" + db, "user=zovArero"}, kStoppingSteps);
  EXPECT_EQ(run.result.ExitCode, ExitStartFailed);
  EXPECT_EQ(tableExists(db, "T_FIRST"), 1);
  EXPECT_EQ(tableExists(db, "T_SECOND"), 0);
}

TEST(StartSession, LoginFailureAndUnknownUserFail) {
  const QString db = test::StartDatabases::Shared().Make(79);
  StartRun cancelled;
  Start(cancelled, {"db=" + db}, kNoSteps);  // no user: the dialog, cancelled
  EXPECT_EQ(cancelled.ui.Calls, QStringList({"dialog:"}));
  EXPECT_EQ(cancelled.result.ExitCode, ExitStartFailed);

  StartRun unknown;  // a database user without a program user
  Start(unknown, {"db=" + db, "user=NOBODY"}, kNoSteps);
  ASSERT_EQ(unknown.ui.Calls.size(), 1);
  EXPECT_TRUE(unknown.ui.Calls[0].startsWith(QStringLiteral("Error:"))) << unknown.ui.Calls[0].toStdString();
  EXPECT_EQ(unknown.result.ExitCode, ExitStartFailed);
  EXPECT_EQ(unknown.program.ProgramConnection, nullptr);
}

TEST(StartSession, CommandModeShowsNothing) {
  vix::test::TempDir dir;
  const QString setupFile = dir.file(QStringLiteral("imp.ini"));
  QFile f(setupFile);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  qputenv("I38_IMPORT_DIR", dir.path().toUtf8());
  struct Case {
    const char* name;
    int version;
    QString cmd;
    bool importer;  // an import is installed (answers 32)
    int exitCode;
    QStringList log;
  };
  const Case cases[] = {
      {"an older structure ends at once", 78, setupFile, true, ExitStructureTooOld, {}},
      {"a missing setup file",
       79,
       dir.file("puudub.ini"),
       true,
       ExitNoSetupFile,
       {"Faili \"" + dir.file("puudub.ini") + "\" ei ole"}},
      {"a newer database: no warning; the import's result", 80, "%I38_IMPORT_DIR%/imp.ini", true, 32, {}},
      {"the import is not there yet",
       79,
       setupFile,
       false,
       ExitImportFailed,
       {"Seadistusfaili import ei ole veel programmi lisatud (\"" + setupFile + "\")."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString imported;
    InstallImportSetupFileRunner(
        c.importer ? TImportSetupFileRunner([&](const QString& file, const auto& dm, const TCommandLog&) {
          imported = file;
          EXPECT_TRUE(dm != nullptr);
          return 32;
        })
                   : TImportSetupFileRunner());
    const QString db = test::StartDatabases::Shared().Make(c.version);
    StartRun run;
    run.ui.AskAnswer = false;
    Start(run, {"db=" + db, "user=zovArero", "cmd=" + c.cmd}, kSteps);
    EXPECT_FALSE(run.result.Started);
    EXPECT_EQ(run.result.ExitCode, c.exitCode);
    EXPECT_EQ(run.ui.Calls, QStringList());
    EXPECT_EQ(run.log, c.log);
    EXPECT_EQ(run.program.ProgramConnection, nullptr);
    if (c.exitCode == 32) {
      EXPECT_EQ(imported, setupFile);
    }
    EXPECT_EQ(QueryIntOn(db, QStringLiteral("SELECT ParInt FROM SYS_Params WHERE UID = 2")), c.version);
  }
  InstallImportSetupFileRunner({});
}

}  // namespace
}  // namespace qor
