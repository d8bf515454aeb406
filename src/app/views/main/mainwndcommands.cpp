#include "views/main/mainwndcommands.h"

#include <QBuffer>
#include <QFileInfo>
#include <QSysInfo>

#include "dm/dm.h"
#include "dm/syscommand.h"
#include "lib/archivefile.h"
#include "lib/exception.h"
#include "lib/intdate.h"
#include "model/sysbo.h"
#include "opf/progress.h"
#include "opf/questions.h"
#include "views/base/mainwndui.h"
#include "views/main/currentuser.h"
#include "views/main/mainwndcmdtexts.h"
#include "views/main/mainwndmodel.h"
#include "views/month/kuugraafikwnd.h"
#include "views/monthgrid/gridexport.h"

#ifndef QOR_VERSION
#define QOR_VERSION "0"
#endif
#ifndef QOR_BUILD_DAY
#define QOR_BUILD_DAY ""
#endif

namespace qor {

namespace {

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

// True when a new lock date was set.
bool LockDate(TMainWndModel& model) {
  vix::TIntDate date = model.Setup().GetLockDate();
  if (!model.UI().EditLockDate(date)) return false;
  model.Setup().SetLockDate(date);
  return true;
}

void ExecSQL(TMainWndModel& model) {
  IMainWndUI& ui = model.UI();
  if (const int users = model.DataManager().GetConnectionCount(); users >= 2) {
    ui.Questions().Error(ExclusiveAccessText(users));
    return;
  }
  const QString file = ui.ChooseOpenFile(QStringLiteral("Vali SQL skript"), SQLScriptFileFilter());
  if (file.isEmpty()) return;
  QBuffer script;
  script.open(QIODevice::ReadWrite);
  if (const int result = vix::lib::LoadFileOrArchiveMember(file, QStringLiteral(".sql"), script);
      result != vix::lib::lfrLoaded) {
    ui.Questions().Error(SQLScriptLoadErrorText(result, file));
    return;
  }
  script.seek(0);
  ui.RunSQLScript(model.DataManager(), script);
}

void Maintenance(TMainWndModel& model) {
  model.UI().RunBusy([&] {
    TSysCommandArgs params, results;
    model.DataManager().SystemManager()->ExecuteSysCommand(sckDBMaintenance, params, nullptr, results);
  });
  model.UI().Questions().Message(MaintenanceDoneText());
}

void RegisterReports(IMainWndUI& ui) {
  IVIXReportManager& manager = ui.ReportManager();
  const QString file = ui.ChooseOpenFile(QStringLiteral("Vali aruande fail"), ReportFileFilter());
  if (file.isEmpty()) return;
  vix::opf::IAnyBOList fresh;
  bool cancelled = false;
  const bool ran = ui.RunWithProgress([&](vix::opf::IProgressIndicator& progress) {
    progress.SetText(RegisteringReportsText(file));
    fresh = manager.RegisterReportsFromFile(file, progress);
    cancelled = progress.IsCancelled();
  });
  if (cancelled) {
    ui.Questions().Message(ReportRegistrationCancelledText());
    return;
  }
  if (!ran) return;  // the progress window reported the error
  if (const int count = fresh ? fresh->GetCount() : 0; count > 0)
    if (ui.Questions().Confirm(NewReportsQuestion(count))) manager.ShowRoleReportsDlg(fresh);
  manager.RebuildReportsMenu();
}

// "Salvesta ekraan": a name typed without an extension gets the chosen kind's.
void SaveScreen(TMainWndModel& model) {
  IMainWndUI& ui = model.UI();
  IMainWndUI::TSaveFileChoice choice =
      ui.ChooseSaveFile(kScreenExportTitle.toString(), FileDialogFilter(kScreenExportFilter));
  if (choice.FileName.isEmpty()) return;
  if (QFileInfo(choice.FileName).suffix().isEmpty()) {
    static constexpr const char* kExtensions[] = {"", ".xls", ".html", ".txt", ".xml"};
    choice.FileName += QLatin1String(kExtensions[GridExportKindOf(choice.FilterIndex)]);
  }
  ui.Questions().Message(model.Month().SaveScreen(choice.FileName, choice.FilterIndex));
}

void OpenUserManual(IMainWndUI& ui) {
  const QString path = UserManualPath(ui.ProgramFolder());
  // The manual is a file installed beside the program, not part of it: a missing one is said
  // as such rather than as a viewer that failed.
  if (!QFileInfo(path).isFile()) throw vix::Exception(QStringLiteral("Kasutusjuhendi faili \"%1\" ei ole.").arg(path));
  if (!ui.OpenDocument(path))
    throw vix::Exception(QStringLiteral("Kasutusjuhendit \"%1\" ei õnnestunud avada.").arg(path));
}

void VersionBox(TMainWndModel& model) {
  TVersionInfo info = BuildVersion();
  info.DBVersion = model.Setup().GetDBVersion();
  info.DBLocation = model.Connection().GetDatabaseName();
  info.Users = model.DataManager().GetConnectionCount();
  info.Computer = QSysInfo::machineHostName();
  info.UserName = model.User().User().UserName();
  info.RoleName = model.User().RoleName();
  model.UI().Questions().Message(VersionBoxText(info));
}

}  // namespace

bool RunMainWndCommand(TMainWndModel& model, const QString& name) {
  IMainWndUI& ui = model.UI();
  if (name == QLatin1String("misLukusKuu")) {
    if (LockDate(model)) model.CurMonthChanged();  // the month window and the lock mark follow
  } else if (name == QLatin1String("misExecSQL")) {
    ExecSQL(model);
  } else if (name == QLatin1String("miDBMaintainance")) {
    Maintenance(model);
  } else if (name == QLatin1String("misSeaded")) {
    // Cancel: the dialog itself restores what it changed (the options and settings as they
    // were when it opened); layouts changed earlier in the session stay.
    if (ui.ShowOptionsDialog()) {
      CallIfSet(model.OptionsChanged);
      model.Month().ApplyUserOptions();
      model.Month().RefreshGrid();
    }
  } else if (name == QLatin1String("miSetupDefGrI")) {
    if (const std::optional<QString> summary = ui.EditEntryDefaults()) model.SetDefaultsText(*summary);
  } else if (name == QLatin1String("misSaveCurGr")) {
    SaveScreen(model);
  } else if (name == QLatin1String("mmiRegReport")) {
    RegisterReports(ui);
  } else if (name == QLatin1String("misRoleReps")) {
    // The user's own role may have got or lost reports.
    ui.ReportManager().ShowRoleReportsDlg(nullptr);
    ui.ReportManager().RebuildReportsMenu();
  } else if (name == QLatin1String("mmiMan")) {
    OpenUserManual(ui);
  } else if (name == QLatin1String("misVersioon")) {
    VersionBox(model);
  } else if (name == QLatin1String("miregTooliigid") || name == QLatin1String("miregVahetus") ||
             name == QLatin1String("miregPuudumised")) {
    TWorkKindRegisterArgs args;
    args.KindMask = WorkKindRegisterMask(name);
    ui.ShowWorkKindRegister(args);
  } else if (name == QLatin1String("mmiMargistaTL")) {
    model.Month().ShowMarkings();
  } else if (name == QLatin1String("miregTootajad")) {
    ui.ShowPersonsRegister();
    // What its dialogs changed (persons, contracts, annexes, absences) shows in the month,
    // the place kept.
    model.Month().RefreshGrid();
  } else {
    return false;
  }
  return true;
}

}  // namespace qor
