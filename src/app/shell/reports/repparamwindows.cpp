/*
 * Keeps the table that pairs each window name with the window and model types to build. A lookup
 * returns an entry, and its Make creates the model, hands it to a new window and returns that
 * window to the caller.
 */
#include "shell/reports/repparamwindows.h"

#include <QDate>

#include "lib/intdate.h"
#include "shell/base/appcontext.h"
#include "shell/reports/dlgreppdf.h"

namespace qor {

namespace {

template <class Window, class Model>
TRepParamWindowClass Entry(const char* name) {
  // The lambda keeps the bare pointer, so the name must be a string literal or otherwise outlive
  // the table.
  return {QString::fromLatin1(name),
          [name](std::shared_ptr<vix::rep::TBOReport> report, TRepParamsEnvironment environment, QWidget* parent) {
            auto model =
                std::make_unique<Model>(std::move(report), std::move(environment), TFBaseWnd::GetDataManager());
            // The part after the first dot becomes the setup key:
            // "FBaseDlgRepPDF.TFBaseDlgRepPDFWnd" gives "TFBaseDlgRepPDFWnd".
            std::unique_ptr<TFDlgRepParamsGenericWnd> window = std::make_unique<Window>(
                std::move(model), QString::fromLatin1(name).section(QLatin1Char('.'), 1), parent);
            return window;
          }};
}

}  // namespace

const std::vector<TRepParamWindowClass>& RepParamWindowClasses() {
  // Built once and never changed, so the entry pointers handed out by the lookup stay valid.
  static const std::vector<TRepParamWindowClass> classes{
      Entry<TFDlgRepParamsGenericWnd, TRepParamsGenericModel>("FDlgRepParamsGeneric.TFDlgRepParamsGenericWnd"),
      Entry<TFBaseDlgRepPDFWnd, TRepParamsPDFModel>("FBaseDlgRepPDF.TFBaseDlgRepPDFWnd"),
      Entry<TFDlgRepPDFGraafikWnd, TRepParamsGraafikModel>("FDlgRepPDFGraafik.TFDlgRepPDFGraafikWnd")};
  return classes;
}

const TRepParamWindowClass* FindRepParamWindowClass(const QString& name) {
  for (const TRepParamWindowClass& c : RepParamWindowClasses())
    if (c.Name.compare(name, Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}

TRepParamsEnvironment RepParamsEnvironment() {
  if (const auto& environment = Session().ReportWindowEnvironment) return environment();
  const QDate today = vix::lib::ToQDate(WindowToday());
  return {today.year(), today.month(), nullptr};
}

}  // namespace qor
