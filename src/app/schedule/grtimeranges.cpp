/*
 * Turns the schedule items of one day into short time texts: a single pass drops absences, merges
 * touching work items and writes each remaining range as a text with a flag. Separators and marks
 * arrive in a TGrTimeTexts value, so the range code itself does not read the user's options.
 * JoinTimeRanges then makes one string of the ranges.
 */
#include "schedule/grtimeranges.h"

#include "model/registers.h"
#include "model/useroptions.h"
#include "schedule/bogritem.h"

namespace qor {

using vix::TIntDate;

TGrTimeTexts TGrTimeTexts::FromOptions(const TUserOptions& options) {
  TGrTimeTexts texts;
  texts.ItemSeparator = options.GISe();
  texts.PrevDayPrefix = options.GTPr();
  texts.StartEndSeparator = options.GTSe();
  texts.NextDaySuffix = options.GTSu();
  texts.HideCrossDayMarks = options.GISD();
  return texts;
}

bool IsAbsenceOfTimes(const IBOTooliik& tooliik) {
  if (!tooliik) return false;
  const TTegevuseLiik liik = tooliik->Liik();
  return liik == tlPuhkus || liik == tlHaigus || liik == tlPeatatud;
}

namespace {

bool IsWork(const IBOGraafikuItem& item) {
  const IBOTooliik tooliik = item->Tooliik();
  return tooliik && tooliik->Liik() == tlToo;
}

}  // namespace

QString ClockTimeText(std::int32_t minutes, vix::lib::TTimeFormatKind format) {
  // The remainder by 1440, the minutes of a day, turns 1500 into 60 and an end exactly at midnight
  // into 0. Minutes must not be negative, as % keeps the sign.
  return vix::lib::MinutesToText(minutes % 1440, format);
}

std::vector<TGrTimeRange> ScheduleTimeRanges(const vix::opf::IBOList<TBOGraafikuItem>& dayItems, TIntDate date,
                                             vix::lib::TTimeFormatKind format, const TGrTimeTexts& texts,
                                             const TGrTimeRangeRules& rules) {
  std::vector<TGrTimeRange> ranges;
  const int count = dayItems ? dayItems->GetCount() : 0;
  const auto absence = [&](const IBOGraafikuItem& item) {
    const IBOTooliik tooliik = item->Tooliik();
    return IsAbsenceOfTimes(tooliik) || (rules.AbsenceIncludesPuudumine && tooliik && tooliik->Liik() == tlPuudumine);
  };
  // Hidden cross-day marks override the rule, and joining then goes on past midnight.
  const bool stopAtNextDay = rules.StopJoinAtNextDay && !texts.HideCrossDayMarks;
  for (int i = 0; i < count; ++i) {
    const IBOGraafikuItem first = dayItems->GetItem(i);
    if (absence(first)) continue;
    // Adjacent work items of one day are shown as one range.
    IBOGraafikuItem last = first;
    // Each step compares with the last joined item, so 480-720, 720-960 and 960-1020 become
    // 480-1020. Advancing i here keeps the outer loop from writing joined items again.
    while (IsWork(last) && i + 1 < count && !(stopAtNextDay && last->LoppebJargminePaev())) {
      const IBOGraafikuItem next = dayItems->GetItem(i + 1);
      // Minutes count from each item's own date, so equal numbers join only when the dates match
      // too.
      if (!IsWork(next) || next->Kuupaev() != last->Kuupaev() || next->AlgMinut() != last->LopMinutVahetusest()) break;
      last = next;
      ++i;
    }
    if (first->Kuupaev() != date) {
      // Begun the day before: only its end belongs to this day.
      if (texts.HideCrossDayMarks) continue;
      // An end at minute 1800 of the day before is written as the clock time of minute 360.
      ranges.push_back(
          {texts.PrevDayPrefix + ClockTimeText(last->LopMinutVahetusest(), format), TGrTimeRange::FromDayBefore});
      continue;
    }
    const QString start = rules.ClockStarts ? ClockTimeText(first->AlgMinutVahetusest(), format)
                                            : vix::lib::MinutesToText(first->AlgMinutVahetusest(), format);
    // The last joined item decides, since a range begun by a day item may cross midnight only
    // later.
    if (!texts.HideCrossDayMarks && last->LoppebJargminePaev())
      ranges.push_back({start + texts.NextDaySuffix, TGrTimeRange::IntoNextDay});
    else
      ranges.push_back({start + texts.StartEndSeparator + ClockTimeText(last->LopMinutVahetusest(), format),
                        TGrTimeRange::OwnRange});
  }
  return ranges;
}

QString JoinTimeRanges(const std::vector<TGrTimeRange>& ranges, const QString& separator) {
  QString text;
  for (const TGrTimeRange& range : ranges) {
    if (!text.isEmpty()) text += separator;
    text += range.Text;
  }
  return text;
}

}  // namespace qor
