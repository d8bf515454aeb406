#pragma once
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "opf/bolist.h"

class QWidget;

namespace vix::opf {
class IProgressIndicator;
}

namespace qor {

class IStartUI;
class TFQORMainWnd;

// The report manager as the main window's commands use it; the manager itself comes with
// the reports.
class IVIXReportManager {
 public:
  virtual ~IVIXReportManager() = default;
  // Registers the reports of a report package or archive; the reports that were new. The
  // progress shows what goes on and may ask to cancel.
  virtual vix::opf::IAnyBOList RegisterReportsFromFile(const QString& fileName,
                                                       vix::opf::IProgressIndicator& progress) = 0;
  // The dialog that assigns reports to roles, modal; `reports` nullptr: every report.
  virtual void ShowRoleReportsDlg(QWidget* parent, const vix::opf::IAnyBOList& reports) = 0;
  // Fills the reports menu again.
  virtual void RebuildReportsMenu() = 0;
};

// What the main menu's work-kind registers list: the kinds of `KindMask` (a bit set over
// TTegevuseLiik); the list conditions 0 no, 1 yes, 2 either: every kind whatever its
// norm-hours and work-hours mediation, no system kinds.
struct TWorkKindRegisterArgs {
  int KindMask = 0;
  int VahendabNormH = 2;
  int VahendabTooH = 2;
  int Systeemne = 0;
};

// What the main window's own commands take from the program and tests replace (user-
// interface thread only). Unset entries fall back to the program's own: the file dialog, a
// start UI whose messages and questions (a script's "confirm:" included) go through the
// window environment's questions (shell/environment.h) with the progress log window, and
// the desktop's "open". The windows of later parts of the program are hooks that raise
// vix::Exception "<what> ei ole veel programmi lisatud." until they are set.
struct TMainWndCommandHooks {
  // An open dialog for an existing file: the chosen file, or empty on cancel.
  std::function<QString(QWidget* parent, const QString& title, const QString& filter, const QString& selected)>
      ChooseOpenFile;
  // Who shows the SQL script run's messages and progress and answers its questions.
  std::function<std::unique_ptr<IStartUI>()> ScriptUI;
  // Opens a document through the desktop; false when that failed.
  std::function<bool(const QString& path)> OpenDocument;
  // The folder of the program file (the user manual's folder).
  std::function<QString()> ProgramFolder;

  // The report manager; nullptr until the reports are in the program.
  std::shared_ptr<IVIXReportManager> ReportManager;
  // The work-kind register (TFDlgRegListToodWnd) over the kinds the arguments select, modal.
  std::function<void(QWidget* parent, const TWorkKindRegisterArgs& args)> ShowWorkKindRegister;
  // The persons register (TFDlgIsikuteRegisterWnd), modal.
  std::function<void(QWidget* parent)> ShowPersonsRegister;
  // Edits the user's schedule-entry defaults in their editor (class 42); the defaults'
  // summary for the status bar after OK, nullopt after Cancel.
  std::function<std::optional<QString>(QWidget* parent)> EditEntryDefaults;
};

// The program's hooks; tests set and reset them.
TMainWndCommandHooks& MainWndCommandHooks();

// Runs the main window's own command of the menu item `name` and answers true; false when
// the item is not one of these (the main window handles it then). Errors pass on to the
// caller (the main window shows them):
//   misLukusKuu       the lock date: the dialog with the system settings' lock date; OK sets the
//                     chosen day and the month window and lock mark follow;
//   misExecSQL        an SQL script: refused with two or more connected users, else a ".sql"
//                     file (or an archive's only ".sql" member) run by ExecuteSQLScript;
//   miDBMaintainance  the database maintenance (index statistics), then "Valmis!";
//   misSeaded         the options dialog; OK applies the options to the month window;
//   miSetupDefGrI     the schedule-entry defaults; OK shows their summary in the status bar;
//   mmiRegReport      report registration; misRoleReps the role reports for every role;
//   mmiMan            the user manual "QORman.pdf" beside the program, through the desktop;
//   misVersioon       the version box;
//   miregTooliigid, miregVahetus, miregPuudumised  the work-kind register by mask;
//   miregTootajad     the persons register.
bool RunMainWndCommand(TFQORMainWnd& wnd, const QString& name);

}  // namespace qor
