#pragma once
#include "reports/grkuubase.h"

// The several months' schedules report "Kuude graafikud" (id 14, definition "KuudeGr.ini"):
// the month schedule of the month-schedule base for every month of a range of months, one
// table per month holding the annexes valid in it, laid out one after another (RunTables),
// each with its outline entry; the title above the first month printed, the legend after
// the last.
namespace qor {

class TPDFReportKuudeGraafikud : public TPDFBaseKuuGraafikReport {
 public:
  using TPDFBaseKuuGraafikReport::TPDFBaseKuuGraafikReport;

  // 1. MonthRows a new annex list, AllAnnexes the query's rows; 2. the base's Execute;
  // 3. StepsPerMonth = sums + 4, the months of the period; 4. months x StepsPerMonth + 2
  // progress steps and one step; 5. the tables, a month on a new page with
  // "IgaKuuUuelLehel"; 6. the legend when there are marks.
  void Execute(vix::rep::TQueryData& queryData) override;
  // Month `table` of the range: its annexes (those valid at some day of it, in the query's
  // order, grouped), its columns and every column's width; no annex: no rows (the month
  // is left out). The months of the month's annexes are read together first.
  void GetSubreportDimensions(int table, vix::rep::TTableLayout& layout) override;
  // The width GetSubreportDimensions measured.
  int InitColumnData(std::int32_t column, vix::rep::TPageInfo& page) override;

  vix::TIntDate MonthStart = vix::NoDate, MonthEnd = vix::NoDate;
  vix::opf::IAnyBOList AllAnnexes;
  vix::opf::IAnyBOList MonthRows;
  std::uint16_t StepsPerMonth = 0;
  // Where the legend starts (recorded by the last month's pages of column band 0).
  int LegendY = 0;

 private:
  void DrawTablePage(int month, vix::rep::TPageInfo& page);
  std::vector<int> widths_;  // the month's column widths
  int monthCount_ = 0;
  int firstShown_ = -1;  // the first month with annexes (it carries the title)
  int lastShown_ = -1;   // the last one measured so far
};

}  // namespace qor
