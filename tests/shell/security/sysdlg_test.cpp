// The role and user dialogs offscreen over an embedded database: the role's pages as the
// administrator sees and clicks them, the lock of a system role, the header sort, and the
// user dialog's controls for a user with a list, subunits and listed analytics classes and
// for the administrator.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "dm/useraccounts.h"
#include "model/bofilter.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "shell/editdlgfixture.h"
#include "shell/edits/boedit.h"
#include "shell/filters/dlgbuildfilter.h"
#include "shell/keyfields.h"
#include "shell/main/editors.h"
#include "shell/security/dlgbosysrole.h"
#include "shell/security/dlgbosysuser.h"
#include "support/dmsession.h"
#include "support/testcore.h"
#include "views/security/sysdlgseed.h"

namespace qor {
namespace {

using vix::opf::GetBOOf;
using vix::opf::IBaseBO;
using Box = TSysRoleDlgRules::TBox;

// The database is built on the first call and then shared by the tests of this file, so a row one
// test commits is there for the next. User 30 is inserted without a role, and the tests that need
// one set role 41 on the object in memory.
vix::test::TestDatabase& SysDlgDb() {
  // Besides the shared rows: the shared static list 70 and user 30 with it and both subunits.
  static vix::test::TestDatabase db({QString::fromUtf8(test::kSysDlgSeed) + QStringLiteral(R"sql(
INSERT INTO TAB_FilterCategory (UID, Name) VALUES (530, 'Valikud');
INSERT INTO TAB_Filter (UID, Category, Name, BOClass, IsStatic) VALUES (70, 530, 'Köögi pere', 1, 'T');
INSERT INTO SYS_User (UID, UserName, URN) VALUES (30, 'MARI', 70);
INSERT INTO SYS_UserAY (UserID, Allyksus) VALUES (30, 51);
INSERT INTO SYS_UserAY (UserID, Allyksus) VALUES (30, 52);
)sql")});
  return db;
}

// Each test hands OnModal a handler first and then calls EditBO or EditBOEx, which opens the
// dialog; the handler runs while that call waits. It therefore has to close the dialog itself, by
// OK or Cancel, or the call would not return. The using line keeps the inherited Click overloads
// visible, since the check box overload declared here would otherwise hide them.
class SysDialogs : public test::EditDialogTest<SysDlgDb> {
 protected:
  using EditDialogTest::Click;
  // A check box takes clicks on its box and caption only.
  static void Click(QCheckBox* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }
  // One character for each top-level row, top to bottom: 'x' for a checked box, '.' for any other
  // state, a partial check included. Three rows with only the middle one checked read ".x.".
  static QString Checks(const QTreeWidget* tree) {
    QString out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
      out += tree->topLevelItem(i)->checkState(0) == Qt::Checked ? u'x' : u'.';
    return out;
  }
  // The texts come in the order the tree shows its rows, so a header sort shows up in the result.
  static QStringList Column(const QTreeWidget* tree, int column = 0) {
    QStringList out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) out << tree->topLevelItem(i)->text(column);
    return out;
  }
  // Clicks the check box of a tree row as the user does.
  static void ClickCheck(QTreeWidget* tree, int row) {
    QTreeWidgetItem* item = tree->topLevelItem(row);
    const QRect rect = tree->visualItemRect(item);
    // visualItemRect answers in the viewport's coordinates, so the click goes to the viewport;
    // sent to the tree it would be off by the header's height. Ten pixels from the row's left edge
    // falls on the check box, not on the caption.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 10, rect.center().y()));
  }
};

TEST_F(SysDialogs, ANewRoleClickedThroughItsPages) {
  auto role = vix::opf::NewBOOf<TBOSysUserRole>(*s.dm);
  OnModal<TFDlgBOSysRoleWnd>({[&](TFDlgBOSysRoleWnd& d) {
    EXPECT_EQ(d.windowTitle(), "Kasutaja roll");
    EXPECT_EQ(d.PCCats->currentWidget(), d.TabSOigused);
    EXPECT_FALSE(d.GBMisc->isVisible());
    QString boxes;
    for (QCheckBox* b : d.Boxes) boxes += b->isChecked() ? u'x' : u'.';
    // A new role starts with one of its nine boxes checked, the sixth; the clicks below add three
    // more.
    EXPECT_EQ(boxes, ".....x...");
    EXPECT_FALSE(d.EGrEditDays->isEnabled());
    // LTEdit depends on LTNaeb: it can be clicked only once LTNaeb is checked. In turn a checked
    // LTEdit holds LTNaeb checked and disabled, so the second can't be taken away from under the
    // first.
    EXPECT_FALSE(d.Boxes[Box::LTEdit]->isEnabled());
    Click(d.Boxes[Box::GrSisest]);
    EXPECT_TRUE(d.EGrEditDays->isEnabled());
    Click(d.Boxes[Box::LTNaeb]);
    EXPECT_TRUE(d.Boxes[Box::LTEdit]->isEnabled());
    Click(d.Boxes[Box::LTEdit]);
    EXPECT_TRUE(d.Boxes[Box::LTNaeb]->isChecked());
    EXPECT_FALSE(d.Boxes[Box::LTNaeb]->isEnabled());
    // The day count takes a value from the user only after the click on GrSisest has enabled it.
    d.EGrEditDays->setValue(12);
    QTest::keyClicks(d.EName, QStringLiteral("Vahetuse juht"));
    test::WindowTest::Shot(d, "sysrole-oigused");

    d.PCCats->setCurrentWidget(d.TabSValjad);
    EXPECT_EQ(d.VTValjad->topLevelItemCount(), 21);
    EXPECT_EQ(d.VTValjad->topLevelItem(0)->text(0), "Töötaja");
    EXPECT_EQ(d.VTValjad->topLevelItem(20)->text(0), "Piirang");
    EXPECT_EQ(Checks(d.VTValjad), QString(21, u'x'));
    // Of the five rows clicked only 3 and 19 change, which puts the two dots at these positions of
    // the 21 characters. They are the two fields expected to be missing from TootajaValjad after
    // OK.
    for (int row : {0, 1, 2, 3, 19}) ClickCheck(d.VTValjad, row);
    EXPECT_EQ(Checks(d.VTValjad), "xxx.xxxxxxxxxxxxxxx.x");  // the first three keep their state
    test::WindowTest::Shot(d, "sysrole-valjad");

    d.PCCats->setCurrentWidget(d.TabSReport);
    EXPECT_EQ(Column(d.VTReports), (QStringList{"Bilanss", "Kuu", "aasta"}));
    EXPECT_EQ(Column(d.VTReports, 1), (QStringList{"", "Registrid", "aruanded"}));
    EXPECT_EQ(Checks(d.VTReports), "...");
    d.VTReports->header()->sectionClicked(1);
    // Sorted by the second column without regard to case: "", "aruanded", "Registrid". A
    // comparison by character code would put "Registrid" before "aruanded" and leave the rows as
    // they were.
    EXPECT_EQ(Column(d.VTReports), (QStringList{"Bilanss", "aasta", "Kuu"}));
    d.VTReports->header()->sectionClicked(1);
    // A second click on the same header turns the order round, so rows 0 and 2 checked below are
    // "Kuu" and "Bilanss".
    EXPECT_EQ(Column(d.VTReports), (QStringList{"Kuu", "aasta", "Bilanss"}));
    ClickCheck(d.VTReports, 0);
    ClickCheck(d.VTReports, 2);
    test::WindowTest::Shot(d, "sysrole-aruanded");
    Click(d.BtnOK);
    // Should OK be refused, the dialog is still open; Cancel lets the modal call return, and the
    // assertion after it then fails with the collected error texts instead of the test hanging.
    if (d.isVisible()) Click(d.BtnCancel);
  }});
  // Written into the role (its save needs a server: the server test).
  ASSERT_TRUE(EditBOEx(Editor(cid::IBOSystemRole), role, true, nullptr)) << questions->errors.join("|").toStdString();
  EXPECT_EQ(role->Name(), "Vahetuse juht");
  // The sum is 75, four bits for the four boxes left checked: the one set from the start and
  // GrSisest, LTNaeb and LTEdit.
  EXPECT_EQ(role->opf_URFlags(), 1 | 2 | 8 | 64);
  EXPECT_EQ(role->GrEditDays(), 12);
  QStringList reports;
  role->GetReports()->AddCaptionsTo(reports);
  EXPECT_EQ(reports, (QStringList{"Kuu", "Bilanss"}));  // in tree order
  EXPECT_FALSE(role->TootajaValjad().contains(coltIsikukood));
  EXPECT_FALSE(role->TootajaValjad().contains(coltUksekood));
  EXPECT_TRUE(role->TootajaValjad().contains(coltPerenimi));
}

TEST_F(SysDialogs, ASystemRoleIsShownLockedAndOKDoesNothing) {
  auto role = GetBOOf<TBOSysUserRole>(*s.dm, 5);
  // okEnabled starts as true and stayed as false, the opposite of what is expected, so the test
  // also fails if the dialog doesn't open and the handler doesn't run.
  bool okEnabled = true, anyEnabled = false, stayed = false;
  OnModal<TFDlgBOSysRoleWnd>({[&](TFDlgBOSysRoleWnd& d) {
    okEnabled = d.ActOK->isEnabled();
    for (QCheckBox* b : d.Boxes) anyEnabled = anyEnabled || b->isEnabled();
    anyEnabled = anyEnabled || d.EName->isEnabled() || d.EGrEditDays->isEnabled();
    const QString fields = Checks(d.VTValjad);
    // Row 5 is not among the first three, which hold their state in any role, so an unchanged
    // string here shows the lock of the system role.
    ClickCheck(d.VTValjad, 5);
    EXPECT_EQ(Checks(d.VTValjad), fields);
    d.ActOK->trigger();
    stayed = d.isVisible();
    if (stayed) Click(d.BtnCancel);
  }});
  EXPECT_FALSE(EditBO(Editor(cid::IBOSystemRole), role, false));
  EXPECT_FALSE(okEnabled);
  EXPECT_FALSE(anyEnabled);
  EXPECT_TRUE(stayed);
  // Name, rights and day count are joined into one string, so a single comparison shows that the
  // stored row is untouched.
  EXPECT_EQ(Sql("SELECT Name || ':' || UR || ':' || GED FROM SYS_Role WHERE UID = 5"), "Süsteemne:8:3");
}

TEST_F(SysDialogs, AUserWithAListSubunitsAndListedClasses) {
  auto user = GetBOOf<TBOSysUser>(*s.dm, 30);
  // The role and the two classes are set on the object in memory before the dialog opens; the list
  // and the subunits come from the seeded rows.
  user->Role.Set(GetBOOf<TBOSysUserRole>(*s.dm, 41));
  auto classes = TBOAnalyytikaKlass::StaticClass().NewList();
  classes->AddBO(GetBOOf<TBOAnalyytikaKlass>(*s.dm, 62));
  classes->AddBO(GetBOOf<TBOAnalyytikaKlass>(*s.dm, 61));
  user->Options().SetAllowedAnalyticsClasses(classes);
  OnModal<TFDlgBOSysUserWnd>({[&](TFDlgBOSysUserWnd& d) {
    EXPECT_EQ(d.windowTitle(), "Kasutaja");
    EXPECT_EQ(d.EName->text(), "MARI");
    EXPECT_FALSE(d.EName->isEnabled());
    EXPECT_EQ(d.EParool->text(), "");
    EXPECT_EQ(d.EParool->echoMode(), QLineEdit::Password);
    EXPECT_EQ(d.CERoll->text(), "Planeerija");
    EXPECT_EQ(d.CEFilter->text(), "Nimekiri: Köögi pere");
    EXPECT_EQ(d.CEFilter->toolTip(), "Nimekiri: Köögi pere");
    EXPECT_EQ(Column(d.VTYksused), (QStringList{"Köök", "Saal"}));
    EXPECT_EQ(d.cbAnal->currentText(), "lubatud loetletud klassid");
    QStringList classes = Column(d.vtAnal);
    // Sorted because the test is about which classes are listed, not about their order.
    classes.sort();
    EXPECT_EQ(classes, (QStringList{"Objekt", "Projekt"}));
    EXPECT_TRUE(d.ActAddAY->isEnabled());
    EXPECT_TRUE(d.ActAddAnal->isEnabled());
    test::WindowTest::Shot(d, "sysuser");
    d.CEFilter->setFocus();
    QTest::keyClick(d.CEFilter, Qt::Key_Backspace);
    EXPECT_EQ(d.CEFilter->text(), "kõik töötajad");
    // "?" opens "Kautaja filter"; cancelled, the visibility stays as it was.
    bool built = false;
    // This handler is for a second dialog, opened from within the first one. It has to be in place
    // before the button is triggered, because trigger() returns only when the filter dialog has
    // closed.
    OnModal<TFDlgBuildUserFilterWnd>({[&](TFDlgBuildUserFilterWnd& f) {
      built = f.windowTitle() == QStringLiteral("Kautaja filter");
      Click(f.BtnCancel);
    }});
    d.CEFilter->Button(1)->trigger();
    EXPECT_TRUE(built);
    EXPECT_EQ(d.CEFilter->text(), "kõik töötajad");
    d.cbAnal->setCurrentIndex(TSysUserDlgRules::AnalKeelatud);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
    // emits it by hand to have the dialog react.
    d.cbAnal->activated(TSysUserDlgRules::AnalKeelatud);
    EXPECT_FALSE(d.vtAnal->isEnabled());
    EXPECT_FALSE(d.ActAddAnal->isEnabled());
    Click(d.BtnCancel);
  }});
  EXPECT_FALSE(EditBO(Editor(cid::IBOSystemUser), user, false));
}

// A user's role and "Õigus näha" by keyboard: Space and a letter open their pickers (the
// letter the list picker's search), Delete clears the visibility to every employee.
TEST_F(SysDialogs, AUsersRoleAndVisibilityByKeys) {
  auto user = GetBOOf<TBOSysUser>(*s.dm, 30);
  test::TKeyFieldProbe probe(context, *questions);
  QStringList failures;
  QString cleared;
  OnModal<TFDlgBOSysUserWnd>({[&](TFDlgBOSysUserWnd& d) {
    failures = probe.Probe(d);
    QTest::keyClick(d.CEFilter, Qt::Key_Delete);
    cleared = d.CEFilter->text();
    Click(d.BtnCancel);
  }});
  EditBO(Editor(cid::IBOSystemUser), user, false);
  EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
  // The exact list of probed fields guards against an empty result: a probe that found no field
  // would report no failures either.
  EXPECT_EQ(probe.Fields, (QStringList{"CERoll", "CEFilter"}));
  EXPECT_EQ(cleared, "kõik töötajad");
}

// A subunit added to the list is its current row, with the keys in the list.
TEST_F(SysDialogs, AnAddedSubunitIsTheCurrentRow) {
  auto user = GetBOOf<TBOSysUser>(*s.dm, 30);
  user->Role.Set(GetBOOf<TBOSysUserRole>(*s.dm, 41));
  // Stands in for the list picker and answers subunit 51, "Köök", without opening a window.
  context.PickBOFromList = [&](const vix::opf::IAnyBOList&, const QString&, const IBaseBO&, const IBaseBO&) {
    return IBaseBO(GetBOOf<TBOAllyksus>(*s.dm, 51));
  };
  QStringList rows;
  QString current;
  bool keysInList = false;
  OnModal<TFDlgBOSysUserWnd>({[&](TFDlgBOSysUserWnd& d) {
    // User 30 already has both subunits, so one is removed first to have something to add. Coming
    // back at the end, it also shows that the current row follows the added one and doesn't just
    // stay on the first.
    d.VTYksused->setCurrentItem(d.VTYksused->topLevelItem(0));  // "Köök" leaves, then comes back last
    d.ActDelAY->trigger();
    d.EName->setFocus();
    d.ActAddAY->trigger();
    rows = Column(d.VTYksused);
    current = d.VTYksused->currentItem() ? d.VTYksused->currentItem()->text(0) : QString();
    // The dialog's own focusWidget() is asked, which doesn't depend on the window being the active
    // one.
    keysInList = d.focusWidget() == d.VTYksused;
    Click(d.BtnCancel);
  }});
  EXPECT_FALSE(EditBO(Editor(cid::IBOSystemUser), user, false));
  EXPECT_EQ(rows, (QStringList{"Saal", "Köök"}));
  EXPECT_EQ(current.toStdString(), "Köök");
  EXPECT_TRUE(keysInList);
}

TEST_F(SysDialogs, TheAdministratorsRoleVisibilityAndSubunitsAreLocked) {
  auto admin = GetBOOf<TBOSysUser>(*s.dm, 1);
  OnModal<TFDlgBOSysUserWnd>({[&](TFDlgBOSysUserWnd& d) {
    EXPECT_EQ(d.CERoll->text(), "Administraator");
    EXPECT_FALSE(d.CERoll->isEnabled());
    EXPECT_FALSE(d.CEFilter->isEnabled());
    EXPECT_FALSE(d.VTYksused->isEnabled());
    EXPECT_TRUE(d.VTYksused->actions().isEmpty());  // no subunit popup
    // The password is the exception: it can still be changed for the administrator.
    EXPECT_TRUE(d.EParool->isEnabled());
    Click(d.BtnCancel);
  }});
  EXPECT_FALSE(EditBO(Editor(cid::IBOSystemUser), admin, false));
}

// A database opened as a file (the embedded engine) has no accounts to make: a new user and a
// password are refused in words with the dialog open and nothing written, and the engine's
// security database is never written: a deleted user's row goes, the account the security
// database holds under his name stays.
TEST_F(SysDialogs, OnAFileDatabaseAccountsAreRefusedInWordsAndTheSecurityDatabaseIsNeverWritten) {
  // Only LOOMA of the three names exists, so the count has to stay 1. An account made for the new
  // user, in either spelling, would raise it to 2, and dropping LOOMA's account would lower it to
  // 0.
  const QString accounts =
      QStringLiteral("SELECT COUNT(*) FROM SEC$USERS WHERE SEC$USER_NAME IN('Uus', 'UUS', 'LOOMA')");
  SysDlgDb().execute(QStringLiteral("CREATE USER LOOMA PASSWORD 'loom'"));
  SysDlgDb().execute(QStringLiteral("INSERT INTO SYS_User (UID, UserName) VALUES (31, 'LOOMA')"));
  struct Case {
    IBaseBO user;
    const char* name;  // typed for a new user
    QString refusal;
  };
  auto fresh = vix::opf::NewBOOf<TBOSysUser>(*s.dm);
  fresh->Role.Set(GetBOOf<TBOSysUserRole>(*s.dm, 41));
  auto mari = std::static_pointer_cast<TBOSysUser>(Stored(cid::IBOSystemUser, 30));
  mari->Role.Set(GetBOOf<TBOSysUserRole>(*s.dm, 41));
  const Case cases[] = {
      {fresh, "Uus", EmbeddedAccountRefusal(TAccountChange::Add, QStringLiteral("Uus"))},
      {mari, "", EmbeddedAccountRefusal(TAccountChange::Password, QStringLiteral("MARI"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, as the comparison below expects exactly one message, that of the
    // current case.
    questions->errors.clear();
    bool stayed = false;
    OnModal<TFDlgBOSysUserWnd>({[&](TFDlgBOSysUserWnd& d) {
      // For MARI the name is empty and no key is typed; the password alone is the change that gets
      // refused.
      QTest::keyClicks(d.EName, QString::fromUtf8(c.name));
      QTest::keyClicks(d.EParool, QStringLiteral("salajane"));
      Click(d.BtnOK);
      stayed = d.isVisible();
      if (stayed) Click(d.BtnCancel);
    }});
    EXPECT_FALSE(EditBO(Editor(cid::IBOSystemUser), c.user, false));
    EXPECT_TRUE(stayed);
    EXPECT_EQ(questions->errors, QStringList{c.refusal});
  }
  // The loop compares with texts made by the same function the expectations come from; here the
  // beginning of the wording itself is checked.
  EXPECT_TRUE(
      cases[0].refusal.startsWith(QStringLiteral("Kasutajat \"Uus\" ei saa lisada: andmebaas on avatud failina")));
  // UPPER finds the row whether the name would have been stored as typed or in capitals.
  EXPECT_EQ(Sql("SELECT COUNT(*) FROM SYS_User WHERE UPPER(UserName) = 'UUS'"), "0");
  EXPECT_EQ(SysDlgDb().queryInt(accounts), 1);

  GetBOOf<TBOSysUser>(*s.dm, 31)->Delete();
  EXPECT_EQ(Sql("SELECT COUNT(*) FROM SYS_User WHERE UID = 31"), "0");
  EXPECT_EQ(SysDlgDb().queryInt(accounts), 1);
}

}  // namespace
}  // namespace qor
