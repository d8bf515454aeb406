// The register edit dialogs over a real embedded database: each register opened from its
// register window, a row added or edited by typing and OK, and read back with SQL; the
// child-list base, the work-hours method with its day parts, and the work-kind registers.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

#include "model/botnhmeetod.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/tooajaanal.h"
#include "opf/guid.h"
#include "shell/edits/boedit.h"
#include "shell/edits/clockedit.h"
#include "shell/edits/coloredit.h"
#include "shell/edits/dateedit.h"
#include "shell/lists/bolistmodel.h"
#include "shell/lists/dlgchildlist.h"
#include "shell/main/editors.h"
#include "shell/pickers/comndatadlg.h"
#include "shell/pickers/dlgselectbo.h"
#include "shell/pickers/dlgshowbolist.h"
#include "shell/registers/dlgboregister.h"
#include "shell/registers/dlgbotooliik.h"
#include "shell/registers/dlgnormhmeetod.h"
#include "shell/registers/dlgreglisttood.h"
#include "shell/registers/dlgtoohmeetod.h"
#include "shell/shellfixture.h"
#include "support/dmsession.h"
#include "support/testcore.h"
#include "views/base/registertables.h"
#include "views/main/mainwndcmdtexts.h"

namespace qor {
namespace {

using vix::opf::IBaseBO;

// One database serves every test in the process: the function-local static is built on first use.
// The fixture puts no rows back after a test, so seeded counts and lists hold only while earlier
// tests leave them alone. Clock columns hold minutes from midnight and durations hold minutes:
// part 289 starts at 1320 (22:00) and lasts 480, so it ends at 6:00 the next day. The two parts of
// method 287 make 960 + 480 = 1440, a full day.
vix::test::TestDatabase& RegisterDlgDb() {
  static vix::test::TestDatabase db({QStringLiteral(R"sql(
INSERT INTO TAB_AnalKlass (UID, Name) VALUES (100, 'Projekt');
INSERT INTO TAB_AnalKood (UID, Name, ExtID, Category) VALUES (300, 'Ehitus', 'E', 100);
INSERT INTO TAB_AnalKood (UID, Name, ExtID, Category) VALUES (301, 'Remont', 'R', 100);
INSERT INTO TAB_Amet (UID, Name, ExtID) VALUES (270, 'Juhataja', 'J');
INSERT INTO TAB_Amet (UID, Name, ExtID, Parent) VALUES (271, 'Müüja', 'M', 270);
INSERT INTO TAB_Amet (UID, Name, ExtID) VALUES (272, 'Kokk', 'K');
INSERT INTO TAB_TooHLiik (UID, Name, ExtID) VALUES (284, 'Päevatunnid', 'PT');
INSERT INTO TAB_TooHLiik (UID, Name, ExtID) VALUES (285, 'Öötunnid', 'ÖT');
INSERT INTO TAB_TooHMeetod (UID, Name, THKuulub, PyhaHKoik) VALUES (287, 'Ööpäev', 1, 'T');
INSERT INTO TAB_TooHOsaPaevast (UID, Meetod, Liik, AlgMinut, Kestus) VALUES (288, 287, 284, 360, 960);
INSERT INTO TAB_TooHOsaPaevast (UID, Meetod, Liik, AlgMinut, Kestus) VALUES (289, 287, 285, 1320, 480);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, AlgMinut, Kestus) VALUES (210, 'Töö', 'T', 0, 'F', 'T', 'F', -1, 0);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, AlgMinut, Kestus) VALUES (211, 'Puhkus', 'P', 1, 'F', 'F', 'T', 0, 1440);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, AlgMinut, Kestus) VALUES (212, 'Haigus', 'H', 2, 'F', 'F', 'T', 0, 1440);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, AlgMinut, Kestus) VALUES (217, 'Öövahetus', 'ÖV', 7, 'F', 'T', 'F', 1320, 600);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, AlgMinut, Kestus) VALUES (218, 'Puudumine', 'PU', 8, 'F', 'F', 'F', 0, 1440);
)sql")});
  return db;
}
using RegisterDlgSession = test::SessionOn<RegisterDlgDb>;

// These are UIDs of the rows seeded above. Several SQL texts below repeat them as plain numbers
// (210 in codeRows, 270 in the parent check, 287 in Parts), so a changed UID has to be changed
// there as well.
constexpr int kToo = 210, kOovahetus = 217, kKood1 = 300, kKood2 = 301;
constexpr int kJuhataja = 270, kMyyja = 271, kTooHMeetod = 287, kPaevatunnid = 284;

// The tests share one pattern. A modal dialog blocks the call that opens it, so OnModal gets its
// handler before the action is triggered. The handler types, copies what it sees into locals of
// the test and presses OK. If OK was refused the dialog is still visible, and the handler presses
// Cancel so that the blocked call can return and the checks after it can fail normally.
class RegisterDialogs : public test::WindowTest {
 protected:
  // The session member is built with the fixture, before SetUp runs, so its data manager already
  // exists here. The editors have to be registered before a window opens, because the windows and
  // EditorClassForBO find the dialog of a class through that registration.
  void SetUp() override {
    WindowTest::SetUp();
    userSession.DataManager = s.dm;
    context.PickBOFromList = PickBOFromListDlg;
    InstallEditDialogs(context);
    RegisterProgramEditors(qor::test::TestEditors());
  }
  static vix::test::TestDatabase& Db() { return RegisterDlgDb(); }
  static QString Sql(const char* sql) { return Db().queryText(QString::fromUtf8(sql)); }
  // The result of GetBO is not looked at, so a caller that goes on to dereference the object
  // relies on the UID being in the table.
  IBaseBO Stored(int classId, int id) {
    IBaseBO bo;
    s.dm->GetBO(vix::opf::BOClassGUID(classId), id, bo);
    return bo;
  }
  // A left mouse event is sent to the button instead of calling its slot, so a disabled button
  // stays without effect, as it would for a user.
  static void Click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
  // Opens the register window of the class.
  static void Open(TFDlgShowBOListWnd& w, int classId) {
    SetupRegisterList(w, classId);
    Show(w);
  }
  // The window counts as ready only once IsInitialized answers true, and the rows are read after
  // that. The ASSERT leaves only this helper, not the test that called it, so a timeout is
  // reported here while the test goes on.
  static void Show(TFDlgShowBOListWnd& w) {
    w.show();
    ASSERT_TRUE(SpinUntil([&] { return w.IsInitialized(); }));
    QCoreApplication::processEvents();
  }
  // Only rows without a parent are read, in the model's order; rows nested under another row are
  // left out. A caller comparing whole lists therefore checks the sorting too.
  static QStringList Rows(const QTreeView& tree, int column = 0) {
    QStringList out;
    for (int r = 0; r < tree.model()->rowCount(); ++r) out << tree.model()->index(r, column).data().toString();
    return out;
  }
  // Chooses `bo` in the object picker that opens next; `disabled` receives whether each
  // offered row could be chosen ("Name" or "Name (disabled)").
  static void ChooseInNextPicker(const IBaseBO& bo, QStringList* offered = nullptr) {
    // The handler runs after this function has returned, so the object is captured by value. The
    // list is captured as a bare pointer and has to live until the picker has closed. Call this
    // just before the button that opens the picker, also from inside another dialog's handler.
    OnModal<TFDlgSelectBOWnd>({[bo, offered](TFDlgSelectBOWnd& d) {
      const QAbstractItemModel* model = d.VTList->model();
      // The null test sits in the loop condition, so without a list to fill no row is read at all.
      for (int r = 0; offered && r < model->rowCount(); ++r) {
        const QModelIndex i = model->index(r, 0);
        const bool enabled = model->flags(i) & Qt::ItemIsEnabled;
        *offered << i.data().toString() + (enabled ? QString() : QStringLiteral(" (disabled)"));
      }
      // UpdateOK comes between focusing and triggering because trigger() on a disabled action does
      // nothing. With a null object this block is skipped and the picker is rejected below, which
      // stands for closing it without a choice.
      if (bo) {
        d.FocusListBO(bo);
        d.UpdateOK();
        d.ActOK->trigger();
      }
      if (d.isVisible()) d.reject();
    }});
  }
  // Saves the picture of `w` as dlg-<state>.png when the screenshot folder is given.
  static void Shot(QWidget& w, const char* state) {
    // Two environment variables decide: the folder, and the states wanted as "all" or as names
    // between commas. With "register,amet" only those two pictures are written. Names are compared
    // whole and are not trimmed, so a space after the comma makes a name miss. A folder without
    // any states writes nothing.
    const QByteArray dir = qgetenv("QOR_SCREENSHOT_DIR");
    const QByteArray wanted = qgetenv("QOR_SCREENSHOT_STATES");
    if (dir.isEmpty()) return;
    if (wanted != "all" && !QString::fromLatin1(wanted).split(u',').contains(QString::fromLatin1(state))) return;
    // QPixmap::save does not create folders, so the path is made first.
    QDir().mkpath(QString::fromLocal8Bit(dir));
    w.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/dlg-") + QString::fromLatin1(state) +
                  QStringLiteral(".png"));
  }

  // Each test gets a new fixture object and with it a new session, but all of the sessions work on
  // the same database.
  RegisterDlgSession s;
};

// The name and code dialogs, each from its register window: what was typed is stored, text
// beyond the column cannot be typed, and an empty name is refused with the dialog open.
TEST_F(RegisterDialogs, NameAndCodeRegisters) {
  // The flag kood says that the class is edited in the dialog with a code field, which also means
  // its table has ExtID. A null shot takes no picture.
  struct Case {
    int classId;
    const char* table;
    bool kood;
    const char* shot;
  };
  const Case cases[] = {
      {cid::IBOTyypaevaKategooria, "TAB_TyypPCategory", false, "register"},
      {cid::IBOFilterCategory, "TAB_FilterCategory", false, nullptr},
      {cid::IBOAnalyytikaKlass, "TAB_AnalKlass", false, nullptr},
      {cid::IBOTyypgraafikuCategory, "TAB_TyypGrCategory", false, nullptr},
      {cid::IBOSnapshotName, "TAB_GrSnapshotName", false, nullptr},
      {cid::IBOTootundideLiik, "TAB_TooHLiik", true, "registerex"},
      {cid::IBOLisatasuLiik, "TAB_LisatasuLiik", true, nullptr},
  };
  // Longer than the 100 characters the name column takes, so the length left in the field shows
  // where typing stopped.
  const QString longName = QString(120, u'a');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    questions->errors.clear();
    TFDlgShowBOListWnd w;
    Open(w, c.classId);
    ASSERT_TRUE(w.ActAdd->isEnabled());
    int maxName = 0, maxKood = 0;
    bool stayed = false;
    QString kept;
    OnModal<TFDlgBORegisterWnd>({[&](TFDlgBORegisterWnd& d) {
      // The dialog with a code field derives from the plain one, so one handler serves both. The
      // cast tells them apart and must succeed exactly for the rows marked kood.
      auto* ex = dynamic_cast<TFDlgBORegisterExWnd*>(&d);
      EXPECT_EQ(ex != nullptr, c.kood);
      // Empty name: refused, the dialog open with the input.
      if (ex) QTest::keyClicks(ex->EKood, QStringLiteral("K1"));
      // The first OK is pressed with the name still empty. It has to add the error checked below
      // as errors[0], keep the dialog open and leave the typed code "K1" in place.
      Click(d.BtnOK);
      stayed = d.isVisible();
      kept = ex ? ex->EKood->text() : QString();
      QTest::keyClicks(d.EName, longName);
      maxName = d.EName->text().size();
      if (ex) {
        // The field still holds "K1" here, so 2 + 50 = 52 characters were sent and 40 may remain.
        QTest::keyClicks(ex->EKood, QString(50, u'k'));
        maxKood = ex->EKood->text().size();
        ex->EKood->setText(QStringLiteral("Ö1"));
      }
      // setText replaces the run of letters. The table name is part of the new name, so each case
      // looks for a row of its own.
      d.EName->setText(QStringLiteral("Uus ") + QString::fromLatin1(c.table));
      if (c.shot) Shot(d, c.shot);
      Click(d.BtnOK);
      if (d.isVisible()) Click(d.BtnCancel);
    }});
    w.ActAdd->trigger();
    EXPECT_TRUE(stayed);
    // An ASSERT, because the next check indexes the list and must not run on an empty one.
    ASSERT_FALSE(questions->errors.isEmpty());
    EXPECT_TRUE(questions->errors[0].startsWith(QStringLiteral("Ei saa andmeid salvestada kuna:\r\n")))
        << questions->errors[0].toStdString();
    EXPECT_EQ(kept, c.kood ? "K1" : "");
    EXPECT_EQ(maxName, 100);  // DOM_NAME
    if (c.kood) {
      EXPECT_EQ(maxKood, 40);  // DOM_CODE
    }
    const QString name = QStringLiteral("Uus ") + QString::fromLatin1(c.table);
    // Exactly one row: the refused OK stored nothing and the second OK stored the row once.
    EXPECT_EQ(Db().queryText(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(c.table) +
                             QStringLiteral(" WHERE Name = '") + name + QStringLiteral("'")),
              "1");
    if (c.kood) {
      EXPECT_EQ(Db().queryText(QStringLiteral("SELECT ExtID FROM ") + QString::fromLatin1(c.table) +
                               QStringLiteral(" WHERE Name = '") + name + QStringLiteral("'")),
                "Ö1");
    }
    // The new row is listed and focused.
    EXPECT_TRUE(Rows(*w.VTList).contains(name)) << Rows(*w.VTList).join("|").toStdString();
    w.close();
  }
}

// The stored flag runs opposite to what its column name suggests. The text saying that the hours
// DO belong to the overtime computation goes with 'F', and the item at index 0 goes with 'T'. The
// test adds a row with the default item, then edits the same row and switches it.
TEST_F(RegisterDialogs, PayType) {
  TFDlgShowBOListWnd w;
  Open(w, cid::IBOTasuliik);
  QString shown;
  OnModal<TFDlgBOTasuliikWnd>({[&](TFDlgBOTasuliikWnd& d) {
    shown = d.CBYleH->currentText();
    EXPECT_EQ(d.LblYleH->text(), "Üle&tunnid");
    QTest::keyClicks(d.EName, QStringLiteral("Lisatasu"));
    QTest::keyClicks(d.EKood, QStringLiteral("LT"));
    Shot(d, "tasuliik");
    Click(d.BtnOK);
    if (d.isVisible()) Click(d.BtnCancel);
  }});
  w.ActAdd->trigger();
  EXPECT_EQ(shown, "tasuliigi tunnid KUULUVAD ületundide arvestusse");
  EXPECT_EQ(Sql("SELECT Yletunnid FROM TAB_Tasuliik WHERE Name = 'Lisatasu'"), "F");
  // The other item: the hours stay out of the overtime computation.
  OnModal<TFDlgBOTasuliikWnd>({[&](TFDlgBOTasuliikWnd& d) {
    shown = d.CBYleH->currentText();
    d.CBYleH->setCurrentIndex(0);
    Click(d.BtnOK);
    if (d.isVisible()) Click(d.BtnCancel);
  }});
  // No row is chosen in between: the edit works on the row just added, which the window left
  // focused. The text read at the start of this second dialog also shows that 'F' is read back as
  // the same item.
  w.ActEdit->trigger();
  EXPECT_EQ(shown, "tasuliigi tunnid KUULUVAD ületundide arvestusse");
  EXPECT_EQ(Sql("SELECT Yletunnid FROM TAB_Tasuliik WHERE Name = 'Lisatasu'"), "T");
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join("|").toStdString();
}

// The parent picker never offers the edited position (nor what lies below it); another
// position becomes the parent.
TEST_F(RegisterDialogs, PositionParent) {
  // Juhataja (270) is edited while Müüja (271) has it as parent. The first picker only records
  // what is offered and closes without a choice; the second picks Kokk (272), which must end up in
  // the Parent column.
  TFDlgShowBOListWnd w;
  Open(w, cid::IBOAmet);
  w.FocusListBO(Stored(cid::IBOAmet, kJuhataja));
  QStringList offered;
  QString parentShown;
  OnModal<TFDlgBONameHierarchyWnd>({[&](TFDlgBONameHierarchyWnd& d) {
    // The field name is given in lower case and still finds the parent field. A field this dialog
    // does not choose objects for answers with the empty TGUID.
    EXPECT_EQ(d.GetBOFieldClass(QStringLiteral("fparent")), vix::opf::BOClassGUID(cid::IBOAmet));
    EXPECT_EQ(d.GetBOFieldClass(QStringLiteral("FTasuliik")), vix::opf::TGUID());
    // The edited position cannot be chosen: the picker closes without a choice.
    ChooseInNextPicker(nullptr, &offered);
    d.CEStruct->Button(0)->trigger();
    ChooseInNextPicker(Stored(cid::IBOAmet, 272));
    d.CEStruct->Button(0)->trigger();
    parentShown = d.CEStruct->text();
    Shot(d, "amet");
    Click(d.BtnOK);
    if (d.isVisible()) Click(d.BtnCancel);
  }});
  w.ActEdit->trigger();
  EXPECT_TRUE(offered.contains(QStringLiteral("Juhataja (disabled)"))) << offered.join("|").toStdString();
  EXPECT_TRUE(offered.contains(QStringLiteral("Kokk"))) << offered.join("|").toStdString();
  // The list compares whole strings, so the entry "Juhataja (disabled)" does not count here. Only
  // an entry that could be chosen would make this fail.
  EXPECT_FALSE(offered.contains(QStringLiteral("Juhataja"))) << offered.join("|").toStdString();
  EXPECT_EQ(parentShown, "Kokk");
  EXPECT_EQ(Sql("SELECT Parent FROM TAB_Amet WHERE UID = 270"), "272");
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join("|").toStdString();
}

// Dates are stored as day numbers in which 45292 is 1 January 2024. 1 March is 31 + 29 days later
// in that leap year, which gives 45352. An emptied end date must be stored as NULL, which
// queryText shows as "<NULL>", and not as some number.
TEST_F(RegisterDialogs, SubunitWithAnOpenEnd) {
  TFDlgShowBOListWnd w;
  Open(w, cid::IBOAllyksus);
  OnModal<TFDlgBOAllyksusWnd>({[&](TFDlgBOAllyksusWnd& d) {
    QTest::keyClicks(d.EName, QStringLiteral("Pood"));
    QTest::keyClicks(d.EKood, QStringLiteral("P"));
    d.DEAlates->setText(QStringLiteral("01.03.2024"));
    d.DEKuni->clear();
    Shot(d, "allyksus");
    Click(d.BtnOK);
    if (d.isVisible()) Click(d.BtnCancel);
  }});
  w.ActAdd->trigger();
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join("|").toStdString();
  EXPECT_EQ(Sql("SELECT Alates FROM TAB_Allyksus WHERE Name = 'Pood'"), "45352");
  EXPECT_EQ(Sql("SELECT Kuni FROM TAB_Allyksus WHERE Name = 'Pood'"), "<NULL>");
}

// The start date is left untouched and must be stored as NULL. COALESCE turns it into -1, because
// in SQL one NULL would make the whole joined text NULL. The end date is 365 days after 1 January
// 2024 (45292), so 45657.
TEST_F(RegisterDialogs, AnalyticsCode) {
  TFDlgShowBOListWnd w;
  Open(w, cid::IBOAnalyytikaKood);
  QString klass, label;
  OnModal<TFDlgBOAnalKoodWnd>({[&](TFDlgBOAnalKoodWnd& d) {
    label = d.LblKood->text();
    QTest::keyClicks(d.EName, QStringLiteral("Hooldus"));
    QTest::keyClicks(d.EKood, QStringLiteral("HO"));
    // The handler for the picker is set before the button is triggered, since the trigger does not
    // return until the picker closes.
    ChooseInNextPicker(Stored(cid::IBOAnalyytikaKlass, 100));
    d.CEKlass->Button(0)->trigger();
    klass = d.CEKlass->text();
    d.DELopD->setText(QStringLiteral("31.12.2024"));
    Shot(d, "analkood");
    Click(d.BtnOK);
    if (d.isVisible()) Click(d.BtnCancel);
  }});
  w.ActAdd->trigger();
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join("|").toStdString();
  EXPECT_EQ(label, "K&ood");
  EXPECT_EQ(klass, "Projekt");
  EXPECT_EQ(Sql("SELECT Category || ':' || ExtID || ':' || COALESCE(Alates, -1) || ':' || Kuni FROM TAB_AnalKood "
                "WHERE Name = 'Hooldus'"),
            "100:HO:-1:45657");
}

// The colour combo: X11 names in their order, red stored as 0x000000FF, Delete back to the
// system default; analytics codes added and removed with the keys reach the link rows on OK
// only.
TEST_F(RegisterDialogs, WorkTypeColourAndCodes) {
  // The object is fetched anew for each of the three dialogs, so each one starts from a fresh
  // lookup and not from a pointer kept by the test.
  auto kind = [&] { return Stored(cid::IBOTooliik, kToo); };
  // The link rows are sorted inside the subquery so that the text does not depend on storage
  // order. LIST over no rows is NULL, hence the empty text from COALESCE.
  const auto codeRows = [] {
    return Sql(
        "SELECT COALESCE(LIST(AnalKood, ','), '') FROM (SELECT AnalKood FROM TAB_TooliigiAnalyytika "
        "WHERE Tooliik = 210 ORDER BY AnalKood)");
  };
  QStringList names, left;
  int count = 0, added = 0;
  bool delEnabled = false;
  QString defaultText, tahis;
  // Three dialogs follow on the same work type: the first changes the colour and the codes and is
  // confirmed, the second adds a code and is cancelled, the third resets the colour. Each relies
  // on the rows the one before it left.
  OnModal<TFDlgBOTooliikWnd>({[&](TFDlgBOTooliikWnd& d) {
    tahis = d.LblKood->text();
    defaultText = d.CBVarv->itemText(0);
    count = d.CBVarv->count();
    // Item 0 is the system default, so the X11 names begin at 1.
    for (int i = 1; i < 4; ++i) names << d.CBVarv->itemText(i);
    d.CBVarv->setCurrentIndex(d.CBVarv->findText(QStringLiteral("red")));
    // Two codes by Ctrl+Insert, the first removed by Ctrl+Delete.
    // The dialog active again after each picker, as the user's keys find it.
    auto active = [&d] {
      d.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
    };
    active();
    ChooseInNextPicker(Stored(cid::IBOAnalyytikaKood, kKood1));
    QTest::keyClick(d.VTAnal, Qt::Key_Insert, Qt::ControlModifier);
    active();
    ChooseInNextPicker(Stored(cid::IBOAnalyytikaKood, kKood2));
    QTest::keyClick(d.VTAnal, Qt::Key_Insert, Qt::ControlModifier);
    active();
    d.VTAnal->setFocus();
    d.VTAnal->setCurrentItem(d.VTAnal->topLevelItem(0));
    // Pending events are handled before the delete action is examined, so that its state can
    // follow the new current item.
    QCoreApplication::processEvents();
    added = d.VTAnal->topLevelItemCount();
    delEnabled = d.ActDelAnal->isEnabled();
    QTest::keyClick(d.VTAnal, Qt::Key_Delete, Qt::ControlModifier);
    for (int i = 0; i < d.VTAnal->topLevelItemCount(); ++i) left << d.VTAnal->topLevelItem(i)->text(0);
    Click(d.BtnOK);
    if (d.isVisible()) Click(d.BtnCancel);
  }});
  EXPECT_TRUE(EditBO(*EditorClassForBO(vix::opf::BOClassGUID(cid::IBOTooliik)), kind(), false));
  EXPECT_EQ(added, 2);
  EXPECT_TRUE(delEnabled);
  EXPECT_EQ(left, QStringList{"Remont"});
  EXPECT_EQ(tahis, "&Tähis");
  EXPECT_EQ(defaultText, "Süsteemi vaikimisivärvus");
  EXPECT_EQ(names, (QStringList{"snow", "GhostWhite", "WhiteSmoke"}));
  EXPECT_EQ(count, 1 + 144 + 1);  // the default, the X11 names, "..."
  // Red sits in the lowest byte of the stored number, so it is 255. With red in the highest of the
  // three bytes the same colour would read 16711680.
  EXPECT_EQ(Sql("SELECT BkColor FROM TAB_Tooliik WHERE UID = 210"), "255");
  // The first code, 300, was added and removed within the same dialog, so only 301 reaches the
  // table.
  EXPECT_EQ(codeRows(), "301");

  // Delete chooses the default; a code added and the dialog cancelled leaves the rows.
  OnModal<TFDlgBOTooliikWnd>({[&](TFDlgBOTooliikWnd& d) {
    ChooseInNextPicker(Stored(cid::IBOAnalyytikaKood, kKood1));
    QTest::keyClick(d.VTAnal, Qt::Key_Insert, Qt::ControlModifier);
    // One code came from the table (301) and one was just added, so two are shown although the
    // table still holds one.
    EXPECT_EQ(d.VTAnal->topLevelItemCount(), 2);
    Click(d.BtnCancel);
  }});
  EXPECT_FALSE(EditBO(*EditorClassForBO(vix::opf::BOClassGUID(cid::IBOTooliik)), kind(), false));
  EXPECT_EQ(codeRows(), "301");
  OnModal<TFDlgBOTooliikWnd>({[&](TFDlgBOTooliikWnd& d) {
    d.CBVarv->setFocus();
    QTest::keyClick(d.CBVarv, Qt::Key_Delete);
    Click(d.BtnOK);
    if (d.isVisible()) Click(d.BtnCancel);
  }});
  EXPECT_TRUE(EditBO(*EditorClassForBO(vix::opf::BOClassGUID(cid::IBOTooliik)), kind(), false));
  // 0x1FFFFFFF is 536870911 in decimal, the form in which the query returns it.
  EXPECT_EQ(Sql("SELECT BkColor FROM TAB_Tooliik WHERE UID = 210"), QString::number(0x1FFFFFFF));
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join("|").toStdString();
}

// Each method either leaves a box to the user or disables it and forces its state. Methods 1 and 6
// leave both boxes free and so keep the states set beforehand. Method 2 fixes only the pre-holiday
// box, and the rest fix both: pre-holiday checked, maximum unchecked.
TEST_F(RegisterDialogs, NormHoursMethodBoxes) {
  struct Case {
    int meetod;
    bool eelEnabled, eelChecked, maxEnabled, maxChecked;
  };
  // From both boxes set against their fixed states (pre-holiday off, maximum on).
  const Case cases[] = {{0, false, true, false, false}, {1, true, false, true, true},   {2, false, true, true, true},
                        {3, false, true, false, false}, {4, false, true, false, false}, {5, false, true, false, false},
                        {6, true, false, true, true}};
  TFDlgShowBOListWnd w;
  Open(w, cid::IBONormtundideMeetod);
  int days = 0;
  QStringList captions;
  OnModal<TFDlgBONormHMeetodWnd>({[&](TFDlgBONormHMeetodWnd& d) {
    days = d.SEPPaevi->value();
    for (int i = 0; i < d.CBMeetod->count(); ++i) captions << d.CBMeetod->itemText(i);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.meetod);
      // Every case starts again from method 1, because a box disabled by the previous case would
      // carry its forced state over. The two boxes are then set opposite to the forced states, so
      // a method that forces nothing is told apart from one that does.
      d.CBMeetod->setCurrentIndex(1);  // both boxes apply
      d.ChBPyhEelLyh->setChecked(false);
      d.chbPyhLyhMax->setChecked(true);
      // For the case with method 1 the index does not change, so the combo box signals nothing and
      // the boxes must simply stay as they were set.
      d.CBMeetod->setCurrentIndex(c.meetod);
      EXPECT_EQ(d.ChBPyhEelLyh->isEnabled(), c.eelEnabled);
      EXPECT_EQ(d.ChBPyhEelLyh->isChecked(), c.eelChecked);
      EXPECT_EQ(d.chbPyhLyhMax->isEnabled(), c.maxEnabled);
      EXPECT_EQ(d.chbPyhLyhMax->isChecked(), c.maxChecked);
    }
    Shot(d, "normhmeetod");
    // The dialog is cancelled because only its controls are under test; no method is added.
    Click(d.BtnCancel);
  }});
  w.ActAdd->trigger();
  EXPECT_EQ(days, 28);
  EXPECT_EQ(captions, (QStringList{"Tööleping peatatud", "Vastavalt graafikule", "Tööpäevad esmaspäev .. reede",
                                   "Fikseeritud normtunnid", "Norm võrdne töötundidega", "Planeeritud tunnid",
                                   "Fikseeritud normiga graafik"}));
}

// The work-hours method and its day parts: a day part typed 22:00-6:00 stores 480 minutes
// and shows 22:00 and 6:00; 8:00-8:00 a whole day; deletions wait for the method's OK.
class WorkHoursMethod : public RegisterDialogs {
 protected:
  // Gives each day part as start+duration in minutes, ordered by start: "360+960 1320+480" is 6:00
  // for 16 hours and 22:00 for 8 hours. Without any parts the text is empty.
  QString Parts() {
    return Sql(
        "SELECT COALESCE(LIST(P, ' '), '') FROM (SELECT AlgMinut || '+' || Kestus AS P FROM TAB_TooHOsaPaevast "
        "WHERE Meetod = 287 ORDER BY AlgMinut)");
  }
  // The registration done in SetUp has to come first, because the result of the lookup is
  // dereferenced directly.
  const TBOEditorClass& Editor() { return *EditorClassForBO(vix::opf::BOClassGUID(cid::IBOTootundideMeetod)); }
};

// The end 6:00 lies before the start 22:00, so it is taken as the next day: 360 + 1440 - 1320 =
// 480 minutes, shown as 8:00. These are the seeded values typed again, so the stored parts have to
// come out unchanged.
TEST_F(WorkHoursMethod, DayPartTypedInItsDialog) {
  QStringList row;
  QString kuni, kestus;
  OnModal<TFDlgBOTooHMeetodWnd>({[&](TFDlgBOTooHMeetodWnd& d) {
    ASSERT_EQ(d.VTList->topLevelItemCount(), 2);
    // Edit the night part: 22:00 to 6:00.
    d.VTList->setCurrentItem(d.VTList->topLevelItem(1));
    // The inner handler is set while the outer dialog is already open, and before F2 opens the
    // part's dialog on top of it. After F2 returns, the row in the list shows what was typed.
    OnModal<TFDlgBOToopaevaOsaWnd>({[&](TFDlgBOToopaevaOsaWnd& p) {
      p.EAlates->clear();
      QTest::keyClicks(p.EAlates, QStringLiteral("22:00"));
      p.EKuni->clear();
      QTest::keyClicks(p.EKuni, QStringLiteral("6:00"));
      kestus = p.EKestus->text();
      Shot(p, "toopaevaosa");
      Click(p.BtnOK);
      if (p.isVisible()) Click(p.BtnCancel);
    }});
    QTest::keyClick(d.VTList, Qt::Key_F2);
    for (int c = 0; c < d.VTList->columnCount(); ++c) row << d.VTList->topLevelItem(1)->text(c);
    Shot(d, "toohmeetod");
    Click(d.BtnOK);
    if (d.isVisible()) Click(d.BtnCancel);
  }});
  EXPECT_TRUE(EditBO(Editor(), Stored(cid::IBOTootundideMeetod, kTooHMeetod), false))
      << questions->errors.join("|").toStdString();
  EXPECT_EQ(kestus, "8:00");
  EXPECT_EQ(row, (QStringList{"22:00", "6:00", "Öötunnid", "ÖT", "8:00"}));
  EXPECT_EQ(Parts(), "360+960 1320+480");

  // 8:00 to 8:00 is a whole day; the duration typed sets the end.
  auto part = std::dynamic_pointer_cast<TBOTooHMaarang>(Stored(cid::IBOTooHMaarang, 288));
  OnModal<TFDlgBOToopaevaOsaWnd>({[&](TFDlgBOToopaevaOsaWnd& p) {
    p.EAlates->setText(QStringLiteral("8:00"));
    p.EKestus->clear();
    // The start is 8:00, so typing 10:00 as the duration moves the end to 18:00. Typing 8:00 as
    // the end then makes the clocks equal, which must count as 24:00 and not as 0:00.
    QTest::keyClicks(p.EKestus, QStringLiteral("10:00"));
    kuni = p.EKuni->text();
    p.EKuni->clear();
    QTest::keyClicks(p.EKuni, QStringLiteral("8:00"));
    kestus = p.EKestus->text();
    Click(p.BtnOK);
    if (p.isVisible()) Click(p.BtnCancel);
  }});
  // This edits the part on its own, without its method's dialog, and the result is read from the
  // object: 8 * 60 = 480 and 24 * 60 = 1440. DeletedDayPartWaitsForTheMethod still expects 360+960
  // for this row, so the edit must not reach the table.
  EXPECT_TRUE(EditBOEx(*EditorClassForBO(vix::opf::BOClassGUID(cid::IBOTooHMaarang)), part, true, nullptr));
  EXPECT_EQ(kuni, "18:00");
  EXPECT_EQ(kestus, "24:00");
  EXPECT_EQ(part->AlgMinut(), 480);
  EXPECT_EQ(part->Kestus(), 1440);
}

// The day part's clocks read what is typed as a time: "930" is 9:30, "1730" 17:30.
TEST_F(WorkHoursMethod, DayPartClocksTypedAsDigits) {
  auto part = std::dynamic_pointer_cast<TBOTooHMaarang>(Stored(cid::IBOTooHMaarang, 288));
  QString kestus;
  OnModal<TFDlgBOToopaevaOsaWnd>({[&](TFDlgBOToopaevaOsaWnd& p) {
    // The field already holds a time, so its text has to be replaced and not extended. 9:30 is 570
    // and 17:30 is 1050 minutes, which leaves 480, or 8:00.
    TypeOver(p.EAlates, QStringLiteral("930"));
    TypeOver(p.EKuni, QStringLiteral("1730"));
    kestus = p.EKestus->text();
    Click(p.BtnOK);
    if (p.isVisible()) Click(p.BtnCancel);
  }});
  EXPECT_TRUE(EditBOEx(*EditorClassForBO(vix::opf::BOClassGUID(cid::IBOTooHMaarang)), part, true, nullptr));
  EXPECT_EQ(kestus, "8:00");
  EXPECT_EQ(std::pair(part->AlgMinut(), part->Kestus()), std::pair(570, 480));
}

// The same deletion is made twice, once followed by Cancel and once by OK. The list loses the row
// at once in both runs, but the table may change only in the second. Ctrl+Delete is used first and
// the action itself afterwards.
TEST_F(WorkHoursMethod, DeletedDayPartWaitsForTheMethod) {
  // Deleted, the method cancelled: the stored parts stay.
  OnModal<TFDlgBOTooHMeetodWnd>({[&](TFDlgBOTooHMeetodWnd& d) {
    d.VTList->setCurrentItem(d.VTList->topLevelItem(0));
    QTest::keyClick(d.VTList, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(d.VTList->topLevelItemCount(), 1);
    Click(d.BtnCancel);
  }});
  EXPECT_FALSE(EditBO(Editor(), Stored(cid::IBOTootundideMeetod, kTooHMeetod), false));
  EXPECT_EQ(Parts(), "360+960 1320+480");
  // Deleted and the method confirmed (with the other part made a whole day): the row goes.
  OnModal<TFDlgBOTooHMeetodWnd>({[&](TFDlgBOTooHMeetodWnd& d) {
    d.VTList->setCurrentItem(d.VTList->topLevelItem(0));
    d.ActDelChild->trigger();
    // After the deletion the 22:00 part has moved up to index 0, so it has to be made current
    // again before it is edited.
    d.VTList->setCurrentItem(d.VTList->topLevelItem(0));
    OnModal<TFDlgBOToopaevaOsaWnd>({[&](TFDlgBOToopaevaOsaWnd& p) {
      p.EKestus->setText(QStringLiteral("24:00"));
      Click(p.BtnOK);
      if (p.isVisible()) Click(p.BtnCancel);
    }});
    d.ActEdiChild->trigger();
    Click(d.BtnOK);
    if (d.isVisible()) Click(d.BtnCancel);
  }});
  EXPECT_TRUE(EditBO(Editor(), Stored(cid::IBOTootundideMeetod, kTooHMeetod), false))
      << questions->errors.join("|").toStdString();
  // The 6:00 part is gone and the 22:00 part now lasts 24 * 60 = 1440 minutes, both written by the
  // one OK on the method.
  EXPECT_EQ(Parts(), "1320+1440");
}

// Three dialogs are nested here: the method, its new day part and the picker for the hour kind.
// Each handler is set just before the step that opens its dialog.
TEST_F(WorkHoursMethod, NewMethodWithItsCaptions) {
  TFDlgShowBOListWnd w;
  Open(w, cid::IBOTootundideMeetod);
  QStringList kinds, columns;
  bool koik = false;
  OnModal<TFDlgBOTooHMeetodWnd>({[&](TFDlgBOTooHMeetodWnd& d) {
    for (int i = 0; i < d.CBMeetod->count(); ++i) kinds << d.CBMeetod->itemText(i);
    for (int c = 0; c < d.VTList->columnCount(); ++c) columns << d.VTList->headerItem()->text(c);
    koik = d.RBPyhaHKoik->isChecked();
    QTest::keyClicks(d.ENimi, QStringLiteral("Paevane"));
    d.CBMeetod->setCurrentIndex(0);
    OnModal<TFDlgBOToopaevaOsaWnd>({[&](TFDlgBOToopaevaOsaWnd& p) {
      ChooseInNextPicker(Stored(cid::IBOTootundideLiik, kPaevatunnid));
      p.CELiik->Button(0)->trigger();
      p.EAlates->setText(QStringLiteral("0:00"));
      p.EKestus->setText(QStringLiteral("24:00"));
      Click(p.BtnOK);
      if (p.isVisible()) Click(p.BtnCancel);
    }});
    d.ActAddChild->trigger();
    // The part is listed while its method has not been saved yet; both reach the table with the OK
    // below.
    EXPECT_EQ(d.VTList->topLevelItemCount(), 1);
    Click(d.BtnOK);
    if (d.isVisible()) Click(d.BtnCancel);
  }});
  w.ActAdd->trigger();
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join("|").toStdString();
  EXPECT_EQ(kinds, (QStringList{"töötunnid vahetuse alguse kuus", "töötunnid täpselt kuu piires",
                                "töötunnid vahetuse lõppkuus"}));
  EXPECT_EQ(columns, (QStringList{"Alates", "Kuni", "Nimi", "Kood", "Kestus"}));
  EXPECT_TRUE(koik);
  // The UID of the new method is not known to the test, so the part is found through the method's
  // name. The count also confirms that the part was stored with the right method.
  EXPECT_EQ(Sql("SELECT COUNT(*) FROM TAB_TooHOsaPaevast p JOIN TAB_TooHMeetod m ON m.UID = p.Meetod "
                "WHERE m.Name = 'Paevane' AND p.Kestus = 1440 AND p.Liik = 284"),
            "1");
}

// The base over a list that is no child list (hour kinds "owned" by nothing): an added
// child is saved at once, a cancelled edit reads the child again, a delete runs at once.
class HourKindsDlg : public TFBaseChildListDlgWnd {
 public:
  // Only a reference to the data manager is kept, so the session must outlive the dialog. The
  // owner goes to the base class, and the list here does not depend on it.
  HourKindsDlg(IBaseBO owner, vix::opf::IOPF& dm)
      : TFBaseChildListDlgWnd(QStringLiteral("HourKindsDlg"), std::move(owner)), dm_(dm) {
    SetListColumns({{QStringLiteral("Nimi"), -1, false}});
  }
  int GetChildBOClass() const override { return cid::IBOTootundideLiik; }
  // The register list, read again each time.
  vix::opf::IAnyBOList GetList() override {
    // Each call replaces the kept list, and Named searches the one read last. After a reload,
    // objects should be looked up through Named again so that they come from the current list.
    list_ = RegisterListOfClass(dm_, cid::IBOTootundideLiik, 0);
    return list_;
  }
  // Gives null when no list has been read yet or no caption matches. With equal captions the first
  // one wins.
  IBaseBO Named(const QString& name) {
    for (int i = 0; list_ && i < list_->GetCount(); ++i)
      if (list_->GetItem(i)->GetCaption() == name) return list_->GetItem(i);
    return nullptr;
  }

 protected:
  QString ChildText(const IBaseBO& child, int) override { return child->GetCaption(); }
  // The owner has no fields to show in this dialog, so loading it means only filling the list.
  // ControlsToBO is empty for the same reason.
  void BOToControls(const IBaseBO&) override { ReloadList(); }
  void ControlsToBO(const IBaseBO&) override {}

 private:
  vix::opf::IOPF& dm_;
  vix::opf::IAnyBOList list_;
};

// The steps build on each other: the added row is cloned, then deleted, while the clone stays. The
// number of rows goes from the starting count to +1, then +2, and back to +1.
TEST_F(RegisterDialogs, ChildListOfObjectsSavedOnTheirOwn) {
  HourKindsDlg dlg(Stored(cid::IBOTootundideMeetod, kTooHMeetod), *s.dm);
  dlg.SetIsReadOnly(false);
  dlg.show();
  ASSERT_TRUE(SpinUntil([&] { return dlg.IsInitialized(); }));
  QCoreApplication::processEvents();
  // The counts below are relative to this one, because other tests may have added hour kinds to
  // the shared database. Only the two seeded rows are certain.
  const int rows = dlg.VTList->topLevelItemCount();
  EXPECT_GE(rows, 2);
  // Add: saved at once, listed and focused.
  OnModal<TFDlgBORegisterExWnd>({[&](TFDlgBORegisterExWnd& d) {
    QTest::keyClicks(d.EName, QStringLiteral("Puhkusetunnid"));
    QTest::keyClicks(d.EKood, QStringLiteral("PH"));
    Click(d.BtnOK);
    if (d.isVisible()) Click(d.BtnCancel);
  }});
  dlg.ActAddChild->trigger();
  EXPECT_EQ(Sql("SELECT ExtID FROM TAB_TooHLiik WHERE Name = 'Puhkusetunnid'"), "PH");
  EXPECT_EQ(dlg.VTList->topLevelItemCount(), rows + 1);
  ASSERT_TRUE(dlg.FocusedChild());
  EXPECT_EQ(dlg.FocusedChild()->GetCaption(), "Puhkusetunnid");
  // Clone: a copy edited and saved at once beside the original.
  OnModal<TFDlgBORegisterExWnd>({[&](TFDlgBORegisterExWnd& d) {
    EXPECT_EQ(d.EName->text(), "Puhkusetunnid");
    d.EName->setText(QStringLiteral("Puhkusetunnid 2"));
    d.EKood->setText(QStringLiteral("PH2"));  // the codes are unique
    Click(d.BtnOK);
    if (d.isVisible()) Click(d.BtnCancel);
  }});
  // No row is chosen first: the clone is made from the row just added, which still has the focus,
  // and its dialog opens with that name filled in.
  dlg.ActClone->trigger();
  EXPECT_EQ(Sql("SELECT ExtID FROM TAB_TooHLiik WHERE Name = 'Puhkusetunnid 2'"), "PH2");
  EXPECT_EQ(dlg.VTList->topLevelItemCount(), rows + 2);
  // Edit cancelled: the child is read again, dropping what the dialog held.
  auto kind = std::dynamic_pointer_cast<TBOTootundideLiik>(dlg.Named(QStringLiteral("Päevatunnid")));
  ASSERT_TRUE(kind);
  dlg.FocusChild(kind);
  // The name is changed only in memory and never saved. After the cancelled edit this same object
  // must show the stored name again, which proves that it was read anew.
  kind->Name.Set(QStringLiteral("Muudetud"));
  OnModal<TFDlgBORegisterExWnd>({[&](TFDlgBORegisterExWnd& d) { Click(d.BtnCancel); }});
  dlg.ActEdiChild->trigger();
  EXPECT_EQ(kind->Name(), "Päevatunnid");
  // Delete: at once, without a question.
  dlg.FocusChild(dlg.Named(QStringLiteral("Puhkusetunnid")));
  dlg.ActDelChild->trigger();
  // The comparison is exact, so the clone named "Puhkusetunnid 2" does not count.
  EXPECT_EQ(Sql("SELECT COUNT(*) FROM TAB_TooHLiik WHERE Name = 'Puhkusetunnid'"), "0");
  EXPECT_EQ(dlg.VTList->topLevelItemCount(), rows + 1);
  EXPECT_TRUE(questions->confirms.isEmpty());
  dlg.close();
}

// The three registers of the main window by their masks: columns, caption, editor, the rows
// (never a system kind), and what a new work kind of each stores.
TEST_F(RegisterDialogs, WorkKindRegisters) {
  // The item is the name of a main window menu entry, and WorkKindRegisterMask turns it into the
  // mask of kinds. Rows are compared as a complete list in order, so a work type of a matching
  // kind left by another test would break the case.
  struct Case {
    const char* item;
    QStringList columns;
    const char* caption;
    const char* editor;
    QStringList rows;
    const char* shot;
  };
  const Case cases[] = {
      {"miregTooliigid",
       {"Nimi", "Tähis", "Töö h", "– Norm h"},
       "Register «Tööliik»",
       "TFDlgBOTooliikWnd",
       {"Töö"},
       "reg-tooliigid"},
      {"miregVahetus",
       {"Nimi", "Tähis", "Algus", "Lõpp", "Kestus"},
       "Register «Vahetus»",
       "TFDlgVahetusWnd",
       {"Öövahetus"},
       "reg-vahetus"},
      {"miregPuudumised",
       {"Nimi", "Tähis", "Liik"},
       "Register «Puudumised»",
       "TFDlgPuudumineWnd",
       {"Haigus", "Puhkus", "Puudumine"},
       "reg-puudumised"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    TWorkKindRegisterArgs args;
    args.KindMask = WorkKindRegisterMask(QLatin1String(c.item));
    QStringList columns, rows;
    QString caption, editor;
    OnModal<TFDlgRegListToodWnd>({[&](TFDlgRegListToodWnd& w) {
      for (int col = 0; col < w.VTList->model()->columnCount(); ++col)
        columns << w.VTList->model()->headerData(col, Qt::Horizontal).toString();
      rows = Rows(*w.VTList);
      caption = w.windowTitle();
      // A window without an editor class gives an empty name, which fails the comparison below
      // without dereferencing null.
      editor = w.EditorClass() ? w.EditorClass()->Name : QString();
      Shot(w, c.shot);
      w.close();
    }});
    // The call returns only after the handler has closed the window, so the locals are filled when
    // the checks below run.
    context.ShowWorkKindRegister(nullptr, args);
    EXPECT_EQ(columns, c.columns);
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(caption, QString::fromUtf8(c.caption));
    EXPECT_EQ(editor, QString::fromUtf8(c.editor));
  }
}

// The work kinds' register opened for the first time over the main window: it asks for its
// toolbar in full and has room for the first ten rows (the screen permitting).
TEST_F(RegisterDialogs, AFirstOpenedRegisterShowsItsToolbarAndTenRows) {
  QDialog owner;
  owner.resize(900, 700);
  owner.show();
  TWorkKindRegisterArgs args;
  args.KindMask = 1;
  int rows = 0, toolbar = 0, asked = 0, shown = 0;
  OnModal<TFDlgRegListToodWnd>({[&](TFDlgRegListToodWnd& w) {
    // The lower bound of 1 is there because sizeHintForRow answers -1 when it has no row to
    // measure.
    rows = w.VTList->viewport()->height() / std::max(1, w.VTList->sizeHintForRow(0));
    toolbar = w.ToolBar->sizeHint().width();
    asked = w.sizeHint().width();
    shown = w.width();
    w.close();
  }});
  context.ShowWorkKindRegister(&owner, args);
  // The window may not be wider than the screen, so the shown width is held against the smaller of
  // the two numbers. On a screen 1024 wide the room is 1008; a register that asks for 1200 then
  // has to reach only 1008.
  const int room = QGuiApplication::primaryScreen()->availableGeometry().width() - 16;
  EXPECT_GE(rows, TWindowPlacement::FirstListRows);
  EXPECT_GT(asked, toolbar);
  EXPECT_GE(shown, std::min(asked, room));
}

// A shift's clocks read what is typed as a time: "930" is 9:30, "1730" 17:30.
TEST_F(RegisterDialogs, ShiftClocksTypedAsDigits) {
  TWorkKindRegisterArgs args;
  args.KindMask = ShiftKindMask;
  TFDlgRegListToodWnd w(args, WorkKindRegisterEditor(TWorkKindRegisterKind::Shift));
  Show(w);
  QString kestus;
  OnModal<TFDlgVahetusWnd>({[&](TFDlgVahetusWnd& d) {
    QTest::keyClicks(d.EName, QStringLiteral("Hommik"));
    TypeOver(d.EAlgKell, QStringLiteral("930"));
    TypeOver(d.ELopKell, QStringLiteral("1730"));
    kestus = d.EKestus->text();
    Click(d.BtnOK);
    if (d.isVisible()) Click(d.BtnCancel);
  }});
  w.ActAdd->trigger();
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join("|").toStdString();
  EXPECT_EQ(kestus, "8:00");
  // 9:30 is 9 * 60 + 30 = 570, and 17:30 is 1050, so 480 minutes are stored.
  EXPECT_EQ(Sql("SELECT AlgMinut || ':' || Kestus FROM TAB_Tooliik WHERE Name = 'Hommik'"), "570:480");
  // The row is removed by hand because the database is shared: ShiftRegisterAndDialog expects
  // Öövahetus to be the only shift at its start.
  Db().execute(QStringLiteral("DELETE FROM TAB_Tooliik WHERE Name = 'Hommik'"));
}

// Shifts: the register's times; a shift typed 22:00 for 10:00 ends at 8:00; 40:00 is cut
// to 36:00 with the end following; equal clocks store a whole day.
TEST_F(RegisterDialogs, ShiftRegisterAndDialog) {
  TWorkKindRegisterArgs args;
  args.KindMask = ShiftKindMask;
  TFDlgRegListToodWnd w(args, WorkKindRegisterEditor(TWorkKindRegisterKind::Shift));
  Show(w);
  // The seeded shift starts at minute 1320 and lasts 600. The end is 1320 + 600 = 1920, less 1440
  // for the day that has passed, so 480 or 8:00.
  EXPECT_EQ(Rows(*w.VTList, 2), QStringList{"22:00"});
  EXPECT_EQ(Rows(*w.VTList, 3), QStringList{"8:00"});
  EXPECT_EQ(Rows(*w.VTList, 4), QStringList{"10:00"});
  QString lopp, kestus, lopp36, kestus24, boxes;
  OnModal<TFDlgVahetusWnd>({[&](TFDlgVahetusWnd& d) {
    boxes = d.ChBTooH->text() + QLatin1Char('|') + d.ChBNegNormH->text();
    EXPECT_TRUE(d.EAlgKell->text().isEmpty());
    QTest::keyClicks(d.EName, QStringLiteral("Ohtune"));
    QTest::keyClicks(d.EKood, QStringLiteral("OH"));
    QTest::keyClicks(d.EAlgKell, QStringLiteral("22:00"));
    QTest::keyClicks(d.EKestus, QStringLiteral("10:00"));
    // Sending keys does not finish the editing of a line edit, which takes Enter or a loss of
    // focus, so the signal is sent by hand. The end clock is read only after it.
    Q_EMIT d.EKestus->editingFinished();
    lopp = d.ELopKell->text();
    d.EKestus->clear();
    QTest::keyClicks(d.EKestus, QStringLiteral("40:00"));
    // 40:00 is 2400 minutes and is cut to 2160. The end follows the cut value: 1320 + 2160 = 3480,
    // less two days of 1440, leaves 600 or 10:00.
    Q_EMIT d.EKestus->editingFinished();
    kestus = d.EKestus->text();
    lopp36 = d.ELopKell->text();
    d.ELopKell->clear();
    // The end now equals the start, which counts as a whole day and not as zero. The duration
    // follows the typing here without a finished-editing signal.
    QTest::keyClicks(d.ELopKell, QStringLiteral("22:00"));
    kestus24 = d.EKestus->text();
    Shot(d, "vahetus");
    Click(d.BtnOK);
    if (d.isVisible()) Click(d.BtnCancel);
  }});
  w.ActAdd->trigger();
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join("|").toStdString();
  EXPECT_EQ(boxes, "Vahetus läheb kirja töötundidena|Vahetus vähendab normtunde");
  EXPECT_EQ(lopp, "8:00");
  EXPECT_EQ(kestus, "36:00");
  EXPECT_EQ(lopp36, "10:00");
  EXPECT_EQ(kestus24, "24:00");
  EXPECT_EQ(Sql("SELECT Liik || ':' || AlgMinut || ':' || Kestus FROM TAB_Tooliik WHERE Name = 'Ohtune'"),
            "7:1320:1440");
  // The list shows the new shift without being reopened, and in the order of the names.
  EXPECT_EQ(Rows(*w.VTList), (QStringList{"Ohtune", "Öövahetus"}));

  // An emptied duration: the work type's own rule speaks, the dialog stays open.
  bool stayed = false;
  // The new shift is no longer the one wanted, so the seeded one is focused before the edit.
  w.FocusListBO(Stored(cid::IBOTooliik, kOovahetus));
  OnModal<TFDlgVahetusWnd>({[&](TFDlgVahetusWnd& d) {
    d.EKestus->clear();
    Click(d.BtnOK);
    stayed = d.isVisible();
    Click(d.BtnCancel);
  }});
  w.ActEdit->trigger();
  EXPECT_TRUE(stayed);
  // The first dialog left no errors, so the single entry must come from the emptied duration.
  ASSERT_EQ(questions->errors.size(), 1);
  EXPECT_TRUE(questions->errors[0].contains(QStringLiteral("Vahetuse kestus peab olema määratud")))
      << questions->errors[0].toStdString();
  w.close();
}

// Absence kinds: the kind sets the colour's default and the norm box; a new one stores a
// whole-day vacation; a work kind of another kind is refused.
TEST_F(RegisterDialogs, AbsenceRegisterAndDialog) {
  TWorkKindRegisterArgs args;
  args.KindMask = AbsenceKindMask;
  TFDlgRegListToodWnd w(args, WorkKindRegisterEditor(TWorkKindRegisterKind::Absence));
  Show(w);
  // Column 2 shows the text of the kind, not the name of the row: the row named Haigus is listed
  // as "Haigusleht". The order is still by name.
  EXPECT_EQ(Rows(*w.VTList, 2), (QStringList{"Haigusleht", "Puhkus", "Puudumine"}));
  bool normAfterPuudumine = true, normAfterHaigus = false, hidden = false;
  int colorAfterHaigus = 0;
  QString liikLabel;
  OnModal<TFDlgPuudumineWnd>({[&](TFDlgPuudumineWnd& d) {
    liikLabel = d.LblTasuliik->text();
    hidden = !d.CETasuliik->isVisible() && !d.ChBTooH->isVisible() && !d.PnlAnal->isVisible() && d.CBLiik->isVisible();
    QTest::keyClicks(d.EName, QStringLiteral("Oppepuhkus"));
    QTest::keyClicks(d.EKood, QStringLiteral("OP"));
    d.CBLiik->setCurrentIndex(2);
    // Setting the index from code does not send activated, which a combo box keeps for a choice
    // made by the user. The dialog's reaction to the kind is tested through that signal, so it is
    // sent by hand after each change.
    Q_EMIT d.CBLiik->activated(2);
    normAfterPuudumine = d.ChBNegNormH->isChecked();
    d.CBLiik->setCurrentIndex(1);
    Q_EMIT d.CBLiik->activated(1);
    normAfterHaigus = d.ChBNegNormH->isChecked();
    colorAfterHaigus = d.CBVarv->ColorValue();
    // The dialog ends on the vacation kind, after two others have changed the norm box and the
    // colour. The stored row must carry the values of this last kind, with nothing left over from
    // the earlier ones.
    d.CBLiik->setCurrentIndex(0);
    Q_EMIT d.CBLiik->activated(0);
    Shot(d, "puudumine");
    Click(d.BtnOK);
    if (d.isVisible()) Click(d.BtnCancel);
  }});
  w.ActAdd->trigger();
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join("|").toStdString();
  EXPECT_EQ(liikLabel, "&Liik");
  EXPECT_TRUE(hidden);
  EXPECT_FALSE(normAfterPuudumine);
  EXPECT_TRUE(normAfterHaigus);
  EXPECT_EQ(colorAfterHaigus, 0xFFCCCC);
  // The row reads as kind 1, start 0, duration 1440 (a whole day), not counted as work hours, norm
  // hours reduced. The colour is put in as a decimal number, 0xC0DCC0 being 12639424.
  EXPECT_EQ(Sql("SELECT Liik || ':' || AlgMinut || ':' || Kestus || ':' || TooH || ':' || NegNH || ':' || BkColor "
                "FROM TAB_Tooliik WHERE Name = 'Oppepuhkus'"),
            QStringLiteral("1:0:1440:F:T:%1").arg(0xC0DCC0));
  w.close();

  // A work kind of another kind opened in the absence dialog.
  OnModal<TFDlgPuudumineWnd>({[&](TFDlgPuudumineWnd& d) { Click(d.BtnCancel); }});
  // The work type Töö was seeded with kind 0, which is no absence, and that number appears in the
  // message. The list held no errors before, so the comparison of the whole list also shows that
  // the message comes once.
  EXPECT_FALSE(EditBO(*WorkKindRegisterEditor(TWorkKindRegisterKind::Absence), Stored(cid::IBOTooliik, kToo), false));
  EXPECT_EQ(questions->errors, QStringList{"Tundmatu tooliigi klass 0"});
}

// The work-type dialog with two codes and the colour list open, for the pictures.
TEST_F(RegisterDialogs, WorkTypePicture) {
  // Without a folder the test is reported as skipped, not as passed. Unlike Shot, it does not look
  // at the list of wanted states.
  if (qEnvironmentVariableIsEmpty("QOR_SCREENSHOT_DIR")) GTEST_SKIP() << "pictures only";
  auto kind = std::dynamic_pointer_cast<TBOTooliik>(Stored(cid::IBOTooliik, kToo));
  // The codes are added to the object in memory only, to give the list something to show. The
  // dialog is cancelled at the end, so no link rows are meant to be stored.
  kind->Analyytika()->Add(std::dynamic_pointer_cast<TBOAnalyytikaKood>(Stored(cid::IBOAnalyytikaKood, kKood1)));
  kind->Analyytika()->Add(std::dynamic_pointer_cast<TBOAnalyytikaKood>(Stored(cid::IBOAnalyytikaKood, kKood2)));
  OnModal<TFDlgBOTooliikWnd>({[&](TFDlgBOTooliikWnd& d) {
    d.CBVarv->showPopup();
    QCoreApplication::processEvents();
    // The pop-up is a window of its own: the dialog's picture with the list drawn over it.
    QPixmap picture = d.grab();
    // The list's window is drawn separately only when it really is another window than the dialog;
    // otherwise the dialog's own picture already contains it.
    if (QWidget* popup = d.CBVarv->view()->window(); popup && popup != &d) {
      QPainter p(&picture);
      // The point just under the combo box, converted to the dialog's coordinates, is where the
      // open list belongs in the picture.
      p.drawPixmap(d.CBVarv->mapTo(&d, QPoint(0, d.CBVarv->height())), popup->grab());
    }
    const QByteArray dir = qgetenv("QOR_SCREENSHOT_DIR");
    QDir().mkpath(QString::fromLocal8Bit(dir));
    picture.save(QString::fromLocal8Bit(dir) + QStringLiteral("/dlg-tooliik.png"));
    d.CBVarv->hidePopup();
    Click(d.BtnCancel);
  }});
  EditBOEx(*EditorClassForBO(vix::opf::BOClassGUID(cid::IBOTooliik)), kind, true, nullptr);
}

}  // namespace
}  // namespace qor
