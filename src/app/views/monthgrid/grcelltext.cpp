/*
 * Builds the strings of the month grid's day cells from schedule items and the user's text
 * options, keeping no state between calls. The two times functions differ in that one writes
 * joined ranges and the other writes item by item. Both return no value for a day without items,
 * which callers can tell from an empty text.
 */
#include "views/monthgrid/grcelltext.h"

#include "model/registers.h"
#include "model/useroptions.h"
#include "schedule/bogritem.h"

namespace qor {

using vix::TIntDate;

std::optional<QString> ScheduleTimesText(const vix::opf::IBOList<TBOGraafikuItem>& dayItems, TIntDate date,
                                         vix::lib::TTimeFormatKind format, const TGrTimeTexts& texts) {
  if (!dayItems || dayItems->GetCount() == 0) return std::nullopt;
  return JoinTimeRanges(ScheduleTimeRanges(dayItems, date, format, texts), texts.ItemSeparator);
}

std::optional<QString> VersionsTimesText(const vix::opf::IBOList<TBOGraafikuItem>& dayItems, TIntDate date,
                                         vix::lib::TTimeFormatKind format, const TGrTimeTexts& texts) {
  const int count = dayItems ? dayItems->GetCount() : 0;
  if (count == 0) return std::nullopt;
  QString text;
  for (int i = 0; i < count; ++i) {
    const IBOGraafikuItem item = dayItems->GetItem(i);
    if (IsAbsenceOfTimes(item->Tooliik())) continue;
    // An item reaching this date under another date is taken as begun the day before, so only its
    // end belongs in this cell.
    const bool fromDayBefore = item->Kuupaev() != date;
    if (fromDayBefore && texts.HideCrossDayMarks) continue;
    // Testing the text rather than the index keeps skipped items from leaving a stray separator.
    if (!text.isEmpty()) text += texts.ItemSeparator;
    if (fromDayBefore) {
      text += texts.PrevDayPrefix + ClockTimeText(item->LopMinutVahetusest(), format);
      continue;
    }
    text += vix::lib::MinutesToText(item->AlgMinutVahetusest(), format);
    // An end of exactly 1440 does not count as crossing. A shift of 1320 to 1800 gives 22:00 and
    // the suffix here; with the marks hidden it gives its start and its end, 6:00.
    if (!texts.HideCrossDayMarks && item->LopMinutVahetusest() > 1440)
      text += texts.NextDaySuffix;
    else
      text += texts.StartEndSeparator + ClockTimeText(item->LopMinutVahetusest(), format);
  }
  return text;
}

QString PrevDayText(TGrDayInfo mode, const vix::opf::IBOList<TBOGraafikuItem>& dateItems, TIntDate date,
                    const IBOTooliik& absence, int dayMinutes, vix::lib::TTimeFormatKind hoursFormat,
                    const TGrTimeTexts& texts) {
  // A lone item is the absence itself, with nothing to write before it.
  if (!dateItems || dateItems->GetCount() <= 1) return {};
  if (mode == gdiTTooH)
    return dayMinutes > 0 ? vix::lib::MinutesToText(dayMinutes, hoursFormat) + texts.ItemSeparator : QString();
  if (mode != gdiTime && mode != gdiTime4) return {};
  QString text;
  for (int i = 0; i < dateItems->GetCount(); ++i) {
    const IBOGraafikuItem item = dateItems->GetItem(i);
    // Work types are compared as objects, not by code, so the caller must pass the same object the
    // items hold.
    if (item->Tooliik() == absence) continue;
    const QString end = ClockTimeText(item->LopMinutVahetusest(), vix::lib::tfShortTime);
    if (item->Kuupaev() == date) {
      text += vix::lib::MinutesToText(item->AlgMinutVahetusest(), vix::lib::tfShortTime);
      if (!texts.HideCrossDayMarks && item->LoppebJargminePaev())
        text += texts.NextDaySuffix;
      else
        text += texts.StartEndSeparator + end + texts.ItemSeparator;
    } else if (!texts.HideCrossDayMarks) {
      // The separator closes each piece because the absence's own text follows: yesterday's
      // 22:00..6:00 gives ".6; " with the marks used in the header's example.
      text += texts.PrevDayPrefix + end + texts.ItemSeparator;
    }
  }
  return text;
}

QString WorkTypeCodesText(const vix::opf::IBOList<TBOGraafikuItem>& items, const QString& separator) {
  QStringList codes;
  for (int i = 0; items && i < items->GetCount(); ++i) {
    const IBOTooliik tooliik = items->GetItem(i)->Tooliik();
    if (!tooliik) {
      // The empty entry keeps the places aligned: codes A, none and B joined by "/" give "A//B".
      codes << QString();
      continue;
    }
    const QString kood = tooliik->Kood();
    codes << (kood.isEmpty() ? tooliik->Name() : kood);
  }
  return codes.join(separator);
}

QString ItemCaptionsText(const vix::opf::IAnyBOList& list, const QString& separator) {
  QStringList captions;
  for (int i = 0; list && i < list->GetCount(); ++i) captions << list->GetItem(i)->GetCaption();
  return captions.join(separator);
}

}  // namespace qor
