#pragma once
#include <QDateTime>
#include <functional>
#include <map>
#include <memory>

#include "rep/pdfengine.h"

// The program's PDF engine and its table of report classes by the definition's [report] id.
// The built-in ids are 1 to 21; a class joins the table by an explicit Register call in
// BuiltInPDFReports.
namespace qor {

using TPDFReportFactory =
    std::function<std::unique_ptr<vix::rep::TPDFReport>(std::shared_ptr<vix::rep::TBOReport> report)>;

class TPDFReportClasses {
 public:
  static constexpr int FirstBuiltInID = 1;
  static constexpr int LastBuiltInID = 21;

  void Register(int id, TPDFReportFactory factory) { factories_[id] = std::move(factory); }
  // A new report object of the id's class with the definition. An id of the built-in range
  // whose class is not registered raises vix::Exception "PDF aruanne <id> ei ole veel
  // programmi lisatud."; any other unknown id "Tundmatu PDF aruande id: <id>".
  std::unique_ptr<vix::rep::TPDFReport> Create(int id, std::shared_ptr<vix::rep::TBOReport> report) const;

 private:
  std::map<int, TPDFReportFactory> factories_;
};

// The program's classes: 1 the "PDF test" report, 2 "Kuu graafik".
const TPDFReportClasses& BuiltInPDFReports();

class TVIXNOXPDFReportEngine : public vix::rep::TGenericPDFReportEngine {
 public:
  TVIXNOXPDFReportEngine(vix::rep::TVIXReportManager* manager, std::shared_ptr<vix::opf::IOPF> dataManager,
                         const TPDFReportClasses& classes = BuiltInPDFReports());

  // ViewerPath := the user's "PDFView", then the generic run.
  void Run(std::shared_ptr<vix::rep::TBOReport> report, vix::rep::TQueryData& queryData) override;
  // The class of the definition's [report] id (-1 when missing or not a number).
  std::unique_ptr<vix::rep::IPDFReport> CreateReport(const std::shared_ptr<vix::rep::TBOReport>& report) override;
  // The clock the reports print in their footers (default: the system's local time).
  void SetClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

 private:
  const TPDFReportClasses& classes_;
  std::function<QDateTime()> clock_;
};

}  // namespace qor
