#pragma once
#include "reports/grkuubase.h"

// The month schedule report "Kuu graafik" (id 2, definition "GrKuu.ini"): the month-schedule
// base over the query's contract annexes for the chosen month, with the grand total of the
// sums and signature lines under the last row and the legend of marks after it.
namespace qor {

class TPDFReportKuuGraafik : public TPDFBaseKuuGraafikReport {
 public:
  using TPDFBaseKuuGraafikReport::TPDFBaseKuuGraafikReport;

  // 1. The base's Execute; 2. signatures when "Koostas", "Kontrollis" or "Kinnitas" is
  // given; 3. the rows of the query; 4. the month's columns; 5. ColumnCount + 3 progress
  // steps; 6. in gdiName the legend's marks; 7. the pages; 8. the legend.
  void Execute(vix::rep::TQueryData& queryData) override;
  // Row numbers, the contract-data column, the group column (FontSize + 4), the day and sum
  // columns, and the extra column (113 points with a growing paper, else the rest of the
  // page less 4); one progress step per call.
  int InitColumnData(std::int32_t column, vix::rep::TPageInfo& page) override;
  // The base's fitting, then FitPageCells.
  void FitPage(vix::rep::TPageInfo& page) override;
  // On row band 0 the header: 12 + 2 x FontSize, + 56 with special days; with a growing
  // paper the footer holds the signatures and the grand total.
  void InitPageBands(vix::rep::TPageInfo& page) override;
  // On the page of column band 0 with the last row, the signature lines; then the base's.
  void DrawPageFooter(vix::rep::TPageInfo& page) override;

  vix::opf::IAnyBOList Rows;
  bool HasSignatures = false;
  // Where the legend starts (recorded by the page with the last row).
  int LegendY = 0;

 private:
  void DrawPage(vix::rep::TPageInfo& page);
  // The width of day or sum column `column`, its cells filled on the first call.
  int MeasuredWidth(std::int32_t column);
  std::vector<int> widths_;  // the day and sum columns' widths once measured
};

}  // namespace qor
