// The filter editor "Filter", the marking editor "Märgistus" and the markings manager
// "Märgistused" as a user drives them over a real embedded database: the classes offered,
// the read-only state of another user's filter, the conditions each offers, the toolbar's
// colour combos, ticks across tabs and rows in their markings' colours; the pictures of
// scripts/screenshot-wizards.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTreeView>
#include <QTreeWidget>

#include "lib/setup.h"
#include "model/bofilter.h"
#include "model/bomargistus.h"
#include "model/sysbo.h"
#include "model/useroptions.h"
#include "opf/filternode.h"
#include "shell/edits/boedit.h"
#include "shell/edits/coloredit.h"
#include "shell/edits/colors.h"
#include "shell/filters/dlgfiltereditor.h"
#include "shell/filters/dlgfiltritingimus.h"
#include "shell/month/dlgbuildmargistus.h"
#include "shell/month/dlgmargistusmngr.h"
#include "shell/shellfixture.h"
#include "views/filters/personsfixture.h"

namespace qor {
namespace {

using namespace vix::opf;
using vix::TBOID;

// Drives the filter editor, the marking editor and the markings manager through their widgets and
// actions, and checks both what they show and what they leave in the objects given to them. The
// session and setup store of the fixture must be in userSession before a dialog is made. A modal
// dialog is answered by a handler passed to OnModal before the call that opens it, since that call
// returns only once the handler has accepted or rejected. Term makes the conditions, each an
// equality test on a person's code.
IFilterNodePtr Term(const char* code) {
  return std::make_shared<TTootajaFilterNode>(fmoIsik, TVariant(QString::fromUtf8(code)), ftoEq, fopKood);
}

class FilterEditorDialogs : public test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    userSession.DataManager = session.dm;
    userSession.SetupStoreProvider = [this] { return store; };
  }
  void TearDown() override {
    // Makes every test of this fixture also fail on an error message shown to the user, without a
    // check of its own; the joined texts land in the failure output.
    EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'|').toStdString();
    WindowTest::TearDown();
  }
  static QStringList Items(const QComboBox* c) {
    QStringList items;
    for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
    return items;
  }
  template <class D>
  static void Show(D& d) {
    d.show();
    ASSERT_TRUE(SpinUntil([&] { return d.IsInitialized(); }));
    QCoreApplication::processEvents();
  }
  // The main objects the next condition dialog offers; the dialog is cancelled.
  static QStringList ConditionObjects(TFBaseDlgBuildFilterWnd& d) {
    QStringList objects;
    // Registered before the trigger below, which blocks until the dialog closes; objects is filled
    // by reference in between. Rejecting means no condition is accepted into the dialog under
    // test.
    OnModal<TFDlgFiltriTingimusWnd>({[&](TFDlgFiltriTingimusWnd& c) {
      objects = Items(c.CBObject);
      c.reject();
    }});
    d.ActAddItem->trigger();
    return objects;
  }
  // A filter of contracts in a category "Köök <n>" of its own (category names are unique).
  IBOFilter SavedFilter() {
    // Static, so the number goes on rising from test to test in one run: the first filter gets
    // "Köök 1", the next "Köök 2".
    static int made = 0;
    auto category = NewBOOf<TBOFilterCategory>(*session.dm);
    category->Name.Set(QStringLiteral("Köök %1").arg(++made));
    category->Save();
    auto f = NewBOOf<TBOFilter>(*session.dm);
    f->Category.Set(category);
    f->Name.Set(QStringLiteral("Kokad"));
    f->BOClassID.Set(2);
    f->SetFilterExpression(Term("K-1"));
    f->Save();
    return f;
  }

  test::PersonsSession session;
  std::shared_ptr<vix::lib::TSetupStore> store = std::make_shared<vix::lib::TSetupStore>();
};

TEST_F(FilterEditorDialogs, OwnerEditsAndOKWritesTheFilter) {
  IBOFilter filter = SavedFilter();
  // The combo lists the classes in the order given, so class 2 sits at index 1; picking index 2
  // further down makes OK store class 3.
  TFDlgBuildFilterWnd d(filter, {1, 2, 3}, true);
  Show(d);
  Shot(d, "filtereditor");
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Filter"));
  EXPECT_EQ(Items(d.CBBOClass), (QStringList{"isikud", "töölepingud", "lepingulisad"}));
  EXPECT_EQ(d.CBBOClass->currentIndex(), 1);  // the filter's class
  EXPECT_EQ(d.LabTxt->text(), QStringLiteral("mille korral on täidetud"));
  EXPECT_EQ(d.EName->text(), QStringLiteral("Kokad"));
  EXPECT_EQ(d.CECategory->text(), filter->Category()->GetCaption());
  EXPECT_FALSE(d.EName->isReadOnly());
  EXPECT_TRUE(d.ActAddItem->isEnabled());
  EXPECT_TRUE(d.ActDelItem->isEnabled());
  EXPECT_TRUE(d.ActOK->isEnabled());
  EXPECT_EQ(ConditionObjects(d),
            (QStringList{"Isiku", "Töölepingu", "Lepingulisa", "Graafiku elemendi", "Vahetuse", "Tegevuse"}));
  d.CBBOClass->setCurrentIndex(2);
  d.EName->setText(QStringLiteral("Kokad ja abid"));
  d.ActOK->trigger();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(filter->Name(), QStringLiteral("Kokad ja abid"));
  EXPECT_EQ(filter->BOClassID(), 3);
  EXPECT_FALSE(filter->IsStaticList());
}

// Each condition's row reads as its sentence; a filter without conditions (the demo
// database's "Kehtivad töölepingud") lists none, and OK saves it so.
TEST_F(FilterEditorDialogs, RowsReadInWordsAndAFilterWithoutConditionsListsNone) {
  IBOFilter filter = SavedFilter();
  IFilterNodePtr two = Term("K-1");
  // AND at the top level splits into one row per term, in the order joined: K-1 is row 0 and K-3
  // row 1.
  two->AddAND(Term("K-3"));
  filter->SetFilterExpression(two);
  {
    TFDlgBuildFilterWnd d(filter, {2}, false);
    Show(d);
    ASSERT_EQ(d.VTList->topLevelItemCount(), 2);
    EXPECT_EQ(d.VTList->topLevelItem(0)->text(0), QStringLiteral("Isiku kood on K-1"));
    EXPECT_EQ(d.VTList->topLevelItem(1)->text(0), QStringLiteral("Isiku kood on K-3"));
    d.reject();
  }
  // The root of a newly created filter for class 2 carries no condition, which gives the editor an
  // expression but no row to list.
  filter->SetFilterExpression(session.dm->CreateFilterFor(BOClassGUID(2))->GetRoot());
  TFDlgBuildFilterWnd d(filter, {2}, false);
  Show(d);
  Shot(d, "filtereditor-noconditions");
  EXPECT_EQ(d.VTList->topLevelItemCount(), 0);
  EXPECT_TRUE(d.ActAddItem->isEnabled());
  // OK needs no condition when an existing filter is opened without any; a new filter, in
  // contrast, starts with OK disabled until it gets one (see EntryRoutinesAndTheHiddenName).
  EXPECT_TRUE(d.ActOK->isEnabled());
  d.EName->setText(QStringLiteral("Kõik lepingud"));
  d.ActOK->trigger();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  filter->Save();
  EXPECT_EQ(filter->Name(), QStringLiteral("Kõik lepingud"));
  EXPECT_EQ(filter->GetConditionText(nullptr), QStringLiteral("<tingimusi ei ole>"));
}

TEST_F(FilterEditorDialogs, AnotherUsersFilterIsReadOnly) {
  IBOFilter filter = SavedFilter();
  // Neither the owner nor the administrator: the session's user without the role.
  filter->OwnerID.Set(999);
  // Owner and role are both changed before the dialog is made, and only in memory: neither object
  // is saved afterwards.
  session.dm->CurrentUser()->Role.Set(nullptr);
  TFDlgBuildFilterWnd d(filter, {2}, false);
  Show(d);
  Shot(d, "filtereditor-readonly");
  EXPECT_TRUE(d.EName->isReadOnly());
  EXPECT_FALSE(d.ActAddItem->isEnabled());
  EXPECT_FALSE(d.ActDelItem->isEnabled());
  EXPECT_FALSE(d.ActOK->isEnabled());
  // Triggers OK in code although it is disabled: the dialog must neither be accepted nor touch the
  // filter's name.
  d.ActOK->trigger();
  EXPECT_NE(d.result(), QDialog::Accepted);
  EXPECT_EQ(filter->Name(), QStringLiteral("Kokad"));
}

TEST_F(FilterEditorDialogs, EntryRoutinesAndTheHiddenName) {
  // No class offered: OK stores 65535; a cancelled new filter answers none.
  OnModal<TFDlgBuildFilterWnd>({[](TFDlgBuildFilterWnd& d) {
    EXPECT_EQ(d.CBBOClass->count(), 0);
    EXPECT_FALSE(d.PnlName->isVisible());
    d.reject();
  }});
  EXPECT_EQ(CreateFilterForClassesDlg({}, true, false, 3), nullptr);

  OnModal<TFDlgBuildFilterWnd>({[](TFDlgBuildFilterWnd& d) {
    EXPECT_EQ(d.CBBOClass->count(), 0);
    EXPECT_FALSE(d.ActOK->isEnabled());  // no condition yet
    // LoadExpression supplies the condition without going through the condition dialog;
    // UpdateActions then brings OK's state up to date before it is triggered.
    d.LoadExpression(Term("K-1"));
    d.UpdateActions();
    d.ActOK->trigger();
  }});
  IBOFilter none = CreateFilterForClassesDlg({}, true, false, 3);
  ASSERT_TRUE(none);
  // With no class to choose from, the class id is kNoFilterClass; the 3 passed as the last
  // argument does not become the class. The builder below does take its 3 as the class.
  EXPECT_EQ(none->BOClassID(), kNoFilterClass);

  // The context's filter builder: one class, preselected.
  OnModal<TFDlgBuildFilterWnd>({[](TFDlgBuildFilterWnd& d) {
    EXPECT_EQ(Items(d.CBBOClass), QStringList{"lepingulisad"});
    EXPECT_EQ(d.CBBOClass->currentIndex(), 0);
    EXPECT_TRUE(d.PnlName->isVisible());
    d.LoadExpression(Term("K-1"));
    d.UpdateActions();
    d.ActOK->trigger();
  }});
  IBOFilter built = CreateFilterForObjectDlg(false, true, 3);
  ASSERT_TRUE(built);
  EXPECT_EQ(built->BOClassID(), 3);
  EXPECT_EQ(built->GetID(), 0);  // the caller saves
}

TEST_F(FilterEditorDialogs, MarkingEditorOfBothKinds) {
  auto marking = NewMarkingObject(*session.dm, true, 1);
  marking->Veerg.Set(coltAmet);
  {
    TFDlgBuildMargistusWnd d(true);
    d.LoadMarking(*marking);
    Show(d);
    Shot(d, "marking-employee");
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Märgista töötajad"));
    EXPECT_TRUE(d.CBVeerg->isVisible());
    EXPECT_EQ(d.CBVeerg->count(), 21);
    EXPECT_EQ(d.CBVeerg->currentText(), QStringLiteral("Amet"));
    EXPECT_EQ(ConditionObjects(d), (QStringList{"Isiku", "Töölepingu", "Lepingulisa"}));
    // Checked at two widths because the colour combos must follow the name field when the dialog
    // is resized. Each takes half of that field less 70 pixels: a field 350 wide gives (350 - 70)
    // / 2 = 140.
    for (int width : {560, 420}) {
      SCOPED_TRACE(width);
      d.resize(width, 360);
      QCoreApplication::processEvents();
      const int combo = (d.ENimi->width() - 70) / 2;
      EXPECT_EQ(d.colorBck->width(), combo);
      EXPECT_EQ(d.colorTxt->width(), combo);
      EXPECT_EQ(d.colorTxt->geometry().right(), d.ENimi->geometry().right());
      // QRect::right() is x + width - 1, so the + 1 gives the first pixel past the label; from
      // there to the second combo the gap is 8 pixels.
      EXPECT_EQ(d.LabTxt->geometry().right() + 1, d.colorTxt->x() - 8);
    }
    EXPECT_EQ(d.colorBck->ColorValue(), kColorWindow);
    EXPECT_EQ(d.colorTxt->ColorValue(), kColorWindowText);
  }
  // The schedule kind: built without LoadMarking, it has no column to choose, and offers Vahetuse
  // and Päeva beyond the three objects of the employee kind.
  TFDlgBuildMargistusWnd d(false);
  Show(d);
  Shot(d, "marking-schedule");
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Märgistus"));
  EXPECT_FALSE(d.CBVeerg->isVisible());
  EXPECT_EQ(ConditionObjects(d), (QStringList{"Isiku", "Töölepingu", "Lepingulisa", "Vahetuse", "Päeva"}));
}

TEST_F(FilterEditorDialogs, CancelledNewMarkingLeavesNothing) {
  OnModal<TFDlgBuildMargistusWnd>({[](TFDlgBuildMargistusWnd& d) {
    d.ENimi->setText(QStringLiteral("Loobutud"));
    d.reject();
  }});
  EXPECT_EQ(NewMarkingDlg(false), nullptr);
  OnModal<TFDlgBuildMargistusWnd>({[](TFDlgBuildMargistusWnd& d) {
    d.ENimi->setText(QStringLiteral("Uus"));
    d.LoadExpression(Term("K-1"));
    d.UpdateActions();
    d.ActOK->trigger();
  }});
  IBOMargistus m = NewMarkingDlg(false);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->Name(), QStringLiteral("Uus"));
  // The argument false asked for the schedule kind, which is stored as class 8. The marking
  // belongs to the current user but has id 0: the dialog does not save it.
  EXPECT_EQ(m->BOClass(), 8);
  EXPECT_EQ(m->OwnerID(), session.dm->CurrentUser()->GetID());
  EXPECT_EQ(m->GetID(), 0);
}

TEST_F(FilterEditorDialogs, MarkingsManagerTabsTicksAndColours) {
  const TBOID owner = session.dm->CurrentUser()->GetID();
  // The text colour is 0xFFFFFF when only a background is given. Every marking gets the column
  // coltAllyksus, the schedule one too, although its tab hides the column.
  auto make = [&](const char* name, bool employee, std::int32_t bck, std::int32_t txt = 0xFFFFFF) {
    auto m = NewMarkingObject(*session.dm, employee, owner);
    ApplyMarking(*m, Term("K-1"), QString::fromUtf8(name), bck, txt, coltAllyksus);
    m->Save();
    return m;
  };
  make("Köök", true, 0x0000FF);
  make("Saal", true, kColorWindow, kColorWindowText);
  make("Öö", false, 0x00FF00);
  TUserOptions options([this] { return std::static_pointer_cast<vix::lib::ISetupStore>(store); }, *session.dm, owner,
                       QStringLiteral("tööjaam"));
  TFDlgMargistusMngrWnd d(options, owner);
  Show(d);
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Märgistused"));
  EXPECT_EQ(d.tcTyyp->tabText(0), QStringLiteral("Töötajad"));
  EXPECT_EQ(d.tcTyyp->tabText(1), QStringLiteral("Graafikud"));
  // Fetched once: switching tabs refills this same model, so items must be looked up again after
  // each switch and not be kept.
  QStandardItemModel* rows = d.Rows();
  ASSERT_EQ(rows->rowCount(), 2);
  EXPECT_EQ(rows->item(0, 0)->text(), QStringLiteral("Köök"));
  EXPECT_EQ(rows->item(0, 1)->text(), QStringLiteral("Allüksus"));
  EXPECT_EQ(rows->item(0, 0)->background().color(), ToQColor(0x0000FF));
  EXPECT_EQ(rows->item(0, 0)->foreground().color(), ToQColor(0xFFFFFF));
  // The window colours: the list's own.
  EXPECT_EQ(rows->item(1, 0)->background().style(), Qt::NoBrush);
  EXPECT_EQ(rows->item(1, 0)->foreground().style(), Qt::NoBrush);
  EXPECT_FALSE(d.VTList->isColumnHidden(1));
  rows->item(1, 0)->setCheckState(Qt::Checked);
  Shot(d, "markings-employees");
  d.tcTyyp->setCurrentIndex(1);
  EXPECT_TRUE(d.VTList->isColumnHidden(1));
  ASSERT_EQ(rows->rowCount(), 1);
  rows->item(0, 0)->setCheckState(Qt::Checked);
  Shot(d, "markings-schedules");
  d.tcTyyp->setCurrentIndex(0);
  EXPECT_EQ(rows->item(0, 0)->text(), QStringLiteral("Saal"));  // ticked first
  EXPECT_EQ(rows->item(0, 0)->checkState(), Qt::Checked);
  EXPECT_EQ(d.ActCancel->text(), QStringLiteral("Sulge"));
  QStringList answer;
  // Finish gathers the ticks of both tabs, also of the one not shown now: Öö was ticked on the
  // schedules tab and Saal on the employees tab. The expected order is part of the check.
  const IAnyBOList active = d.Markings().Finish();
  for (const auto& bo : active->Items()) answer << std::dynamic_pointer_cast<TBOMargistus>(bo)->Name();
  EXPECT_EQ(answer, (QStringList{"Öö", "Saal"}));
}

}  // namespace
}  // namespace qor
