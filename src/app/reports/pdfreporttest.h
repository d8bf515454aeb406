#pragma once
#include "rep/pdfreport.h"

// The "PDF test" report (id 1): a check of the PDF writer that draws one page of figures.
namespace qor {

class TPDFReportTest : public vix::rep::TPDFReport {
 public:
  using TPDFReport::TPDFReport;

  // The base's Execute, then one page: a circle of radius page width div 4 at the centre,
  // the two centre lines across the page and a rectangle 10 mm inside every edge, stroked;
  // "PDF test lehekülg" in Arial 10 with its baseline at (20 mm, page height - 30 mm). No
  // table, no footer.
  void Execute(vix::rep::TQueryData& queryData) override;
  int InitColumnData(std::int32_t, vix::rep::TPageInfo&) override { return 0; }
};

}  // namespace qor
