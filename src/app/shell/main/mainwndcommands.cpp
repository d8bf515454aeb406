#include "shell/main/mainwndcommands.h"

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QSysInfo>
#include <QUrl>

#include "dm/dm.h"
#include "dm/syscommand.h"
#include "lib/archivefile.h"
#include "lib/exception.h"
#include "lib/intdate.h"
#include "model/sysbo.h"
#include "model/useroptions.h"
#include "shell/base/environment.h"
#include "shell/base/progresslogdlg.h"
#include "shell/base/waitcursor.h"
#include "shell/main/dlglukuskuu.h"
#include "shell/main/fqormainwnd.h"
#include "shell/main/mainwndhooks.h"
#include "shell/month/kuugraafikwnd.h"
#include "start/startsession.h"
#include "start/startui.h"
#include "start/upgrade.h"
#include "views/currentuser.h"
#include "views/mainwndcmdtexts.h"

#ifndef QOR_VERSION
#define QOR_VERSION "0"
#endif
#ifndef QOR_BUILD_DAY
#define QOR_BUILD_DAY ""
#endif

namespace qor {

namespace {

// The SQL script run's messages and questions through the window environment's questions,
// its progress in the progress log window.
class TQuestionsScriptUI final : public IStartUI {
 public:
  explicit TQuestionsScriptUI(QWidget* parent) : parent_(parent) {}
  bool ExecuteLoginDialog(const QString&, QString&, QString&) override { return false; }
  void ShowMessage(TStartMessageKind kind, const QString& text) override {
    if (kind == TStartMessageKind::Error)
      WindowQuestions().Error(text);
    else
      WindowQuestions().Message(text);
  }
  bool Ask(const QString& text, bool) override { return WindowQuestions().Confirm(text); }
  bool RunWithProgressLog(const std::function<void(vix::opf::IProgressIndicator&)>& action) override {
    TProgressIndicatorLogDlg dlg(parent_);
    return dlg.Run(action);
  }
  vix::opf::IUserQuestions* ScriptQuestions() override { return &WindowQuestions(); }

 private:
  QWidget* parent_;
};

QString ChooseOpenFile(QWidget* parent, const QString& title, const TFileDialogFilter& filter) {
  if (const auto& choose = MainWndCommandHooks().ChooseOpenFile)
    return choose(parent, title, filter.Filter, filter.Selected);
  QString selected = filter.Selected;
  return QFileDialog::getOpenFileName(parent, title, QString(), filter.Filter, &selected);
}

IVIXReportManager& ReportManager() {
  if (!MainWndCommandHooks().ReportManager) RaiseNotInProgramYet(QStringLiteral("Aruannete haldur"));
  return *MainWndCommandHooks().ReportManager;
}

// The program's version "major.minor[.release[.build]]" of the build, missing parts 0.
TVersionInfo BuildVersion() {
  TVersionInfo info;
  const QStringList parts = QStringLiteral(QOR_VERSION).split(u'.');
  int* fields[] = {&info.Major, &info.Minor, &info.Release, &info.Build};
  for (int i = 0; i < 4 && i < parts.size(); ++i) *fields[i] = parts[i].toInt();
  info.LinkDate = vix::lib::FromQDate(QDate::fromString(QStringLiteral(QOR_BUILD_DAY), Qt::ISODate));
  info.VersionDate = ProgramVersionDate;
  return info;
}

}  // namespace

TMainWndCommandHooks& MainWndCommandHooks() {
  static TMainWndCommandHooks hooks;
  return hooks;
}

namespace {

// True when a new lock date was set.
bool LockDate(TFQORMainWnd& wnd, TBOSysSetup& setup) {
  TFDlgLukusKuuWnd dlg(&wnd);
  dlg.SetDate(setup.GetLockDate());
  if (dlg.exec() != QDialog::Accepted) return false;
  setup.SetLockDate(dlg.GetDate());
  return true;
}

void ExecSQL(TFQORMainWnd& wnd, TDataMngrFireBirdUIB& dm) {
  if (const int users = dm.GetConnectionCount(); users >= 2) {
    WindowQuestions().Error(ExclusiveAccessText(users));
    return;
  }
  const QString file = ChooseOpenFile(&wnd, QStringLiteral("Vali SQL skript"), SQLScriptFileFilter());
  if (file.isEmpty()) return;
  QBuffer script;
  script.open(QIODevice::ReadWrite);
  if (const int result = vix::lib::LoadFileOrArchiveMember(file, QStringLiteral(".sql"), script);
      result != vix::lib::lfrLoaded) {
    WindowQuestions().Error(SQLScriptLoadErrorText(result, file));
    return;
  }
  script.seek(0);
  const auto& makeUI = MainWndCommandHooks().ScriptUI;
  const std::unique_ptr<IStartUI> ui = makeUI ? makeUI() : std::make_unique<TQuestionsScriptUI>(&wnd);
  ExecuteSQLScript(dm, script, *ui);
}

void Maintenance(TDataMngrFireBirdUIB& dm) {
  {
    TWaitCursor wait;
    TSysCommandArgs params, results;
    dm.SystemManager()->ExecuteSysCommand(sckDBMaintenance, params, nullptr, results);
  }
  WindowQuestions().Message(MaintenanceDoneText());
}

void RegisterReports(TFQORMainWnd& wnd) {
  IVIXReportManager& manager = ReportManager();
  const QString file = ChooseOpenFile(&wnd, QStringLiteral("Vali aruande fail"), ReportFileFilter());
  if (file.isEmpty()) return;
  vix::opf::IAnyBOList fresh;
  bool cancelled = false;
  TProgressIndicatorLogDlg dlg(&wnd);
  const bool ran = dlg.Run([&](vix::opf::IProgressIndicator& progress) {
    progress.SetText(RegisteringReportsText(file));
    fresh = manager.RegisterReportsFromFile(file, progress);
    cancelled = progress.IsCancelled();
  });
  if (cancelled) {
    WindowQuestions().Message(ReportRegistrationCancelledText());
    return;
  }
  if (!ran) return;  // the progress window reported the error
  if (const int count = fresh ? fresh->GetCount() : 0; count > 0)
    if (WindowQuestions().Confirm(NewReportsQuestion(count))) manager.ShowRoleReportsDlg(&wnd, fresh);
  manager.RebuildReportsMenu();
}

void OpenUserManual() {
  const auto& hooks = MainWndCommandHooks();
  const QString path =
      UserManualPath(hooks.ProgramFolder ? hooks.ProgramFolder() : QCoreApplication::applicationDirPath());
  const bool opened =
      hooks.OpenDocument ? hooks.OpenDocument(path) : QDesktopServices::openUrl(QUrl::fromLocalFile(path));
  if (!opened) throw vix::Exception(QStringLiteral("Kasutusjuhendit \"%1\" ei õnnestunud avada.").arg(path));
}

}  // namespace

bool RunMainWndCommand(TFQORMainWnd& wnd, const QString& name) {
  const auto& hooks = MainWndCommandHooks();
  if (name == QLatin1String("misLukusKuu")) {
    if (LockDate(wnd, *wnd.setup_)) wnd.HCurMonthChanged();  // the month window and the lock mark follow
  } else if (name == QLatin1String("misExecSQL")) {
    ExecSQL(wnd, *wnd.dm_);
  } else if (name == QLatin1String("miDBMaintainance")) {
    Maintenance(*wnd.dm_);
  } else if (name == QLatin1String("misSeaded")) {
    // Cancel: the dialog itself restores what it changed (the options and settings as they
    // were when it opened); layouts changed earlier in the session stay.
    if (ShowOptionsDialog(&wnd)) {
      WindowEnvironment().TimeFormat = wnd.user_->Options().TimeFmt() == 1 ? vix::lib::tfHours : vix::lib::tfTime;
      wnd.month_->ApplyUserOptions();
      wnd.month_->RefreshGrid();
    }
  } else if (name == QLatin1String("miSetupDefGrI")) {
    if (!hooks.EditEntryDefaults) RaiseNotInProgramYet(QStringLiteral("Graafiku sisestamise seadete aken"));
    if (const std::optional<QString> summary = hooks.EditEntryDefaults(&wnd)) wnd.DefaultsPanel->setText(*summary);
  } else if (name == QLatin1String("mmiRegReport")) {
    RegisterReports(wnd);
  } else if (name == QLatin1String("misRoleReps")) {
    ReportManager().ShowRoleReportsDlg(&wnd, nullptr);
  } else if (name == QLatin1String("mmiMan")) {
    OpenUserManual();
  } else if (name == QLatin1String("misVersioon")) {
    TVersionInfo info = BuildVersion();
    info.DBVersion = wnd.setup_->GetDBVersion();
    info.DBLocation = wnd.connection_->GetDatabaseName();
    info.Users = wnd.dm_->GetConnectionCount();
    info.Computer = QSysInfo::machineHostName();
    info.UserName = wnd.user_->User().UserName();
    info.RoleName = wnd.user_->RoleName();
    WindowQuestions().Message(VersionBoxText(info));
  } else if (name == QLatin1String("miregTooliigid") || name == QLatin1String("miregVahetus") ||
             name == QLatin1String("miregPuudumised")) {
    TWorkKindRegisterArgs args;
    args.KindMask = WorkKindRegisterMask(name);
    if (!hooks.ShowWorkKindRegister) RaiseNotInProgramYet(QStringLiteral("Tööliikide register"));
    hooks.ShowWorkKindRegister(&wnd, args);
  } else if (name == QLatin1String("miregTootajad")) {
    if (!hooks.ShowPersonsRegister) RaiseNotInProgramYet(QStringLiteral("Töötajate register"));
    hooks.ShowPersonsRegister(&wnd);
  } else {
    return false;
  }
  return true;
}

}  // namespace qor
