/*
 * Takes one report from a menu choice to its run: looks it up, checks it, collects parameters and
 * rows, and hands them to an engine. TQueryData is the carrier, into which the parameter window,
 * the rows and the progress indicator are put in turn before Run gets it. It holds plain pointers
 * to the window and the indicator, so both have to exist while the engine runs. A cancelled window
 * or a stop for lack of rows ends the launch before the progress window opens.
 */
#include "views/reports/reportlaunch.h"

#include "lib/exception.h"
#include "opf/bolist.h"
#include "opf/dm.h"
#include "opf/guid.h"
#include "opf/progress.h"
#include "opf/questions.h"
#include "rep/mngr.h"
#include "rep/paramwindow.h"
#include "rep/querydata.h"
#include "rep/texts.h"
#include "schedule/listconvert.h"

namespace qor {

using namespace vix::rep;
using vix::opf::IAnyBOList;

namespace {

// The conversion of query results knows persons (1), contracts (2) and annexes (3).
bool IsEmployeeClass(int classID) { return classID >= 1 && classID <= 3; }

bool NeedsWindow(TBOReport& report) {
  return report.ParamCount() > 0 || report.FilterDateReq() != TParamReqKind::None ||
         report.QueryKind() == TReportQueryKind::Standard || !report.ParamWndClass().isEmpty();
}

}  // namespace

TReportLaunch::TReportLaunch(TVIXReportManager& manager, IReportLaunchUI& ui, TReportOutputServices services)
    : manager_(manager), ui_(ui), services_(std::move(services)) {
  // The test reads the member because the parameter has been moved from by now. The default
  // captures this, so it depends on the launch still existing.
  if (!services_.ShowMessage) services_.ShowMessage = [this](const QString& text) { ui_.Questions().Message(text); };
}

void TReportLaunch::H_LaunchReport(vix::TBOID tag) {
  const std::shared_ptr<TBOReport> report = manager_.FindReport(tag);
  if (!report) {
    ui_.Questions().Error(ReportNotFoundText(QString::number(tag)));
    manager_.RebuildReportsMenu();
    return;
  }
  report->Unload();
  const int classID = vix::opf::BOClassIDOfGUID(manager_.BOClassGUIDByName(report->BOClassName()));
  report->BOClassID.Load(classID);
  std::unique_ptr<TBaseReportEngine> engine = manager_.CreateEngine(report->Engine());
  const bool standard = report->QueryKind() == TReportQueryKind::Standard;
  // Checked before the window is made, so the user does not fill in parameters for a report that
  // cannot run.
  if (standard && !IsEmployeeClass(classID)) throw vix::Exception(QueryResultClassText(report->BOClassName()));

  TQueryData data;
  data.DataManager = &manager_.DataManager();
  // Declared outside the if, because data.ParamWindow points into the window and is still needed
  // during the run.
  std::unique_ptr<IReportLaunchWindow> window;
  if (NeedsWindow(*report)) {
    manager_.PrepareParamValues(*report);
    QString name = report->ParamWndClass();
    if (name.isEmpty()) name = engine->DefaultParamWndClass();
    window = ui_.MakeParamWindow(name, report);
    if (!window) throw vix::Exception(ParamWindowClassMissingText(name));
    if (!window->Execute()) return;
    data.ParamWindow = &window->Params();
    manager_.ApplyDialogQuery(*report, data);
    if (data.Filter) data.Rows = data.Filter->Execute();
    // Null rows and an empty list count alike. A report that is not Standard goes on without rows.
    if ((!data.Rows || data.Rows->GetCount() == 0) && standard) {
      switch (report->NoRecordsAction()) {
        case TNoRecordsAction::Confirm:
          if (!ui_.Questions().Confirm(NoRecordsQuestion())) return;
          break;
        case TNoRecordsAction::Abort:
          ui_.Questions().Message(NoRecordsAbortText());
          return;
        case TNoRecordsAction::Continue:
          break;
      }
    }
    // Only persons, contracts and annexes convert; a Custom report of another class gets
    // the filter's own rows.
    if (data.Rows && IsEmployeeClass(classID)) {
      const vix::opf::TGUID target = vix::opf::BOClassGUID(classID);
      IAnyBOList rows = manager_.DataManager().CreateListFor(target);
      ConvertList(data.Rows, target, data.ParamWindow->PeriodStart(), rows, nullptr, data.ParamWindow->PeriodEnd());
      data.Rows = rows;
    }
  }

  TReportOutputRoad road(&manager_, services_);
  engine->SetOutput(&road);
  const QString reportName = report->Name();
  ui_.RunWithProgress([&](vix::opf::IProgressIndicator& progress) {
    progress.SetText(reportName);
    // The indicator is handed in by the progress window, so it cannot be set before this callback.
    data.Progress = &progress;
    engine->Run(report, data);
    if (progress.IsCancelled()) ui_.Questions().Message(ReportCancelledText(reportName));
  });
}

}  // namespace qor
