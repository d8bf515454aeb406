#include "lib/formatdatetime.h"

#include <algorithm>

#include "lib/intdate.h"

namespace vix::lib {

namespace {

struct Parts {
  TYearMonthDay date;
  int dayOfWeek;  // 1 Sunday .. 7 Saturday
  int hour, minute, second, msec;
};

QString pad(int v, int width) { return QString::number(v).rightJustified(width, QLatin1Char('0')); }

bool hasAmPm(const QString& pic) {
  QChar quote;
  for (int i = 0; i < pic.size(); ++i) {
    const QChar c = pic[i];
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
    } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      quote = c;
    } else if (pic.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0 ||
               pic.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0 ||
               pic.mid(i, 4).compare(QLatin1String("ampm"), Qt::CaseInsensitive) == 0) {
      return true;
    }
  }
  return false;
}

class Writer {
 public:
  Writer(const Parts& p, const TFormatSettings& fs) : p_(p), fs_(fs) {}

  void write(const QString& pic, int depth) {
    const bool twelve = hasAmPm(pic);
    QChar last;
    int i = 0;
    const int n = pic.size();
    auto run = [&](QChar letter) {
      int k = 0;
      while (i + k < n && pic[i + k].toLower() == letter) ++k;
      return k;
    };
    while (i < n) {
      const QChar c = pic[i];
      const QChar lc = c.toLower();
      if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
        const int end = pic.indexOf(c, i + 1);
        out_ += pic.mid(i + 1, end < 0 ? -1 : end - i - 1);
        i = end < 0 ? n : end + 1;
        continue;
      }
      if (c == QLatin1Char('/')) {
        out_ += fs_.DateSeparator;
        ++i;
        continue;
      }
      if (c == QLatin1Char(':')) {
        out_ += fs_.TimeSeparator;
        ++i;
        continue;
      }
      if (lc == QLatin1Char('a')) {
        if (writeAmPm(pic, i)) {
          last = lc;
          continue;
        }
      }
      const bool letter = lc >= QLatin1Char('a') && lc <= QLatin1Char('z');
      if (!letter) {
        out_ += c;
        ++i;
        continue;
      }
      QChar token = lc;
      if (token == QLatin1Char('m') && last == QLatin1Char('h')) token = QLatin1Char('n');
      const int k = run(lc);
      switch (token.unicode()) {
        case 'd':
          if (k == 1)
            out_ += QString::number(p_.date.Day);
          else if (k == 2)
            out_ += pad(p_.date.Day, 2);
          else if (k == 3)
            out_ += fs_.ShortDayNames[p_.dayOfWeek - 1];
          else if (k == 4)
            out_ += fs_.LongDayNames[p_.dayOfWeek - 1];
          else if (k == 5)
            nested(fs_.ShortDateFormat, depth);
          else
            nested(fs_.LongDateFormat, depth);
          break;
        case 'm':
          if (k == 1)
            out_ += QString::number(p_.date.Month);
          else if (k == 2)
            out_ += pad(p_.date.Month, 2);
          else if (k == 3)
            out_ += fs_.ShortMonthNames[p_.date.Month - 1];
          else
            out_ += fs_.LongMonthNames[p_.date.Month - 1];
          break;
        case 'y':
          out_ += k <= 2 ? pad(p_.date.Year % 100, 2) : pad(p_.date.Year, 4);
          break;
        case 'h': {
          int h = p_.hour;
          if (twelve) {
            h %= 12;
            if (h == 0) h = 12;
          }
          out_ += k == 1 ? QString::number(h) : pad(h, 2);
          break;
        }
        case 'n':
          out_ += k == 1 ? QString::number(p_.minute) : pad(p_.minute, 2);
          break;
        case 's':
          out_ += k == 1 ? QString::number(p_.second) : pad(p_.second, 2);
          break;
        case 'z':
          out_ += k < 3 ? QString::number(p_.msec) : pad(p_.msec, 3);
          break;
        case 't':
          nested(k == 1 ? fs_.ShortTimeFormat : fs_.LongTimeFormat, depth);
          break;
        case 'c':
          nested(fs_.ShortDateFormat, depth);
          if (p_.hour || p_.minute || p_.second || p_.msec) {
            out_ += QLatin1Char(' ');
            nested(fs_.LongTimeFormat, depth);
          }
          break;
        default:
          out_ += pic.mid(i, k);
          break;
      }
      // A run longer than the token knows (e.g. "hhh") is written as its tokens in turn.
      const int used = token == QLatin1Char('d')                                          ? std::min(k, 6)
                       : token == QLatin1Char('m')                                        ? std::min(k, 4)
                       : token == QLatin1Char('y')                                        ? k
                       : token == QLatin1Char('z')                                        ? std::min(k, 3)
                       : (token == QLatin1Char('c'))                                      ? 1
                       : token.unicode() >= 'a' && QStringLiteral("hnst").contains(token) ? std::min(k, 2)
                                                                                          : k;
      i += used;
      last = lc;
    }
  }

  QString result() const { return out_; }

 private:
  void nested(const QString& pic, int depth) {
    if (depth < 2) write(pic, depth + 1);
  }

  bool writeAmPm(const QString& pic, int& i) {
    const bool pm = p_.hour >= 12;
    if (pic.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
      const QString s = pm ? pic.mid(i + 3, 2) : pic.mid(i, 2);
      out_ += s;
      i += 5;
      return true;
    }
    if (pic.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
      out_ += pm ? pic[i + 2] : pic[i];
      i += 3;
      return true;
    }
    if (pic.mid(i, 4).compare(QLatin1String("ampm"), Qt::CaseInsensitive) == 0) {
      out_ += pm ? fs_.TimePMString : fs_.TimeAMString;
      i += 4;
      return true;
    }
    return false;
  }

  const Parts& p_;
  const TFormatSettings& fs_;
  QString out_;
};

}  // namespace

QString FormatDateTime(const QString& picture, TDateTime value, const TFormatSettings& fs) {
  const TDayTime dt = SplitDateTime(value);
  Parts p;
  p.date = DecodeDate(dt.Day);
  p.dayOfWeek = DayOfWeek(dt.Day);
  p.hour = dt.MSecs / 3600000;
  p.minute = dt.MSecs / 60000 % 60;
  p.second = dt.MSecs / 1000 % 60;
  p.msec = dt.MSecs % 1000;
  Writer w(p, fs);
  w.write(picture, 0);
  return w.result();
}

QString FormatIntDate(const QString& picture, TIntDate day, const TFormatSettings& fs) {
  return FormatDateTime(picture, static_cast<TDateTime>(day), fs);
}

QString DayText(TIntDate day, const TFormatSettings& fs) {
  // Written straight: lists write this text for every row, and reading the picture costs
  // most of the general form's time. Years without four digits take the general form.
  const TYearMonthDay d = DecodeDate(day);
  if (d.Year < 1 || d.Year > 9999) return FormatIntDate(QStringLiteral("dd.mm.yyyy"), day, fs);
  QString text(10, Qt::Uninitialized);
  QChar* c = text.data();
  const auto two = [&c](int v) {
    *c++ = QLatin1Char(char('0' + v / 10));
    *c++ = QLatin1Char(char('0' + v % 10));
  };
  two(d.Day);
  *c++ = QLatin1Char('.');
  two(d.Month);
  *c++ = QLatin1Char('.');
  two(d.Year / 100);
  two(d.Year % 100);
  return text;
}

}  // namespace vix::lib
