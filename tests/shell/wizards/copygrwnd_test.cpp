// The copy-schedule wizard, the grouping dialog and the month-delete confirmation offscreen
// over the wizards' database: what a user sees and does on each, and their pictures.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>

#include "model/bogrupp.h"
#include "opf/dm.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "shell/edits/boedit.h"
#include "shell/edits/dateedit.h"
#include "shell/month/dlgconfirmdelgr.h"
#include "shell/month/dlgcreategroups.h"
#include "shell/shellfixture.h"
#include "shell/wizards/wizcopygr.h"
#include "support/shorthand.h"
#include "views/wizards/wizardfixture.h"
#include "views/wizards/wizcopygr.h"

namespace qor {
namespace {

using test::WizardSession;
using vix::test::Day;

// Drives the schedule dialogs the way a user does, by setting widgets and firing their actions,
// then reads back texts, ticks and stored shifts. Each test opens a session, seeds people under
// its own base number so that the rows of two tests don't mix, and calls Enter before it builds a
// window. Windows built in the test are shown without blocking; those opened by a function that
// waits for an answer get it from callbacks queued with OnModal. Text prompts and error messages
// go through the fixture's questions object.
class CopyGrWindows : public test::WindowTest {
 protected:
  // Puts the session's data manager and a full set of rights into the shared userSession, so no
  // step is held back for lack of a right.
  void Enter(WizardSession& s) {
    userSession.DataManager = s.dm;
    userSession.UserRights = std::make_shared<TUserRights>(test::RightsOf(test::AllFlags()));
  }
  // show() returns at once, unlike exec(), so the test keeps control; the events already posted
  // are worked off before anything is read.
  static void Show(QDialog& w) {
    w.show();
    QCoreApplication::processEvents();
  }
  // The step actions are refreshed first because a disabled action ignores trigger(), and its
  // state may still be that from before the last edits.
  static void Next(TFBaseDlgStepsWnd& w) {
    w.UpdateStepActions();
    w.ActOK->trigger();
  }
  static IBOToolepinguLisa Annex(WizardSession& s, int id) { return vix::opf::GetBOOf<TBOToolepinguLisa>(*s.dm, id); }
  // Ülle's 5 March with a second shift 18:00 .. 22:00, Aadu's annex on a calendar.
  static test::TWizardPeople Seed(WizardSession& s, int base) {
    const test::TWizardPeople p = test::SeedPeople(s, base);
    // Times are in minutes: 1080 / 60 = 18:00 for the start, and 240 more ends the shift at 22:00.
    // It runs after SeedPeople because it needs the contract's id.
    test::WizardDb().execute(QStringLiteral("INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) "
                                            "VALUES (%1, %2, 1080, 240, 300)")
                                 .arg(p.lepA)
                                 .arg(Day(2024, 3, 5)));
    test::SetCalendar(base, p.lisaB);
    return p;
  }
  static vix::opf::IAnyBOList Annexes(WizardSession& s, const test::TWizardPeople& p) {
    auto list = std::make_shared<vix::opf::TBOList>(vix::opf::IID_IPersistentBO);
    for (int id : {p.lisaA1, p.lisaA2, p.lisaB}) list->AddBO(Annex(s, id));
    return list;
  }
  // Flattens the top-level rows to text, cells joined by '|', so a whole table compares in one
  // line. A cell with a box gets "[x]" or "[ ]" after its text.
  static QStringList Rows(QTreeWidget* tree) {
    QStringList rows;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
      QStringList cells;
      for (int c = 0; c < tree->columnCount(); ++c) {
        QString cell = tree->topLevelItem(i)->text(c);
        const QVariant check = tree->topLevelItem(i)->data(c, Qt::CheckStateRole);
        // The role holds no value for a cell without a box, which keeps "no box" apart from
        // "unticked". Anything but fully checked reads "[ ]".
        if (check.isValid()) cell += check.toInt() == Qt::Checked ? "[x]" : "[ ]";
        cells << cell;
      }
      rows << cells.join(u'|');
    }
    return rows;
  }
};

TEST_F(CopyGrWindows, CopyWizardThroughItsPages) {
  WizardSession s;
  const test::TWizardPeople p = Seed(s, 220000);
  Enter(s);
  TDlgWizCopyGrWnd w(Day(2024, 3, 10), Annex(s, p.lisaB));
  Show(w);
  EXPECT_EQ(w.windowTitle(), "Kopeeri graafik");
  EXPECT_EQ(w.TxtHelp->text(),
            "Palun vali kellele ja mis kuupäevast alates graafik luua ning kelle graafik ja mis kuupäevade vahemikus "
            "aluseks võtta.");
  EXPECT_TRUE(w.ceTLGrSaaja->text().startsWith("Aadu Õun, "));
  EXPECT_EQ(w.ceTLGrSource->text(), w.ceTLGrSaaja->text());
  EXPECT_EQ(w.ceSrcGrPlan->text(), "Graafik");
  EXPECT_EQ(w.deLopDSrc->Date(), Day(2024, 3, 10));
  // The live schedule onto itself at the same day: "Edasi >>" stays disabled.
  w.UpdateStepActions();
  EXPECT_EQ(w.ActOK->text(), "Edasi >>");
  EXPECT_FALSE(w.ActOK->isEnabled());

  // The source is set on the model and not through its edit, so ShowSetup follows to bring the
  // page's fields in line.
  w.Model().SetGrSourceTL(vix::opf::GetBOOf<TBOTooleping>(*s.dm, p.lepA));
  w.ShowSetup();
  // The start moves first: the end still stands at 10 March, so the range is never reversed
  // between the two calls. Both ends at 5 March copy a single day.
  w.deAlgDSrc->SetDate(Day(2024, 3, 5));
  w.deLopDSrc->SetDate(Day(2024, 3, 5));
  EXPECT_EQ(w.Model().AlgDSrc(), Day(2024, 3, 5));
  EXPECT_TRUE(w.ceTLGrSource->text().startsWith("Ülle Ämblik, "));
  w.UpdateStepActions();
  EXPECT_TRUE(w.ActOK->isEnabled());

  Next(w);
  ASSERT_EQ(w.CurrentPage(), w.tabSConflicts);
  EXPECT_EQ(w.cbStrateegia->count(), 4);
  EXPECT_EQ(w.cbStrateegia->currentText(), "kustuta olemasolev graafik ja lisa uued vahetused");
  // The day moves from 5 to 10 March and both its shifts go along. The copy of 08:00 .. 16:00
  // meets an existing shift and shares its row; 18:00 .. 22:00 meets none, so its first two cells
  // are empty and have no box.
  EXPECT_EQ(Rows(w.VTSelGr),
            QStringList({"08:00 .. 16:00 Päev|[ ]|P 10|[x]|08:00 .. 16:00 Päev", "||P 10|[x]|18:00 .. 22:00 Päev"}));
  // Sunday in the receiving contract's calendar: the user's weekend text colour.
  EXPECT_EQ(w.VTSelGr->topLevelItem(0)->foreground(TDlgWizCopyGrWnd::colDate).color(), QColor(0, 0x80, 0));
  // The width depends on the style's indentation, so it is computed here: an indentation of 20
  // gives 2 * 20 + 16 = 56.
  EXPECT_EQ(w.VTSelGr->header()->sectionSize(TDlgWizCopyGrWnd::colKeep), 2 * w.VTSelGr->indentation() + 16);
  // A click on the keep box keeps the shift and drops the copy overlapping it.
  Q_EMIT w.VTSelGr->itemClicked(w.VTSelGr->topLevelItem(0), TDlgWizCopyGrWnd::colKeep);
  EXPECT_EQ(Rows(w.VTSelGr).first(), "08:00 .. 16:00 Päev|[x]|P 10|[ ]|08:00 .. 16:00 Päev");
  // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so the test emits
  // it. Choosing the strategy again overrides the ticks set by hand.
  w.cbStrateegia->setCurrentIndex(0);
  Q_EMIT w.cbStrateegia->activated(0);
  EXPECT_EQ(Rows(w.VTSelGr).first(), "08:00 .. 16:00 Päev|[ ]|P 10|[x]|08:00 .. 16:00 Päev");

  Next(w);
  ASSERT_EQ(w.CurrentPage(), w.tabSConfirm);
  EXPECT_EQ(w.ActOK->text(), "OK");
  EXPECT_EQ(w.tabCtrlConfirm->currentIndex(), 0);
  EXPECT_EQ(Rows(w.VTConfirm), QStringList({"P 10. märts|08:00 .. 16:00 Päev", "P 10. märts|18:00 .. 22:00 Päev"}));
  // The tabs share one tree, so the same Rows call now reads the third tab's content.
  w.tabCtrlConfirm->setCurrentIndex(2);
  EXPECT_EQ(Rows(w.VTConfirm), QStringList({"P 10. märts|08:00 .. 16:00 Päev"}));
  EXPECT_TRUE(w.TxtHelp->text().contains("vajuta nupule \"<< Tagasi\""));

  Next(w);  // saves behind the bar window
  // Saving goes on after the trigger returns, so events are spun until the window hides. The
  // checks on the result and the database would otherwise run too early.
  ASSERT_TRUE(SpinUntil([&] { return !w.isVisible(); }));
  EXPECT_EQ(w.result(), QDialog::Accepted);
  // Two items remain for the month: both copies are in, and the old 08:00 shift was replaced and
  // not kept beside them.
  EXPECT_EQ(test::LiveItems(p.lepB, 2024, 3), 2);
  EXPECT_TRUE(questions->errors.isEmpty());
}

TEST_F(CopyGrWindows, GroupingDialog) {
  WizardSession s;
  const test::TWizardPeople p = test::SeedPeople(s, 220200);
  Enter(s);
  {
    TFDlgCreateGroupsWnd d(Annexes(s, p));
    Show(d);
    EXPECT_EQ(d.windowTitle(), "Koosta grupeering");
    EXPECT_EQ(d.ActOK->text(), "Lisa grupp");
    EXPECT_FALSE(d.ActOK->isEnabled());
    ASSERT_EQ(d.VTList->topLevelItemCount(), 3);
    d.VTList->topLevelItem(1)->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(d.ActOK->isEnabled());
    // An empty optional plays the user who cancels the name prompt; the tick must survive that, so
    // the user can try again.
    questions->textAnswers = {std::nullopt};
    d.ActOK->trigger();  // cancelled: the row stays
    EXPECT_EQ(d.VTList->topLevelItemCount(), 3);
    EXPECT_EQ(d.VTList->topLevelItem(1)->checkState(0), Qt::Checked);
  }
  // Through CreateGroupingDlg: one group of the ticked row, then the rest.
  OnModal<TFDlgCreateGroupsWnd>({[](TFDlgCreateGroupsWnd& d) {
                                   // setText does not emit textEdited, so the signal is sent by
                                   // hand to reach whatever listens for typing.
                                   d.EName->setText("Uus");
                                   Q_EMIT d.EName->textEdited("Uus");
                                   d.VTList->topLevelItem(0)->setCheckState(0, Qt::Checked);
                                   d.ActOK->trigger();
                                 },
                                 [](TFDlgCreateGroupsWnd& d) { d.ActOK->trigger(); }});
  // The answers are queued before the call, since CreateGroupingDlg returns only when its dialog
  // has closed. They are used in order, one for each group.
  questions->textAnswers = {QStringLiteral("Esimene"), QStringLiteral("Teised")};
  const IBOGrupp grouping = CreateGroupingDlg(Annexes(s, p));
  ASSERT_NE(grouping, nullptr);
  EXPECT_EQ(grouping->Name(), "Uus");
  // Three annexes end up in two groups: the ticked one in the first, the other two in the second.
  EXPECT_EQ(grouping->Items()->GetCount(), 2);
  EXPECT_EQ(questions->textPrompts.last(), "Alamgrupi nimi|Alamgrupi nimi|Grupp 2");
  // Cancel drops it.
  OnModal<TFDlgCreateGroupsWnd>({[](TFDlgCreateGroupsWnd& d) { d.BtnCancel->click(); }});
  EXPECT_EQ(CreateGroupingDlg(Annexes(s, p)), nullptr);
}

TEST_F(CopyGrWindows, DeleteConfirmation) {
  WizardSession s;
  const test::TWizardPeople p = test::SeedPeople(s, 220400);
  // The name is fixed because the heading is compared word for word. The person is number 10 of
  // this seed (220400 + 10), and the update runs before the contract is fetched.
  test::WizardDb().execute(
      QStringLiteral("UPDATE TAB_Isik SET Eesnimi = 'Mari', Perenimi = 'Maasikas' WHERE UID = %1").arg(220410));
  Enter(s);
  const auto contract = vix::opf::GetBOOf<TBOTooleping>(*s.dm, p.lepA);
  {
    TDlgConfirmDelGrWnd d(contract, Day(2024, 3, 1), TDeleteMonthChoice{});
    Show(d);
    EXPECT_EQ(d.windowTitle(), "Kustuta graafikust");
    EXPECT_EQ(d.Label1->text(), "Palun vali mida soovid graafikust kustutada");
    EXPECT_EQ(d.LabInfo->text(), "Mari Maasikas, märts 2024");
    EXPECT_EQ(d.ActOK->text(), "Kustuta");
    // A default choice opens with shifts ticked and absences not. Clearing the shifts leaves
    // nothing to delete, so the button goes off.
    EXPECT_TRUE(d.chbTooVah->isChecked());
    EXPECT_FALSE(d.chbPuudumised->isChecked());
    d.chbTooVah->setChecked(false);
    EXPECT_FALSE(d.ActOK->isEnabled());
  }
  // The answer names the boxes: shifts off and absences on stay apart.
  OnModal<TDlgConfirmDelGrWnd>({[](TDlgConfirmDelGrWnd& d) {
    // This is the reverse of the default on both boxes, so an answer that was swapped or ignored
    // would show. Between the two calls neither box is ticked, so the click has to come last.
    d.chbTooVah->setChecked(false);
    d.chbPuudumised->setChecked(true);
    d.BtnOK->click();
  }});
  const auto choice = AskDeleteMonthSchedule(contract, Day(2024, 3, 1), TDeleteMonthChoice{});
  ASSERT_TRUE(choice.has_value());
  EXPECT_FALSE(choice->Shifts);
  EXPECT_TRUE(choice->Absences);
  // Cancel gives an empty optional, which a caller can tell from a choice with both boxes off.
  OnModal<TDlgConfirmDelGrWnd>({[](TDlgConfirmDelGrWnd& d) { d.BtnCancel->click(); }});
  EXPECT_FALSE(AskDeleteMonthSchedule(contract, Day(2024, 3, 1), TDeleteMonthChoice{}).has_value());
}

TEST_F(CopyGrWindows, Screenshots) {
  const QString dir = qEnvironmentVariable("QOR_SCREENSHOT_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "QOR_SCREENSHOT_DIR not set";
  WizardSession s;
  const test::TWizardPeople p = Seed(s, 220600);
  Enter(s);
  // Pending events are worked off first so the picture shows the latest changes.
  const auto grab = [&](QWidget& w, const QString& name) {
    QCoreApplication::processEvents();
    w.grab().save(dir + u'/' + name + QStringLiteral(".png"));
  };
  {
    // Ülle's 5..10 March onto Aadu's from 10 March: a Sunday, a holiday and an overlap.
    TDlgWizCopyGrWnd w(Day(2024, 3, 10), Annex(s, p.lisaB));
    Show(w);
    w.Model().SetGrSourceTL(vix::opf::GetBOOf<TBOTooleping>(*s.dm, p.lepA));
    w.ShowSetup();
    // Only the start is moved; the end keeps the 10 March passed to the constructor, which gives
    // the range 5 to 10 March.
    w.deAlgDSrc->SetDate(Day(2024, 3, 5));
    grab(w, QStringLiteral("copygr-1"));
    Next(w);
    // The second strategy is pictured here, while the page test works with the first.
    w.cbStrateegia->setCurrentIndex(1);
    Q_EMIT w.cbStrateegia->activated(1);
    grab(w, QStringLiteral("copygr-2"));
    Next(w);
    grab(w, QStringLiteral("copygr-3"));
  }
  {
    TFDlgCreateGroupsWnd d(Annexes(s, p));
    Show(d);
    d.EName->setText("Vahetused");
    d.VTList->topLevelItem(1)->setCheckState(0, Qt::Checked);
    grab(d, QStringLiteral("creategroups"));
  }
  {
    TDlgConfirmDelGrWnd d(vix::opf::GetBOOf<TBOTooleping>(*s.dm, p.lepA), Day(2024, 3, 1), TDeleteMonthChoice{});
    Show(d);
    grab(d, QStringLiteral("confirmdelgr"));
  }
}

}  // namespace
}  // namespace qor
