/*
 * Draws synthetic tables to show how the framework places several tables on pages; their content
 * is only their own row and column ranges. Execute starts RunTables, GetSubreportDimensions
 * supplies each table's size and DrawTablePage paints each part.
 */
#include "reports/pdfmultitabletest.h"

#include "pdf/page.h"
#include "reports/reportparams.h"

namespace qor {

using namespace vix::pdf;
using vix::rep::TPageInfo;

namespace {

constexpr int kTables = 5;

// The band from `top` to `bottom` narrowed by 2 points on either side, stroked in `colour`
// (a band of height 0 gives a flat rectangle).
void StrokeBand(TPDFPageObject& p, const TPageInfo& page, int top, int bottom, TColor colour) {
  p.SetStrokeColor(colour);
  // PDF y grows upwards, so the rectangle starts at `bottom`. Left 50 and Right 215 give x 52 and
  // width 161.
  p.Rectangle(page.Table.Left + 2, bottom, page.Table.Right - page.Table.Left - 4, top - bottom);
  p.PaintPath(ppStroke, frNonZero);
}

}  // namespace

void TPDFReportMultiTableTest::Execute(vix::rep::TQueryData& queryData) {
  NewPagePerTable = TReportParamReader(*Definition).IsTrue(QStringLiteral("RepStartNewPage"));
  TPDFReport::Execute(queryData);
  RunTables(kTables, NewPagePerTable, [this](int, TPageInfo& page) { DrawTablePage(page); });
}

void TPDFReportMultiTableTest::GetSubreportDimensions(int table, vix::rep::TTableLayout& layout) {
  TPDFReport::GetSubreportDimensions(table, layout);
  layout.Bands.Top = 10;
  layout.Bands.Bottom = 10;
  layout.RowCount = table + 1;
  layout.ColCount = ColumnCount() + 3;
  // Must agree with InitColumnData, which returns the same width per column: a ColumnCount() of 6
  // gives 9 columns and 495 points.
  layout.Width = layout.ColCount * kColumnWidth;
  layout.Height = layout.RowHeight * (table + 1);
}

void TPDFReportMultiTableTest::InitPageBands(TPageInfo& page) {
  TPDFReport::InitPageBands(page);
  page.SetHeaderHeight(25);
  page.SetFooterHeight(10);
}

void TPDFReportMultiTableTest::DrawTablePage(TPageInfo& page) {
  TPDFPageObject& p = *page.Page;
  if (!p.InTextMode()) p.BeginText();
  p.SetFont(QStringLiteral("Arial"), 0, 8);
  p.SetTextPosition(page.Table.Left + 3, page.Table.Top - 10, 8);
  p.ShowText(QStringLiteral("Cols[%1 .. %2] rows[%3 .. %4]")
                 .arg(page.FirstCol)
                 .arg(page.LastCol)
                 .arg(page.FirstRow)
                 .arg(page.LastRow));
  // Paths may not be drawn inside a PDF text object, so it is closed before the bands.
  p.EndText();
  StrokeBand(p, page, page.Header.Top, page.Header.Bottom, 0x008000);
  StrokeBand(p, page, page.Table.Top, page.Table.Bottom, 0x0000FF);
  StrokeBand(p, page, page.Footer.Top, page.Footer.Bottom, 0xFF0000);
  // Resets the stroke colour, or the grid would take the footer band's.
  p.SetStrokeColor(0);
  DrawGrid(page);
}

}  // namespace qor
