// The template-schedule wizards' windows offscreen over a real database: the pages of
// "Graafiku loomine" with its day list, subunit rule and filled preview, "Jätka
// tüüpgraafikuid" with its choices and confirmation, and the main window's "Tegevused".
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTreeWidget>

#include "model/bofilter.h"
#include "opf/dm.h"
#include "schedule/botyypgr.h"
#include "shell/edits/boedit.h"
#include "shell/edits/dateedit.h"
#include "shell/main/fqormainwnd.h"
#include "shell/shellfixture.h"
#include "shell/wizards/wizardwindowtest.h"
#include "shell/wizards/wiztyypgr.h"
#include "support/shorthand.h"
#include "support/tyypitems.h"
#include "views/base/mainwndui.h"
#include "views/main/mainwndmodel.h"
#include "views/wizards/wizardfixture.h"
#include "views/wizards/wiztyypgr.h"

namespace qor {
namespace {

using test::WizardSession;
using vix::test::Day;

// Monday to Friday, used for the template as a whole and for each of its shifts, so weekends stay
// empty.
const TTyypGrOptions kWeekdays{tgoEsmaspaev, tgoTeisipaev, tgoKolmapaev, tgoNeljapaev, tgoReede};

// Takes the two template-schedule wizards through their pages, using a small template saved to the
// database. Each test passes its own base, from which the ids of people, category and template
// name are derived, so the tests don't collide in the shared database.
class TyypGrWindows : public test::WizardWindowTest {
 protected:
  // A two-day Monday-to-Friday template: day 1 a day shift, day 2 a day and an evening shift.
  static IBOTyypgraafik Template(WizardSession& s, int base) {
    // The category must exist before the template that refers to it. Base 914000 gives the
    // category 914080 named "T914080".
    test::WizardDb().execute(
        QStringLiteral("INSERT INTO TAB_TyypGrCategory (UID, Name) VALUES (%1, 'T%1')").arg(base + 80));
    auto t = test::NewTemplate(*s.dm, QStringLiteral("Kaks päeva %1").arg(base), base + 80, 2, kWeekdays);
    // Shifts are given as start and length in minutes: 480 and 480 mean 08:00 to 16:00.
    test::NewGrItem(*s.dm, t, 1, 480, 480, test::kPaev, kWeekdays);
    // 420 and 300 give 07:00 to 12:00, and the next shift's 1080 and 240 give 18:00 to 22:00. The
    // preview shows both for a second day.
    test::NewGrItem(*s.dm, t, 2, 420, 300, test::kPaev, kWeekdays);
    test::NewGrItem(*s.dm, t, 2, 1080, 240, test::kPaev, kWeekdays);
    // Saved before it is returned, because the wizards read it through the database and the tests
    // store its id in other rows.
    t->Save();
    return t;
  }
};

TEST_F(TyypGrWindows, GraafikuLoomineThroughItsPages) {
  WizardSession s;
  const test::TWizardPeople p = test::SeedPeople(s, 914000);
  Enter(s);
  TFDlgWizTyypGrWnd w(March(s, "mmiTyypGrGr", p.filter));
  Show(w);
  EXPECT_EQ(w.windowTitle(), "Graafiku loomine");
  EXPECT_EQ(w.TxtHelp->text(), "Palun vali kuupäevade vahemik ja tüüpgraafik mille alusel graafik luua.");
  EXPECT_EQ(w.LabTyypGr->text(), "&Tüüpgraafik");
  EXPECT_EQ(w.LabPaev->text(), "&Esimene päev");
  w.UpdateStepActions();
  // The dates are filled from the launch, but without a template the page is not complete.
  EXPECT_FALSE(w.ActOK->isEnabled());
  // Set in the model in place of the picker, then shown by PageShown, which also fills the day
  // list from the template.
  w.TyypModel().SetTyypgraafik(Template(s, 914000));
  w.PageShown(w.TSSetup, true);
  EXPECT_EQ(w.CETyypGr->text(), "Kaks päeva 914000");
  ASSERT_EQ(w.CBDay->count(), 2);
  // Choosing a template does not choose its first day; the user must pick one.
  EXPECT_EQ(w.CBDay->currentIndex(), -1);
  // Index 1 is the template's second day, so 1 March gets the two-shift day.
  w.CBDay->setCurrentIndex(1);
  w.UpdateStepActions();
  EXPECT_TRUE(w.ActOK->isEnabled());

  Next(w);
  ASSERT_EQ(w.CurrentPage(), w.TSParams);
  EXPECT_EQ(w.gbYksus->title(), " Allüksus ");
  EXPECT_EQ(w.cbYksus->count(), 3);
  EXPECT_EQ(w.cbYksus->currentIndex(), 0);
  EXPECT_FALSE(w.CEYksus->isEnabled());
  // Only the last rule needs a subunit of its own, so the subunit field is enabled with it and was
  // disabled under the first. The rule is then set back, as no subunit is chosen here.
  w.cbYksus->setCurrentIndex(2);
  EXPECT_TRUE(w.CEYksus->isEnabled());
  w.cbYksus->setCurrentIndex(0);

  Next(w);
  ASSERT_EQ(w.CurrentPage(), w.TSItems);
  EXPECT_EQ(w.TxtHelp->text(), "Palun vali töölepingud millele soovid graafikut luua.");
  ASSERT_EQ(w.VTLeps->topLevelItemCount(), 3);  // Ülle's two annexes and Aadu's
  // The contract is found by name, not by row, so the order of the list doesn't matter.
  for (int i = 0; i < 3; ++i)
    if (w.VTLeps->topLevelItem(i)->text(1) == "Õun") w.VTLeps->topLevelItem(i)->setCheckState(0, Qt::Checked);

  Next(w);
  ASSERT_EQ(w.CurrentPage(), w.TSConfirm);
  // One row for each day of March, so the row index is the day of the month less one.
  ASSERT_EQ(w.VTPaevad->topLevelItemCount(), 31);
  EXPECT_EQ(w.VTPaevad->headerItem()->text(0), "Kuupäev");
  // At least 65 pixels, and no date cut short.
  EXPECT_GE(w.VTPaevad->header()->sectionSize(0), 65);
  // Measured with the list's own font, so the check holds whichever font the test machine has.
  for (int i = 0; i < w.VTPaevad->topLevelItemCount(); ++i)
    EXPECT_LE(w.VTPaevad->fontMetrics().horizontalAdvance(w.VTPaevad->topLevelItem(i)->text(0)),
              w.VTPaevad->header()->sectionSize(0));
  // Friday 1 March is the template's second day; the weekend has nothing.
  EXPECT_EQ(w.VTPaevad->topLevelItem(0)->text(1), "07:00..12:00 Päev; 18:00..22:00 Päev");
  // Row 2 is Sunday 3 March. Row 3, Monday 4 March, shows the template's first day: the weekend
  // does not use up a template day, so the Monday follows the Friday directly.
  EXPECT_EQ(w.VTPaevad->topLevelItem(2)->text(1), "");
  EXPECT_EQ(w.VTPaevad->topLevelItem(3)->text(1), "08:00..16:00 Päev");
  // Runs the wizard. The shifts expected afterwards are 11 * 2 + 10 * 1 = 32.
  Next(w);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  // 21 weekdays from the second day: 11 with two shifts, 10 with one; his Sunday shift deleted.
  EXPECT_EQ(test::LiveItems(p.lepB, 2024, 3), 32);
  EXPECT_TRUE(questions->errors.isEmpty());
}

TEST_F(TyypGrWindows, JatkaThroughItsPages) {
  WizardSession s;
  const test::TWizardPeople p = test::SeedPeople(s, 914100);
  Enter(s);
  const IBOTyypgraafik t = Template(s, 914100);
  // Gives one contract a regime to continue: this template, from 1 March, at day index 1. The
  // wizard offers only contracts that have such a row, so without it no row would be visible to
  // tick.
  test::WizardDb().execute(QStringLiteral("INSERT INTO TAB_ToolepinguReziim (Tooleping, Reziim, NextDay, DayIdx, "
                                          "YksusFlag) VALUES (%1, %2, %3, 1, 'ggpfIgnore')")
                               .arg(p.lepB)
                               .arg(t->GetID())
                               .arg(Day(2024, 3, 1)));
  TFDlgWizTyypGrJatkaWnd w(March(s, "mmiTyypGrNM", p.filter));
  Show(w);
  EXPECT_EQ(w.windowTitle(), "Jätka tüüpgraafikuid");
  EXPECT_EQ(w.TxtHelp->text(),
            "Palun vali mis kuu graafik luua ja mida teha kui töölepingul juba on selles kuus graafik olemas.");
  EXPECT_EQ(w.LabGrAct->text(), "Kui töölepingul juba on graafik siis");
  // Keeping the existing schedule is the default, so a user who changes nothing overwrites
  // nothing.
  EXPECT_TRUE(w.RBDelNew->isChecked());
  EXPECT_EQ(w.RBDelNew->text(), "ignoreeri uut graafikut, säilita olemasolev");
  EXPECT_EQ(w.RBKeepNew->text(), "kui uus ja olemasolev graafik kattuvad, siis eelista uut");
  // The choice reaches the model at once, and the confirmation page later repeats this button's
  // text.
  w.RBKeepNew->setChecked(true);
  EXPECT_EQ(w.JatkaModel().MergeMode(), 4);

  Next(w);
  ASSERT_EQ(w.CurrentPage(), w.TSItems);
  ASSERT_EQ(w.VTLeps->topLevelItemCount(), 3);
  // The list still holds all three contracts, and those without a regime are merely hidden.
  // Visible rows are therefore counted separately and only they are ticked.
  int shown = 0;
  for (int i = 0; i < 3; ++i)
    if (!w.VTLeps->topLevelItem(i)->isHidden()) {
      ++shown;
      w.VTLeps->topLevelItem(i)->setCheckState(0, Qt::Checked);
    }
  EXPECT_EQ(shown, 1);  // only Aadu has a regime

  Next(w);
  ASSERT_EQ(w.CurrentPage(), w.TSConfirm);
  EXPECT_EQ(w.LabIKuu->text(), "märts 2024");
  EXPECT_EQ(w.LabILep->text(), "Aadu Õun");
  EXPECT_EQ(w.LabICon->text(), "kui uus ja olemasolev graafik kattuvad, siis eelista uut");
  // Here the template starts from its first day, so the run adds 11 * 1 + 10 * 2 = 31 shifts. With
  // the Sunday shift that stays, 32 are live, the same total as in the other wizard's test but
  // reached differently.
  Next(w);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  // 21 weekdays from the first day: 11 with one shift, 10 with two; his Sunday shift stays.
  EXPECT_EQ(test::LiveItems(p.lepB, 2024, 3), 32);
  EXPECT_TRUE(questions->errors.isEmpty());
}

TEST_F(TyypGrWindows, TegevusedOpensBothWithTheShownMonth) {
  WizardSession s;
  TFQORMainWnd main(userSession, s.conn);
  main.Model()->SetCurMonth(2024, 3);
  QString loo, jatka;
  // Each handler is set just before its own menu item is triggered, as both wizards are modal and
  // would otherwise wait for an answer.
  OnModal<TFDlgWizTyypGrWnd>({[&](TFDlgWizTyypGrWnd& d) {
    loo = d.windowTitle() + u' ' + d.DEAlates->text();
    d.reject();
  }});
  main.MenuItem(QStringLiteral("mmiTyypGrGr"))->trigger();
  main.Model()->SetCurMonth(2024, 3);  // the main window's first show ran meanwhile
  OnModal<TFDlgWizTyypGrJatkaWnd>({[&](TFDlgWizTyypGrJatkaWnd& d) {
    // This wizard offers a month list instead of dates, so the selected month's name is compared.
    jatka = d.windowTitle() + u' ' + d.CBKuu->currentText();
    d.reject();
  }});
  main.MenuItem(QStringLiteral("mmiTyypGrNM"))->trigger();
  EXPECT_EQ(loo, "Graafiku loomine 01.03.2024");
  EXPECT_EQ(jatka, "Jätka tüüpgraafikuid märts");
  EXPECT_EQ(questions->errors, QStringList{});
}

// For review, not asserted: with QOR_SCREENSHOT_DIR set, every page of both wizards
// (tyypgr-<page>.png with the preview filled, tyypgrjatka-<page>.png).
TEST_F(TyypGrWindows, Screenshots) {
  const QString dir = qEnvironmentVariable("QOR_SCREENSHOT_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "QOR_SCREENSHOT_DIR not set";
  WizardSession s;
  const test::TWizardPeople p = test::SeedPeople(s, 914200);
  Enter(s);
  // The subunit shown in the picture of the second page.
  test::WizardDb().execute(QStringLiteral("INSERT INTO TAB_Allyksus (UID, Name) VALUES (914290, 'Saal')"));
  const IBOTyypgraafik t = Template(s, 914200);
  const auto grab = [&](QWidget& w, const QString& name) {
    QCoreApplication::processEvents();
    w.grab().save(dir + u'/' + name + QStringLiteral(".png"));
  };
  const auto tickAll = [](TFBaseWizardDlgWnd& w) {
    // Hidden rows are skipped, which matters in the second wizard, where contracts without a
    // regime are hidden.
    for (int i = 0; i < w.VTLeps->topLevelItemCount(); ++i)
      if (!w.VTLeps->topLevelItem(i)->isHidden()) w.VTLeps->topLevelItem(i)->setCheckState(0, Qt::Checked);
  };
  {
    // The block closes and destroys the first wizard's window before the second one is opened.
    TFDlgWizTyypGrWnd w(March(s, "mmiTyypGrGr", p.filter));
    Show(w);
    w.TyypModel().SetTyypgraafik(t);
    // A day is required along with the template, or Next would stay on the setup page.
    w.TyypModel().SetDayItem(1);
    w.PageShown(w.TSSetup, true);
    grab(w, QStringLiteral("tyypgr-1"));
    Next(w);
    // The rule and the subunit are set only for the picture. The rule is put back to the first one
    // before going on.
    w.cbYksus->setCurrentIndex(1);
    w.TyypModel().SetAllyksus(vix::opf::GetBOOf<TBOAllyksus>(*s.dm, 914290));
    w.PageShown(w.TSParams, false);
    grab(w, QStringLiteral("tyypgr-2"));
    w.cbYksus->setCurrentIndex(0);
    Next(w);
    tickAll(w);
    grab(w, QStringLiteral("tyypgr-3"));
    Next(w);
    grab(w, QStringLiteral("tyypgr-4"));
    // Cancelled on the confirmation page, so the template is not written to the schedule and the
    // second wizard starts from the seeded data.
    w.reject();
  }
  // Needed for the second wizard's list to have a visible contract; the first wizard doesn't
  // depend on it.
  test::WizardDb().execute(QStringLiteral("INSERT INTO TAB_ToolepinguReziim (Tooleping, Reziim, NextDay, DayIdx, "
                                          "YksusFlag) VALUES (%1, %2, %3, 1, 'ggpfIgnore')")
                               .arg(p.lepB)
                               .arg(t->GetID())
                               .arg(Day(2024, 3, 1)));
  {
    TFDlgWizTyypGrJatkaWnd w(March(s, "mmiTyypGrNM", p.filter));
    Show(w);
    // A choice other than the default, so the pictures show it selected and then repeated on the
    // confirmation page.
    w.RBDelEPH->setChecked(true);
    grab(w, QStringLiteral("tyypgrjatka-1"));
    Next(w);
    tickAll(w);
    grab(w, QStringLiteral("tyypgrjatka-2"));
    Next(w);
    grab(w, QStringLiteral("tyypgrjatka-3"));
    // Cancelled as well: the pictures need the pages, not the run.
    w.reject();
  }
}

}  // namespace
}  // namespace qor
