#include "rep/pdfengine.h"

#include "opf/progress.h"
#include "rep/querydata.h"
#include "rep/texts.h"

namespace vix::rep {

void TGenericPDFReportEngine::Run(std::shared_ptr<TBOReport> report, TQueryData& queryData) {
  Report = std::move(report);
  const QString fileName = OutputFileName(QStringLiteral("pdf"));
  std::unique_ptr<IPDFReport> pdf = CreateReport(Report);
  pdf->Execute(queryData);
  vix::opf::IProgressIndicator* progress = queryData.Progress;
  const bool cancelled = progress && progress->IsCancelled();  // the launch tells of it
  if (!cancelled && pdf->PageCount() == 0) {
    // A file without pages is no document a viewer opens.
    Output("Run").ShowMessage(NoReportDataText());
  } else if (!cancelled) {
    pdf->SaveToFile(fileName);
    AddTempFile(fileName);
    if (progress) progress->SetText(QStringLiteral("Aruande avamine..."));
    ViewerPath = Output("Run").ViewerPath(QStringLiteral("PDFView"));
    OpenReportFile(fileName);
  }
  if (progress) progress->Step();
}

QString TGenericPDFReportEngine::DefaultParamWndClass() const {
  return QStringLiteral("FBaseDlgRepPDF.TFBaseDlgRepPDFWnd");
}

}  // namespace vix::rep
