// The edit-dialog base, the edit runner and the reference edits, with small editors of
// analytics classes and codes over a database of their own.
#include "shell/base/bodlg.h"

#include <QApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "lib/exception.h"
#include "model/ids.h"
#include "model/registers.h"
#include "shell/base/bopicker.h"
#include "shell/desktopkeys.h"
#include "shell/edits/boedit.h"
#include "shell/pickers/comndatadlg.h"
#include "shell/shellfixture.h"
#include "support/dmsession.h"
#include "support/expect_throw.h"
#include "support/testcore.h"

namespace qor {
namespace {

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db(
      {QStringLiteral("INSERT INTO TAB_AnalKlass (UID, Name) VALUES (900, 'Projekt');\n"
                      "INSERT INTO TAB_AnalKlass (UID, Name) VALUES (902, 'Kulukoht');\n")});
  return db;
}
using Session = test::SessionOn<Db>;

// The editor of analytics classes: one name edit. `AfterCheck` runs after a passed check
// (a test takes the name there, as another user would between check and save).
class TFDlgTestKlass : public TFBaseBODlgWnd {
 public:
  explicit TFDlgTestKlass(const vix::opf::IBaseBO& bo) : TFBaseBODlgWnd(QStringLiteral("TFDlgBORegisterWnd"), bo) {
    ENimi = new QLineEdit(PnlClient);
    ENimi->setObjectName(QStringLiteral("ENimi"));
    (new QFormLayout(PnlClient))->addRow(QStringLiteral("&Nimi"), ENimi);
  }
  QLineEdit* ENimi;
  static inline std::function<void()> AfterCheck;

 protected:
  void ClearControls() override { ENimi->clear(); }
  void BOToControls(const vix::opf::IBaseBO& bo) override {
    ENimi->setText(std::static_pointer_cast<TBOAnalyytikaKlass>(bo)->Name());
  }
  void ControlsToBO(const vix::opf::IBaseBO& bo) override {
    std::static_pointer_cast<TBOAnalyytikaKlass>(bo)->Name.Set(ENimi->text());
  }
  bool ValidateBO(const vix::opf::IBaseBO& bo) override {
    if (!TFBaseBODlgWnd::ValidateBO(bo)) return false;
    if (AfterCheck) std::exchange(AfterCheck, nullptr)();
    return true;
  }
};

// The editor of analytics codes: a name and the class as a reference edit with a second
// button, choosing among all classes.
class TFDlgTestKood : public TFBaseBODlgWnd {
 public:
  explicit TFDlgTestKood(const vix::opf::IBaseBO& bo) : TFBaseBODlgWnd(QStringLiteral("TFDlgBOAnalKoodWnd"), bo) {
    CEKlass = new TBOButtonEdit(2, PnlClient);
    ENimi = new QLineEdit(PnlClient);
    auto* form = new QFormLayout(PnlClient);
    form->addRow(QStringLiteral("&Nimi"), ENimi);
    form->addRow(QStringLiteral("&Klass"), CEKlass);
    FieldMap.Add(CEKlass, TFieldMapAttribute::Of<TBOAnalyytikaKlass>(
                              QStringLiteral("FKlass"), [this] { return FKlass; },
                              [this](IBOAnalyytikaKlass v) {
                                FKlass = v;
                                CEKlass->setText(v ? v->Name() : QString());
                              })
                              .WithList([](std::uint16_t classId) {
                                return GetDataManager().GetAllBOsByName(vix::opf::BOClassGUID(classId));
                              }));
    SetupBOButtonEdit(CEKlass);
  }
  TBOButtonEdit* CEKlass;
  QLineEdit* ENimi;
  IBOAnalyytikaKlass FKlass;

 protected:
  void BOToControls(const vix::opf::IBaseBO&) override {}
  void ControlsToBO(const vix::opf::IBaseBO&) override {}
};

class EditDialogs : public test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    userSession.DataManager = session.dm;
    RegisterEditorClass(cid::IBOAnalyytikaKlass, EditorClassOf<TFDlgTestKlass>(QStringLiteral("TFDlgBORegisterWnd")));
  }
  void TearDown() override {
    UnregisterEditorClass(cid::IBOAnalyytikaKlass);
    context.PickBOFromList = nullptr;
    WindowTest::TearDown();
  }
  IBOAnalyytikaKlass Klass(int id) { return vix::opf::GetBOOf<TBOAnalyytikaKlass>(*session.dm, id); }
  static void Click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

  Session session;
};

TEST_F(EditDialogs, EditorRegistry) {
  EXPECT_EQ(EditorClassForBO(vix::opf::BOClassGUID(cid::IBOAnalyytikaKlass))->Name, "TFDlgBORegisterWnd");
  EXPECT_EQ(EditorClassForBO(vix::opf::BOClassGUID(cid::IBOAmet)), nullptr);  // callers disable what needs it
  EXPECT_THROW_MSG(RegisterEditorClass(cid::IBOAnalyytikaKlass, TBOEditorClass{QStringLiteral("X"), nullptr, nullptr}),
                   vix::Exception, "Editor class of class 31 is already registered (TFDlgBORegisterWnd)");
  vix::opf::IBaseBO none = Klass(900);
  EXPECT_FALSE(AddNewBO(vix::opf::BOClassGUID(cid::IBOAmet), none));
  EXPECT_EQ(none, nullptr);
}

TEST_F(EditDialogs, ChecksOnOKSavesAndRereads) {
  const IBOAnalyytikaKlass klass = Klass(900);
  const TBOEditorClass& editor = *EditorClassForBO(klass->GetClassGUID());
  QString caption, focused;
  bool openAfterRefusal = false;
  OnModal<TFDlgTestKlass>({[&](TFDlgTestKlass& d) {
                             caption = d.windowTitle();
                             focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "";
                             EXPECT_EQ(d.ENimi->text(), "Projekt");
                             EXPECT_EQ(d.BtnOK->text(), "&Salvesta");
                             d.ENimi->clear();
                             Click(d.BtnOK);
                             openAfterRefusal = d.isVisible();
                           },
                           [&](TFDlgTestKlass& d) {
                             d.ENimi->setText(QStringLiteral("Projektid"));
                             Click(d.BtnOK);
                           }});
  EXPECT_TRUE(EditBO(editor, klass, false));
  EXPECT_EQ(caption, klass->GetClassCaption());
  EXPECT_EQ(focused, "ENimi");
  EXPECT_TRUE(openAfterRefusal);
  ASSERT_EQ(questions->errors.size(), 1);
  EXPECT_TRUE(questions->errors[0].startsWith(QStringLiteral("Ei saa andmeid salvestada kuna:\r\n - ")))
      << questions->errors[0].toStdString();
  EXPECT_EQ(Db().queryText(QStringLiteral("SELECT Name FROM TAB_AnalKlass WHERE UID = 900")), "Projektid");
  EXPECT_EQ(klass->GetState(), vix::opf::boID);  // re-read on next use
  EXPECT_EQ(klass->Name(), "Projektid");

  // A cancelled edit leaves the object as stored, whatever was typed.
  OnModal<TFDlgTestKlass>({[&](TFDlgTestKlass& d) {
    d.ENimi->setText(QStringLiteral("Muudetud"));
    Click(d.BtnCancel);
  }});
  EXPECT_FALSE(EditBO(editor, klass, false));
  EXPECT_EQ(klass->Name(), "Projektid");
  // An object changed in memory is not re-read first: the dialog shows the unsaved value.
  klass->Name.Set(QStringLiteral("Mälus"));
  QString shown;
  OnModal<TFDlgTestKlass>({[&](TFDlgTestKlass& d) {
    shown = d.ENimi->text();
    Click(d.BtnCancel);
  }});
  EditBO(editor, klass, false);
  EXPECT_EQ(shown, "Mälus");
  EXPECT_EQ(klass->Name(), "Projektid");
}

TEST_F(EditDialogs, EditWhoseCallerSaves) {
  const IBOAnalyytikaKlass klass = Klass(902);
  QString ok;
  OnModal<TFDlgTestKlass>({[&](TFDlgTestKlass& d) {
    ok = d.BtnOK->text();
    d.ENimi->clear();  // invalid, but the check is off
    Click(d.BtnOK);
  }});
  EXPECT_TRUE(EditBOEx(*EditorClassForBO(klass->GetClassGUID()), klass, false, nullptr));
  EXPECT_EQ(ok, "&OK");
  EXPECT_EQ(klass->Name(), "");  // written into the object, not saved
  EXPECT_EQ(klass->GetState(), vix::opf::boChanged);
  EXPECT_TRUE(questions->errors.isEmpty());
  klass->Refresh();
  EXPECT_EQ(klass->Name(), "Kulukoht");
}

TEST_F(EditDialogs, ReadOnlyShowsOnlySulge) {
  const IBOAnalyytikaKlass klass = Klass(902);
  bool okVisible = true;
  QString cancel;
  OnModal<TFDlgTestKlass>({[&](TFDlgTestKlass& d) {
                             okVisible = d.BtnOK->isVisible();
                             cancel = d.BtnCancel->text();
                             if (const QByteArray shot = qgetenv("QOR_SHOT_RO"); !shot.isEmpty())
                               d.grab().save(QString::fromLocal8Bit(shot));
                             d.ENimi->setText(QStringLiteral("Ei salvestu"));
                             QTest::keyClick(d.ENimi, Qt::Key_Return);
                           },
                           [&](TFDlgTestKlass& d) { Click(d.BtnCancel); }});
  EXPECT_FALSE(EditBO(*EditorClassForBO(klass->GetClassGUID()), klass, true));
  EXPECT_FALSE(okVisible);
  EXPECT_EQ(cancel, "&Sulge");
  EXPECT_EQ(Db().queryText(QStringLiteral("SELECT Name FROM TAB_AnalKlass WHERE UID = 902")), "Kulukoht");
  EXPECT_EQ(klass->Name(), "Kulukoht");
}

TEST_F(EditDialogs, RefusedSaveKeepsTheDialogAndItsValues) {
  QString kept;
  OnModal<TFDlgTestKlass>({[&](TFDlgTestKlass& d) {
                             d.ENimi->setText(QStringLiteral("Hõivatud"));
                             // another user takes the name between the check and the save
                             TFDlgTestKlass::AfterCheck = [] {
                               Db().execute(
                                   QStringLiteral("INSERT INTO TAB_AnalKlass (UID, Name) VALUES (901, 'Hõivatud')"));
                             };
                             Click(d.BtnOK);
                           },
                           [&](TFDlgTestKlass& d) {
                             kept = d.ENimi->text();
                             d.ENimi->setText(QStringLiteral("Vaba nimi"));
                             Click(d.BtnOK);
                           }});
  vix::opf::IBaseBO created;
  EXPECT_TRUE(AddNewBO(vix::opf::BOClassGUID(cid::IBOAnalyytikaKlass), created));
  EXPECT_EQ(kept, "Hõivatud");
  ASSERT_EQ(questions->errors.size(), 1);
  EXPECT_EQ(questions->errors[0], "Vigased andmed:\r\n - Nimi \"Hõivatud\" on juba kasutusel\r\n");
  ASSERT_NE(created, nullptr);
  const auto klass = std::static_pointer_cast<TBOAnalyytikaKlass>(created);
  EXPECT_NE(klass->GetID(), 0);
  EXPECT_EQ(Db().queryText(QStringLiteral("SELECT Name FROM TAB_AnalKlass WHERE UID = :U"), {{u"U", klass->GetID()}}),
            "Vaba nimi");
  // A cancelled new object: false, no object, nothing written.
  const int rows = Db().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_AnalKlass"));
  OnModal<TFDlgTestKlass>({[&](TFDlgTestKlass& d) {
    d.ENimi->setText(QStringLiteral("Tühistatud"));
    Click(d.BtnCancel);
  }});
  EXPECT_FALSE(AddNewBO(vix::opf::BOClassGUID(cid::IBOAnalyytikaKlass), created));
  EXPECT_EQ(created, nullptr);
  EXPECT_EQ(Db().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_AnalKlass")), rows);
}

TEST_F(EditDialogs, ReferenceEditPicksClearsAndCreates) {
  context.PickBOFromList = PickBOFromListDlg;  // the program's picker, typed into
  TFDlgTestKood d(vix::opf::NewBOOf<TBOAnalyytikaKood>(*session.dm));
  d.show();
  ASSERT_TRUE(SpinUntil([&] { return d.IsInitialized(); }));
  d.CEKlass->setFocus();
  // Letters typed faster than the picker opens search with all of them; Return chooses.
  test::HandKeys(*d.CEKlass, test::Typed(QStringLiteral("Ku\r")));
  ASSERT_NE(d.FKlass, nullptr);
  EXPECT_EQ(d.FKlass->GetID(), 902);
  EXPECT_EQ(d.CEKlass->text(), "Kulukoht");
  EXPECT_NE(QApplication::focusWidget(), d.CEKlass);  // the focus moved on
  // The button: the current class preselected.
  vix::opf::IBaseBO preselected;
  context.PickBOFromList = [&](const vix::opf::IAnyBOList&, const QString&, const vix::opf::IBaseBO&,
                               const vix::opf::IBaseBO& current) -> vix::opf::IBaseBO {
    preselected = current;
    return Klass(900);
  };
  d.CEKlass->Button(0)->trigger();
  EXPECT_EQ(preselected, Klass(902));
  EXPECT_EQ(d.FKlass->GetID(), 900);
  QTest::keyClick(d.CEKlass, Qt::Key_Delete);
  EXPECT_EQ(d.FKlass, nullptr);
  EXPECT_EQ(d.CEKlass->text(), "");
  // The second button: a new class in its own editor, taken when saved.
  OnModal<TFDlgTestKlass>({[&](TFDlgTestKlass& k) {
    k.ENimi->setText(QStringLiteral("Uus klass"));
    Click(k.BtnOK);
  }});
  d.CEKlass->Button(1)->trigger();
  ASSERT_NE(d.FKlass, nullptr);
  EXPECT_NE(d.FKlass->GetID(), 0);
  EXPECT_EQ(d.CEKlass->text(), "Uus klass");
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join("\n").toStdString();
  if (const QByteArray shot = qgetenv("QOR_SHOT"); !shot.isEmpty()) d.grab().save(QString::fromLocal8Bit(shot));
  // Without a picker installed, typing says what it waits on.
  context.PickBOFromList = nullptr;
  QTest::keyClick(d.CEKlass, Qt::Key_K);
  EXPECT_EQ(questions->errors, QStringList{"Valikuaken ei ole veel programmi lisatud."});
}

}  // namespace
}  // namespace qor
