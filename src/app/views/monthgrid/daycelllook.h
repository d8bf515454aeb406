#pragma once
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "lib/types.h"
#include "model/bofwd.h"
#include "model/enums.h"
#include "views/monthgrid/monthgridbands.h"

// How the month grid draws its day cells: for each row of the month, decided once, the
// background, what fills the cell, its text and marks. A day cell's look is part of the
// cell's answer (views/monthgrid/monthcell.h); the grid's cell painter only reads it (and
// the selection, which it alone knows), so painting does no database work and no walks over
// a row's days. Qt Core only.
namespace qor {

class TBaseQORDataSource;
class TMonthGridModel;
class TMonthRowCells;

// One day cell of one row.
struct TDayCellLook {
  enum TKind : std::uint8_t {
    dcGrid,        // the grid's own drawing: Text in the chosen colours and the column's alignment
    dcGrey,        // outside the annex or under a suspended method: grey, no text
    dcAbsence,     // an absence shown per day ("GrPuuduTah" on): Fill, a frame, Text left
    dcAbsenceRun,  // part of an absence run: Fill, the run's frame, Text + RunUnit repeated
    dcItems,       // items of other kinds: Fill, the remark mark, Text in the column's alignment
    dcShiftCount,  // the shift view's "(n)" for 0 hours with items, right-aligned
  };
  TKind Kind = dcGrid;
  // Step 1 without the selection: the background and text colours (kColorNone: the grid's).
  TGridColors Colors;
  // A marking gave the colours: the items' own colours do not fill the cell.
  bool Marked = false;
  // The items' colour filling the cell over the background (kColorNone: none).
  std::int32_t Fill = 0x1FFFFFFF;
  QString Text;
  bool Remarks = false;  // some item of the day has remarks: the black corner
  // An absence run: its first and last day of the month and the text repeated along it
  // (the work type's name and three blanks), written after Text from the run's left edge.
  int RunFirst = 0;
  int RunLast = 0;
  QString RunUnit;
  // The painter's copy of the run's whole text for a run width (kept on the run's first
  // day, so a repaint lays it out again only when the columns change).
  mutable QString RunDrawn;
  mutable int RunDrawnWidth = -1;
};

// Step 1 of a day cell without the selection, in order: the first item a marking colours
// (`marking`, kColorNone back: none); the special day's cell colours; the user's weekend,
// pre-holiday or holiday background by `dayType` when that colour is set; none. A text
// colour kColorNone stays the grid's.
TGridColors DayCellColors(const TGridColors* marking, const TSpecialDay* special, TPaevaTyyp dayType,
                          const TMonthGridStyles& styles);

// The items' fill of a day of other kinds: walked in order, an item's colour (BkColor: its
// own, else its work type's) other than kColorNone and kColorDefault fills and ends the walk;
// an item without one fills with its first coloured child's and the walk goes on.
std::int32_t ItemsFill(const vix::opf::IBOList<TBOGraafikuItem>& items);

// The day looks of one record's row of the grid `grid`: gvVahetus, gvSnapshots (as
// gvVahetus, without markings) and gvTootaja. Each day is decided on its first need and kept
// (a page shows about half of a month's days): the row's annex and calendar are read once
// (when made), a day's items when that day or an absence run through it needs them; a day's
// value and text are its cell's answer in `row`. The grid (its source and cell context) and
// the row must outlive the looks; the row owns them.
class TDayRowLooks {
 public:
  // Raises what reading the row's annex and calendar raises.
  TDayRowLooks(const TMonthGridModel& grid, TMonthRowCells& row, int record);
  TDayRowLooks(const TDayRowLooks&) = delete;
  TDayRowLooks& operator=(const TDayRowLooks&) = delete;

  // Day `day`'s look (1-based); nullptr outside the month and for a day whose deciding
  // failed before (Failed). Deciding raises what the source raises, and the day is failed
  // from then on. A look stays at its address as long as the row's looks.
  const TDayCellLook* Day(int day);
  bool Failed(int day) const;

 private:
  struct TDay {
    std::optional<TDayCellLook> Look;                         // decided
    std::optional<vix::opf::IBOList<TBOGraafikuItem>> Items;  // read
    bool Failed = false;
  };
  const vix::opf::IBOList<TBOGraafikuItem>& Items(int day);
  IBOTooliik LastTypeOn(int day);
  void Decide(int day, TDayCellLook& look);

  const TMonthGridModel& grid_;
  TMonthRowCells& row_;
  TBaseQORDataSource& source_;
  int record_ = -1;
  TGraafikuVaade view_ = gvNone;
  TGrDayInfo mode_ = gdiATooH;
  IBOToolepinguLisa annex_;
  std::shared_ptr<TBOKalender> calendar_;
  std::vector<TDay> days_;  // [d - 1]: day d, sized once (a decided look keeps its address)
};

}  // namespace qor
