// The buttons of every step dialog, as desktop wizards lay them out: "<< Tagasi",
// "Edasi >>" (or "OK") and "Tühista" from left to right.
#include <QCoreApplication>
#include <QFrame>
#include <QLayout>
#include <QPushButton>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "model/bofilter.h"
#include "opf/dm.h"
#include "schedule/botleplisa.h"
#include "shell/base/basedlg.h"
#include "shell/base/basedlgsteps.h"
#include "shell/wizards/wizaddtoo.h"
#include "shell/wizards/wizardwindowtest.h"
#include "shell/wizards/wizcopygr.h"
#include "shell/wizards/wizdelgr.h"
#include "shell/wizards/wizexpaysum.h"
#include "shell/wizards/wizexpkuusum.h"
#include "shell/wizards/wizexptoohstruct.h"
#include "shell/wizards/wizimpordi.h"
#include "shell/wizards/wizkinnitaplaan.h"
#include "shell/wizards/wizlisatasu.h"
#include "shell/wizards/wizrestoress.h"
#include "shell/wizards/wizsynteesigr.h"
#include "shell/wizards/wiztyypgr.h"
#include "support/shorthand.h"
#include "views/wizards/wizardfixture.h"

namespace qor {
namespace {

using test::WizardSession;
using vix::test::Day;

// Builds every step dialog in turn and reads the captions of its button row from the layout. The
// shared wizard fixture supplies the session and the launch data, so nothing is added here.
class StepButtons : public test::WizardWindowTest {};

// The captions of the dialog's buttons in the order the button row lays them out, hidden
// ones too (the back button is hidden on the first page).
QStringList ButtonRow(TFBaseDlgWnd& dialog) {
  // The result follows the layout's order, not the order in which the buttons were created,
  // because the order on screen is what the test is about.
  QStringList captions;
  // The button row is the second item of the panel's layout and must itself be a layout. A change
  // to how the panel is built has to be matched here.
  const QLayout* row = dialog.PnlButtons->layout()->itemAt(1)->layout();
  // Items such as spacers have no widget, so the cast gives null and they are passed over.
  for (int i = 0; i < row->count(); ++i)
    if (auto* button = qobject_cast<QPushButton*>(row->itemAt(i)->widget()))
      captions << button->text().remove(u'&');  // the words, whatever their Alt letters
  return captions;
}

TEST_F(StepButtons, EveryStepDialogReadsBackForwardCancel) {
  WizardSession s;
  const test::TWizardPeople p = test::SeedPeople(s, 280000);
  Enter(s);
  // The dialogs differ only in the name of the menu item that launches them; the month and the
  // filter are the same.
  const auto launch = [&](const char* name) { return March(s, name, p.filter); };
  using TMake = std::function<std::unique_ptr<TFBaseDlgStepsWnd>()>;
  // The list holds functions, not dialogs, so each window is created only when its turn comes and
  // is gone before the next one opens. A new step dialog needs an entry here to be covered.
  const std::vector<std::pair<const char*, TMake>> dialogs{
      {"kinnitaplaan", [&] { return std::make_unique<TFDlgWizKinnitaPlaanWnd>(launch("mmiGrPlaan")); }},
      {"delgr", [&] { return std::make_unique<TDlgWizDelGrWnd>(launch("mmiDelGr")); }},
      {"restore", [&] { return std::make_unique<TDlgWizRestoreSnapshotWnd>(launch("mmiRestoreSS")); }},
      {"addtoo", [&] { return std::make_unique<TFDlgWizAddTooWnd>(launch("mmiAddTooWiz")); }},
      {"lisatasu", [&] { return std::make_unique<TFDlgWizLisatasuWnd>(launch("mmiWizLisatasu")); }},
      {"synteesigr", [&] { return std::make_unique<TDlgWizSynteesiGrWnd>(launch("mmiSynteesiGr")); }},
      {"tyypgr", [&] { return std::make_unique<TFDlgWizTyypGrWnd>(launch("mmiTyypGrGr")); }},
      {"tyypgrjatka", [&] { return std::make_unique<TFDlgWizTyypGrJatkaWnd>(launch("mmiTyypGrNM")); }},
      {"expkuusum", [&] { return std::make_unique<TFDlgWizExportKuuSumWnd>(launch("miExpKuuSum")); }},
      {"expaysum", [&] { return std::make_unique<TFDlgWizExpAYSumWnd>(launch("miExpAYDSum")); }},
      {"exptoohstruct", [&] { return std::make_unique<TDlgWizExportTooHStructWnd>(launch("miExpStructTH")); }},
      {"import", [&] { return std::make_unique<TFDlgImpordiWnd>(launch("misImport")); }},
      {"copygr",
       [&] {
         // This wizard is built from a day and a contract annex instead of a launch.
         return std::make_unique<TDlgWizCopyGrWnd>(Day(2024, 3, 10),
                                                   vix::opf::GetBOOf<TBOToolepinguLisa>(*s.dm, p.lisaB));
       }},
  };
  for (const auto& [name, make] : dialogs) {
    // Adds the dialog's short name to a failure message, since all of them run through the same
    // checks.
    SCOPED_TRACE(name);
    const std::unique_ptr<TFBaseDlgStepsWnd> dialog = make();
    dialog->show();
    // The dialogs complete their setup after show, so the captions are read only once that is
    // done. A failure here ends the whole test, and the remaining dialogs are not tried.
    ASSERT_TRUE(SpinUntil([&] { return dialog->IsInitialized(); }));
    QCoreApplication::processEvents();
    const QStringList row = ButtonRow(*dialog);
    // Must stop the test when the count is wrong, as the three captions are read by index below.
    // The message prints the row that was found.
    ASSERT_EQ(row.size(), 3) << row.join(u" | ").toStdString();
    EXPECT_EQ(row[0], QStringLiteral("<< Tagasi"));
    // Either caption is accepted, because the forward button reads "OK" on a last page, and the
    // dialogs need not have the same number of pages.
    EXPECT_TRUE(row[1] == QStringLiteral("Edasi >>") || row[1] == QStringLiteral("OK")) << row[1].toStdString();
    EXPECT_EQ(row[2], QStringLiteral("Tühista"));
    // Closes the dialog without running it, so none of the wizards changes the data the next one
    // starts from.
    dialog->reject();
  }
}

}  // namespace
}  // namespace qor
