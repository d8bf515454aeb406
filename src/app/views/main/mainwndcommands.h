#pragma once
#include <QString>

// The main window's own commands, without a window: what each does with the model's
// connection, settings, user and month window, and the dialogs it opens through the
// model's UI (views/base/mainwndui.h).
namespace qor {

class TMainWndModel;

// Runs the main window's own command of the menu item `name` and answers true; false when
// the item is not one of these (the model handles it then). Errors pass on to the caller
// (the window shows them); a window not in the program yet raises its "ei ole veel
// programmi lisatud." error:
//   misLukusKuu       the lock date: the dialog with the system settings' lock date; OK sets the
//                     chosen day and the month window and lock mark follow;
//   misExecSQL        an SQL script: refused with two or more connected users, else a ".sql"
//                     file (or an archive's only ".sql" member) run by ExecuteSQLScript;
//   miDBMaintainance  the database maintenance (index statistics), then "Valmis!";
//   misSaveCurGr      the screen export: the save dialog, the month window's SaveScreen with
//                     the chosen file (a name without an extension gets the kind's) and
//                     filter index, then its message;
//   misSeaded         the options dialog; OK applies the options to the month window;
//   miSetupDefGrI     the schedule-entry defaults; OK shows their summary in the status bar;
//   mmiRegReport      report registration; misRoleReps the role reports for every role;
//                     both then rebuild the reports menu;
//   mmiMan            the user manual "QORman.pdf" beside the program, through the desktop;
//   misVersioon       the version box;
//   miregTooliigid, miregVahetus, miregPuudumised  the work-kind register by mask;
//   miregTootajad     the persons register.
bool RunMainWndCommand(TMainWndModel& model, const QString& name);

}  // namespace qor
