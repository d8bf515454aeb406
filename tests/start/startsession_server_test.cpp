// The start-up on a real Firebird server, as the administrator and as another program
// user: the structure check's messages by user, the connection count that guards the
// upgrade (another user's attachment counts although Firebird does not show it to the
// administrator), an upgrade run by the administrator's role in a database SYSDBA made,
// and a refused password that never shows.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace qor
