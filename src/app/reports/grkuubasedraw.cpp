// The drawing of the month-schedule base: the header of a month's table, day cells with
// absence bands, the group column and heading rows, sum columns and the legend of marks.
#include <algorithm>
#include <iterator>

#include "lib/formatdatetime.h"
#include "lib/numeric.h"
#include "lib/timefmt.h"
#include "model/bocalcvar.h"
#include "model/boeripaev.h"
#include "model/bogrupp.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "pdf/page.h"
#include "rep/querydata.h"
#include "reports/grkuubase.h"
#include "schedule/grtimeranges.h"

namespace qor {

using namespace vix::pdf;
using vix::TIntDate;
using vix::rep::TPageInfo;

namespace {

constexpr TColor kBlack = 0, kWhite = 0xFFFFFF;
constexpr int kLegendFontSize = 8;
// The least width, in percent, to which the month's long name over its days is shrunk.
constexpr int kLeastMonthScale = 75;

// PDF text objects cannot nest, and paths may not be built inside one, so the drawing here calls
// CloseText before shapes and OpenText before text. Opening sets neither position nor font; the
// callers do that.
void OpenText(TPDFPageObject& p) {
  if (!p.InTextMode()) p.BeginText();
}
void CloseText(TPDFPageObject& p) {
  if (p.InTextMode()) p.EndText();
}

// Two values stand for no colour. A day cell with either stays unfilled, while an absence band
// falls back to white.
bool HasColour(std::int32_t colour) { return colour != TGrDayData::kNoColour && colour != 0x20000000; }

// What the open text object shows next shrunk along its baseline to `percent` of its width,
// at least 1 (the graphics state saved around the text object restores the scale).
void SqueezeText(TPDFPageObject& p, std::int64_t percent) {
  p.WriteRaw(QByteArray::number(qlonglong(std::max<std::int64_t>(percent, 1))) + " Tz\r\n");
}

}  // namespace

// Everything is placed upward from page.Table.Top and limited to the columns FirstCol to LastCol,
// since a wide table is split over several column bands. Columns must already hold its lefts and
// widths. The text object is closed on return.
void TPDFBaseKuuGraafikReport::DrawMonthHeader(TPageInfo& page, TIntDate monthDate, bool withTitle) {
  TPDFPageObject& p = *page.Page;
  CloseText(p);
  p.SetStrokeColor(kBlack);
  p.SetFillColor(kBlack);
  const int boxHeight = RowsPerEmployee <= 1 ? 2 * RowHeight : RowHeight;
  const int bottom = page.Table.Top, middle = bottom + boxHeight / 2;
  const auto right = [&](std::int32_t c) { return Columns[std::size_t(c)].Left + Columns[std::size_t(c)].Width; };

  // 1. The contract captions and the title.
  if (page.FirstCol == 0) {
    const int left = page.Table.Left;
    // The caption box ends where the days begin, or at the right edge of the page's last column
    // when the days start on a later column band.
    const int end = FirstDayColumn <= page.LastCol ? Columns[std::size_t(FirstDayColumn)].Left : right(page.LastCol);
    p.Rectangle(left, bottom, end - left, boxHeight);
    p.Line(left, middle, end, middle);
    p.PaintPath(ppStroke, frNonZero);
    if (withTitle) {
      QString title = Title;
      // An empty Title falls back to the name of the chosen plan, and without one to the name of
      // the schedule found through the data manager.
      if (title.isEmpty() && SnapshotName) title = SnapshotName->Name();
      if (title.isEmpty() && QueryData && QueryData->DataManager)
        if (const IBOSnapshotName schedule = vix::opf::FindBOOf<TBOSnapshotName>(*QueryData->DataManager, 2))
          title = schedule->Name();
      QString subtitle;
      // The plan's name goes into the subtitle only when Title is set, as otherwise it is already
      // the title itself. The parts are trimmed as they are joined: "Plan A;" followed by a filter
      // gives "Plan A; töötajad «X»".
      if (!Title.isEmpty() && SnapshotName) subtitle = (SnapshotName->Name() + QStringLiteral("; ")).trimmed();
      if (const QString filter = FilterName(); !filter.isEmpty())
        subtitle = (subtitle + QStringLiteral(" töötajad «") + filter + u'»').trimmed();
      if (Subunit) subtitle = (subtitle + QStringLiteral(" allüksuses «") + Subunit->Name() + u'»').trimmed();
      // Without a filter or a subunit after it, the plan's name still ends in its separator, so
      // "Plan A;" becomes "Plan A".
      if (subtitle.endsWith(u';')) subtitle.chop(1);
      p.BeginText();
      p.SetTextPosition(0, 0, -1);
      // The bold font's handle is kept because the subtitle, written in the regular font, starts 6
      // points after the title's width in bold.
      const IPDFFontHandle bold = p.SetFont(QStringLiteral("Arial"), fsBold, 9);
      p.TextOut(title, page.Header.Left, page.Header.Top, haLeft, vaTop);
      if (!subtitle.isEmpty()) {
        p.SetFont(QStringLiteral("Arial"), 0, 9);
        p.TextOut(u'(' + subtitle + u')', page.Header.Left + bold->TextWidth(title, 9) + 6, page.Header.Top, haLeft,
                  vaTop);
      }
      p.EndText();
    }
    DrawContractColumnCaptions(page);
  }

  // 2. The month and its days.
  const std::int32_t firstDay = std::max(FirstDayColumn, page.FirstCol),
                     lastDay = std::min(LastDayColumn, page.LastCol);
  if (firstDay <= lastDay) {
    CloseText(p);
    const int x = Columns[std::size_t(firstDay)].Left;
    // The box reaches one point into the next column when more columns follow on this page, and
    // stops at the table's edge otherwise.
    const int width = right(lastDay) - x + (lastDay != page.LastCol ? 1 : 0);
    p.Rectangle(x, bottom, width, boxHeight);
    p.Line(x, middle, x + width, middle);
    for (std::int32_t c = firstDay + 1; c <= lastDay; ++c)
      p.Line(Columns[std::size_t(c)].Left, middle, Columns[std::size_t(c)].Left, middle - 20);
    p.PaintPath(ppStroke, frNonZero);
    // The month's name shrunk into the box when its days are too few to hold it, its short
    // name when the long one would shrink below kLeastMonthScale (the days' names then in a
    // text object of their own).
    const int room = width - 4;
    QString month = vix::lib::FormatIntDate(QStringLiteral("mmmm yyyy"), monthDate);
    // Compares room / width with 75 percent in whole numbers. A long name 80 wide in a room of 60
    // gives 6000 > 6000, so it stays and is shrunk; in a room of 56 it gives 6000 > 5600, and the
    // short name is taken.
    if (Font->TextWidth(month, FontSize) * kLeastMonthScale > room * 100)
      month = vix::lib::FormatIntDate(QStringLiteral("mmm yyyy"), monthDate);
    ShowFitted(p, Font, FontSize, month, room, x + 3, middle + 1, haLeft, vaBaseline,
               TPDFRect{x + 3, bottom + boxHeight, x + width - 1, middle}, true);
    // ShowFitted may return with the text object closed, and the days' names need an open one.
    if (!p.InTextMode()) {
      p.BeginText();
      p.SetTextPosition(0, 0, -1);
    }
    for (std::int32_t c = firstDay; c <= lastDay; ++c) {
      const TColumnPos& col = Columns[std::size_t(c)];
      // The date follows from the column's distance to FirstDayColumn, not from its place on the
      // page. With FirstDayColumn 2, a page beginning at column 18 starts 16 days after monthDate.
      const TIntDate date = monthDate + (c - FirstDayColumn);
      p.TextOut(vix::lib::FormatIntDate(QStringLiteral("ddd d"), date), col.Left + col.Width / 2, middle, haCenter,
                vaTop);
    }
    p.EndText();
  }

  // 2., 3., 4. The special days' and the sums' names, and the extra column's caption.
  OpenText(p);
  p.SetTextPosition(0, 0, -1);
  p.SetFont(Font, FontSize);
  // The extra column is the table's last, so its caption belongs only to the page whose last
  // column is also the table's last.
  const bool extraCaption = HasExtraColumn && !ExtraColumnCaption.isEmpty() && page.LastCol == ColumnCount() - 1;
  // Collects the places of the columns first to last; an empty range leaves both lists empty, and
  // then no names are made for it.
  const auto shown = [&](std::int32_t first, std::int32_t last, std::vector<int>& lefts, std::vector<int>& widths) {
    for (std::int32_t c = first; c <= last; ++c) {
      lefts.push_back(Columns[std::size_t(c)].Left);
      widths.push_back(Columns[std::size_t(c)].Width);
    }
  };
  std::vector<int> dayLefts, dayWidths, lefts, widths;
  shown(firstDay, lastDay, dayLefts, dayWidths);
  const std::int32_t firstSum = std::max(FirstSumColumn, page.FirstCol),
                     lastSum = std::min(LastSumColumn, page.LastCol);
  shown(firstSum, lastSum, lefts, widths);
  // This is simply the page's last column, whatever its kind. It counts as the extra column only
  // through the width passed below, which is 0 when there is no extra caption to keep clear of.
  const TColumnPos& extra = Columns[std::size_t(page.LastCol)];
  // The captions are gathered from left to right, days, then sums, then the extra column's box,
  // because the layout raises each name clear of its neighbours to the right.
  std::vector<TRotatedCaption> names = SpecialDayCaptions(monthDate, firstDay, dayLefts, dayWidths);
  std::ranges::move(SumNameCaptions(firstSum, lefts, widths, extra.Left, extraCaption ? extra.Width : 0),
                    std::back_inserter(names));
  // The layout has to come first: it sets how high the names stand, and the fitting then shrinks
  // those that would pass the table's right edge.
  LayoutRotatedCaptions(names, *Font, FontSize);
  FitRotatedCaptions(names, *Font, FontSize, page.Table.Right);
  // The names, shrunk where they would reach past the page; the extra column's caption (the
  // box, without a text) is written upright.
  for (const TRotatedCaption& name : names)
    if (!name.Text.isEmpty()) ShowRotatedCaption(p, name, page.Table.Top + 2);
  if (extraCaption)
    p.TextOut(ExtraColumnCaption, extra.Left + extra.Width / 2, page.Table.Top + 2, haCenter, vaBaseline);
  CloseText(p);
}

// Used both for drawing and by MonthHeaderHeight for measuring, so that the band reserved for the
// header matches what is written into it.
std::vector<TRotatedCaption> TPDFBaseKuuGraafikReport::SpecialDayCaptions(TIntDate monthDate, std::int32_t firstDay,
                                                                          const std::vector<int>& lefts,
                                                                          const std::vector<int>& widths) const {
  std::vector<TRotatedCaption> captions;
  if (!ShowSpecialDays) return captions;
  // The box's top line stands boxHeight - 2 over the base line (2 points over Table.Top);
  // a name's lower edge reaches about a fifth of the font under its start.
  const int boxHeight = RowsPerEmployee <= 1 ? 2 * RowHeight : RowHeight;
  for (std::size_t k = 0; k < lefts.size(); ++k) {
    const TIntDate date = monthDate + (firstDay + std::int32_t(k) - FirstDayColumn);
    // Several special days on one date share a single caption, joined with commas in the order of
    // SpecialDays. A day without any adds nothing, so the captions do not correspond to the
    // columns by index.
    QStringList names;
    for (const IBOEripaev& day : SpecialDays)
      if (day->Kuupaev() == date) names << day->Name();
    if (names.isEmpty()) continue;
    TRotatedCaption name;
    name.Text = names.join(QStringLiteral(", "));
    name.X = lefts[k] + widths[k] / 2;
    // With RowHeight 12, one line per employee and FontSize 8 this is 24 + 2 = 26 over the base
    // line, which is 28 over the table and 4 over the box's top line.
    name.MinRise = boxHeight + FontSize / 4;
    captions.push_back(name);
  }
  return captions;
}

std::vector<TRotatedCaption> TPDFBaseKuuGraafikReport::SumNameCaptions(std::int32_t first,
                                                                       const std::vector<int>& lefts,
                                                                       const std::vector<int>& widths, int extraLeft,
                                                                       int extraWidth) const {
  std::vector<TRotatedCaption> captions;
  for (std::size_t k = 0; k < lefts.size(); ++k) {
    TRotatedCaption name;
    // `first` may lie inside the sums when the page begins among them: with FirstSumColumn 33 and
    // `first` 35 the first name is that of SumVars[2]. It must not be less than FirstSumColumn
    // when there are columns to name.
    name.Text = SumVars[std::size_t(first - FirstSumColumn) + k]->Name();
    name.X = lefts[k] + widths[k] / 2;
    captions.push_back(name);
  }
  if (extraWidth > 0 && !ExtraColumnCaption.isEmpty()) {
    // The extra column's upright caption, centred on its column.
    TRotatedCaption box;
    const int width = Font->TextWidth(ExtraColumnCaption, FontSize);
    // An extra column at 500, 113 wide, with a caption 41 wide gives 500 + 56 - 20 = 536 as the
    // left edge and 577 as the right.
    box.Left = extraLeft + extraWidth / 2 - width / 2;
    box.Right = box.Left + width;
    // The box carries no text: it is only an obstacle for the layout, and DrawMonthHeader skips it
    // when writing the names and writes the caption itself.
    box.BoxHeight = FontSize;
    captions.push_back(box);
  }
  return captions;
}

// Works from the widths alone, without reading Columns, by setting the columns side by side and
// running the same caption layout as the drawing.
int TPDFBaseKuuGraafikReport::MonthHeaderHeight(int least, const std::vector<int>& dayWidths,
                                                const std::vector<int>& sumWidths, int extraWidth,
                                                bool withTitle) const {
  std::vector<int> widths = dayWidths;
  widths.insert(widths.end(), sumWidths.begin(), sumWidths.end());
  std::vector<int> lefts = SideBySide(widths);
  // SideBySide gives one position more than there are widths: the end of the last column, where
  // the extra column would begin. Once it is removed, one left remains per width, and the list can
  // be split into days and sums.
  const int extraLeft = lefts.back();
  lefts.pop_back();
  const std::vector<int> dayLefts(lefts.begin(), lefts.begin() + std::ptrdiff_t(dayWidths.size()));
  const std::vector<int> sumLefts(lefts.begin() + std::ptrdiff_t(dayWidths.size()), lefts.end());
  // The dates are counted from PeriodStart, with the first width taken as the column
  // FirstDayColumn.
  std::vector<TRotatedCaption> captions = SpecialDayCaptions(PeriodStart, FirstDayColumn, dayLefts, dayWidths);
  std::ranges::move(SumNameCaptions(FirstSumColumn, sumLefts, sumWidths, extraLeft, extraWidth),
                    std::back_inserter(captions));
  const int height = LayoutRotatedCaptions(captions, *Font, FontSize);
  if (height == 0) return least;
  // The names start 2 points over the table; the title's line (9 points and its descent)
  // stands at the band's top.
  return std::max(least, 2 + height + 1 + (withTitle ? 11 : 0));
}

// Draws from DayCells, which DayColumnWidth must have filled for this column. The cells go from
// top to bottom, the items of each in reverse order, so that the first item ends up on top.
void TPDFBaseKuuGraafikReport::DrawDayColumn(std::int32_t column, TPageInfo& page) {
  if (column < FirstDayColumn || column > LastDayColumn) return;
  const TColumnDays& cells = DayCells[std::size_t(column - FirstDayColumn)];
  const TColumnPos& col = Columns[std::size_t(column)];
  TPDFPageObject& p = *page.Page;
  // Filling a cell closes the text object and changes the fill colour, which text shares.
  // Reopening therefore sets position, font and black again; within an open text object nothing is
  // repeated.
  const auto text = [&] {
    if (p.InTextMode()) return;
    p.BeginText();
    p.SetTextPosition(0, 0, -1);
    p.SetFont(Font, FontSize);
    p.SetFillColor(kBlack);
  };
  const auto fillCell = [&](int y, std::int32_t colour) {
    CloseText(p);
    p.SetFillColor(TColor(colour));
    p.SetStrokeColor(kBlack);
    p.Rectangle(col.Left, y - RowHeight, col.Width, RowHeight);
    p.PaintPath(ppFill | ppStroke, frNonZero);
  };
  p.SetStrokeColor(kBlack);
  p.SetFillColor(kBlack);
  // The column may hold fewer cells than the page has rows, so the loop stops at whichever ends
  // first.
  const std::int32_t last = std::min<std::int32_t>(page.LastRow, std::int32_t(cells.size()) - 1);
  for (std::int32_t row = page.FirstRow; row <= last; ++row) {
    const TGrDayData& cell = cells[std::size_t(row)];
    // The upper edge of the row: with Table.Top 500, RowHeight 12 and FirstRow 10, row 12 starts
    // at 500 - 24 = 476.
    const int y = page.Table.Top - (row - page.FirstRow) * RowHeight;
    if (cell.Items.empty()) {
      if (HasColour(cell.Colour)) fillCell(y, cell.Colour);
      continue;
    }
    bool filled = false;
    for (auto it = cell.Items.rbegin(); it != cell.Items.rend(); ++it) {
      const TGrDayItem& item = *it;
      if (item.Flags & TGrDayItem::AbsenceStarts) {
        // The band covers the following cells as well, so an item marked AbsenceGoesOn draws
        // nothing itself. This relies on a band starting in the page's first day column when the
        // absence began earlier, which FitPageCells arranges.
        DrawBand(page, column, y, item, row);
      } else if (!(item.Flags & TGrDayItem::AbsenceGoesOn)) {
        // The background is painted once per cell, before its first own text; painting it again
        // for a second item would cover the text already written. An item with empty text still
        // gets the cell its colour.
        if (!filled && HasColour(cell.Colour)) fillCell(y, cell.Colour);
        filled = true;
        if (item.Text.isEmpty()) continue;
        text();
        DrawCellText(page, col.Left, y - 1, col.Width, RowHeight - 1, item.Text, item.HAlign, item.VAlign);
      }
    }
  }
  CloseText(p);
  p.SetFillColor(kBlack);
}

void TPDFBaseKuuGraafikReport::DrawBand(TPageInfo& page, std::int32_t column, int y, const TGrDayItem& item,
                                        std::int32_t row) {
  // The band reaches over the following day columns of the page whose cells go on with it.
  std::int32_t last = column;
  for (std::int32_t c = column + 1; c <= std::min(LastDayColumn, page.LastCol); ++c) {
    const TColumnDays& cells = DayCells[std::size_t(c - FirstDayColumn)];
    if (std::size_t(row) >= cells.size()) break;
    const TGrDayData& next = cells[std::size_t(row)];
    // The cell's united flags are tested, so the band goes on even where the next cell also holds
    // content of its own. It breaks at the first cell without the flag and at the page's last
    // column.
    if (next.Items.empty() || !(next.Flags & TGrDayItem::AbsenceGoesOn)) break;
    last = c;
  }
  const int left = Columns[std::size_t(column)].Left;
  // One point is added to take in the right border: from a column at 100 to one at 140 that is 20
  // wide, the band is 61 wide.
  const int width = Columns[std::size_t(last)].Left + Columns[std::size_t(last)].Width + 1 - left;
  TPDFPageObject& p = *page.Page;
  CloseText(p);
  // A clip can be widened again only by restoring the graphics state. The state is saved outside
  // the text object, as PDF requires, and for the same reason EndText precedes RestoreState below.
  p.SaveState();
  const std::int32_t colour = item.Tooliik ? item.Tooliik->Color() : TGrDayData::kNoColour;
  p.SetFillColor(HasColour(colour) ? TColor(colour) : kWhite);
  p.SetStrokeColor(kBlack);
  p.Rectangle(left, y - RowHeight, width, RowHeight);
  p.PaintPath(ppFill | ppStroke, frNonZero);
  // Painting used up the path, so the rectangle is built again to serve as the clip.
  p.Rectangle(left, y - RowHeight, width, RowHeight);
  p.Clip(frNonZero);
  p.BeginText();
  p.SetTextPosition(0, 0, -1);
  p.SetFont(Font, FontSize);
  p.SetFillColor(kBlack);
  // The name repeated over the band, cut at its end; `first` is the text up to the first
  // name.
  QString text, first;
  if (item.Tooliik) {
    const QString name = item.Tooliik->Name() + QStringLiteral("   ");
    const int nameWidth = Font->TextWidth(name, FontSize);
    // One copy more than fits, so that the clip and not the end of the text closes the band: a
    // name 40 wide in a band of 100 gives 3 copies. A name without width is taken once, which
    // avoids dividing by zero.
    text = name.repeated(nameWidth > 0 ? width / nameWidth + 1 : 1).trimmed();
    first = item.Tooliik->Name();
  }
  if (!item.Text.isEmpty()) {
    // The item's own text precedes the name directly in this mode. In the other modes it goes
    // before the name only with one line per employee; with more lines the band shows the name
    // alone.
    if (DayInfo == gdiTH_Time) {
      text = item.Text + text;
      first = item.Text + first;
    } else if (RowsPerEmployee <= 1) {
      text = item.Text + ItemSeparator + text;
      first = item.Text + ItemSeparator + first;
    }
  }
  // A band too narrow for its first name shows the text up to it whole, shrunk along its
  // baseline into the band a point inside its edges, rather than cut.
  first = first.trimmed();
  const int firstWidth = Font->TextWidth(first, FontSize), room = width - 2;
  if (firstWidth > room) {
    // A first name 80 wide in a band of 62 has a room of 60 and is written at 75 percent, from the
    // left edge whatever the item's own alignment.
    SqueezeText(p, vix::lib::Round(room * 100.0 / firstWidth));
    DrawCellText(page, left, y - 1, width, RowHeight, first, TGrDayItem::Left, item.VAlign);
  } else {
    DrawCellText(page, left, y - 1, width, RowHeight, text, item.HAlign, item.VAlign);
  }
  p.EndText();
  p.RestoreState();
}

// Draws one box per group over those of its rows that stand on this page, so a group split between
// pages gets a box and its name on each.
void TPDFBaseKuuGraafikReport::DrawGroupColumn(std::int32_t column, TPageInfo& page) {
  TPDFPageObject& p = *page.Page;
  CloseText(p);
  const TColumnPos& col = Columns[std::size_t(column)];
  for (std::size_t g = 0; g < Groups.size(); ++g) {
    const std::int32_t first = std::max(GroupFirstRow(g), page.FirstRow),
                       last = std::min(GroupLastRow(g), page.LastRow);
    if (first > last) continue;
    // Rows 3 to 5 of a page beginning at row 0, with Table.Top 500 and RowHeight 12, give a top of
    // 464 and a bottom of 428.
    const int top = page.Table.Top - (first - page.FirstRow) * RowHeight;
    const int bottom = page.Table.Top - (last - page.FirstRow + 1) * RowHeight;
    const TPDFRect rect{col.Left, top, col.Left + col.Width, bottom};
    p.SetStrokeColor(kBlack);
    p.SetFillColor(kWhite);
    p.Rectangle(rect);
    p.PaintPath(ppFill | ppStroke, frNonZero);
    // The rest group has no sub-group and keeps an empty box.
    if (!Groups[g].SubGroup) continue;
    const QString name = Groups[g].SubGroup->Name();
    const int height = top - bottom;
    int size = FontSize, start = bottom + 2;
    std::int64_t scale = 100;
    // The name runs upward, so its width is measured against the box's height. It first drops to
    // size 6 and starts at the very bottom, then is squeezed: 45 wide in a height of 36 gives
    // (3600 - 100) / 45, about 78 percent, which takes some 35 points.
    if (Font->TextWidth(name, size) > height) {
      size = std::min(size, 6);
      start = bottom;
      const int w = Font->TextWidth(name, size);
      if (w > height) scale = vix::lib::Round((height * 100.0 - 100) / w);
    }
    p.SaveState();
    p.Rectangle(rect);
    p.Clip(frNonZero);
    p.BeginText();
    p.SetFont(Font, size);
    p.SetFillColor(kBlack);
    if (scale != 100) SqueezeText(p, scale);
    p.SetTextPositionAngle(90, col.Left + col.Width - 2, start, -1);
    p.ShowText(name);
    p.EndText();
    p.RestoreState();
  }
  p.SetFillColor(kBlack);
}

// Also records where this band's table ends, which DrawLegend reads for its rule, so the columns
// have to be drawn before the legend. A later page of the same band replaces the value.
void TPDFBaseKuuGraafikReport::DrawColumns(TPageInfo& page) {
  if (bandRights_.size() <= std::size_t(page.ColBand)) bandRights_.resize(std::size_t(page.ColBand) + 1, 0);
  bandRights_[std::size_t(page.ColBand)] =
      Columns[std::size_t(page.LastCol)].Left + Columns[std::size_t(page.LastCol)].Width;
  for (std::int32_t column = page.FirstCol; column <= page.LastCol; ++column) {
    // The kinds are tested in turn and the first match draws. The extra column matches none of
    // them and stays blank.
    if (RowNumbers && column == 0)
      DrawRowNumbers(page, RowNumberSetup);
    else if (column == ContractColumn)
      DrawContractCells(page);
    else if (IsGroupColumn(column))
      DrawGroupColumn(column, page);
    else if (column >= FirstDayColumn && column <= LastDayColumn)
      DrawDayColumn(column, page);
    else if (column >= FirstSumColumn && column <= LastSumColumn)
      DrawSumColumn(column, page);
  }
}

// The filled white box hides what was already drawn in the heading row across the page's columns.
void TPDFBaseKuuGraafikReport::DrawGroupRows(TPageInfo& page) {
  TPDFPageObject& p = *page.Page;
  const int left = Columns[std::size_t(page.FirstCol)].Left;
  const int right = Columns[std::size_t(page.LastCol)].Left + Columns[std::size_t(page.LastCol)].Width;
  for (const TGrupeering& group : Groups) {
    if (group.HeadRow < page.FirstRow || group.HeadRow > page.LastRow) continue;
    const int y = page.Table.Top - (group.HeadRow - page.FirstRow) * RowHeight;
    CloseText(p);
    p.SetStrokeColor(kBlack);
    p.SetFillColor(kWhite);
    p.Rectangle(left, y - RowHeight, right - left, RowHeight);
    p.PaintPath(ppFill | ppStroke, frNonZero);
    // The name stands only in the first column band; the further bands show the row as an empty
    // box.
    if (!group.SubGroup || page.FirstCol != 0) continue;
    p.SetFillColor(kBlack);
    p.BeginText();
    p.SetTextPosition(0, 0, -1);
    p.SetFont(Font, FontSize);
    p.TextOut(group.SubGroup->Name(), Columns[RowNumbers ? 1 : 0].Left, y - RowHeight + (RowsPerEmployee <= 1 ? 1 : 3),
              haLeft, vaBaseline);
    p.EndText();
  }
  p.SetFillColor(kBlack);
}

void TPDFBaseKuuGraafikReport::DrawSumColumn(std::int32_t column, TPageInfo& page) {
  const std::size_t k = std::size_t(column - FirstSumColumn);
  // For a column before the sums the subtraction above wraps to a huge index, so this test has to
  // stand before any use of k.
  if (column < FirstSumColumn || k >= SumVars.size()) return;
  const std::vector<QString>& texts = SumTexts[k];
  const TColumnPos& col = Columns[std::size_t(column)];
  TPDFPageObject& p = *page.Page;
  OpenText(p);
  p.SetTextPosition(0, 0, -1);
  p.SetFont(Font, FontSize);
  p.SetFillColor(kBlack);
  const std::int32_t last = std::min<std::int32_t>(page.LastRow, std::int32_t(texts.size()) - 1);
  for (std::int32_t row = page.FirstRow; row <= last; ++row)
    if (const QString& text = texts[std::size_t(row)]; !text.isEmpty())
      DrawCellText(page, col.Left, page.Table.Top - (row - page.FirstRow) * RowHeight, col.Width - 1, RowHeight, text,
                   1, 2);
  // The total adds the values of all rows, including those on earlier pages, and is written only
  // under the table's last row. It uses SumValues, because the texts are already formatted.
  if (GrandTotal && page.LastRow == RowCount - 1) {
    TCalcVarValue total;
    for (const TCalcVarValue& value : SumValues[k]) total += value;
    // Totals may be wider than their columns, so neighbours stand at two heights: with the last
    // row ending at 380 and FontSize 8, column 33 is written at 380 and column 34 at 372.
    const int lastBottom = page.Table.Top - page.RowsShown() * RowHeight;
    p.TextOut(CalcVarValueText(SumVars[k], total), col.Left + col.Width - 1,
              column % 2 ? lastBottom : lastBottom - FontSize, haRight, vaTop);
  }
  CloseText(p);
}

// Pages count from 0, so the present number of pages is the index of the one after the last. The
// footer is drawn at once.
TPageInfo& TPDFBaseKuuGraafikReport::LegendContinuationPage(std::int32_t colBand) {
  TPageInfo& page = GetPage(colBand, std::int32_t(Pages[std::size_t(colBand)].size()));
  DrawPageFooter(page);
  return page;
}

// Widths are measured over the entries from `from` to `to` only, so a continuation page may space
// its columns differently. An empty range draws nothing and answers `from`.
std::size_t TPDFBaseKuuGraafikReport::DrawLegendEntries(TPageInfo& page, int x, int width, int top, std::size_t from,
                                                        std::size_t to) {
  TPDFPageObject& p = *page.Page;
  OpenText(p);
  p.SetTextPosition(0, 0, -1);
  const IPDFFontHandle font = p.SetFont(Font, kLegendFontSize);
  p.SetFillColor(kBlack);
  const int timeWidth = font->TextWidth(QStringLiteral("00:00"), kLegendFontSize);
  int markWidth = 0, nameWidth = 0;
  for (std::size_t k = from; k < to; ++k) {
    markWidth = std::max(markWidth, font->TextWidth(Marks[k].Tahis, kLegendFontSize));
    if (Marks[k].Tooliik) nameWidth = std::max(nameWidth, font->TextWidth(Marks[k].Tooliik->Name(), kLegendFontSize));
  }
  // A name too wide for the column is cut to what is left of it.
  nameWidth = std::max(0, std::min(nameWidth, width - markWidth - 2 * timeWidth - 30));
  int y = top - 10;
  std::size_t k = from;
  // An entry needs its baseline more than 2 points over the footer. From top 100 with the footer
  // at 70 the baselines 90, 82 and 74 fit and 66 does not, so three entries are written.
  for (; k < to && y - 2 > page.Footer.Top; ++k, y -= 8) {
    const TTegevuseVahetus& mark = Marks[k];
    OpenText(p);
    p.SetFont(Font, kLegendFontSize);
    p.TextOut(mark.Tahis, x, y, haLeft, vaBaseline);
    const QString name = mark.Tooliik ? mark.Tooliik->Name() : QString();
    const int nameX = x + markWidth + 5;
    if (font->TextWidth(name, kLegendFontSize) <= nameWidth)
      p.TextOut(name, nameX, y, haLeft, vaBaseline);
    else
      p.TextRect(name, nameX, y, haLeft, vaBaseline, TPDFRect{nameX, y + kLegendFontSize, nameX + nameWidth, y - 3},
                 false);
    // Writing a cut name may leave the text object closed or the position moved, so both are set
    // again before the times.
    OpenText(p);
    p.SetTextPosition(0, 0, -1);
    p.SetFont(Font, kLegendFontSize);
    // Times of day: a shift that starts past midnight of its date shows the next day's clock.
    p.TextOut(ClockTimeText(mark.AlgMinut, vix::lib::tfTime), x + markWidth + nameWidth + timeWidth + 10, y, haRight,
              vaBaseline);
    // The end is start plus duration and may pass midnight: 1320 + 480 = 1800 minutes shows as
    // 06:00.
    p.TextOut(ClockTimeText(mark.AlgMinut + mark.Kestus, vix::lib::tfTime),
              x + markWidth + nameWidth + 2 * timeWidth + 15, y, haRight, vaBaseline);
  }
  CloseText(p);
  return k;
}

void TPDFBaseKuuGraafikReport::DrawLegend(int y) {
  if (Marks.empty() || Pages.empty() || Pages.front().empty() || Cancelled()) return;
  // The table width of the first column band sets the legend's column width for all bands.
  const TPageInfo& first = *Pages.front().back();
  const IPDFFontHandle& font = Font;
  int markWidth = 0, nameWidth = 0;
  for (const TTegevuseVahetus& mark : Marks) {
    markWidth = std::max(markWidth, font->TextWidth(mark.Tahis, kLegendFontSize));
    if (mark.Tooliik) nameWidth = std::max(nameWidth, font->TextWidth(mark.Tooliik->Name(), kLegendFontSize));
  }
  const int timeWidth = font->TextWidth(QStringLiteral("00:00"), kLegendFontSize);
  const int tableWidth = first.Table.Right - first.Table.Left;
  int w = markWidth + nameWidth + 2 * timeWidth + 30;
  // At least one legend column on a page; one wider than the table is cut to it.
  const int perPage = std::max(1, w > 0 ? tableWidth / w : 1);
  // The space left over is shared out: a table of 500 and columns of 150 give 3 columns, each
  // widened by 50 / 3 = 16 to 166.
  w = w <= tableWidth ? w + (tableWidth - perPage * w) / perPage : tableWidth;

  const std::size_t bands = Pages.size();
  const std::size_t columns = bands * std::size_t(perPage);
  // The first `extra` columns take one mark more. Ten marks over 4 columns give 2 each and 2
  // extra, so `starts` becomes 0, 3, 6, 8, 10; its last entry closes the last column.
  const std::size_t each = Marks.size() / columns, extra = Marks.size() - columns * each;
  std::vector<std::size_t> starts{0};
  for (std::size_t j = 0; j < columns; ++j) starts.push_back(starts.back() + each + (j < extra ? 1 : 0));

  for (std::size_t band = 0; band < bands; ++band) {
    if (Pages[band].empty()) continue;
    TPageInfo* page = Pages[band].back().get();
    // `next` holds, for each legend column of this band, the first entry not yet written, and
    // moves on from page to page.
    std::vector<std::size_t> next(starts.begin() + std::ptrdiff_t(band * std::size_t(perPage)),
                                  starts.begin() + std::ptrdiff_t((band + 1) * std::size_t(perPage)));
    const auto ends = [&](std::size_t j) { return starts[band * std::size_t(perPage) + j + 1]; };
    int top = y;
    // When the table leaves no room above the footer the rule is left out; no entry fits there
    // either, and the legend begins on a continuation page.
    if (top > page->Footer.Top) {
      // The rule ends where the table above it does.
      const int right = band < bandRights_.size() && bandRights_[band] > 0 ? bandRights_[band] : page->Table.Right;
      TPDFPageObject& p = *page->Page;
      CloseText(p);
      p.SetStrokeColor(kBlack);
      p.Line(page->Table.Left, top, right, top);
      p.PaintPath(ppStroke, frNonZero);
    }
    // The first page may take no entry at all, since the table can end just above the footer. Only
    // a continuation page on which nothing fits stops the loop.
    for (bool continuation = false;; continuation = true) {
      bool left = false, drawn = false;
      for (std::size_t j = 0; j < next.size(); ++j) {
        const std::size_t from = next[j];
        // A column already finished gets an empty range and stays blank while the others continue.
        next[j] = DrawLegendEntries(*page, page->Table.Left + int(j) * w, w, top, from, ends(j));
        left = left || next[j] < ends(j);
        drawn = drawn || next[j] > from;
      }
      // A page too low for a single entry ends the legend rather than adding pages forever.
      if (!left || (continuation && !drawn)) break;
      // The rest continues from the top of a further page of this column band.
      page = &LegendContinuationPage(std::int32_t(band));
      // A continuation page carries no table, so its entries start at the height where the table
      // would.
      top = page->Table.Top;
    }
  }
}

}  // namespace qor
