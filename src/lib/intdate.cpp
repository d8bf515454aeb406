/*
 * Converts between calendar dates, day numbers and date-times. Dates pass through a count of days
 * from 1970-01-01, which Epoch shifts to the TIntDate origin, so the two civil conversions must
 * stay exact inverses. Date-times are checked for range before their day is cast to an integer,
 * because casting a double that does not fit is undefined.
 */
#include "lib/intdate.h"

#include <QDate>
#include <QLocale>
#include <cmath>
#include <limits>

#include "lib/errors.h"
#include "lib/numeric.h"

namespace vix::lib {

namespace {

// Days from 1970-01-01 of a civil date, and back (after H. Hinnant's algorithms).
constexpr std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last: January and February belong to the
  // year before.
  y -= m <= 2;
  // The 399 makes the division round down for negative years, so yoe stays within 0..399.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

TYearMonthDay civilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Month counted from March = 0, turned back into 1..12 below; January and February then add one
  // to the year.
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

constexpr std::int64_t Epoch = daysFromCivil(1899, 12, 30);  // TIntDate 0 in days from 1970
constexpr int MSecsPerDay = 86400000;

}  // namespace

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// month indexes the table unchecked, so callers must pass 1..12.
int DaysInMonth(int year, int month) {
  static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TIntDate& out) {
  // The month is tested before DaysInMonth is called with it.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return false;
  out = static_cast<TIntDate>(daysFromCivil(year, month, day) - Epoch);
  return true;
}

TIntDate EncodeDate(int year, int month, int day) {
  TIntDate d = 0;
  if (!TryEncodeDate(year, month, day, d)) throw EConvertError(QStringLiteral("Invalid argument to date encode"));
  return d;
}

TYearMonthDay DecodeDate(TIntDate date) { return civilFromDays(Epoch + date); }
int YearOf(TIntDate date) { return DecodeDate(date).Year; }
int MonthOf(TIntDate date) { return DecodeDate(date).Month; }
int DayOf(TIntDate date) { return DecodeDate(date).Day; }

// The added 7 keeps the remainder from going negative: day -1 gives (-1 + 7 + 5) % 7 = 4, so 5, a
// Friday.
int DayOfTheWeek(TIntDate date) {
  // TIntDate 0 was a Saturday (6).
  const int r = ((date % 7) + 7 + 5) % 7;  // 0 = Monday
  return r + 1;
}

int DayOfWeek(TIntDate date) { return DayOfTheWeek(date) % 7 + 1; }

bool IsValidDateTime(TDateTime value) {
  // The spare day at each end leaves room for the carry in SplitDateTime.
  constexpr double lowest = std::numeric_limits<TIntDate>::min() + 1.0;
  constexpr double highest = std::numeric_limits<TIntDate>::max() - 1.0;
  return value > lowest && value < highest;  // NaN fails both comparisons
}

void CheckDateTime(TDateTime value) {
  if (!IsValidDateTime(value)) {
    throw EConvertError(QStringLiteral("'%1' is not a valid date and time")
                            .arg(QString::number(value, 'g', QLocale::FloatingPointShortest)));
  }
}

TDayTime SplitDateTime(TDateTime value) {
  CheckDateTime(value);
  double day = std::trunc(value);
  std::int64_t ms = Round(std::fabs(value - day) * MSecsPerDay);
  // Rounding can reach a full day: 1.9999999999 gives 86400000 ms, which becomes day 2 at 0 ms.
  if (ms >= MSecsPerDay) {
    ms -= MSecsPerDay;
    day += value < 0 ? -1 : 1;
  }
  return {static_cast<TIntDate>(day), static_cast<int>(ms)};
}

TDateTime EncodeDateTime(TIntDate day, int hour, int minute, int second, int msec) {
  const double time = (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + msec) / MSecsPerDay;
  // Before day 0 the time is subtracted so that the integer part stays the day: day -1 at 06:00 is
  // -1.25.
  return day < 0 ? day - time : day + time;
}

// Cuts the fraction without rounding to milliseconds, so 1.9999999999 is day 1 here.
TIntDate DateOf(TDateTime value) {
  CheckDateTime(value);
  return static_cast<TIntDate>(std::trunc(value));
}

QDate ToQDate(TIntDate date) {
  const TYearMonthDay ymd = DecodeDate(date);
  return QDate(ymd.Year, ymd.Month, ymd.Day);
}

TIntDate FromQDate(const QDate& date) {
  if (!date.isValid()) return NoDate;
  return static_cast<TIntDate>(daysFromCivil(date.year(), date.month(), date.day()) - Epoch);
}

}  // namespace vix::lib
