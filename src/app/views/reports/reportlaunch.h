#pragma once
#include <QString>
#include <functional>
#include <memory>

#include "lib/types.h"
#include "rep/outputroad.h"

namespace vix::opf {
class IProgressIndicator;
class IUserQuestions;
}  // namespace vix::opf

namespace vix::rep {
class IReportParamWindow;
class TBOReport;
class TVIXReportManager;
}  // namespace vix::rep

// The launch of a report from the reports menu, without windows: what it needs of the
// windows (questions, the parameter window, the progress window) comes through
// IReportLaunchUI, what it needs of the machine through the output road's services.
namespace qor {

// A parameter window as the launch uses it: shown modally once, then read by the engine
// while it still exists.
class IReportLaunchWindow {
 public:
  virtual ~IReportLaunchWindow() = default;
  // Shows the window modally; true when it closed with OK.
  virtual bool Execute() = 0;
  virtual vix::rep::IReportParamWindow& Params() = 0;
};

class IReportLaunchUI {
 public:
  virtual ~IReportLaunchUI() = default;
  virtual vix::opf::IUserQuestions& Questions() = 0;
  // A new parameter window of the qualified class `name` ("unit.class", any case) for
  // `report`; nullptr when no window class of that name is registered.
  virtual std::unique_ptr<IReportLaunchWindow> MakeParamWindow(const QString& name,
                                                               const std::shared_ptr<vix::rep::TBOReport>& report) = 0;
  // Runs `work` inside the progress window; an exception of the work is shown there and
  // goes no further.
  virtual void RunWithProgress(const std::function<void(vix::opf::IProgressIndicator&)>& work) = 0;
};

class TReportLaunch {
 public:
  // Neither the manager nor the UI is owned; both must outlive the launch. The services'
  // ShowMessage defaults to the questions' Message.
  TReportLaunch(vix::rep::TVIXReportManager& manager, IReportLaunchUI& ui, vix::rep::TReportOutputServices services);

  // Runs the report of identity `tag` (a reports-menu item's):
  //  1. the report of that identity; none: the error "Aruannet ID-ga "<tag>" ei leitud.",
  //     the menu rebuilt, and nothing more;
  //  2. the report reloaded from the database; its class id from its BO name (65535 for no
  //     "VIX_BO_" name);
  //  3. the engine of its kind (CreateEngine: "Unsupported report engine: ..." passes on);
  //  4. a Standard report whose class is no person, contract or annex stops here with
  //     vix::Exception "Aruande päringu tulemuse klass peab olema isik, tööleping või
  //     lepingu lisa: " + the BO text;
  //  5. a window is needed when the report has parameters, asks a period, is Standard or
  //     names its window class (pwc): PrepareParamValues, the window of pwc or of the
  //     engine's DefaultParamWndClass (none registered: vix::Exception "Ei leidnud
  //     parameetrite dialoogi andmetyypi: " + the name), shown modally; Cancel stops
  //     silently;
  //  6. with a window: ApplyDialogQuery, the filter's rows; a Standard report without rows
  //     follows its OnNoRecords: Confirm asks "Päringule vastavaid kirjeid ei ole. Kas
  //     soovid sellest hoolimata aruande käivitada?" (No stops), Abort tells "Aruannet ei
  //     käivitata kuna päringule vastavad kirjed puuduvad." and stops, Continue goes on;
  //     rows become the report class's objects valid in PeriodStart..PeriodEnd (a Custom
  //     report of a class other than persons, contracts or annexes keeps the filter's);
  //  7. inside the progress window: the report's name as text, the engine's Run over the
  //     output road; a cancel then tells "Aruande "<name>" koostamine katkestati.".
  // Without a window the engine runs with empty query data. Window, query data and engine
  // are dropped in every case; errors before the progress window pass on.
  void H_LaunchReport(vix::TBOID tag);

 private:
  vix::rep::TVIXReportManager& manager_;
  IReportLaunchUI& ui_;
  vix::rep::TReportOutputServices services_;
};

}  // namespace qor
