#pragma once
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "views/monthgrid/daycelllook.h"

// One cell of the month grid as the grid shows it: the data source's value, its text, its
// value style and how it is drawn, answered once per cell from the source and kept with the
// cell's row (TMonthGridModel) until the row's data changes. The grid's painter only draws
// this answer, the screen export reads it, the markings colour it. Qt Core only.
namespace qor {

class TBaseQORDataSource;
class TMargistuseManager;
class TMonthGridModel;

// A cell whose answer failed shows this text in these colours (TColor), and the failure's
// message reaches the log (TMonthGridModel::Cell).
inline constexpr QStringView kFailedCellText = u"#VIGA";
inline constexpr TGridColors kFailedCellColors{0x0000FF, 0x1FFFFFFF};

// One cell of a record's row.
struct TMonthCell {
  QVariant Value;      // the source's value (invalid: no value; -3 the running number)
  QString Text;        // the text the grid shows (in export mode the file's text)
  TGridColors Colors;  // the value style (TColor; in export mode a day cell's file colours)
  // How a day cell is drawn, decided on the cell's first drawing (TMonthGridModel::
  // DrawnCell): a day of gvVahetus, gvSnapshots and gvTootaja with day looks on. nullptr:
  // Text in Colors and the column's alignment. Kept by the row, as the answer.
  const TDayCellLook* Look = nullptr;
  bool Failed = false;  // the answer failed: Text and Colors are the failure's mark
};

// What the cells take from the month window besides the data source and the grid's own
// modes, styles and time format.
struct TMonthCellContext {
  // Day cells are drawn from their looks; off (a grid without its window), as other cells.
  bool DayLooks = false;
  // The month's special days in date order (nullptr: none); must outlive the cells.
  const std::vector<TSpecialDay>* SpecialDays = nullptr;
  bool AbsenceCodes = false;  // the user's "GrPuuduTah": absences per day as codes
  // The active markings (nullptr: none): items colour day backgrounds in gvVahetus, annexes
  // colour their employee columns in every view but gvSnapshots. Must outlive the cells.
  TMargistuseManager* Markings = nullptr;
  // The shift view's day types (its rows have no calendar): the default calendar.
  std::function<TPaevaTyyp(vix::TIntDate)> DefaultDayType;
  // Export mode (the screen export): the day columns show the file's texts and colours
  // (TKuuGraafikWndModel::PrepareForExport says which).
  bool Exporting = false;
};

// The answers of one record's cells, each made on its first need. `grid` (its source,
// columns, modes and context) must outlive the row and stay unchanged while it lives: the
// grid drops its rows on every change of them. Cell and Drawn raise what answering raises
// (the data source's errors); the grid catches it per cell (Failed).
class TMonthRowCells {
 public:
  TMonthRowCells(const TMonthGridModel& grid, int record, long long& computed);
  TMonthRowCells(const TMonthRowCells&) = delete;
  TMonthRowCells& operator=(const TMonthRowCells&) = delete;
  ~TMonthRowCells();

  // The cell of model column `column` with its value, text and colours (each computed cell
  // counts one in `computed`). The answer stays at its address while the row lives.
  const TMonthCell& Cell(int column);
  // The same with its look decided.
  const TMonthCell& Drawn(int column);
  // The answer of `column` made the failure's mark (the value kept when it was answered).
  const TMonthCell& Fail(int column);
  // Whether the cell of `column` has been answered.
  bool Has(int column) const;

  // Day `day`'s look (1-based); nullptr without looks, outside the month and for a day
  // whose look failed before.
  const TDayCellLook* DayLook(int day);
  // The answer of day `day`'s column; nullptr when the grid does not show it.
  const TMonthCell* DayCell(int day);

 private:
  struct TSlot {
    TMonthCell Cell;
    bool Answered = false;
    bool LookDecided = false;
  };
  TSlot& Slot(int column);
  TMonthCell Answer(int column) const;
  bool HasLooks(int column) const;
  // The row's day looks, made on first need (raising what making them raises); nullptr once
  // making them failed.
  TDayRowLooks* Looks();

  const TMonthGridModel& grid_;
  int record_;
  long long& computed_;
  std::vector<TSlot> slots_;  // by model column, sized on first need
  std::unique_ptr<TDayRowLooks> looks_;
  bool looksFailed_ = false;  // the row's looks could not be made: every day fails
};

}  // namespace qor
