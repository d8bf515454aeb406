#pragma once
#include <QColor>
#include <Qt>
#include <cstdint>

class QFont;
class QModelIndex;
class QPainter;
class QStyleOptionViewItem;
class QRect;
class QString;

// The month grid's cells painted from their answers (views/monthgrid/monthcell.h): a day
// cell from its look (the chosen background or the selection, the items' fill, absence
// frames and runs, the remark corner and the grey days), any other cell as its text in its
// colours. Reads only what the model kept for the row: no database work.
namespace qor {

class TMonthGridModel;
class ICellTextPainter;

// Paints the cell of a record at `index` from the model's drawn answer; false leaves group
// rows and group footers (no record's) to the grid. Never raises: a failed answer is painted
// as its mark.
bool PaintMonthCell(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                    const TMonthGridModel& model, const ICellTextPainter& textPainter);

// A cell as one line of `text` in `font`: the background `back` (TColor, kColorNone: none)
// or the selection, the text in `textColor` (kColorNone: the palette's), the cell's lines
// and the focus frame.
void PaintPlainCell(QPainter& painter, const QStyleOptionViewItem& option, std::int32_t back, std::int32_t textColor,
                    const QString& text, const QFont& font, Qt::Alignment align, const ICellTextPainter& textPainter);

// The cell's right and bottom lines in the grid's line colour (the panes draw no grid of
// their own, so that an absence run can leave its inner borders out): the pixels of 1-pixel
// lines filled as rectangles, without a pen's stroking.
void DrawCellLines(QPainter& painter, const QRect& cell, const QColor& line);

}  // namespace qor
