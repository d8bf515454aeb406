#pragma once
#include <memory>

#include "rep/engine.h"
#include "rep/pdfreport.h"

// The PDF engine: a report whose definition says `engine=rePDF` is a table-layout report
// class (pdfreport.h) chosen by the program's engine. Run lets the class build the document
// inside the progress window, saves it as the output PDF file and opens it.
namespace vix::rep {

class TGenericPDFReportEngine : public TBaseReportEngine {
 public:
  using TBaseReportEngine::TBaseReportEngine;

  // 1. Report := report; the output name OutputFileName("pdf");
  // 2. the report object of CreateReport, its Execute with the query data (what either
  //    raises passes on: nothing is written or opened);
  // 3. unless the progress reports a cancel: when the document has no page, the message
  //    NoReportDataText (no file written or opened); otherwise SaveToFile, AddTempFile,
  //    "Aruande avamine...", ViewerPath := the user's "PDFView", OpenReportFile;
  // 4. one progress step.
  void Run(std::shared_ptr<TBOReport> report, TQueryData& queryData) override;
  // "FBaseDlgRepPDF.TFBaseDlgRepPDFWnd".
  QString DefaultParamWndClass() const override;
  // The report object of the definition; raises vix::Exception when there is none.
  virtual std::unique_ptr<IPDFReport> CreateReport(const std::shared_ptr<TBOReport>& report) = 0;
};

}  // namespace vix::rep
