// The static list dialog on a private server as a user without the administrator's role:
// a list shared by a user who is gone opens read-only (no "Määra kuupäevad"), since the
// database lets only the owner or an administrator change it; the user's own list is
// editable, saved with him as its owner, and its members' new dates are saved at once.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include "model/bofilter.h"
#include "model/ids.h"
#include "model/sysbo.h"
#include "shell/base/dlgdaterngbo.h"
#include "shell/edits/dateedit.h"
#include "shell/filters/dlgstaticfilter.h"
#include "shell/lists/vtcolumnmanager.h"
#include "shell/main/editors.h"
#include "shell/shellfixture.h"
#include "support/testcore.h"
#include "sys/serverfixture.h"
#include "views/filters/staticlist.h"

namespace qor {
namespace {

using test::Login;
using test::ProgramServer;
using vix::opf::GetBOOf;
using vix::opf::IBaseBO;

// Plain day numbers, the same integers the seed's SQL writes into Alates and Kuni, so a changed
// date here needs the same change in kSeed and in the count of the first test.
constexpr vix::TIntDate kJan1 = 45292, kJan31 = 45322;

// Annexes 621 and 622 of Mari and Jaan; the list 790 of both, shared (its owner is gone).
constexpr const char* kSeed[] = {
    "INSERT INTO TAB_FilterCategory (UID, Name) VALUES (780, 'Nimekirjad')",
    "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (401, 'Mari', 'Tamm')",
    "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (402, 'Jaan', 'Tammik')",
    "INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (511, 401, 43831)",
    "INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (512, 402, 43831)",
    "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (621, 511, 43831)",
    "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (622, 512, 43831)",
    "INSERT INTO TAB_Filter (UID, Category, Name, BOClass, IsStatic, Owner) VALUES (790, 780, 'Ühine', 3, 'T', NULL)",
    "INSERT INTO TAB_FilterItems (FilterID, LepLisa, Alates, Kuni) VALUES (790, 621, 45292, 45322)",
    "INSERT INTO TAB_FilterItems (FilterID, LepLisa, Alates, Kuni) VALUES (790, 622, 45292, 45322)",
};

// The server database is built once for the suite and shared by its tests, while the login `me` is
// made anew for each. A test must therefore leave the seeded list 790 as it found it; the second
// test works on a list of its own.
class StaticListOnServer : public test::WindowTest {
 protected:
  // When the server has a reason not to run, `db` stays allocated with that reason in `why` and
  // nothing is seeded. SetUp reads it before any test touches the data.
  static void SetUpTestSuite() {
    db = new ProgramServer(QStringLiteral("staticlist.fdb"));
    if (!db->why.isEmpty()) return;
    db->Run(kSeed);
    auto admin = db->Admin();
    // The role is saved before the user, who refers to it. The administrator's session ends with
    // this method, so the tests see only what was stored.
    auto role = vix::opf::NewBOOf<TBOSysUserRole>(*admin->dm);
    role->Name.Set(QStringLiteral("Koostaja"));
    role->Save();
    auto user = vix::opf::NewBOOf<TBOSysUser>(*admin->dm);
    user->UserName.Set(kUser);
    user->Password.Set(kPassword);
    user->Role.Set(std::dynamic_pointer_cast<TSysBOSysRole>(role));
    user->Save();
  }
  static void TearDownTestSuite() {
    delete db;
    db = nullptr;
  }
  // The order counts: the server is checked before the login, and the login before its data
  // manager goes to `userSession`. From there on the dialogs act as this user, not as the
  // administrator who seeded the database.
  void SetUp() override {
    WindowTest::SetUp();
    VIX_REQUIRE_SERVER(db->why);
    me = std::make_unique<Login>(db->database, kUser, kPassword);
    ASSERT_TRUE(me->dm) << me->error.toStdString();
    userSession.DataManager = me->dm;
    InstallEditDialogs(context);
    RegisterProgramEditors(qor::test::TestEditors());
  }
  // An error message that no test expected fails the test here. The login is released before the
  // base class takes the window environment down.
  void TearDown() override {
    EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'|').toStdString();
    me.reset();
    WindowTest::TearDown();
  }
  static void Click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
  static const TBOEditorClass& Editor() { return *EditorClassForBO(vix::opf::BOClassGUID(cid::IBOFilter)); }

  static inline const QString kUser = QStringLiteral("Koostaja");
  static inline const QString kPassword = QStringLiteral("koostaja1");
  static ProgramServer* db;
  std::unique_ptr<Login> me;
};
ProgramServer* StaticListOnServer::db = nullptr;

// The results start with the opposite of what is expected (`okVisible` true, `rows` 0), so a
// dialog that never opens fails the test instead of passing unnoticed.
TEST_F(StaticListOnServer, ASharedListOpensReadOnly) {
  const IBOFilter list = GetBOOf<TBOFilter>(*me->dm, 790);
  ASSERT_TRUE(list && list->IsStaticList());
  bool okVisible = true, nameReadOnly = false, datesEnabled = true, addEnabled = true;
  QString cancel;
  int rows = 0;
  // Registered before EditBO, which does not return until the dialog is closed; the steps run
  // inside that call.
  OnModal<TFDlgStaticFilterWnd>({[&](TFDlgStaticFilterWnd& d) {
    okVisible = d.BtnOK->isVisible();
    cancel = d.BtnCancel->text().remove(u'&');
    nameReadOnly = d.EName->isReadOnly();
    rows = d.VTMembers->model()->rowCount();
    // With a member focused, a disabled date action can't be explained by an empty selection.
    d.ColumnManager()->FocusBO(d.Rules().Members()->GetItem(0));
    d.UpdateActions();
    datesEnabled = d.ActEdiChild->isEnabled();
    addEnabled = d.ActAddChild->isEnabled();
    d.ActEdiChild->trigger();  // refused quietly: no dialog
    Click(d.BtnCancel);
  }});
  EXPECT_FALSE(EditBO(Editor(), list, false));
  EXPECT_EQ(rows, 2);
  EXPECT_FALSE(okVisible);
  EXPECT_EQ(cancel, "Sulge");
  EXPECT_TRUE(nameReadOnly);
  EXPECT_FALSE(datesEnabled);
  EXPECT_FALSE(addEnabled);
  // The refused date action left both seeded rows with their end, 45322.
  EXPECT_EQ(db->Int(QStringLiteral("SELECT COUNT(*) FROM TAB_FilterItems WHERE FilterID = 790 AND Kuni = 45322")), 2);
}

// The list gets neither a name nor an owner here: the name is typed in the dialog, and the owner
// has to come from the save.
TEST_F(StaticListOnServer, TheUsersOwnListIsEditableAndSaved) {
  IBOFilter list = vix::opf::NewBOOf<TBOFilter>(*me->dm);
  list->IsStaticList.Set(true);
  list->Category.Set(GetBOOf<TBOFilterCategory>(*me->dm, 780));
  list->BOClassID.Set(cid::IBOToolepinguLisa);
  auto annexes = me->dm->CreateListFor(vix::opf::BOClassGUID(cid::IBOToolepinguLisa));
  IBaseBO annex;
  ASSERT_TRUE(me->dm->GetBO(vix::opf::BOClassGUID(cid::IBOToolepinguLisa), 621, annex));
  annexes->AddBO(annex);
  list->AddItems(annexes, kJan1, kJan31);
  OnModal<TFDlgStaticFilterWnd>({[&](TFDlgStaticFilterWnd& d) {
    EXPECT_TRUE(d.BtnOK->isVisible());
    EXPECT_FALSE(d.EName->isReadOnly());
    QTest::keyClicks(d.EName, QStringLiteral("Minu lisad"));
    Click(d.BtnOK);
    // If OK is refused the dialog would stay open and the test would hang; cancelling lets EditBO
    // return false and the assertion report the errors.
    if (d.isVisible()) Click(d.BtnCancel);
  }});
  ASSERT_TRUE(EditBO(Editor(), list, false)) << questions->errors.join(u'|').toStdString();
  const int id = list->GetID();
  ASSERT_GT(id, 0);
  // An inner join, so a list stored without an owner gives no row and the comparison fails.
  EXPECT_EQ(db->Text(QStringLiteral("SELECT f.Name || '|' || u.UserName FROM TAB_Filter f JOIN SYS_User u ON u.UID = "
                                    "f.Owner WHERE f.UID = %1")
                         .arg(id)),
            "Minu lisad|" + kUser);

  // Opened again: "Määra kuupäevad" saves the member's new dates at once.
  OnModal<TFDlgStaticFilterWnd>({[&](TFDlgStaticFilterWnd& d) {
    d.ColumnManager()->FocusBO(d.Rules().Members()->GetItem(0));
    d.UpdateActions();
    EXPECT_TRUE(d.ActEdiChild->isEnabled());
    // The inner dialog's steps are registered before the action is triggered, since the trigger
    // opens that dialog.
    OnModal<TFDlgDateRngBOWnd>({[&](TFDlgDateRngBOWnd& r) {
      r.DEKuni->SetDate(kJan1 + 9);
      Click(r.BtnOK);
    }});
    d.ActEdiChild->trigger();
    // The list dialog is cancelled, so the new end read below, 45292 + 9 = 45301, can only have
    // been stored by the date dialog's OK.
    Click(d.BtnCancel);
  }});
  EditBO(Editor(), list, false);
  EXPECT_EQ(db->Int(QStringLiteral("SELECT Kuni FROM TAB_FilterItems WHERE FilterID = %1").arg(id)), kJan1 + 9);
}

}  // namespace
}  // namespace qor
