#include "opf/text.h"

#include <QDate>
#include <cmath>

namespace vix::opf {

QString trimText(const QString& s) {
  qsizetype b = 0, e = s.size();
  while (b < e && s.at(b).unicode() <= 0x20) ++b;
  while (e > b && s.at(e - 1).unicode() <= 0x20) --e;
  return (b == 0 && e == s.size()) ? s : s.mid(b, e - b);
}

static char16_t upperAscii(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }

bool sameTextAscii(const QString& a, const QString& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (upperAscii(a.at(i).unicode()) != upperAscii(b.at(i).unicode())) return false;
  return true;
}

QString floatText(double v) {
  QString s = QString::number(v, 'g', 15);
  const qsizetype e = s.indexOf(QLatin1Char('e'));
  if (e >= 0) {
    QString mant = s.left(e);
    QString exp = s.mid(e + 1);
    const bool neg = exp.startsWith(QLatin1Char('-'));
    if (exp.startsWith(QLatin1Char('+')) || neg) exp.remove(0, 1);
    while (exp.size() > 1 && exp.startsWith(QLatin1Char('0'))) exp.remove(0, 1);
    s = mant + QLatin1Char('E') + (neg ? QStringLiteral("-") : QString()) + exp;
  }
  s.replace(QLatin1Char('.'), QLatin1Char(','));
  return s;
}

QString currencyText(Currency v) {
  const bool neg = v.raw < 0;
  const std::uint64_t a = neg ? std::uint64_t(0) - std::uint64_t(v.raw) : std::uint64_t(v.raw);
  QString s = QString::number(a / Currency::Scale);
  std::uint64_t frac = a % Currency::Scale;
  if (frac) {
    QString f = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
    while (f.endsWith(QLatin1Char('0'))) f.chop(1);
    s += QLatin1Char(',') + f;
  }
  return neg ? QLatin1Char('-') + s : s;
}

QString dateTimeText(TDateTime value, const QString& format) {
  const double days = std::floor(value);
  const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(days));
  qint64 ms = std::llround(std::fabs(value - days) * 86400000.0);
  if (ms >= 86400000) ms = 86399999;
  const int hour = int(ms / 3600000), minute = int(ms / 60000 % 60), second = int(ms / 1000 % 60);
  QString fmt = format;
  if (fmt.isEmpty()) fmt = ms ? QStringLiteral("dd/mm/yyyy hh:nn:ss") : QStringLiteral("dd/mm/yyyy");

  QString out;
  bool afterHour = false;
  auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
  for (qsizetype i = 0; i < fmt.size();) {
    const QChar c = fmt.at(i);
    const QChar lc = c.toLower();
    qsizetype run = 1;
    while (i + run < fmt.size() && fmt.at(i + run).toLower() == lc) ++run;
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      const qsizetype end = fmt.indexOf(c, i + 1);
      const qsizetype stop = end < 0 ? fmt.size() : end;
      out += fmt.mid(i + 1, stop - i - 1);
      i = stop + 1;
      continue;
    }
    if (lc == QLatin1Char('d')) {
      out += run >= 2 ? two(date.day()) : QString::number(date.day());
      afterHour = false;
    } else if (lc == QLatin1Char('m')) {
      const int v = afterHour ? minute : date.month();
      out += run >= 2 ? two(v) : QString::number(v);
      afterHour = false;
    } else if (lc == QLatin1Char('y')) {
      out += run >= 3 ? QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0')) : two(date.year() % 100);
      afterHour = false;
    } else if (lc == QLatin1Char('h')) {
      out += run >= 2 ? two(hour) : QString::number(hour);
      afterHour = true;
    } else if (lc == QLatin1Char('n')) {
      out += run >= 2 ? two(minute) : QString::number(minute);
      afterHour = false;
    } else if (lc == QLatin1Char('s')) {
      out += run >= 2 ? two(second) : QString::number(second);
      afterHour = false;
    } else {
      run = 1;
      if (c == QLatin1Char('/')) out += QLatin1Char('.');
      else out += c;
    }
    i += run;
  }
  return out;
}

}  // namespace vix::opf
