// The count of the database's open connections on a real server after the server stopped
// under live attachments, so that their rows stayed behind: the administrator who logs in
// alone afterwards counts one connection and is let through to the structure upgrade and to
// the SQL scripts; a connection counts no row it can tell is gone and removes those it may;
// an ordinary user's connection removes none, and no connection removes a live one's row.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QMap>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dm/dm.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "model/ids.h"
#include "model/sysbo.h"
#include "opf/filter.h"
#include "recordingui.h"
#include "start/startsession.h"
#include "start/upgrade.h"
#include "startdb.h"
#include "sys/serverfixture.h"

namespace qor::test {
namespace {

constexpr int kNow = RequiredStructureVersion, kOne = kNow - 1;
const QString kMari = QStringLiteral("Mari"), kKati = QStringLiteral("Kati");
const QString kAdministrator = QStringLiteral("ZOVARERO");
const QString kPassword = QStringLiteral("sala'sõna 7");

const vix::res::EmbeddedText* oneStep() {
  static StepTable t = std::move(StepTable().Add(
      kOne, kNow,
      QStringLiteral("--log:Andmebaasi uuendamine: %1 -> %2\r\nCREATE TABLE T_Connections (ID INTEGER);\r\n"
                     "--log:Valmis!")
          .arg(kOne)
          .arg(kNow)));
  return t.Table();
}

// The program's database on a server of its own, with two users of a role without rights
// besides the administrator (who logs in with RDB$ADMIN unless told).
class ConnectionsOnServer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    db = new ProgramServer(QStringLiteral("connections.fdb"));
    if (!db->why.isEmpty()) return;
    auto admin = db->Admin();
    const auto role = NewRole(*admin->dm, QStringLiteral("Vaataja"), 0);
    for (const QString& name : {kMari, kKati}) NewProgramUser(*admin->dm, name, kPassword, role);
  }
  static void TearDownTestSuite() {
    delete db;
    db = nullptr;
  }
  void SetUp() override { VIX_REQUIRE_SERVER(db->why); }

  // A login that must succeed; its attachment's number is named `label` in Rows.
  std::unique_ptr<Login> LogIn(const QString& user, const QString& label, const QString& role = {}) {
    auto login =
        std::make_unique<Login>(db->database, user, user == kAdministrator ? db->adminPassword : kPassword, role);
    EXPECT_TRUE(login->dm) << login->error.toStdString();
    if (login->dm) labels[Attachment(*login->dm)] = label;
    return login;
  }
  static QString Attachment(TDataMngrFireBirdUIB& dm) {
    vix::fb::Transaction tr(dm.GetDatabase());
    vix::fb::Statement st(tr, QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
    return st.fetch() ? st.asText(0) : QString();
  }
  // The rows of SYS_Connection but SYSDBA's own, in the order of their attachments, each
  // by the label of its login, joined by "; ".
  std::string Rows() const {
    QStringList rows;
    for (const QStringList& row :
         db->RunAs(QStringLiteral("SYSDBA"), db->server.password(), {},
                   QStringLiteral("SELECT AttID FROM SYS_Connection WHERE AttID <> CURRENT_CONNECTION ORDER BY AttID")))
      rows << labels.value(row[0], QStringLiteral("? ") + row[0]);
    return rows.join(QStringLiteral("; ")).toStdString();
  }
  // The administrator, Mari and Kati are logged in when the server stops; their rows stay.
  void StopTheServerUnderThreeUsers() {
    {
      std::vector<std::unique_ptr<Login>> sessions;
      sessions.push_back(LogIn(kAdministrator, QStringLiteral("administrator, gone")));
      sessions.push_back(LogIn(kMari, QStringLiteral("Mari, gone")));
      sessions.push_back(LogIn(kKati, QStringLiteral("Kati, gone")));
      ASSERT_EQ(db->server.restart(), QString());
    }
    ASSERT_EQ(Rows(), "administrator, gone; Mari, gone; Kati, gone");
  }

  static ProgramServer* db;
  QMap<QString, QString> labels;
};
ProgramServer* ConnectionsOnServer::db = nullptr;

// As a site meets it after its server stopped: the administrator alone logs in, and the
// structure upgrade, the SQL scripts and the login's count take him for the only connection.
TEST_F(ConnectionsOnServer, AfterTheServerStoppedTheAdministratorIsAlone) {
  db->Run(QStringLiteral("UPDATE SYS_Params SET ParInt = %1 WHERE UID = 2").arg(kOne));
  StopTheServerUnderThreeUsers();

  RecordingUI ui;
  ui.AskAnswer = false;  // the upgrade is not cancelled
  TStartEnvironment env;
  env.Arguments = {"db=" + db->database, "user=" + kAdministrator, "pasw=" + db->adminPassword};
  env.UI = &ui;
  env.Passwords = {};
  env.UpgradeSteps = oneStep();
  TProgramContext program;
  const TStartResult started = StartSession(env, program);
  EXPECT_EQ(ui.Calls, QStringList{"ask(Yes):" + AskCancelUpgradeText()});
  ASSERT_TRUE(started.Started) << (ui.Calls + ui.Log).join(u'\n').toStdString();
  EXPECT_EQ(db->Int(QStringLiteral("SELECT ParInt FROM SYS_Params WHERE UID = 2")), kNow);

  const auto dm = program.ProgramConnection->DataManager();
  EXPECT_EQ(dm->GetConnectionCount(), 1);
  labels[Attachment(*dm)] = QStringLiteral("administrator");
  EXPECT_EQ(Rows(), "administrator");
  ui.Calls.clear();
  QBuffer script;
  script.setData("--log:Skript\r\nCREATE TABLE T_Script (ID INTEGER);\r\n");
  script.open(QIODevice::ReadOnly);
  EXPECT_TRUE(ExecuteSQLScript(*dm, script, ui)) << (ui.Calls + ui.Log).join(u'\n').toStdString();
  EXPECT_EQ(ui.Calls, QStringList());
  EXPECT_EQ(db->Int(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'T_SCRIPT'")), 1);
  program.Clear();
}

// One login after another, each staying: what each counts and which rows are left after it
// counted. An ordinary user may remove no row; the administrator's role removes those of his
// own name that are gone (it sees only his own attachments); with RDB$ADMIN he sees every
// attachment and removes every row that is gone, none that is live.
TEST_F(ConnectionsOnServer, EachConnectionCountsAndRemovesWhatItCanTellIsGone) {
  StopTheServerUnderThreeUsers();
  struct Step {
    const char* name;
    QString user, role, label;
    int count;
    const char* rows;
  };
  const QString adminRole = QStringLiteral("QOR_ROLE_1");
  const Step steps[] = {
      {"Mari: her own live attachment and the other users' rows, which she cannot tell are gone",
       kMari,
       {},
       "Mari",
       3,
       "administrator, gone; Mari, gone; Kati, gone; Mari"},
      {"the administrator with his program role: his own attachment, Mari's two rows and Kati's", kAdministrator,
       adminRole, "administrator", 4, "Mari, gone; Kati, gone; Mari; administrator"},
      {"the administrator with RDB$ADMIN: the three live attachments",
       kAdministrator,
       {},
       "administrator with RDB$ADMIN",
       3,
       "Mari; administrator; administrator with RDB$ADMIN"},
  };
  std::vector<std::unique_ptr<Login>> sessions;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    sessions.push_back(LogIn(s.user, s.label, s.role));
    ASSERT_TRUE(sessions.back()->dm);
    EXPECT_EQ(sessions.back()->dm->GetConnectionCount(), s.count);
    EXPECT_EQ(Rows(), s.rows);
  }

  // The users register: each user's open connections.
  std::map<QString, int> active;
  auto& admin = *sessions.back()->dm;
  const vix::opf::IAnyBOList users = admin.CreateFilterFor(vix::opf::BOClassGUID(cid::IBOSystemUser))->Execute();
  for (const vix::opf::IBaseBO& bo : users->Items()) {
    auto user = std::static_pointer_cast<TBOSysUser>(bo);
    active[user->UserName()] = user->ConnectionCount();
  }
  EXPECT_EQ(active, (std::map<QString, int>{{kAdministrator, 2}, {kKati, 0}, {kMari, 1}}));

  // Mari gone as a program ends: the other two count themselves.
  sessions.front().reset();
  EXPECT_EQ(admin.GetConnectionCount(), 2);
}

// The gone rows are being removed by another connection, whose transaction is still open:
// they are left to it, and the count goes on without them. Once that transaction is rolled
// back, the administrator's next count removes them.
TEST_F(ConnectionsOnServer, RowsAnotherConnectionIsRemovingAreLeftToIt) {
  StopTheServerUnderThreeUsers();
  auto sysdba = vix::fb::Attachment::attach(db->Sysdba());
  {
    vix::fb::Transaction tr(*sysdba);
    vix::fb::Statement own(tr, QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
    ASSERT_TRUE(own.fetch());
    labels[own.asText(0)] = QStringLiteral("SYSDBA");
  }
  vix::fb::Transaction removing(*sysdba);
  vix::fb::executeImmediate(removing, QStringLiteral("DELETE FROM SYS_Connection WHERE AttID <> CURRENT_CONNECTION"));

  const auto admin = LogIn(kAdministrator, QStringLiteral("administrator"));
  ASSERT_TRUE(admin->dm);
  EXPECT_EQ(admin->dm->GetConnectionCount(), 2);
  EXPECT_EQ(Rows(), "administrator, gone; Mari, gone; Kati, gone; SYSDBA; administrator");
  removing.rollback();
  EXPECT_EQ(admin->dm->GetConnectionCount(), 2);
  EXPECT_EQ(Rows(), "SYSDBA; administrator");
  sysdba->detach();
}

}  // namespace
}  // namespace qor::test
