#pragma once
// Month numbers of the contracts' and annexes' month caches and periods, and the rules of
// their validity ranges.
#include <algorithm>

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

// A validity range alates..kuni of a contract or an annex: both days inclusive, kuni
// NoDate for an open end (an unset alates, NoDate, lies before every day).
inline bool ValidOnDay(vix::TIntDate alates, vix::TIntDate kuni, vix::TIntDate paev) {
  return alates <= paev && (kuni == vix::NoDate || paev <= kuni);
}
// Whether the range reaches into the month.
inline bool ValidityCoversMonth(vix::TIntDate alates, vix::TIntDate kuni, int aasta, int kuu) {
  const int m = MonthNo(aasta, kuu);
  if (alates != vix::NoDate && m < MonthNo(alates)) return false;
  return kuni == vix::NoDate || m <= MonthNo(kuni);
}
// Whether the range shares a day with a..b (either end NoDate: open). On ranges given in
// order this is vix::lib::RangesOverlap; a backwards a..b (an annex being validated with
// Kuni before Alates) is judged by b against alates and a against kuni alone.
inline bool ValidityOverlaps(vix::TIntDate alates, vix::TIntDate kuni, vix::TIntDate a, vix::TIntDate b) {
  if (a == vix::NoDate) return b == vix::NoDate || b >= alates;
  if (b != vix::NoDate && b < alates) return false;
  return kuni == vix::NoDate || kuni >= a;
}
// Narrows a..b to the range; false when nothing is left.
inline bool ClipToValidity(vix::TIntDate alates, vix::TIntDate kuni, vix::TIntDate& a, vix::TIntDate& b) {
  a = std::max(a, alates);
  if (kuni != vix::NoDate) b = std::min(b, kuni);
  return a <= b;
}

}  // namespace qor
