#include "shell/main/mainwndui.h"

#include <QCoreApplication>
#include <QDialog>

#include "lib/exception.h"
#include "model/ids.h"
#include "model/useroptions.h"
#include "shell/base/appcontext.h"
#include "shell/base/bopicker.h"
#include "shell/base/progressdlg.h"
#include "shell/base/progresslogdlg.h"
#include "shell/filters/dlgquickgrfilter.h"
#include "shell/kit/stocktexts.h"
#include "shell/kit/waitcursor.h"
#include "shell/main/dlglukuskuu.h"
#include "shell/main/wizards.h"
#include "shell/pickers/comndatadlg.h"
#include "start/startui.h"
#include "start/upgrade.h"
#include "views/main/mainmenu.h"
#include "views/main/mainwndcmdtexts.h"

namespace qor {

namespace {

// The SQL script run's messages and questions through the window questions, its progress
// in the progress log window.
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

// The service, or the "waits on" error of `what`.
template <class F>
const F& Required(const F& service, const char* what) {
  if (!service) RaiseNotInProgramYet(QString::fromUtf8(what));
  return service;
}

}  // namespace

vix::opf::IUserQuestions& TMainWndUI::Questions() { return WindowQuestions(); }

vix::opf::IBaseBO TMainWndUI::PickFromList(const vix::opf::IAnyBOList& list) {
  return qor::PickBOFromList(list, {}, nullptr, nullptr);
}

vix::opf::IBaseBO TMainWndUI::PickBO(const vix::opf::TGUID& classGUID, const QString& searchText) {
  return qor::PickBO(classGUID, searchText, nullptr);
}

vix::opf::IBaseBO TMainWndUI::PickFilter(const QString& searchText, int classId) {
  return qor::PickFilter(searchText, classId);
}

bool TMainWndUI::AskFilterParams(vix::opf::TFilterParameterList& parameters) {
  if (!context_.FilterParamsDialog) RaiseNotInProgramYet(QStringLiteral("Filtri parameetrite dialoog"));
  return context_.FilterParamsDialog(&window_, parameters);
}

IBOFilter TMainWndUI::BuildFilter(int classId) {
  if (!context_.FilterBuilderDialog) RaiseNotInProgramYet(QStringLiteral("Ad-hoc päringu koostaja"));
  return context_.FilterBuilderDialog(&window_, true, false, classId);
}

bool TMainWndUI::EditLockDate(vix::TIntDate& date) {
  TFDlgLukusKuuWnd dlg(&window_);
  dlg.SetDate(date);
  if (dlg.exec() != QDialog::Accepted) return false;
  date = dlg.GetDate();
  return true;
}

QString TMainWndUI::ChooseOpenFile(const QString& title, const TFileDialogFilter& filter) {
  if (context_.ChooseOpenFile) return context_.ChooseOpenFile(&window_, title, filter.Filter, filter.Selected);
  QString selected = filter.Selected;
  return GetOpenFileName(&window_, title, QString(), filter.Filter, &selected);
}

IMainWndUI::TSaveFileChoice TMainWndUI::ChooseSaveFile(const QString& title, const TFileDialogFilter& filter) {
  QString selected = filter.Selected;
  const QString file = GetSaveFileName(&window_, title, QString(), filter.Filter, QString(), true, &selected);
  return {file, FileDialogFilterIndex(filter, selected)};
}

bool TMainWndUI::RunWithProgress(const std::function<void(vix::opf::IProgressIndicator&)>& action) {
  TProgressIndicatorDlg progress(&window_);
  return progress.Execute(action);
}

void TMainWndUI::RunBusy(const std::function<void()>& action) {
  TWaitCursor wait;
  action();
}

void TMainWndUI::RunSQLScript(vix::opf::TOPFDMFireBirdUIB& dm, QIODevice& script) {
  const std::unique_ptr<IStartUI> ui =
      context_.ScriptUI ? context_.ScriptUI() : std::make_unique<TQuestionsScriptUI>(&window_);
  ExecuteSQLScript(dm, script, *ui);
}

bool TMainWndUI::OpenDocument(const QString& path) { return OpenDocumentWith(context_, path); }

QString TMainWndUI::ProgramFolder() {
  return context_.ProgramFolder ? context_.ProgramFolder() : QCoreApplication::applicationDirPath();
}

bool TMainWndUI::ShowOptionsDialog() {
  return Required(Session().ShowOptionsDialog, "Programmi seadete dialoog")(&window_);
}

std::optional<QString> TMainWndUI::EditEntryDefaults() {
  return Required(context_.EditEntryDefaults, "Graafiku sisestamise seadete aken")(&window_);
}

void TMainWndUI::ShowRegisterWindow(int classId) {
  Required(context_.ShowRegisterWindow, "Registriaknad")(&window_, classId);
}

void TMainWndUI::ShowCategorisedRegisterWindow(int classId) {
  Required(context_.ShowCategorisedRegisterWindow, "Registriaknad")(&window_, classId);
}

void TMainWndUI::ShowNamedRegister(const QString& itemName) {
  if (!context_.ShowNamedRegister) RaiseNotInProgramYet(NamedRegisterWindow(itemName));
  context_.ShowNamedRegister(&window_, itemName);
}

void TMainWndUI::ShowWorkKindRegister(const TWorkKindRegisterArgs& args) {
  Required(context_.ShowWorkKindRegister, "Tööliikide register")(&window_, args);
}

IBOFilter TMainWndUI::QuickSearchAnnexes() {
  return TFDlgQuickGrFilterWnd::CreateFilter(cid::IBOToolepinguLisa, true, &window_);
}

void TMainWndUI::ShowPersonsRegister() { Required(context_.ShowPersonsRegister, "Töötajate register")(&window_); }

void TMainWndUI::LaunchRemoteSupport(const QString& host, const QString& port) {
  Required(Session().LaunchRemoteSupport, "Kaughooldus")(&window_, host, port);
}

IVIXReportManager& TMainWndUI::ReportManager() { return *Required(Session().ReportManager, "Aruannete haldur"); }

void TMainWndUI::CloseMainWindow() { window_.reject(); }

bool TMainWndUI::RunWizard(const TWizardLaunch& launch) { return qor::RunWizard(&window_, launch); }

}  // namespace qor
