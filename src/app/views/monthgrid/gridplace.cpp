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

// The runs of adjacent numbers of `sorted` as (first, last).
std::vector<std::pair<int, int>> Runs(const std::vector<int>& sorted) {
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
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
}

}  // namespace

TGridPlace KeepGridPlace(const TMonthGridModel& grid, const TGridCells& cells) {
  TGridPlace place;
  TBaseQORDataSource* source = grid.Source();
  if (!source) return place;
  const std::vector<TColumnKey> columns = ColumnKeys(grid);
  if (cells.Row >= 0 && cells.Column >= 0) {
    place.Row = cells.Row;
    place.Column = cells.Column;
    if (const int record = grid.RecordOf(cells.Row); record >= 0) {
      place.RowKey = source->GetRowKey(record);
      if (const auto annex = std::dynamic_pointer_cast<TBOToolepinguLisa>(source->GetRowBO(record)))
        place.Contract = vix::opf::IdOf(annex->Tooleping());
    }
    if (cells.Column < int(columns.size())) place.ColumnKey = columns[std::size_t(cells.Column)];
  }
  for (const TCellRange& range : cells.Selection) {
    TGridPlace::TBlock block;
    for (int row = range.Top; row <= range.Bottom; ++row)
      if (const int record = grid.RecordOf(row); record >= 0) block.Rows.push_back(source->GetRowKey(record));
    for (int c = std::max(range.Left, 0); c <= range.Right && c < int(columns.size()); ++c)
      block.Columns.push_back(columns[std::size_t(c)]);
    if (!block.Rows.empty() && !block.Columns.empty()) place.Selection.push_back(std::move(block));
  }
  return place;
}

TGridCells FindGridPlace(const TMonthGridModel& grid, const TGridPlace& place) {
  TGridCells cells;
  TBaseQORDataSource* source = grid.Source();
  if (!source || grid.rowCount() == 0 || grid.columnCount() == 0) return cells;
  // The shown records by key (the first of a key) and the shown columns by key.
  QHash<TRowKey, int> rows;
  if (place.RowKey || !place.Selection.empty()) {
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

  if (place.Row >= 0) {
    cells.Row = place.RowKey ? rows.value(*place.RowKey, -1) : -1;
    if (cells.Row < 0 && place.Contract)
      for (int record : source->RecordsOfContract(place.Contract))
        if ((cells.Row = grid.RowOfRecord(record)) >= 0) break;
    if (cells.Row < 0) cells.Row = std::min(place.Row, grid.rowCount() - 1);
    cells.Column = place.ColumnKey ? columns.value(*place.ColumnKey, -1) : -1;
    if (cells.Column < 0) cells.Column = std::min(place.Column, grid.columnCount() - 1);
  }
  for (const TGridPlace::TBlock& block : place.Selection) {
    std::vector<int> shownRows, shownColumns;
    for (const TRowKey& key : block.Rows)
      if (const int row = rows.value(key, -1); row >= 0) shownRows.push_back(row);
    for (const TColumnKey& key : block.Columns)
      if (const int column = columns.value(key, -1); column >= 0) shownColumns.push_back(column);
    SortUnique(shownRows);
    SortUnique(shownColumns);
    const std::vector<std::pair<int, int>> columnRuns = Runs(shownColumns);
    for (const auto& [top, bottom] : Runs(shownRows))
      for (const auto& [left, right] : columnRuns) cells.Selection.push_back({top, left, bottom, right});
  }
  return cells;
}

}  // namespace qor
