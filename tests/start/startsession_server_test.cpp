// The start-up on a real Firebird server, as the administrator and as another program
// user: the structure check's messages by user, the connection count that guards the
// upgrade (another user's attachment counts although Firebird does not show it to the
// administrator), an upgrade run by the administrator's role in a database SYSDBA made,
// a refused password that never shows, and the refusals a user can mend read in words, the
// server's text in the log.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QtGlobal>

#include "fb/connection.h"
#include "fb/createdb.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "recordingui.h"
#include "start/startsession.h"
#include "start/upgrade.h"
#include "startdb.h"
#include "support/fbserver.h"

namespace qor {
namespace {

// The tests' versions follow the program's: its own, one below, one above.
constexpr int kNow = RequiredStructureVersion, kOne = kNow - 1, kNewer = kNow + 1;

const vix::res::EmbeddedText* testSteps() {
  static test::StepTable t = std::move(test::StepTable().Add(
      kOne, kNow,
      QStringLiteral("--log:Andmebaasi uuendamine: %1 -> %2\r\nCREATE TABLE T_Server (ID INTEGER);\r\n--log:Valmis!")
          .arg(kOne)
          .arg(kNow)));
  return t.Table();
}
const vix::res::EmbeddedText kNoSteps[] = {{}};

class ServerStart : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server = new vix::test::FbServer;
    why = server->start();
    if (!why.isEmpty()) return;
    params = server->params(QStringLiteral("start.fdb"));
    auto att = vix::fb::createDatabase(params, vix::res::DatabaseScripts);
    att->detach();
    for (const char* sql : {
             "CREATE OR ALTER USER ZOVARERO PASSWORD 'zova1'",
             "CREATE OR ALTER USER T38MARI PASSWORD 'mari1'",
             "INSERT INTO SYS_User (UID, UserName) VALUES (101, 'T38MARI')",
             "GRANT SELECT ON VIEW_User_Self TO USER T38MARI",
             "GRANT SELECT ON SYS_Params TO USER T38MARI",
             "GRANT SELECT ON SYS_UserAY TO USER T38MARI",
             "GRANT SELECT ON SYS_Role TO USER T38MARI",
             "GRANT SELECT ON TAB_GrSnapshotName TO USER T38MARI",
         })
      Run(QString::fromUtf8(sql));
  }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  void SetUp() override { VIX_REQUIRE_SERVER(why); }

  // As SYSDBA, one statement committed.
  static void Run(const QString& sql) {
    auto att = vix::fb::Attachment::attach(params);
    {
      vix::fb::Transaction tr(*att);
      vix::fb::Statement(tr, sql).execute();
      tr.commit();
    }
    att->detach();
  }
  static int Version() {
    auto att = vix::fb::Attachment::attach(params);
    int v = -1;
    {
      vix::fb::Transaction tr(*att);
      vix::fb::Statement st(tr, QStringLiteral("SELECT ParInt FROM SYS_Params WHERE UID = 2"));
      if (st.fetch()) v = st.asInt(0);
      st.close();
      tr.commit();
    }
    att->detach();
    return v;
  }
  static void SetVersion(int v) { Run(QStringLiteral("UPDATE SYS_Params SET ParInt = %1 WHERE UID = 2").arg(v)); }

  struct Outcome {
    TStartResult result;
    QStringList calls;
  };
  static Outcome Start(const QString& user, const QString& password, bool askAnswer = true,
                       const vix::res::EmbeddedText* steps = nullptr) {
    test::RecordingUI ui;
    ui.AskAnswer = askAnswer;
    TStartEnvironment env;
    env.Arguments = {"db=" + params.database, "user=" + user, "pasw=" + password};
    env.UI = &ui;
    env.Passwords = {};
    env.UpgradeSteps = steps ? steps : testSteps();
    TProgramContext program;
    Outcome o;
    o.result = StartSession(env, program);
    o.calls = ui.Calls;
    program.Clear();
    return o;
  }

  static vix::test::FbServer* server;
  static QString why;
  static vix::fb::ConnectParams params;
};
vix::test::FbServer* ServerStart::server = nullptr;
QString ServerStart::why;
vix::fb::ConnectParams ServerStart::params;

TEST_F(ServerStart, StructureVersionsByUser) {
  struct Case {
    const char* name;
    int version;
    QString user, password;
    QStringList calls;
    bool started;
    bool askAnswer = true;
    const vix::res::EmbeddedText* steps = nullptr;  // the test's steps
  };
  const QString warning = QStringLiteral("Warning:") + NewerStructureText();
  const Case cases[] = {
      {"the administrator at the program's version", kNow, "ZOVARERO", "zova1", {}, true},
      {"another user at it, the name typed in lower case", kNow, "t38mari", "mari1", {}, true},
      {"the administrator at a newer version", kNewer, "zovarero", "zova1", {warning}, true},
      {"another user at a newer version", kNewer, "T38MARI", "mari1", {warning}, true},
      {"another user at an older version",
       kOne,
       "T38MARI",
       "mari1",
       {"Information:" + UpgradeNeedsAdministratorText()},
       false},
      {"the administrator at an older version without a step",
       kOne,
       "ZOVARERO",
       "zova1",
       {"ask(Yes):" + AskCancelUpgradeText(), "Error:" + StructureTooOldText(kOne)},
       false,
       false,
       kNoSteps},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetVersion(c.version);
    const Outcome o = Start(c.user, c.password, c.askAnswer, c.steps);
    EXPECT_EQ(o.result.Started, c.started);
    EXPECT_EQ(o.result.ExitCode, c.started ? 0 : 4);
    EXPECT_EQ(o.calls, c.calls);
  }
  SetVersion(kNow);
}

TEST_F(ServerStart, UpgradeNeedsTheOnlyConnection) {
  SetVersion(kOne);
  {
    // Mari's attachment: the administrator does not see it among the attachments, the
    // connection rows count it.
    vix::fb::ConnectParams mari = params;
    mari.user = QStringLiteral("T38MARI");
    mari.password = QStringLiteral("mari1");
    auto att = vix::fb::Attachment::attach(mari);
    const Outcome o = Start(QStringLiteral("ZOVARERO"), QStringLiteral("zova1"), false);
    EXPECT_EQ(o.calls, QStringList({"Confirmation:" + UpgradeNeedsExclusiveAccessText(1)}));
    EXPECT_EQ(o.result.ExitCode, 4);
    att->detach();
  }
  // Alone, the administrator's role runs the step in a database SYSDBA created.
  const Outcome o = Start(QStringLiteral("ZOVARERO"), QStringLiteral("zova1"), false);
  EXPECT_EQ(o.calls, QStringList({"ask(Yes):" + AskCancelUpgradeText()}));
  EXPECT_TRUE(o.result.Started);
  EXPECT_EQ(Version(), kNow);
}

TEST_F(ServerStart, RefusedPasswordNeverShows) {
  const Outcome o = Start(QStringLiteral("T38MARI"), QStringLiteral("Vale-Parool-38"));
  ASSERT_EQ(o.calls.size(), 2);
  EXPECT_TRUE(o.calls[0].startsWith(
      QStringLiteral("Error:Kasutaja \"T38MARI\" sisenemine andmebaasi \"%1\" ebaõnnestus:\r\n").arg(params.database)))
      << o.calls[0].toStdString();
  EXPECT_EQ(o.calls[1], QStringLiteral("dialog:T38MARI"));
  EXPECT_FALSE(o.calls.join(u'\n').contains(QStringLiteral("Vale-Parool-38")));
  EXPECT_EQ(o.result.ExitCode, 4);
}

// What the program writes to its log (qWarning and the like) while it lives.
class LogLines {
 public:
  LogLines() : before_(qInstallMessageHandler(Collect)) { lines().clear(); }
  ~LogLines() { qInstallMessageHandler(before_); }
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;
  static QStringList& lines() {
    static QStringList collected;
    return collected;
  }

 private:
  static void Collect(QtMsgType, const QMessageLogContext&, const QString& text) { lines() << text; }
  QtMessageHandler before_;
};

// A wrong or unknown login, a server that does not answer and a database that does not
// exist read in words, in the dialog's box and in command mode's log; the server's own text
// goes to the program's log alone, after them, marked "Serveri teade: ".
TEST_F(ServerStart, RefusalsAUserCanMendReadInWords) {
  Run(QStringLiteral("CREATE OR ALTER USER T38GONE PASSWORD 'gone1'"));
  Run(QStringLiteral("DROP USER T38GONE"));
  const vix::test::TempDir folder;
  const QString noServer = QStringLiteral("127.0.0.1/%1:/srv/plenno.fdb").arg(vix::test::FreeLoopbackPort());
  const QString wrong = LoginRefusalText(vix::opf::TConnectRefusal::Login);
  const QString silent = LoginRefusalText(vix::opf::TConnectRefusal::NoServer);
  const QString missing = LoginRefusalText(vix::opf::TConnectRefusal::NoDatabase);
  struct Case {
    const char* name;
    QString database, user, password;
    QString words;       // what the user reads after the failure's first line
    const char* server;  // a piece of the server's text, which only the log holds
    bool commandMode = false;
  };
  const Case cases[] = {
      {"a wrong password", params.database, "T38MARI", "Vale-Parool-38", wrong, "user name and password"},
      {"an unknown user", params.database, "T38KEEGI", "mari1", wrong, "user name and password"},
      {"a user deleted from the server", params.database, "T38GONE", "gone1", wrong, "user name and password"},
      {"a wrong password in command mode", params.database, "T38MARI", "Vale-Parool-38", wrong,
       "user name and password", true},
      {"a port no server listens on", noServer, "T38MARI", "mari1", silent, "network request"},
      {"the server's database that does not exist", server->params(QStringLiteral("puudub.fdb")).database, "T38MARI",
       "mari1", missing, "I/O error"},
      {"an embedded database that does not exist", folder.file(QStringLiteral("puudub.fdb")), "T38MARI", "", missing,
       "I/O error"},
      {"the same in command mode", folder.file(QStringLiteral("puudub.fdb")), "T38MARI", "", missing, "I/O error",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LogLines log;
    test::RecordingUI ui;
    QStringList commandLog;
    TStartEnvironment env;
    env.Arguments = {"db=" + c.database, "user=" + c.user};
    if (!c.password.isEmpty()) env.Arguments << "pasw=" + c.password;
    if (c.commandMode) env.Arguments << QStringLiteral("cmd=") + folder.file(QStringLiteral("import.ini"));
    env.UI = &ui;
    env.Passwords = {};
    env.Log = [&](const QString& text) { commandLog << text; };
    TProgramContext program;
    const TStartResult result = StartSession(env, program);
    program.Clear();
    EXPECT_FALSE(result.Started);
    const QString text = LoginFailedText(c.user, c.database, c.words);
    if (c.commandMode) {
      EXPECT_EQ(commandLog, QStringList{text});
      EXPECT_TRUE(ui.Calls.isEmpty());
    } else {
      EXPECT_EQ(ui.Calls, QStringList({"Error:" + text, "dialog:" + c.user})) << ui.Calls.join(u'\n').toStdString();
    }
    // The log holds the server's text alone, marked as the server's, not the words again.
    ASSERT_EQ(LogLines::lines().size(), 1) << LogLines::lines().join(u'\n').toStdString();
    EXPECT_TRUE(LogLines::lines()[0].startsWith(ServerText(QString()))) << LogLines::lines()[0].toStdString();
    EXPECT_TRUE(LogLines::lines()[0].contains(QLatin1String(c.server))) << LogLines::lines()[0].toStdString();
    EXPECT_FALSE(LogLines::lines()[0].contains(QStringLiteral("ebaõnnestus"))) << LogLines::lines()[0].toStdString();
    EXPECT_FALSE((ui.Calls + commandLog + LogLines::lines()).join(u'\n').contains(QStringLiteral("Vale-Parool-38")));
  }
}

// Another refusal of the server (a file that is no database) is shown in the server's text,
// marked as the server's, once: in the box, not in the log.
TEST_F(ServerStart, AnotherRefusalOfTheServerIsMarkedAsTheServers) {
  const vix::test::TempDir folder;
  const QString junk = folder.file(QStringLiteral("tekst.fdb"));
  QFile file(junk);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(4096, 'x'));
  file.close();
  const LogLines log;
  test::RecordingUI ui;
  TStartEnvironment env;
  env.Arguments = {"db=" + junk, QStringLiteral("user=T38MARI")};
  env.UI = &ui;
  env.Passwords = {};
  TProgramContext program;
  EXPECT_FALSE(StartSession(env, program).Started);
  program.Clear();
  ASSERT_EQ(ui.Calls.size(), 2) << ui.Calls.join(u'\n').toStdString();
  EXPECT_TRUE(ui.Calls[0].startsWith(QStringLiteral("Error:") +
                                     LoginFailedText(QStringLiteral("T38MARI"), junk, ServerText(QString()))))
      << ui.Calls[0].toStdString();
  EXPECT_GT(ui.Calls[0].size(), (QStringLiteral("Error:") + LoginFailedText("T38MARI", junk, ServerText({}))).size());
  EXPECT_TRUE(LogLines::lines().isEmpty()) << LogLines::lines().join(u'\n').toStdString();
}

// The program on a terminal without a display, with a refused login: standard error says
// the failure's first line and its words once, then the server's text once, marked as the
// server's, and (the user name and password given) nothing about giving them; the program
// ends with 4, in command mode too. Without a password there is no attempt: it says what
// to give.
TEST_F(ServerStart, ARefusedLoginOnTheCommandLine) {
  const vix::test::TempDir folder;
  const QString noServer = QStringLiteral("127.0.0.1/%1:/srv/plenno.fdb").arg(vix::test::FreeLoopbackPort());
  const QString missing = folder.file(QStringLiteral("puudub.fdb"));
  const QString hint = QStringLiteral("Sisselogimise dialoogi ei saa näidata");
  struct Case {
    const char* name;
    QString database;
    QStringList arguments;
    QString words;       // the words after the failure's first line; empty: no attempt
    const char* server;  // a piece of the server's text
  };
  const QString wrong = LoginRefusalText(vix::opf::TConnectRefusal::Login);
  const Case cases[] = {
      {"a wrong password", params.database, {"pasw=Vale-Parool-38"}, wrong, "user name and password"},
      {"a wrong password in command mode",
       params.database,
       {"pasw=Vale-Parool-38", "cmd=" + folder.file(QStringLiteral("import.ini"))},
       wrong,
       "user name and password"},
      {"a port no server listens on",
       noServer,
       {"pasw=mari1"},
       LoginRefusalText(vix::opf::TConnectRefusal::NoServer),
       "network request"},
      {"an embedded database that does not exist",
       missing,
       {},
       LoginRefusalText(vix::opf::TConnectRefusal::NoDatabase),
       "I/O error"},
      {"no password", params.database, {}, QString(), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "PLENNO_PASSWORD", "QT_MESSAGE_PATTERN"})
      env.remove(QLatin1String(name));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(PLENNO_PROGRAM),
                  QStringList{"db=" + c.database, QStringLiteral("user=T38MARI")} + c.arguments);
    program.closeWriteChannel();
    ASSERT_TRUE(program.waitForFinished(60000));
    const QString said = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 4) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("Vale-Parool-38")));
    if (c.words.isEmpty()) {
      EXPECT_TRUE(said.contains(hint)) << said.toStdString();
      EXPECT_FALSE(said.contains(QStringLiteral("ebaõnnestus"))) << said.toStdString();
      continue;
    }
    const QString first =
        QStringLiteral("Kasutaja \"T38MARI\" sisenemine andmebaasi \"%1\" ebaõnnestus:").arg(c.database);
    EXPECT_EQ(said.count(first), 1) << said.toStdString();
    EXPECT_EQ(said.count(c.words), 1) << said.toStdString();
    const QStringList lines = said.split(u'\n', Qt::SkipEmptyParts);
    const QStringList server = lines.filter(QLatin1String(c.server));
    ASSERT_EQ(server.size(), 1) << said.toStdString();
    EXPECT_TRUE(server[0].startsWith(ServerText(QString()))) << said.toStdString();
    EXPECT_GT(said.indexOf(server[0]), said.indexOf(c.words)) << said.toStdString();
    EXPECT_FALSE(said.contains(hint)) << said.toStdString();
  }
}

}  // namespace
}  // namespace qor
