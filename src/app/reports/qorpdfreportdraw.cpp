// The drawing operations of the working-time report base: signature lines, caption boxes,
// sum column captions and cells, weekend shading and the totals row.
#include <cmath>
#include <limits>
#include <span>

#include "lib/intdate.h"
#include "model/bocalcvar.h"
#include "model/botnhmeetod.h"
#include "model/sysbo.h"
#include "model/useroptions.h"
#include "pdf/page.h"
#include "reports/qorpdfreport.h"
#include "reports/rotatedcaptions.h"

namespace qor {

using namespace vix::pdf;
using vix::rep::TPageInfo;

namespace {

// Does nothing when a text object is already open, so a drawing method can call it whatever ran
// before. PDF does not allow text objects to be nested.
void OpenText(TPDFPageObject& p) {
  if (!p.InTextMode()) p.BeginText();
}
// Needed before drawing paths or saving the graphics state, neither of which PDF allows inside a
// text object.
void CloseText(TPDFPageObject& p) {
  if (p.InTextMode()) p.EndText();
}

// Whether a sum column of this kind with hour kinds gets the two-row caption: the name over
// the hour kinds' names.
bool TwoRowCaption(const TCalcVarColumn& column) {
  // The null check has to come before Liik(). A column of one of the four kinds below but without
  // hour kinds is no two-row column, so SumCaptions treats it like the other kinds.
  if (!column.CalcVar || column.HourKinds.empty()) return false;
  const TCalcVarKind kind = static_cast<TCalcVarKind>(column.CalcVar->Liik());
  return kind == cvkMinutes || kind == cvkKuuYleH || kind == cvkPerYleH || kind == cvkLuusH;
}

// The captions of sum columns standing at `lefts` with `widths` (one each): a two-row
// caption as a box two rows high, a name written upward for every other kind up to
// cvkPuhkuseSaldo, nothing (an empty entry) for the rest; laid out clear of each other.
std::vector<TRotatedCaption> SumCaptions(std::span<const TCalcVarColumn> columns, const std::vector<int>& lefts,
                                         const std::vector<int>& widths, int rowHeight, IPDFFont& font, int size,
                                         int* height = nullptr) {
  // Keeps an entry even for a column that shows nothing, because DrawSumColumnCaptions finds a
  // caption by its column's position.
  std::vector<TRotatedCaption> captions(columns.size());
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const TCalcVarColumn& column = columns[i];
    TRotatedCaption& caption = captions[i];
    if (!column.CalcVar) continue;
    if (TwoRowCaption(column)) {
      caption.Left = lefts[i];
      caption.Right = lefts[i] + widths[i];
      caption.BoxHeight = 2 * rowHeight;
    } else if (static_cast<TCalcVarKind>(column.CalcVar->Liik()) <= cvkPuhkuseSaldo) {
      caption.Text = column.CalcVar->Name();
      // The upward name stands on the middle of its column: left 100 and width 30 give X 115.
      caption.X = lefts[i] + widths[i] / 2;
    }
  }
  const int top = LayoutRotatedCaptions(captions, font, size);
  if (height) *height = top;
  return captions;
}

}  // namespace

// Raises a sub-column to its caption's width plus 3 and leaves wider ones alone; a width beyond
// the hour kinds belongs to "Sum". DrawSumColumnCaptions cuts a sub-caption to its width less 2,
// so a caption 17 wide gets a sub-column of 20, has 18 to stand in and keeps all its letters.
void TQORPDFReport::WidenToSubCaptions(TCalcVarColumn& column) const {
  if (!TwoRowCaption(column)) return;
  for (std::size_t k = 0; k < column.Widths.size(); ++k) {
    const QString caption = k < column.HourKinds.size() ? column.HourKinds[k]->Name() : QStringLiteral("Sum");
    column.Widths[k] = std::max(column.Widths[k], std::uint16_t(CaptionFont->TextWidth(caption, CaptionFontSize) + 3));
  }
}

// Runs the same layout as the drawing, on positions made from the widths alone, so no placed
// Columns are needed. `widths` must hold an entry for each column. The result is at least two
// rows, even when no name is written upward.
int TQORPDFReport::SumColumnCaptionsHeight(const TCalcVarColumnArray& columns, const std::vector<int>& widths) const {
  int height = 0;
  SumCaptions(columns, SideBySide(widths), widths, RowHeight, *CaptionFont, CaptionFontSize, &height);
  return std::max(height, 2 * RowHeight);
}

// Here `widths` covers the whole table and `first` is the index of its first sum column. The
// height starts from `least` and can only grow: first to the captions' own height, then wherever a
// caption would come up into a heading line.
int TQORPDFReport::SumCaptionsHeaderHeight(int least, const TCalcVarColumnArray& columns,
                                           const std::vector<int>& widths, std::size_t first,
                                           const std::vector<THeadingLine>& lines) const {
  const std::vector<int> lefts = SideBySide(widths);
  const auto from = std::ptrdiff_t(first);
  int top = 0;
  // The last position is dropped as the closing edge of the table, so that lefts and widths stay
  // paired from `first` on.
  const std::vector<TRotatedCaption> captions = SumCaptions(
      columns, std::vector<int>(lefts.begin() + from, lefts.end() - 1),
      std::vector<int>(widths.begin() + from, widths.end()), RowHeight, *CaptionFont, CaptionFontSize, &top);
  // The captions stand on Header.Bottom + 1, and the band holds them whole: the highest
  // name's strip and the two-row captions' boxes.
  for (const TRotatedCaption& caption : captions) top = std::max(top, caption.BoxHeight);
  int height = std::max(least, 1 + top);
  // A line reaches about a fifth of the font under its baseline and four fifths over it. A
  // two-row caption's box is higher than what it shows: its name, the font size over the
  // base line.
  const double font = CaptionFont->TextExtent(QStringLiteral("Äg"), CaptionFontSize).Height;
  // Rounded up to whole points: a font 12 high gives 2.4, so 3 points are kept under the baseline.
  const int descent = int(std::ceil(font / 5));
  for (const TRotatedCaption& caption : captions)
    for (const THeadingLine& line : lines)
      if (auto reach = ReachBetween(caption, *CaptionFont, CaptionFontSize, line.Left - 1, line.Right + 1)) {
        // An empty text marks a two-row caption here. With caption size 10 and font height 12 its
        // reach is capped at 10 + 9.6 = 19.6, however high the box is.
        if (caption.Text.isEmpty()) reach = std::min(*reach, CaptionFontSize + font * 4 / 5);
        // The caption reaches up from below and the baseline is counted down from the top, so the
        // two add up. In the same example a baseline of 11 needs 20 + 2 + 11 + 3 = 36 points.
        height = std::max(height, int(std::ceil(*reach)) + 2 + line.Baseline + descent);
      }
  return height;
}

// Writes label and name on baseline y and the date word 11 points lower, both starting at x. The
// text object stays open, so a path drawn afterwards needs CloseText first.
int TQORPDFReport::DrawSignatureLine(TPageInfo& page, int x, const QString& name, const QString& label, int y) {
  TPDFPageObject& p = *page.Page;
  OpenText(p);
  p.SetTextPosition(x, y, -1);
  const IPDFFontHandle font = p.SetFont(QStringLiteral("Arial"), 0, 10);
  const QString text = label + QStringLiteral(": ") + name;
  p.ShowText(text);
  p.TextOut(QStringLiteral("Kuupäev"), x, y - 11, haLeft, vaBaseline);
  return font->TextWidth(text, 8);
}

// Draws a band on top of the table, with the shared caption, caption(-1), in the upper half and
// caption(j) under it for each column j. The range is cut to the page's columns, so a block split
// between pages gets its shared caption on both.
void TQORPDFReport::DrawColumnCaptions(TPageInfo& page, std::int32_t from, std::int32_t to,
                                       const TCaptionFunc& caption) {
  // Has to precede the cut: columns 2 to 3 on a page showing 5 to 9 would become 5 to 3, with a
  // meaningless width.
  if (to < page.FirstCol || from > page.LastCol || from > to) return;
  TPDFPageObject& p = *page.Page;
  CloseText(p);
  from = std::max(from, page.FirstCol);
  to = std::min(to, page.LastCol);
  const int x = Columns[size_t(from)].Left;
  int width = Columns[size_t(to)].Left + Columns[size_t(to)].Width - x;
  if (to != page.LastCol) width += 1;
  // Two lines of captions with a point added to each: size 8 gives a band of 18, with its middle 9
  // above the table.
  const int height = (CaptionFontSize + 1) * 2;
  const int bottom = page.Table.Top;
  const int middle = bottom + height / 2;
  p.Rectangle(x, bottom, width, height);
  p.Line(x, middle, x + width, middle);
  // The left side of the first column is already part of the rectangle, so the dividers start at
  // the second.
  for (std::int32_t j = from + 1; j <= to; ++j)
    p.Line(Columns[size_t(j)].Left, middle, Columns[size_t(j)].Left, middle - 20);
  // The path is finished before the first caption opens a text object.
  p.PaintPath(ppStroke, frNonZero);

  // Each text centred in its cell, or, when wider than the cell less a point on either side,
  // shrunk along its baseline into that room.
  const auto show = [&](const QString& text, int left, int w, int y, std::uint8_t vertical, int top, int low) {
    if (text.isEmpty()) return;
    ShowFitted(p, CaptionFont, CaptionFontSize, text, w - 2, left + w / 2, y, haCenter, vertical,
               TPDFRect{left + 1, top, left + w - 1, low}, true);
  };
  show(caption(-1), x, width, middle + 1, vaBaseline, bottom + height, middle);
  for (std::int32_t j = from; j <= to; ++j) {
    const TColumnPos& c = Columns[size_t(j)];
    show(caption(j), c.Left, c.Width, middle, vaTop, middle, bottom);
  }
  CloseText(p);
}

// Three index ranges meet here: i counts table columns, i - first finds the entry in `columns`,
// and i - from finds the caption laid out for this page.
void TQORPDFReport::DrawSumColumnCaptions(TPageInfo& page, std::int32_t first, const TCalcVarColumnArray& columns,
                                          std::int32_t last) {
  TPDFPageObject& p = *page.Page;
  OpenText(p);
  p.SetFont(CaptionFont, CaptionFontSize);
  const int base = page.Header.Bottom + 1;
  const std::int32_t from = std::max(first, page.FirstCol);
  // With first 5, four columns and a page showing 7 to 20, from is 7 and to is 8, unless `last` is
  // smaller. Empty `columns` gives first - 1, which takes the early return before the span is
  // formed.
  const std::int32_t to = std::min({last, page.LastCol, std::int32_t(first + columns.size()) - 1});
  if (from > to) {
    CloseText(p);
    return;
  }
  const std::span<const TCalcVarColumn> shown(columns.data() + (from - first), std::size_t(to - from + 1));
  std::vector<int> lefts, widths;
  for (std::int32_t i = from; i <= to; ++i) {
    lefts.push_back(Columns[size_t(i)].Left);
    widths.push_back(Columns[size_t(i)].Width);
  }
  std::vector<TRotatedCaption> captions = SumCaptions(shown, lefts, widths, RowHeight, *CaptionFont, CaptionFontSize);
  // The layout covers just the columns on this page, and is fitted to the table's right edge
  // before anything is drawn from it.
  FitRotatedCaptions(captions, *CaptionFont, CaptionFontSize, page.Table.Right);
  for (std::int32_t i = from; i <= to; ++i) {
    const TCalcVarColumn& column = columns[size_t(i - first)];
    const TRotatedCaption& caption = captions[size_t(i - from)];
    const TColumnPos& c = Columns[size_t(i)];
    if (TwoRowCaption(column)) {
      // The name stands one font size over the base line and the sub-column captions on the base
      // line itself.
      p.TextRect(column.CalcVar->Name(), c.Left, base + CaptionFontSize, haLeft, vaBaseline,
                 TPDFRect{c.Left + 1, base + 2 * RowHeight, c.Left + c.Width, base}, true);
      // Each sub-column's caption a point inside both its edges, so that neighbours cut to
      // their sub-columns stay apart.
      int x = c.Left + 1;
      for (std::size_t k = 0; k < column.Widths.size(); ++k) {
        const int w = column.Widths[k];
        const QString text = k < column.HourKinds.size() ? column.HourKinds[k]->Name() : QStringLiteral("Sum");
        p.TextRect(text, x + 1, base, haLeft, vaBaseline, TPDFRect{x + 1, base + RowHeight, x + w - 1, base}, false);
        x += w;
      }
    } else if (!caption.Text.isEmpty()) {
      OpenText(p);
      ShowRotatedCaption(p, caption, base);
    }
  }
  CloseText(p);
}

// Fills the Saturday and Sunday columns over the height of the rows shown. `firstDate` belongs to
// `firstDayColumn` even when that column is on an earlier page. A fill covers what was painted
// before it, so the cell texts have to come later.
void TQORPDFReport::ShadeWeekendColumns(TPageInfo& page, std::int32_t firstDayColumn, vix::TIntDate firstDate,
                                        std::int32_t lastDayColumn) {
  if (!CurrentUser) return;
  // The option is a platform colour (red in the low byte), the writer's own form.
  const std::int32_t color = CurrentUser->Options().GrNVBC();
  if (color == kColorNone || color == kColorDefault) return;
  const std::int32_t firstShown = std::max(firstDayColumn, page.FirstCol);
  const std::int32_t lastShown = std::min(page.LastCol, lastDayColumn);
  if (firstShown > lastShown) return;
  // On a continuation page the date moves on by the day columns already passed: first day column 3
  // and a page starting at 10 give firstDate + 7.
  const vix::TIntDate shownDate =
      page.FirstCol <= firstDayColumn ? firstDate : firstDate + (page.FirstCol - firstDayColumn);
  const int weekday = vix::lib::DayOfTheWeek(shownDate);
  TPDFPageObject& p = *page.Page;
  CloseText(p);
  p.SaveState();
  p.SetFillColor(TColor(color));
  const int height = page.RowsShown() * RowHeight;
  const int bottom = page.Table.Top - height;
  // Saturday is 6 and Sunday 7. A first day of Wednesday, 3, moves three columns on to Saturday; a
  // Saturday or Sunday starts at the first column itself.
  std::int32_t i = firstShown + (weekday < 6 ? 6 - weekday : 0);
  while (i <= lastShown) {
    const TColumnPos& c = Columns[size_t(i)];
    // Tested first because column i + 1 lies outside the days shown and need not exist in Columns.
    if (i == lastShown) {
      p.Rectangle(c.Left, bottom, c.Width, height);
      i += 7;
    } else if (weekday == 7 && i == firstShown) {
      // A Sunday as the first day shown stands alone; Saturday comes six columns later.
      p.Rectangle(c.Left, bottom, c.Width, height);
      i += 6;
    } else {
      const TColumnPos& next = Columns[size_t(i + 1)];
      p.Rectangle(c.Left, bottom, next.Left + next.Width - c.Left, height);
      i += 7;
    }
  }
  p.PaintPath(ppFill | ppStroke, frNonZero);
  p.RestoreState();
}

// `texts` is indexed by table column. Odd columns stand on y and even ones a font size lower, so a
// right-aligned total wider than its column runs past its neighbour's on another line instead of
// through it.
void TQORPDFReport::DrawTotalsRow(TPageInfo& page, const std::vector<QString>& texts) {
  TPDFPageObject& p = *page.Page;
  // With table top 500, 20 rows of 12 and font size 8, y is 252 and the even columns stand on 244.
  const int y = page.Table.Top - page.RowsShown() * RowHeight - FontSize;
  // Empty `texts` gives -1, so the label sees no totals and the loop does not run.
  const std::int32_t last = std::min(page.LastCol, std::int32_t(texts.size()) - 1);
  // "KOKKU" stands between the two lines of totals and keeps a point clear of the first.
  if (page.FirstCol == 0 && !Columns.empty())
    ShowTotalsLabel(page, 0, y, 0, std::span<const QString>(texts.data(), std::size_t(last + 1)));
  OpenText(p);
  p.SetFont(Font, FontSize);
  p.SetTextPosition(page.Table.Left, page.Table.Bottom, -1);
  for (std::int32_t j = page.FirstCol; j <= last; ++j) {
    const QString& text = texts[size_t(j)];
    if (text.isEmpty()) continue;
    const TColumnPos& c = Columns[size_t(j)];
    p.TextOut(text, c.Left + c.Width, j % 2 ? y : y - FontSize, haRight, vaBaseline);
  }
  p.EndText();
}

// The clip reaches two font sizes above and below y, leaving the width as the limit that matters.
// Text is closed on return, which ShowFitted itself does not do.
void TQORPDFReport::ShowInRoom(TPageInfo& page, const QString& text, int x, int y, std::uint8_t horizontal,
                               std::uint8_t vertical, int left, int right) {
  TPDFPageObject& p = *page.Page;
  ShowFitted(p, Font, FontSize, text, right - left, x, y, horizontal, vertical,
             TPDFRect{left, y + 2 * FontSize, right, y - 2 * FontSize}, true);
  CloseText(p);
}

// The shared way to keep a text inside a width. `room` decides whether it fits, while `clip` is
// used just when it does not, so callers must keep the two in agreement.
void TQORPDFReport::ShowFitted(TPDFPageObject& p, const IPDFFontHandle& font, int size, const QString& text, int room,
                               int x, int y, std::uint8_t horizontal, std::uint8_t vertical, const TPDFRect& clip,
                               bool fit) {
  p.SetFont(font, size);
  if (font->TextWidth(text, size) <= room) {
    OpenText(p);
    p.SetTextPosition(0, 0, -1);
    p.TextOut(text, x, y, horizontal, vertical);
  } else {
    // A text that fills its room has no slack to align, so it starts at the clip's left edge
    // whatever `horizontal` says.
    p.TextRect(text, clip.Left, y, haLeft, vertical, clip, fit);
  }
}

void TQORPDFReport::ShowWithinPage(TPageInfo& page, const IPDFFontHandle& font, int size, const QString& text, int x,
                                   int y) {
  const int right = page.Table.Right;
  ShowFitted(*page.Page, font, size, text, right - x, x, y, haLeft, vaBaseline,
             TPDFRect{x, y + 2 * size, right, y - size}, true);
}

// `first` is the table column of totals[0]. Totals are right-aligned and may start left of their
// own column, so the label's limit is the leftmost start found: left 100, width 30 and a text 45
// wide start at 85, and the label ends by 84.
void TQORPDFReport::ShowTotalsLabel(TPageInfo& page, std::int32_t column, int baseline, std::int32_t first,
                                    std::span<const QString> totals) {
  // Without totals this stays at the maximum, which leaves the label practically unlimited room.
  int firstTotal = std::numeric_limits<int>::max();
  for (std::size_t k = 0; k < totals.size(); ++k)
    if (!totals[k].isEmpty()) {
      const TColumnPos& c = Columns[std::size_t(first) + k];
      firstTotal = std::min(firstTotal, c.Left + c.Width - Font->TextWidth(totals[k], FontSize));
    }
  const int left = Columns[std::size_t(column)].Left + 2;
  ShowInRoom(page, QStringLiteral("KOKKU"), left, baseline + FontSize / 2, haLeft, vaTop, left, firstTotal - 1);
}

// Draws the inner edges alone, as the outer ones are the column's own: widths 20, 25 and 30 give
// lines at left + 20 and left + 45. Text must be closed before the call, as DrawSumCells does.
void TQORPDFReport::DrawSubColumnLines(TPageInfo& page, int left, const std::vector<std::uint16_t>& widths) {
  if (widths.size() < 2) return;
  TPDFPageObject& p = *page.Page;
  p.SaveState();
  // In PDF a width of 0 means the thinnest line the device can draw.
  p.SetLineWidth(0);
  const int bottom = page.Table.Top - page.RowsShown() * RowHeight;
  int x = left;
  for (std::size_t k = 0; k + 1 < widths.size(); ++k) {
    x += widths[k];
    p.Line(x, page.Table.Top, x, bottom);
  }
  p.PaintPath(ppStroke, frNonZero);
  p.RestoreState();
}

// Fills one sum column for the rows on the page, leaving out the same kinds beyond cvkPuhkuseSaldo
// that get no caption.
void TQORPDFReport::DrawSumCells(TPageInfo& page, std::int32_t columnIndex, const TCalcVarColumn& column) {
  if (column.Texts.empty() || !column.CalcVar) return;
  const TCalcVarKind kind = static_cast<TCalcVarKind>(column.CalcVar->Liik());
  if (kind > cvkPuhkuseSaldo) return;
  TPDFPageObject& p = *page.Page;
  OpenText(p);
  p.SetFont(Font, FontSize);
  const TColumnPos& c = Columns[size_t(columnIndex)];
  p.SetTextPosition(c.Left, page.Table.Top, -1);
  // Texts may hold fewer rows than the page shows; the rest stay blank.
  const std::int32_t last = std::min<std::int32_t>(page.LastRow, std::int32_t(column.Texts.size()) - 1);
  // These two kinds print a text in each sub-column. The others print just the row's first text,
  // across the whole column.
  if (kind == cvkMinutes || kind == cvkLuusH) {
    for (std::int32_t row = page.FirstRow; row <= last; ++row) {
      const QStringList& texts = column.Texts[size_t(row)];
      const int y = page.Table.Top - (row - page.FirstRow) * RowHeight;
      int x = c.Left;
      for (std::int32_t k = 0; k < texts.size() && size_t(k) < column.Widths.size(); ++k) {
        const int w = column.Widths[size_t(k)];
        if (!texts[k].isEmpty()) DrawCellText(page, x, y, w, RowHeight, texts[k], 1, 2);
        // Advances past empty texts too, so that later ones stay under their captions.
        x += w;
      }
    }
    CloseText(p);
    DrawSubColumnLines(page, c.Left, column.Widths);
    return;
  }
  for (std::int32_t row = page.FirstRow; row <= last; ++row) {
    const QStringList& texts = column.Texts[size_t(row)];
    if (texts.isEmpty() || texts.first().isEmpty()) continue;
    DrawCellText(page, c.Left, page.Table.Top - (row - page.FirstRow) * RowHeight, c.Width, RowHeight, texts.first(), 1,
                 2);
  }
}

}  // namespace qor
