/*
 * Checks dates held as whole day serials, date-times held as doubles with the time in the
 * fraction, month arithmetic, date ranges and their text forms. Most tests walk a table of cases
 * and attach the case to the failure message, so a new edge case is usually one more row. NoDate
 * has two roles: it stands for an invalid QDate, and in the range tests it marks an open end.
 * Tests whose text depends on the current format settings first put the Estonian ones in place
 * through a ScopedFormatSettings object, which must live as long as the checks that rely on it.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QTimeZone>
#include <cmath>
#include <tuple>
#include <vector>

#include "lib/errors.h"
#include "lib/intdate.h"
#include "lib/months.h"
#include "lib/timefmt.h"
#include "support/expect_throw.h"
#include "support/shorthand.h"

using namespace vix::lib;
using vix::NoDate;
using vix::TIntDate;

namespace {

using vix::test::Day;

// Serial 0 is 30.12.1899 and earlier days are negative. NoDate lies one below the serial of
// 1.1.0001, so it cannot be mistaken for a date in the years 1 to 9999.
TEST(IntDate, EncodesAndDecodesTheDaySerial) {
  const struct {
    int y, m, d;
    TIntDate serial;
  } cases[] = {
      {1899, 12, 30, 0},    {1900, 1, 1, 2},       {1899, 12, 29, -1},      {2000, 1, 1, 36526},
      {2024, 2, 29, 45351}, {1, 1, 1, NoDate + 1}, {9999, 12, 31, 2958465},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.serial);
    EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.serial);
    const TYearMonthDay ymd = DecodeDate(c.serial);
    EXPECT_EQ(std::tie(ymd.Year, ymd.Month, ymd.Day), std::tie(c.y, c.m, c.d));
    // The way through QDate must give the same serial back, also for negative ones.
    EXPECT_EQ(FromQDate(ToQDate(c.serial)), c.serial);
  }
  EXPECT_EQ(FromQDate(QDate()), NoDate);
  // 2023 is no leap year; the next two calls break the limits of month and year. Each is refused,
  // not rolled over into a neighbouring date.
  EXPECT_THROW_MSG(EncodeDate(2023, 2, 29), EConvertError, "Invalid argument to date encode");
  EXPECT_THROW_MSG(EncodeDate(2023, 13, 1), EConvertError, "Invalid argument to date encode");
  EXPECT_THROW_MSG(EncodeDate(0, 1, 1), EConvertError, "Invalid argument to date encode");
}

TEST(IntDate, WeekdaysAndTimeOfDay) {
  EXPECT_EQ(DayOfTheWeek(Day(2024, 3, 4)), 1);    // Monday
  EXPECT_EQ(DayOfTheWeek(Day(2024, 3, 10)), 7);   // Sunday
  // Serial -1. A C++ remainder of a negative number is zero or negative, so days before 0 show
  // whether the weekday still falls within 1..7.
  EXPECT_EQ(DayOfTheWeek(Day(1899, 12, 29)), 5);  // Friday, before day 0
  // The other numbering: DayOfWeek starts at Sunday = 1 and ends at Saturday = 7, while
  // DayOfTheWeek starts at Monday = 1.
  EXPECT_EQ(DayOfWeek(Day(2024, 3, 10)), 1);
  EXPECT_EQ(DayOfWeek(Day(2024, 3, 9)), 7);
  const struct {
    vix::TDateTime t;
    TIntDate day;
    int ms;
  } cases[] = {
      {0.5, 0, 43200000},
      {-1.25, -1, 21600000},
      {45351.75, 45351, 64800000},
      {0.99999999999, 1, 0},
      {EncodeDateTime(10, 23, 59, 59, 999), 10, 86399999},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    // The day is the whole part and the time is the size of the fraction, also below zero: -1.25
    // is day -1 at 6:00, or 0.25 * 86400000 = 21600000 ms. Milliseconds are rounded, and a full
    // day carries over: 0.99999999999 becomes day 1 with 0 ms, never 86400000 ms.
    const TDayTime dt = SplitDateTime(c.t);
    EXPECT_EQ(dt.Day, c.day);
    EXPECT_EQ(dt.MSecs, c.ms);
  }
  // The reverse of the split: before day 0 the time is subtracted, so 6:00 on day -1 is -1.25 and
  // not -0.75.
  EXPECT_DOUBLE_EQ(EncodeDateTime(-1, 6, 0), -1.25);
}

// Converting a double outside the range of int is undefined in C++, so the value has to be checked
// before the cast. NaN needs care as well, since every ordered comparison with it is false.
TEST(IntDate, RefusesDateTimesWhoseDayIsNoDaySerial) {
  const struct {
    vix::TDateTime t;
    const char* text;
  } cases[] = {
      {std::nan(""), "nan"}, {INFINITY, "inf"}, {-INFINITY, "-inf"},
      {1e300, "1e+300"},     {-3e9, "-3e+09"},  {2147483647.0, "2147483647"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string want = std::string("'") + c.text + "' is not a valid date and time";
    // The test that does not throw and the two conversions that do must agree on which values are
    // refused.
    EXPECT_FALSE(IsValidDateTime(c.t));
    EXPECT_THROW_MSG(SplitDateTime(c.t), EConvertError, want.c_str());
    EXPECT_THROW_MSG(DateOf(c.t), EConvertError, want.c_str());
  }
  // Large values near the limit still pass on both sides, and the half day is cut towards zero.
  EXPECT_EQ(SplitDateTime(2147483645.5).Day, 2147483645);
  EXPECT_EQ(DateOf(-2147483645.5), -2147483645);
}

TEST(Months, StartsEndsAndTests) {
  EXPECT_EQ(MonthLastDay(2024, 2), Day(2024, 2, 29));
  // Divisible by 100 but not by 400, so no leap year; 2000 is divisible by 400 and has a 29
  // February.
  EXPECT_EQ(MonthLastDay(2100, 2), Day(2100, 2, 28));
  EXPECT_EQ(MonthLastDay(2000, 2), Day(2000, 2, 29));
  EXPECT_EQ(MonthFirstDay(2024, 7), Day(2024, 7, 1));
  EXPECT_EQ(YearStartOf(Day(2024, 8, 17)), Day(2024, 1, 1));
  EXPECT_EQ(MonthEndOf(Day(2023, 4, 3)), Day(2023, 4, 30));
  TIntDate a = 0, b = 0;
  GetMonthRange(2023, 12, a, b);
  EXPECT_EQ(a, Day(2023, 12, 1));
  EXPECT_EQ(b, Day(2023, 12, 31));
  EXPECT_TRUE(IsMonthStart(Day(2024, 3, 1)));
  EXPECT_FALSE(IsMonthStart(Day(2024, 3, 2)));
  EXPECT_TRUE(IsMonthEnd(Day(2024, 2, 29)));
  EXPECT_FALSE(IsMonthEnd(Day(2023, 2, 27)));
  EXPECT_TRUE(IsWholeMonth(Day(2024, 1, 1), Day(2024, 1, 31)));
  EXPECT_FALSE(IsWholeMonth(Day(2024, 1, 1), Day(2024, 1, 30)));
  // The first day starts a month and the last one ends a January, but a year apart; comparing
  // month numbers alone would accept it.
  EXPECT_FALSE(IsWholeMonth(Day(2023, 1, 1), Day(2024, 1, 31)));
  EXPECT_TRUE(IsSameYear(Day(2024, 1, 1), Day(2024, 12, 31)));
  EXPECT_FALSE(IsSameMonth(Day(2023, 5, 1), Day(2024, 5, 1)));
}

TEST(Months, SpanAndStepping) {
  // Counts the calendar months touched, both ends included, so two neighbouring days can span 2
  // months. The order of the dates does not matter: February 2023 to March 2024 is 13 steps and
  // therefore 14 months either way.
  EXPECT_EQ(MonthSpan(Day(2024, 1, 31), Day(2024, 2, 1)), 2);
  EXPECT_EQ(MonthSpan(Day(2024, 3, 1), Day(2023, 2, 1)), 14);
  EXPECT_EQ(MonthSpan(Day(2023, 2, 1), Day(2024, 3, 1)), 14);
  EXPECT_EQ(MonthSpan(Day(2024, 3, 1), Day(2024, 3, 31)), 1);
  const struct {
    int y, m, n, wantY, wantM;
  } cases[] = {
      {2024, 3, -3, 2023, 12}, {2024, 1, 12, 2025, 1},  {2024, 1, 0, 2024, 1},
      {2024, 11, 2, 2025, 1},  {2024, 12, 1, 2025, 1},  {2024, 1, -1, 2023, 12},
      {2024, 5, -25, 2022, 4}, {2024, 5, -24, 2022, 5}, {2024, 6, 30, 2026, 12},
  };
  for (const auto& c : cases) {
    int y = c.y, m = c.m;
    // Changes y and m in place and must borrow years correctly for negative steps. May 2024 by -25
    // goes two years back to May 2022 and one month further, to April; by -24 it stays in May.
    IncYearMonth(y, m, c.n);
    EXPECT_EQ(std::tie(y, m), std::tie(c.wantY, c.wantM)) << c.y << "-" << c.m << " by " << c.n;
  }
}

// The number is year * 12 + month, so 2024-01 is 24288 + 1 = 24289. December is the edge on the
// way back: 24288 divides evenly by 12, and plain division would give month 0 of 2024 instead of
// month 12 of 2023.
TEST(Months, NumbersMonthsAcrossYears) {
  const struct {
    int y, m, number;
  } cases[] = {
      {2024, 1, 24289}, {2023, 12, 24288}, {2024, 12, 24300}, {1900, 1, 22801}, {1, 1, 13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(MonthNumber(c.y, c.m), c.number);
    // The overload taking a day serial must give the same number; day 28 exists in every month.
    EXPECT_EQ(MonthNumber(Day(c.y, c.m, 28)), c.number);
    int y = 0, m = 0;
    YearMonthOfNumber(c.number, y, m);
    EXPECT_EQ(std::tie(y, m), std::tie(c.y, c.m));
  }
  // Consecutive months, consecutive numbers; a month's days share its number.
  EXPECT_EQ(MonthNumber(Day(2024, 1, 1)) - MonthNumber(Day(2023, 12, 31)), 1);
  EXPECT_EQ(MonthNumber(Day(2024, 2, 1)), MonthNumber(Day(2024, 2, 29)));
}

TEST(Months, WalksMonthsAndMonthPieces) {
  using Piece = std::tuple<TIntDate, TIntDate, int, int>;
  std::vector<Piece> pieces;
  auto collect = [&](TIntDate a, TIntDate b, int y, int m) { pieces.emplace_back(a, b, y, m); };
  // The callback gets one piece for each month, with both ends inclusive. The first and last
  // pieces are cut to the range and those between are whole months.
  ForEachMonth(Day(2023, 1, 15), Day(2023, 3, 10), collect);
  EXPECT_EQ(pieces, (std::vector<Piece>{{Day(2023, 1, 15), Day(2023, 1, 31), 2023, 1},
                                        {Day(2023, 2, 1), Day(2023, 2, 28), 2023, 2},
                                        {Day(2023, 3, 1), Day(2023, 3, 10), 2023, 3}}));
  pieces.clear();
  ForEachMonth(Day(2024, 5, 3), Day(2024, 5, 20), collect);
  EXPECT_EQ(pieces, (std::vector<Piece>{{Day(2024, 5, 3), Day(2024, 5, 20), 2024, 5}}));
  pieces.clear();
  ForEachMonth(Day(2024, 5, 31), Day(2024, 6, 1), collect);
  EXPECT_EQ(pieces, (std::vector<Piece>{{Day(2024, 5, 31), Day(2024, 5, 31), 2024, 5},
                                        {Day(2024, 6, 1), Day(2024, 6, 1), 2024, 6}}));
  pieces.clear();
  // An end before the start gives no callback at all.
  ForEachMonth(Day(2024, 5, 3), Day(2024, 5, 2), collect);
  EXPECT_TRUE(pieces.empty());

  std::vector<std::pair<int, int>> months;
  auto ym = [&](int y, int m) { months.emplace_back(y, m); };
  // Takes date-times and visits every month touched, even if only by the evening of 30 November or
  // by a single day in February.
  ForEachYearMonth(Day(2023, 11, 30) + 0.75, Day(2024, 2, 1), ym);
  EXPECT_EQ(months, (std::vector<std::pair<int, int>>{{2023, 11}, {2023, 12}, {2024, 1}, {2024, 2}}));
  months.clear();
  // Both values lie on the same day, but noon comes after midnight, so the range is empty: the
  // time of day counts in the comparison.
  ForEachYearMonth(Day(2024, 2, 1) + 0.5, Day(2024, 2, 1), ym);
  EXPECT_TRUE(months.empty());
}

TEST(Ranges, ContainmentWithOpenEnds) {
  // NoDate as a start means no lower limit and as an end no upper one. Compared as a plain number,
  // an open end would come before all dates in the table.
  const TIntDate E = NoDate;
  const TIntDate a = Day(2024, 1, 1), b = Day(2024, 12, 31), in1 = Day(2024, 3, 1), in2 = Day(2024, 4, 1);
  const TIntDate before = Day(2023, 6, 1), after = Day(2025, 6, 1);
  const struct {
    TIntDate a1, a2, b1, b2;
    bool want;
  } cases[] = {
      {a, b, in1, in2, true},     {a, b, a, b, true},        {a, b, before, in2, false}, {a, b, in1, after, false},
      {a, b, E, in2, false},      {a, b, in1, E, false},     {a, E, in1, E, true},       {a, E, in1, after, true},
      {a, E, before, in2, false}, {a, E, E, in2, false},     {E, E, E, E, true},         {E, E, before, after, true},
      {E, b, E, in2, true},       {E, b, before, in2, true}, {E, b, in1, E, false},      {E, b, in1, after, false},
  };
  for (const auto& c : cases) {
    // The first range must hold the whole second one, and equal ends count as inside. An open side
    // of the second range fits only if the first is open on that side too.
    EXPECT_EQ(RangeContains(c.a1, c.a2, c.b1, c.b2), c.want) << c.a1 << " " << c.a2 << " " << c.b1 << " " << c.b2;
  }
}

TEST(Ranges, OverlapWithOpenEnds) {
  const TIntDate E = NoDate;
  // The ranges include both ends: d1..d3 and d3..d4 share 1 February and overlap, while d1..d2 and
  // d3..d4 merely adjoin, 31 January next to 1 February, and do not.
  const TIntDate d1 = Day(2024, 1, 1), d2 = Day(2024, 1, 31), d3 = Day(2024, 2, 1), d4 = Day(2024, 2, 29);
  const struct {
    TIntDate a1, a2, b1, b2;
    bool want;
  } cases[] = {
      {E, E, d1, d2, true},    {d1, d2, E, E, true},   {E, d1, E, d4, true},   {d3, E, d1, E, true},
      {E, d2, d3, d4, false},  {E, d3, d3, d4, true},  {d3, E, d1, d2, false}, {d2, E, d1, d2, true},
      {d3, d4, E, d2, false},  {d2, d4, E, d2, true},  {d1, d2, d3, E, false}, {d1, d3, d3, E, true},
      {d1, d2, d3, d4, false}, {d1, d3, d3, d4, true}, {d3, d4, d1, d3, true}, {d1, d4, d2, d3, true},
      {d2, d3, d1, d4, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RangesOverlap(c.a1, c.a2, c.b1, c.b2), c.want) << c.a1 << " " << c.a2 << " " << c.b1 << " " << c.b2;
  }
}

TEST(TimeText, MinutesInEveryKind) {
  ScopedFormatSettings fixed(EstonianFormatSettings());
  const struct {
    int minutes;
    // tfTime gives hours and minutes without wrapping at a day, so 2159 is 35:59. tfHours gives
    // decimal hours, 510 / 60 = 8,50. The two short kinds drop the fraction or the minutes when
    // these are zero: 120 is "2" but 125 is "2,08". The sign appears once, in front, also when the
    // hours alone are zero, as for -30.
    TTimeFormatKind kind;
    const char* want;
  } cases[] = {
      {485, tfTime, "8:05"},       {510, tfHours, "8,50"},  {-90, tfTime, "-1:30"},     {0, tfTime, "0:00"},
      {120, tfShortHours, "2"},    {480, tfShortTime, "8"}, {485, tfShortTime, "8:05"}, {1, tfHours, "0,02"},
      {59, tfHours, "0,98"},       {485, tfMinutes, "485"}, {-485, tfMinutes, "-485"},  {-30, tfHours, "-0,50"},
      {125, tfShortHours, "2,08"}, {2159, tfTime, "35:59"}, {0, tfShortTime, "0"},      {0, tfShortHours, "0"},
      {-60, tfShortTime, "-1"},    {20, tfHours, "0,33"},   {40, tfHours, "0,67"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MinutesToText(c.minutes, c.kind), QString::fromUtf8(c.want)) << c.minutes << " kind " << c.kind;
  }
  TFormatSettings other = EstonianFormatSettings();
  other.TimeSeparator = QLatin1Char('.');
  other.DecimalSeparator = QLatin1Char('.');
  // Settings passed as an argument win over the Estonian ones put in place above.
  EXPECT_EQ(MinutesToText(485, tfTime, other), "8.05");
  EXPECT_EQ(MinutesToText(510, tfHours, other), "8.50");
}

TEST(TimeText, RangeCaptions) {
  ScopedFormatSettings fixed(EstonianFormatSettings());
  // The caption depends on the range: one day gives the day, exactly one calendar month gives its
  // name, anything else both dates. Two whole months therefore still show dates.
  EXPECT_EQ(DateRangeToText(Day(2024, 1, 5), Day(2024, 1, 5)), "5. jaan 2024");
  EXPECT_EQ(DateRangeToText(Day(2024, 1, 1), Day(2024, 1, 31)), "jaanuar 2024");
  EXPECT_EQ(DateRangeToText(Day(2024, 1, 1), Day(2024, 1, 30)), "01.01.2024 .. 30.01.2024");
  EXPECT_EQ(DateRangeToText(Day(2024, 1, 1), Day(2024, 2, 29)), "01.01.2024 .. 29.02.2024");
  EXPECT_EQ(DateRangeToText(Day(2024, 3, 1), Day(2024, 3, 31)), QString::fromUtf8("märts 2024"));
}

TEST(TimeText, IsoStampCarriesTheOffsetInForceAtThatMoment) {
  const QTimeZone tallinn("Europe/Tallinn");
  // The named zone comes from time zone data outside the program; without it the expected offsets
  // below would mean nothing, so the test stops here.
  ASSERT_TRUE(tallinn.isValid());
  const struct {
    vix::TDateTime t;
    // Fixed offsets are in seconds: -19800 is five and a half hours, written -05:30. Offset 0 is
    // written as Z, and an invalid zone adds no suffix.
    QTimeZone zone;
    const char* want;
  } cases[] = {
      // Summer and winter time of one zone, whatever the date of the call.
      {EncodeDateTime(Day(2024, 7, 1), 12, 30, 15), tallinn, "2024-07-01T12:30:15+03:00"},
      {EncodeDateTime(Day(2024, 1, 15), 8, 0, 0), tallinn, "2024-01-15T08:00:00+02:00"},
      {EncodeDateTime(Day(2024, 10, 27), 5, 0, 0), tallinn, "2024-10-27T05:00:00+02:00"},
      {EncodeDateTime(Day(2024, 3, 31), 2, 59, 0), tallinn, "2024-03-31T02:59:00+02:00"},
      {EncodeDateTime(Day(2024, 3, 31), 4, 0, 0), tallinn, "2024-03-31T04:00:00+03:00"},
      {EncodeDateTime(Day(2024, 7, 1), 0, 0, 0), QTimeZone(7200), "2024-07-01T00:00:00+02:00"},
      {EncodeDateTime(Day(2024, 7, 1), 0, 0, 0), QTimeZone(-19800), "2024-07-01T00:00:00-05:30"},
      {EncodeDateTime(Day(2024, 7, 1), 23, 59, 59), QTimeZone(0), "2024-07-01T23:59:59Z"},
      {EncodeDateTime(Day(2024, 7, 1), 1, 2, 3), QTimeZone(), "2024-07-01T01:02:03"},
  };
  for (const auto& c : cases) EXPECT_EQ(LocalDateTimeToIsoText(c.t, c.zone), QString::fromUtf8(c.want));
  // The colons stay colons under settings with another time separator.
  TFormatSettings dots = EstonianFormatSettings();
  dots.TimeSeparator = QLatin1Char('.');
  ScopedFormatSettings fixed(dots);
  EXPECT_EQ(LocalDateTimeToIsoText(EncodeDateTime(Day(2024, 1, 15), 8, 0, 0), tallinn), "2024-01-15T08:00:00+02:00");
}

}  // namespace
