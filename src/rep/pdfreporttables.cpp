// A run of tables one under another: each table starts in the free area the previous one
// left (or on a new page), continues on pages below and, when wide, on pages to the right.
// The tables' parts are described by copies of the page records (the local grid); the
// footers are drawn from the report's own records at the end.
#include "opf/progress.h"
#include "pdf/page.h"
#include "rep/pdfreport.h"

namespace vix::rep {

namespace {

using TLocalGrid = std::vector<std::vector<TPageInfo>>;

std::int32_t CeilDiv(std::int64_t a, std::int64_t b) { return b <= 0 ? 0 : std::int32_t((a + b - 1) / b); }

// The vertical bands of a page of column band 0 on the page of another band in its row.
void TakeRows(TPageInfo& page, const TPageInfo& left) {
  page.Header.Top = left.Header.Top;
  page.Header.Bottom = left.Header.Bottom;
  page.Table.Top = left.Table.Top;
  page.Table.Bottom = left.Table.Bottom;
  page.Footer.Top = left.Footer.Top;
  page.Footer.Bottom = left.Footer.Bottom;
}

}  // namespace

void TPDFReport::RunTables(int count, bool newPagePerTable, const TTablePageProc& tableProc) {
  if (EnlargeHeight && !newPagePerTable && count != 1) EnlargeHeight = false;
  std::int32_t lastRowBand = -1;
  std::int64_t freeHeight = 0;
  int widest = 0;
  TLocalGrid local;
  const TPageInfo& first = GetPage(0, 0);
  const std::int64_t fullPage = first.Table.Top - first.Table.Bottom + 1;
  TTableLayout layout;
  layout.ColCount = ColumnCount();

  // A copy of the report's page at (band, row band) for the local grid, its columns and
  // rows taken from the pages before it as the loop of step 9 sets them.
  const auto addColumnBand = [&](std::int32_t startBand) {
    const std::int32_t band = std::int32_t(local.size());
    std::vector<TPageInfo> pages;
    for (size_t k = 0; k < local[0].size(); ++k) {
      pages.push_back(GetPage(band, startBand + std::int32_t(k)));
      TakeRows(pages.back(), local[0][k]);
    }
    local.push_back(std::move(pages));
  };

  for (int i = 0; i < count; ++i) {
    if (Cancelled()) return;
    GetSubreportDimensions(i, layout);
    const std::int64_t total = layout.Total();
    if (total <= 0 || layout.RowCount <= 0 || layout.ColCount <= 0) continue;
    RowHeight = layout.RowHeight;
    RowCount = layout.RowCount;
    SetColumnCount(layout.ColCount);

    // A new page, or the rest of the current one.
    if (total > freeHeight || newPagePerTable) {
      const bool fresh = lastRowBand < 0 || newPagePerTable || total < fullPage ||
                         freeHeight < 2 * RowHeight + layout.Bands.Top ||
                         1 + CeilDiv(total - freeHeight, fullPage) > CeilDiv(total, fullPage);
      if (fresh) {
        ++lastRowBand;
        local.assign(1, {GetPage(0, lastRowBand)});
        freeHeight = local[0][0].Table.Top - local[0][0].Table.Bottom + 1;
      }
    }
    const std::int32_t startBand = lastRowBand;
    local.resize(1);

    // Width: the paper grows, or the table gets the column bands it needs.
    TPageInfo& start = local[0][0];
    if (EnlargeWidth) {
      const int needed = start.Table.Left + layout.Width + RightEdge();
      if (start.Page->Width() < needed) {
        start.Page->SetWidth(needed);
        start.SetRight(needed - RightEdge());
      }
      widest = std::max(widest, start.Page->Width());
    }
    const std::int32_t printable = start.Table.Right - start.Table.Left + 1;

    // Height: the paper grows, or the table continues on pages below.
    if (EnlargeHeight) {
      if (freeHeight < total) {
        const int height = int(start.Page->Height() + (total - freeHeight));
        const TPageInfo& own = GetPage(0, startBand);
        start.Page->SetHeight(height);
        start.Header.Top = height - Margins.Top - own.HeaderHeight();
        start.Footer.Bottom = own.FooterHeight() + Margins.Bottom;
        start.SetHeaderHeight(0);
        start.SetFooterHeight(layout.Bands.Bottom);
        freeHeight = 0;
      } else {
        freeHeight -= total;
      }
    } else {
      std::int64_t left = total;
      std::int32_t band = startBand;
      bool onStart = true;
      while (left > 0) {
        if (freeHeight < left) {
          // A page holds whole rows (under the table's header on the table's first page,
          // and at least one, as FitTablePage counts them); the height they leave over at
          // its bottom holds nothing of the table.
          const std::int64_t header = onStart ? layout.Bands.Top : 0;
          const std::int64_t rowsArea = freeHeight - (header > 0 ? header + 1 : 0);
          left -= header + std::max<std::int64_t>(rowsArea / std::max(RowHeight, 1), 1) * RowHeight;
          TPageInfo next = GetPage(0, ++band);
          const int height = next.Page->Height();
          // No header band on a continuation page; its rows end above the page's footer.
          next.Header.Top = next.Header.Bottom = next.Table.Top = height - TopEdge();
          freeHeight = next.Table.Top - next.Table.Bottom + 1;
          if (EnlargeWidth) {
            if (next.Page->Width() < widest) next.Page->SetWidth(widest);
            next.SetRight(next.Page->Width() - RightEdge());
          }
          local[0].push_back(next);
          onStart = false;
        } else {
          TPageInfo& last = local[0].back();
          last.Table.Bottom = last.Table.Top - int(left);
          last.Footer.Bottom = last.Table.Bottom - 1;
          last.SetFooterHeight(layout.Bands.Bottom);
          left = 0;
        }
      }
    }
    // The table's header begins where the free area begins.
    local[0][0].Header.Top = local[0][0].Table.Top;
    local[0][0].SetHeaderHeight(layout.Bands.Top);
    local[0].back().SetFooterHeight(layout.Bands.Bottom);
    if (!EnlargeWidth) {
      while (std::int32_t(local.size()) < CeilDiv(layout.Width, printable)) addColumnBand(startBand);
    }

    // Columns and rows of each part, column band by column band, each from the top down;
    // a band that leaves columns over gets one more band to its right.
    for (size_t c = 0; c < local.size(); ++c) {
      for (size_t k = 0; k < local[c].size(); ++k) {
        TPageInfo& page = local[c][k];
        page.ColBand = std::int32_t(c);
        page.RowBand = std::int32_t(k);
        if (k == 0) {
          page.FirstRow = 0;
        } else {
          const TPageInfo& above = local[c][k - 1];
          page.FirstRow = above.LastRow + 1;
          page.FirstCol = above.FirstCol;
          page.LastCol = above.LastCol;
        }
        if (c == 0) {
          page.FirstCol = 0;
        } else {
          const TPageInfo& left = local[c - 1][k];
          page.FirstCol = left.LastCol + 1;
          page.FirstRow = left.FirstRow;
          page.LastRow = left.LastRow;
        }
        FitTablePage(i, page);
        if (tableProc) tableProc(i, page);
      }
      if (c + 1 == local.size() && !EnlargeWidth && local[c][0].LastCol < ColumnCount() - 1) addColumnBand(startBand);
    }

    // What the table leaves: the last page of each band, with the free area below it.
    lastRowBand = startBand + std::int32_t(local[0].size()) - 1;
    for (auto& band : local) band.erase(band.begin(), band.end() - 1);
    const int top = local[0][0].Footer.Bottom - layout.Spacing;
    for (auto& band : local) {
      band[0].Table.Top = top;
      band[0].Table.Bottom = std::min(top, std::max(Margins.Bottom, 10));
    }
    if (!EnlargeHeight) {
      const int footerTop = GetPage(0, lastRowBand).Footer.Top;
      freeHeight = top > footerTop ? top - footerTop : 0;
    }
  }
  local.clear();
  if (EnlargeWidth && !Pages.empty())
    for (auto& page : Pages[0])
      if (page) page->Page->SetWidth(widest + LeftEdge() + RightEdge());
  DrawAllFooters();
}

}  // namespace vix::rep
