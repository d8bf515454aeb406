#include "lib/format.h"

#include <cmath>

#include "lib/errors.h"

namespace vix::lib {

namespace {

class Formatter {
 public:
  Formatter(const TFormatSettings& fs, const QString& fmt, std::span<const FormatArg> args)
      : fs_(fs), fmt_(fmt), args_(args.data()), count_(static_cast<int>(args.size())) {}

  QString run() {
    QString out;
    const int n = fmt_.size();
    int i = 0;
    while (i < n) {
      const QChar c = fmt_[i++];
      if (c != QLatin1Char('%')) {
        out += c;
        continue;
      }
      if (i < n && fmt_[i] == QLatin1Char('%')) {
        out += c;
        ++i;
        continue;
      }
      out += directive(i);
    }
    return out;
  }

 private:
  [[noreturn]] void invalid() const {
    throw EConvertError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(fmt_));
  }

  const FormatArg& next() {
    if (next_ >= count_) throw EConvertError(QStringLiteral("No argument for format '%1'").arg(fmt_));
    return args_[next_++];
  }

  // A number or "*" at i; -1 when there is neither (a negative "*" argument too). A width or
  // precision above kFormatMaxWidth is refused as an invalid directive: the text it asks for
  // would be that long.
  int number(int& i) {
    if (i < fmt_.size() && fmt_[i] == QLatin1Char('*')) {
      ++i;
      const FormatArg& a = next();
      if (a.kind() == FormatArg::Kind::Int) {
        if (a.intValue() > kFormatMaxWidth) invalid();
        return a.intValue() < 0 ? -1 : static_cast<int>(a.intValue());
      }
      if (a.kind() == FormatArg::Kind::UInt) {
        if (a.uintValue() > static_cast<std::uint64_t>(kFormatMaxWidth)) invalid();
        return static_cast<int>(a.uintValue());
      }
      invalid();
    }
    int v = -1;
    while (i < fmt_.size() && fmt_[i].isDigit() && fmt_[i].unicode() < 128) {
      v = (v < 0 ? 0 : v) * 10 + (fmt_[i].unicode() - '0');
      if (v > kFormatMaxWidth) invalid();
      ++i;
    }
    return v;
  }

  QString directive(int& i) {
    bool left = false;
    int width = -1, precision = -1;
    if (i < fmt_.size() && fmt_[i] == QLatin1Char('-')) {
      left = true;
      ++i;
      width = number(i);
    } else {
      const int first = number(i);
      if (i < fmt_.size() && fmt_[i] == QLatin1Char(':')) {
        ++i;
        if (first < 0) invalid();
        next_ = first;
        if (i < fmt_.size() && fmt_[i] == QLatin1Char('-')) {
          left = true;
          ++i;
        }
        width = number(i);
      } else {
        width = first;
      }
    }
    if (i < fmt_.size() && fmt_[i] == QLatin1Char('.')) {
      ++i;
      precision = number(i);
      if (precision < 0) precision = 0;
    }
    if (i >= fmt_.size()) invalid();
    const char type = static_cast<char>(fmt_[i++].toLower().unicode());
    QString text = convert(type, precision);
    if (width > text.size()) {
      text = left ? text.leftJustified(width, QLatin1Char(' ')) : text.rightJustified(width, QLatin1Char(' '));
    }
    return text;
  }

  QString integerText(const FormatArg& a, int precision, bool hex) {
    bool negative = false;
    std::uint64_t mag = 0;
    if (a.kind() == FormatArg::Kind::Int) {
      negative = a.intValue() < 0;
      mag = negative ? 0 - static_cast<std::uint64_t>(a.intValue()) : static_cast<std::uint64_t>(a.intValue());
    } else if (a.kind() == FormatArg::Kind::UInt) {
      mag = a.uintValue();
    } else {
      invalid();
    }
    QString digits = QString::number(mag, hex ? 16 : 10).toUpper();
    if (precision > digits.size()) digits = digits.rightJustified(precision, QLatin1Char('0'));
    return negative ? QLatin1Char('-') + digits : digits;
  }

  double floatValue(const FormatArg& a) {
    switch (a.kind()) {
      case FormatArg::Kind::Float:
        return a.floatValue();
      case FormatArg::Kind::Int:
        return static_cast<double>(a.intValue());
      case FormatArg::Kind::UInt:
        return static_cast<double>(a.uintValue());
      case FormatArg::Kind::Currency:
        return static_cast<double>(a.intValue()) / Currency::Scale;
      case FormatArg::Kind::String:
        break;
    }
    invalid();
  }

  QString convert(char type, int precision) {
    switch (type) {
      case 'd': {
        const FormatArg& a = next();
        return integerText(a, precision, false);
      }
      case 'u': {
        const FormatArg& a = next();
        if (a.kind() == FormatArg::Kind::Int && a.intValue() < 0) {
          return integerText(FormatArg(static_cast<std::uint32_t>(a.intValue())), precision, false);
        }
        return integerText(a, precision, false);
      }
      case 'x': {
        const FormatArg& a = next();
        if (a.kind() == FormatArg::Kind::Int && a.intValue() < 0) {
          return integerText(FormatArg(static_cast<std::uint64_t>(a.intValue())), precision, true);
        }
        return integerText(a, precision, true);
      }
      case 's': {
        const FormatArg& a = next();
        if (a.kind() != FormatArg::Kind::String) invalid();
        return precision >= 0 && precision < a.text().size() ? a.text().left(precision) : a.text();
      }
      case 'f':
        return FloatToStrF(floatValue(next()), ffFixed, 15, precision < 0 ? 2 : precision, fs_);
      case 'n':
        return FloatToStrF(floatValue(next()), ffNumber, 15, precision < 0 ? 2 : precision, fs_);
      case 'e':
        return FloatToStrF(floatValue(next()), ffExponent, precision < 0 ? 15 : precision, 3, fs_);
      case 'g':
        return FloatToStrF(floatValue(next()), ffGeneral, precision < 0 ? 15 : precision, 3, fs_);
      default:
        invalid();
    }
  }

  const TFormatSettings& fs_;
  const QString& fmt_;
  const FormatArg* args_;
  int count_;
  int next_ = 0;
};

}  // namespace

QString FormatList(const TFormatSettings& fs, const QString& fmt, std::initializer_list<FormatArg> args) {
  return Formatter(fs, fmt, std::span<const FormatArg>(args.begin(), args.size())).run();
}

QString FormatSpan(const TFormatSettings& fs, const QString& fmt, std::span<const FormatArg> args) {
  return Formatter(fs, fmt, args).run();
}

}  // namespace vix::lib
