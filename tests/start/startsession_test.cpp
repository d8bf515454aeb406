// The start-up after login on real embedded databases: the structure check against the
// required version with every message, the upgrade from stored steps (a run that a
// confirmation stops is no success), the newer-database warning, the plan names, and
// command mode, which never shows anything.
#include "start/startsession.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <cstdio>

#include "dm/dm.h"
#include "fb/connection.h"
#include "fb/error.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "model/bocalcvar.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "recordingui.h"
#include "reports/reportnames.h"
#include "schedule/userrights.h"
#include "start/commandmode.h"
#include "start/upgrade.h"
#include "startdb.h"
#include "support/testdb.h"

namespace qor {
namespace {

using test::QueryIntOn;
using test::RecordingUI;

// The tests' versions follow the program's: its own, one and two below, one above.
constexpr int kNow = RequiredStructureVersion, kOne = kNow - 1, kTwo = kNow - 2, kNewer = kNow + 1;

QString stepLog(int from, int to) { return QStringLiteral("Andmebaasi uuendamine: %1 -> %2").arg(from).arg(to); }
QString stepText(int from, int to, const char* table) {
  return QStringLiteral("--log:%1\r\nCREATE TABLE %2 (ID INTEGER);\r\n--log:Valmis!")
      .arg(stepLog(from, to), QLatin1String(table));
}
// Two steps to the program's version; a byte order mark leads the second.
const vix::res::EmbeddedText* steps() {
  static test::StepTable t =
      std::move(test::StepTable()
                    .Add(kTwo, kOne, stepText(kTwo, kOne, "T_First"))
                    .Add(kOne, kNow, "\xEF\xBB\xBF" + stepText(kOne, kNow, "T_Second").toUtf8()));
  return t.Table();
}
// The same, the second stopped by its confirmation.
const vix::res::EmbeddedText* stoppingSteps() {
  static test::StepTable t = std::move(
      test::StepTable()
          .Add(kTwo, kOne, stepText(kTwo, kOne, "T_First"))
          .Add(kOne, kNow,
               QStringLiteral("--cmd:confirm:Kas jätkata?\r\nCREATE TABLE T_Second (ID INTEGER);\r\n--log:Valmis!")));
  return t.Table();
}
const vix::res::EmbeddedText kNoSteps[] = {{}};

// The variable that makes this program the holder of a database file (DatabaseHolder).
constexpr char kHoldVariable[] = "QOR_TEST_HOLD_DATABASE";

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
      {"the required version: straight on", kNow, steps(), true, false, {}, true, kNow},
      {"a newer database: one warning",
       kNewer,
       kNoSteps,
       true,
       false,
       {message("Warning", NewerStructureText())},
       true,
       kNewer},
      {"the default answer cancels the upgrade", kOne, steps(), true, false, {ask()}, false, kOne},
      {"no step from the version",
       kOne,
       kNoSteps,
       false,
       false,
       {ask(), message("Error", StructureTooOldText(kOne))},
       false,
       kOne},
      {"another connection: no upgrade",
       kOne,
       steps(),
       false,
       true,
       {message("Confirmation", UpgradeNeedsExclusiveAccessText(1))},
       false,
       kOne},
      {"the steps run and the start goes on", kTwo, steps(), false, false, {ask()}, true, kNow},
      {"a step stopped by its confirmation is no success",
       kTwo,
       stoppingSteps(),
       false,
       false,
       {ask(), "confirm:Kas jätkata?", "message:Skripti töö katkestati!"},
       false,
       kOne},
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
  const QString db = test::StartDatabases::Shared().Make(kTwo);
  StartRun run;
  Start(run, {"db=" + db, "user=ZOVARERO"}, steps());
  ASSERT_TRUE(run.result.Started);
  EXPECT_EQ(run.ui.Log, QStringList({stepLog(kTwo, kOne), "Valmis!", stepLog(kOne, kNow), "Valmis!"}));
  // The settings object of the session reads the new version.
  auto dm = run.program.ProgramConnection->DataManager();
  EXPECT_EQ(dm->SystemManager()->GetSystemSetup()->GetIntValue(2), kNow);
  run.program.Clear();
  EXPECT_EQ(tableExists(db, "T_FIRST"), 1);
  EXPECT_EQ(tableExists(db, "T_SECOND"), 1);
}

TEST(StartSession, StoppedUpgradeKeepsTheFinishedSteps) {
  const QString db = test::StartDatabases::Shared().Make(kTwo);
  StartRun run;
  Start(run, {"db=" + db, "user=zovArero"}, stoppingSteps());
  EXPECT_EQ(run.result.ExitCode, ExitStartFailed);
  EXPECT_EQ(tableExists(db, "T_FIRST"), 1);
  EXPECT_EQ(tableExists(db, "T_SECOND"), 0);
}

// The program's calculated variables 1 to 10 as one text: "UID:Name:VarType Flags Source|...".
QString calcVarRows(const QString& db) {
  return test::QueryTextOn(db,
                           QStringLiteral("SELECT LIST(UID || ':' || Name || ':' || VarType || Flags || Source, '|') "
                                          "FROM (SELECT * FROM TAB_CalcVar WHERE UID <= 10 ORDER BY UID)"));
}

// The rows 1 to 10 as earlier structure versions seeded them: 2, 3, 6 and 10 missing, 4
// and 5 month and period overtime, 8 a count of shifts, 9 a count of work days.
const char kEarlierCalcVarSeed[] =
    "DELETE FROM TAB_CalcVar WHERE UID IN (2, 3, 6, 10);"
    "UPDATE TAB_CalcVar SET Name = 'Kuu ületunnid', VarType = 5, Flags = 0 WHERE UID = 4;"
    "UPDATE TAB_CalcVar SET Name = 'Perioodi ületunnid', VarType = 6, Flags = 0 WHERE UID = 5;"
    "UPDATE TAB_CalcVar SET Name = 'Vahetuste arv', VarType = 2, Flags = 0 WHERE UID = 8;"
    "UPDATE TAB_CalcVar SET Name = 'Tööpäevade arv', VarType = 3, Flags = 0, Source = 'cvsGraafik' WHERE UID = 9;";

TEST(StartSession, UpgradeBringsTheProgramsCalculatedVariables) {
  const QString fresh = test::StartDatabases::Shared().Make(RequiredStructureVersion);
  const QString seeded = calcVarRows(fresh);
  const QString header = QStringLiteral("Andmebaasi uuendamine: 79 -> 80");
  const QString part = QStringLiteral("Programmi arvutatavad muutujad 1 kuni 10");
  struct Case {
    const char* name;
    const char* changes;  // after the earlier seed
    QString rows;         // empty: as a new database has them
    QStringList log;
  };
  const Case cases[] = {
      {"as seeded before", "", QString(), {header, part, "Valmis!"}},
      {"a changed row is kept and a taken name gets the identity",
       "UPDATE TAB_CalcVar SET Name = 'Tööpäevad' WHERE UID = 9;"
       "INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (1005, 'Lisatasud', 0, 0, 'cvsGraafik');",
       "1:Töötunnid:00cvsGraafik|2:Normtunnid:40cvsGraafik|3:Kuu ületunnid:50cvsGraafik|"
       "4:Ületundide saldo kuu alguses:50cvsGraafik|5:Ületundide saldo kuu lõpus:50cvsGraafik|"
       "6:Perioodi ületunnid:60cvsGraafik|7:Tööluus:70cvsGraafik|8:Riigipühade tunnid:01cvsGraafik|"
       "9:Tööpäevad:30cvsGraafik|10:Lisatasud (10):80cvsLisatasu",
       {header, part,
        "Arvutatav muutuja 9 \"Tööpäevad\" jäeti muutmata, sest seda on muudetud; aruanded ja ekspordid ootavad siin "
        "muutujat \"Planeeritud tunnid\"",
        "Arvutatav muutuja 10 sai nimeks \"Lisatasud (10)\", sest nimi \"Lisatasud\" on juba teisel muutujal",
        "Valmis!"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString db = test::StartDatabases::Shared().Make(79);
    for (const QString& sql :
         (QString::fromUtf8(kEarlierCalcVarSeed) + QString::fromUtf8(c.changes)).split(u';', Qt::SkipEmptyParts))
      test::ExecuteOn(db, sql);
    StartRun run;
    Start(run, {"db=" + db, "user=zovArero"}, vix::res::UpgradeScripts);
    ASSERT_TRUE(run.result.Started);
    // (later steps may follow)
    EXPECT_EQ(run.ui.Log.mid(0, c.log.size()), c.log);
    // Every handle of a built-in sum names a variable.
    auto dm = run.program.ProgramConnection->DataManager();
    for (const TReportName& handle : CalcHandleNames())
      EXPECT_TRUE(vix::opf::GetBOOf<TBOCalcVar>(*dm, handle.Value)) << handle.Suffix.toString().toStdString();
    run.program.Clear();
    EXPECT_EQ(calcVarRows(db).toStdString(), (c.rows.isEmpty() ? seeded : c.rows).toStdString());
    EXPECT_EQ(QueryIntOn(db, QStringLiteral("SELECT ParInt FROM SYS_Params WHERE UID = 2")), RequiredStructureVersion);
  }
}

// A database of version 80 finds the connected user's row by the exact name only; its
// administrator whose row is spelled "zovArero" over the account ZOVARERO is found all the
// same and brings it up to date; from then on the database finds such users itself: Olev
// (account OLEV with a program role) reads his row and owns the filter he saves.
TEST(StartSession, AnAdministratorSpelledOtherwiseUpgrades) {
  const QString db = test::StartDatabases::Shared().Make(80);
  for (const char* sql : {
           "ALTER VIEW VIEW_User_Self (UID, UserName, Setup, UR, URN, ACC) AS SELECT u.UID, u.UserName, u.Setup, u.UR, "
           "u.URN, u.ACC FROM SYS_User u WHERE u.UserName = CURRENT_USER",
           "UPDATE SYS_User SET UserName = 'zovArero' WHERE UID = 1",
           "INSERT INTO SYS_User (UID, UserName) VALUES (92, 'Olev')",
           "INSERT INTO SYS_Role (UID, Name, UR) VALUES (21, 'Lugeja', 0)",
           "CREATE ROLE QOR_ROLE_21",
           "GRANT QOR_ROLE_21 TO OLEV",
           "GRANT INSERT ON TAB_Filter TO ROLE QOR_ROLE_21",
           "INSERT INTO TAB_FilterCategory (UID, Name) VALUES (530, 'Valikud')",
       })
    test::ExecuteOn(db, QString::fromUtf8(sql));
  for (const char* pass : {"the upgrade", "after it"}) {
    SCOPED_TRACE(pass);
    StartRun run;
    Start(run, {"db=" + db, "user=zovArero"}, vix::res::UpgradeScripts);
    ASSERT_TRUE(run.result.Started) << (run.ui.Calls + run.ui.Log).join(u'\n').toStdString();
    EXPECT_EQ(run.program.ProgramConnection->DataManager()->CurrentUser()->GetID(), AdministratorUserId);
    run.program.Clear();
    EXPECT_EQ(QueryIntOn(db, QStringLiteral("SELECT ParInt FROM SYS_Params WHERE UID = 2")), RequiredStructureVersion);
  }
  vix::fb::ConnectParams olev;
  olev.database = db;
  olev.user = QStringLiteral("OLEV");
  olev.role = QStringLiteral("QOR_ROLE_21");
  auto att = vix::fb::Attachment::attach(olev);
  {
    vix::fb::Transaction tr(*att);
    vix::fb::Statement own(tr, QStringLiteral("SELECT UserName FROM VIEW_User_Self"));
    ASSERT_TRUE(own.fetch());
    EXPECT_EQ(own.asText(0), QStringLiteral("Olev"));
    own.close();
    vix::fb::Statement(tr, QStringLiteral("INSERT INTO TAB_Filter (UID, Category, Name, BOClass) VALUES (703, 530, "
                                          "'Olevi', 1)"))
        .execute();
    tr.commit();
  }
  att->detach();
  EXPECT_EQ(QueryIntOn(db, QStringLiteral("SELECT Owner FROM TAB_Filter WHERE UID = 703")), 92);
}

// Olev (user 92) with program role 21, which reads the schedule and its plans as every role
// does and writes schedule items and their codes, and his views over `annexes` (a query of
// annexes), which the administrator granted him; as SYSDBA.
void OlevWithViews(const QString& db, const char* annexes) {
  for (const char* sql : {
           "CREATE ROLE QOR_ROLE_21",
           "GRANT SELECT ON SYS_Role TO ROLE QOR_ROLE_21",
           "GRANT ALL ON TAB_Graafik TO ROLE QOR_ROLE_21",
           "GRANT ALL ON TAB_GrAnalyytika TO ROLE QOR_ROLE_21",
           "GRANT SELECT ON TAB_GrSnapshot TO ROLE QOR_ROLE_21",
           "GRANT SELECT ON TAB_GrSSGraafik TO ROLE QOR_ROLE_21",
           "INSERT INTO SYS_User (UID, UserName) VALUES (92, 'OLEV')",
           "GRANT QOR_ROLE_21 TO OLEV",
       })
    test::ExecuteOn(db, QString::fromUtf8(sql));
  test::ExecuteOn(db, QStringLiteral("CREATE VIEW U92_3 AS ") + QString::fromUtf8(annexes));
  test::ExecuteOn(db, QStringLiteral("CREATE VIEW U92_2 AS SELECT DISTINCT t.* FROM TAB_Tooleping t JOIN U92_3 r "
                                     "ON(r.Tooleping = t.UID)"));
  test::ExecuteOn(db, QStringLiteral("CREATE VIEW U92_1 AS SELECT DISTINCT t.* FROM TAB_Isik t JOIN U92_2 r "
                                     "ON(r.Isik = t.UID)"));
  for (int k = 1; k <= 3; ++k)
    test::ExecuteOn(db, QStringLiteral("GRANT SELECT ON U92_%1 TO OLEV GRANTED BY ZOVARERO").arg(k));
}

// Olev's attachment to a database file with his role 21.
std::unique_ptr<vix::fb::Attachment> AttachOlev(const QString& db) {
  vix::fb::ConnectParams olev;
  olev.database = db;
  olev.user = QStringLiteral("OLEV");
  olev.role = QStringLiteral("QOR_ROLE_21");
  return vix::fb::Attachment::attach(olev);
}

// The refusal's text of `sql` on `att` in a transaction that is rolled back; "-" when it
// went through.
QString RefusalOn(vix::fb::Attachment& att, const QString& sql) {
  vix::fb::Transaction tr(att);
  try {
    vix::fb::executeImmediate(tr, sql);
  } catch (const vix::fb::Error& e) {
    return e.exceptionText().isEmpty() ? e.message() : e.exceptionText();
  }
  return QStringLiteral("-");
}

// What structure version 83 adds (0240_visible_rows.sql), dropped to make an older database
// of a new one, after its rule trigger TAB_Graafik_Reeglid is emptied.
constexpr const char* kDropVisibleRows[] = {
    "DROP TRIGGER TAB_Isik_Kustub",
    "DROP TRIGGER TAB_Tooleping_Kustub",
    "DROP TRIGGER TAB_ToolepLisa_Kustub",
    "DROP TRIGGER TAB_GrAnalyytika_Nahtav",
    "DROP TRIGGER TAB_GrExtData_Nahtav",
    "DROP TRIGGER TAB_Lisatasu_Nahtav",
    "DROP TRIGGER TAB_LisatasuAnalyytika_Nahtav",
    "DROP TRIGGER TAB_GrSnapshot_Nahtav",
    "DROP TRIGGER TAB_GrSSGraafik_Nahtav",
    "DROP TRIGGER TAB_GrSSGrAnal_Nahtav",
    "DROP TRIGGER TAB_GrSSGrExtData_Nahtav",
    "DROP TRIGGER TAB_ToolepinguReziim_Nahtav",
    "DROP TRIGGER TAB_Puhkused_Nahtav",
    "DROP TRIGGER TAB_Haigusleht_Nahtav",
    "DROP TRIGGER TAB_PuhkuseSaldo_Nahtav",
    "DROP TRIGGER TAB_Normtunnid_Nahtav",
    "DROP PROCEDURE SYS_KontrolliGrItem",
    "DROP PROCEDURE SYS_KontrolliSSItem",
    "DROP PROCEDURE SYS_KontrolliLisatasu",
    "DROP PROCEDURE SYS_KontrolliPlaan",
    "DROP PROCEDURE SYS_KontrolliNahtav",
    "DROP FUNCTION SYS_OnNahtav",
    "DROP FUNCTION SYS_NahtavNimi",
    "DROP TABLE SYS_Nahtav",
    "DROP EXCEPTION EXP_PoleNahtav",
};

// What structure version 84 changes (0240_visible_rows.sql), put back as 83 made it: the
// triggers of a deleted person, contract and annex only mark it.
constexpr const char* kBackTo83[] = {
    "CREATE OR ALTER TRIGGER TAB_Isik_Kustub FOR TAB_Isik ACTIVE BEFORE DELETE POSITION 6 AS BEGIN UPDATE OR INSERT "
    "INTO SYS_Nahtav (Liik, Rida) VALUES (1, OLD.UID); END",
    "CREATE OR ALTER TRIGGER TAB_Tooleping_Kustub FOR TAB_Tooleping ACTIVE BEFORE DELETE POSITION 6 AS BEGIN UPDATE "
    "OR INSERT INTO SYS_Nahtav (Liik, Rida) VALUES (2, OLD.UID); END",
    "CREATE OR ALTER TRIGGER TAB_ToolepLisa_Kustub FOR TAB_ToolepLisa ACTIVE BEFORE DELETE POSITION 6 AS BEGIN UPDATE "
    "OR INSERT INTO SYS_Nahtav (Liik, Rida) VALUES (3, OLD.UID); END",
    "DROP PROCEDURE SYS_KontrolliKustub",
};

// Makes a database of `version`, older than 84, of a new one: without what 84 changes and,
// below 83, without what 83 adds.
QString OlderDatabase(int version) {
  const QString db = test::StartDatabases::Shared().Make(version);
  for (const char* sql : kBackTo83) test::ExecuteOn(db, QString::fromUtf8(sql));
  if (version >= 83) return db;
  test::ExecuteOn(db, QStringLiteral("ALTER TRIGGER TAB_Graafik_Reeglid AS BEGIN END"));
  for (const char* sql : kDropVisibleRows) test::ExecuteOn(db, QString::fromUtf8(sql));
  return db;
}

// A database of version 81, made by SYSDBA, without the days-back rule, whose user Olev
// (role 21: enters schedules 7 days back, hides the personal code, reads the plans as every
// role does) has views that show every column and that he may read. The administrator's
// upgrade with his program role alone makes the rule: Olev's older schedule items are
// refused and the recent ones are not; the views, which that role may not grant, stay as
// they were, and the start says so and goes on. Holding RDB$ADMIN, the administrator's
// upgrade writes the views again: they give the personal code as NULL.
TEST(StartSession, AnUpgradedDatabaseHoldsTheRolesLimits) {
  const QString db = OlderDatabase(81);
  for (const char* sql : {
           "DROP TRIGGER TAB_GrAnalyytika_Paevad",
           "DROP TRIGGER TAB_GrExtData_Paevad",
           "DROP PROCEDURE SYS_KontrolliItemiPaevad",
           "DROP PROCEDURE SYS_KontrolliPaevad",
           "DROP FUNCTION SYS_GrEsimenePaev",
           "DROP EXCEPTION EXP_PaevadTagasi",
           "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood) VALUES (801, 'Anna', 'Aru', '48001010000')",
           "INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (901, 801, 40000)",
           "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (1001, 901, 40000)",
           "INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik) VALUES (200, 'Töö', 'T', 0)",
           "INSERT INTO TAB_AnalKlass (UID, Name) VALUES (220, 'Projekt')",
           "INSERT INTO TAB_AnalKood (UID, Name, Category) VALUES (221, 'P1', 220)",
           "INSERT INTO SYS_Role (UID, Name, UR, GED, TD) VALUES (21, 'Peitja', 8, 7, "
           "'coltNimi,coltEesnimi,coltPerenimi')",
       })
    test::ExecuteOn(db, QString::fromUtf8(sql));
  OlevWithViews(db, "SELECT * FROM TAB_ToolepLisa");
  const QString person = QStringLiteral("SELECT Eesnimi || ':' || COALESCE(Isikukood, '-') FROM U92_1");
  ASSERT_EQ(test::QueryTextOn(db, person), QStringLiteral("Anna:48001010000"));
  {
    StartRun run;
    Start(run, {"db=" + db, "user=zovArero"}, vix::res::UpgradeScripts);
    ASSERT_TRUE(run.result.Started) << (run.ui.Calls + run.ui.Log).join(u'\n').toStdString();
    run.program.Clear();
    ASSERT_EQ(run.ui.Calls.size(), 2) << run.ui.Calls.join(u'\n').toStdString();
    EXPECT_TRUE(run.ui.Calls[1].startsWith(message("Warning", UserViewsNotWrittenText(QString()))))
        << run.ui.Calls[1].toStdString();
  }
  EXPECT_EQ(test::QueryTextOn(db, person), QStringLiteral("Anna:48001010000"));

  const int first =
      QueryIntOn(db, QStringLiteral("SELECT DATEDIFF(DAY FROM DATE '1899-12-30' TO CURRENT_DATE) FROM RDB$DATABASE")) -
      7;
  const int old = 5001;
  test::ExecuteOn(db, QStringLiteral("INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) "
                                     "VALUES (%1, 901, %2, 480, 60, 200)")
                          .arg(old)
                          .arg(first - 1));
  auto att = AttachOlev(db);
  const auto refusal = [&](const QString& sql) { return RefusalOn(*att, sql); };
  const QString refused = DaysBackRefusal(first);
  const QString insert = QStringLiteral(
      "INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (901, %1, 600, "
      "60, 200)");
  EXPECT_EQ(refusal(insert.arg(first - 1)), refused);
  EXPECT_EQ(refusal(insert.arg(first)), QStringLiteral("-"));
  EXPECT_EQ(refusal(QStringLiteral("DELETE FROM TAB_Graafik WHERE UID = %1").arg(old)), refused);
  EXPECT_EQ(refusal(QStringLiteral("INSERT INTO TAB_GrAnalyytika (GrItem, AnalKood) VALUES (%1, 221)").arg(old)),
            refused);
  att->detach();

  test::ExecuteOn(db, QStringLiteral("GRANT RDB$ADMIN TO ZOVARERO"));
  test::ExecuteOn(db, QStringLiteral("UPDATE SYS_Params SET ParInt = 81 WHERE UID = 2"));
  StartRun run;
  Start(run, {"db=" + db, "user=zovArero"}, vix::res::UpgradeScripts);
  ASSERT_TRUE(run.result.Started) << (run.ui.Calls + run.ui.Log).join(u'\n').toStdString();
  run.program.Clear();
  EXPECT_EQ(run.ui.Calls.size(), 1) << run.ui.Calls.join(u'\n').toStdString();
  EXPECT_EQ(test::QueryTextOn(db, person), QStringLiteral("Anna:-"));
  EXPECT_EQ(test::QueryTextOn(db, QStringLiteral("SELECT Isikukood FROM TAB_Isik")), QStringLiteral("48001010000"));
}

// A database of version 82, made by SYSDBA, whose user Olev sees subunit B (Berit) and not
// A (Anna). The administrator's upgrade with his program role alone makes the rule of the
// user's views: Olev's writes of Anna's schedule, extra pay and vacation are refused and
// Berit's are not, and an overlap names Berit as his views show her.
TEST(StartSession, AnUpgradedDatabaseKeepsWhatTheViewsDoNotShow) {
  const QString db = OlderDatabase(82);
  for (
      const char* sql : {
          "INSERT INTO TAB_Allyksus (UID, Name) VALUES (11, 'A')",
          "INSERT INTO TAB_Allyksus (UID, Name) VALUES (12, 'B')",
          "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (801, 'Anna', 'Aru')",
          "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (802, 'Berit', 'Bee')",
          "INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (901, 801, 40000)",
          "INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (902, 802, 40000)",
          "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Allyksus, Alates) VALUES (1001, 901, 11, 40000)",
          "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Allyksus, Alates) VALUES (1002, 902, 12, 40000)",
          "INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik) VALUES (200, 'Töö', 'T', 0)",
          "INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik) VALUES (201, 'Puhkus', 'P', 1)",
          "INSERT INTO TAB_LisatasuLiik (UID, Name) VALUES (230, 'Öötasu')",
          "INSERT INTO TAB_AnalKlass (UID, Name) VALUES (220, 'Projekt')",
          "INSERT INTO TAB_AnalKood (UID, Name, Category) VALUES (221, 'P1', 220)",
          "INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (5001, 901, 60000, 480, "
          "60, 200)",
          "INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (5002, 902, 60000, 480, "
          "60, 200)",
          "INSERT INTO SYS_Role (UID, Name, UR, GED) VALUES (21, 'Planeerija', 10, 0)",
      })
    test::ExecuteOn(db, QString::fromUtf8(sql));
  OlevWithViews(db, "SELECT DISTINCT t.* FROM TAB_ToolepLisa t WHERE t.Allyksus = 12");
  for (const char* table : {"TAB_Tooliik", "TAB_Lisatasu", "TAB_Puhkused"})
    test::ExecuteOn(db, QStringLiteral("GRANT ALL ON %1 TO ROLE QOR_ROLE_21").arg(QString::fromUtf8(table)));
  {
    StartRun run;
    Start(run, {"db=" + db, "user=zovArero"}, vix::res::UpgradeScripts);
    ASSERT_TRUE(run.result.Started) << (run.ui.Calls + run.ui.Log).join(u'\n').toStdString();
    run.program.Clear();
  }
  EXPECT_EQ(QueryIntOn(db, QStringLiteral("SELECT ParInt FROM SYS_Params WHERE UID = 2")), kNow);

  auto att = AttachOlev(db);
  const auto hidden = [](const char* what, const char* owner) {
    return QStringLiteral("%1 ei saa muuta: %2 ei ole kasutajale nähtav.")
        .arg(QString::fromUtf8(what), QString::fromUtf8(owner))
        .toStdString();
  };
  const struct {
    const char* sql;
    std::string refusal;
  } cases[] = {
      {"INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (901, 60001, 480, 60, 200)",
       hidden("Graafikut", "tööleping 901")},
      {"INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (902, 60001, 480, 60, 200)",
       "-"},
      {"INSERT INTO TAB_GrAnalyytika (GrItem, AnalKood) VALUES (5001, 221)", hidden("Graafikut", "tööleping 901")},
      {"INSERT INTO TAB_GrAnalyytika (GrItem, AnalKood) VALUES (5002, 221)", "-"},
      {"INSERT INTO TAB_Lisatasu (Tooleping, Kuupaev, Lisatasu, TooH) VALUES (901, 60000, 230, 60)",
       hidden("Lisatasu", "tööleping 901")},
      {"INSERT INTO TAB_Lisatasu (Tooleping, Kuupaev, Lisatasu, TooH) VALUES (902, 60000, 230, 60)", "-"},
      {"INSERT INTO TAB_Puhkused (Isik, Liik, Alates, Kuni) VALUES (801, 201, 60010, 60011)",
       hidden("Puhkust", "isik 801")},
      {"INSERT INTO TAB_Puhkused (Isik, Liik, Alates, Kuni) VALUES (802, 201, 60010, 60011)", "-"},
      {"INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (902, 60000, 500, 30, 200)",
       "@1@Berit Bee@60000@5002@"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    EXPECT_EQ(RefusalOn(*att, QString::fromUtf8(c.sql)).toStdString(), c.refusal);
  }
  att->detach();
}

// A database of version 83, made by SYSDBA, whose user Olev sees subunit B and deletes
// persons and contracts through his views (their triggers as 83's program wrote them): Berit
// has a contract in B and one in A, Carl's contract an annex in B and one in A, Dora only
// B. Version 83 lets him delete Berit with her contract in A. The administrator's upgrade
// with his program role alone makes the rule: his deletes of Berit and of Carl's contract are
// refused, naming what he does not see, and Dora goes.
TEST(StartSession, AnUpgradedDatabaseDeletesOnlyWhatTheViewsShow) {
  const QString db = OlderDatabase(83);
  for (const char* sql : {
           "INSERT INTO TAB_Allyksus (UID, Name) VALUES (11, 'A')",
           "INSERT INTO TAB_Allyksus (UID, Name) VALUES (12, 'B')",
           "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (802, 'Berit', 'Bee')",
           "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (803, 'Carl', 'Cee')",
           "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (804, 'Dora', 'Dee')",
           "INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (902, 802, 40000)",
           "INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (903, 802, 40000)",
           "INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (904, 803, 40000)",
           "INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (905, 804, 40000)",
           "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Allyksus, Alates) VALUES (1002, 902, 12, 40000)",
           "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Allyksus, Alates) VALUES (1003, 903, 11, 40000)",
           "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Allyksus, Alates) VALUES (1004, 904, 12, 40000)",
           "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Allyksus, Alates) VALUES (1005, 904, 11, 40001)",
           "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Allyksus, Alates) VALUES (1006, 905, 12, 40000)",
           "INSERT INTO SYS_Role (UID, Name, UR, GED) VALUES (21, 'Personal', 64, 0)",
       })
    test::ExecuteOn(db, QString::fromUtf8(sql));
  OlevWithViews(db, "SELECT DISTINCT t.* FROM TAB_ToolepLisa t WHERE t.Allyksus = 12");
  for (const auto& [view, table] : {std::pair{"U92_1", "TAB_Isik"}, std::pair{"U92_2", "TAB_Tooleping"}}) {
    for (const char* sql :
         {"CREATE TRIGGER %1 FOR %1 BEFORE DELETE AS BEGIN DELETE FROM %2 WHERE UID = OLD.UID; END",
          "GRANT SELECT, DELETE ON %2 TO TRIGGER %1", "GRANT DELETE ON %1 TO OLEV GRANTED BY ZOVARERO"})
      test::ExecuteOn(db, QString::fromUtf8(sql).arg(QString::fromUtf8(view), QString::fromUtf8(table)));
  }
  const auto deleted = [&](const char* sql) {
    auto att = AttachOlev(db);
    const QString refusal = RefusalOn(*att, QString::fromUtf8(sql));
    att->detach();
    return refusal.toStdString();
  };
  EXPECT_EQ(deleted("DELETE FROM U92_1 WHERE UID = 802"), "-");  // rolled back
  {
    StartRun run;
    Start(run, {"db=" + db, "user=zovArero"}, vix::res::UpgradeScripts);
    ASSERT_TRUE(run.result.Started) << (run.ui.Calls + run.ui.Log).join(u'\n').toStdString();
    run.program.Clear();
  }
  EXPECT_EQ(QueryIntOn(db, QStringLiteral("SELECT ParInt FROM SYS_Params WHERE UID = 2")), kNow);

  const QString rows = QStringLiteral(
      "SELECT (SELECT COUNT(*) FROM TAB_Isik) + (SELECT COUNT(*) FROM TAB_Tooleping) + (SELECT COUNT(*) FROM "
      "TAB_ToolepLisa) FROM RDB$DATABASE");
  const int before = QueryIntOn(db, rows);
  EXPECT_EQ(deleted("DELETE FROM U92_1 WHERE UID = 802"),
            "Isikut ei saa kustutada: tööleping 903 ei ole kasutajale nähtav.");
  EXPECT_EQ(deleted("DELETE FROM U92_2 WHERE UID = 904"),
            "Töölepingut ei saa kustutada: lepingulisa 1005 ei ole kasutajale nähtav.");
  EXPECT_EQ(QueryIntOn(db, rows), before);
  auto att = AttachOlev(db);
  {
    vix::fb::Transaction tr(*att);
    vix::fb::executeImmediate(tr, QStringLiteral("DELETE FROM U92_1 WHERE UID = 804"));
    tr.commit();
  }
  att->detach();
  EXPECT_EQ(QueryIntOn(db, rows), before - 3);
}

TEST(StartSession, LoginFailureAndUnknownUserFail) {
  const QString db = test::StartDatabases::Shared().Make(kNow);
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
      {"an older structure ends at once", kOne, setupFile, true, ExitStructureTooOld, {}},
      {"a missing setup file",
       kNow,
       dir.file("puudub.ini"),
       true,
       ExitNoSetupFile,
       {"Faili \"" + dir.file("puudub.ini") + "\" ei ole"}},
      {"a newer database: no warning; the import's result", kNewer, "%I38_IMPORT_DIR%/imp.ini", true, 32, {}},
      {"the import is not there yet",
       kNow,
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
    Start(run, {"db=" + db, "user=zovArero", "cmd=" + c.cmd}, steps());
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

// Holds the database file named by QOR_TEST_HOLD_DATABASE from a process of its own, as a
// second copy of the program on the embedded database would: it attaches, says "held" on
// its output and keeps the attachment until its input ends. Run only as that process.
TEST(DatabaseHolder, HoldsTheFileUntilItsInputEnds) {
  const QString file = qEnvironmentVariable(kHoldVariable);
  if (file.isEmpty()) GTEST_SKIP() << "the holder process of DatabaseInUseEndsTheStart";
  const std::unique_ptr<vix::fb::Attachment> held = test::AttachTo(file);
  std::fputs("held\n", stdout);
  std::fflush(stdout);
  while (std::fgetc(stdin) != EOF) {
  }
}

// A database that another process's embedded engine holds: the start says so in Estonian
// and ends with the start's failure, without the login dialog, interactively and in command
// mode; once the other process has ended, the same start goes on.
TEST(StartSession, DatabaseInUseEndsTheStart) {
  const QString db = test::StartDatabases::Shared().Make(kNow);
  QProcess holder;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QString::fromLatin1(kHoldVariable), db);
  holder.setProcessEnvironment(env);
  holder.start(QStringLiteral("/proc/self/exe"), {QStringLiteral("--gtest_filter=DatabaseHolder.*")});
  ASSERT_TRUE(holder.waitForStarted());
  QByteArray said;
  while (!said.contains("held\n") && holder.waitForReadyRead(60000)) said += holder.readAllStandardOutput();
  ASSERT_TRUE(said.contains("held\n")) << said.toStdString() << holder.readAllStandardError().toStdString();

  StartRun run;
  run.ui.Logins = {{QStringLiteral("zovArero"), QStringLiteral("x")}};
  Start(run, {"db=" + db, "user=zovArero"}, steps());
  EXPECT_FALSE(run.result.Started);
  EXPECT_EQ(run.result.ExitCode, ExitStartFailed);
  EXPECT_EQ(run.ui.Calls, QStringList{message("Error", DatabaseInUseText(db))});
  EXPECT_EQ(run.program.ProgramConnection, nullptr);
  StartRun command;
  Start(command, {"db=" + db, "user=zovArero", "cmd=x.ini"}, steps());
  EXPECT_EQ(command.result.ExitCode, ExitStartFailed);
  EXPECT_EQ(command.log, QStringList{DatabaseInUseText(db)});
  EXPECT_EQ(command.ui.Calls, QStringList());

  holder.closeWriteChannel();
  ASSERT_TRUE(holder.waitForFinished(60000));
  EXPECT_EQ(holder.exitCode(), 0) << holder.readAllStandardError().toStdString();
  StartRun after;
  Start(after, {"db=" + db, "user=zovArero"}, steps());
  EXPECT_TRUE(after.result.Started);
  after.program.Clear();
}

}  // namespace
}  // namespace qor
