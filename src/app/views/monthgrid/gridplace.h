#pragma once
#include <QStringList>
#include <optional>
#include <vector>

#include "views/monthgrid/dsbase.h"

// The user's place in the month grid, the current cell and the selected cells, carried over
// a reading of the rows again, a new sort or grouping, another month or another view: what
// the cells stand for is kept before (their rows' keys, the contract and the date, their
// columns' Tags) and found in the new rows and columns after. Qt Core only.
namespace qor {

class TMonthGridModel;

// A block of cells: grid rows Top..Bottom, model columns Left..Right.
struct TCellRange {
  int Top = 0, Left = 0, Bottom = 0, Right = 0;
  friend bool operator==(const TCellRange&, const TCellRange&) = default;
};

// The cells a user holds: the current cell (grid row and model column, -1 for none) and
// the selected blocks.
struct TGridCells {
  int Row = -1;
  int Column = -1;
  std::vector<TCellRange> Selection;
  friend bool operator==(const TGridCells&, const TGridCells&) = default;
};

// What cells stand for (KeepGridPlace).
struct TGridPlace {
  // A shown column: the `Occurrence`-th (from 0) of those of its band's and its own Tag.
  struct TColumnKey {
    int BandTag = 0, Tag = 0, Occurrence = 0;
    friend bool operator==(const TColumnKey&, const TColumnKey&) = default;
    friend size_t qHash(const TColumnKey& key, size_t seed = 0) {
      return qHashMulti(seed, key.BandTag, key.Tag, key.Occurrence);
    }
  };
  // A selected block: the keys of its record rows, its columns.
  struct TBlock {
    std::vector<TRowKey> Rows;
    std::vector<TColumnKey> Columns;
  };
  int Row = -1, Column = -1;         // the current cell where it stood (-1: none)
  TGraafikuVaade View = gvNone;      // the view whose rows the keys are
  std::optional<TRowKey> RowKey;     // the current row's record (none on a group row)
  vix::TBOID Contract = 0;           // the contract of the current row's annex
  vix::TBOID Annex = 0;              // the current row's annex
  vix::TIntDate Date = vix::NoDate;  // the current cell's date: a day column's, the plan view's row's
  QStringList GroupPath;             // a current group row: its groups' texts, outermost first
  std::optional<TColumnKey> ColumnKey;
  std::vector<TBlock> Selection;

  // Whether a current cell was kept.
  bool HasCell() const { return Row >= 0 || RowKey || !GroupPath.isEmpty() || Contract != 0; }
};

// What cells of `grid` stand for now.
TGridPlace KeepGridPlace(const TMonthGridModel& grid, const TGridCells& cells);

// How a kept current cell is found again.
enum TPlaceMatch : std::uint8_t {
  // By what it stands for only: no cell is current when its row or its day is not shown.
  pmExact,
  // The same, else the row and column at the old place (the last when there are fewer):
  // the same rows read again keep the user near where he was.
  pmNear,
};

// Where a kept place stands in `grid` now.
//
// The current row: in the view the place was kept in, the record with the same key; else
// a record of the same contract (in a view whose rows are days, the record of the date):
// its shown rows first, then the annex's own live row, then the same annex, then the first;
// a record hidden in a closed group gives the innermost shown group row around it. A kept
// group row is found by its groups' texts. The current column: in a view with day columns
// the day column of the date (none when the date is not shown); else the column of the
// same key, else in a view whose rows are days the first plan's first column, else the
// first shown column of the key's band. pmNear falls back to the old places; no current
// cell without rows or columns. The selection: the cells whose rows and columns are still shown, as blocks of
// adjacent rows and columns.
TGridCells FindGridPlace(const TMonthGridModel& grid, const TGridPlace& place, TPlaceMatch match = pmNear);

}  // namespace qor
