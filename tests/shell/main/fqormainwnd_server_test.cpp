// The main window of users of several roles, each logged in on a local server: the menu
// items the role keeps and loses, the status text, a shutdown that saves the user without
// an error, and the employee fields the role shows in the lists the windows open.
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QRandomGenerator>
#include <QTreeView>

#include "dm/dm.h"
#include "fb/params.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "model/boisik.h"
#include "model/ids.h"
#include "model/sysbo.h"
#include "opf/persistentbo.h"
#include "schedule/userrights.h"
#include "shell/lists/bolistmodel.h"
#include "shell/lists/vtcmdlgsetup.h"
#include "shell/lists/vtcolumnmanager.h"
#include "shell/main/fqormainwnd.h"
#include "shell/pickers/comndatadlg.h"
#include "shell/pickers/dlgshowbolist.h"
#include "shell/shellfixture.h"
#include "support/fbserver.h"
#include "views/main/currentuser.h"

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
    VIX_REQUIRE_SERVER(why);
  }

  static std::shared_ptr<TVIXFBUIBDB> Connect(const QString& user, const QString& password, const QString& role = {}) {
    auto conn = std::make_shared<TVIXFBUIBDB>(database);
    QString error;
    EXPECT_TRUE(conn->Connect(user, password, error, role)) << error.toStdString();
    return conn;
  }
  // A role with `flags` (and `fields`, the employee data fields it shows, when given) and a
  // user of it, made by the administrator; answers the user's name.
  static QString UserOfRole(const RoleCase& c, std::optional<TToolepinguAndmevaljad> fields = std::nullopt) {
    // The name as the server keeps it (see tests/sys/serverfixture.cpp: no refused logins).
    auto conn = Connect(QStringLiteral("ZOVARERO"), adminPassword, QStringLiteral("RDB$ADMIN"));
    auto dm = conn->DataManager();
    auto role = vix::opf::NewBOOf<TBOSysUserRole>(*dm);
    role->Name.Set(QString::fromUtf8(c.role));
    role->opf_URFlags.Set(c.flags);
    if (fields) role->SetTootajaValjad(*fields);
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
                tootajad = QStringLiteral("miregTootajad"), taasta = QStringLiteral("mmiRestoreSS");
  const RoleCase cases[] = {
      {"Lisatasude vaatleja",
       1U << rfLisatasudeNagemine,
       {lisatasuLiigid, tootajad},
       {lisatasu, kustuta, lukusta, kasutajad, tyyppaevad, sql}},
      {"Graafikute sisestaja",
       1U << rfGraafikuSisestamine,
       {tyyppaevad, tyypgraafikud, rutiinid, kustuta, seaded, taasta},
       {lisatasuLiigid, lukusta, kasutajad, plaan}},
      // Entering extra pay needs seeing it too (a role with only the first is refused).
      {"Lisatasude sisestaja",
       (1U << rfLisatasudeSisestamine) | (1U << rfLisatasudeNagemine),
       {lisatasu, kustuta, lisatasuLiigid},
       {tyyppaevad, lukusta, plaan}},
      {"Planeerija", 1U << rfPlaaniKinnitamine, {plaan, kustuta}, {lisatasu, seaded, taasta}},
      {"Lukustaja", 1U << rfLukustamine, {lukusta}, {kustuta, kasutajad, rollid}},
      {"Lugeja", 0, {tootajad}, {lisatasuLiigid, kustuta, lukusta, kasutajad, rollid, sql, tyyppaevad}},
  };
  for (const RoleCase& c : cases) {
    SCOPED_TRACE(c.role);
    const QString name = UserOfRole(c);
    {
      TFQORMainWnd w(userSession, Connect(name, password));
      EXPECT_EQ(w.UserPanel->text(), name + QStringLiteral(" : ") + QString::fromUtf8(c.role));
      for (const QString& item : c.kept) EXPECT_NE(w.MenuItem(item), nullptr) << item.toStdString();
      for (const QString& item : c.removed) EXPECT_EQ(w.MenuItem(item), nullptr) << item.toStdString();
      // Only a user who enters schedules has the auto-completer.
      EXPECT_EQ(userSession.AutoComplete != nullptr, (c.flags & (1U << rfGraafikuSisestamine)) != 0);
    }  // the shutdown saves the user
    EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'\n').toStdString();
  }
}

QStringList Captions(const QAbstractItemModel& model) {
  QStringList captions;
  for (int c = 0; c < model.columnCount(); ++c) captions << model.headerData(c, Qt::Horizontal).toString();
  return captions;
}

// A role that hides the personal code, the person's code and the contract's dates: the lists
// of persons, contracts and annexes opened while its user is logged in (register tables,
// pickers' column managers, the search options dialog) have neither a column nor a value
// of those fields.
TEST_F(MainWndRolesOnServer, EmployeeListsShowOnlyTheFieldsOfTheRole) {
  const TToolepinguAndmevaljad fields{coltNimi,     coltEesnimi,    coltPerenimi, coltLepKood,
                                      coltLisaKood, coltLisaAlates, coltAmet};
  const QString name = UserOfRole({"Väljade piiraja", 0, {}, {}}, fields);
  TFQORMainWnd w(userSession, Connect(name, password));
  ASSERT_NE(userSession.UserRights, nullptr);
  ASSERT_FALSE(userSession.UserRights->IsAdmin());

  struct ListCase {
    int classId;
    QStringList managerColumns, tableColumns;
  };
  const ListCase cases[] = {
      {cid::IBOIsik, {"Töötaja", "Eesnimi", "Perenimi"}, {"Eesnimi", "Perenimi"}},
      {cid::IBOTooleping, {"Töötaja", "Eesnimi", "Perenimi", "Lepingu nr"}, {"Isik", "Kood"}},
      {cid::IBOToolepinguLisa,
       {"Töötaja", "Eesnimi", "Perenimi", "Lepingu nr", "Lep.lisa nr", "Lep.lisa alates", "Amet"},
       {"Isik", "Kood", "Alates"}},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.classId);
    QTreeView tree;
    auto manager = NewColumnManagerForClass(c.classId, std::make_shared<vix::lib::TSetupStore>());
    ASSERT_NE(manager, nullptr);
    manager->SetTree(&tree);
    EXPECT_EQ(Captions(*tree.model()), c.managerColumns);

    TFDlgShowBOListWnd window;
    SetupRegisterList(window, c.classId);
    EXPECT_EQ(Captions(*window.Model()), c.tableColumns);
  }

  // A person's hidden fields give no text in any cell, nor a place in the search options.
  auto isik = vix::opf::NewBOOf<TBOIsik>(*userSession.DataManager);
  isik->Eesnimi.Set(QStringLiteral("Mari"));
  isik->Perenimi.Set(QStringLiteral("Maasikas"));
  isik->Isikukood.Set(QStringLiteral("48001010000"));
  isik->Kood.Set(QStringLiteral("M-17"));
  auto persons = TBOIsik::StaticClass().NewList();
  persons->AddBO(isik);
  QTreeView tree;
  auto manager = NewColumnManagerForClass(cid::IBOIsik, std::make_shared<vix::lib::TSetupStore>());
  manager->SetTree(&tree);
  manager->SetListProvider([&](TVTColumnManager&) { return persons; });
  ASSERT_EQ(tree.model()->rowCount(), 1);
  QStringList cells;
  for (int col = 0; col < tree.model()->columnCount(); ++col) cells << tree.model()->index(0, col).data().toString();
  EXPECT_EQ(cells, (QStringList{"Mari Maasikas", "Mari", "Maasikas"}));
  TVTColMngrSetupDlg setup(*manager);
  QStringList offered;
  for (int row = 0; row < setup.LBVeerud->count(); ++row) offered << setup.LBVeerud->item(row)->text();
  EXPECT_EQ(offered, (QStringList{"Eesnimi", "Perenimi"}));
}

}  // namespace
}  // namespace qor
