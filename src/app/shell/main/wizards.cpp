/*
 * Turns a main-menu item name into its wizard dialog and runs it modally. RunWizard picks the
 * class by comparing names, and Run executes the dialog and gives the calling window the
 * activation back. Dialogs live only for the call, so their result is just the returned bool.
 */
#include "shell/main/wizards.h"

#include <QDialog>
#include <memory>

#include "shell/base/appcontext.h"
#include "shell/wizards/wizaddtoo.h"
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
#include "views/base/mainwndui.h"
#include "views/main/mainmenu.h"

namespace qor {

namespace {

// Runs `dialog` modally; the window it came from has the keyboard again when it has closed,
// whatever window a box of its last steps left active, or none.
bool Run(QDialog& dialog, QWidget* from) {
  const bool ok = dialog.exec() == QDialog::Accepted;
  // A null or hidden caller is left alone. Otherwise its top-level window is activated whether the
  // dialog was accepted or not.
  if (from && from->isVisible()) from->window()->activateWindow();
  return ok;
}

}  // namespace

bool RunWizard(QWidget* parent, const TWizardLaunch& launch) {
  // The first two dialogs are made on the stack and return at once; the others share the
  // base-class pointer below. A new wizard derived from TFBaseWizardDlgWnd needs only a branch in
  // that chain.
  if (launch.Name == QLatin1String("miExpAYDSum")) {
    // A step dialog of its own, without owner.
    TFDlgWizExpAYSumWnd dialog(launch);
    return Run(dialog, parent);
  }
  if (launch.Name == QLatin1String("misImport")) {
    TFDlgImpordiWnd dialog(launch, parent);
    return Run(dialog, parent);
  }
  std::unique_ptr<TFBaseWizardDlgWnd> wizard;
  if (launch.Name == QLatin1String("mmiGrPlaan"))
    wizard = std::make_unique<TFDlgWizKinnitaPlaanWnd>(launch, parent);
  else if (launch.Name == QLatin1String("mmiAddTooWiz"))
    wizard = std::make_unique<TFDlgWizAddTooWnd>(launch, parent);
  else if (launch.Name == QLatin1String("mmiDelGr"))
    wizard = std::make_unique<TDlgWizDelGrWnd>(launch, parent);
  else if (launch.Name == QLatin1String("mmiRestoreSS"))
    wizard = std::make_unique<TDlgWizRestoreSnapshotWnd>(launch, parent);
  else if (launch.Name == QLatin1String("mmiSynteesiGr"))
    wizard = std::make_unique<TDlgWizSynteesiGrWnd>(launch, parent);
  else if (launch.Name == QLatin1String("mmiTyypGrGr"))
    wizard = std::make_unique<TFDlgWizTyypGrWnd>(launch, parent);
  else if (launch.Name == QLatin1String("mmiTyypGrNM"))
    wizard = std::make_unique<TFDlgWizTyypGrJatkaWnd>(launch, parent);
  else if (launch.Name == QLatin1String("miExpKuuSum"))
    wizard = std::make_unique<TFDlgWizExportKuuSumWnd>(launch, parent);
  else if (launch.Name == QLatin1String("miExpStructTH"))
    wizard = std::make_unique<TDlgWizExportTooHStructWnd>(launch, parent);
  else if (launch.Name == QLatin1String("mmiWizLisatasu"))
    wizard = std::make_unique<TFDlgWizLisatasuWnd>(launch, parent);
  // No branch matched. The error names the item by its menu caption, or by the raw launch name
  // when the menu has no such item. The call has to throw, because the return below dereferences
  // `wizard`.
  if (!wizard) {
    const TMainMenuItem* item = FindMainMenuItem(launch.Name);
    RaiseNotInProgramYet(item ? item->Caption.toString() : launch.Name);
  }
  return Run(*wizard, parent);
}

}  // namespace qor
