#pragma once
#include <functional>

#include "rep/outputroad.h"
#include "views/reports/reportlaunch.h"

class QWidget;

namespace qor {

class TUserOptions;

// The launch's windows in the program: the context's questions, the registered parameter
// windows (shell/reports/repparamwindows.h) over `parent` starting from the main window's
// month and filter, and the progress window with its log.
class TReportLaunchUI final : public IReportLaunchUI {
 public:
  explicit TReportLaunchUI(QWidget* parent) : parent_(parent) {}

  vix::opf::IUserQuestions& Questions() override;
  std::unique_ptr<IReportLaunchWindow> MakeParamWindow(const QString& name,
                                                       const std::shared_ptr<vix::rep::TBOReport>& report) override;
  void RunWithProgress(const std::function<void(vix::opf::IProgressIndicator&)>& work) override;

 private:
  QWidget* parent_;
};

// The output road's services of the program: the machine's clock, environment, temporary
// folder and programs; the desktop through the context's OpenDocument; the viewers of
// `options` ("PDFView", "HTMView" of this computer); messages through the context's
// questions. `options` must outlive the services' use.
vix::rep::TReportOutputServices ProgramReportOutputServices(TUserOptions& options);

}  // namespace qor
