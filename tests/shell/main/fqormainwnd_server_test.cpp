// The main window of users of several roles, each logged in on a local server: the menu
// items the role keeps and loses, the status text, and a shutdown that saves the user
// without an error.
#include <QAction>
#include <QLabel>
#include <QRandomGenerator>

#include "dm/dm.h"
#include "fb/params.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "model/sysbo.h"
#include "schedule/userrights.h"
#include "shell/main/fqormainwnd.h"
#include "shell/shellfixture.h"
#include "support/fbserver.h"
#include "views/currentuser.h"

namespace qor {
namespace {

struct RoleCase {
  const char* role;
  std::uint32_t flags;
  QStringList kept, removed;
};

class MainWndRolesOnServer : public test::WindowTest {
 protected:
  static void SetUpTestSuite() {
    server = new vix::test::FbServer;
    why = server->start();
    if (!why.isEmpty()) return;
    adminPassword = QStringLiteral("adm'%1").arg(QRandomGenerator::system()->generate());
    suffix = QString::number(QRandomGenerator::system()->bounded(100000));
    database = vix::test::CreateProgramDatabase(*server, QStringLiteral("roles.fdb"), adminPassword);
  }
  static void TearDownTestSuite() {
    if (why.isEmpty()) {
      auto att = vix::fb::Attachment::attach(server->params(QStringLiteral("roles.fdb")));
      for (const QString& name : users) {
        try {
          vix::fb::Transaction tr(*att);
          vix::fb::executeImmediate(tr, QStringLiteral("DROP USER ") + name);
          tr.commit();
        } catch (const vix::Exception&) {
        }
      }
    }
    delete server;
    server = nullptr;
  }
  void SetUp() override {
    WindowTest::SetUp();
    if (!why.isEmpty()) GTEST_SKIP() << why.toStdString();
  }

  static std::shared_ptr<TVIXFBUIBDB> Connect(const QString& user, const QString& password, const QString& role = {}) {
    auto conn = std::make_shared<TVIXFBUIBDB>(database);
    QString error;
    EXPECT_TRUE(conn->Connect(user, password, error, role)) << error.toStdString();
    return conn;
  }
  // A role with `flags` and a user of it, made by the administrator; answers the user's name.
  static QString UserOfRole(const RoleCase& c) {
    auto conn = Connect(QStringLiteral("zovArero"), adminPassword, QStringLiteral("RDB$ADMIN"));
    auto dm = conn->DataManager();
    auto role = vix::opf::NewBOOf<TBOSysUserRole>(*dm);
    role->Name.Set(QString::fromUtf8(c.role));
    role->opf_URFlags.Set(c.flags);
    role->Save();
    const QString name = QStringLiteral("MENU%1_%2").arg(role->GetID()).arg(suffix);
    users << name;
    auto user = vix::opf::NewBOOf<TBOSysUser>(*dm);
    user->UserName.Set(name);
    user->Password.Set(password);
    user->Role.Set(role);
    user->Save();
    conn->Disconnect();
    return name;
  }

  static vix::test::FbServer* server;
  static QString why, database, adminPassword, suffix;
  static QStringList users;
  static inline const QString password = QStringLiteral("menu'pass");
};
vix::test::FbServer* MainWndRolesOnServer::server = nullptr;
QString MainWndRolesOnServer::why, MainWndRolesOnServer::database, MainWndRolesOnServer::adminPassword,
    MainWndRolesOnServer::suffix;
QStringList MainWndRolesOnServer::users;

TEST_F(MainWndRolesOnServer, EachRoleKeepsItsMenuItems) {
  const QString lisatasuLiigid = QStringLiteral("miregLisatasu"), lisatasu = QStringLiteral("mmiWizLisatasu"),
                kustuta = QStringLiteral("mmiDelGr"), lukusta = QStringLiteral("misLukusKuu"),
                kasutajad = QStringLiteral("miregSysUsers"), rollid = QStringLiteral("misUsrRoles"),
                sql = QStringLiteral("misExecSQL"), tyyppaevad = QStringLiteral("miregTyyppaevad"),
                tyypgraafikud = QStringLiteral("miregTyypgraafik"), rutiinid = QStringLiteral("miregRutiinid"),
                seaded = QStringLiteral("miSetupDefGrI"), plaan = QStringLiteral("mmiGrPlaan"),
                tootajad = QStringLiteral("miregTootajad");
  const RoleCase cases[] = {
      {"Lisatasude vaatleja",
       1U << rfLisatasudeNagemine,
       {lisatasuLiigid, tootajad},
       {lisatasu, kustuta, lukusta, kasutajad, tyyppaevad, sql}},
      {"Graafikute sisestaja",
       1U << rfGraafikuSisestamine,
       {tyyppaevad, tyypgraafikud, rutiinid, kustuta, seaded},
       {lisatasuLiigid, lukusta, kasutajad, plaan}},
      // Entering extra pay needs seeing it too (a role with only the first is refused).
      {"Lisatasude sisestaja",
       (1U << rfLisatasudeSisestamine) | (1U << rfLisatasudeNagemine),
       {lisatasu, kustuta, lisatasuLiigid},
       {tyyppaevad, lukusta, plaan}},
      {"Planeerija", 1U << rfPlaaniKinnitamine, {plaan, kustuta}, {lisatasu, seaded}},
      {"Lukustaja", 1U << rfLukustamine, {lukusta}, {kustuta, kasutajad, rollid}},
      {"Lugeja", 0, {tootajad}, {lisatasuLiigid, kustuta, lukusta, kasutajad, rollid, sql, tyyppaevad}},
  };
  for (const RoleCase& c : cases) {
    SCOPED_TRACE(c.role);
    const QString name = UserOfRole(c);
    {
      TFQORMainWnd w(context, Connect(name, password));
      EXPECT_EQ(w.UserPanel->text(), name + QStringLiteral(" : ") + QString::fromUtf8(c.role));
      for (const QString& item : c.kept) EXPECT_NE(w.MenuItem(item), nullptr) << item.toStdString();
      for (const QString& item : c.removed) EXPECT_EQ(w.MenuItem(item), nullptr) << item.toStdString();
    }  // the shutdown saves the user
    EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'\n').toStdString();
  }
}

}  // namespace
}  // namespace qor
