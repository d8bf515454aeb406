/*
 * Connects a report launch to the program's windows. A window name is looked up among the
 * registered classes and the window made is wrapped, so the launch can run it and then read its
 * model through plain interfaces. The output services are the system's own with the desktop,
 * viewer and message calls replaced.
 */
#include "shell/reports/reportlaunchui.h"

#include "model/useroptions.h"
#include "opf/questions.h"
#include "shell/base/appcontext.h"
#include "shell/base/progressdlg.h"
#include "shell/reports/dlgrepparamsgeneric.h"
#include "shell/reports/repparamwindows.h"

namespace qor {

namespace {

// A registered window: shown modally, then kept (hidden) while the engine reads it.
class TLaunchWindow final : public IReportLaunchWindow {
 public:
  explicit TLaunchWindow(std::unique_ptr<TFDlgRepParamsGenericWnd> window) : window_(std::move(window)) {}
  bool Execute() override { return window_->exec() == QDialog::Accepted; }
  // The reference points into the window's model, so it is valid only while this wrapper lives.
  vix::rep::IReportParamWindow& Params() override { return window_->Model(); }

 private:
  std::unique_ptr<TFDlgRepParamsGenericWnd> window_;
};

}  // namespace

vix::opf::IUserQuestions& TReportLaunchUI::Questions() { return WindowQuestions(); }

std::unique_ptr<IReportLaunchWindow> TReportLaunchUI::MakeParamWindow(
    const QString& name, const std::shared_ptr<vix::rep::TBOReport>& report) {
  const TRepParamWindowClass* cls = FindRepParamWindowClass(name);
  // An unknown name gives a null window, which the caller must check for.
  if (!cls) return nullptr;
  return std::make_unique<TLaunchWindow>(cls->Make(report, RepParamsEnvironment(), parent_));
}

void TReportLaunchUI::RunWithProgress(const std::function<void(vix::opf::IProgressIndicator&)>& work) {
  TProgressIndicatorDlg progress(parent_);
  progress.Execute(work);
}

vix::rep::TReportOutputServices ProgramReportOutputServices(TUserOptions& options) {
  vix::rep::TReportOutputServices services = vix::rep::TReportOutputServices::System();
  services.OpenWithDesktop = [](const QString& file) { return OpenDocumentWith(AppContext(), file); };
  // Options are read at each call, so a changed viewer setting applies at once; any other key
  // gives an empty string.
  services.Viewer = [&options](const QString& key) {
    return key == QLatin1String("PDFView")   ? options.PDFView()
           : key == QLatin1String("HTMView") ? options.HTMView()
                                             : QString();
  };
  services.ShowMessage = [](const QString& text) { WindowQuestions().Message(text); };
  return services;
}

}  // namespace qor
