#pragma once
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "rep/reportbo.h"
#include "views/reports/repparamsmodel.h"

class QWidget;

namespace qor {

class TFDlgRepParamsGenericWnd;

// The report parameter windows by qualified name ("unit.class", as a definition's `pwc`
// names them): "FDlgRepParamsGeneric.TFDlgRepParamsGenericWnd",
// "FBaseDlgRepPDF.TFBaseDlgRepPDFWnd" and "FDlgRepPDFGraafik.TFDlgRepPDFGraafikWnd". An entry
// makes its window for a report; the window answers the engine through Params().
struct TRepParamWindowClass {
  QString Name;
  // A new window for `report` over the context's data manager, starting from `environment`.
  std::function<std::unique_ptr<TFDlgRepParamsGenericWnd>(std::shared_ptr<vix::rep::TBOReport> report,
                                                          TRepParamsEnvironment environment, QWidget* parent)>
      Make;
};

const std::vector<TRepParamWindowClass>& RepParamWindowClasses();
// The entry of `name` without regard to case; nullptr when there is none (the launch then
// raises its own message).
const TRepParamWindowClass* FindRepParamWindowClass(const QString& name);

// What the report windows start from: the program context's main-window month and filter
// (Session().ReportWindowEnvironment), else today's month without a filter.
TRepParamsEnvironment RepParamsEnvironment();

}  // namespace qor
