#pragma once
// Month numbers of the contracts' and annexes' month caches and periods.
#include "lib/intdate.h"
#include "lib/types.h"

namespace qor {

// Months counted from year 0: year * 12 + month (January of year y is y * 12 + 1), so that
// one month follows the other across the turn of a year.
inline int MonthNo(int aasta, int kuu) { return aasta * 12 + kuu; }
inline int MonthNo(vix::TIntDate d) { return MonthNo(vix::lib::YearOf(d), vix::lib::MonthOf(d)); }
// The year and month of a month number.
inline void MonthOfNo(int monthNo, int& aasta, int& kuu) {
  aasta = (monthNo - 1) / 12;
  kuu = (monthNo - 1) % 12 + 1;
}

}  // namespace qor
