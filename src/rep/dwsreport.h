#pragma once
#include <QString>
#include <memory>

#include "opf/variant.h"
#include "rep/script/host.h"

// The script unit "VIX.Report": the running report as the class TVIXReport and its global
// instance `Report` (its constants, parameters, query result and the progress window), and the
// enumeration repParam of the values a report asks of the launch.
//
// Made per run with the report, the query unit (whose object cache every object answered
// here goes through) and the launch's query data; the constants take the report's values at
// that moment. The unit keeps all three by reference: they outlive the runs of its programs.
namespace vix::rep {

class TBOReport;
class TdwsVIXQueryUnit;
struct TQueryData;

enum TRepParam {
  filterStartDate,
  filterEndDate,
  currentUser,
  appVersion,
  dwsVersion,
  defaultFontSize,
  defaultFontFace
};

class TdwsReportUnit {
 public:
  static constexpr int EngineVersion = 1;

  // `queryData` may be nullptr (a run without a launch: no rows, window or progress).
  TdwsReportUnit(std::shared_ptr<TBOReport> report, TdwsVIXQueryUnit& queryUnit, const TQueryData* queryData);
  TdwsReportUnit(const TdwsReportUnit&) = delete;
  TdwsReportUnit& operator=(const TdwsReportUnit&) = delete;

  const std::shared_ptr<vix::script::HostUnit>& Unit() const { return unit_; }
  // The class TVIXReport, to which the engine adds its own methods before compiling.
  vix::script::HostClass& ReportClass() { return *unit_->findClass(QStringLiteral("TVIXReport")); }

  // The value of a repParam member (see GetParamValue in the unit's documentation).
  vix::script::Value RepParamValue(int member) const;

 private:
  vix::script::Value GetParamValue(vix::script::HostCall& c) const;
  vix::script::Value GetParamValueAsBO(vix::script::HostCall& c) const;
  vix::script::Value GetParamValueAsBOArray(vix::script::HostCall& c) const;
  vix::script::Value GetQueryResult(vix::script::HostCall& c) const;

  std::shared_ptr<TBOReport> report_;
  TdwsVIXQueryUnit& query_;
  const TQueryData* data_;
  int boClass_;
  std::shared_ptr<vix::script::HostUnit> unit_;
};

// A report parameter's or definition's value as a script value: Null, Empty and unknown
// kinds as Null, ordinals as Integer, dates as day numbers (Integer), floats, strings and
// Booleans as themselves.
vix::script::Value ScriptValueOf(const vix::opf::TVariant& v);

}  // namespace vix::rep
