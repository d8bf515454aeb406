#pragma once
#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "lib/types.h"
#include "model/bofwd.h"
#include "opf/bo.h"
#include "opf/bolist.h"
#include "opf/filter.h"
#include "opf/guid.h"
#include "views/base/filteredit.h"

class QIODevice;

namespace vix::opf {
class IProgressIndicator;
class IUserQuestions;
class TOPFDMFireBirdUIB;
}  // namespace vix::opf

// What the main window's model asks of the windows around it: the questions, the pickers
// and the filter dialogs, the dialogs of its commands and the windows other parts of the
// program provide. The shell answers it with the main window as the parent of each dialog
// (shell/main/mainwndui.h); tests answer it from a script.
namespace qor {

struct TFileDialogFilter;

// The report manager as the main window's commands use it; the manager itself comes with
// the reports (its dialogs belong to the main window, which owns it).
class IVIXReportManager {
 public:
  virtual ~IVIXReportManager() = default;
  // Registers the reports of a report package or archive; the reports that were new. The
  // progress shows what goes on and may ask to cancel.
  virtual vix::opf::IAnyBOList RegisterReportsFromFile(const QString& fileName,
                                                       vix::opf::IProgressIndicator& progress) = 0;
  // The dialog that assigns reports to roles, modal; `reports` nullptr: every report.
  virtual void ShowRoleReportsDlg(const vix::opf::IAnyBOList& reports) = 0;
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

// What a wizard of the main menu starts with: the menu item's name, its first and last day
// (NoDate for both: a wizard without dates), the month window's filter and "today".
struct TWizardLaunch {
  QString Name;
  vix::TIntDate Alates = vix::NoDate;
  vix::TIntDate Kuni = vix::NoDate;
  IBOFilter Filter;
  std::function<QDate()> Today;
};

// What the report windows take of the main window: the month it shows and its employee
// filter (nullptr: none).
struct TRepParamsEnvironment {
  int Year = 0;
  int Month = 1;  // 1..12
  IBOFilter Filter;
};

// Every call runs on the user-interface thread and may show a modal window. A window that
// is not in the program yet raises vix::Exception "<what> ei ole veel programmi lisatud."
// (or the "waits on" error of its picker or dialog); the model lets it pass to its caller.
class IMainWndUI : public IFilterEditUI {
 public:
  virtual ~IMainWndUI() = default;

  // Questions, pickers and the filter dialogs: IFilterEditUI.

  // The lock dialog over `date`; true with the chosen day in `date` on OK.
  virtual bool EditLockDate(vix::TIntDate& date) = 0;
  // An open dialog for an existing file: the chosen file, or empty on cancel.
  virtual QString ChooseOpenFile(const QString& title, const TFileDialogFilter& filter) = 0;
  // A save dialog (the folder must exist): the chosen file and the entry of `filter` chosen
  // (FileDialogFilterIndex, from 1); an empty file on cancel.
  struct TSaveFileChoice {
    QString FileName;
    int FilterIndex = 0;
  };
  virtual TSaveFileChoice ChooseSaveFile(const QString& title, const TFileDialogFilter& filter) = 0;
  // Runs `action` behind the progress window; false when it failed (the window showed the
  // error) or was cancelled.
  virtual bool RunWithProgress(const std::function<void(vix::opf::IProgressIndicator&)>& action) = 0;
  // Runs `action` under the hourglass cursor.
  virtual void RunBusy(const std::function<void()>& action) = 0;
  // Runs the SQL script `script` over `dm` (the program's script run, with its messages,
  // progress and questions shown by the windows); what it reports goes to the user, errors
  // included.
  virtual void RunSQLScript(vix::opf::TOPFDMFireBirdUIB& dm, QIODevice& script) = 0;
  // Opens a document through the desktop; false when that failed.
  virtual bool OpenDocument(const QString& path) = 0;
  // The folder of the program file (the user manual's folder).
  virtual QString ProgramFolder() = 0;

  // The options dialog "Programmi seaded"; true when the user kept the changes.
  virtual bool ShowOptionsDialog() = 0;
  // Edits the user's schedule-entry defaults; their summary after OK, nullopt after Cancel.
  virtual std::optional<QString> EditEntryDefaults() = 0;
  // The register windows: by class id, categorised, by the main menu's item name, of work
  // kinds, of persons; modal.
  virtual void ShowRegisterWindow(int classId) = 0;
  virtual void ShowCategorisedRegisterWindow(int classId) = 0;
  virtual void ShowNamedRegister(const QString& itemName) = 0;
  virtual void ShowWorkKindRegister(const TWorkKindRegisterArgs& args) = 0;
  virtual void ShowPersonsRegister() = 0;
  // The quick contract search over contract annexes with the plan choice ("Otsi
  // Töölepingut..."): the filter of the filled fields, nullptr on Cancel or when nothing was
  // filled.
  virtual IBOFilter QuickSearchAnnexes() = 0;
  // Remote support with the system settings' host and port.
  virtual void LaunchRemoteSupport(const QString& host, const QString& port) = 0;
  // The report manager.
  virtual IVIXReportManager& ReportManager() = 0;
  // The wizard of the menu item `launch.Name`, modal; true when it closed with OK.
  virtual bool RunWizard(const TWizardLaunch& launch) = 0;
  // Closes the main window (with the close question).
  virtual void CloseMainWindow() = 0;
};

}  // namespace qor
