// The role and user dialogs on a private server, as the administrator uses them: a role
// made in its dialog grants its rights, a user made in his with quotes in name and password
// logs in with that password and sees what his filter allows, a user edited without a
// password keeps it, and a name the server already holds is refused in the dialog's words.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

#include "dm/useraccounts.h"
#include "fb/params.h"
#include "model/ids.h"
#include "model/sysbo.h"
#include "model/tootajatefilter.h"
#include "shell/edits/boedit.h"
#include "shell/main/editors.h"
#include "shell/security/dlgbosysrole.h"
#include "shell/security/dlgbosysuser.h"
#include "shell/shellfixture.h"
#include "support/expect_throw.h"
#include "support/testcore.h"
#include "sys/serverfixture.h"

namespace qor {
namespace {

using test::IdsOf;
using test::Login;
using test::ProgramServer;
using vix::opf::GetBOOf;
using vix::opf::IAnyBOList;
using vix::opf::IBaseBO;
using Box = TSysRoleDlgRules::TBox;

// Persons 401 Mari O'Neil, 402 Jüri Tamm and 403 Ants O'Brien, each with a contract and an
// annex; a database user "Tamm" without a program row.
constexpr const char* kSeed[] = {
    "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (401, 'Mari', 'O''Neil')",
    "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (402, 'Jüri', 'Tamm')",
    "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (403, 'Ants', 'O''Brien')",
    "INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (501, 401, 45292)",
    "INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (502, 402, 45292)",
    "INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (503, 403, 45292)",
    "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (601, 501, 45292)",
    "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (602, 502, 45292)",
    "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (603, 503, 45292)",
    "INSERT INTO SYS_REP_Aruanne (UID, Name) VALUES (900, 'Tunnid')",
    "CREATE USER \"Tamm\" PASSWORD 'tamm1'",
};

// The server's users and the database's roles and role memberships, one text.
constexpr const char* kAccountsSql =
    "SELECT (SELECT LIST(TRIM(SEC$USER_NAME), ',') FROM (SELECT SEC$USER_NAME FROM SEC$USERS ORDER BY 1)) || '|' || "
    "(SELECT LIST(TRIM(RDB$ROLE_NAME), ',') FROM (SELECT RDB$ROLE_NAME FROM RDB$ROLES ORDER BY 1)) || '|' || "
    "(SELECT COALESCE(LIST(x, ','), '') FROM (SELECT TRIM(RDB$USER) || '>' || TRIM(RDB$RELATION_NAME) AS x FROM "
    "RDB$USER_PRIVILEGES WHERE RDB$PRIVILEGE = 'M' ORDER BY 1)) FROM RDB$DATABASE";

class SysDialogsOnServer : public test::WindowTest {
 protected:
  static void SetUpTestSuite() {
    db = new ProgramServer(QStringLiteral("sysdlg.fdb"));
    if (!db->why.isEmpty()) return;
    db->Run(kSeed);
  }
  static void TearDownTestSuite() {
    delete db;
    db = nullptr;
  }
  void SetUp() override {
    WindowTest::SetUp();
    VIX_REQUIRE_SERVER(db->why);
    admin = db->Admin();
    ASSERT_TRUE(admin->dm) << admin->error.toStdString();
    userSession.DataManager = admin->dm;
    // The picker chooses the object named `pick` (none: cancelled).
    context.PickBOFromList = [this](const IAnyBOList& list, const QString&, const IBaseBO&, const IBaseBO&) {
      for (const IBaseBO& bo : list->Items())
        if (bo->GetCaption() == pick) return bo;
      return IBaseBO();
    };
    InstallEditDialogs(context);
    RegisterProgramEditors(qor::test::TestEditors());
  }
  void TearDown() override {
    admin.reset();
    WindowTest::TearDown();
  }
  static void Click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
  // A check box takes clicks on its box and caption only.
  static void Click(QCheckBox* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }
  static const TBOEditorClass& Editor(int classId) { return *EditorClassForBO(vix::opf::BOClassGUID(classId)); }
  static QString Text(const QString& sql) { return db->Text(sql); }
  int UserID(const QString& name) {
    return db->Int(QStringLiteral("SELECT UID FROM SYS_User WHERE UserName = ") + vix::fb::quoteLiteral(name));
  }
  // A role "Kokk" made in the role dialog: schedule entry, extra pay seen, staff management.
  void MakeRole() {
    if (db->Int(QStringLiteral("SELECT COUNT(*) FROM SYS_Role WHERE Name = 'Kokk'")) > 0) return;
    auto role = vix::opf::NewBOOf<TBOSysUserRole>(*admin->dm);
    OnModal<TFDlgBOSysRoleWnd>({[&](TFDlgBOSysRoleWnd& d) {
      QTest::keyClicks(d.EName, QStringLiteral("Kokk"));
      Click(d.Boxes[Box::GrSisest]);
      Click(d.Boxes[Box::LTNaeb]);
      Click(d.BtnOK);
      if (d.isVisible()) Click(d.BtnCancel);
    }});
    ASSERT_TRUE(EditBO(Editor(cid::IBOSystemRole), role, false)) << questions->errors.join("|").toStdString();
  }
  // The user "O'Neil" with the password a'b"c and the role Kokk, made in the user dialog.
  void MakeONeil() {
    MakeRole();
    if (UserID(oneil) > 0) return;
    auto user = vix::opf::NewBOOf<TBOSysUser>(*admin->dm);
    pick = QStringLiteral("Kokk");
    OnModal<TFDlgBOSysUserWnd>({[&](TFDlgBOSysUserWnd& d) {
      EXPECT_TRUE(d.EName->isEnabled());
      QTest::keyClicks(d.EName, oneil);
      QTest::keyClicks(d.EParool, password);
      d.CERoll->Button(0)->trigger();
      EXPECT_EQ(d.CERoll->text(), "Kokk");
      Click(d.BtnOK);
      if (d.isVisible()) Click(d.BtnCancel);
    }});
    ASSERT_TRUE(EditBO(Editor(cid::IBOSystemUser), user, false)) << questions->errors.join("|").toStdString();
  }

  static ProgramServer* db;
  std::unique_ptr<Login> admin;
  QString pick;
  const QString oneil = QStringLiteral("O'Neil");
  const QString password = QStringLiteral("a'b\"c");
};
ProgramServer* SysDialogsOnServer::db = nullptr;

TEST_F(SysDialogsOnServer, ARoleMadeInItsDialogGrantsItsRightsAndReadsBack) {
  MakeRole();
  auto role =
      GetBOOf<TBOSysUserRole>(*admin->dm, db->Int(QStringLiteral("SELECT UID FROM SYS_Role WHERE Name = 'Kokk'")));
  role->Refresh();
  EXPECT_EQ(role->opf_URFlags(), 1 | 8 | 64);
  EXPECT_EQ(role->GrEditDays(), 0);
  EXPECT_EQ(role->GetReports()->GetCount(), 0);
  // Schedule entry (set 3) and staff management (set 7) reach the database role.
  EXPECT_GT(db->Int(QStringLiteral("SELECT COUNT(*) FROM RDB$USER_PRIVILEGES WHERE RDB$USER = '") + role->SysName() +
                    QStringLiteral("' AND RDB$RELATION_NAME = 'TAB_GRAAFIK' AND RDB$PRIVILEGE = 'I'")),
            0);
}

TEST_F(SysDialogsOnServer, ANewUserWithQuotesLogsInAndNothingElseChanges) {
  MakeRole();
  const QString before = Text(QString::fromLatin1(kAccountsSql));
  MakeONeil();
  const QString after = Text(QString::fromLatin1(kAccountsSql));
  const QString roleName = Text(QStringLiteral("SELECT TRIM(SysName) FROM SYS_Role WHERE Name = 'Kokk'"));
  QStringList expected = before.split(u'|');
  QStringList users = expected[0].split(u',');
  users << oneil;
  users.sort();
  expected[0] = users.join(u',');
  QStringList members = expected[2].split(u',', Qt::SkipEmptyParts);
  members << oneil + u'>' + roleName;
  members.sort();
  expected[2] = members.join(u',');
  EXPECT_EQ(after, expected.join(u'|'));

  Login login(db->database, oneil, password);
  ASSERT_TRUE(login.dm) << login.error.toStdString();
  EXPECT_EQ(login.conn->GetRole(), roleName);
}

TEST_F(SysDialogsOnServer, AnEditWithoutPasswordKeepsItAndTheFilterLimitsTheViews) {
  MakeONeil();
  auto user = GetBOOf<TBOSysUser>(*admin->dm, UserID(oneil));
  OnModal<TFDlgBOSysUserWnd>({[&](TFDlgBOSysUserWnd& d) {
    EXPECT_FALSE(d.EName->isEnabled());
    EXPECT_EQ(d.EParool->text(), "");
    // The user filter dialog's stand-in: last names starting with "O'".
    d.Rules().BuildUserFilter = [&](vix::opf::IFilterNodePtr& node) {
      auto f = std::dynamic_pointer_cast<TTootajateFilterCore>(admin->dm->CreateFilterFor(vix::opf::BOClassGUID(3)));
      f->GetTootajaRoot()->AddTerm(fmoIsik, fopNimi_2, vix::opf::TVariant(QStringLiteral("O'")), vix::opf::ftoStarting);
      node = f->GetRoot();
      return true;
    };
    d.CEFilter->Button(1)->trigger();
    EXPECT_NE(d.CEFilter->text(), "kõik töötajad");
    Click(d.BtnOK);
    if (d.isVisible()) Click(d.BtnCancel);
  }});
  ASSERT_TRUE(EditBO(Editor(cid::IBOSystemUser), user, false)) << questions->errors.join("|").toStdString();

  Login login(db->database, oneil, password);  // the old password still logs in
  ASSERT_TRUE(login.dm) << login.error.toStdString();
  EXPECT_EQ(IdsOf(login.dm->GetPersons()), (std::vector<int>{401, 403}));
  EXPECT_EQ(IdsOf(login.dm->CreateFilterFor(vix::opf::BOClassGUID(3))->Execute()), (std::vector<int>{601, 603}));
}

TEST_F(SysDialogsOnServer, ANameTheServerHoldsIsRefusedWithoutThePassword) {
  MakeRole();
  const QString secret = QStringLiteral("sala'jane");
  auto user = vix::opf::NewBOOf<TBOSysUser>(*admin->dm);
  pick = QStringLiteral("Kokk");
  bool stayed = false;
  OnModal<TFDlgBOSysUserWnd>({[&](TFDlgBOSysUserWnd& d) {
    QTest::keyClicks(d.EName, QStringLiteral("Tamm"));
    QTest::keyClicks(d.EParool, secret);
    d.CERoll->Button(0)->trigger();
    Click(d.BtnOK);
    stayed = d.isVisible();  // the input stays to be corrected or cancelled
    if (stayed) Click(d.BtnCancel);
  }});
  EXPECT_FALSE(EditBO(Editor(cid::IBOSystemUser), user, false));
  EXPECT_TRUE(stayed);
  ASSERT_EQ(questions->errors.size(), 1);
  const QString box = questions->errors.front();
  EXPECT_TRUE(box.startsWith(UserSaveRefusedText())) << box.toStdString();
  EXPECT_TRUE(box.startsWith(QStringLiteral("Kasutaja andmete salvestamine ebaõnnestus - tõenäoliselt on sellise")));
  EXPECT_GT(box.size(), UserSaveRefusedText().size());  // the server's message follows
  EXPECT_FALSE(box.contains(secret));
  EXPECT_FALSE(box.contains(QStringLiteral("sala''jane")));
  EXPECT_EQ(UserID(QStringLiteral("Tamm")), -1);
  EXPECT_EQ(db->Int(QStringLiteral("SELECT COUNT(*) FROM SEC$USERS WHERE SEC$USER_NAME = 'Tamm'")), 1);
}

// The administrator logged in without the right to manage the server's accounts (with the
// program's role only, or with RDB$ADMIN while the server has not made him an administrator
// of its users): a new user, another user's password and a user's delete are refused in
// words that say who has the right, before anything is written; the accounts, the rows and
// the old password stay.
TEST_F(SysDialogsOnServer, WithoutTheRightToManageAccountsNothingIsWritten) {
  MakeONeil();
  struct Without {
    const char* what;
    const char* role;
    const char* before;  // SYSDBA's statement before the login, undone after it
    const char* after;
  };
  const Without logins[] = {
      {"the program's role only", "QOR_ROLE_1", nullptr, nullptr},
      {"not an administrator of the server's users", "RDB$ADMIN", "ALTER USER ZOVARERO REVOKE ADMIN ROLE",
       "ALTER USER ZOVARERO GRANT ADMIN ROLE"},
  };
  const QString before = Text(QString::fromLatin1(kAccountsSql));
  for (const Without& w : logins) {
    SCOPED_TRACE(w.what);
    if (w.before) db->Run(QString::fromLatin1(w.before));
    struct TUndo {
      const char* sql;
      ~TUndo() {
        if (sql) db->Run(QString::fromLatin1(sql));
      }
    } undo{w.after};
    const auto plain = db->Admin(QString::fromLatin1(w.role));
    ASSERT_TRUE(plain->dm) << plain->error.toStdString();
    userSession.DataManager = plain->dm;
    auto fresh = vix::opf::NewBOOf<TBOSysUser>(*plain->dm);
    fresh->Role.Set(
        GetBOOf<TBOSysUserRole>(*plain->dm, db->Int(QStringLiteral("SELECT UID FROM SYS_Role WHERE Name = 'Kokk'"))));
    const std::pair<IBaseBO, QString> edits[] = {
        {fresh, NoAccountRightRefusal(TAccountChange::Add, QStringLiteral("Kati"))},
        {GetBOOf<TBOSysUser>(*plain->dm, UserID(oneil)), NoAccountRightRefusal(TAccountChange::Password, oneil)},
    };
    for (const auto& [user, refusal] : edits) {
      questions->errors.clear();
      bool stayed = false;
      OnModal<TFDlgBOSysUserWnd>({[&](TFDlgBOSysUserWnd& d) {
        if (d.EName->isEnabled()) QTest::keyClicks(d.EName, QStringLiteral("Kati"));
        QTest::keyClicks(d.EParool, QStringLiteral("uus'parool"));
        Click(d.BtnOK);
        stayed = d.isVisible();
        if (stayed) Click(d.BtnCancel);
      }});
      EXPECT_FALSE(EditBO(Editor(cid::IBOSystemUser), user, false));
      EXPECT_TRUE(stayed);
      EXPECT_EQ(questions->errors, QStringList{refusal}) << questions->errors.join(u'|').toStdString();
    }
    EXPECT_THROW_MSG(GetBOOf<TBOSysUser>(*plain->dm, UserID(oneil))->Delete(), vix::Exception,
                     NoAccountRightRefusal(TAccountChange::Remove, oneil));
    userSession.DataManager = admin->dm;
  }
  EXPECT_TRUE(NoAccountRightRefusal(TAccountChange::Add, QStringLiteral("Kati"))
                  .contains(QStringLiteral("docs/database.md, samm 4")));
  EXPECT_EQ(Text(QString::fromLatin1(kAccountsSql)), before);
  EXPECT_EQ(UserID(QStringLiteral("Kati")), -1);
  EXPECT_GT(UserID(oneil), 0);
  Login login(db->database, oneil, password);  // the old password still logs in
  EXPECT_TRUE(login.dm) << login.error.toStdString();
}

}  // namespace
}  // namespace qor
