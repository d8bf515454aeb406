#pragma once
#include "lib/types.h"

class QDate;

// Calendar arithmetic on TIntDate day numbers (day 0 = 30 December 1899) and TDateTime values
// (days, the fraction being the time of day). Proleptic Gregorian calendar throughout.
namespace vix::lib {

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);  // month 1..12

struct TYearMonthDay {
  int Year;
  int Month;  // 1..12
  int Day;    // 1..31
};

// Throws EConvertError "Invalid argument to date encode" for a day that does not exist
// (or a year outside 1..9999).
TIntDate EncodeDate(int year, int month, int day);
// False (and `out` untouched) instead of throwing.
bool TryEncodeDate(int year, int month, int day, TIntDate& out);
TYearMonthDay DecodeDate(TIntDate date);

int YearOf(TIntDate date);
int MonthOf(TIntDate date);
int DayOf(TIntDate date);

// 1 Monday .. 7 Sunday.
int DayOfTheWeek(TIntDate date);
// 1 Sunday .. 7 Saturday (the index + 1 of the day-name tables).
int DayOfWeek(TIntDate date);

// A date-time split into its day and the milliseconds since that day's midnight (0..86399999).
// The time is rounded to the nearest millisecond; before 1899-12-30 the fraction still counts
// forward from midnight (-1.25 is 29 December 1899, 06:00).
// NaN, infinities and values whose day does not fit a TIntDate throw EConvertError
// "'<value>' is not a valid date and time" (see CheckDateTime).
struct TDayTime {
  TIntDate Day;
  int MSecs;
};
TDayTime SplitDateTime(TDateTime value);

// True when `value` is finite and its day (with a day to spare either side) fits a TIntDate.
bool IsValidDateTime(TDateTime value);
// Throws EConvertError "'<value>' is not a valid date and time" unless IsValidDateTime(value).
void CheckDateTime(TDateTime value);

// Day plus a time of day; hours 0..23, minutes and seconds 0..59, msecs 0..999.
TDateTime EncodeDateTime(TIntDate day, int hour, int minute, int second = 0, int msec = 0);

// The day of a date-time (its integer part toward zero); refuses what CheckDateTime refuses.
TIntDate DateOf(TDateTime value);

QDate ToQDate(TIntDate date);
TIntDate FromQDate(const QDate& date);  // an invalid QDate gives NoDate

}  // namespace vix::lib
