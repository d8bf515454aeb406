#pragma once
#include <QString>
#include <optional>

#include "lib/timefmt.h"
#include "lib/types.h"
#include "model/bofwd.h"
#include "model/strconstee.h"
#include "opf/bolist.h"
#include "schedule/grtimeranges.h"

// The texts of a month grid's day cells: the times of a day's shifts, the work type codes
// and the captions of a day's items. Plain functions over the items and the user's text
// options, so that every data source of the month grid and the printed month schedules
// write them alike. Qt Core only.
namespace qor {

// The times of the roots that reach `date` (`dayItems` in the month schedule's order:
// shifts begun the day before first): the ranges of ScheduleTimeRanges
// (schedule/grtimeranges.h) with the grid's rules, joined by ItemSeparator. No value
// (nullopt) without items; an empty text when every item was left out (a day with only a
// vacation).
// With tfTime, a night shift 22:00..6:00 of the day before, a shift 8:00..12:00 and a work
// item 12:00..16:00 give ".6:00; 8:00..16:00" (".6; 8..16" with tfShortTime).
std::optional<QString> ScheduleTimesText(const vix::opf::IBOList<TBOGraafikuItem>& dayItems, vix::TIntDate date,
                                         vix::lib::TTimeFormatKind format, const TGrTimeTexts& texts);

// The day cell's times of the versions view: as ScheduleTimesText, but each item on its
// own (adjacent work items are not joined): 8:00..12:00 and 12:00..16:00 give
// "8:00..12:00; 12:00..16:00". An item dated the date whose end passes 24:00 gives its
// start and NextDaySuffix unless HideCrossDayMarks is set. No value without items.
std::optional<QString> VersionsTimesText(const vix::opf::IBOList<TBOGraafikuItem>& dayItems, vix::TIntDate date,
                                         vix::lib::TTimeFormatKind format, const TGrTimeTexts& texts);

// The text written before an absence's codes or name on `date` when `dateItems` (the roots
// reaching the date, shifts begun the day before first) holds more than one item; empty
// otherwise and in modes other than these:
//   - gdiTTooH: `dayMinutes` (the row's minutes of the date under every ownership flag) as
//     hours text in `hoursFormat` followed by ItemSeparator, when above 0;
//   - gdiTime and gdiTime4, for each item whose work type is not `absence`: an item dated
//     `date` gives its start (tfShortTime) and then, unless HideCrossDayMarks is on, for an
//     item ending the next day NextDaySuffix and nothing more, else StartEndSeparator, its
//     end (modulo 1440, tfShortTime) and ItemSeparator; an item begun the day before gives,
//     unless HideCrossDayMarks is on, PrevDayPrefix, its end and ItemSeparator.
QString PrevDayText(TGrDayInfo mode, const vix::opf::IBOList<TBOGraafikuItem>& dateItems, vix::TIntDate date,
                    const IBOTooliik& absence, int dayMinutes, vix::lib::TTimeFormatKind hoursFormat,
                    const TGrTimeTexts& texts);

// For each item in order its work type's code (Kood) or, when the code is empty, its name
// (an item without a work type gives an empty text); joined by `separator`. Empty for
// nullptr.
QString WorkTypeCodesText(const vix::opf::IBOList<TBOGraafikuItem>& items, const QString& separator);

// The captions of the list's objects (GetCaption) joined by `separator`; empty for nullptr
// or an empty list.
QString ItemCaptionsText(const vix::opf::IAnyBOList& list, const QString& separator);

}  // namespace qor
