// Program entry: the command line, the optional creation of an embedded database, the
// start-up after login (start/startsession.h) and then the main window.
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>
#include <memory>

#include "dm/dm.h"
#include "fb/createdb.h"
#include "lib/exception.h"
#include "model/sysbo.h"
#include "shell/main/dlgoptions.h"
#include "shell/main/fqormainwnd.h"
#include "shell/main/mainwndcommands.h"
#include "shell/main/mainwndhooks.h"
#include "shell/main/remotesupportcmd.h"
#include "shell/main/startwindowui.h"
#include "shell/pickers/comndatadlg.h"
#include "start/commandmode.h"
#include "start/consoleui.h"
#include "start/login.h"
#include "start/startsession.h"
#include "views/currentuser.h"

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
  vix::fb::ConnectParams params;
  params.database = *options.Database;
  if (options.User && !options.User->isEmpty()) params.user = *options.User;
  try {
    vix::fb::createDatabase(params, vix::res::DatabaseScripts)->detach();
    QTextStream(stdout) << "Loodud uus andmebaas: " << params.database << "\n";
    return true;
  } catch (const vix::Exception& e) {
    QTextStream(stderr) << e.message() << "\n";
    return false;
  }
}

// The main window's commands that other parts of the program provide: the options dialog
// for the logged-in user and remote support with the system settings (the database names
// the installation).
void InstallMainWndCommands(TFQORMainWnd& wnd, TProgramContext& program) {
  auto dm = program.ProgramConnection->DataManager();
  auto setup = std::shared_ptr<TBOSysSetup>(dm->SystemManager()->GetSystemSetup());
  MainWndHooks().ShowOptionsDialog = [&wnd, setup](QWidget* parent) {
    TCurrentUser& user = wnd.CurrentUser();
    TOptionsDialogContext context;
    context.Options = &user.Options();
    context.UserStore = user.Store();
    context.SysSetup = setup.get();
    context.IsAdmin = user.Rights().IsAdmin();
    context.CanEnterSchedules = user.Rights().GraafikuSisestamine();
    context.CanEnterExtraPay = user.Rights().LisatasudeSisestamine();
    context.SaveUser = [&user] { user.Save(); };
    return ShowOptionsDialog(context, parent);
  };
  InstallRegisterPickers();
  RegisterUserRights() = std::make_shared<const TUserRights>(wnd.CurrentUser().Rights());
  AllowedAnalyticsClassesProvider() = [&wnd] { return wnd.CurrentUser().Options().AllowedAnalyticsClasses(); };
  MainWndHooks().ShowRegisterWindow = [](QWidget*, int classID) { ShowRegisterWindow(classID); };
  // Until the persons register is in the program, "Töötajad" opens the plain register of persons.
  MainWndCommandHooks().ShowPersonsRegister = [](QWidget*) { ShowRegisterWindow(1); };
  MainWndHooks().ShowCategorisedRegisterWindow = [](QWidget*, int classID) { ShowCategorisedRegisterWindow(classID); };
  const QString installation = program.ProgramConnection->GetDatabaseName();
  MainWndHooks().LaunchRemoteSupport = [setup, installation](QWidget*, const QString&, const QString&) {
    StartRemoteSupport(*setup, installation);
  };
}

// After the start-up: with windows the main window runs the event loop and, when it goes,
// saves the user and disconnects; as a console program the login is reported and the
// program ends.
int RunMainWindow(TProgramContext& program, bool windows) {
  if (windows) {
    int code = 0;
    {
      TFQORMainWnd wnd(program.ProgramConnection);
      InstallMainWndCommands(wnd, program);
      QObject::connect(&wnd, &QDialog::finished, qApp, &QCoreApplication::quit);
      wnd.show();
      code = QApplication::exec();
      MainWndHooks() = {};  // the hooks hold the window
      MainWndCommandHooks() = {};
      RegisterUserRights().reset();
      AllowedAnalyticsClassesProvider() = nullptr;
    }
    program.Clear();
    return code;
  }
  auto dm = program.ProgramConnection->DataManager();
  QTextStream(stdout) << "Andmebaas " << program.ProgramConnection->GetDatabaseName() << ", struktuuri versioon "
                      << int{dm->SystemManager()->GetSystemSetup()->GetDBVersion()} << "\n"
                      << TVIXFBUIBDB::GetAppTitle() << ": kasutaja " << dm->CurrentUser()->UserName() << ", roll "
                      << program.ProgramConnection->GetRole() << ", ühendusi " << dm->GetConnectionCount() << "\n";
  program.Clear();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  const TProgramOptions options = ParseProgramOptions(args);
  const bool windows = !options.CommandMode() && HasDisplay();
  std::unique_ptr<QCoreApplication> app;
  if (windows)
    app = std::make_unique<QApplication>(argc, argv);
  else
    app = std::make_unique<QCoreApplication>(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("QOR"));
  if (!CreateDatabaseIfAsked(options)) return ExitStartFailed;

  TWindowStartUI windowUI;
  TConsoleStartUI consoleUI;
  TStartEnvironment env;
  env.Arguments = args;
  env.UI = windows ? static_cast<IStartUI*>(&windowUI) : &consoleUI;
  const TStartResult started = StartSession(env);
  if (!started.Started) return started.ExitCode;
  try {
    return RunMainWindow(Program(), windows);
  } catch (const vix::Exception& e) {
    QTextStream(stderr) << e.message() << "\n";
    Program().Clear();
    return 1;
  }
}
