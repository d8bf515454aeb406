#pragma once
#include "views/base/mainwndui.h"

class QDialog;

namespace qor {

struct TAppContext;

// The main window's model's UI: each dialog with the main window as its parent, the
// program's services from the context. A service the context does not hold raises its
// "waits on" error: "Registriaknad", "Tööliikide register", "Töötajate register",
// "Programmi seadete dialoog", "Kaughooldus", "Aruannete haldur" and "Graafiku
// sisestamise seadete aken" + " ei ole veel programmi lisatud."; "Filtri parameetrid:
// waits on the filter parameter dialog", "Koosta ad-hoc päring: waits on the filter
// builder" and the pickers' own. Unset file dialog, script UI, desktop and program folder
// are the program's own.
class TMainWndUI final : public IMainWndUI {
 public:
  // Both outlive the UI.
  TMainWndUI(QDialog& window, const TAppContext& context) : window_(window), context_(context) {}

  vix::opf::IUserQuestions& Questions() override;
  vix::opf::IBaseBO PickFromList(const vix::opf::IAnyBOList& list) override;
  vix::opf::IBaseBO PickBO(const vix::opf::TGUID& classGUID, const QString& searchText) override;
  vix::opf::IBaseBO PickFilter(const QString& searchText, int classId) override;
  bool AskFilterParams(vix::opf::TFilterParameterList& parameters) override;
  IBOFilter BuildFilter(int classId) override;
  bool EditLockDate(vix::TIntDate& date) override;
  QString ChooseOpenFile(const QString& title, const TFileDialogFilter& filter) override;
  TSaveFileChoice ChooseSaveFile(const QString& title, const TFileDialogFilter& filter) override;
  bool RunWithProgress(const std::function<void(vix::opf::IProgressIndicator&)>& action) override;
  void RunBusy(const std::function<void()>& action) override;
  void RunSQLScript(vix::opf::TOPFDMFireBirdUIB& dm, QIODevice& script) override;
  bool OpenDocument(const QString& path) override;
  QString ProgramFolder() override;
  bool ShowOptionsDialog() override;
  std::optional<QString> EditEntryDefaults() override;
  void ShowRegisterWindow(int classId) override;
  void ShowCategorisedRegisterWindow(int classId) override;
  void ShowNamedRegister(const QString& itemName) override;
  void ShowWorkKindRegister(const TWorkKindRegisterArgs& args) override;
  void ShowPersonsRegister() override;
  IBOFilter QuickSearchAnnexes() override;
  void LaunchRemoteSupport(const QString& host, const QString& port) override;
  IVIXReportManager& ReportManager() override;
  bool RunWizard(const TWizardLaunch& launch) override;
  void CloseMainWindow() override;

 private:
  QDialog& window_;
  const TAppContext& context_;
};

}  // namespace qor
