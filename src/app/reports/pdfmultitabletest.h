#pragma once
#include "rep/pdfreport.h"

// The multi-table test report (id 9; no built-in definition carries it): five synthetic
// tables of 3, 6, 9, 12 and 15 columns of 55 points and 1 to 5 rows laid out one under
// another (RunTables), each part of a table labelled with its column and row ranges and
// its header, table and footer bands outlined, so that the placing of tables down and
// across pages can be seen on paper.
namespace qor {

class TPDFReportMultiTableTest : public vix::rep::TPDFReport {
 public:
  using TPDFReport::TPDFReport;

  // NewPagePerTable from "RepStartNewPage" (not null and true), the base's Execute, the
  // five tables.
  void Execute(vix::rep::TQueryData& queryData) override;
  // Table i: header and footer bands 10, i + 1 rows, ColumnCount + 3 columns, 55 points
  // each.
  void GetSubreportDimensions(int table, vix::rep::TTableLayout& layout) override;
  int InitColumnData(std::int32_t, vix::rep::TPageInfo&) override { return kColumnWidth; }
  // The base's bands, then a header of 25 and a footer of 10 on every page.
  void InitPageBands(vix::rep::TPageInfo& page) override;

  static constexpr int kColumnWidth = 55;
  bool NewPagePerTable = false;

 private:
  void DrawTablePage(vix::rep::TPageInfo& page);
};

}  // namespace qor
