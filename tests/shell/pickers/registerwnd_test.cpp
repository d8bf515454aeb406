/*
 * Drives the register window and the object picker against a seeded database, checking columns,
 * deletion with its questions and refusals, the enabling of actions and the object picked. The
 * fixture owns a database session, lends its data manager to userSession and takes back in
 * TearDown the rights, editor and picker that tests install. The register tests open a window
 * through Open, focus an object, trigger an action and compare the recorded questions and errors
 * with the rows left, in places also with a second session. The picker's steps are queued before
 * the call, since a modal dialog holds the caller until it closes.
 */
#include <QAction>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTreeView>

#include "model/ids.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "opf/dm.h"
#include "schedule/userrights.h"
#include "shell/base/bopicker.h"
#include "shell/kit/treehelpers.h"
#include "shell/lists/bolistmodel.h"
#include "shell/pickers/comndatadlg.h"
#include "shell/pickers/dlgselectbo.h"
#include "shell/pickers/dlgshowbolist.h"
#include "shell/shellfixture.h"
#include "support/dmsession.h"
#include "support/expect_throw.h"
#include "support/testcore.h"
#include "views/base/editrunner.h"
#include "views/base/registertables.h"

namespace qor {
namespace {

using vix::opf::IAnyBOList;
using vix::opf::IBaseBO;

vix::test::TestDatabase& RegisterDb() {
  // Built at the first call and then shared by the sessions that use it. Kind 52 and user 62 are
  // there to be deleted; kinds 50 and 51 are needed by other tests and must stay. User 60 gets the
  // role that makes the window refuse its deletion.
  static vix::test::TestDatabase db({QStringLiteral(R"sql(
INSERT INTO TAB_PyhaLiik (UID, Name) VALUES (50, 'Firmapüha');
INSERT INTO TAB_PyhaLiik (UID, Name) VALUES (51, 'Kohalik püha');
INSERT INTO TAB_PyhaLiik (UID, Name) VALUES (52, 'Kustutatav');
INSERT INTO SYS_User (UID, UserName) VALUES (60, 'T38JUHT');
GRANT QOR_ROLE_1 TO T38JUHT;
INSERT INTO SYS_User (UID, UserName) VALUES (61, 'T38MARI');
INSERT INTO SYS_User (UID, UserName) VALUES (62, 'T38JAAN');
)sql")});
  return db;
}
using RegisterSession = test::SessionOn<RegisterDb>;

class RegisterWindow : public test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    userSession.DataManager = s.dm;
  }
  // Runs even when an ASSERT ends a test early, so rights, an editor or a picker set by one test
  // do not reach the next.
  void TearDown() override {
    userSession.UserRights = nullptr;
    UnregisterEditorClass(cid::IBOPyhaLiik);
    context.PickBOFromList = nullptr;
    WindowTest::TearDown();
  }
  // The list is set up before the window is shown, and the wait ends when the window reports
  // itself initialized. A failed ASSERT returns only from this helper, so the calling test still
  // goes on.
  static void Open(TFDlgShowBOListWnd& w, int classId) {
    SetupRegisterList(w, classId);
    w.show();
    ASSERT_TRUE(SpinUntil([&] { return w.IsInitialized(); }));
    QCoreApplication::processEvents();
  }
  static QStringList Captions(const QTreeView& tree) {
    QStringList out;
    for (int c = 0; c < tree.model()->columnCount(); ++c) out << tree.model()->headerData(c, Qt::Horizontal).toString();
    return out;
  }
  // Reads the first column of the top-level rows from the model, so a row hidden in the view would
  // still be listed.
  static QStringList Rows(const QTreeView& tree) {
    QStringList out;
    for (int r = 0; r < tree.model()->rowCount(); ++r) out << tree.model()->index(r, 0).data().toString();
    return out;
  }
  // Tests compare the result by pointer, so they rely on the data manager giving the same object
  // for the same id.
  IBaseBO Kind(int id) {
    IBaseBO bo;
    s.dm->GetBO(vix::opf::BOClassGUID(cid::IBOPyhaLiik), id, bo);
    return bo;
  }

  // Destroyed with the fixture, after TearDown and after the windows local to a test, so its data
  // manager outlives them.
  RegisterSession s;
};

// Every register class opens its window with the columns of its table and its caption.
TEST_F(RegisterWindow, EveryRegisterClassOpensWithItsColumns) {
  for (int id : {0,  1,  2,  4,  5,  6,  7,  9,  11, 13, 15, 16, 18, 20, 21,
                 23, 24, 25, 26, 28, 30, 31, 32, 35, 43, 46, 49, 50, 54, 55}) {
    TFDlgShowBOListWnd w;
    Open(w, id);
    QStringList expected;
    for (const TRegisterColumn& c : RegisterColumnsOfClassOrRaise(id)) expected << c.Caption;
    EXPECT_EQ(Captions(*w.VTList), expected) << id;
    // Every caption fits its column ("Aktiivne" of the users' register).
    const QHeaderView* header = w.VTList->header();
    // The header margin counts on both sides: with a margin of 4 and a caption 40 pixels wide, the
    // section must be at least 48.
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int c = 0; c < header->count(); ++c) {
      // A stretched section takes whatever width is left over, not one derived from its caption.
      if (header->sectionResizeMode(c) == QHeaderView::Stretch) continue;
      EXPECT_GE(header->sectionSize(c), header->fontMetrics().horizontalAdvance(expected[c]) + margins)
          << id << " " << expected[c].toStdString();
    }
    EXPECT_EQ(w.windowTitle(),
              QStringLiteral("Register «") + s.dm->GetClassCaption(vix::opf::BOClassGUID(id)) + QStringLiteral("»"))
        << id;
    EXPECT_FALSE(w.BtnOK->isVisible());
  }
}

// Delete asks first (No keeps the row); Yes removes the row from the list and the database.
TEST_F(RegisterWindow, DeleteAsksAndRemovesTheRow) {
  TFDlgShowBOListWnd w;
  Open(w, cid::IBOPyhaLiik);
  // Without this check, the row's absence at the end could not be put down to the deletion.
  ASSERT_TRUE(Rows(*w.VTList).contains(QStringLiteral("Kustutatav")));
  w.FocusListBO(Kind(52));
  w.UpdateActions();
  ASSERT_TRUE(w.ActDelete->isEnabled());
  questions->answer = false;
  w.ActDelete->trigger();
  EXPECT_EQ(questions->confirms, QStringList{QStringLiteral("Kas tõesti soovid kirjet \"Kustutatav\" kustutada?")});
  EXPECT_TRUE(Rows(*w.VTList).contains(QStringLiteral("Kustutatav")));
  questions->answer = true;
  // The focus is not set again: after No the same row must still be the one that Delete acts on.
  w.ActDelete->trigger();
  EXPECT_FALSE(Rows(*w.VTList).contains(QStringLiteral("Kustutatav")));
  // A new session has a data manager of its own, so the answer comes from the database and not
  // from objects held by s.
  RegisterSession fresh;
  IBaseBO gone;
  fresh.dm->FindBO(vix::opf::BOClassGUID(cid::IBOPyhaLiik), 52, gone);
  EXPECT_EQ(gone, nullptr);
}

// The plan names the program relies on (1 "Plaan" and 2 "Graafik") are refused before any
// question; another plan name is asked about as any row.
TEST_F(RegisterWindow, ReservedPlanNamesAreRefusedBeforeAnyQuestion) {
  // Saved before the window opens, so that the register lists it beside the reserved names.
  auto other = vix::opf::NewBOOf<TBOSnapshotName>(*s.dm);
  other->Name.Set(QStringLiteral("Suvi"));
  other->Save();
  TFDlgShowBOListWnd w;
  Open(w, cid::IBOSnapshotName);
  // With Yes ready, a question asked by mistake would be recorded and confirmed, so the empty list
  // of confirms shows that the refusal came first.
  questions->answer = true;
  for (int id : {ReservedPlanName1Id, ReservedPlanName2Id}) {
    IBaseBO plan;
    s.dm->GetBO(vix::opf::BOClassGUID(cid::IBOSnapshotName), id, plan);
    w.FocusListBO(plan);
    w.UpdateActions();
    ASSERT_TRUE(w.ActDelete->isEnabled());
    w.ActDelete->trigger();
  }
  EXPECT_TRUE(questions->confirms.isEmpty());
  EXPECT_EQ(questions->errors,
            (QStringList{QStringLiteral("Planeeringu nime \"Plaan\" ei saa kustutada: programm kasutab seda."),
                         QStringLiteral("Planeeringu nime \"Graafik\" ei saa kustutada: programm kasutab seda.")}));
  EXPECT_TRUE(Rows(*w.VTList).contains(QStringLiteral("Plaan")));
  EXPECT_TRUE(Rows(*w.VTList).contains(QStringLiteral("Graafik")));
  w.FocusListBO(other);
  w.ActDelete->trigger();
  EXPECT_EQ(questions->confirms, QStringList{QStringLiteral("Kas tõesti soovid kirjet \"Suvi\" kustutada?")});
  EXPECT_FALSE(Rows(*w.VTList).contains(QStringLiteral("Suvi")));
}

// The users' register by keys: a user who may not be deleted (the administrator's account,
// another holder of the administrator's role) is refused before any question; the others
// are asked about by name, and "Jah" deletes.
TEST_F(RegisterWindow, UsersAreNamedAndTheAdministratorsRefusedBeforeTheQuestion) {
  // An empty error or question means that none may be recorded; stays applies to both the list and
  // the database.
  struct Case {
    const char* name;
    int id;
    bool answer;
    QString error, question;
    bool stays;
  };
  const QString ask = QStringLiteral("Kas tõesti soovid kirjet \"%1\" kustutada?");
  const Case cases[] = {
      {"the administrator's account", 1, true, "Kasutajat \"ZOVARERO\" ei tohi kustutada!", {}, true},
      {"another holder of the administrator's role", 60, true, "Kasutajat \"T38JUHT\" ei tohi kustutada!", {}, true},
      {"a user, No", 61, false, {}, ask.arg("T38MARI"), true},
      {"a user, Jah", 62, true, {}, ask.arg("T38JAAN"), false},
  };
  TFDlgShowBOListWnd w;
  Open(w, cid::IBOSystemUser);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorded texts pile up across the cases, which share one window, so they are emptied
    // before each.
    questions->confirms.clear();
    questions->errors.clear();
    questions->answer = c.answer;
    IBaseBO user;
    s.dm->GetBO(vix::opf::BOClassGUID(cid::IBOSystemUser), c.id, user);
    ASSERT_TRUE(user);
    // Taken before the key is pressed, because the name is still needed to search the rows after
    // the user is deleted.
    const QString name = std::dynamic_pointer_cast<TBOSysUser>(user)->UserName();
    w.FocusListBO(user);
    w.UpdateActions();
    ASSERT_TRUE(w.ActDelete->isEnabled());
    // Ctrl+Delete goes to the list itself, so the shortcut is tested along with the action.
    QTest::keyClick(w.VTList, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(questions->errors, c.error.isEmpty() ? QStringList() : QStringList{c.error});
    EXPECT_EQ(questions->confirms, c.question.isEmpty() ? QStringList() : QStringList{c.question});
    EXPECT_EQ(Rows(*w.VTList).contains(name), c.stays);
    RegisterSession fresh;
    IBaseBO stored;
    fresh.dm->FindBO(vix::opf::BOClassGUID(cid::IBOSystemUser), c.id, stored);
    EXPECT_EQ(stored != nullptr, c.stays);
  }
}

// Add follows the role's add right and the editor; edit and clone only the editor; delete the
// role's delete right. Navigation follows the focus.
TEST_F(RegisterWindow, ActionsFollowRightsAndEditor) {
  struct Case {
    bool admin;
    std::uint32_t flags;
    bool editor;
    bool add, edit, del;
  };
  // Holiday kinds: only the administrator may add and delete them.
  for (const Case& c : {Case{true, 0, true, true, true, true}, Case{false, 0x7F, true, false, true, false},
                        Case{true, 0, false, false, false, true}}) {
    // Set before the window opens. The second case has its seven low flag bits on and still
    // expects no add or delete, so for this class the flags do not replace the administrator.
    userSession.UserRights = std::make_shared<TUserRights>(c.admin, c.flags, 0, TToolepinguAndmevaljad{});
    // Only the registration matters here, as no editor is opened. The third case skips it and
    // loses add, edit and clone but keeps delete.
    if (c.editor) RegisterEditorClass(cid::IBOPyhaLiik, TBOEditorClass{QStringLiteral("TFDlgTestWnd"), {}, {}});
    TFDlgShowBOListWnd w;
    Open(w, cid::IBOPyhaLiik);
    w.FocusListBO(Kind(50));
    w.UpdateActions();
    EXPECT_EQ(w.ActAdd->isEnabled(), c.add) << c.admin << c.editor;
    EXPECT_EQ(w.ActEdit->isEnabled(), c.edit) << c.admin << c.editor;
    EXPECT_EQ(w.ActKlooni->isEnabled(), c.edit) << c.admin << c.editor;
    EXPECT_EQ(w.ActDelete->isEnabled(), c.del) << c.admin << c.editor;
    // Otherwise the editor of the second case would still be registered in the third, which
    // expects none.
    UnregisterEditorClass(cid::IBOPyhaLiik);
  }
  // This window runs with what the last case left: an administrator and no editor.
  TFDlgShowBOListWnd w;
  Open(w, cid::IBOPyhaLiik);
  // Enabled by hand so that the trigger works whichever row has the focus at the start.
  w.ActGoToFirst->setEnabled(true);
  w.ActGoToFirst->trigger();
  // No UpdateActions call comes before these checks: moving the focus must refresh the navigation
  // actions by itself.
  EXPECT_FALSE(w.ActGoToPrev->isEnabled());
  EXPECT_TRUE(w.ActGoToNext->isEnabled());
  w.ActGoToLast->trigger();
  EXPECT_FALSE(w.ActGoToNext->isEnabled());
  EXPECT_EQ(GetFocusedBO(w.VTList)->GetCaption(), Rows(*w.VTList).last());
}

// The picker answers the focused object; a disabled object keeps OK disabled; cancel and an
// empty list answer nothing. The reference edits' picker is this one once installed.
TEST_F(RegisterWindow, PickerAnswersTheChosenObject) {
  context.PickBOFromList = PickBOFromListDlg;
  const IAnyBOList kinds = s.dm->GetAllBOsByName(vix::opf::BOClassGUID(cid::IBOPyhaLiik));
  // Starts as true so that the check below fails if the step never runs; emptyOK does the same.
  bool disabledOK = true;
  // The first step leaves the dialog open and the second carries on in it, so one call covers both
  // the disabled and the allowed object.
  OnModal<TFDlgSelectBOWnd>({[&](TFDlgSelectBOWnd& d) {
                               EXPECT_EQ(d.windowTitle(), QStringLiteral("Palun vali..."));
                               EXPECT_EQ(GetFocusedBO(d.VTList)->GetCaption(), QStringLiteral("Kohalik püha"));
                               d.FocusListBO(Kind(50));
                               d.UpdateOK();
                               disabledOK = d.ActOK->isEnabled();
                             },
                             [&](TFDlgSelectBOWnd& d) {
                               d.FocusListBO(Kind(RiigipyhaLiikId));
                               d.UpdateOK();
                               QTest::mouseClick(d.BtnOK, Qt::LeftButton);
                               // If OK did not close the dialog, this ends the modal call, and the
                               // null answer then fails the test instead of hanging it.
                               if (d.isVisible()) d.reject();
                             }});
  // Kind 50 is the disabled object and kind 51 the one focused at the start, which the first step
  // checks by its caption.
  const IBaseBO chosen = PickBOFromList(kinds, {}, Kind(50), Kind(51));
  EXPECT_FALSE(disabledOK);
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen, Kind(RiigipyhaLiikId));

  bool emptyOK = true;
  OnModal<TFDlgSelectBOWnd>({[&](TFDlgSelectBOWnd& d) {
    emptyOK = d.ActOK->isEnabled();
    d.reject();
  }});
  // Cancelling alone would give null, so the state of OK is checked too, to show that an empty
  // list offers nothing to accept.
  EXPECT_EQ(PickBOFromList(kinds->NewEmpty(), {}, nullptr, nullptr), nullptr);
  EXPECT_FALSE(emptyOK);
}

}  // namespace
}  // namespace qor
