#pragma once
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "lib/setup.h"
#include "lib/timefmt.h"
#include "model/bofwd.h"
#include "opf/bolist.h"
#include "opf/dm.h"
#include "opf/filter.h"
#include "opf/questions.h"
#include "start/startsession.h"
#include "views/base/mainwndui.h"

// The program's context: what the start-up leaves and the services and dialogs that the
// parts of the program provide to its windows, fixed at start. main.cpp makes it whole and
// then installs it for the windows (TAppContextScope), read-only from then on; tests make
// their own. What belongs to the logged-in user's session (data manager, settings store,
// rights, options, the session's report manager and auto-completer) is the session context
// beside it (TSessionContext), which the main window fills while the user is logged in.
// User-interface thread only.
namespace qor {

class IAutoCompleteGraafik;
class IKuuGraafikWnd;
class TBOSysSetup;
class TBOSysUser;
class TDataMngrFireBirdUIB;
class TUserRights;

// Answers the root settings store of this computer's windows, or nullptr.
using TSetupStoreProvider = std::function<std::shared_ptr<vix::lib::ISetupStore>()>;

// Chooses one object of `list` with `searchText` as the first search, `disabled` (and
// everything below it in a hierarchy) not choosable and `preselected` focused; nullptr
// when the user cancelled.
using TPickBOFromList =
    std::function<vix::opf::IBaseBO(const vix::opf::IAnyBOList& list, const QString& searchText,
                                    const vix::opf::IBaseBO& disabled, const vix::opf::IBaseBO& preselected)>;
// Asks the values of `parameters` and writes them into the parameters; false on cancel.
using TFilterParamsDialog = std::function<bool(QWidget* parent, vix::opf::TFilterParameterList& parameters)>;
// A new filter of the class `classId` built in the filter builder (not saved); nullptr on
// cancel. `hideName` hides the name, `namedConditions` allows named parameters.
using TFilterBuilderDialog =
    std::function<IBOFilter(QWidget* parent, bool hideName, bool namedConditions, int classId)>;

// The month window as the main window embeds it: the widget, which the main window takes
// into its client area, and the seam its model talks to (owned by the widget).
struct TMonthWindow {
  std::unique_ptr<QWidget> Widget;
  IKuuGraafikWnd* Seam = nullptr;
};
// Makes the month window over the system settings.
using TKuuGraafikWndFactory = std::function<TMonthWindow(std::shared_ptr<TBOSysSetup> setup)>;

// The program-wide part, fixed at start.
struct TAppContext {
  // What the start-up leaves: the connection and the plan names.
  TProgramContext Program;

  std::function<vix::TIntDate()> Today;                 // none: the system date
  std::shared_ptr<vix::opf::IUserQuestions> Questions;  // none: message boxes

  // The services and windows of other parts of the program. Unset, each raises its "waits
  // on" error when it is asked for (the texts are those of the functions that use them).
  TPickBOFromList PickBOFromList;                           // the register pickers
  std::function<vix::opf::IFilterPtr()> PersonQuickSearch;  // the quick contract search
  TFilterParamsDialog FilterParamsDialog;                   // "Filtri parameetrid"
  TFilterBuilderDialog FilterBuilderDialog;                 // the filter builder
  // The register window of a class (persons 1, users 24, roles 30, ...), the categorised
  // register window (typical days 11, template schedules 26, analytics codes 21), and the
  // registers without a class id of their own by the main menu's item name ("miregFilter",
  // "miregNimekirjad", "miregGrSum").
  std::function<void(QWidget* parent, int classID)> ShowRegisterWindow;
  std::function<void(QWidget* parent, int classID)> ShowCategorisedRegisterWindow;
  std::function<void(QWidget* parent, const QString& itemName)> ShowNamedRegister;
  // The work-kind register (TFDlgRegListToodWnd) and the persons register
  // (TFDlgIsikuteRegisterWnd), modal.
  std::function<void(QWidget* parent, const TWorkKindRegisterArgs& args)> ShowWorkKindRegister;
  std::function<void(QWidget* parent)> ShowPersonsRegister;
  // Edits the user's schedule-entry defaults in their editor (class 42); the defaults'
  // summary for the status bar after OK, nullopt after Cancel.
  std::function<std::optional<QString>(QWidget* parent)> EditEntryDefaults;
  // The month window the main window embeds.
  TKuuGraafikWndFactory MonthWindowFactory;

  // The program's own means unless set (tests replace them): the file dialog, a start UI
  // whose messages and questions go through the questions with the progress log window,
  // the desktop's "open" and the program file's folder.
  std::function<QString(QWidget* parent, const QString& title, const QString& filter, const QString& selected)>
      ChooseOpenFile;
  // The wizards' ordered choice of levels.
  std::function<bool(const std::vector<bool>& candidates, std::vector<std::uint8_t>& ordered,
                     const QStringList& captions)>
      PickOrderedSet;
  std::function<std::unique_ptr<IStartUI>()> ScriptUI;
  std::function<bool(const QString& path)> OpenDocument;
  std::function<QString()> ProgramFolder;
};

// The logged-in user's session as the windows take it: the main window fills it when the
// user logs in, changes it with the user's options, and empties it at its shutdown.
struct TSessionContext {
  TSetupStoreProvider SetupStoreProvider;  // none: windows neither read nor write settings
  std::shared_ptr<vix::opf::IOPF> DataManager;
  vix::lib::TTimeFormatKind TimeFormat = vix::lib::tfTime;  // the user's option "TimeFmt"
  bool UseDatePickers = false;                              // the user's option "DEC"
  // The logged-in user's rights in the register windows (nullptr: the administrator's, every
  // right) and the analytics classes the user may enter codes of (none: every class).
  std::shared_ptr<const TUserRights> UserRights;
  std::function<vix::opf::IAnyBOList()> AllowedAnalyticsClasses;
  // The main window's shown month and employee filter, where the report parameter windows
  // start; the main window keeps it while it is open.
  std::function<TRepParamsEnvironment()> ReportWindowEnvironment;
  // The report manager.
  std::shared_ptr<IVIXReportManager> ReportManager;
  // The schedule auto-completer; none until the session has one.
  std::shared_ptr<IAutoCompleteGraafik> AutoComplete;
  // The options dialog "Programmi seaded" for the user (true when the user kept the
  // changes) and remote support with the system settings' host and port.
  std::function<bool(QWidget* parent)> ShowOptionsDialog;
  std::function<void(QWidget* parent, const QString& host, const QString& port)> LaunchRemoteSupport;
};

// The context the windows use: the one of the live TAppContextScope; without one, an empty
// context. Read-only.
const TAppContext& AppContext();

// Installs `context`, whole, as the windows' context while it lives: the program's start
// once, a test for its run. Another installation while one lives raises vix::Exception
// "TAppContextScope: the windows' program context is installed already".
class TAppContextScope {
 public:
  explicit TAppContextScope(const TAppContext& context);
  ~TAppContextScope();
  TAppContextScope(const TAppContextScope&) = delete;
  TAppContextScope& operator=(const TAppContextScope&) = delete;
};

// The session the windows read: the one of the live TSessionScope; without one, an empty
// session (no user logged in).
const TSessionContext& Session();

// Makes `session` the windows' session while it lives. Its owner (the program's start, which
// hands it to the main window; a test) changes it; the windows only read it. Another while
// one lives raises vix::Exception "TSessionScope: a session is installed already".
class TSessionScope {
 public:
  explicit TSessionScope(const TSessionContext& session);
  ~TSessionScope();
  TSessionScope(const TSessionScope&) = delete;
  TSessionScope& operator=(const TSessionScope&) = delete;
};

// The session's schedule auto-completer; nullptr while the session has none.
IAutoCompleteGraafik* GlobalAutoComplete();

// "Today" of the windows: the context's clock (Today), else the system date.
vix::TIntDate WindowToday();

// The questions of the context, else one that shows message boxes.
vix::opf::IUserQuestions& WindowQuestions();

// How long the box of an error of the program's close waits for its OK at most.
inline constexpr int kClosingErrorMs = 30000;
// An error of the program's close (what the close could not save, as the user's settings
// once the connection to the database is gone): written to standard error and, unless a
// stop signal ends the program, shown as an error: through the context's questions when it
// has them, else in a message box that closes itself after `closeAfterMs` or at a stop
// signal. So the close never waits on an answer for ever.
void ShowClosingError(const QString& text, int closeAfterMs = kClosingErrorMs);
// Runs a step of the program's close; its failure (vix::Exception) goes to ShowClosingError.
void ClosingStep(const std::function<void()>& step);

// Opens the file `path` with the context's OpenDocument, else with the desktop's program
// for its kind; false when it could not be opened.
bool OpenDocumentWith(const TAppContext& context, const QString& path);

// The "waits on" error of a window that is not in the program yet: "<what> ei ole veel
// programmi lisatud."
[[noreturn]] void RaiseNotInProgramYet(const QString& what);

// The root of this computer's window settings inside a user's settings store: the sub-store
// "GUI." + the host name ("GUI.nemo" without one), created on first use.
std::shared_ptr<vix::lib::ISetupStore> WindowsSetupStore(vix::lib::ISetupStore& userStore);

}  // namespace qor
