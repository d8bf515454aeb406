#include "views/monthgrid/grcelltext.h"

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

// The minutes of the day as text (an end past midnight wraps to the next day's clock).
QString ClockText(std::int32_t minutes, vix::lib::TTimeFormatKind format) {
  return vix::lib::MinutesToText(minutes % 1440, format);
}

}  // namespace

std::optional<QString> ScheduleTimesText(const vix::opf::IBOList<TBOGraafikuItem>& dayItems, TIntDate date,
                                         vix::lib::TTimeFormatKind format, const TGrTimeTexts& texts) {
  const int count = dayItems ? dayItems->GetCount() : 0;
  if (count == 0) return std::nullopt;
  QString text;
  auto separate = [&] {
    if (!text.isEmpty()) text += texts.ItemSeparator;
  };
  for (int i = 0; i < count; ++i) {
    const IBOGraafikuItem first = dayItems->GetItem(i);
    if (IsAbsenceOfTimes(first->Tooliik())) continue;
    // Adjacent work items of one day are shown as one span.
    IBOGraafikuItem last = first;
    while (IsWork(last) && i + 1 < count) {
      const IBOGraafikuItem next = dayItems->GetItem(i + 1);
      if (!IsWork(next) || next->Kuupaev() != last->Kuupaev() || next->AlgMinut() != last->LopMinutVahetusest()) break;
      last = next;
      ++i;
    }
    if (first->Kuupaev() != date) {
      // Begun the day before: only its end belongs to this day.
      if (texts.HideCrossDayMarks) continue;
      separate();
      text += texts.PrevDayPrefix + ClockText(last->LopMinutVahetusest(), format);
      continue;
    }
    separate();
    text += vix::lib::MinutesToText(first->AlgMinutVahetusest(), format);
    if (!texts.HideCrossDayMarks && last->LoppebJargminePaev())
      text += texts.NextDaySuffix;
    else
      text += texts.StartEndSeparator + ClockText(last->LopMinutVahetusest(), format);
  }
  return text;
}

std::optional<QString> VersionsTimesText(const vix::opf::IBOList<TBOGraafikuItem>& dayItems, TIntDate date,
                                         vix::lib::TTimeFormatKind format, const TGrTimeTexts& texts) {
  const int count = dayItems ? dayItems->GetCount() : 0;
  if (count == 0) return std::nullopt;
  QString text;
  for (int i = 0; i < count; ++i) {
    const IBOGraafikuItem item = dayItems->GetItem(i);
    if (IsAbsenceOfTimes(item->Tooliik())) continue;
    const bool fromDayBefore = item->Kuupaev() != date;
    if (fromDayBefore && texts.HideCrossDayMarks) continue;
    if (!text.isEmpty()) text += texts.ItemSeparator;
    if (fromDayBefore) {
      text += texts.PrevDayPrefix + ClockText(item->LopMinutVahetusest(), format);
      continue;
    }
    text += vix::lib::MinutesToText(item->AlgMinutVahetusest(), format);
    if (!texts.HideCrossDayMarks && item->LopMinutVahetusest() > 1440)
      text += texts.NextDaySuffix;
    else
      text += texts.StartEndSeparator + ClockText(item->LopMinutVahetusest(), format);
  }
  return text;
}

QString PrevDayText(TGrDayInfo mode, const vix::opf::IBOList<TBOGraafikuItem>& dateItems, TIntDate date,
                    const IBOTooliik& absence, int dayMinutes, vix::lib::TTimeFormatKind hoursFormat,
                    const TGrTimeTexts& texts) {
  if (!dateItems || dateItems->GetCount() <= 1) return {};
  if (mode == gdiTTooH)
    return dayMinutes > 0 ? vix::lib::MinutesToText(dayMinutes, hoursFormat) + texts.ItemSeparator : QString();
  if (mode != gdiTime && mode != gdiTime4) return {};
  QString text;
  for (int i = 0; i < dateItems->GetCount(); ++i) {
    const IBOGraafikuItem item = dateItems->GetItem(i);
    if (item->Tooliik() == absence) continue;
    const QString end = ClockText(item->LopMinutVahetusest(), vix::lib::tfShortTime);
    if (item->Kuupaev() == date) {
      text += vix::lib::MinutesToText(item->AlgMinutVahetusest(), vix::lib::tfShortTime);
      if (!texts.HideCrossDayMarks && item->LoppebJargminePaev())
        text += texts.NextDaySuffix;
      else
        text += texts.StartEndSeparator + end + texts.ItemSeparator;
    } else if (!texts.HideCrossDayMarks) {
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
