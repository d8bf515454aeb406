#pragma once
class QWidget;

// The wizards of the main menu by item name.
namespace qor {

struct TWizardLaunch;

// Makes the wizard of the menu item `launch.Name` ("mmiGrPlaan", "mmiDelGr",
// "mmiRestoreSS", the exports "miExpKuuSum" and "miExpStructTH") and shows it modally over
// `parent`; "miExpAYDSum" opens the day sums' dialog without owner. True when it closed
// with OK; `parent`'s window is then the active one again. Another name raises its "ei ole
// veel programmi lisatud." error.
bool RunWizard(QWidget* parent, const TWizardLaunch& launch);

}  // namespace qor
