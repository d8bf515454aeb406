#pragma once
// A working-time report of the tests on the contract-rows base: row numbers when asked, the
// contract-data column, one column per day of the period (at most 31) with weekend
// shading, and one sum column per variable of `Sums` (worked hours split by hour kind).
// The table's last row holds the sums' totals.
#include "opf/progress.h"
#include "rep/paramwindow.h"
#include "rep/querydata.h"
#include "rep/reportbo.h"
#include "reports/qorpdfreporttlrows.h"

namespace qor::test {

// A definition of no catalogue: the framework class, settings under class 36.
class TLRowsReportDefinition : public vix::rep::TBOReport {
 protected:
  vix::opf::TGUID ReportSetupClassGUID() const override { return vix::opf::BOClassGUID(36); }
};

// A definition named "Tööaja test" with the parameters "TLepVeerud" (`fields`, none when
// empty) and "2RowsPerIsik" (`twoRows`), and "Reanumbrid" when `rowNumbers`.
std::shared_ptr<vix::rep::TBOReport> TLRowsDefinition(const QString& fields, bool twoRows, bool rowNumbers = false);

class TTLRowsTestReport : public TQORPDFReportTLRows {
 public:
  using TQORPDFReportTLRows::TQORPDFReportTLRows;

  void Execute(vix::rep::TQueryData& queryData) override;
  int InitColumnData(std::int32_t column, vix::rep::TPageInfo& page) override;
  void InitPageBands(vix::rep::TPageInfo& page) override;

  // The column of a day of the period (0 the first day) and of sum column k.
  std::int32_t DayColumn(int day) const { return ContractColumn + 1 + day; }
  std::int32_t SumColumn(int k) const { return ContractColumn + 1 + DayCount + k; }

  QString Sums = QStringLiteral("1,1012,1011");
  TCalcVarColumnArray SumColumns;
  int ContractWidth = 0;
  int DayCount = 0;

 private:
  vix::rep::TColumnSetup rowNumbers_;
};

// One run of the report: the annexes as its rows, the PDF window's values with the period.
struct TLRowsRun {
  vix::rep::TReportParamValues values;
  vix::opf::TLogProgress progress;
  vix::rep::TQueryData data;
  std::unique_ptr<TTLRowsTestReport> report;

  TLRowsRun(vix::opf::IOPF& dm, const vix::opf::IAnyBOList& annexes, vix::TIntDate start, vix::TIntDate end,
            std::shared_ptr<vix::rep::TBOReport> definition);
  void Execute() { report->Execute(data); }
};

}  // namespace qor::test
