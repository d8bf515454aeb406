/*
 * Does month arithmetic and range tests on day values. Dates are split into year, month and day,
 * and month ends come from the length of the month. Month numbers turn distances between months
 * into plain subtraction, while the two walks step from month to month and call back
 * synchronously. The range tests at the end sort out the open ends first and then compare days.
 */
#include "lib/months.h"

#include "lib/intdate.h"

namespace vix::lib {

TIntDate YearStartOf(TIntDate d) { return EncodeDate(YearOf(d), 1, 1); }

TIntDate MonthEndOf(TIntDate d) {
  const TYearMonthDay ymd = DecodeDate(d);
  // 10 February 2023 moves on by 28 - 10 = 18 days to the 28th.
  return d + DaysInMonth(ymd.Year, ymd.Month) - ymd.Day;
}

TIntDate MonthFirstDay(int year, int month) { return EncodeDate(year, month, 1); }
TIntDate MonthLastDay(int year, int month) { return EncodeDate(year, month, DaysInMonth(year, month)); }

void GetMonthRange(int year, int month, TIntDate& firstDay, TIntDate& lastDay) {
  firstDay = MonthFirstDay(year, month);
  lastDay = firstDay + DaysInMonth(year, month) - 1;
}

bool IsMonthStart(TIntDate d) { return DayOf(d) == 1; }
bool IsMonthEnd(TIntDate d) { return MonthEndOf(d) == d; }

bool IsWholeMonth(TIntDate a, TIntDate b) { return IsSameMonth(a, b) && IsMonthStart(a) && IsMonthEnd(b); }

bool IsSameYear(TIntDate a, TIntDate b) { return YearOf(a) == YearOf(b); }

bool IsSameMonth(TIntDate a, TIntDate b) {
  const TYearMonthDay x = DecodeDate(a), y = DecodeDate(b);
  return x.Year == y.Year && x.Month == y.Month;
}

int MonthSpan(TIntDate a, TIntDate b) {
  if (b < a) std::swap(a, b);
  // November 2023 to February 2024 gives 24290 - 24287 + 1 = 4.
  return MonthNumber(b) - MonthNumber(a) + 1;
}

int MonthNumber(int year, int month) { return year * 12 + month; }

int MonthNumber(TIntDate d) {
  const TYearMonthDay ymd = DecodeDate(d);
  return MonthNumber(ymd.Year, ymd.Month);
}

void YearMonthOfNumber(int monthNumber, int& year, int& month) {
  // The 1 is taken off first so that December stays in its year: 24288 gives 24287 / 12 = 2023 and
  // 24287 % 12 + 1 = 12.
  year = (monthNumber - 1) / 12;
  month = (monthNumber - 1) % 12 + 1;
}

void IncYearMonth(int& year, int& month, int n) {
  if (n >= 0) {
    year += n / 12;
    month += n % 12;
    if (month > 12) {
      ++year;
      month -= 12;
    }
    return;
  }
  // Negated in 64 bits, since the lowest int has no positive counterpart in int.
  const long long k = -static_cast<long long>(n);
  year -= static_cast<int>(k / 12);
  const int r = static_cast<int>(k % 12);
  // Month 0 does not exist, so equality borrows a year too: March less 3 gives 3 - 3 + 12 = 12.
  if (r >= month) {
    --year;
    month = month - r + 12;
  } else {
    month -= r;
  }
}

void ForEachYearMonth(TDateTime fromDate, TDateTime toDate, const std::function<void(int, int)>& callback) {
  if (fromDate > toDate) return;
  const TYearMonthDay from = DecodeDate(SplitDateTime(fromDate).Day);
  const TYearMonthDay to = DecodeDate(SplitDateTime(toDate).Day);
  int y = from.Year, m = from.Month;
  while (y < to.Year || (y == to.Year && m <= to.Month)) {
    callback(y, m);
    if (++m > 12) {
      m = 1;
      ++y;
    }
  }
}

void ForEachMonth(TIntDate fromDay, TIntDate toDay, const std::function<void(TIntDate, TIntDate, int, int)>& callback) {
  if (toDay < fromDay) return;
  TIntDate start = fromDay;
  while (start <= toDay) {
    const TYearMonthDay ymd = DecodeDate(start);
    const TIntDate end = start + DaysInMonth(ymd.Year, ymd.Month) - ymd.Day;
    // The last piece is cut at toDay: 20 January to 10 March gives 20 to 31 January, all of
    // February, then 1 to 10 March.
    callback(start, end < toDay ? end : toDay, ymd.Year, ymd.Month);
    start = end + 1;
  }
}

bool RangeContains(TIntDate a1, TIntDate a2, TIntDate b1, TIntDate b2) {
  const bool a1Open = a1 == NoDate, a2Open = a2 == NoDate;
  if (!a1Open && !a2Open) return a1 <= b1 && b1 <= a2 && a1 <= b2 && b2 <= a2 && b1 != NoDate && b2 != NoDate;
  // With only the start closed, b needs a start of its own; its end may be open.
  if (!a1Open) return b1 != NoDate && b1 >= a1 && (b2 == NoDate || b2 >= a1);
  if (a2Open) return true;
  return (b1 == NoDate || b1 <= a2) && b2 != NoDate && b2 <= a2;
}

bool RangesOverlap(TIntDate a1, TIntDate a2, TIntDate b1, TIntDate b2) {
  const bool a1Open = a1 == NoDate, a2Open = a2 == NoDate, b1Open = b1 == NoDate, b2Open = b2 == NoDate;
  // Two ranges open on the same side meet far enough out, and one open on both sides meets every
  // other.
  if ((a1Open && a2Open) || (b1Open && b2Open) || (a1Open && b1Open) || (a2Open && b2Open)) return true;
  if (a1Open) return b1 <= a2;
  if (a2Open) return b2 >= a1;
  if (b1Open) return b2 >= a1;
  if (b2Open) return a2 >= b1;
  // Closed ranges overlap when the start of one lies within the other.
  return (b1 <= a1 && a1 <= b2) || (a1 <= b1 && b1 <= a2);
}

}  // namespace vix::lib
