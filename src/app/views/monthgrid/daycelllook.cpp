/*
 * Decides how each day cell of one grid row looks: background, fill, text and kind. A day is
 * worked out when first asked for and then kept, as are its items, which neighbouring days also
 * read to find the extent of an absence. The decision settles the background first and then
 * branches on the view, on whether the day has items and on whether the last item is an absence. A
 * later day of an absence run takes its texts from the look of the run's first day, so one request
 * can fill in two days.
 */
#include "views/monthgrid/daycelllook.h"

#include "lib/intdate.h"
#include "model/bokalender.h"
#include "model/botnhmeetod.h"
#include "model/registers.h"
#include "model/useroptions.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "views/monthgrid/dsbase.h"
#include "views/monthgrid/margistus.h"
#include "views/monthgrid/monthcell.h"
#include "views/monthgrid/monthgridmodel.h"

namespace qor {

namespace {

// Two values mean that no colour is set, and both must be ruled out before a colour may win over
// another.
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

// A marking with a background replaces the special day's colours entirely, text colour included.
// The day type then fills in a missing background and leaves the text colour alone: a special day
// with red text and no background, falling on a weekend, gets the weekend background and keeps its
// red text.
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
  // Callers get one value for "no colour", so kColorDefault does not leave this function.
  if (colors.Back == kColorDefault) colors.Back = kColorNone;
  if (colors.Text == kColorDefault) colors.Text = kColorNone;
  return colors;
}

// An item's own colour beats any child's, even when the item comes later in the list. Among child
// colours the last item that has one wins, because the break leaves just the inner loop: children
// red in item 1 and blue in item 2 give blue, but if item 3 has its own green the result is green.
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

// The grid must have a source, which is dereferenced here. The per-day slots are sized once, and
// references into them are held across nested calls, so the vector must not be resized later.
TDayRowLooks::TDayRowLooks(const TMonthGridModel& grid, TMonthRowCells& row, int record)
    : grid_(grid), row_(row), source_(*grid.Source()), record_(record) {
  days_.resize(std::size_t(std::max(source_.DaysInMonth(), 0)));
  view_ = source_.GetViewKind();
  mode_ = source_.GetDayInfo();
  if (view_ != gvVahetus && view_ != gvTootaja && view_ != gvSnapshots) return;
  // The versions view draws as the schedules view, each row under its own plan.
  if (view_ != gvTootaja) annex_ = std::dynamic_pointer_cast<TBOToolepinguLisa>(source_.GetRowBO(record));
  // Without a calendar the days of such a row count as ordinary working days.
  if (annex_)
    if (const auto method = annex_->NormHMeetod()) calendar_ = method->Kalender();
}

// The optional tells "not read yet" from "read, and there is no list", so a null list is not
// requested again. `day` must lie in 1..days in month, as it is not checked here.
const vix::opf::IBOList<TBOGraafikuItem>& TDayRowLooks::Items(int day) {
  std::optional<vix::opf::IBOList<TBOGraafikuItem>>& items = days_[std::size_t(day - 1)].Items;
  if (!items) items = source_.GetCellItems(record_, {gbDays, day, 0});
  return *items;
}

IBOTooliik TDayRowLooks::LastTypeOn(int day) { return LastType(Items(day)); }

bool TDayRowLooks::Failed(int day) const {
  return day >= 1 && day <= int(days_.size()) && days_[std::size_t(day - 1)].Failed;
}

const TDayCellLook* TDayRowLooks::Day(int day) {
  if (day < 1 || day > int(days_.size())) return nullptr;
  TDay& kept = days_[std::size_t(day - 1)];
  if (kept.Look) return &*kept.Look;
  if (kept.Failed) return nullptr;
  TDayCellLook look;
  // If Decide throws, the flag stays set, and later calls for this day answer nullptr instead of
  // repeating the failing work.
  kept.Failed = true;  // until decided: a failure passes on and stays
  Decide(day, look);
  kept.Failed = false;
  kept.Look = std::move(look);
  return &*kept.Look;
}

void TDayRowLooks::Decide(int day, TDayCellLook& look) {
  if (view_ != gvVahetus && view_ != gvTootaja && view_ != gvSnapshots) return;
  const TMonthCellContext& context = grid_.CellContext();
  const vix::TIntDate date = source_.DayBefore() + day;
  const auto& dayItems = Items(day);
  const TMonthCell* cell = row_.DayCell(day);
  const QVariant value = cell ? cell->Value : QVariant();
  look.Text = cell ? cell->Text : QString();

  // Step 1: the background.
  const TGridColors* marking = view_ == gvVahetus ? MarkingOf(context.Markings, dayItems) : nullptr;
  TPaevaTyyp dayType = ptToopaev;
  if (view_ == gvTootaja) {
    const int weekday = vix::lib::DayOfTheWeek(date);
    // Weekdays 6 and 7 are weekend before the default day type is consulted, so a holiday falling
    // on one of them is coloured as a weekend.
    dayType = weekday >= 6 ? ptNadalavahetus : context.DefaultDayType ? context.DefaultDayType(date) : ptToopaev;
  } else if (calendar_) {
    dayType = calendar_->GetPaevaTyyp(date);
  }
  look.Colors = DayCellColors(marking, SpecialOn(context.SpecialDays, date), dayType, grid_.Styles());
  look.Marked = marking != nullptr;

  const int count = Count(dayItems);
  if (view_ == gvTootaja) {
    // A shown "0" on a day that has items is replaced by their number in brackets, such as "(3)".
    if (value.isValid() && !value.isNull() && value.toString() == QStringLiteral("0") && count > 0) {
      look.Kind = TDayCellLook::dcShiftCount;
      look.Text = QStringLiteral("(") + QString::number(count) + QStringLiteral(")");
    }
    return;
  }
  if (count == 0) {
    // A day the annex does not cover, or under a suspended method, is grey.
    if (!annex_ || !annex_->IsValidOn(date) || annex_->IsPeatatud()) {
      look.Kind = TDayCellLook::dcGrey;
      look.Text.clear();
    }
    return;
  }
  const IBOGraafikuItem last = dayItems->GetItem(count - 1);
  const IBOTooliik type = last->Tooliik();
  // The last item alone decides whether the day is an absence; earlier items of the day do not
  // matter here.
  if (IsAbsenceKind(type)) {
    if (!look.Marked && HasColour(last->BkColor())) look.Fill = last->BkColor();
    const auto prevText = [&](vix::TIntDate on) {
      const int minutes = mode_ == gdiTTooH ? annex_->GetPaevaMinutid(on, 63, nullptr, nullptr) : 0;
      return PrevDayText(mode_, annex_->GetGraafikuPaev(on, nullptr), on, type, minutes, grid_.TimeFormat(),
                         source_.TimeTexts());
    };
    // With absence codes each day stands for itself, and no run is looked for.
    if (context.AbsenceCodes) {
      look.Kind = TDayCellLook::dcAbsence;
      look.Text = prevText(date) + source_.WorkTypeCodesText(dayItems);
      return;
    }
    // The run: the neighbouring days whose last item has the same work type, within the
    // month whatever week band they are in; every day of it shows the run's first day's
    // text.
    look.Kind = TDayCellLook::dcAbsenceRun;
    // If days 10 to 14 end in the same work type, asking for day 12 gives first = 10 and lastDay =
    // 14. The type is compared by object, and the search stops at the month's edges.
    const int days = int(days_.size());
    int first = day, lastDay = day;
    while (first > 1 && LastTypeOn(first - 1) == type) --first;
    while (lastDay < days && LastTypeOn(lastDay + 1) == type) ++lastDay;
    look.RunFirst = first;
    look.RunLast = lastDay;
    // Day(first) comes back into this method, but for that day `first` equals `day`, so the
    // nesting ends after one step. If the head has already failed, the cell's own text stays.
    if (first < day) {
      // The rest of a run: its first day's texts.
      if (const TDayCellLook* head = Day(first)) {
        look.Text = head->Text;
        look.RunUnit = head->RunUnit;
      }
      return;
    }
    look.Text = prevText(source_.DayBefore() + first);
    // `type` is not null here, because a missing type is not an absence.
    look.RunUnit = type->Name() + QStringLiteral("   ");
    return;
  }
  // Without a value the day keeps its background and the cell's text, and gets neither fill nor
  // remarks.
  if (!value.isValid() || value.isNull()) return;
  look.Kind = TDayCellLook::dcItems;
  // A marking's background must stay visible, so no item colour is laid over it.
  if (!look.Marked) look.Fill = ItemsFill(dayItems);
  // Strings are excluded because toInt gives 0 for text that is not a number, which would replace
  // that text with the codes.
  if (IsHourMode(mode_) && value.typeId() != QMetaType::QString && value.toInt() == 0)
    look.Text = source_.WorkTypeCodesText(dayItems);
  look.Remarks = AnyRemarks(dayItems);
}

}  // namespace qor
