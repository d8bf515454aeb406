// The quick contract search dialog, the filter parameter dialog, the person dialog and the
// persons register as a user sees them, over a real embedded database: fields and choices by
// the role, the filter of OK, the setting "Focused", parameter editors written on OK, the
// duplicate refusal, hidden and read-only fields, contracts added and deleted, the register's
// search, add and columns; the pictures of scripts/screenshot-dialogs.
#include <gtest/gtest.h>

#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

#include "lib/setup.h"
#include "model/bofilter.h"
#include "model/boisik.h"
#include "model/filtertlepnode.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/tootajatefilter.h"
#include "opf/guid.h"
#include "schedule/botooleping.h"
#include "shell/edits/boedit.h"
#include "shell/edits/dateedit.h"
#include "shell/filters/dlgfilterparams.h"
#include "shell/filters/dlgquickgrfilter.h"
#include "shell/lists/vtcolumnmanager.h"
#include "shell/main/editors.h"
#include "shell/people/dlgboisiktll.h"
#include "shell/people/dlgisikuteregister.h"
#include "shell/people/dlgtoolepingekr.h"
#include "shell/pickers/comndatadlg.h"
#include "shell/pickers/dlgselectbo.h"
#include "shell/shellfixture.h"
#include "support/expect_throw.h"
#include "support/testcore.h"
#include "views/filters/personsfixture.h"
#include "views/people/contractfixture.h"
#include "views/people/personsregister.h"

namespace qor {
namespace {

using test::RoleRights;
using vix::opf::GetBOOf;
using vix::opf::IBaseBO;

// Fixture for the modal dialog tests. A dialog call blocks until the dialog closes, so each test
// first hands OnModal the functions that will act inside it and then makes the call. What must be
// checked afterwards is carried out in local variables. Rows saved here stay in PersonsDb(), so a
// test that saves a change undoes it by SQL at its end.
class PersonDialogs : public test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    userSession.DataManager = session.dm;
    // The clock is pinned, so the date that the search dialog fills in and the number of annexes
    // valid "today" do not depend on the day of the run.
    context.Today = [] { return vix::TIntDate{test::kPersonsToday}; };
    // Each request returns the same store object, which is how a setting written by one dialog is
    // found by the next one opened in the same test.
    userSession.SetupStoreProvider = [this] { return store; };
    InstallEditDialogs(context);
    RegisterProgramEditors(qor::test::TestEditors());
  }
  static void Click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
  static QStringList Items(const QComboBox* c) {
    QStringList items;
    for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
    return items;
  }
  // Captions of the visible columns in model order, not in the order on screen. A column that
  // exists in the model but is hidden in the header counts as absent here.
  static QStringList Headers(const QTreeView* view) {
    QStringList headers;
    for (int i = 0; i < view->model()->columnCount(); ++i)
      if (!view->header()->isSectionHidden(i)) headers << view->model()->headerData(i, Qt::Horizontal).toString();
    return headers;
  }
  // The column captioned `caption`, -1 when none.
  static int ColumnOf(const QTreeView* view, const QString& caption) {
    // Hidden columns are searched too, unlike in Headers(), so a caller that needs a visible
    // column must check isSectionHidden itself. With equal captions the first column wins.
    for (int i = 0; i < view->model()->columnCount(); ++i)
      if (view->model()->headerData(i, Qt::Horizontal).toString() == caption) return i;
    return -1;
  }
  // The cell shows its text whole: the width the view's delegate asks for it (its text and
  // the style's margins) fits its column.
  static bool ShownWhole(const QTreeView& view, const QModelIndex& index) {
    // initFrom() takes palette, state and font metrics from the view but leaves the option's font
    // alone. The font is therefore set by hand, or the delegate could measure the text in another
    // font than the one it is drawn in.
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.font = view.font();
    return view.itemDelegateForIndex(index)->sizeHint(option, index).width() <=
           view.header()->sectionSize(index.column());
  }
  IBOIsik Person(int id) { return GetBOOf<TBOIsik>(*session.dm, id); }
  const TBOEditorClass& PersonEditor() { return *EditorClassForBO(vix::opf::BOClassGUID(cid::IBOIsik)); }
  // Reads the database by plain SQL, past the business objects, so a check sees what was really
  // stored and not what an object in memory holds.
  QString Db(const QString& sql) { return test::PersonsDb().queryText(sql); }

  test::PersonsSession session;
  // The test framework builds a new fixture object for each test, so every test starts with an
  // empty store and no focus setting left by another.
  std::shared_ptr<vix::lib::TSetupStore> store = std::make_shared<vix::lib::TSetupStore>();
};

TEST_F(PersonDialogs, QuickSearchOfPersonsGivesTheFilterOfTheFilledFields) {
  // No dialog function is prepared here: an unknown class id has to throw before anything is
  // shown.
  EXPECT_THROW_MSG(TFDlgQuickGrFilterWnd::CreateFilter(5, false), vix::Exception, "Tundmatu BO class: 5");
  // This function runs later, inside the CreateFilter call below, while the dialog is open.
  OnModal<TFDlgQuickGrFilterWnd>({[&](TFDlgQuickGrFilterWnd& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Otsi Töölepingut..."));
    EXPECT_EQ(Items(d.CBTLDate).last(), QStringLiteral("puudub"));
    EXPECT_FALSE(d.CBPlaan->isVisible());
    EXPECT_EQ(d.DETLDate->Date(), test::kPersonsToday);
    // The date is already filled with today but stays disabled until a date comparison is chosen,
    // so on its own it adds no condition to the filter.
    EXPECT_FALSE(d.DETLDate->isEnabled());
    EXPECT_FALSE(d.SEKoormus->isEnabled());
    d.CBTLDate->setCurrentIndex(qtdPuudub);
    Shot(d, "quickgrfilter");
    // Back to no date comparison after the picture, which leaves the typed name as the only
    // condition when OK is clicked.
    d.CBTLDate->setCurrentIndex(qtdNone);
    QTest::keyClicks(d.EPNimi, QStringLiteral("Tam"));
    Click(d.BtnOK);
  }});
  const IBOFilter filter = TFDlgQuickGrFilterWnd::CreateFilter(cid::IBOIsik, false);
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->BOClassID(), cid::IBOIsik);
  EXPECT_EQ(filter->Execute()->GetCount(), 2);  // Tamm and Tammik
  // The first filled field takes the focus next time; nothing filled gives no filter.
  EXPECT_EQ(store->GetSubStore(QStringLiteral("TFDlgQuickGrFilterWnd"))->GetString(QStringLiteral("Focused"), {}),
            QStringLiteral("EPNimi"));
  QString focused;
  OnModal<TFDlgQuickGrFilterWnd>({[&](TFDlgQuickGrFilterWnd& d) {
    // Read while the dialog is open, since the focus is gone once it closes. focusWidget() may be
    // null, which gives an empty name and fails the comparison below instead of crashing.
    focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    Click(d.BtnOK);
  }});
  EXPECT_EQ(TFDlgQuickGrFilterWnd::CreateFilter(cid::IBOIsik, false), nullptr);
  EXPECT_EQ(focused, QStringLiteral("EPNimi"));
  // A filled field followed by Cancel gives null, just like OK with nothing filled. A caller of
  // CreateFilter cannot tell the two apart and has to treat null as "no search".
  OnModal<TFDlgQuickGrFilterWnd>({[&](TFDlgQuickGrFilterWnd& d) {
    d.EENimi->setText(QStringLiteral("Mari"));
    d.reject();
  }});
  EXPECT_EQ(TFDlgQuickGrFilterWnd::CreateFilter(cid::IBOIsik, false), nullptr);
}

TEST_F(PersonDialogs, QuickSearchLoadIsTypedWithTheDecimalComma) {
  OnModal<TFDlgQuickGrFilterWnd>({[&](TFDlgQuickGrFilterWnd& d) {
    // The load field is disabled while no comparison is chosen, so one must be picked before
    // anything can be typed.
    d.cbKoormus->setCurrentIndex(3);  // "suurem kui"
    ASSERT_TRUE(d.SEKoormus->isEnabled());
    d.SEKoormus->setFocus();
    // Typing must replace the number already in the field. Without the selection the keys would be
    // inserted beside the old digits.
    d.SEKoormus->selectAll();
    QTest::keyClicks(d.SEKoormus, QStringLiteral("0,5"));
    // Leaving the field makes the spin box read the typed text and format it again: "0,5" becomes
    // the value 0.5 and is shown with two decimals as "0,50".
    QTest::keyClick(d.SEKoormus, Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(d.SEKoormus->value(), 0.5);
    EXPECT_EQ(d.SEKoormus->text(), QStringLiteral("0,50"));
    d.reject();
  }});
  EXPECT_EQ(TFDlgQuickGrFilterWnd::CreateFilter(cid::IBOIsik, false), nullptr);
}

TEST_F(PersonDialogs, QuickSearchOfAnnexesWithThePlanChoiceAndTheRolesFields) {
  // The role keeps the staff right but lacks two fields, the personal code and the load. The
  // dialog must answer by disabling just the inputs that would search by them.
  userSession.UserRights = RoleRights({rfTootajateHaldus}, test::FieldsWithout({coltIsikukood, coltKoormus}));
  OnModal<TFDlgQuickGrFilterWnd>({[&](TFDlgQuickGrFilterWnd& d) {
    EXPECT_TRUE(d.CBPlaan->isVisible());
    // Entry 0 of the box stands for no choice, so the comparison with the plan items starts at
    // entry 1.
    EXPECT_EQ(Items(d.CBPlaan).mid(1), QuickPlaanItems());
    EXPECT_EQ(d.CBTLDate->count(), 8);  // no "puudub" for annexes
    EXPECT_FALSE(d.EIKood->isEnabled());
    EXPECT_FALSE(d.cbKoormus->isEnabled());
    d.CBPlaan->setCurrentIndex(2);
    // Choosing a comparison enables the date field, which already holds the pinned today. That
    // date decides the two annexes expected at the end.
    d.CBTLDate->setCurrentIndex(qtdKehtib);
    EXPECT_TRUE(d.DETLDate->isEnabled());
    Shot(d, "quickgrfilter-plaan");
    // The plan was chosen only for the picture. Entry 0 takes it out again, so the filter counts
    // annexes by the date alone.
    d.CBPlaan->setCurrentIndex(0);
    Click(d.BtnOK);
  }});
  const IBOFilter filter = TFDlgQuickGrFilterWnd::CreateFilter(cid::IBOToolepinguLisa, true);
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->BOClassID(), cid::IBOToolepinguLisa);
  EXPECT_EQ(filter->Execute()->GetCount(), 2);  // the annexes of Mari and Ants valid today
}

// Runs the whole path of a parameter: a named term in a filter expression, an editor in the
// dialog, and the value written back into the same expression on OK.
TEST_F(PersonDialogs, FilterParametersAreAskedAndWrittenOnOk) {
  auto query = std::dynamic_pointer_cast<TTootajateFilterCore>(
      session.dm->CreateFilterFor(vix::opf::BOClassGUID(cid::IBOToolepinguLisa)));
  // SetParamName belongs to IFilterTerm, while AddTerm returns another interface, hence the cast.
  // The name is what makes a term a parameter: the two terms named below come back as two
  // parameters.
  auto named = [](const ITootajaFilterTermPtr& term, const char* name) {
    std::dynamic_pointer_cast<vix::opf::IFilterTerm>(term)->SetParamName(QString::fromUtf8(name));
  };
  auto root = query->GetTootajaRoot();
  // The terms start with values that the dialog has to replace, the date 40000 and an empty Amet.
  // Their order matters, because the editors and the parameters are addressed by index below: 0 is
  // the date, 1 is Amet.
  named(root->AddTerm(fmoTooleping, fopAlates, vix::opf::TVariant::OfDate(40000), vix::opf::ftoLTEq), "Kuupäev");
  named(root->AddTerm(fmoLepLisa, fopAmet, vix::opf::TVariant::Null(), vix::opf::ftoEq), "Amet");
  IBOFilter filter = vix::opf::NewBOOf<TBOFilter>(*session.dm);
  filter->BOClassID.Set(cid::IBOToolepinguLisa);
  filter->SetFilterExpression(query->GetRoot());
  vix::opf::TFilterParameterList params = filter->GetParameters();
  ASSERT_EQ(params.size(), 2U);

  const IBaseBO kokk = GetBOOf<TBOAmet>(*session.dm, test::kKokk);
  OnModal<TFDlgFilterParamsWnd>({[&](TFDlgFilterParamsWnd& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Filtri parameetrid"));
    const QList<QWidget*> editors = d.Editors();
    ASSERT_EQ(editors.size(), 2);
    auto* date = qobject_cast<TDateEdit*>(editors[0]);
    auto* amet = qobject_cast<TBOButtonEdit*>(editors[1]);
    ASSERT_TRUE(date && amet);
    EXPECT_EQ(date->width(), 100);
    EXPECT_GT(amet->width(), 100);
    EXPECT_EQ(QApplication::focusWidget(), date);
    date->SetDate(test::kPersonsToday);
    // The picker opens from within the outer dialog, so its function has to be prepared before the
    // button is triggered. The trigger returns only when the picker has closed.
    OnModal<TFDlgSelectBOWnd>({[&](TFDlgSelectBOWnd& picker) {
      picker.FocusListBO(kokk);
      // Brings the OK button in line with the row just focused, because a mouse click on a
      // disabled button does nothing.
      picker.UpdateOK();
      Click(picker.BtnOK);
    }});
    amet->Button(0)->trigger();
    EXPECT_EQ(amet->text(), QStringLiteral("Kokk"));
    Shot(d, "filterparams");
    Click(d.BtnOK);
  }});
  ASSERT_TRUE(context.FilterParamsDialog(nullptr, params));
  // The parameters are fetched from the filter again, not taken from the list given to the dialog.
  // This shows that the values reached the filter expression itself: today in place of 40000, and
  // the picked Kokk in place of null.
  const vix::opf::TFilterParameterList after = filter->GetParameters();
  EXPECT_EQ(after[0]->GetValue().ToDouble(), test::kPersonsToday);
  EXPECT_EQ(after[1]->GetValue().ToBO(), kokk);
}

TEST_F(PersonDialogs, PersonPickerRunsTheQuickSearch) {
  // One person found is the answer without a picker.
  OnModal<TFDlgQuickGrFilterWnd>({[&](TFDlgQuickGrFilterWnd& d) {
    // This name fits one person, so PickBO returns that person at once. No function for a picker
    // is prepared, as none may open.
    d.EPNimi->setText(QStringLiteral("Kask"));
    Click(d.BtnOK);
  }});
  const IBaseBO found = PickBO(vix::opf::BOClassGUID(cid::IBOIsik), QString(), nullptr);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->GetCaption(), QStringLiteral("Juta Kask 49001010003"));
}

TEST_F(PersonDialogs, DuplicatePersonalCodeIsRefusedAndOwnCodePasses) {
  IBaseBO uus;
  ASSERT_TRUE(session.dm->NewBO(vix::opf::BOClassGUID(cid::IBOIsik), uus));
  // Two functions for one showing of the dialog. The first clicks OK and is refused, so the dialog
  // stays open; the second then cancels it, which makes EditBO return false.
  OnModal<TFDlgBOIsikTLLWnd>({[&](TFDlgBOIsikTLLWnd& d) {
                                d.EENimi->setText(QStringLiteral("Uus"));
                                d.EPNimi->setText(QStringLiteral("Inimene"));
                                d.EIKood->setText(QStringLiteral("47001010001"));
                                Click(d.BtnOK);
                                EXPECT_TRUE(d.isVisible());  // stays open with the input
                              },
                              [&](TFDlgBOIsikTLLWnd& d) { d.reject(); }});
  EXPECT_FALSE(EditBO(PersonEditor(), uus, false));
  EXPECT_EQ(questions->messages,
            QStringList{QStringLiteral("Andmeid ei saa salvestada kuna isikukoodiga \"47001010001\" inimene on juba "
                                       "andmebaasis olemas: Mari Tamm")});
  // Mari's own code is of course in the database when she is saved again. The check must leave out
  // the person being edited, so the list of messages stays at the one refusal from above.
  OnModal<TFDlgBOIsikTLLWnd>({[&](TFDlgBOIsikTLLWnd& d) {
    EXPECT_EQ(d.VTList->topLevelItemCount(), 1);
    EXPECT_EQ(d.VTList->topLevelItem(0)->text(0), QStringLiteral("L-11"));
    EXPECT_EQ(d.VTList->topLevelItem(0)->text(1), QStringLiteral("01.01.2020"));
    Click(d.BtnOK);
  }});
  EXPECT_TRUE(EditBO(PersonEditor(), Person(test::kMari), false));
  EXPECT_EQ(questions->messages.size(), 1);
}

TEST_F(PersonDialogs, HiddenPersonalCodeIsNeitherShownNorWritten) {
  userSession.UserRights = RoleRights({rfTootajateHaldus}, test::FieldsWithout({coltIsikukood}));
  OnModal<TFDlgBOIsikTLLWnd>({[&](TFDlgBOIsikTLLWnd& d) {
    EXPECT_FALSE(d.EIKood->isEnabled());
    EXPECT_EQ(d.EIKood->text(), QString());
    d.EENimi->setText(QStringLiteral("Ants-Peeter"));
    Click(d.BtnOK);
    // A refused save leaves the dialog open, and the call that opened it would then wait on.
    // Closing it here turns that case into a reported failure instead of a hanging test.
    if (d.isVisible()) {  // refused: the check's error
      ADD_FAILURE() << questions->errors.join(u'|').toStdString();
      d.reject();
    }
  }});
  EXPECT_TRUE(EditBO(PersonEditor(), Person(test::kAnts), false));
  // Both columns are read together: the first name has to be the new one, while the code keeps its
  // stored value although its field was empty on saving.
  EXPECT_EQ(Db(QStringLiteral("SELECT Eesnimi || '/' || Isikukood FROM TAB_Isik WHERE UID = 904")),
            QStringLiteral("Ants-Peeter/37001010004"));
  // Puts the stored first name back for the tests that run after this one.
  test::PersonsDb().execute(QStringLiteral("UPDATE TAB_Isik SET Eesnimi = 'Ants' WHERE UID = 904"));
}

TEST_F(PersonDialogs, WithoutStaffRightTheDialogOnlyShows) {
  userSession.UserRights = RoleRights({});
  OnModal<TFDlgBOIsikTLLWnd>({[&](TFDlgBOIsikTLLWnd& d) {
    EXPECT_FALSE(d.BtnOK->isVisible());
    // The button text may carry an ampersand that marks its shortcut letter, so it is removed
    // before comparing.
    EXPECT_EQ(d.BtnCancel->text().remove(u'&'), QStringLiteral("Sulge"));
    EXPECT_EQ(d.ActEdiChild->text(), QStringLiteral("Ava"));
    EXPECT_TRUE(d.EENimi->isReadOnly());
    EXPECT_FALSE(d.ActAddChild->isEnabled());
    EXPECT_FALSE(d.ActDelChild->isEnabled());
    d.reject();
  }});
  // The last argument is the read-only flag. It is false here, so the role alone locks the dialog;
  // the second opening below passes true, where the flag alone does it.
  EditBO(PersonEditor(), Person(test::kJaan), false);
  // Opened read-only by an administrator: no typed input either.
  userSession.UserRights = nullptr;
  // Starts as false so that the test also fails if the dialog never opens and the function never
  // runs.
  bool readOnly = false;
  OnModal<TFDlgBOIsikTLLWnd>({[&](TFDlgBOIsikTLLWnd& d) {
    readOnly = d.EENimi->isReadOnly() && d.EIKood->isReadOnly();
    d.reject();
  }});
  EditBO(PersonEditor(), Person(test::kJaan), true);
  EXPECT_TRUE(readOnly);
}

TEST_F(PersonDialogs, ContractsAddedAfterTheSaveQuestionAndDeletedWithNoAsDefault) {
  IBaseBO uus;
  ASSERT_TRUE(session.dm->NewBO(vix::opf::BOClassGUID(cid::IBOIsik), uus));
  // Taken before the dialog opens, to prove that answering No to the save question adds no row.
  const int before = test::PersonsDb().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_Isik"));
  bool screenOpened = false;
  OnModal<TFDlgBOIsikTLLWnd>({[&](TFDlgBOIsikTLLWnd& d) {
                                EXPECT_FALSE(d.ActAddChild->isEnabled());
                                d.EENimi->setText(QStringLiteral("Peeter"));
                                d.EPNimi->setText(QStringLiteral("Puu"));
                                d.EIKood->setText(QStringLiteral("35001010005"));
                                EXPECT_TRUE(d.ActAddChild->isEnabled());
                                questions->answer = false;
                                d.ActAddChild->trigger();  // No: nothing written
                                EXPECT_EQ(test::PersonsDb().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_Isik")),
                                          before);
                                // With Yes the new person is saved first and the contract screen
                                // opens after it, so the function for that screen must be ready
                                // before the action is triggered.
                                questions->answer = true;
                                OnModal<TFDlgToolepingEkrWnd>({[&](TFDlgToolepingEkrWnd& screen) {
                                  screenOpened = true;
                                  screen.reject();
                                }});
                                d.ActAddChild->trigger();
                              },
                              [&](TFDlgBOIsikTLLWnd& d) { d.reject(); }});
  EditBO(PersonEditor(), uus, false);
  EXPECT_TRUE(screenOpened);
  EXPECT_EQ(questions->confirms.first(), SavePersonFirstQuestion());
  // Saved by the question, kept although the dialog was cancelled.
  EXPECT_EQ(test::PersonsDb().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_Isik WHERE Isikukood = '35001010005'")),
            1);
  // Removes the saved person, so later tests find the same set of persons.
  test::PersonsDb().execute(QStringLiteral("DELETE FROM TAB_Isik WHERE Isikukood = '35001010005'"));

  // Two contracts; deleting one asks with No as the default.
  questions->answer = false;
  OnModal<TFDlgBOIsikTLLWnd>({[&](TFDlgBOIsikTLLWnd& d) {
    EXPECT_EQ(d.VTList->topLevelItemCount(), 2);
    Shot(d, "isiktll");
    // The delete action works on the current row, so one has to be selected first.
    d.VTList->setCurrentItem(d.VTList->topLevelItem(0));
    d.ActDelChild->trigger();
    EXPECT_EQ(d.VTList->topLevelItemCount(), 2);
    d.reject();
  }});
  EditBO(PersonEditor(), Person(test::kJaan), false);
  // Questions with No as the default are recorded in a list of their own. An entry here proves
  // which kind was asked, not only that there was one.
  ASSERT_EQ(questions->confirmsDefaultNo.size(), 1);
  EXPECT_TRUE(questions->confirmsDefaultNo[0].startsWith(QStringLiteral("Kas tõesti soovid töölepingut \"")));
  EXPECT_EQ(test::PersonsDb().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_Tooleping WHERE Isik = 902")), 2);
}

TEST_F(PersonDialogs, RegisterShowsWhatTheSearchFound) {
  int searches = 0;
  bool cancel = false;
  // Replaces the search dialog with a fixed answer, so the register opens without user input. The
  // locals are captured by reference: setting cancel later changes what the next window gets, and
  // null stands for a cancelled search.
  context.PersonQuickSearch = [&]() -> vix::opf::IFilterPtr {
    ++searches;
    if (cancel) return nullptr;
    TQuickGrFilterFields f;
    f.Perenimi = QStringLiteral("Tam");
    return QuickGrFilter(*session.dm, cid::IBOIsik, f)->CreateFilter();
  };
  {
    TFDlgIsikuteRegisterWnd wnd;
    // Counted before show(), so the search belongs to the construction of the window.
    EXPECT_EQ(searches, 1);  // opening runs the search
    wnd.show();
    // The window finishes its setup in the event loop after show(). The list must not be read
    // before that.
    ASSERT_TRUE(SpinUntil([&] { return wnd.IsInitialized(); }));
    EXPECT_EQ(wnd.windowTitle(), QStringLiteral("Töötajad"));
    EXPECT_EQ(wnd.VTList->model()->rowCount(), 2);
    EXPECT_TRUE(Headers(wnd.VTList).contains(QStringLiteral("Isikukood")));
    // The search button sits on the toolbar at the default size, not behind its overflow.
    EXPECT_TRUE(wnd.BtnFind->isVisible());
    // The persons are no name hierarchy: the switch of the view is off, on the toolbar too,
    // its shortcut leaves the list flat, and a reload keeps it off.
    const auto switchOff = [&](const char* when) {
      EXPECT_FALSE(wnd.ActIsTreeList->isEnabled()) << when;
      const QWidget* button = wnd.ToolBar->widgetForAction(wnd.ActIsTreeList);
      ASSERT_NE(button, nullptr) << when;
      EXPECT_FALSE(button->isEnabled()) << when;
      EXPECT_EQ(wnd.ActIsTreeList->text(), QStringLiteral("Näita struktuurina")) << when;
    };
    switchOff("opened");
    wnd.VTList->setFocus();
    QTest::keyClick(wnd.VTList, Qt::Key_M, Qt::ControlModifier);
    EXPECT_FALSE(wnd.ColumnManager()->IsTree());
    switchOff("after Ctrl+M");
    wnd.ActRefresh->trigger();
    switchOff("reloaded");
    // The personal code's column holds the 11 digits whole.
    const int code = ColumnOf(wnd.VTList, QStringLiteral("Isikukood"));
    ASSERT_GE(code, 0);
    for (int row = 0; row < wnd.VTList->model()->rowCount(); ++row)
      EXPECT_TRUE(ShownWhole(*wnd.VTList, wnd.VTList->model()->index(row, code)))
          << wnd.VTList->model()->index(row, code).data().toString().toStdString();
    Shot(wnd, "isikuteregister");
    // Delete asks the exact question; No keeps the row.
    wnd.VTList->setCurrentIndex(wnd.VTList->model()->index(0, 0));
    // Kept before the delete, because the expected question contains this caption.
    const QString caption = wnd.GetCurrentBO()->GetCaption();
    wnd.ActDeleteExecute();
    EXPECT_EQ(questions->confirms.last(),
              QStringLiteral("Kas tõesti soovid isikut \"") + caption + QStringLiteral("\" kustutada?"));
    EXPECT_EQ(wnd.VTList->model()->rowCount(), 2);
  }
  // Cancelled: an empty register where a new person is added and shown alone.
  cancel = true;
  // The first window was destroyed at the end of its block. This one runs its own search, which
  // now returns null.
  TFDlgIsikuteRegisterWnd wnd;
  wnd.show();
  ASSERT_TRUE(SpinUntil([&] { return wnd.IsInitialized(); }));
  EXPECT_EQ(wnd.VTList->model()->rowCount(), 0);
  OnModal<TFDlgBOIsikTLLWnd>({[&](TFDlgBOIsikTLLWnd& d) {
    d.EENimi->setText(QStringLiteral("Liis"));
    d.EPNimi->setText(QStringLiteral("Lepp"));
    d.EIKood->setText(QStringLiteral("46001010006"));
    Click(d.BtnOK);
    if (d.isVisible()) {  // refused: the check's error
      ADD_FAILURE() << questions->errors.join(u'|').toStdString();
      d.reject();
    }
  }});
  // Opens the person dialog prepared above. The saved person must then appear as the only row,
  // although no search found her.
  wnd.ActAddExecute();
  ASSERT_EQ(wnd.VTList->model()->rowCount(), 1);
  EXPECT_EQ(wnd.GetCurrentBO()->GetCaption(), QStringLiteral("Liis Lepp 46001010006"));
  test::PersonsDb().execute(QStringLiteral("DELETE FROM TAB_Isik WHERE Perenimi = 'Lepp'"));
}

// The lists of persons, contracts and annexes open with their fixed-length fields' columns
// (the 11-digit personal code, the days) wide enough for every value.
TEST_F(PersonDialogs, FixedLengthColumnsShowTheirValuesWhole) {
  // Each class with the captions of its columns whose values have a fixed length. These are looked
  // up by caption, so a renamed column fails the test instead of being passed over.
  const struct {
    int classId;
    QStringList fixed;
  } lists[] = {
      {cid::IBOIsik, {QStringLiteral("Isikukood")}},
      {cid::IBOTooleping,
       {QStringLiteral("Isikukood"), QStringLiteral("Leping alates"), QStringLiteral("Leping kuni")}},
      {cid::IBOToolepinguLisa,
       {QStringLiteral("Isikukood"), QStringLiteral("Lep.lisa alates"), QStringLiteral("Lep.lisa kuni")}},
  };
  for (const auto& list : lists) {
    QTreeView view;
    // A fresh, empty store for each list, so the widths measured are the defaults and not saved
    // ones.
    auto manager = NewColumnManagerForClass(list.classId, std::make_shared<vix::lib::TSetupStore>());
    manager->SetTree(&view);
    manager->SetListProvider(
        [&](TVTColumnManager&) { return session.dm->CreateFilterFor(vix::opf::BOClassGUID(list.classId))->Execute(); });
    view.resize(900, 300);
    view.show();
    ASSERT_GT(view.model()->rowCount(), 1) << list.classId;
    for (const QString& caption : list.fixed) {
      const int column = ColumnOf(&view, caption);
      ASSERT_GE(column, 0) << caption.toStdString();
      EXPECT_FALSE(view.header()->isSectionHidden(column)) << caption.toStdString();
      // An empty cell fits any width, so a column without values would pass unnoticed. Counting
      // the filled cells makes sure at least one real value was measured.
      int filled = 0;
      for (int row = 0; row < view.model()->rowCount(); ++row) {
        const QModelIndex cell = view.model()->index(row, column);
        filled += !cell.data().toString().isEmpty();
        EXPECT_TRUE(ShownWhole(view, cell)) << caption.toStdString() << " " << cell.data().toString().toStdString()
                                            << " in " << view.header()->sectionSize(column) << " px";
      }
      EXPECT_GT(filled, 0) << caption.toStdString();
    }
  }
}

TEST_F(PersonDialogs, RoleWithoutPersonalCodeSeesNoSuchColumn) {
  userSession.UserRights = RoleRights({rfTootajateHaldus}, test::FieldsWithout({coltIsikukood}));
  context.PersonQuickSearch = [&]() -> vix::opf::IFilterPtr {
    TQuickGrFilterFields f;
    f.Perenimi = QStringLiteral("Tam");
    return QuickGrFilter(*session.dm, cid::IBOIsik, f)->CreateFilter();
  };
  TFDlgIsikuteRegisterWnd wnd;
  wnd.show();
  ASSERT_TRUE(SpinUntil([&] { return wnd.IsInitialized(); }));
  EXPECT_FALSE(Headers(wnd.VTList).contains(QStringLiteral("Isikukood")));
  // A column that must be there is checked as well; otherwise an empty header list would satisfy
  // the check above.
  EXPECT_TRUE(Headers(wnd.VTList).contains(QStringLiteral("Perenimi")));
  // The person picker over the two found persons.
  QStringList pickerHeaders;
  OnModal<TFDlgSelectBOWnd>({[&](TFDlgSelectBOWnd& picker) {
    pickerHeaders = Headers(picker.VTList);
    picker.reject();
  }});
  // Two persons match, so this time the picker does open, and cancelling it returns null.
  EXPECT_EQ(PickBO(vix::opf::BOClassGUID(cid::IBOIsik), QString(), nullptr), nullptr);
  // Guards the next check, which would also hold for a list left empty because the picker never
  // opened.
  EXPECT_FALSE(pickerHeaders.isEmpty());
  EXPECT_FALSE(pickerHeaders.contains(QStringLiteral("Isikukood")));
}

}  // namespace
}  // namespace qor
