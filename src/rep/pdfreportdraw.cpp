// The drawing operations of the table-layout report: cell texts, grid lines, column texts,
// row numbers and page footers.
#include "pdf/page.h"
#include "rep/pdfreport.h"

namespace vix::rep {

using namespace vix::pdf;

void TPDFReport::DrawCellText(TPageInfo& page, int x, int y, int width, int height, const QString& text,
                              std::uint8_t horizontal, std::uint8_t vertical) {
  int tx = x + 1;
  std::uint8_t hAnchor = haLeft;
  if (horizontal == 1) {
    tx = x + width;
    hAnchor = haRight;
  } else if (horizontal == 2) {
    tx = int(RoundEven(x + width / 2.0));
    hAnchor = haCenter;
  }
  int ty = y + 1;
  std::uint8_t vAnchor = vaTop;
  if (vertical == 1) {
    ty = y - height + 1;
    vAnchor = vaBaseline;
  } else if (vertical == 2) {
    ty = y - height / 2;
    vAnchor = vaCenter;
  }
  page.Page->TextOut(text, tx, ty, hAnchor, vAnchor);
}

void TPDFReport::DrawGrid(TPageInfo& page) { DrawGridColumns(page, page.FirstCol, page.LastCol); }

void TPDFReport::DrawGridColumns(TPageInfo& page, std::int32_t from, std::int32_t to) {
  TPDFPageObject& p = *page.Page;
  if (p.InTextMode()) p.EndText();
  p.SetLineWidth(1);
  p.SetStrokeColor(clBlack);
  from = std::max(from, page.FirstCol);
  to = std::min({to, page.LastCol, ColumnCount() - 1});
  if (from > to || from < 0) return;
  const std::int32_t rows = page.RowsShown();
  const int top = page.Table.Top;
  const int bottom = top - rows * RowHeight;
  for (std::int32_t i = from; i <= to; ++i) p.Line(Columns[size_t(i)].Left, top, Columns[size_t(i)].Left, bottom);
  const int left = Columns[size_t(from)].Left;
  const int right = Columns[size_t(to)].Left + Columns[size_t(to)].Width;
  p.Line(right, top, right, bottom);
  for (std::int32_t k = 0; k <= rows; ++k) p.Line(left, top - k * RowHeight, right, top - k * RowHeight);
  p.PaintPath(ppStroke, frNonZero);
}

void TPDFReport::DrawColumnTexts(TPageInfo& page, std::int32_t column, std::uint8_t horizontal,
                                 const std::vector<QString>& texts) {
  if (texts.empty()) return;
  TPDFPageObject& p = *page.Page;
  if (!p.InTextMode()) p.BeginText();
  p.SetFont(Font, FontSize);
  const TColumnPos& pos = Columns[size_t(column)];
  for (std::int32_t row = page.FirstRow; row <= page.LastRow && size_t(row) < texts.size(); ++row) {
    const QString& text = texts[size_t(row)];
    if (text.isEmpty()) continue;
    DrawCellText(page, pos.Left + 1, page.Table.Top - (row - page.FirstRow) * RowHeight, pos.Width - 1, RowHeight, text,
                 horizontal, 2);
  }
  p.EndText();
}

void TPDFReport::DrawRowNumbers(TPageInfo& page, const TColumnSetup& setup) {
  TPDFPageObject& p = *page.Page;
  if (!p.InTextMode()) p.BeginText();
  p.SetFont(Font, FontSize);
  const TColumnPos& pos = Columns.at(0);
  const std::int32_t last = std::min<std::int32_t>(page.LastRow, std::int32_t(setup.Cells.size()) - 1);
  for (std::int32_t row = page.FirstRow; row <= last; ++row) {
    const QString& text = setup.Cells[size_t(row)].Text;
    if (text.isEmpty()) continue;
    DrawCellText(page, pos.Left, page.Table.Top - (row - page.FirstRow) * RowHeight, pos.Width, RowHeight, text,
                 setup.Align, 2);
  }
}

void TPDFReport::DrawPageFooter(TPageInfo& page) {
  TPDFPageObject& p = *page.Page;
  if (!p.InTextMode()) p.BeginText();
  p.SetFont(QStringLiteral("Arial"), 0, 8);
  p.SetTextPosition(0, page.Footer.Bottom, -1);
  if (PrintTimestamp)
    p.TextOut(now().toString(QStringLiteral("dd.MM.yyyy H:mm")), page.Footer.Left + 3, page.Footer.Bottom + 1, haLeft,
              vaBaseline);
  QString number = QStringLiteral("Leht ") + QString::number(page.RowBand + 1);
  if (page.ColBand > 0) number += QStringLiteral(" (") + QString::number(page.ColBand + 1) + QLatin1Char(')');
  const int x = p.Width() - std::max(NonPrintable.Right, Margins.Right) - NonPrintable.Left - 5;
  p.TextOut(number, x, page.Footer.Bottom + 1, haRight, vaBaseline);
  p.EndText();
}

void TPDFReport::DrawAllFooters() {
  for (TPageArray& band : Pages)
    for (std::unique_ptr<TPageInfo>& page : band)
      if (page) DrawPageFooter(*page);
}

}  // namespace vix::rep
