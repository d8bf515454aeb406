#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "lib/types.h"
#include "model/bofwd.h"
#include "model/enums.h"
#include "model/strconstee.h"

namespace vix::lib {
class ISetupStore;
}
namespace vix::opf {
class IOPF;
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
//   2. the grouping becomes GroupBy (empty: no grouping); a grouping column is not shown
//      while the rows are grouped by it (it stays among the visible columns);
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

// What a view keeps beside the grid's layout: the day column width and, in gvVahetus, the
// grouping (grouping columns, or a named grouping).
struct TMonthViewSettings {
  int DayColumnWidth = 43;                    // pixels
  std::vector<TToolepinguAndmevali> GroupBy;  // outermost first
  IBOGrupp Grouping;                          // the named grouping; nullptr: none
  // gvSnapshots: the grouping mode (0 by contract, 1 by plan), whose digit follows the
  // view's name in the keys of the first band and of the display order, and mode 0's
  // display order of the rows' employee text ("_GRC").
  int VersionsMode = 0;
  std::vector<TToolepinguAndmevali> DisplayOrder{coltIsikExtID, coltEesnimi, coltPerenimi};
};

// The employee band column Tags the rows of `view` are grouped by: in gvVahetus -1 (the
// named grouping's column) when a named grouping is set, else the grouping columns in
// order; nothing in the other views.
std::vector<int> GroupingColumnTags(TGraafikuVaade view, const TMonthViewSettings& settings);

// The sort stream: one byte, the Tag of the band of the first sorted column; then per sorted
// column of that band, in sort order, one byte column Tag and one byte sort order (Tags are
// signed bytes). Sorted columns of other bands are not written, so a restore never sorts
// another band's columns. With nothing sorted, or a first sorted column outside the bands
// (band Tag 0), the key is deleted.
void StoreSortOrder(vix::lib::ISetupStore& store, const QString& key, const std::vector<TGridSortKey>& sort);
// The keys of the stream under `key`, each with the stream's band Tag; pairs whose order is
// not 1 or 2 are skipped, as is a last byte without its pair. Nothing for a missing or empty
// stream.
std::vector<TGridSortKey> RestoreSortOrder(const vix::lib::ISetupStore& store, const QString& key);

// The width of the details panel beside the month grid ("PnlDetailsWidth", pixels): the
// stored width when it is above 0, else `designed`. A 0 is no width: the panel does not
// close to nothing, and earlier versions stored the 0 they opened it at.
int LoadDetailsPanelWidth(const vix::lib::ISetupStore& store, int designed);
void SaveDetailsPanelWidth(vix::lib::ISetupStore& store, int width);

// Each view's layout in the month window's settings store (the window's section
// "TFKuuGraafikWnd" of the user's "GUI." + computer store, which reaches the database when
// the user is saved). Keys begin with the view's member name ("gvVahetus_DCW"); see
// docs/month-layout.md. gvNone reads defaults and writes nothing. gvSnapshots keeps its
// first band and display order per grouping mode ("gvSnapshots0_MBC", "gvSnapshots1_MBC").
//
// The store must outlive this object. Nothing is cached: every call reads or writes the
// store. Errors of the store (ESetupStoreError) pass to the caller.
class TMonthLayoutStore {
 public:
  explicit TMonthLayoutStore(std::shared_ptr<vix::lib::ISetupStore> store);

  // The layout-saving switch: off until the main window has been shown; SaveViewLayout
  // writes nothing while it is off.
  bool LayoutSaving() const { return saving_; }
  void SetLayoutSaving(bool on) { saving_ = on; }

  // The versions grouping mode ("SS_GBy": true or missing mode 0, false mode 1).
  int LoadVersionsMode() const;
  void SaveVersionsMode(int mode);
  // The view's day cell mode ("_DayInf", low 7 bits); gdiATooH when missing or not a mode.
  TGrDayInfo LoadDayInfo(TGraafikuVaade view) const;

  // Before a view is built: the day column width ("_DCW", default 43, in gvPlaan 70); in gvVahetus the
  // grouping columns ("_GrBy", names the enumeration lacks skipped) and, when `dm` is given
  // and "_Group" holds an identity, that named grouping (nullptr when its row is gone).
  // In gvSnapshots the grouping mode (LoadVersionsMode) and in mode 0 the display order
  // ("gvSnapshots0_GRC", default coltIsikExtID, coltEesnimi, coltPerenimi).
  TMonthViewSettings LoadViewSettings(TGraafikuVaade view, vix::opf::IOPF* dm) const;

  // Writes the view's layout when the switch is on (answers whether it wrote): "_DayInf",
  // "_DCW", "_Sort"; in gvVahetus and gvTootaja the first band's visible Tags and widths
  // ("_MBC", "_MCW"; a width above 255 is kept as 255, below 0 as 0); in gvVahetus
  // "_GrBy", "_Group" and "_ExG" ("~" + text + "~" + text ... + "~"), each deleted when it
  // has nothing to hold (expanded groups only count with a grouping); in gvTootaja the shift
  // sums band's Tags and widths ("_SBC", "_SCW").
  bool SaveViewLayout(TGraafikuVaade view, TGrDayInfo dayInfo, const TMonthViewSettings& settings,
                      const TMonthGridLayout& grid);

  // The layout to apply after the view is built and after every refresh. The first band
  // (gvVahetus: employee band; gvTootaja: shift band) gets the stored Tags ("_MBC", the view's
  // default list when missing or empty) with the stored widths above 9 (others 0: kept);
  // gvTootaja's shift sums band likewise from "_SBC" (default 0, 1, 2) and "_SCW" (every
  // stored width). Old keys are converted once when found, and deleted: gvVahetus "_TLC"
  // (with -3 when "_RIC" is true and -2 when "_GPC" is) and gvTootaja "_VaC" become "_MBC";
  // gvVahetus "_ICW" is deleted and no widths are restored that time. GroupBy follows
  // `settings` (GroupingColumnTags); ExpandedGroups are the texts of "_ExG";
  // the menu checks follow Tags -2 and -3 in the first band's list; Sort is RestoreSortOrder.
  TMonthGridLayout RestoreViewLayout(TGraafikuVaade view, const TMonthViewSettings& settings);

 private:
  std::shared_ptr<vix::lib::ISetupStore> store_;
  bool saving_ = false;
};

}  // namespace qor
