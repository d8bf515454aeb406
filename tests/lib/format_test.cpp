/*
 * Checks how numbers and dates become text, and how doubles become integers. Most expected texts
 * use the Estonian settings, with a decimal comma and a no-break space between thousands, so a
 * test sets them for its scope before it formats anything. Two rounding rules live side by side:
 * Round sends halves to the even neighbour, while the text functions round decimal digits with
 * halves away from zero. Errors are compared by their full message, which quotes the format or
 * value refused.
 */
#include "lib/format.h"

#include <gtest/gtest.h>

#include <cmath>

#include "lib/errors.h"
#include "lib/formatdatetime.h"
#include "lib/intdate.h"
#include "lib/numeric.h"
#include "support/expect_throw.h"

using namespace vix::lib;
using vix::Currency;
using vix::TDateTime;

namespace {

// Gives a reference to the shared settings; a test that wants other separators changes a copy.
const TFormatSettings& et() { return EstonianFormatSettings(); }

// A half goes to the even side, so 0.5 gives 0 but 1.5 gives 2, and 2.5 gives 2 again. At 1e15 a
// double can still hold the half exactly, so that case is a true tie too.
TEST(Round, HalvesGoToTheEvenNeighbour) {
  const struct {
    double in;
    std::int64_t out;
  } cases[] = {
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {3.5, 4},
      {-0.5, 0},
      {-1.5, -2},
      {-2.5, -2},
      {2.4999, 2},
      {2.5001, 3},
      {-2.6, -3},
      {1e15 + 0.5, 1000000000000000},
      {0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(Round(c.in), c.out);
  }
  // Trunc cuts towards zero; rounding down would give -3 here.
  EXPECT_EQ(Trunc(-2.7), -2);
  EXPECT_EQ(Trunc(2.7), 2);
}

// 2^63 is one above the largest int64 and is refused, while -2^63 fits exactly. The message writes
// 2^63 with 16 significant digits and then zeros, so it ends in 776000 and not in the exact
// 775808.
TEST(Round, RefusesWhatNoInt64Holds) {
  const struct {
    double in;
    const char* text;
  } cases[] = {
      {std::nan(""), "nan"}, {INFINITY, "inf"}, {-INFINITY, "-inf"}, {9223372036854775808.0, "9223372036854776000"},
      {-1e19, "-1e+19"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string want = std::string("'") + c.text + "' is not a valid integer value";
    EXPECT_THROW_MSG(Round(c.in), EConvertError, want.c_str());
    EXPECT_THROW_MSG(Trunc(c.in), EConvertError, want.c_str());
  }
  EXPECT_EQ(Round(-9223372036854775808.0), INT64_MIN);
  // This is 2^63 - 1024, the largest double below the limit.
  EXPECT_EQ(Trunc(9223372036854774784.0), 9223372036854774784);
}

TEST(Format, DirectivesUnderEstonianSettings) {
  // The texts are made while the table below is being built, so the settings must be in force
  // before it.
  ScopedFormatSettings fixed(et());
  // Rounding follows the decimal digits: 2.675 gives 2,68 although its binary value lies slightly
  // below the half, and %.0f of 0.5 gives 1. A result that rounds to zero loses its minus sign.
  // For %d the precision counts digits without the sign, so -5 becomes -005. After an indexed
  // argument the next plain directive goes on from there: "%1:s %0:s %s" takes 1, 0 and then 1
  // again. A star takes its width or precision from the arguments, ahead of the value.
  const struct {
    QString got;
    const char* want;
  } cases[] = {
      {Format("%d", 42), "42"},
      {Format("%5d|%-5d|", 42, 42), "   42|42   |"},
      {Format("%.3d", -5), "-005"},
      {Format("%.2d:%.2d", 2, 5), "02:05"},
      {Format("%u", -1), "4294967295"},
      {Format("%x", 255), "FF"},
      {Format("%.4x", 255), "00FF"},
      {Format("%s and %s", "a", QString("õun")), "a and õun"},
      {Format("%.2s|%5s|%-5s|", "abcdef", "ab", "ab"), "ab|   ab|ab   |"},
      {Format("%f", 2.5), "2,50"},
      {Format("%.1f", 2.25), "2,3"},
      {Format("%.2f", 2.675), "2,68"},
      {Format("%.0f", 0.5), "1"},
      {Format("%.2f", -0.001), "0,00"},
      {Format("%.2f", 7), "7,00"},
      {Format("%.1f", Currency::fromRaw(12345)), "1,2"},
      {Format("%n", 1234567.891), "1\u00A0234\u00A0567,89"},
      {Format("%.0n", 999.5), "1\u00A0000"},
      {Format("%g", 0.5), "0,5"},
      {Format("%g", 1.0), "1"},
      {Format("%g", 123456.75), "123456,75"},
      {Format("%g", 1e20), "1E020"},
      {Format("%g", 0.00001), "0,00001"},
      {Format("%g", 0.000001), "1E-006"},
      {Format("%e", 1234.5), "1,23450000000000E+003"},
      {Format("%.3e", -0.0012345), "-1,23E-003"},
      {Format("%*d|%.*f", 4, 7, 1, 0.25), "   7|0,3"},
      {Format("%1:s %0:s %s", "a", "b"), "b a b"},
      {Format("100%%"), "100%"},
      {Format("%f%% summast \"%s\"", 12.5, "Tasu"), "12,50% summast \"Tasu\""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, QString::fromUtf8(c.want));
}

TEST(Format, SettingsCanBeChosen) {
  TFormatSettings point = et();
  point.DecimalSeparator = QLatin1Char('.');
  // FormatWith uses the settings handed to it; Format and FloatToStr read the current ones, so
  // they need the scope below.
  EXPECT_EQ(FormatWith(point, "%.2f", 1.5), "1.50");
  ScopedFormatSettings fixed(point);
  EXPECT_EQ(Format("%.2f", 1.5), "1.50");
  EXPECT_EQ(FloatToStr(0.25), "0.25");
}

// Types are not converted silently: %d refuses 1.5 and %s refuses 5. An integer for %f is
// accepted, as the table above shows with 7. A width without a type letter and a star whose
// argument is a text are refused as well.
TEST(Format, RefusesBadDirectivesAndMissingArguments) {
  EXPECT_THROW_MSG(Format("%d"), EConvertError, "No argument for format '%d'");
  EXPECT_THROW_MSG(Format("%s %s", "a"), EConvertError, "No argument for format '%s %s'");
  EXPECT_THROW_MSG(Format("%q", 1), EConvertError, "Format '%q' invalid or incompatible with argument");
  EXPECT_THROW_MSG(Format("%d", "x"), EConvertError, "Format '%d' invalid or incompatible with argument");
  EXPECT_THROW_MSG(Format("%d", 1.5), EConvertError, "Format '%d' invalid or incompatible with argument");
  EXPECT_THROW_MSG(Format("%s", 5), EConvertError, "Format '%s' invalid or incompatible with argument");
  EXPECT_THROW_MSG(Format("%f", "x"), EConvertError, "Format '%f' invalid or incompatible with argument");
  EXPECT_THROW_MSG(Format("%5", 1), EConvertError, "Format '%5' invalid or incompatible with argument");
  EXPECT_THROW_MSG(Format("%*d", "x", 1), EConvertError, "Format '%*d' invalid or incompatible with argument");
}

TEST(Format, RefusesWidthsAndPrecisionsAboveTheLimit) {
  // The limit itself is still allowed.
  EXPECT_EQ(Format("%*d", kFormatMaxWidth, 1).size(), kFormatMaxWidth);
  // A negative width from an argument gives no padding, neither left nor right.
  EXPECT_EQ(Format("%*d", -3, 1), "1");
  EXPECT_THROW_MSG(Format("%*f", 536805376, 1.5), EConvertError, "Format '%*f' invalid or incompatible with argument");
  EXPECT_THROW_MSG(Format("%.*f", kFormatMaxWidth + 1, 1.5), EConvertError,
                   "Format '%.*f' invalid or incompatible with argument");
  // 4294967296 is 2^32 and would become 0 if cut to 32 bits, so the limit must be checked on the
  // full value.
  EXPECT_THROW_MSG(Format("%-*s", std::uint64_t{4294967296}, "x"), EConvertError,
                   "Format '%-*s' invalid or incompatible with argument");
  // Widths written in the format itself are held to the limit too.
  EXPECT_THROW_MSG(Format("%100001d", 1), EConvertError, "Format '%100001d' invalid or incompatible with argument");
}

// FloatToStr keeps 15 significant digits and changes to an exponent from 1E15 on. For FloatToStrF
// the third argument counts significant digits, and the fourth counts decimals or, with
// ffExponent, exponent digits: 1234.5 with 4 and 2 gives 1,235E+03. The smallest Currency has no
// positive counterpart in 64 bits, so its sign cannot be removed by plain negation.
TEST(FloatText, GeneralFixedAndCurrency) {
  ScopedFormatSettings fixed(et());
  const struct {
    QString got;
    const char* want;
  } cases[] = {
      {FloatToStr(0), "0"},
      {FloatToStr(0.1), "0,1"},
      {FloatToStr(-12.5), "-12,5"},
      {FloatToStr(1.0 / 3), "0,333333333333333"},
      {FloatToStr(1e14), "100000000000000"},
      {FloatToStr(1e15), "1E15"},
      {FloatToStr(1e16), "1E16"},
      {FloatToStr(1.5e-7), "1,5E-7"},
      {FloatToStr(NAN), "NAN"},
      {FloatToStr(-INFINITY), "-INF"},
      {FloatToStrF(3.14159, ffFixed, 15, 3), "3,142"},
      {FloatToStrF(1234.5, ffNumber, 15, 1), "1\u00A0234,5"},
      {FloatToStrF(1234.5, ffExponent, 4, 2), "1,235E+03"},
      {CurrToStr(Currency::fromRaw(125000)), "12,5"},
      {CurrToStr(Currency::fromRaw(-1)), "-0,0001"},
      {CurrToStr(Currency::fromRaw(10000)), "1"},
      {CurrToStr(Currency::fromRaw(INT64_MIN)), "-922337203685477,5808"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, QString::fromUtf8(c.want));
}

// Up to three sections, split by ";", serve positive, negative and zero values. The choice looks
// at the rounded value: 0.001 under "0.00;;'null'" rounds to zero and takes the third section. "#"
// writes a digit only where one is needed, so 0 gives an empty text and 0.5 under "#.##" gives
// ",5". When rounding carries, the exponent moves along: 9.999 becomes 1,00E+01. An E- picture
// shows a sign only for negative exponents.
TEST(FormatFloat, Pictures) {
  ScopedFormatSettings fixed(et());
  const struct {
    const char* picture;
    double value;
    const char* want;
  } cases[] = {
      {"0.00", 3.14159, "3,14"},
      {"0.00", 0.005, "0,01"},
      {"0.00", -2.5, "-2,50"},
      {"#.##", 0.5, ",5"},
      {"0.##", 2.5, "2,5"},
      {"0.##", 2, "2"},
      {"0.0#", 2, "2,0"},
      {"#,##0.00", 1234567.5, "1\u00A0234\u00A0567,50"},
      {"#,##0", 999, "999"},
      {"000", 7, "007"},
      {"0", 1234, "1234"},
      {"#", 0, ""},
      {"0.00 'h'", 8.5, "8,50 h"},
      {"\"kokku \"0", 12, "kokku 12"},
      {"0.00;(0.00)", -3.5, "(3,50)"},
      {"0.00;(0.00);'null'", 0, "null"},
      {"0.00;;'null'", 0.001, "null"},
      {"0.00E+00", 12345, "1,23E+04"},
      {"0.0E-0", 0.00012, "1,2E-4"},
      {"0.00E+00", 9.999, "1,00E+01"},
      {"", 0.25, "0,25"},
      // the exponent takes at most four digits; placeholders past the number part write nothing
      {"0.0E+0000000", 12345, "1,2E+0004"},
      {"0E-00000000000000000000", 0.5, "5E-0001"},
      {"0e-1000000000", 1.5, "2e01"},
      {"0E+0#0#0", 7, "7E+0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    EXPECT_EQ(FormatFloat(QString::fromUtf8(c.picture), c.value), QString::fromUtf8(c.want));
  }
}

TEST(FormatDateTime, Tokens) {
  ScopedFormatSettings fixed(et());
  // Tuesday 5 March 2024, 14:07:09.045
  const TDateTime t = EncodeDateTime(EncodeDate(2024, 3, 5), 14, 7, 9, 45);
  // The meaning of "m" depends on what precedes it: after an hour it is the minute, otherwise the
  // month, so "hh:mm dd.mm" gives 14:07 05.03. "n" is the minute without such context. An am/pm
  // token anywhere in the picture turns the hour to the 12-hour clock; "am/pm" and "A/P" write
  // their own letters, while "ampm" takes the text from the settings. Quoted text and unknown
  // letters are copied.
  const struct {
    const char* picture;
    const char* want;
  } cases[] = {
      {"dd.mm.yyyy", "05.03.2024"},
      {"d. mmmm yyyy", "5. märts 2024"},
      {"d. mmm yyyy", "5. märts 2024"},
      {"hh:nn", "14:07"},
      {"h:mm:ss", "14:07:09"},
      {"hh:mm dd.mm", "14:07 05.03"},
      {"yy/m/d", "24.3.5"},
      {"ddd dddd", "T teisipäev"},
      {"ddddd", "05.03.2024"},
      {"dddddd", "5. märts 2024"},
      {"t|tt", "14:07|14:07:09"},
      {"c", "05.03.2024 14:07:09"},
      {"z|zzz", "45|045"},
      {"h am/pm", "2 pm"},
      {"h A/P", "2 P"},
      {"hh ampm", "02 p.l."},
      {"yyyy-mm-dd\"T\"hh:nn:ss", "2024-03-05T14:07:09"},
      {"'d' d", "d 5"},
      {"dddd", "teisipäev"},
      {"mmmm", "märts"},
      {"x-y", "x-24"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.picture), t), QString::fromUtf8(c.want));
  }
  // A plain day has no time of day, so "c" writes the date alone.
  EXPECT_EQ(FormatIntDate("c", EncodeDate(2024, 1, 1)), "01.01.2024");
  EXPECT_EQ(FormatIntDate("dddd", EncodeDate(2024, 1, 7)), "pühapäev");
}

TEST(DayText, WritesTheDayAsItsPictureDoes) {
  // A literal text anchors the test; the loop below only compares two functions with each other.
  EXPECT_EQ(DayText(EncodeDate(2024, 3, 5)), "05.03.2024");
  // These days lie at the edges: the first and last day of the four-digit years, one day beyond
  // each, years that need leading zeros, a leap day, NoDate and 0. DayText has to agree with the
  // general formatter even outside the normal range.
  const vix::TIntDate days[] = {EncodeDate(1, 1, 1),
                                EncodeDate(999, 12, 31),
                                EncodeDate(1899, 12, 30),
                                EncodeDate(2000, 2, 29),
                                EncodeDate(2024, 10, 9),
                                EncodeDate(9999, 12, 31),
                                EncodeDate(9999, 12, 31) + 1,
                                EncodeDate(1, 1, 1) - 1,
                                vix::NoDate,
                                0};
  for (const vix::TIntDate day : days) {
    SCOPED_TRACE(day);
    EXPECT_EQ(DayText(day), FormatIntDate("dd.mm.yyyy", day));
  }
}

}  // namespace
