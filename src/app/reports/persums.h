#pragma once
#include <vector>

#include "reports/qorpdfreporttlrows.h"

// "Perioodi summad" (id 7, definition "PerSums.ini"): one row per contract annex of the
// query with the chosen sums over the report's days, a free column for notes when asked and
// a totals row.
namespace qor {

class TPDFReportPerioodiSummad : public TQORPDFReportTLRows {
 public:
  using TQORPDFReportTLRows::TQORPDFReportTLRows;

  // The contract-rows base, the settings (the extra column when "Lisaveerg" is not Null, its
  // text the caption; the sums a role may see), the rows; sums + row numbers + extra column
  // + 1 columns; progress steps columns + 2 with a first one; the pages when there are rows,
  // else the progress to its end; a last step.
  void Execute(vix::rep::TQueryData& queryData) override;
  // Row numbers, the contract data (with the totals row, added to the rows once) and the sum
  // columns (each as wide as its sub-columns) as MeasuredWidths measured them; the extra
  // column the rest of the page less 4, or with a growing paper its caption's width (113
  // points without a caption). One progress step each call.
  int InitColumnData(std::int32_t column, vix::rep::TPageInfo& page) override;
  // The base's bands and a header of 3 x the caption font size + 3, on the first row of pages
  // more where the sums' captions would reach the title over them.
  void InitPageBands(vix::rep::TPageInfo& page) override;

  std::int32_t FirstSumColumn() const { return ContractColumn + 1; }
  std::int32_t ExtraColumn() const { return FirstSumColumn() + std::int32_t(SumColumns.size()); }

  bool HasExtraColumn = false;
  QString ExtraCaption;
  bool HourKinds = false;
  bool GrandTotal = false;
  TCalcVarArray Sums;
  TCalcVarColumnArray SumColumns;

 private:
  void DrawPage(vix::rep::TPageInfo& page);
  // Builds sum column k once (its name shown meanwhile).
  void BuildSum(std::size_t k);
  // The widths of the row numbers', the contract data's and the sums' columns, measured on
  // the first call (the sums built, the row numbers' cells and the contract texts kept).
  const std::vector<int>& MeasuredWidths();
  // The report's name, ", " and the period.
  QString Title() const;

  vix::rep::TColumnSetup rowNumbers_;
  std::vector<bool> built_;
  std::vector<int> widths_;
  bool totalsRowAdded_ = false;
};

}  // namespace qor
