#include "lib/timefmt.h"

#include <QDateTime>
#include <QTimeZone>
#include <cstdlib>

#include "lib/formatdatetime.h"
#include "lib/intdate.h"
#include "lib/months.h"

namespace vix::lib {

QString MinutesToText(int minutes, TTimeFormatKind kind, const TFormatSettings& fs) {
  const std::int64_t m = std::llabs(static_cast<std::int64_t>(minutes));
  const std::int64_t h = m / 60, rest = m % 60;
  // Hundredths of an hour, nearest: 100 * rest / 60 never lies on a half.
  const std::int64_t hundredths = (10 * rest + 3) / 6;
  const QLatin1Char zero('0');
  QString s;
  switch (kind) {
    case tfTime:
      s = QString::number(h) + fs.TimeSeparator + QString::number(rest).rightJustified(2, zero);
      break;
    case tfShortTime:
      s = rest == 0 ? QString::number(h)
                    : QString::number(h) + fs.TimeSeparator + QString::number(rest).rightJustified(2, zero);
      break;
    case tfHours:
      s = QString::number(h) + fs.DecimalSeparator + QString::number(hundredths).rightJustified(2, zero);
      break;
    case tfShortHours:
      s = hundredths == 0
              ? QString::number(h)
              : QString::number(h) + fs.DecimalSeparator + QString::number(hundredths).rightJustified(2, zero);
      break;
    case tfMinutes:
      s = QString::number(m);
      break;
  }
  return minutes < 0 ? QLatin1Char('-') + s : s;
}

QString DateRangeToText(TIntDate a, TIntDate b, const TFormatSettings& fs) {
  if (a == b) return FormatIntDate(QStringLiteral("d. mmm yyyy"), a, fs);
  if (IsSameMonth(a, b) && IsWholeMonth(a, b)) return FormatIntDate(QStringLiteral("mmmm yyyy"), a, fs);
  return DayText(a, fs) + QStringLiteral(" .. ") + DayText(b, fs);
}

QString LocalDateTimeToIsoText(TDateTime value, const QTimeZone& zone) {
  QString text = FormatDateTime(QStringLiteral("yyyy-mm-dd\"T\"hh\":\"nn\":\"ss"), value);
  if (!zone.isValid()) return text;
  const TDayTime dt = SplitDateTime(value);
  const QDateTime local(ToQDate(dt.Day), QTime::fromMSecsSinceStartOfDay(dt.MSecs), zone);
  const int offsetMinutes = local.offsetFromUtc() / 60;
  if (offsetMinutes == 0) return text + QLatin1Char('Z');
  const int a = std::abs(offsetMinutes);
  text += offsetMinutes > 0 ? QLatin1Char('+') : QLatin1Char('-');
  return text + QString::number(a / 60).rightJustified(2, QLatin1Char('0')) + QLatin1Char(':') +
         QString::number(a % 60).rightJustified(2, QLatin1Char('0'));
}

QString LocalDateTimeToIsoText(TDateTime value) { return LocalDateTimeToIsoText(value, QTimeZone::systemTimeZone()); }

}  // namespace vix::lib
