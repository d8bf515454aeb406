/*
 * Remembers the active cell and the selection of a month grid in terms that outlive its row and
 * column numbers, and finds them again after the grid has changed. KeepGridPlace is called on the
 * grid before the change and FindGridPlace on the grid after it. Rows are kept by row key,
 * contract and annex or group path, columns by band, tag and occurrence, and dates help when the
 * views differ. Each lookup tries the most exact match first and then looser ones.
 */
#include "views/monthgrid/gridplace.h"

#include <QHash>
#include <algorithm>

#include "opf/persistentbo.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "views/monthgrid/monthgridmodel.h"

namespace qor {

namespace {

using TColumnKey = TGridPlace::TColumnKey;

// The key of model column `c`.
TColumnKey ColumnKeyAt(const TMonthGridModel& grid, int c) {
  // Columns may share band and tag, so the key also counts the equal ones to the left: the third
  // of them gets Occurrence 2. ColumnKeys must number them in the same way, because keys made here
  // are looked up among its keys.
  const TGridColumn column = grid.GridColumnAt(c);
  TColumnKey key{column.BandTag, column.Tag, 0};
  for (int before = 0; before < c; ++before) {
    const TGridColumn other = grid.GridColumnAt(before);
    if (other.BandTag == key.BandTag && other.Tag == key.Tag) ++key.Occurrence;
  }
  return key;
}

// The keys of the grid's shown columns, by model column.
std::vector<TColumnKey> ColumnKeys(const TMonthGridModel& grid) {
  std::vector<TColumnKey> keys;
  keys.reserve(std::size_t(grid.columnCount()));
  for (int c = 0; c < grid.columnCount(); ++c) {
    const TGridColumn column = grid.GridColumnAt(c);
    TColumnKey key{column.BandTag, column.Tag, 0};
    for (const TColumnKey& before : keys)
      if (before.BandTag == key.BandTag && before.Tag == key.Tag) ++key.Occurrence;
    keys.push_back(key);
  }
  return keys;
}

// The source's rows are days (the plan view): a record answers its date for any column.
bool RowsAreDays(TBaseQORDataSource& source) {
  // The empty column matters: a source that takes the date from the column is expected to have
  // none for it. A source without records counts as not having day rows.
  return source.GetRecordCount() > 0 && source.GetCellDate(0, TGridColumn{}) != vix::NoDate;
}

// The row showing `record`: its own, else the innermost shown group row around it; -1 when
// neither is shown.
int ShownRowOf(const TMonthGridModel& grid, int record) {
  if (const int row = grid.RowOfRecord(record); row >= 0) return row;
  QStringList path = grid.GroupPathOf(record);
  // Shortening the path from its end tries the innermost group first and then the ones around it.
  for (; !path.isEmpty(); path.removeLast())
    if (const int row = grid.GroupRowOf(path); row >= 0) return row;
  return -1;
}

// The record of the kept contract (see FindGridPlace); -1 for none.
int RecordOfContract(const TMonthGridModel& grid, TBaseQORDataSource& source, const TGridPlace& place) {
  const bool days = RowsAreDays(source);
  int best = -1, bestScore = -1;
  for (int record : source.RecordsOfContract(place.Contract)) {
    // With day rows a contract has records for many dates, so only those of the kept date compete.
    if (days && place.Date != vix::NoDate && source.GetCellDate(record, TGridColumn{}) != place.Date) continue;
    const TRowKey key = source.GetRowKey(record);
    // The weights make the order strict: a shown record gets 4, more than the 2 + 1 a hidden one
    // can reach with both annex matches. On a tie the first record stays, since only a higher
    // score replaces it.
    const int score = (grid.RowOfRecord(record) >= 0 ? 4 : 0) + (key == TRowKey{place.Annex, 0} ? 2 : 0) +
                      (vix::opf::IdOf(source.GetRowBO(record)) == place.Annex ? 1 : 0);
    if (score > bestScore) {
      best = record;
      bestScore = score;
    }
  }
  return best;
}

// The column of the kept place in `grid` (see FindGridPlace); -1 for none.
int ColumnOfPlace(const TMonthGridModel& grid, TBaseQORDataSource& source, const TGridPlace& place,
                  const QHash<TColumnKey, int>& columns) {
  const bool days = RowsAreDays(source);
  if (place.Date != vix::NoDate && !days) {
    // Counted from the day before the month, so the first gives 1. A date outside the month gives
    // no column, and the column key is not tried instead.
    const int day = int(place.Date - source.DayBefore());
    return day >= 1 && day <= source.DaysInMonth() ? grid.DayColumn(day) : -1;
  }
  if (place.ColumnKey)
    if (const int column = columns.value(*place.ColumnKey, -1); column >= 0) return column;
  // Rows that are days: the first plan's items of the day; else a column of the same band.
  const int band = days ? int(gbFirstPlan) : place.ColumnKey ? place.ColumnKey->BandTag : gbNone;
  for (int c = 0; c < grid.columnCount(); ++c)
    if (grid.GridColumnAt(c).BandTag == band) return c;
  return -1;
}

// The runs of adjacent numbers of `sorted` as (first, last).
std::vector<std::pair<int, int>> Runs(const std::vector<int>& sorted) {
  // 3, 4, 5, 8 gives (3, 5) and (8, 8). The input must be sorted and free of duplicates, as a
  // repeated number would open a run of its own.
  std::vector<std::pair<int, int>> runs;
  for (int n : sorted)
    if (!runs.empty() && runs.back().second + 1 == n)
      runs.back().second = n;
    else
      runs.emplace_back(n, n);
  return runs;
}

void SortUnique(std::vector<int>& numbers) {
  std::sort(numbers.begin(), numbers.end());
  // std::unique drops only adjacent equals, so the sort has to come first.
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
}

}  // namespace

TGridPlace KeepGridPlace(const TMonthGridModel& grid, const TGridCells& cells) {
  TGridPlace place;
  TBaseQORDataSource* source = grid.Source();
  if (!source) return place;
  place.View = source->GetViewKind();
  // A cell outside the grid is not kept, but the selection below still is.
  if (cells.Row >= 0 && cells.Column >= 0 && cells.Row < grid.rowCount() && cells.Column < grid.columnCount()) {
    place.Row = cells.Row;
    place.Column = cells.Column;
    const int record = grid.RecordOf(cells.Row);
    if (record >= 0) {
      place.RowKey = source->GetRowKey(record);
      // A row whose object is not an annex leaves Annex and Contract unset, so it can be found
      // again only by its row key.
      if (const auto annex = std::dynamic_pointer_cast<TBOToolepinguLisa>(source->GetRowBO(record))) {
        place.Annex = annex->GetID();
        place.Contract = vix::opf::IdOf(annex->Tooleping());
      }
    } else {
      place.GroupPath = grid.GroupPathAt(cells.Row);
    }
    place.Date = source->GetCellDate(record, grid.GridColumnAt(cells.Column));
    place.ColumnKey = ColumnKeyAt(grid, cells.Column);
  }
  if (cells.Selection.empty()) return place;
  const std::vector<TColumnKey> columns = ColumnKeys(grid);
  for (const TCellRange& range : cells.Selection) {
    TGridPlace::TBlock block;
    // Group rows and footers have no record and drop out of the block.
    for (int row = range.Top; row <= range.Bottom; ++row)
      if (const int record = grid.RecordOf(row); record >= 0) block.Rows.push_back(source->GetRowKey(record));
    // The range is cut to the existing columns, so a selection reaching past either edge is still
    // kept.
    for (int c = std::max(range.Left, 0); c <= range.Right && c < int(columns.size()); ++c)
      block.Columns.push_back(columns[std::size_t(c)]);
    if (!block.Rows.empty() && !block.Columns.empty()) place.Selection.push_back(std::move(block));
  }
  return place;
}

TGridCells FindGridPlace(const TMonthGridModel& grid, const TGridPlace& place, TPlaceMatch match) {
  TGridCells cells;
  TBaseQORDataSource* source = grid.Source();
  if (!source || grid.rowCount() == 0 || grid.columnCount() == 0) return cells;
  // The shown records by key (the first of a key) for the selection.
  QHash<TRowKey, int> rows;
  // Asking every record for its key is needed only to restore a selection, so it is skipped
  // without one.
  if (!place.Selection.empty()) {
    const int count = source->GetRecordCount();
    rows.reserve(count);
    for (int record = 0; record < count; ++record)
      if (const int row = grid.RowOfRecord(record); row >= 0) {
        const TRowKey key = source->GetRowKey(record);
        if (!rows.contains(key)) rows.insert(key, row);
      }
  }
  QHash<TColumnKey, int> columns;
  const std::vector<TColumnKey> keys = ColumnKeys(grid);
  for (std::size_t c = 0; c < keys.size(); ++c) columns.insert(keys[c], int(c));

  if (place.HasCell()) {
    const bool sameView = place.View == source->GetViewKind();
    int row = -1;
    // A group row is looked up by its path alone and only in the same view, as another view groups
    // by other things.
    if (!place.GroupPath.isEmpty()) {
      if (sameView) row = grid.GroupRowOf(place.GroupPath);
    } else {
      int record = -1;
      // Row keys are compared only within one view; after a change of view the contract leads to
      // the row.
      if (sameView && place.RowKey)
        for (int r = 0, count = source->GetRecordCount(); r < count && record < 0; ++r)
          if (source->GetRowKey(r) == *place.RowKey) record = r;
      if (record < 0 && place.Contract) record = RecordOfContract(grid, *source, place);
      // The record may lie in a collapsed group, in which case its group row takes the cell.
      if (record >= 0) row = ShownRowOf(grid, record);
    }
    const bool near = match == pmNear && place.Row >= 0;
    // The old position is the last resort, cut to the grid: row 40 in a grid of 12 rows becomes
    // row 11.
    if (row < 0 && near) row = std::min(place.Row, grid.rowCount() - 1);
    int column = row >= 0 ? ColumnOfPlace(grid, *source, place, columns) : -1;
    if (row >= 0 && column < 0 && near) column = std::min(place.Column, grid.columnCount() - 1);
    // Row and column are set together or not at all, so a half-found place leaves the cell unset.
    if (row >= 0 && column >= 0) {
      cells.Row = row;
      cells.Column = column;
    }
  }
  for (const TGridPlace::TBlock& block : place.Selection) {
    std::vector<int> shownRows, shownColumns;
    for (const TRowKey& key : block.Rows)
      if (const int row = rows.value(key, -1); row >= 0) shownRows.push_back(row);
    for (const TColumnKey& key : block.Columns)
      if (const int column = columns.value(key, -1); column >= 0) shownColumns.push_back(column);
    // The kept order may no longer hold after sorting or grouping, so the numbers are put in order
    // before runs are formed.
    SortUnique(shownRows);
    SortUnique(shownColumns);
    const std::vector<std::pair<int, int>> columnRuns = Runs(shownColumns);
    // One block can become several ranges, one for each pair of row run and column run: rows 2, 3,
    // 7 with columns 1, 2 give rows 2 to 3 and row 7, each over columns 1 to 2.
    for (const auto& [top, bottom] : Runs(shownRows))
      for (const auto& [left, right] : columnRuns) cells.Selection.push_back({top, left, bottom, right});
  }
  return cells;
}

}  // namespace qor
