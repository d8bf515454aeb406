#pragma once
#include <optional>
#include <vector>

#include "views/monthgrid/dsbase.h"

// The user's place in the month grid, the current cell and the selected cells, carried over
// a reading of the rows again: what the cells stand for is kept before (their rows' keys,
// their columns' Tags) and found in the new rows and columns after. Qt Core only.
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
  int Row = -1, Column = -1;      // the current cell
  std::optional<TRowKey> RowKey;  // the current row's record (none on a group row)
  vix::TBOID Contract = 0;        // the contract of the current row's annex
  std::optional<TColumnKey> ColumnKey;
  std::vector<TBlock> Selection;
};

// What `cells` of `grid` stand for now.
TGridPlace KeepGridPlace(const TMonthGridModel& grid, const TGridCells& cells);
// Where a kept place stands in `grid` now. The current row: the row of the record with the
// same key, else the first shown row of the same contract, else the row at its old place
// (the last row when there are fewer rows now); the current column: the column of the same
// key, else the one at its old place (or the last); no current cell without rows or
// columns. The selection: the cells whose rows and columns are still shown, as blocks of
// adjacent rows and columns.
TGridCells FindGridPlace(const TMonthGridModel& grid, const TGridPlace& place);

}  // namespace qor
