#pragma once
// Runs a PDF report as the launch runs it, without a window: a definition text (usually a
// member of resources/reports), parameter values, the parameter window's values, the query's
// rows, a chosen role for the current user, a fixed clock and a recording progress; answers
// the file's bytes or the error text. Used by every PDF report's tests.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "dm/dm.h"
#include "opf/filter.h"
#include "opf/progress.h"
#include "opf/variant.h"
#include "rep/paramwindow.h"
#include "rep/pdfreport.h"
#include "rep/querydata.h"

namespace qor {
class TBOSysUserRole;
class TVIXNOXReportManager;
}  // namespace qor

namespace qor::test::report {

// The bytes of a file of the program's report folder (resources/reports), "GrKuu.ini".
QByteArray ReportFolderFile(const QString& name);
// The names of the folder's definitions of PDF reports ("engine=rePDF"), in name order.
QStringList PDFReportFiles();

// Writes `bytes` as the file `name` of the folder QOR_RENDER_DIR names, where the review
// tests leave their reports for scripts/render-report; false when it cannot be written.
bool SaveForReview(const QByteArray& bytes, const QString& name);

// A definition's parameters, one line each: "name type requirement value" (the value's text
// as the launch reads it), for the definitions' tests.
QStringList ParamLines(vix::rep::TBOReport& report);

// What a run that draws no page tells the user instead of writing a file.
QString NoDataMessage();

// A progress indicator that records what a run tells it and cancels at a chosen step.
class RecordingProgress : public vix::opf::IProgressIndicator {
 public:
  void SetText(const QString& text) override { Texts << text; }
  void SetStepCount(int count) override { StepCount = count; }
  void Step() override {
    if (++Steps == CancelAtStep) cancelled_ = true;
  }
  bool IsCancelled() override { return cancelled_; }
  void SetCancelled(bool cancelled) override { cancelled_ = cancelled; }

  QStringList Texts;
  int StepCount = 0;
  int Steps = 0;
  int CancelAtStep = -1;  // the step after which the user cancels; -1: never

 private:
  bool cancelled_ = false;
};

// A role for the current user, never saved: without the extra-pay right when
// `seesExtraPay` is false, and showing every employee field but `hidden`.
std::shared_ptr<TBOSysUserRole> NewRole(vix::opf::IOPF& dm, bool seesExtraPay,
                                        std::initializer_list<TToolepinguAndmevali> hidden = {});

// One run. The defaults: the window of a PDF report with the period March 2016, the filter
// name "Kõik", "Arial" 8, A4 landscape; the clock 01.04.2016 10:00; the administrator's own
// rights.
class ReportRun {
 public:
  ReportRun(std::shared_ptr<TDataMngrFireBirdUIB> dm, const QByteArray& definition);
  ~ReportRun();

  // The value of a parameter for this run (the definition's default otherwise; a parameter
  // ticked by a check box and not named here is Null, as an unticked box leaves it).
  ReportRun& Param(const QString& name, const vix::opf::TVariant& value);
  ReportRun& Param(const QString& name, const QString& text) { return Param(name, vix::opf::TVariant(text)); }

  // The report through the program's PDF engine (its report class by the definition's id,
  // Execute, the file written as the engine writes it). True with Bytes; false with Error
  // (a vix::Exception's message); a cancelled run, and one that draws no page, write nothing
  // and answer true (the messages the engine shows in Messages).
  bool Run();
  // The report object as the engine makes it, with the run's definition and query data, its
  // Execute not yet called: for tests of a report's parts.
  std::unique_ptr<vix::rep::TPDFReport> Make();
  vix::rep::TQueryData& Data();

  vix::rep::TReportParamValues Window;
  vix::opf::IAnyBOList Rows;
  // The launch's dialog of a stored filter's open parameters (none: a run without windows).
  std::function<bool(vix::opf::TFilterParameterList&)> AskFilterParams;
  std::shared_ptr<TBOSysUserRole> Role;  // nullptr: the user's own; taken by the first Run or Make
  QDateTime Now;
  RecordingProgress Progress;
  QByteArray Bytes;
  QString Error;
  QStringList Messages;

 private:
  class RoleFor;
  void Prepare();

  std::shared_ptr<TDataMngrFireBirdUIB> dm_;
  std::shared_ptr<TVIXNOXReportManager> manager_;
  std::shared_ptr<vix::rep::TBOReport> definition_;
  std::map<QString, vix::opf::TVariant> values_;
  vix::rep::TQueryData data_;
  std::unique_ptr<RoleFor> role_;  // the role set for the run, until the run object goes
};

}  // namespace qor::test::report
