// "Graafiku sünteesimine" offscreen over a real database: the setup page's controls and
// completeness, the pages to the run into the schedule, the main window's "Sünteesi
// graafik", and (for review) a picture of every page.
#include <QComboBox>
#include <QLabel>
#include <QTreeWidget>

#include "model/registers.h"
#include "opf/dm.h"
#include "schedule/bogrmerge.h"
#include "shell/edits/boedit.h"
#include "shell/edits/dateedit.h"
#include "shell/main/fqormainwnd.h"
#include "shell/wizards/wizardwindowtest.h"
#include "shell/wizards/wizsynteesigr.h"
#include "views/main/mainwndmodel.h"
#include "views/wizards/synteesifixture.h"
#include "views/wizards/wizsynteesigr.h"

namespace qor {
namespace {

using test::WizardSession;
using vix::test::Day;

// Drives the schedule synthesis wizard from its setup page to the stored shifts. Choose fills the
// setup page in one go, as the page is complete only with its plans, rules and merge mode given.
// The tests then step on with Next, or open the wizard from the main window's menu.
class SynteesiGrWindows : public test::WizardWindowTest {
 protected:
  // The plans and the rule set chosen as the pickers would, the merge mode by its combo.
  static void Choose(WizardSession& s, TDlgWizSynteesiGrWnd& w, const test::TSynthesisPeople& x, int mode) {
    // The window hands out its model as the base type, so the cast is needed to reach the setters
    // for the plans and rules.
    auto& m = static_cast<TSynteesiGrWizardModel&>(w.Model());
    m.SetSrcPlan(vix::opf::GetBOOf<TBOSnapshotName>(*s.dm, test::kEelarve));
    m.SetSrcLogi(vix::opf::GetBOOf<TBOSnapshotName>(*s.dm, test::kVaru));
    m.SetSynRule(x.rules);
    // Shows the values just set in the model. The merge mode is chosen afterwards through its
    // combo box, so that control's own handling is exercised.
    w.PageShown(w.TSSetup, true);
    w.cbOnConflict->setCurrentIndex(mode);
  }
};

TEST_F(SynteesiGrWindows, ThroughItsPagesIntoTheSchedule) {
  WizardSession s;
  const test::TSynthesisPeople x = test::SeedSynthesis(s, 914500);
  Enter(s);
  TDlgWizSynteesiGrWnd w(March(s, "mmiSynteesiGr", x.p.filter));
  Show(w);
  EXPECT_EQ(w.windowTitle(), "Graafiku sünteesimine");
  EXPECT_EQ(w.TxtHelp->text(), "Palun vali milliste planeeringute ja reeglite põhjal graafik sünteesida.");
  EXPECT_EQ(w.DEAlates->Date(), Day(2024, 3, 1));
  EXPECT_EQ(w.DEKuni->Date(), Day(2024, 3, 31));
  EXPECT_EQ(w.ceDestPlan->text(), "Graafik");
  EXPECT_TRUE(w.ceSrcPlan->text().isEmpty());
  EXPECT_TRUE(w.ceRules->text().isEmpty());
  ASSERT_EQ(w.cbOnConflict->count(), 5);
  EXPECT_EQ(w.cbOnConflict->itemText(0), "ignoreeri uut graafikut, säilita olemasolev");
  // No merge mode is preselected, so the user has to make this choice before going on.
  EXPECT_EQ(w.cbOnConflict->currentIndex(), -1);
  w.UpdateStepActions();
  EXPECT_FALSE(w.ActOK->isEnabled());

  // Fills everything that was missing. The dates already came with the launch.
  Choose(s, w, x, 3);
  EXPECT_EQ(w.ceSrcPlan->text(), "Eelarve");
  EXPECT_EQ(w.ceSrcLogi->text(), "Varu");
  w.UpdateStepActions();
  EXPECT_TRUE(w.ActOK->isEnabled());
  // No explicit UpdateStepActions here: editing the date must refresh the forward button by
  // itself, both when the range becomes invalid and when it is mended.
  w.DEKuni->SetDate(Day(2024, 2, 28));  // before the start: not complete
  EXPECT_FALSE(w.ActOK->isEnabled());
  w.DEKuni->SetDate(Day(2024, 3, 31));
  EXPECT_TRUE(w.ActOK->isEnabled());

  Next(w);
  ASSERT_EQ(w.CurrentPage(), w.TSItems);
  EXPECT_EQ(w.TxtHelp->text(), "Palun vali töölepingud millele soovid graafikut luua.");
  ASSERT_EQ(w.VTLeps->topLevelItemCount(), 3);
  // Only one of the three contracts is ticked, so the confirmation must speak of one and the
  // shifts are looked for under lepB.
  w.VTLeps->topLevelItem(2)->setCheckState(0, Qt::Checked);  // Aadu
  Next(w);
  ASSERT_EQ(w.CurrentPage(), w.TSConfirm);
  EXPECT_TRUE(w.txtConfirm->text().contains("reeglite järgi 1 töölepingule."));
  Next(w);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  // Read back from the database after the run, which shows that the wizard stored its result and
  // did not merely close as accepted.
  EXPECT_EQ(test::ShiftsOf(x.p.lepB, 0), QStringList({"5@480+480", "10@480+480"}));
  EXPECT_TRUE(questions->errors.isEmpty());
}

TEST_F(SynteesiGrWindows, TheMenuItemOpensItWithTheShownMonth) {
  WizardSession s;
  Enter(s);
  TFQORMainWnd main(userSession, s.conn);
  main.Model()->SetCurMonth(2024, 3);
  QString title;
  // Start values that can't match the expected dates, so the test fails if the wizard never opens.
  vix::TIntDate alates = vix::NoDate, kuni = vix::NoDate;
  // Set before the trigger because the wizard is modal. It reads the dates and rejects, so nothing
  // is synthesised.
  OnModal<TDlgWizSynteesiGrWnd>({[&](TDlgWizSynteesiGrWnd& d) {
    title = d.windowTitle();
    alates = d.DEAlates->Date();
    kuni = d.DEKuni->Date();
    d.reject();
  }});
  // Checked first, as the next line follows the returned pointer.
  ASSERT_TRUE(main.MenuItem(QStringLiteral("mmiSynteesiGr")));
  main.MenuItem(QStringLiteral("mmiSynteesiGr"))->trigger();
  EXPECT_EQ(title, "Graafiku sünteesimine");
  EXPECT_EQ(alates, Day(2024, 3, 1));
  EXPECT_EQ(kuni, Day(2024, 3, 31));
}

// For review, not asserted: with QOR_SCREENSHOT_DIR set, every page as synteesigr-<page>.png.
TEST_F(SynteesiGrWindows, Screenshots) {
  const QString dir = qEnvironmentVariable("QOR_SCREENSHOT_DIR");
  // Leaves before the people and plans are seeded.
  if (dir.isEmpty()) GTEST_SKIP() << "QOR_SCREENSHOT_DIR not set";
  WizardSession s;
  const test::TSynthesisPeople x = test::SeedSynthesis(s, 914600);
  Enter(s);
  const auto grab = [&](QWidget& w, int page) {
    QCoreApplication::processEvents();
    w.grab().save(dir + QStringLiteral("/synteesigr-%1.png").arg(page));
  };
  TDlgWizSynteesiGrWnd w(March(s, "mmiSynteesiGr", x.p.filter));
  Show(w);
  // The setup page must be complete, or the first Next would not leave it.
  Choose(s, w, x, 3);
  w.UpdateStepActions();
  grab(w, 1);
  Next(w);
  // Every contract is ticked, both for the picture and so that the confirmation page can be
  // reached.
  for (int i = 0; i < w.VTLeps->topLevelItemCount(); ++i) w.VTLeps->topLevelItem(i)->setCheckState(0, Qt::Checked);
  grab(w, 2);
  Next(w);
  // The test stops at the confirmation page. One more Next would run the synthesis.
  grab(w, 3);
}

}  // namespace
}  // namespace qor
