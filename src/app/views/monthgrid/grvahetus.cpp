/*
 * Gathers the schedule items of one shift by day and answers day values, row sums, property texts
 * and a colour from them. Items go in first, through Add or AddIfSame; values are then worked out
 * on first demand and kept, and adding an item clears none of them. Hours do not come from the
 * items' own durations: the items only tell which annex and day to ask, and the annex's month
 * schedule counts the minutes through the row's matcher. Day values and the hour sum share that
 * table of minutes.
 */
#include "views/monthgrid/grvahetus.h"

#include <QHash>
#include <QSet>
#include <bit>

#include "lib/intdate.h"
#include "lib/timefmt.h"
#include "model/registers.h"
#include "model/useroptions.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/filtertl2blr.h"
#include "schedule/kuugraafik.h"
#include "views/monthgrid/dsbase.h"

namespace qor {

using vix::TIntDate;

ITootajaFilterMatcherPtr CreateTooliikFilter(const IBOTooliik& tooliik) {
  const TBOTooliik* own = tooliik.get();
  // Work types are compared as objects, not by content. The raw pointer does not keep the work
  // type alive, so an owner must outlast the matcher; a row does this through tooliik_.
  auto ofThisShift = [own](const IBOGraafikuItem& item) { return item->Vahetus()->Tooliik().get() == own; };
  if (!tooliik) return TTootajaFilterEngine::WrapGraafikuMatcher([](const IBOGraafikuItem&) { return false; });
  // Tested before the kind, so an absence kind that gives work hours still gets a matcher that can
  // accept items. The item's own work type must give hours too: a part of the shift that gives
  // none is left out.
  if (tooliik->AnnabTooH())
    return TTootajaFilterEngine::WrapGraafikuMatcher(
        [ofThisShift](const IBOGraafikuItem& item) { return AnnabTooH(item->Tooliik()) && ofThisShift(item); });
  switch (tooliik->Liik()) {
    case tlPuhkus:
    case tlHaigus:
    case tlPeatatud:
    case tlPuudumine:
      return TTootajaFilterEngine::WrapGraafikuMatcher([](const IBOGraafikuItem&) { return false; });
    default:
      return TTootajaFilterEngine::WrapGraafikuMatcher(ofThisShift);
  }
}

TGraafikuVahetus::TGraafikuVahetus(TIntDate dayBefore, IBOTooliik tooliik, std::int32_t algMinut, std::int32_t kestus,
                                   TGrDayInfo mode)
    : dayBefore_(dayBefore), tooliik_(std::move(tooliik)), algMinut_(algMinut), kestus_(kestus), mode_(mode) {
  // -1 marks a value not computed yet, since 0 is a real result for an empty day.
  dayCache_.fill(-1);
  sumCache_.fill(-1);
}

bool TGraafikuVahetus::AddIfSame(const IBOGraafikuItem& item) {
  if (item->AlgMinut() != algMinut_ || item->Kestus() != kestus_ || item->Tooliik().get() != tooliik_.get())
    return false;
  Add(item);
  return true;
}

void TGraafikuVahetus::Add(const IBOGraafikuItem& item) {
  // With dayBefore_ 100, an item dated 103 goes to day 3. Slot 0 stays empty, so that the day
  // itself is the index.
  const int day = item->Kuupaev() - dayBefore_;
  if (day < 1 || day > 31) return;
  auto& list = dayItems_[std::size_t(day)];
  // The list is made with the day's first item; days without items keep nullptr, which readers of
  // dayItems_ have to check.
  if (!list) list = std::make_shared<vix::opf::TBaseBOList<TBOGraafikuItem>>();
  list->Add(item);
}

vix::opf::IBOList<TBOGraafikuItem> TGraafikuVahetus::GetDayItems(int day) const {
  return day >= 1 && day <= 31 ? dayItems_[std::size_t(day)] : nullptr;
}

ITootajaFilterMatcher& TGraafikuVahetus::Matcher() {
  if (!matcher_) {
    // Only the minutes of this row's shift: another shift of the same work type on the
    // same day of the same contract is another row.
    ITootajaFilterMatcherPtr ofWorkType = CreateTooliikFilter(tooliik_);
    matcher_ = TTootajaFilterEngine::WrapGraafikuMatcher(
        [ofWorkType, alg = algMinut_, kestus = kestus_](const IBOGraafikuItem& item) {
          // Start and duration are taken from the item's shift, not from the item, so a part that
          // begins later within the shift still counts for this row.
          const IBOGraafikuItem shift = item->Vahetus();
          return shift->AlgMinut() == alg && shift->Kestus() == kestus && ofWorkType->MatchesGrItem(item);
        });
  }
  return *matcher_;
}

int TGraafikuVahetus::ComputeDayValue(int day, TGrDayInfo mode) {
  const auto items = GetDayItems(day);
  if (!items || items->GetCount() == 0) return 0;
  switch (mode) {
    case gdiATooH:
    case gdiTTooH:
      return DayMinutes()[std::size_t(day)];
    case gdiCount:
      return items->GetCount();
    default:
      // The same -1 as the cache's empty mark, so these modes are never held as computed and come
      // here again at each call.
      return -1;
  }
}

// Works in two passes: first each annex collects the days on which the row has items, then each
// annex's month schedule is asked for those days. The matcher is needed only in the second pass.
const std::array<int, 32>& TGraafikuVahetus::DayMinutes() {
  if (dayMinutes_) return *dayMinutes_;
  // The annexes the row's items fall in, each with its days (bit d for day d).
  struct Annex {
    IBOToolepinguLisa lisa;
    std::uint32_t days = 0;
  };
  std::vector<Annex> annexes;
  QHash<const TBOToolepinguLisa*, std::size_t> annexAt;
  QHash<const TBOTooleping*, IBOToolepinguLisa> lastOf;  // the contract's annex last found
  for (int day = 1; day <= 31; ++day) {
    const auto& items = dayItems_[std::size_t(day)];
    const TIntDate date = dayBefore_ + day;
    for (int i = 0; items && i < items->GetCount(); ++i) {
      const IBOTooleping leping = items->GetItem(i)->Tooleping();
      if (!leping) continue;
      IBOToolepinguLisa& last = lastOf[leping.get()];
      // The annex found for an earlier item is reused while it is valid on the date; a contract
      // whose annex changes within the month is looked up again.
      if (!last || !last->IsValidOn(date)) last = leping->GetLisaKuupaeval(date);
      if (!last) continue;
      auto at = annexAt.constFind(last.get());
      if (at == annexAt.cend()) {
        // An index is kept rather than a pointer, because annexes may move its elements as it
        // grows.
        at = annexAt.insert(last.get(), annexes.size());
        annexes.push_back(Annex{last});
      }
      // Day 1 is bit 0 and day 31 bit 30. A second item on the same day sets the same bit, which
      // is what keeps the day from being counted twice.
      annexes[*at].days |= std::uint32_t(1) << (day - 1);
    }
  }
  std::array<int, 32> minutes{};
  for (const Annex& annex : annexes) {
    std::uint32_t days = annex.days;
    ILepingulisaKuuGraafik month;
    int monthOf = 0;  // the year * 12 + month `month` is of
    while (days) {
      // Takes the lowest day left and then clears its bit: binary 10100 gives day 3, leaves 10000,
      // then gives day 5.
      const int day = std::countr_zero(days) + 1;
      days &= days - 1;
      const TIntDate date = dayBefore_ + day;
      const int y = vix::lib::YearOf(date), m = vix::lib::MonthOf(date);
      // Day 31 counted from dayBefore_ can fall in the next month, so the schedule is fetched
      // again when the month changes. The key differs across a year's end: 2024 * 12 + 12 is
      // 24300, 2025 * 12 + 1 is 24301.
      if (!month || monthOf != y * 12 + m) {
        month = annex.lisa->GetPlaaniKuuGraafik(y, m, nullptr);
        monthOf = y * 12 + m;
      }
      // Added rather than assigned, as several annexes can have minutes on one day.
      if (month) minutes[std::size_t(day)] += month->CountDayMinutes(date, kgfPaevaItemid, &Matcher());
    }
  }
  dayMinutes_ = minutes;
  return *dayMinutes_;
}

int TGraafikuVahetus::GetDayValue(int day, TGrDayInfo mode) {
  // Only the row's own mode uses the cache; a value asked in another mode is computed without
  // overwriting it.
  const bool kept = mode == mode_ && day >= 1 && day <= 31;
  if (kept && dayCache_[std::size_t(day)] != -1) return dayCache_[std::size_t(day)];
  const int value = ComputeDayValue(day, mode);
  if (kept) dayCache_[std::size_t(day)] = value;
  return value;
}

void TGraafikuVahetus::SetDayInfo(TGrDayInfo mode) {
  dayCache_.fill(-1);
  // The minutes go as well, otherwise the hour modes would refill the day cache from the old
  // table.
  dayMinutes_.reset();
  mode_ = mode;
}

int TGraafikuVahetus::GetRowSum(TVahetuseReaSumma sum) {
  // Keeps the index within the three slots of sumCache_.
  if (sum > vrsUniqueItems) return 0;
  int& kept = sumCache_[sum];
  if (kept != -1) return kept;
  int value = 0;
  switch (sum) {
    case vrsTooH:
      for (int day = 1; day <= 31; ++day) value += DayMinutes()[std::size_t(day)];
      break;
    case vrsCount:
      for (const auto& items : dayItems_) value += items ? items->GetCount() : 0;
      break;
    case vrsUniqueItems: {
      QSet<const TBOTooleping*> contracts;
      for (const auto& items : dayItems_)
        for (int i = 0; items && i < items->GetCount(); ++i) contracts.insert(items->GetItem(i)->Tooleping().get());
      value = int(contracts.size());
      break;
    }
  }
  kept = value;
  return value;
}

QString TGraafikuVahetus::GetPropertyText(TVahetuseProperty property) {
  const auto yesNo = [](bool value) { return value ? QStringLiteral("Jah") : QStringLiteral("Ei"); };
  switch (property) {
    case vcolTahis:
      return tooliik_ ? tooliik_->Kood() : QString();
    case vcolNimi:
      return tooliik_ ? tooliik_->Name() : QString();
    case vcolAlgKell:
      return vix::lib::MinutesToText(algMinut_, vix::lib::tfTime);
    case vcolLopKell:
      // A shift past midnight wraps: 1320 + 600 is 1920, which gives 480, eight in the morning.
      return vix::lib::MinutesToText((algMinut_ + kestus_) % 1440, vix::lib::tfTime);
    case vcolKestus:
      return vix::lib::MinutesToText(kestus_, vix::lib::tfTime);
    case vcolTooH:
      return yesNo(AnnabTooH(tooliik_));
    case vcolNormH:
      return yesNo(tooliik_ && tooliik_->VahendabNormH());
    case vcolLiik:
      return tooliik_ ? TegevuseLiikCaptions()[tooliik_->Liik()].toString() : QString();
  }
  return {};
}

std::optional<std::int32_t> TGraafikuVahetus::GetStyle() {
  // The outer optional tells whether the colour was looked up, the inner one whether there is a
  // colour, so a row without one is not looked up again.
  if (!style_) {
    const std::int32_t color = tooliik_ ? tooliik_->Color() : kColorNone;
    style_ = color != kColorNone ? std::optional<std::int32_t>(color) : std::nullopt;
  }
  return *style_;
}

}  // namespace qor
