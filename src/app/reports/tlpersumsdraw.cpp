// The pages of "Töölepingu perioodi summad": the heading and outline entry of each table,
// the shaded periods, the annex lines, years and months down the left, the sums and the
// grand totals under the table.
#include "lib/intdate.h"
#include "model/bocalcvar.h"
#include "model/boisik.h"
#include "opf/progress.h"
#include "pdf/outline.h"
#include "pdf/page.h"
#include "reports/tlpersums.h"
#include "schedule/botooleping.h"

namespace qor {

using namespace vix::pdf;
using vix::rep::TPageInfo;

namespace {

// The lowest byte is red and the highest blue, the reverse of the usual web notation.
constexpr TColor kRed = 0x0000FF;
constexpr TColor kShade = 0xA0FFFF;  // red 255, green 255, blue 160

// PDF does not allow paths to be built inside a text object, so this has to run before lines or
// rectangles are drawn.
void CloseText(TPDFPageObject& p) {
  if (p.InTextMode()) p.EndText();
}

// Whether a column of this kind writes its negative texts in red.
bool RedWhenNegative(TCalcVarKind kind) {
  // Only these kinds are tested for a leading minus sign; DrawSumTexts also uses the answer when
  // it decides on sub-column lines.
  return kind == cvkKuuYleH || kind == cvkPerYleH || kind == cvkRaha || kind == cvkPuhkuseSaldo;
}

}  // namespace

// The order is the stacking order: shading goes down first, so that the grid, the frame and the
// texts painted later stay visible on top of it.
void TPDFReportToolepinguPerioodiSummad::DrawTablePage(int table, TPageInfo& page) {
  if (Rows.empty()) return;
  TPDFPageObject& p = *page.Page;
  if (page.FirstRow == 0) DrawHeading(table, page);
  ShadePeriods(page);
  DrawGridColumns(page, 3, page.LastCol);
  if (page.ColBand == 0) {
    const TColumnPos& last = Columns[std::size_t(page.LastCol)];
    const int left = Columns[std::size_t(page.FirstCol)].Left;
    const int height = page.RowsShown() * RowHeight;
    // The y axis points upward, so the rectangle is given by its lower left corner: the table's
    // top less the height of the rows shown.
    p.Rectangle(left, page.Table.Top - height, last.Left + last.Width - left, height);
    p.PaintPath(ppStroke, frNonZero);
  }
  // The sums' captions stand in the table's header band (a continuation page has none).
  if (page.HeaderHeight() > 0) DrawSumColumnCaptions(page, 3, SumColumns, 3 + std::int32_t(SumColumns.size()) - 1);
  for (std::int32_t column = page.FirstCol; column <= page.LastCol; ++column) {
    if (column == 0)
      DrawAnnexLines(page);
    else if (column == 1)
      DrawYears(page);
    else if (column == 2)
      DrawCaptions(page);
    else
      DrawSumTexts(page, column);
  }
  // Tied to the last row, so a table that runs over several pages has its totals only where it
  // ends.
  if (GrandTotal && page.LastRow == RowCount - 1) DrawGrandTotals(page);
  CloseText(p);
  if (Progress) Progress->Step();
  // Both tests are needed: when the columns are spread over several pages, the pages still to come
  // read the same Rows and SumColumns.
  if (page.LastRow == RowCount - 1 && page.LastCol == ColumnCount() - 1) ReleaseTable();
}

void TPDFReportToolepinguPerioodiSummad::DrawHeading(int table, TPageInfo& page) {
  TBOTooleping& contract = *Contracts[std::size_t(table)];
  // The entry points to the top of the header, so following it shows the heading as well as the
  // table.
  Outlines()->AddItem(OutlineTitle(contract), page.Page.get(), page.Header.Top);
  TPDFPageObject& p = *page.Page;
  if (!p.InTextMode()) p.BeginText();
  p.SetFont(QStringLiteral("Arial"), 0, 8);
  p.SetTextPosition(0, 0, -1);
  p.TextOut(Heading(contract), page.Header.Left + 3, page.Header.Top - 8, haLeft, vaBaseline);
  p.EndText();
}

// Every second overtime period from column 2 to the page's last column, starting with the
// first period that begins on the page.
void TPDFReportToolepinguPerioodiSummad::ShadePeriods(TPageInfo& page) {
  if (page.LastCol < 2) return;
  TPDFPageObject& p = *page.Page;
  CloseText(p);
  // The annex lines and the years are never shaded, even when their columns are on this page.
  const int left = Columns[std::size_t(std::max(page.FirstCol, 2))].Left;
  const TColumnPos& last = Columns[std::size_t(page.LastCol)];
  const int right = last.Left + last.Width;
  bool shade = true, any = false;
  // The saved state is restored at the end, so the yellow fill does not carry over into the texts,
  // which are painted with the same fill colour.
  p.SaveState();
  p.SetFillColor(kShade);
  for (std::int32_t r = page.FirstRow; r <= page.LastRow; ++r) {
    if (!(Rows[std::size_t(r)].Flags & rfFirst)) continue;
    // Stops at the page's last row when the period goes on overleaf.
    std::int32_t end = r;
    while (end < page.LastRow && !(Rows[std::size_t(end)].Flags & rfLast)) ++end;
    if (shade) {
      // With rows 10 points high, a period in the third to fifth rows of the page starts 20 points
      // under the table's top, and its rectangle is 30 high with its lower edge at 50.
      const int top = page.Table.Top - (r - page.FirstRow) * RowHeight;
      p.Rectangle(left, top - (end - r + 1) * RowHeight, right - left, (end - r + 1) * RowHeight);
      any = true;
    }
    shade = !shade;
    // Jumps to the period's last row; the loop's own step then lands on the next period.
    r = end;
  }
  // All rectangles are painted as one path, and not at all when none was added.
  if (any) p.PaintPath(ppFill | ppStroke, frNonZero);
  p.RestoreState();
}

void TPDFReportToolepinguPerioodiSummad::DrawAnnexLines(TPageInfo& page) {
  if (Lines.isEmpty()) return;
  TPDFPageObject& p = *page.Page;
  if (!p.InTextMode()) p.BeginText();
  p.SetFont(Font, FontSize);
  const TColumnPos& c = Columns[0];
  // One line per table row, beginning with the first line on each page and stopping at the page's
  // last row, so that nothing is written below the table.
  for (std::int32_t k = 0; k < Lines.size() && page.FirstRow + k <= page.LastRow; ++k)
    DrawCellText(page, c.Left, page.Table.Top - k * RowHeight, c.Width, RowHeight, Lines[k], 0, 1);
  p.EndText();
}

// A line under every row ending in December; each segment's year written downward along it.
void TPDFReportToolepinguPerioodiSummad::DrawYears(TPageInfo& page) {
  TPDFPageObject& p = *page.Page;
  CloseText(p);
  const TColumnPos& c = Columns[1];
  struct TSegment {
    int top, bottom;
    int year;
  };
  std::vector<TSegment> segments;
  int segmentTop = page.Table.Top;
  bool lines = false;
  for (std::int32_t r = page.FirstRow; r <= page.LastRow; ++r) {
    const int bottom = page.Table.Top - (r - page.FirstRow + 1) * RowHeight;
    const TRowSetup& row = Rows[std::size_t(r)];
    // December closes a segment and the page's last row closes whatever is still open. Rows for
    // November, December, January and February give two segments, each with the year of its own
    // last row.
    if (row.Flags & rfDecember) {
      p.Line(c.Left, bottom, c.Left + c.Width, bottom);
      lines = true;
      segments.push_back({segmentTop, bottom, vix::lib::YearOf(row.To)});
      segmentTop = bottom;
    } else if (r == page.LastRow) {
      segments.push_back({segmentTop, bottom, vix::lib::YearOf(row.To)});
    }
  }
  if (lines) p.PaintPath(ppStroke, frNonZero);
  const IPDFFontHandle arial = TrueTypeFont(QStringLiteral("Arial"), 0);
  p.BeginText();
  for (const TSegment& s : segments) {
    const int room = s.top - s.bottom - 2;
    const QString yyyy = QString::number(s.year);
    const QString yy = yyyy.right(2);
    QString text;
    int size = 0;
    // Tried from best to worst: all four digits in the smaller size are preferred to two digits in
    // the larger one. If even the last does not fit, the segment gets no year.
    for (const auto& [candidate, candidateSize] : {std::pair{yyyy, 8}, {yyyy, 6}, {yy, 8}, {yy, 6}})
      if (arial->TextWidth(candidate, candidateSize) <= room) {
        text = candidate;
        size = candidateSize;
        break;
      }
    if (text.isEmpty()) continue;
    p.SetFont(arial, size);
    const int width = arial->TextWidth(text, size);
    // The text is turned, so its height lies across the column: for a column 10 wide and size 8,
    // (10 - 5.6) / 2 is 2.2, and the text starts 2 points in.
    const int x = c.Left + int(RoundEven((c.Width - size * 0.7) / 2.0));
    // The text runs downward, so it starts half its width above the middle. In a segment from 140
    // down to 100, a year 16 wide starts at 128 and ends at 112, with 12 points free on both
    // sides.
    const int y = s.bottom + (s.top - s.bottom + width) / 2;
    p.SetTextPositionAngle(270, x, y, -1);
    p.ShowText(text);
  }
  // Turns the text direction back, so that the columns drawn after this one are not written
  // sideways.
  p.SetTextPosition(0, 0, -1);
  p.EndText();
}

// The rows' captions, total rows in bold one point smaller; a line closing each period row.
void TPDFReportToolepinguPerioodiSummad::DrawCaptions(TPageInfo& page) {
  TPDFPageObject& p = *page.Page;
  const TColumnPos& c = Columns[2];
  if (!p.InTextMode()) p.BeginText();
  p.SetTextPosition(0, 0, -1);
  for (std::int32_t r = page.FirstRow; r <= page.LastRow; ++r) {
    const TRowSetup& row = Rows[std::size_t(r)];
    const int bottom = page.Table.Top - (r - page.FirstRow + 1) * RowHeight;
    if (row.Flags & rfTotal)
      p.SetFont(bold_, FontSize - 1);
    else
      p.SetFont(Font, FontSize);
    p.TextOut(row.Caption, c.Left + 2, bottom + 2, haLeft, vaBaseline);
  }
  p.EndText();
  // The lines need a loop of their own, because they can be drawn only after the text object has
  // ended.
  bool any = false;
  for (std::int32_t r = page.FirstRow; r <= page.LastRow; ++r) {
    if (!IsPeriodRow(Rows[std::size_t(r)])) continue;
    const int bottom = page.Table.Top - (r - page.FirstRow + 1) * RowHeight;
    p.Line(c.Left, bottom, c.Left + c.Width, bottom);
    any = true;
  }
  if (any) p.PaintPath(ppStroke, frNonZero);
}

void TPDFReportToolepinguPerioodiSummad::DrawSumTexts(TPageInfo& page, std::int32_t column) {
  const std::size_t index = std::size_t(column - 3);
  if (column < 3 || index >= SumColumns.size()) return;
  const TCalcVarColumn& sum = SumColumns[index];
  // A column whose sum was zero, or whose kind is not handled, has no texts and stays blank.
  if (sum.Texts.empty() || !sum.CalcVar) return;
  const TCalcVarKind kind = static_cast<TCalcVarKind>(sum.CalcVar->Liik());
  TPDFPageObject& p = *page.Page;
  const TColumnPos& c = Columns[std::size_t(column)];
  if (!p.InTextMode()) p.BeginText();
  p.SetTextPosition(0, 0, -1);
  // LastRow keeps the whole-range entries behind the rows out of the table body.
  for (std::int32_t r = page.FirstRow; r <= page.LastRow && std::size_t(r) < sum.Texts.size(); ++r) {
    const QStringList& texts = sum.Texts[std::size_t(r)];
    const bool total = Rows[std::size_t(r)].Flags & rfTotal;
    if (total)
      p.SetFont(bold_, FontSize - 1);
    else
      p.SetFont(Font, FontSize);
    const int y = page.Table.Top - (r - page.FirstRow) * RowHeight;
    int x = c.Left;
    for (qsizetype k = 0; k < texts.size() && std::size_t(k) < sum.Widths.size(); ++k) {
      const int w = sum.Widths[std::size_t(k)];
      const QString& text = texts[k];
      if (!text.isEmpty()) {
        const bool red = RedWhenNegative(kind) && text.startsWith(u'-');
        if (red) p.SetFillColor(kRed);
        DrawCellText(page, x, y, w, RowHeight, text, 1, 2);
        // Set back at once, because the next text is expected to be black.
        if (red) p.SetFillColor(clBlack);
      }
      // Moves on past blank cells too, so each hour kind stays in its own sub-column.
      x += w;
    }
  }
  p.EndText();
  const bool separated = RedWhenNegative(kind) || kind == cvkMinutes || kind == cvkLuusH;
  if (HourKinds && separated) DrawSubColumnLines(page, c.Left, sum.Widths);
}

// Under the table the last whole-range entry of each sum column on the page, successive
// texts one row below the table and a row lower in turn, so that neighbours do not meet;
// the overtime columns' deficit in red under their total.
void TPDFReportToolepinguPerioodiSummad::DrawGrandTotals(TPageInfo& page) {
  TPDFPageObject& p = *page.Page;
  if (!p.InTextMode()) p.BeginText();
  p.SetTextPosition(0, 0, -1);
  p.SetFont(Font, FontSize);
  const int bottom = page.Table.Top - page.RowsShown() * RowHeight;
  // With a font size of 8 the two levels are 9 and 18 points under the table.
  const int levels[2] = {bottom - FontSize - 1, bottom - 2 * FontSize - 2};
  int turn = 0;
  for (std::int32_t column = std::max(page.FirstCol, 3); column <= page.LastCol; ++column) {
    const TCalcVarColumn& sum = SumColumns[std::size_t(column - 3)];
    // Passes over columns with nothing behind their rows, such as blank ones and holiday balances.
    if (!sum.CalcVar || sum.Texts.size() <= Rows.size()) continue;
    const TCalcVarKind kind = static_cast<TCalcVarKind>(sum.CalcVar->Liik());
    const QStringList& entry = sum.Texts.back();
    int x = Columns[std::size_t(column)].Left;
    // The default for a column whose total is blank, so its deficit still has a level to hang
    // from.
    int totalLevel = levels[turn % 2];
    for (qsizetype k = 0; k < entry.size() && std::size_t(k) < sum.Widths.size(); ++k) {
      const int w = sum.Widths[std::size_t(k)];
      if (!entry[k].isEmpty()) {
        // Only printed texts take a turn, so blanks do not upset the alternation, which runs on
        // across columns and their sub-columns.
        totalLevel = levels[turn++ % 2];
        p.TextOut(entry[k], x + w, totalLevel, haRight, vaBaseline);
      }
      x += w;
    }
    if (kind != cvkKuuYleH && kind != cvkPerYleH) continue;
    // Overtime columns that get this far always have two entries behind their rows, so the last
    // but one is the deficit and not a row.
    const QStringList& deficit = sum.Texts[sum.Texts.size() - 2];
    if (deficit.isEmpty() || deficit.first().isEmpty()) continue;
    const TColumnPos& c = Columns[std::size_t(column)];
    p.SetFillColor(kRed);
    // Aligned to the right edge of the whole column, because the deficit is a single figure that
    // is not split by hour kind.
    p.TextOut(deficit.first(), c.Left + c.Width, totalLevel - FontSize - 1, haRight, vaBaseline);
    p.SetFillColor(clBlack);
  }
  p.EndText();
}

}  // namespace qor
