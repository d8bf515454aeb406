// Program entry: the command line, the optional creation of an embedded database, the
// start-up after login (start/startsession.h) and then the main window.
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>
#include <memory>

#include "dm/dm.h"
#include "exchange/importers.h"
#include "fb/createdb.h"
#include "lib/exception.h"
#include "model/sysbo.h"
#include "shell/base/appcontext.h"
#include "shell/base/stocktexts.h"
#include "shell/filters/dlgfiltereditor.h"
#include "shell/main/dlgoptions.h"
#include "shell/main/editors.h"
#include "shell/main/fqormainwnd.h"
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

// The services of the program's windows that do not depend on the logged-in user: the
// register windows and pickers and the month window.
void InstallProgramServices(TAppContext& context) {
  context.PickBOFromList = PickBOFromListDlg;
  context.ShowRegisterWindow = [](QWidget*, int classID) { ShowRegisterWindow(classID); };
  context.ShowCategorisedRegisterWindow = [](QWidget*, int classID) { ShowCategorisedRegisterWindow(classID); };
  context.MonthWindowFactory = MakeKuuGraafikWnd;
  context.FilterBuilderDialog = [](QWidget* parent, bool hideName, bool namedConditions, int classId) {
    return CreateFilterForObjectDlg(hideName, namedConditions, classId, parent);
  };
}

// The services that work on the main window's user and the system settings: the options
// dialog for the logged-in user and remote support (the database names the installation).
void InstallUserServices(TAppContext& context, TFQORMainWnd& wnd) {
  TMainWndModel& model = *wnd.Model();
  context.ShowOptionsDialog = [&model](QWidget* parent) {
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
  const QString installation = context.Program.ProgramConnection->GetDatabaseName();
  context.LaunchRemoteSupport = [&model, installation](QWidget*, const QString&, const QString&) {
    StartRemoteSupport(model.Setup(), installation);
  };
}

// After the start-up: with windows the main window runs the event loop and, when it goes,
// saves the user and disconnects; as a console program the login is reported and the
// program ends.
int RunMainWindow(TAppContext& context, bool windows) {
  TProgramContext& program = context.Program;
  if (windows) {
    int code = 0;
    {
      InstallProgramServices(context);
      TFQORMainWnd wnd(context, program.ProgramConnection);
      if (wnd.Model()) InstallUserServices(context, wnd);
      QObject::connect(&wnd, &QDialog::finished, qApp, &QCoreApplication::quit);
      wnd.show();
      code = QApplication::exec();
      context.ShowOptionsDialog = nullptr;  // they hold the window's model
      context.LaunchRemoteSupport = nullptr;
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
  if (windows) {
    app = std::make_unique<QApplication>(argc, argv);
    InstallEstonianStockTexts();
  } else
    app = std::make_unique<QCoreApplication>(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("QOR"));
  if (!CreateDatabaseIfAsked(options)) return ExitStartFailed;

  InstallImportSetupFileRunner([](const QString& file, const auto& dm, const TCommandLog& log) {
    return RunImportSetupFile(file, dm, TImportRunEnv{log, {}});
  });
  TAppContext context;
  InstallEditDialogs(context);
  const TAppContextScope scope(context);
  TWindowStartUI windowUI;
  TConsoleStartUI consoleUI;
  TStartEnvironment env;
  env.Arguments = args;
  env.UI = windows ? static_cast<IStartUI*>(&windowUI) : &consoleUI;
  const TStartResult started = StartSession(env, context.Program);
  if (!started.Started) return started.ExitCode;
  try {
    return RunMainWindow(context, windows);
  } catch (const vix::Exception& e) {
    QTextStream(stderr) << e.message() << "\n";
    context.Program.Clear();
    return 1;
  }
}
