/*
 * Draws one month grid cell at a time from answers the model already holds. PaintMonthCell turns
 * the row into a record and hands the cell to PaintDayLook when it has a look, otherwise to
 * PaintPlainCell. Both settle background and pen first, then draw the text, the right and bottom
 * lines and the focus frame; the two absence kinds return early with a frame of their own. A run
 * of absence days is drawn cell by cell, each cell showing its slice of one long text, which is
 * kept in a look so that neighbouring cells can reuse it.
 */
#include "shell/monthgrid/daycellpaint.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTableView>

#include "shell/edits/colors.h"
#include "shell/monthgrid/bandedgrid.h"
#include "views/monthgrid/monthgridmodel.h"

namespace qor {

namespace {

constexpr TColor kGrey = 0x808080;
// Length in pixels of the remark triangle's two straight sides.
constexpr int kCorner = 8;
constexpr int kMargin = 3;  // a plain cell's text margin on both sides

// Disabled is tested first, so it wins over the window being active or not; the selection and text
// colours of both paint paths follow this group.
QPalette::ColorGroup GroupOf(const QStyleOptionViewItem& option) {
  if (!(option.state & QStyle::State_Enabled)) return QPalette::Disabled;
  return option.state & QStyle::State_Active ? QPalette::Normal : QPalette::Inactive;
}

// The pane's live width counts when there is a pane, the model's defined width otherwise. A day
// without a column gives 0 and so adds nothing to a run's width or offset.
int ColumnWidth(const QTableView* pane, const TMonthGridModel& model, int day) {
  const int column = model.DayColumn(day);
  if (column < 0) return 0;
  return pane ? pane->columnWidth(column) : model.ColumnDefAt(column).Width;
}

// The run's whole text for its width: the leading text, then the unit repeated
// (width / unit width) + 1 times.
const QString& RunText(const TDayCellLook& first, int runWidth, const QFontMetrics& metrics) {
  // Rebuilt when the run's width differs from the one last built for, so the cells of one run
  // share a single text. It is written through a const reference, so both fields must stay
  // mutable.
  if (first.RunDrawnWidth != runWidth) {
    // An empty or zero-width unit would otherwise divide by zero below.
    const int unit = std::max(1, metrics.horizontalAdvance(first.RunUnit));
    // With a run 100 wide and a unit of 30, 100 / 30 + 1 gives 4 units, 120 pixels, enough to
    // reach the end even without the leading text.
    first.RunDrawn = first.Text + first.RunUnit.repeated(runWidth / unit + 1);
    first.RunDrawnWidth = runWidth;
  }
  return first.RunDrawn;
}

// Each cell lays out the whole run's text, shifted left by the widths of the days before it, and
// clips it to itself, so the slices join into one line. With columns 20 wide and a run of days 3
// to 6, day 5 gets offset 40 and width 80, and its text starts 38 pixels left of the cell.
void PaintRun(QPainter& painter, const QStyleOptionViewItem& option, const TMonthGridModel& model, int record, int day,
              const TDayCellLook& look, const QColor& pen, const QColor& line) {
  const QRect& rect = option.rect;
  const auto* pane = qobject_cast<const QTableView*>(option.widget);
  int offset = 0, width = 0;
  for (int d = look.RunFirst; d <= look.RunLast; ++d) {
    const int w = ColumnWidth(pane, model, d);
    if (d < day) offset += w;
    width += w;
  }
  // The first day's look supplies the text and keeps the built string; if the model has no look
  // for that day, this cell's own stands in.
  const TDayCellLook* first = model.DayLook(record, look.RunFirst);
  if (!first) first = &look;
  painter.save();
  painter.setPen(line);
  // Top and bottom lines belong to every cell of the run, the left one to the first day and the
  // right one to the last, so no border shows between the days.
  painter.drawLine(rect.topLeft(), rect.topRight());
  painter.drawLine(rect.bottomLeft(), rect.bottomRight());
  if (day == look.RunFirst) painter.drawLine(rect.topLeft(), rect.bottomLeft());
  if (day == look.RunLast) painter.drawLine(rect.topRight(), rect.bottomRight());
  // Keeps the text off the frame just drawn; the save and restore around it stop the clip from
  // reaching the next cell.
  painter.setClipRect(rect.adjusted(1, 1, -1, -1));
  painter.setFont(option.font);
  painter.setPen(pen);
  // The text begins 2 pixels inside the run's left edge and ends 3 before its right edge, hence 5
  // off the width.
  const QRect text(rect.left() - offset + 2, rect.top(), width - 5, rect.height());
  painter.drawText(text, int(Qt::AlignLeft | Qt::AlignVCenter), RunText(*first, width, option.fontMetrics));
  painter.restore();
}

// The focus frame over a cell painted on `background`.
void DrawFocus(QPainter& painter, const QStyleOptionViewItem& option, const QColor& background) {
  if (!(option.state & QStyle::State_HasFocus)) return;
  QStyleOptionFocusRect focus;
  // Takes over the part common to all style options, such as rectangle, state and palette; the
  // view item's own fields have no place in a focus option.
  focus.QStyleOption::operator=(option);
  focus.backgroundColor = background;
  const QWidget* widget = option.widget;
  (widget ? widget->style() : QApplication::style())
      ->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, widget);
}

// A day cell as its look says (the selection over its background).
void PaintDayLook(QPainter& painter, const QStyleOptionViewItem& option, const TMonthGridModel& model, int record,
                  int day, const TDayCellLook& look, Qt::Alignment align, const ICellTextPainter& textPainter) {
  const QRect& rect = option.rect;
  const bool selected = option.state & QStyle::State_Selected;
  const QPalette::ColorGroup group = GroupOf(option);
  // An invalid background means no fill here, while an invalid text colour falls back to the
  // palette's.
  QColor back = ToQColor(look.Colors.Back);
  QColor pen = ToQColor(look.Colors.Text);
  if (!pen.isValid()) pen = option.palette.color(group, QPalette::Text);
  if (selected) {
    back = option.palette.color(group, QPalette::Highlight);
    pen = option.palette.color(group, QPalette::HighlightedText);
  }
  // A selected grey day keeps the highlight, so the selection stays visible across grey days.
  if (look.Kind == TDayCellLook::dcGrey && !selected) back = ToQColor(kGrey);
  if (back.isValid()) painter.fillRect(rect, back);
  const QColor fill = ToQColor(look.Fill);
  // The fill covers the background just painted, but gives way to the selection and to a marked
  // look.
  if (fill.isValid() && !selected && !look.Marked) painter.fillRect(rect, fill);

  switch (look.Kind) {
    case TDayCellLook::dcGrey:
      break;
    case TDayCellLook::dcAbsence: {
      painter.save();
      painter.setPen(textPainter.LineColor());
      // A one-pixel outline covers one pixel more than the rectangle's size: a cell 20 wide needs
      // a width of 19 to keep its right line inside.
      painter.drawRect(rect.adjusted(0, 0, -1, -1));
      painter.restore();
      textPainter.DrawCellText(painter, rect.adjusted(2, 0, -3, 0), option.font, pen, Qt::AlignLeft, look.Text);
      return;  // framed: no other lines
    }
    case TDayCellLook::dcAbsenceRun:
      PaintRun(painter, option, model, record, day, look, pen, textPainter.LineColor());
      return;  // the run's frame only
    case TDayCellLook::dcItems:
      if (look.Remarks) {
        // The corner is drawn before the text, so a long text runs over it and stays whole.
        const QPoint corner = rect.bottomLeft();
        const QPolygon triangle({corner, corner - QPoint(0, kCorner), corner + QPoint(kCorner, 0)});
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawPolygon(triangle);
        painter.restore();
      }
      textPainter.DrawCellText(painter, rect.adjusted(3, 0, -3, 0), option.font, pen, align, look.Text);
      break;
    case TDayCellLook::dcShiftCount:
      textPainter.DrawCellText(painter, rect.adjusted(2, 0, -3, 0), option.font, pen, Qt::AlignRight, look.Text);
      break;
    case TDayCellLook::dcGrid:
      textPainter.DrawCellText(painter, rect.adjusted(3, 0, -3, 0), option.font, pen, align, look.Text);
      break;
  }
  // Grey days, items, shift counts and grid cells come here; a grey day has no text but still
  // needs its lines and focus frame.
  DrawCellLines(painter, rect, textPainter.LineColor());
  DrawFocus(painter, option, back);
}

}  // namespace

void DrawCellLines(QPainter& painter, const QRect& cell, const QColor& line) {
  // right() is the last pixel column inside the cell: with left 0 and width 20 the line is at 19,
  // and the next cell starts at 20 without covering it.
  painter.fillRect(QRect(cell.right(), cell.top(), 1, cell.height()), line);
  painter.fillRect(QRect(cell.left(), cell.bottom(), cell.width(), 1), line);
}

void PaintPlainCell(QPainter& painter, const QStyleOptionViewItem& option, std::int32_t back, std::int32_t textColor,
                    const QString& text, const QFont& font, Qt::Alignment align, const ICellTextPainter& textPainter) {
  const QRect& rect = option.rect;
  const bool selected = option.state & QStyle::State_Selected;
  const QPalette::ColorGroup group = GroupOf(option);
  QColor pen = option.palette.color(group, QPalette::Text);
  if (selected) {
    painter.fillRect(rect, option.palette.brush(group, QPalette::Highlight));
    pen = option.palette.color(group, QPalette::HighlightedText);
  } else {
    // The cell's own colours count only when it isn't selected, and an invalid one leaves the
    // background or the palette's text colour as it was.
    if (const QColor fill = ToQColor(back); fill.isValid()) painter.fillRect(rect, fill);
    if (const QColor own = ToQColor(textColor); own.isValid()) pen = own;
  }
  textPainter.DrawCellText(painter, rect.adjusted(kMargin, 0, -kMargin, 0), font, pen, align, text);
  DrawCellLines(painter, rect, textPainter.LineColor());
  DrawFocus(painter, option, option.palette.color(group, selected ? QPalette::Highlight : QPalette::Window));
}

bool PaintMonthCell(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                    const TMonthGridModel& model, const ICellTextPainter& textPainter) {
  const int record = model.RecordOf(index.row());
  // Must come before the model is asked for a cell, as a negative number stands for no record.
  if (record < 0) return false;
  const TMonthCell& cell = model.DrawnCell(record, index.column());
  const Qt::Alignment align = model.CellAlignment(index.column());
  // The column's Tag goes in as the day number, which PaintRun compares with the run's first and
  // last day.
  if (cell.Look)
    PaintDayLook(painter, option, model, record, model.GridColumnAt(index.column()).Tag, *cell.Look, align,
                 textPainter);
  else
    PaintPlainCell(painter, option, cell.Colors.Back, cell.Colors.Text, cell.Text, option.font, align, textPainter);
  return true;
}

}  // namespace qor
