/*
 * Turns minute counts, day ranges and local times into text. The functions keep no state between
 * calls: separators come from the settings passed in, and the time stamp's offset from the zone.
 * Day captions are built by the date helpers, while minute counts are put together digit by digit.
 */
#include "lib/timefmt.h"

#include <QDateTime>
#include <QTimeZone>
#include <cstdlib>

#include "lib/formatdatetime.h"
#include "lib/intdate.h"
#include "lib/months.h"

namespace vix::lib {

// Works on the absolute value, widened first because the lowest int has no positive counterpart,
// and puts the sign in front: -5 as tfTime gives "-0:05". Hundredths stay below 100, so they never
// carry into the hours: 59 minutes give 593 / 6 = 98.
QString MinutesToText(int minutes, TTimeFormatKind kind, const TFormatSettings& fs) {
  const std::int64_t m = std::llabs(static_cast<std::int64_t>(minutes));
  const std::int64_t h = m / 60, rest = m % 60;
  // Hundredths of an hour, nearest: 100 * rest / 60 never lies on a half.
  const std::int64_t hundredths = (10 * rest + 3) / 6;
  // Written into a buffer by hand: reports print this for every cell of their tables.
  char16_t text[32];
  int n = 0;
  if (minutes < 0) text[n++] = u'-';
  // Digits come out lowest first and are copied in reverse; the do loop makes 0 print as "0".
  const auto number = [&](std::int64_t v) {
    char16_t digits[20];
    int k = 0;
    do {
      digits[k++] = char16_t(u'0' + v % 10);
      v /= 10;
    } while (v > 0);
    while (k > 0) text[n++] = digits[--k];
  };
  const auto twoDigits = [&](QChar separator, std::int64_t v) {
    text[n++] = separator.unicode();
    text[n++] = char16_t(u'0' + v / 10);
    text[n++] = char16_t(u'0' + v % 10);
  };
  switch (kind) {
    case tfTime:
      number(h);
      twoDigits(fs.TimeSeparator, rest);
      break;
    case tfShortTime:
      number(h);
      if (rest != 0) twoDigits(fs.TimeSeparator, rest);
      break;
    case tfHours:
      number(h);
      twoDigits(fs.DecimalSeparator, hundredths);
      break;
    case tfShortHours:
      number(h);
      if (hundredths != 0) twoDigits(fs.DecimalSeparator, hundredths);
      break;
    case tfMinutes:
      number(m);
      break;
    default:
      break;
  }
  return QString(reinterpret_cast<const QChar*>(text), n);
}

QString DateRangeToText(TIntDate a, TIntDate b, const TFormatSettings& fs) {
  if (a == b) return FormatIntDate(QStringLiteral("d. mmm yyyy"), a, fs);
  // Two different days in one month that do not cover it fall through to the two-date form.
  if (IsSameMonth(a, b) && IsWholeMonth(a, b)) return FormatIntDate(QStringLiteral("mmmm yyyy"), a, fs);
  return DayText(a, fs) + QStringLiteral(" .. ") + DayText(b, fs);
}

QString LocalDateTimeToIsoText(TDateTime value, const QTimeZone& zone) {
  QString text = FormatDateTime(QStringLiteral("yyyy-mm-dd\"T\"hh\":\"nn\":\"ss"), value);
  if (!zone.isValid()) return text;
  const TDayTime dt = SplitDateTime(value);
  const QDateTime local(ToQDate(dt.Day), QTime::fromMSecsSinceStartOfDay(dt.MSecs), zone);
  // Seconds of an offset are cut off: 5989 s gives 99 minutes, written "+01:39".
  const int offsetMinutes = local.offsetFromUtc() / 60;
  if (offsetMinutes == 0) return text + QLatin1Char('Z');
  // The sign is written separately, so hours and minutes are split from the absolute value: -330
  // gives 5 and 30, hence "-05:30".
  const int a = std::abs(offsetMinutes);
  text += offsetMinutes > 0 ? QLatin1Char('+') : QLatin1Char('-');
  return text + QString::number(a / 60).rightJustified(2, QLatin1Char('0')) + QLatin1Char(':') +
         QString::number(a % 60).rightJustified(2, QLatin1Char('0'));
}

QString LocalDateTimeToIsoText(TDateTime value) { return LocalDateTimeToIsoText(value, QTimeZone::systemTimeZone()); }

}  // namespace vix::lib
