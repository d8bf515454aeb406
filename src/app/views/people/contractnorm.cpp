/*
 * Turns a contract's annexes into fixed-norm ranges, the ranges into year rows, and a year into
 * month rows on demand. The constructor does the first two steps; MonthsOf asks the contract for
 * norms the first time a year is requested and keeps the result. After an edit, RefreshMonth
 * replaces a single kept row. The merging and the outer month limits look only at the first and
 * last range, so the annexes should come in date order.
 */
#include "views/people/contractnorm.h"

#include <algorithm>

#include "lib/formatdatetime.h"
#include "lib/formatsettings.h"
#include "lib/intdate.h"
#include "lib/months.h"
#include "model/botnhmeetod.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/normhmaarang.h"
#include "schedule/normtunnid.h"

namespace qor {

using vix::NoDate;
using vix::TIntDate;
using vix::lib::MonthOf;
using vix::lib::YearOf;

std::vector<TFixNHRng> FixNormRanges(const std::vector<TFixNHAnnex>& annexes, TIntDate today) {
  std::vector<TFixNHRng> ranges;
  for (const TFixNHAnnex& a : annexes) {
    if (!a.Fixed) continue;
    // Only the years are compared, so gaps are absorbed: an annex ending in May 2021 and one
    // starting in September 2021 form one range. A start in January 2022 after an end in December
    // 2021 opens a new one.
    if (!ranges.empty() && ranges.back().Kuni != NoDate && a.Alates != NoDate &&
        YearOf(a.Alates) == YearOf(ranges.back().Kuni))
      ranges.back().Kuni = a.Kuni;
    else
      ranges.push_back({a.Alates, a.Kuni});
  }
  // Only the last range gets an end; an earlier open one stays open and NormYears skips it.
  if (!ranges.empty() && ranges.back().Kuni == NoDate) {
    const int y = YearOf(today);
    const int s = ranges.back().Alates != NoDate ? YearOf(ranges.back().Alates) : y;
    int f = std::max(y, s);
    // In December 2024 a range begun in 2020 runs to the end of 2025, while one that starts in
    // 2026 ends in 2026.
    if (y >= s && MonthOf(today) == 12) f = y + 1;
    ranges.back().Kuni = vix::lib::EncodeDate(f, 12, 31);
  }
  return ranges;
}

std::vector<TFixNHRng> FixNormRanges(TBOTooleping& contract, TIntDate today) {
  std::vector<TFixNHAnnex> annexes;
  const auto lisad = contract.GetLisad();
  for (int i = 0; lisad && i < lisad->GetCount(); ++i) {
    const IBOToolepinguLisa lisa = lisad->GetItem(i);
    const IBONormtundideMeetod m = lisa->NormHMeetod();
    // An annex without a method counts as not fixed.
    annexes.push_back({lisa->Alates(), lisa->Kuni(), m && (m->Meetod() == nhmFix || m->Meetod() == nhmFixGraafik)});
  }
  return FixNormRanges(annexes, today);
}

std::vector<TNormYear> NormYears(const std::vector<TFixNHRng>& ranges) {
  std::vector<int> years;
  for (const TFixNHRng& r : ranges) {
    if (r.Alates == NoDate || r.Kuni == NoDate) continue;
    for (int y = YearOf(r.Alates); y <= YearOf(r.Kuni); ++y)
      if (years.empty() || years.back() != y) years.push_back(y);
  }
  std::vector<TNormYear> rows;
  if (years.empty()) return rows;
  std::sort(years.begin(), years.end());
  years.erase(std::unique(years.begin(), years.end()), years.end());
  // A range from March 2020 to May 2022 gives 2022 with months 5 to 1, 2021 in full, and 2020 with
  // months 12 to 3.
  for (auto it = years.rbegin(); it != years.rend(); ++it) rows.push_back({*it, 1, 12});
  rows.back().FirstMonth = MonthOf(ranges.front().Alates);
  // A single year is also the oldest row, so it keeps December as its last month even if the range
  // ends sooner.
  if (rows.size() > 1) rows.front().LastMonth = MonthOf(ranges.back().Kuni);
  return rows;
}

// Members are initialised in declaration order, and each step reads the one before it. The
// contract must not be null, as it is dereferenced here.
TNormTree::TNormTree(IBOTooleping contract, TIntDate today)
    : contract_(std::move(contract)),
      today_(today),
      ranges_(FixNormRanges(*contract_, today)),
      years_(NormYears(ranges_)),
      months_(years_.size()) {}

int TNormTree::CurrentYearIndex() const {
  const int y = YearOf(today_);
  for (size_t i = 0; i < years_.size(); ++i)
    if (years_[i].Year == y) return static_cast<int>(i);
  return -1;
}

// An index outside Years(), such as the -1 of CurrentYearIndex, throws from at().
const std::vector<TNormMonth>& TNormTree::MonthsOf(int index) {
  std::optional<std::vector<TNormMonth>>& kept = months_.at(index);
  if (!kept) {
    const TNormYear& year = years_.at(index);
    std::vector<TNormMonth> months;
    for (int m = year.LastMonth; m >= year.FirstMonth; --m) months.push_back(ComputeMonth(year.Year, m));
    // Stored only once complete, so an exception midway leaves the year uncomputed and the next
    // call starts over.
    kept = std::move(months);
  }
  return *kept;
}

void TNormTree::RefreshMonth(int yearIndex, int monthIndex) {
  std::optional<std::vector<TNormMonth>>& kept = months_.at(yearIndex);
  // A year not yet opened needs no refresh, as its first MonthsOf reads current data.
  if (!kept) return;
  TNormMonth& month = kept->at(monthIndex);
  month = ComputeMonth(month.Year, month.Month);
}

TNormMonth TNormTree::ComputeMonth(int year, int month) {
  // Refreshed months are counted too.
  ++computed_;
  TNormMonth row{year, month, 0, nullptr};
  const TIntDate first = vix::lib::MonthFirstDay(year, month), last = vix::lib::MonthLastDay(year, month);
  if (const INormtunnid norm = contract_->GetNormtooaeg(first, last)) row.NormMinutes = norm->GetNormtunnid();
  row.Maarangud = contract_->GetNormtundideMaarangud(first, last);
  // An empty list becomes nullptr, so "no assignments" has one form in the row.
  if (row.Maarangud && row.Maarangud->GetCount() == 0) row.Maarangud = nullptr;
  return row;
}

QString TNormTree::YearText(const TNormYear& year) { return QString::number(year.Year); }

QString TNormTree::MonthName(const TNormMonth& month) {
  return vix::lib::FormatSettings().LongMonthNames.at(month.Month - 1);
}

QString TNormTree::NormText(int minutes, vix::lib::TTimeFormatKind format) {
  return minutes == 0 ? QString() : vix::lib::MinutesToText(minutes, format);
}

QString TNormTree::AssignmentDay(TIntDate day) {
  return day == NoDate ? QString() : vix::lib::FormatIntDate(QStringLiteral("ddd d"), day);
}

std::vector<vix::opf::IBaseBO> TNormTree::Assignments(const TNormMonth& month) {
  std::vector<vix::opf::IBaseBO> found;
  for (int i = 0; month.Maarangud && i < month.Maarangud->GetCount(); ++i) found.push_back(month.Maarangud->GetItem(i));
  return found;
}

}  // namespace qor
