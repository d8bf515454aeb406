#pragma once
#include <QString>
#include <cstdint>
#include <vector>

#include "lib/timefmt.h"
#include "lib/types.h"
#include "model/bofwd.h"
#include "opf/bolist.h"

// The time ranges of a day's schedule items, as the month grid's day cells (views/grcelltext.h)
// and the printed month schedules write them: one text per range with a flag telling what the
// range is. Plain functions over the items and the user's text options. Qt Core only.
namespace qor {

class TUserOptions;

// The user's options for the times of a day cell (each read from the user's options when
// made, see FromOptions; the month window may change them afterwards).
struct TGrTimeTexts {
  QString ItemSeparator = QStringLiteral("; ");      // "GISe": between two items
  QString PrevDayPrefix = QStringLiteral(".");       // "GTPr": before the end of a shift begun the day before
  QString StartEndSeparator = QStringLiteral("..");  // "GTSe": between a start and its end
  QString NextDaySuffix = QStringLiteral(".");       // "GTSu": after the start of a shift that ends the next day
  bool HideCrossDayMarks = false;                    // "GISD": ends always written on the start day

  // The user's values of "GISe", "GTPr", "GTSe", "GTSu" and "GISD".
  static TGrTimeTexts FromOptions(const TUserOptions& options);
};

// Whether the work type's kind is one that a day's time text leaves out (tlPuhkus,
// tlHaigus, tlPeatatud); nullptr: no.
bool IsAbsenceOfTimes(const IBOTooliik& tooliik);

// The minute of the day as text: minutes past midnight wrap to the next day's clock.
QString ClockTimeText(std::int32_t minutes, vix::lib::TTimeFormatKind format);

// One range of a day's times and what it is.
struct TGrTimeRange {
  enum : std::uint8_t {
    FromDayBefore = 1,  // the end of a shift begun the day before: PrevDayPrefix + end
    OwnRange = 2,       // a start and its end: start + StartEndSeparator + end
    IntoNextDay = 4,    // a start whose shift ends the next day: start + NextDaySuffix
  };
  QString Text;
  std::uint8_t Flag = OwnRange;
  bool operator==(const TGrTimeRange&) const = default;
};

// Where the printed month schedules differ from the month grid.
struct TGrTimeRangeRules {
  // tlPuudumine is left out as an absence too.
  bool AbsenceIncludesPuudumine = false;
  // Adjacent work items are not joined past an item that ends the next day (unless
  // HideCrossDayMarks), so that such an item ends its own range with NextDaySuffix.
  bool StopJoinAtNextDay = false;
  // A start past midnight of the item's date shows the next day's clock (printed pages);
  // otherwise the minutes from the date's midnight.
  bool ClockStarts = false;
};

// The ranges of the roots that reach `date` (`dayItems` in the month schedule's order:
// shifts begun the day before first), minutes written by MinutesToText in `format`:
//   - a shift begun the day before gives PrevDayPrefix and its end (modulo 1440), flag
//     FromDayBefore, unless HideCrossDayMarks is on or it is an absence (IsAbsenceOfTimes);
//   - every other absence is left out;
//   - every other item starts a range at its start (its clock time with ClockStarts);
//     adjacent work items (tlToo, the next one starting where this one ends) are one range;
//     the range's last item ending the next day gives NextDaySuffix and flag IntoNextDay
//     (unless HideCrossDayMarks is on),
//     else StartEndSeparator and its end (modulo 1440) and flag OwnRange.
// Adjacent work items begun the day before are one range too, so a day after two such
// shifts shows one end. Empty without items and when every item was left out.
std::vector<TGrTimeRange> ScheduleTimeRanges(const vix::opf::IBOList<TBOGraafikuItem>& dayItems, vix::TIntDate date,
                                             vix::lib::TTimeFormatKind format, const TGrTimeTexts& texts,
                                             const TGrTimeRangeRules& rules = {});

// The ranges' texts joined by `separator`.
QString JoinTimeRanges(const std::vector<TGrTimeRange>& ranges, const QString& separator);

}  // namespace qor
