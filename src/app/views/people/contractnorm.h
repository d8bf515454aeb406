#pragma once
#include <QString>
#include <optional>
#include <vector>

#include "lib/timefmt.h"
#include "lib/types.h"
#include "model/bofwd.h"
#include "opf/bolist.h"

// The fixed norms of a contract as its screen shows them: the ranges of its annexes that
// count norms by a fixed method, and the tree of years, months and norm assignments over
// them. A month's norm is computed when its year is opened, not before: a contract of
// twenty years opens with the months of its current year only.
namespace qor {

// One range of fixed-norm annexes, both ends inclusive day numbers.
struct TFixNHRng {
  vix::TIntDate Alates = vix::NoDate;
  vix::TIntDate Kuni = vix::NoDate;
  friend bool operator==(const TFixNHRng&, const TFixNHRng&) = default;
};

// One annex as the ranges read it: its dates and whether it counts norms by nhmFix or
// nhmFixGraafik.
struct TFixNHAnnex {
  vix::TIntDate Alates = vix::NoDate;
  vix::TIntDate Kuni = vix::NoDate;
  bool Fixed = false;
};

// The ranges of the fixed annexes in list order: the first opens a range; a later one whose
// start year is the year of the last range's end extends that range to its own end,
// otherwise it opens a new range. An open end of the last range becomes 31 December of
// max(today's year, the range's start year), of the next year when today's year is not
// before the start year and today is in December.
std::vector<TFixNHRng> FixNormRanges(const std::vector<TFixNHAnnex>& annexes, vix::TIntDate today);
// The same over the contract's annexes (read from the database on first use).
std::vector<TFixNHRng> FixNormRanges(TBOTooleping& contract, vix::TIntDate today);

// A year row of the norm tree: the months it lists, from LastMonth down to FirstMonth.
struct TNormYear {
  int Year = 0;
  int FirstMonth = 1;
  int LastMonth = 12;
  friend bool operator==(const TNormYear&, const TNormYear&) = default;
};

// Each year a range touches, once, newest first: the oldest year lists December down to the
// first range's start month; with two or more years the newest lists the last range's end
// month down to January; every other year December down to January. Empty without ranges.
std::vector<TNormYear> NormYears(const std::vector<TFixNHRng>& ranges);

// A month row: its norm over the month (minutes) and the norm assignments in it.
struct TNormMonth {
  int Year = 0;
  int Month = 0;
  int NormMinutes = 0;
  vix::opf::IBOList<TBONormHMaarang> Maarangud;  // nullptr when none
};

// The norm tree of one contract. Year rows are known at once; the months of a year are
// computed on the first MonthsOf (its expansion) and kept until Reset.
class TNormTree {
 public:
  TNormTree(IBOTooleping contract, vix::TIntDate today);

  const std::vector<TFixNHRng>& Ranges() const { return ranges_; }
  const std::vector<TNormYear>& Years() const { return years_; }
  // The index of today's year among Years(); -1 when none.
  int CurrentYearIndex() const;
  // Whether the months of the year at `index` were computed.
  bool HasMonths(int index) const { return months_.at(index).has_value(); }
  // The months of the year at `index`, newest first, computed on first call: each asks the
  // contract for its norm over the month (GetNormtooaeg) and its norm assignments.
  const std::vector<TNormMonth>& MonthsOf(int index);
  // The month's fixed norm assignments (TBONormHMaarang) in their order.
  static std::vector<vix::opf::IBaseBO> Assignments(const TNormMonth& month);
  // Computes the month at `monthIndex` of the year at `yearIndex` again (after an edit).
  void RefreshMonth(int yearIndex, int monthIndex);
  // How many month norms were computed since the tree was made.
  int ComputedMonths() const { return computed_; }

  // The year row's text: the year number.
  static QString YearText(const TNormYear& year);
  // The month's long name ("jaanuar").
  static QString MonthName(const TNormMonth& month);
  // The norm in the user's time format; empty when 0.
  static QString NormText(int minutes, vix::lib::TTimeFormatKind format);
  // An assignment's dates as "ddd d".
  static QString AssignmentDay(vix::TIntDate day);

 private:
  TNormMonth ComputeMonth(int year, int month);

  IBOTooleping contract_;
  vix::TIntDate today_;
  std::vector<TFixNHRng> ranges_;
  std::vector<TNormYear> years_;
  std::vector<std::optional<std::vector<TNormMonth>>> months_;
  int computed_ = 0;
};

}  // namespace qor
