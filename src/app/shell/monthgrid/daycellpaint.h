#pragma once
#include <QColor>

class QModelIndex;
class QPainter;
class QStyleOptionViewItem;
class QRect;

// The month grid's day cells painted from their looks (views/monthgrid/daycelllook.h): the chosen
// background or the selection, the items' fill, absence frames and runs, the remark corner
// and the grey days. Reads only what the model kept for the row: no database work.
namespace qor {

class TMonthGridModel;
class ICellTextPainter;

// Paints the day cell at `index` when the model has a look for it; false leaves the cell to
// the grid's own drawing (other columns, group rows, no look). Never raises.
bool PaintDayCell(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                  const TMonthGridModel& model, const ICellTextPainter& textPainter);

// The cell's right and bottom lines in the grid's line colour (the panes draw no grid of
// their own, so that an absence run can leave its inner borders out): the pixels of 1-pixel
// lines filled as rectangles, without a pen's stroking.
void DrawCellLines(QPainter& painter, const QRect& cell, const QColor& line);

}  // namespace qor
