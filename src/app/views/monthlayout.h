#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "lib/types.h"
#include "model/enums.h"
#include "model/strconstee.h"

namespace vix::lib {
class ISetupStore;
}

// The month window's layout without a window: the plain description of the banded grid's
// layout that the grid produces and applies (TMonthGridLayout), and the store that keeps
// each view's layout in the window's settings store between runs (TMonthLayoutStore).
namespace qor {

// How a band stays in view while the rest of the grid scrolls sideways.
enum TGridBandFixed : std::uint8_t { gbfNone, gbfLeft, gbfRight };

// A column's sort direction; the numbers are those of the sort stream.
enum TGridSortOrder : std::uint8_t { gsoNone = 0, gsoAscending = 1, gsoDescending = 2 };

// A visible column: its Tag (unique within its band) and its width in pixels. In a layout
// given to the grid a width of 0 keeps the column's current width.
struct TGridColumnLayout {
  int Tag = 0;
  int Width = 0;
  friend bool operator==(const TGridColumnLayout&, const TGridColumnLayout&) = default;
};

// A band by its Tag (TGridBandTag; the week bands share Tag 2), its fixed state and its
// visible columns in position order (left to right).
struct TGridBandLayout {
  int Tag = 0;
  TGridBandFixed Fixed = gbfNone;
  std::vector<TGridColumnLayout> Columns;
  friend bool operator==(const TGridBandLayout&, const TGridBandLayout&) = default;
};

// One sorted column: the Tag of its band, its own Tag and its direction.
struct TGridSortKey {
  int BandTag = 0;
  int ColumnTag = 0;
  TGridSortOrder Order = gsoAscending;
  friend bool operator==(const TGridSortKey&, const TGridSortKey&) = default;
};

// The layout of the month grid as plain values.
//
// Produced by the grid (everything it shows):
//   Bands      every band in display order with its visible columns in position order;
//   Sort       the sorted columns by sort index (0 first);
//   GroupBy    the column Tags of the employee band the rows are grouped by, outermost
//              first (-1: the named grouping's hidden column);
//   ExpandedGroups  the display texts of the expanded group rows;
//   PlanChecked, RowNumberChecked  the employee band menu's check marks "plaan" and
//              "reanr".
//
// Applied by the grid, in this order:
//   1. each band of Bands is matched to the grid's band of the same Tag and occurrence (the
//      n-th band of a Tag in the layout to the grid's n-th band of that Tag); bands the
//      layout does not name are left as they are. In a matched band the named columns
//      (by Tag; Tags the band lacks are skipped) take positions 0, 1, ... in list order and
//      are shown, each with its width when above 0; the band's other columns keep their
//      visibility and follow them. The fixed state stays as the band builders made it.
//   2. the grouping becomes GroupBy (empty: no grouping); a grouping column is hidden;
//   3. the group rows whose display text is in ExpandedGroups are expanded, the others
//      collapsed;
//   4. the sort becomes Sort exactly (empty: nothing sorted): each key's column is looked
//      for in the bands of its BandTag (keys not found are skipped) and gets the next sort
//      index;
//   5. the two menu checks take PlanChecked and RowNumberChecked.
struct TMonthGridLayout {
  std::vector<TGridBandLayout> Bands;
  std::vector<TGridSortKey> Sort;
  std::vector<int> GroupBy;
  QStringList ExpandedGroups;
  bool PlanChecked = false;
  bool RowNumberChecked = false;

  // The first band of that Tag; nullptr when there is none.
  const TGridBandLayout* FindBand(int tag) const;
  TGridBandLayout* FindBand(int tag);
  friend bool operator==(const TMonthGridLayout&, const TMonthGridLayout&) = default;
};

}  // namespace qor
