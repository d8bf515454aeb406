#pragma once
#include <functional>

#include "lib/types.h"

// Months and day ranges on TIntDate values. In a range (first day, last day, both inclusive)
// NoDate stands for an open end.
namespace vix::lib {

TIntDate YearStartOf(TIntDate d);  // 1 January of d's year
TIntDate MonthEndOf(TIntDate d);   // last day of d's month
TIntDate MonthFirstDay(int year, int month);
TIntDate MonthLastDay(int year, int month);
void GetMonthRange(int year, int month, TIntDate& firstDay, TIntDate& lastDay);

bool IsMonthStart(TIntDate d);
bool IsMonthEnd(TIntDate d);
bool IsWholeMonth(TIntDate a, TIntDate b);  // a the 1st and b the last day of one month
bool IsSameYear(TIntDate a, TIntDate b);
bool IsSameMonth(TIntDate a, TIntDate b);  // same month of the same year

// Calendar months from the earlier date's month to the later one's, both counted (same month: 1).
int MonthSpan(TIntDate a, TIntDate b);

// Month numbers: months counted from year 0, year * 12 + month (January of year y is
// y * 12 + 1), so that consecutive months have consecutive numbers across the turn of a
// year. Keys of month maps and windows of months; YearMonthOfNumber is the inverse for
// numbers of years 0 and later.
int MonthNumber(int year, int month);
int MonthNumber(TIntDate d);
void YearMonthOfNumber(int monthNumber, int& year, int& month);

// Moves (year, month) by n months; n may be negative. March - 3 is December of the year before.
void IncYearMonth(int& year, int& month, int n);

// Calls back (year, month) for each month from fromDate's to toDate's; none when fromDate is after
// toDate. Callbacks run synchronously; an exception from one ends the walk.
void ForEachYearMonth(TDateTime fromDate, TDateTime toDate, const std::function<void(int year, int month)>& callback);

// Calls back (pieceStart, pieceEnd, year, month) for each month's piece of fromDay..toDay; none
// when toDay is before fromDay.
void ForEachMonth(TIntDate fromDay, TIntDate toDay,
                  const std::function<void(TIntDate pieceStart, TIntDate pieceEnd, int year, int month)>& callback);

// Whether b1..b2 lies inside a1..a2, open ends included by the rules of each case (an open b end
// never fits into a closed a end).
bool RangeContains(TIntDate a1, TIntDate a2, TIntDate b1, TIntDate b2);
// Whether a1..a2 and b1..b2 share a day.
bool RangesOverlap(TIntDate a1, TIntDate a2, TIntDate b1, TIntDate b2);

}  // namespace vix::lib
