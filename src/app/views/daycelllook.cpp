#include "views/daycelllook.h"

#include "lib/intdate.h"
#include "model/bokalender.h"
#include "model/botnhmeetod.h"
#include "model/registers.h"
#include "model/useroptions.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "views/dsbase.h"
#include "views/margistus.h"
#include "views/monthgridmodel.h"

namespace qor {

namespace {

bool HasColour(std::int32_t c) { return c != kColorNone && c != kColorDefault; }

bool IsAbsenceKind(const IBOTooliik& tooliik) {
  if (!tooliik) return false;
  const TTegevuseLiik liik = tooliik->Liik();
  return liik == tlPuhkus || liik == tlHaigus || liik == tlPeatatud || liik == tlPuudumine;
}

int Count(const vix::opf::IBOList<TBOGraafikuItem>& items) { return items ? items->GetCount() : 0; }

IBOTooliik LastType(const vix::opf::IBOList<TBOGraafikuItem>& items) {
  return Count(items) > 0 ? items->GetItem(items->GetCount() - 1)->Tooliik() : nullptr;
}

bool AnyRemarks(const vix::opf::IBOList<TBOGraafikuItem>& items) {
  for (int i = 0; i < Count(items); ++i)
    if (items->GetItem(i)->HasMarkused(true)) return true;
  return false;
}

const TSpecialDay* SpecialOn(const std::vector<TSpecialDay>* specials, vix::TIntDate date) {
  if (!specials) return nullptr;
  for (const TSpecialDay& s : *specials)
    if (s.Date == date) return &s;  // the first of the date
  return nullptr;
}

// The first item style of a marking that colours the background; nullptr when none.
const TGridColors* MarkingOf(TMargistuseManager* markings, const vix::opf::IBOList<TBOGraafikuItem>& items) {
  if (!markings || !markings->HasItemMarkings()) return nullptr;
  for (int i = 0; i < Count(items); ++i)
    if (const TGridColors* style = markings->GetItemStyle(items->GetItem(i)); style && style->Back != kColorNone)
      return style;
  return nullptr;
}

}  // namespace

TGridColors DayCellColors(const TGridColors* marking, const TSpecialDay* special, TPaevaTyyp dayType,
                          const TMonthGridStyles& styles) {
  TGridColors colors;
  if (marking && marking->Back != kColorNone)
    colors = *marking;
  else if (special)
    colors = special->Cell;
  if (!HasColour(colors.Back)) {
    std::int32_t back = kColorNone;
    switch (dayType) {
      case ptNadalavahetus:
        back = styles.CellWeekend;
        break;
      case ptLyhendatud:
        back = styles.CellPreHoliday;
        break;
      case ptRiigipyha:
        back = styles.CellHoliday;
        break;
      default:
        break;
    }
    if (HasColour(back)) colors.Back = back;
  }
  if (colors.Back == kColorDefault) colors.Back = kColorNone;
  if (colors.Text == kColorDefault) colors.Text = kColorNone;
  return colors;
}

std::int32_t ItemsFill(const vix::opf::IBOList<TBOGraafikuItem>& items) {
  std::int32_t fill = kColorNone;
  for (int i = 0; i < Count(items); ++i) {
    const IBOGraafikuItem item = items->GetItem(i);
    if (const std::int32_t own = item->BkColor(); HasColour(own)) return own;
    const auto children = item->Children();
    for (int c = 0; children && c < children->GetCount(); ++c)
      if (const std::int32_t child = children->GetItem(c)->BkColor(); HasColour(child)) {
        fill = child;
        break;
      }
  }
  return fill;
}

TDayRowLooks ComputeDayRowLooks(TBaseQORDataSource& source, const TMonthGridModel& grid, int record,
                                const TDayCellContext& context) {
  TDayRowLooks looks;
  const int days = source.DaysInMonth();
  looks.Days.resize(std::size_t(std::max(days, 0)));
  const TGraafikuVaade view = source.GetViewKind();
  if (view != gvVahetus && view != gvTootaja && view != gvSnapshots) return looks;
  // The versions view draws as the schedules view, each row under its own plan.
  const IBOToolepinguLisa annex =
      view != gvTootaja ? std::dynamic_pointer_cast<TBOToolepinguLisa>(source.GetRowBO(record)) : nullptr;
  std::shared_ptr<TBOKalender> calendar;
  if (annex)
    if (const auto method = annex->NormHMeetod()) calendar = method->Kalender();
  const TGrDayInfo mode = source.GetDayInfo();

  std::vector<vix::opf::IBOList<TBOGraafikuItem>> items(std::size_t(std::max(days, 0)));
  for (int day = 1; day <= days; ++day) items[std::size_t(day - 1)] = source.GetCellItems(record, {gbDays, day, 0});
  const auto lastType = [&](int day) { return LastType(items[std::size_t(day - 1)]); };

  for (int day = 1; day <= days; ++day) {
    TDayCellLook& look = looks.Days[std::size_t(day - 1)];
    const vix::TIntDate date = source.DayBefore() + day;
    const auto& dayItems = items[std::size_t(day - 1)];
    const int column = grid.ColumnOf(gbDays, day);
    const QVariant value = column >= 0 ? grid.CellValue(record, column) : QVariant();
    look.Text = column >= 0 ? grid.CellText(record, column) : QString();

    // Step 1: the background.
    const TGridColors* marking = view == gvVahetus ? MarkingOf(context.Markings, dayItems) : nullptr;
    TPaevaTyyp dayType = ptToopaev;
    if (view == gvTootaja) {
      const int weekday = vix::lib::DayOfTheWeek(date);
      dayType = weekday >= 6 ? ptNadalavahetus : context.DefaultDayType ? context.DefaultDayType(date) : ptToopaev;
    } else if (calendar) {
      dayType = calendar->GetPaevaTyyp(date);
    }
    look.Colors = DayCellColors(marking, SpecialOn(context.SpecialDays, date), dayType, context.Styles);
    look.Marked = marking != nullptr;

    const int count = Count(dayItems);
    if (view == gvTootaja) {
      if (value.isValid() && !value.isNull() && value.toString() == QStringLiteral("0") && count > 0) {
        look.Kind = TDayCellLook::dcShiftCount;
        look.Text = QStringLiteral("(") + QString::number(count) + QStringLiteral(")");
      }
      continue;
    }
    if (count == 0) {
      // A day the annex does not cover, or under a suspended method, is grey.
      if (!annex || !annex->IsValidOn(date) || annex->IsPeatatud()) {
        look.Kind = TDayCellLook::dcGrey;
        look.Text.clear();
      }
      continue;
    }
    const IBOGraafikuItem last = dayItems->GetItem(count - 1);
    const IBOTooliik type = last->Tooliik();
    if (IsAbsenceKind(type)) {
      if (!look.Marked && HasColour(last->BkColor())) look.Fill = last->BkColor();
      const auto prevText = [&](vix::TIntDate on) {
        const int minutes = mode == gdiTTooH ? annex->GetPaevaMinutid(on, 63, nullptr, nullptr) : 0;
        return PrevDayText(mode, annex->GetGraafikuPaev(on, nullptr), on, type, minutes, context.TimeFormat,
                           source.TimeTexts());
      };
      if (context.AbsenceCodes) {
        look.Kind = TDayCellLook::dcAbsence;
        look.Text = prevText(date) + source.WorkTypeCodesText(dayItems);
        continue;
      }
      look.Kind = TDayCellLook::dcAbsenceRun;
      if (day > 1) {
        // The rest of a run met on an earlier day.
        const TDayCellLook& before = looks.Days[std::size_t(day - 2)];
        if (before.Kind == TDayCellLook::dcAbsenceRun && before.RunLast >= day) {
          look.RunFirst = before.RunFirst;
          look.RunLast = before.RunLast;
          look.Text = before.Text;
          look.RunUnit = before.RunUnit;
          continue;
        }
      }
      // The run: the neighbouring days whose last item has the same work type, within the
      // month whatever week band they are in.
      int first = day, lastDay = day;
      while (first > 1 && lastType(first - 1) == type) --first;
      while (lastDay < days && lastType(lastDay + 1) == type) ++lastDay;
      look.RunFirst = first;
      look.RunLast = lastDay;
      look.Text = prevText(source.DayBefore() + first);
      look.RunUnit = type->Name() + QStringLiteral("   ");
      continue;
    }
    if (!value.isValid() || value.isNull()) continue;
    look.Kind = TDayCellLook::dcItems;
    if (!look.Marked) look.Fill = ItemsFill(dayItems);
    if (IsHourMode(mode) && value.typeId() != QMetaType::QString && value.toInt() == 0)
      look.Text = source.WorkTypeCodesText(dayItems);
    look.Remarks = AnyRemarks(dayItems);
  }
  return looks;
}

}  // namespace qor
