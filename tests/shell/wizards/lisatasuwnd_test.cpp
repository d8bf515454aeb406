// The extra-pay wizard's window offscreen over a real database: the pages a user steps
// through with their controls, the zero-amount question, the run, and the main window's
// "Määra lisatasu".
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "model/bofilter.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "shell/edits/boedit.h"
#include "shell/edits/dateedit.h"
#include "shell/lists/incsearch.h"
#include "shell/main/fqormainwnd.h"
#include "shell/pickers/comndatadlg.h"
#include "shell/pickers/dlgselectbo.h"
#include "shell/shellfixture.h"
#include "shell/wizards/wizardwindowtest.h"
#include "shell/wizards/wizlisatasu.h"
#include "support/shorthand.h"
#include "views/base/mainwndui.h"
#include "views/main/mainwndmodel.h"
#include "views/wizards/wizardfixture.h"
#include "views/wizards/wizlisatasu.h"

namespace qor {
namespace {

using test::WizardSession;
using vix::test::Day;

// Sets up the data, user session and picker that the extra-pay wizard needs. Each test calls Seed
// with its own base, because the ids written to the database are derived from it: base 270000
// gives the kind 270040. Seed has to run before a wizard or main window is built, since both work
// from the session or the data manager it prepares.
class LisatasuWindows : public test::WizardWindowTest {
 protected:
  // The people of `base` with the extra-pay kind base + 40 "Lisatasu <id>".
  test::TWizardPeople Seed(WizardSession& s, int base) {
    // The seeded people supply the filter that the wizard's list of contracts is built from.
    const test::TWizardPeople p = test::SeedPeople(s, base);
    // Both places marked %1 are filled by the one arg call, so id and name carry the same number,
    // for example 270040 and "Lisatasu 270040". The tests later expect this text in the kind's
    // field.
    test::WizardDb().execute(
        QStringLiteral("INSERT INTO TAB_LisatasuLiik (UID, Name) VALUES (%1, 'Lisatasu %1')").arg(base + 40));
    context.PickBOFromList = PickBOFromListDlg;  // the program's picker
    // The session must share the data manager of this test's WizardSession, so that the windows
    // and the test's own lookups work on the same objects.
    userSession.DataManager = s.dm;
    userSession.UserRights = std::make_shared<TUserRights>(test::RightsOf(test::AllFlags()));
    return p;
  }
  TWizardLaunch OnDay(WizardSession& s, vix::TIntDate day, int filter) {
    // The one day serves as both dates of the launch. The callback returns a fixed date, so the
    // result doesn't depend on the day the tests are run.
    return {QStringLiteral("mmiWizLisatasu"), day, day, vix::opf::GetBOOf<TBOFilter>(*s.dm, filter),
            [] { return QDate(2024, 4, 10); }};
  }
  // The kind chosen as its picker would (the model's value shown again).
  static void ChooseKind(TFDlgWizLisatasuWnd& w, WizardSession& s, int kind) {
    // Setting the model alone leaves the page to be refreshed, hence the PageShown call that
    // follows. This shortcut is for tests that don't exercise the picker itself.
    w.LisatasuModel().SetTasuliik(vix::opf::GetBOOf<TBOLisatasuLiik>(*s.dm, kind));
    w.PageShown(w.TSSetup, true);
  }
};

TEST_F(LisatasuWindows, ThroughItsPages) {
  WizardSession s;
  const test::TWizardPeople p = Seed(s, 270000);
  TFDlgWizLisatasuWnd w(OnDay(s, Day(2024, 3, 5), p.filter));
  Show(w);
  EXPECT_EQ(w.windowTitle(), "Lisatasu määramine");
  EXPECT_EQ(w.TxtHelp->text(), "Palun sisesta lisatasu andmed mida soovid graafikusse lisada.");
  EXPECT_EQ(w.DEDate->Date(), Day(2024, 3, 5));
  ASSERT_EQ(w.CBTooHLiik->count(), 3);
  EXPECT_EQ(w.CBTooHLiik->currentText(), "fikseeritud tunnid");
  EXPECT_TRUE(w.ETooH->isEnabled());
  EXPECT_FALSE(w.CETooHTingimus->isVisible());
  // The hours kind decides which control is usable: fixed hours take a typed length, while
  // lthPaeval disables that field and shows the condition field instead.
  w.CBTooHLiik->setCurrentIndex(lthPaeval);
  EXPECT_FALSE(w.ETooH->isEnabled());
  EXPECT_TRUE(w.CETooHTingimus->isVisible());
  EXPECT_EQ(w.CETooHTingimus->text(), "Töötunnid");
  // Back to fixed hours, because the length typed further down needs the enabled field.
  w.CBTooHLiik->setCurrentIndex(lthFixed);
  w.UpdateStepActions();
  EXPECT_FALSE(w.ActOK->isEnabled());  // no kind
  // A typed character opens the kinds' picker with it as the search text.
  QString search;
  // Fetched through the same data manager as the wizard's, so the picker can be told to focus this
  // very kind.
  const vix::opf::IBaseBO kind = vix::opf::GetBOOf<TBOLisatasuLiik>(*s.dm, 270040);
  // The handler has to be in place before the key press, as the picker is modal and is answered
  // while it is open. It notes the search text, closes the search popup, focuses the kind and
  // accepts.
  OnModal<TFDlgSelectBOWnd>({[&](TFDlgSelectBOWnd& picker) {
    if (picker.SearchPopup()) {
      search = picker.SearchPopup()->EOtsitav->text();
      picker.SearchPopup()->CloseSearch(false);
    }
    picker.FocusListBO(kind);
    picker.UpdateOK();
    picker.ActOK->trigger();
    // If OK was disabled the picker would still be open and the test would hang in it. Rejecting
    // lets the test go on and fail on the empty kind field.
    if (picker.isVisible()) picker.reject();
  }});
  w.CETasu->setFocus();
  QTest::keyClick(w.CETasu, Qt::Key_L);
  EXPECT_EQ(questions->errors, QStringList());
  EXPECT_EQ(search, "l");
  EXPECT_EQ(w.CETasu->text(), "Lisatasu 270040");
  w.UpdateStepActions();
  EXPECT_TRUE(w.ActOK->isEnabled());

  // No amount: the question, and No stays.
  w.ETooH->setText("1:15");
  // With the amount blank, Next asks first. The recorded question is answered with No, so the
  // wizard must still be on the setup page.
  Next(w);
  EXPECT_EQ(questions->confirms,
            QStringList{"Lisatasu summa on sisestamata. Kas soovid lisada lisatasu mille summa on null?"});
  EXPECT_EQ(w.CurrentPage(), w.TSSetup);
  // The amount is typed with a decimal comma. It comes back as "12,50" on the confirmation page
  // and as 12.5 in the table.
  w.ESumma->setText("12,5");
  Next(w);
  ASSERT_EQ(w.CurrentPage(), w.TSItems);
  EXPECT_EQ(w.TxtHelp->text(), "Palun vali töölepingud mille soovid lisatasu määrata.");
  ASSERT_EQ(w.VTLeps->topLevelItemCount(), 2);  // the annexes valid on the day
  // Ticks both annexes, which is why the final count of stored rows is two.
  w.pmiSelAll->trigger();

  Next(w);
  ASSERT_EQ(w.CurrentPage(), w.TSTingimus);
  EXPECT_EQ(w.TxtHelp->text(), "Palun määra mis tingimustel soovid lisatasu lisada.");
  EXPECT_TRUE(w.ChBOnTooH->isChecked());
  EXPECT_FALSE(w.ChBNoTooH->isChecked());
  EXPECT_TRUE(w.RBSkip->isChecked());
  // With both conditions off no contract could qualify, so the page must not let the user go on.
  w.ChBOnTooH->setChecked(false);
  w.UpdateStepActions();
  EXPECT_FALSE(w.ActOK->isEnabled());
  // Both conditions are now on, so the confirmation text speaks of all chosen contracts.
  w.ChBNoTooH->setChecked(true);
  w.ChBOnTooH->setChecked(true);
  // The radio button writes straight to the model, without waiting for the page to be left.
  w.RBReplace->setChecked(true);
  EXPECT_EQ(w.LisatasuModel().Olemas(), ltoReplace);

  Next(w);
  ASSERT_EQ(w.CurrentPage(), w.TSConfirm);
  EXPECT_EQ(w.ActOK->text(), "OK");
  EXPECT_EQ(w.InfKuup->text(), "5. märts 2024");
  EXPECT_EQ(w.InfTasu->text(), "Lisatasu 270040");
  EXPECT_EQ(w.InfSumma->text(), "12,50");
  EXPECT_EQ(w.InfTooH->text(), "1:15");
  EXPECT_EQ(w.TxtTingimus->text(),
            "Lisatasu lisatakse kõikidele valitud töölepingutele. Kui töötajal juba on sellel kuupäeval sama "
            "tasuliigiga lisatasu siis asendatakse olemasolev lisatasu uuega");
  // On the last page the same action runs the wizard, and the dialog closes as accepted.
  Next(w);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_TRUE(questions->errors.isEmpty());
  // One row is expected for each ticked annex. The typed length 1:15 is stored in minutes: 1 * 60
  // + 15 = 75.
  EXPECT_EQ(test::WizardDb().queryInt(
                QStringLiteral("SELECT COUNT(*) FROM TAB_Lisatasu WHERE Lisatasu = 270040 AND Kuupaev = :D AND "
                               "TooH = 75 AND Summa = 12.5"),
                {{u"D", Day(2024, 3, 5)}}),
            2);
}

// The menu item opens the wizard on the shown month's first day when today lies elsewhere.
TEST_F(LisatasuWindows, TheMenuOpensItOnTheShownMonth) {
  WizardSession s;
  Seed(s, 270100);
  TFQORMainWnd main(userSession, s.conn);
  // The launch date comes from the month shown here, so March 2024 must give 1 March.
  main.Model()->SetCurMonth(2024, 3);
  QString title;
  vix::TIntDate day = vix::NoDate;
  // Registered before the menu item is triggered, since the wizard is modal. If it never opened,
  // the title would stay empty and the day NoDate, and both checks would fail.
  OnModal<TFDlgWizLisatasuWnd>({[&](TFDlgWizLisatasuWnd& d) {
    title = d.windowTitle();
    day = d.DEDate->Date();
    d.reject();
  }});
  main.MenuItem(QStringLiteral("mmiWizLisatasu"))->trigger();
  EXPECT_EQ(title, "Lisatasu määramine");
  EXPECT_EQ(day, Day(2024, 3, 1));
}

// Once the wizard has closed, the main window has the keyboard again, also when its last
// box left no window active.
TEST_F(LisatasuWindows, TheMainWindowHasTheKeyboardAfterIt) {
  WizardSession s;
  Seed(s, 270300);
  TFQORMainWnd main(userSession, s.conn);
  main.show();
  // The main window finishes its setup after show, so the wizard is opened only once that is done.
  ASSERT_TRUE(SpinUntil([&] { return main.IsInitialized(); }));
  OnModal<TFDlgWizLisatasuWnd>({[&](TFDlgWizLisatasuWnd& d) {
    // Leaves the application with no active window just before the wizard closes, which is the
    // state the main window has to recover from.
    QApplication::setActiveWindow(nullptr);
    d.reject();
  }});
  main.MenuItem(QStringLiteral("mmiWizLisatasu"))->trigger();
  // Activation may arrive through later events, so it is waited for, up to two seconds, instead of
  // being read at once.
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &main; }, 2000));
}

// For review, not asserted: with QOR_SCREENSHOT_DIR set, every page of the wizard is grabbed
// there as lisatasu-<page>.png.
TEST_F(LisatasuWindows, Screenshots) {
  const QString dir = qEnvironmentVariable("QOR_SCREENSHOT_DIR");
  // Skips before any database session is opened.
  if (dir.isEmpty()) GTEST_SKIP() << "QOR_SCREENSHOT_DIR not set";
  WizardSession s;
  const test::TWizardPeople p = Seed(s, 270200);
  const auto grab = [&](QWidget& w, const QString& name) {
    // Lets pending layout and paint events finish, so the picture shows the page as a user would
    // see it.
    QCoreApplication::processEvents();
    w.grab().save(dir + u'/' + name + QStringLiteral(".png"));
  };
  TFDlgWizLisatasuWnd w(OnDay(s, Day(2024, 3, 5), p.filter));
  Show(w);
  ChooseKind(w, s, 270240);
  // A filled amount keeps Next from stopping at the zero-amount question.
  w.ESumma->setText("12,5");
  w.CBTooHLiik->setCurrentIndex(lthAlgavad);
  grab(w, QStringLiteral("lisatasu-1"));
  Next(w);
  // One ticked contract is enough to move on. The test ends on the confirmation page without
  // another Next, so no extra pay is written.
  w.VTLeps->topLevelItem(0)->setCheckState(0, Qt::Checked);
  grab(w, QStringLiteral("lisatasu-2"));
  Next(w);
  w.RBReplace->setChecked(true);
  grab(w, QStringLiteral("lisatasu-3"));
  Next(w);
  grab(w, QStringLiteral("lisatasu-4"));
}

}  // namespace
}  // namespace qor
