#pragma once
// The rules of the validity ranges of contracts and annexes.
#include <algorithm>

#include "lib/months.h"
#include "lib/types.h"

namespace qor {

// A validity range alates..kuni of a contract or an annex: both days inclusive, kuni
// NoDate for an open end (an unset alates, NoDate, lies before every day).
inline bool ValidOnDay(vix::TIntDate alates, vix::TIntDate kuni, vix::TIntDate paev) {
  return alates <= paev && (kuni == vix::NoDate || paev <= kuni);
}
// Whether the range reaches into the month.
inline bool ValidityCoversMonth(vix::TIntDate alates, vix::TIntDate kuni, int aasta, int kuu) {
  const int m = vix::lib::MonthNumber(aasta, kuu);
  if (alates != vix::NoDate && m < vix::lib::MonthNumber(alates)) return false;
  return kuni == vix::NoDate || m <= vix::lib::MonthNumber(kuni);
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
