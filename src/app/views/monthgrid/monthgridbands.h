#pragma once
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <vector>

#include "lib/timefmt.h"
#include "lib/types.h"
#include "model/bofwd.h"
#include "model/enums.h"
#include "model/strconstee.h"
#include "opf/bolist.h"

// The bands and columns of the month grid as plain descriptions, the builders that make
// them for each view, and the texts and value styles of their cells. The banded grid shows
// what these say; the month window's layout store keeps their visible columns, order and
// widths by Tag. Qt Core only.
namespace qor {

class TBOEripaev;
using IBOEripaev = std::shared_ptr<TBOEripaev>;

// A band's place when the grid scrolls sideways: scrolling with the rest, or fixed at the
// left or right edge.
enum TBandFixed : std::uint8_t { bfNone, bfLeft, bfRight };

// How a column's values become texts.
enum TColumnShow : std::uint8_t {
  csText,      // the value's own text
  csDate,      // a day (QDate or a day serial) as "dd.mm.yyyy"; empty for 0, NoDate or none
  csHours,     // minutes as hours text in the user's time format
  csHoursNZ,   // as csHours, empty for 0
  csInteger,   // a whole number
  csSum,       // a sum column: by the calculated variable's kind (the column's SumKind)
  csDay,       // a day column: hours text in the hour modes, the value's text otherwise
  csDateTime,  // a QDateTime as "dd.mm.yyyy hh:nn"; empty for none
  csWeekDay,   // a day serial as "ddd dd"
};

// Text and background colours as TColor (kColorNone: the grid's own).
struct TGridColors {
  std::int32_t Text = 0x1FFFFFFF;
  std::int32_t Back = 0x1FFFFFFF;
  bool operator==(const TGridColors&) const = default;
};

// The colours the month grid takes from the user's options: header styles of weekends,
// shortened pre-holiday days and holidays ("clNV"/"clNVB", "clPE"/"clPEB", "clPy"/"clPyB"),
// the negative and positive value styles ("clNN", "clNP"), and the day cells' backgrounds
// of weekends, holidays and pre-holiday days ("GrNVBC", "GrPyBC", "GrPEBC").
struct TMonthGridStyles {
  TGridColors HeaderWeekend{0x8000, 0x1FFFFFFF};
  TGridColors HeaderPreHoliday{0xFF0000, 0x1FFFFFFF};
  TGridColors HeaderHoliday{255, 0x1FFFFFFF};
  TGridColors NegValue{255, 0x1FFFFFFF};
  TGridColors PosValue{0, 0x1FFFFFFF};
  std::int32_t CellWeekend = 0x1FFFFFFF;
  std::int32_t CellHoliday = 0x1FFFFFFF;
  std::int32_t CellPreHoliday = 0x1FFFFFFF;
};

struct TGridColumnDef {
  int Tag = 0;
  QString Caption;
  int Width = 64;
  bool Visible = true;
  bool RightAligned = false;
  bool LeftAligned = false;  // neither: centred
  bool HeaderCentred = false;
  bool Movable = true;
  bool Sortable = true;
  TColumnShow Show = csText;
  TCalcVarKind SumKind = cvkMinutes;  // csSum only
  TGridColors HeaderStyle;
};

struct TGridBandDef {
  int Tag = 0;
  QString Caption;
  TBandFixed Fixed = bfNone;
  std::vector<TGridColumnDef> Columns;
};
using TGridBands = std::vector<TGridBandDef>;

// A special day of the shown month with its cell and header colours (kColorNone: the
// default).
struct TSpecialDay {
  vix::TIntDate Date = vix::NoDate;
  QString Name;
  TGridColors Cell;
  TGridColors Header;
};

// The employee band "Tööleping" (Tag 1, fixed left): -3 "Nr" (hidden, 20 wide, not
// movable, right-aligned integer), the 21 contract fields (Tags 0..20, hidden until the
// layout shows them; dates right-aligned as "dd.mm.yyyy", Normpäev as hours text and the
// numbers right-aligned), -2 "Plaan" (hidden, 20 wide) and, for a named grouping only,
// the hidden grouping column -1.
TGridBandDef EmployeeBand(bool namedGrouping);

// The week bands (Tag 2) of a month: a new band on the first day and on every Monday,
// captioned with that day's ISO week number + " nädal"; one day column per day (Tag = the
// day, caption the special day's name on that date else "d ddd", centred header, not
// movable, `dayColWidth` wide, text left-aligned in gdiName and right-aligned otherwise).
// A day's header style: the first special day's header colours on that date, else by
// `dayType` of the date (nullptr: none): weekend, shortened pre-holiday day, holiday.
// `specials` in date order.
TGridBands WeekBands(int year, int month, int dayColWidth, TGrDayInfo dayInfo, const std::vector<TSpecialDay>& specials,
                     const std::function<TPaevaTyyp(vix::TIntDate)>& dayType, const TMonthGridStyles& styles);

// The sum band "Kokku" (Tag 3, fixed right): one column per calculated variable of
// `sumList` in list order, caption its name, Tag its kind, right-aligned, not movable, 40
// wide. No columns for nullptr.
TGridBandDef SumBand(const vix::opf::IAnyBOList& sumList);

// The shift band "Vahetus" (Tag 4, fixed left): Tags 0..7 the shift properties, hidden
// until the layout shows them; 2..4 right-aligned minutes as hours text, 40 wide.
TGridBandDef ShiftBand();
// The shift sums band "Kokku" (Tag 3, fixed right): Tags 0..2 "Tunnid" (50 wide, hours
// text), "Vahetusi", "Töötajaid" (30 wide), right-aligned, not movable, hidden until the
// layout shows them.
TGridBandDef ShiftSumsBand();

// The version band "Graafik" of gvSnapshots (Tag 1, fixed left): -4 (the key, shown as
// the employee text; hidden), -5 (the plan; hidden, 100 wide), -6 "Loodud" (date-time,
// right-aligned, 100 wide), -2 "Olek" (hidden, 20 wide), then the 21 contract field
// columns of EmployeeBand.
TGridBandDef VersionsBand();
// The bands of gvPlaan: the first plan (Tag 5, captioned `firstPlan`: "Vahetus" (Tag 0,
// `shiftWidth` wide) and "Töö h." (Tag 1, 60 wide, hours)), the date band "Kuupäev" (Tag 2,
// one column Tag 0, "ddd dd", centred) and the second plan (Tag 4, captioned
// `secondPlan`: "Töö h." then "Vahetus"). No column is sortable or movable.
TGridBands PlanBands(const QString& firstPlan, const QString& secondPlan, int shiftWidth);
// The width of a plan band's "Vahetus": half of (client width - indicator width - day
// column width - 140), at least 60.
int PlanShiftWidth(int clientWidth, int indicatorWidth, int dayColumnWidth);

// The text of a cell of `column` in band `bandTag` holding `value` (an invalid QVariant: an
// empty cell) in the day-cell mode `dayInfo`, minutes written in `timeFormat`.
QString GridCellText(const TGridColumnDef& column, const QVariant& value, TGrDayInfo dayInfo,
                     vix::lib::TTimeFormatKind timeFormat);
// The value style of a sum cell: negative values NegValue, others PosValue for the
// overtime, money and balance kinds; none for other kinds and other columns.
TGridColors GridCellStyle(const TGridColumnDef& column, const QVariant& value, const TMonthGridStyles& styles);

// Whether the mode shows hours (gdiATooH, gdiTTooH).
inline bool IsHourMode(TGrDayInfo d) { return d == gdiATooH || d == gdiTTooH; }

}  // namespace qor
