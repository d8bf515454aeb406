// Program entry: the command line, the optional creation of an embedded database, the
// start-up after login (start/startsession.h) and then the main window.
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>
#include <memory>
#include <optional>

#include "dm/dm.h"
#include "exchange/importers.h"
#include "lib/exception.h"
#include "lib/stopsignals.h"
#include "model/corecontext.h"
#include "model/sysbo.h"
#include "schedule/modelhooks.h"
#include "shell/base/appcontext.h"
#include "shell/base/basewnd.h"
#include "shell/filters/dlgfiltereditor.h"
#include "shell/kit/keyboardmenus.h"
#include "shell/kit/keyhandoff.h"
#include "shell/kit/qorstyle.h"
#include "shell/kit/stocktexts.h"
#include "shell/main/dlgoptions.h"
#include "shell/main/editors.h"
#include "shell/main/fqormainwnd.h"
#include "shell/main/mainwndsession.h"
#include "shell/main/remotesupportcmd.h"
#include "shell/main/startwindowui.h"
#include "shell/month/kuugraafikwnd.h"
#include "shell/pickers/comndatadlg.h"
#include "start/commandmode.h"
#include "start/consoleui.h"
#include "start/login.h"
#include "start/startsession.h"
#include "views/main/currentuser.h"

using namespace qor;

namespace {

// Windows need a display; without one the program starts as a console program (messages
// on standard error, no login dialog). Command mode never opens a window.
bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    if (qEnvironmentVariableIsSet(name)) return true;
  return false;
}

// The leftover argument "create" makes a new embedded database when the file named by "db"
// does not exist yet. False when that failed (reported on standard error).
bool CreateDatabaseIfAsked(const TProgramOptions& options) {
  const bool asked = options.Leftovers.contains(QStringLiteral("create"), Qt::CaseInsensitive);
  if (!asked || !options.Database || !IsEmbeddedLocation(*options.Database) || QFileInfo::exists(*options.Database))
    return true;
  try {
    CreateEmbeddedDatabase(*options.Database, options.User.value_or(QString()));
    return true;
  } catch (const vix::Exception& e) {
    QTextStream(stderr) << e.message() << "\n";
    return false;
  }
}

// The core context of the program (model/corecontext.h): the schedule side's and every
// editor of the program.
TCoreContext ProgramCoreContext() {
  TCoreContext core = StandardCoreContext();
  core.Editors = ProgramEditorRegistry();
  return core;
}

// The windows' program context, whole: what the start-up left, the services of the dialogs
// (InstallEditDialogs), the register windows and pickers and the month window.
TAppContext ProgramContext(const TProgramContext& program) {
  TAppContext context;
  context.Program = program;
  InstallEditDialogs(context);
  context.PickBOFromList = PickBOFromListDlg;
  context.ShowRegisterWindow = [](QWidget*, int classID) { ShowRegisterWindow(classID); };
  context.ShowCategorisedRegisterWindow = [](QWidget*, int classID) { ShowCategorisedRegisterWindow(classID); };
  context.MonthWindowFactory = MakeKuuGraafikWnd;
  context.FilterBuilderDialog = [](QWidget* parent, bool hideName, bool namedConditions, int classId) {
    return CreateFilterForObjectDlg(hideName, namedConditions, classId, parent);
  };
  return context;
}

// The session's services that work on the main window's user and the system settings: the
// options dialog for the logged-in user and remote support (the database names the
// installation).
void InstallUserServices(TSessionContext& session, TFQORMainWnd& wnd, const QString& installation) {
  TMainWndModel& model = *wnd.Model();
  session.ShowOptionsDialog = [&model](QWidget* parent) {
    TCurrentUser& user = model.User();
    TOptionsDialogContext options;
    options.Options = &user.Options();
    options.UserStore = user.Store();
    options.SysSetup = &model.Setup();
    options.IsAdmin = user.Rights().IsAdmin();
    options.CanEnterSchedules = user.Rights().GraafikuSisestamine();
    options.CanEnterExtraPay = user.Rights().LisatasudeSisestamine();
    options.SaveUser = [&user] { user.Save(); };
    return ShowOptionsDialog(options, parent);
  };
  session.LaunchRemoteSupport = [&model, installation](QWidget*, const QString&, const QString&) {
    StartRemoteSupport(model.Setup(), installation);
  };
}

// Command mode's import ends at its next step once a stop signal has come.
std::optional<TImportStop> ImportStopOnSignal() {
  const int signal = vix::lib::StopSignal();
  if (signal == 0) return std::nullopt;
  return TImportStop{ImportStoppedText(signal), vix::lib::StopExitCode(signal)};
}

// The exit code of the program with windows or as a console program: 128 + the signal's
// number once a stop signal has come (said on standard error), else `code`.
int ExitCodeAfter(int code) {
  const int signal = vix::lib::StopSignal();
  if (signal == 0) return code;
  QTextStream(stderr) << ProgramStoppedText(signal) << "\n";
  return vix::lib::StopExitCode(signal);
}

// After the start-up: with windows the main window runs the event loop over the program
// context and the user's session; as a console program the login is reported.
int RunMainWindow(const TProgramContext& program, bool windows) {
  if (windows) {
    const TAppContext context = ProgramContext(program);
    const TAppContextScope scope(context);
    TSessionContext session;
    const TSessionScope sessionScope(session);
    TFQORMainWnd wnd(session, program.ProgramConnection);
    if (wnd.Model()) InstallUserServices(session, wnd, program.ProgramConnection->GetDatabaseName());
    QObject::connect(&wnd, &QDialog::finished, qApp, &QCoreApplication::quit);
    wnd.show();
    const int code = QApplication::exec();
    EndMainWindowSession(session, wnd);
    return code;
  }
  auto dm = program.ProgramConnection->DataManager();
  QTextStream(stdout) << "Andmebaas " << program.ProgramConnection->GetDatabaseName() << ", struktuuri versioon "
                      << int{dm->SystemManager()->GetSystemSetup()->GetDBVersion()} << "\n"
                      << TVIXFBUIBDB::GetAppTitle() << ": kasutaja " << dm->CurrentUser()->UserName() << ", roll "
                      << program.ProgramConnection->GetRole() << ", ühendusi " << dm->GetConnectionCount() << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // First, so that no signal meets the default action (an end without the database
  // released); the access layer takes them back from the Firebird client after it attaches.
  vix::lib::CatchStopSignals();
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  const TProgramOptions options = ParseProgramOptions(args);
  const bool windows = !options.CommandMode() && HasDisplay();
  std::unique_ptr<QCoreApplication> app;
  if (windows) {
    app = std::make_unique<QApplication>(argc, argv);
    InstallEstonianStockTexts();
    InstallKeyboardMenus();
    InstallKeyHandoff();
    InstallQorStyle();
  } else
    app = std::make_unique<QCoreApplication>(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("QOR"));
  if (!CreateDatabaseIfAsked(options)) return ExitStartFailed;

  InstallCoreContext(ProgramCoreContext());
  InstallImportSetupFileRunner([](const QString& file, const auto& dm, const TCommandLog& log) {
    return RunImportSetupFile(file, dm, TImportRunEnv{log, {}, ImportStopOnSignal});
  });
  TWindowStartUI windowUI;
  TConsoleStartUI consoleUI;
  TStartEnvironment env;
  env.Arguments = args;
  env.UI = windows ? static_cast<IStartUI*>(&windowUI) : &consoleUI;
  TProgramContext program;
  // A stop signal while the start shows a dialog (the login, a question, the upgrade's
  // progress) closes it, which ends the start.
  std::optional<vix::lib::TStopSignalWatch> startWatch;
  if (windows) startWatch.emplace([](int) { RejectModalWindows(); });
  const TStartResult started = StartSession(env, program);
  startWatch.reset();
  // Command mode's code is its import's, which a stop signal makes 128 + its number.
  if (!started.Started) return options.CommandMode() ? started.ExitCode : ExitCodeAfter(started.ExitCode);
  int code = 1;
  if (vix::lib::StopSignal() == 0) {
    try {
      code = RunMainWindow(program, windows);
    } catch (const vix::Exception& e) {
      QTextStream(stderr) << e.message() << "\n";
    }
  }
  program.Clear();
  return ExitCodeAfter(code);
}
