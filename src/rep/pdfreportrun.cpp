// The layout of the table-layout report: fitting columns and rows onto pages, one table over
// the page grid (RunPages) and a run of tables one under another (RunTables).
#include "opf/progress.h"
#include "pdf/page.h"
#include "rep/pdfreport.h"

namespace vix::rep {

// Columns from FirstCol on, the first at Table.Left, each next one a point right of the
// previous; a column wider than the page stays alone on its page. False on a cancel.
bool TPDFReport::FitColumns(TPageInfo& page, bool withCancel) {
  if (page.FirstCol >= ColumnCount()) return true;
  Columns[size_t(page.FirstCol)].Left = page.Table.Left;
  for (std::int32_t i = page.FirstCol; i < ColumnCount(); ++i) {
    if (withCancel && Cancelled()) return false;
    TColumnPos& column = Columns[size_t(i)];
    column.Width = InitColumnData(i, page);
    const int right = column.Left + column.Width;
    if (right >= page.Table.Right && !EnlargeWidth) {
      page.LastCol = i == page.FirstCol ? i : i - 1;
      break;
    }
    page.LastCol = i;
    if (i + 1 < ColumnCount()) Columns[size_t(i) + 1].Left = right + 1;
  }
  return true;
}

// Rows from FirstRow down to the table's bottom, at least one so that every page moves on.
namespace {
std::int32_t RowsOnPage(const TPageInfo& page, std::int32_t rowHeight, int extra) {
  return std::max<std::int32_t>(1, (page.Table.Top - page.Table.Bottom + extra) / std::max(rowHeight, 1));
}
}  // namespace

void TPDFReport::FitPage(TPageInfo& page) {
  if (page.RowBand == 0 && !FitColumns(page, true)) return;
  vix::pdf::TPDFPageObject& p = *page.Page;
  if (EnlargeWidth && page.LastCol >= 0 && page.LastCol < ColumnCount()) {
    const TColumnPos& last = Columns[size_t(page.LastCol)];
    const int needed = last.Left + last.Width + RightEdge();
    if (p.Width() < needed) {
      p.SetWidth(needed);
      page.SetRight(needed - RightEdge());
    }
  }
  if (EnlargeHeight) {
    const int headerHeight = page.HeaderHeight(), footerHeight = page.FooterHeight();
    const std::int64_t needed =
        std::int64_t(RowHeight) * RowCount + headerHeight + footerHeight + 2 + TopEdge() + BottomEdge();
    if (p.Height() < needed) p.SetHeight(int(needed));
    page.Header.Top = p.Height() - TopEdge();
    page.Footer.Bottom = BottomEdge();
    page.SetHeaderHeight(headerHeight);
    page.SetFooterHeight(footerHeight);
  }
  if (page.ColBand == 0) page.LastRow = std::min(page.FirstRow + RowsOnPage(page, RowHeight, 0) - 1, RowCount - 1);
}

void TPDFReport::RunPages(const TPageProc& pageProc) {
  if (RowCount <= 0 || ColumnCount() <= 0) {
    DrawPageFooter(GetPage(0, 0));
    return;
  }
  for (std::int32_t c = 0;; ++c) {
    TPageInfo* page = nullptr;
    for (std::int32_t r = 0;; ++r) {
      page = &GetPage(c, r);
      FitPage(*page);
      if (Cancelled()) return;
      if (pageProc) pageProc(*page);
      if (Cancelled()) return;
      if (page->LastRow >= RowCount - 1) break;
    }
    if (page->LastCol >= ColumnCount() - 1) break;
  }
  DrawAllFooters();
}

void TPDFReport::FitTablePage(int, TPageInfo& page) {
  if (page.RowBand == 0) FitColumns(page, false);
  if (page.ColBand == 0) {
    page.LastRow = std::min(page.FirstRow + RowsOnPage(page, RowHeight, 1) - 1, RowCount - 1);
  }
}

}  // namespace vix::rep
