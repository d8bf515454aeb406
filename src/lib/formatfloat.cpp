/*
 * Writes doubles and Currency amounts as text with the separators of a TFormatSettings. A finite
 * double is first turned into DecimalDigits, read here as 0.DIGITS times ten to the exponent
 * (123.45 is "12345" with exponent 3), and the layout code then works on those digits alone.
 * FloatToStrF chooses between the standard layouts. FormatFloat splits a picture into sections,
 * has one of them analysed into counts, and then walks its text a second time to put the digits
 * into the placeholders. Currency amounts stay in integer arithmetic throughout.
 */
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "lib/floatdigits.h"
#include "lib/format.h"

namespace vix::lib {

using detail::DecimalDigits;

namespace {

constexpr int MaxPrecision = 15;
constexpr int MaxExponentDigits = 4;  // "E+00000" pads the exponent to four digits at most

QString nonFinite(double v) {
  if (std::isnan(v)) return QStringLiteral("NAN");
  return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// Gives '0' outside the stored digits, so callers may index past either end: 0.05 is "5" with
// exponent -1, its first decimal is index -1 ('0') and its second index 0 ('5').
char digitAt(const DecimalDigits& d, int index) {
  return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[index] : '0';
}

// minDigits pads but does not cut: with two digits and plusSign, 5 gives "+05" and 123 gives
// "+123".
QString exponentText(int exp, int minDigits, bool plusSign) {
  QString s = exp < 0 ? QStringLiteral("-") : (plusSign ? QStringLiteral("+") : QString());
  s += QString::number(std::abs(exp)).rightJustified(minDigits, QLatin1Char('0'));
  return s;
}

// Integer digits of d (at least "0"), with thousands separators when sep is not null.
QString integerPart(const DecimalDigits& d, QChar sep) {
  QString s;
  // An exponent of zero or less means no integer digits; the loop is then skipped and "0"
  // returned.
  const int n = std::max(d.exponent, 0);
  for (int i = 0; i < n; ++i) {
    s += QLatin1Char(digitAt(d, i));
    // A separator goes in where the digits still to come are a multiple of three: in 1234567 after
    // the 1 (six left) and the 4 (three left).
    const int left = n - i - 1;
    if (!sep.isNull() && left > 0 && left % 3 == 0) s += sep;
  }
  return s.isEmpty() ? QStringLiteral("0") : s;
}

QString fixedText(DecimalDigits d, int decimals, QChar thousands, const TFormatSettings& fs) {
  // Must come before the integer part is written, since a carry can lengthen it: 9.99 to one
  // decimal becomes 10.0 and the exponent grows from 1 to 2.
  detail::roundDecimals(d, decimals);
  QString s = d.negative ? QStringLiteral("-") : QString();
  s += integerPart(d, thousands);
  if (decimals > 0) {
    s += fs.DecimalSeparator;
    for (int j = 0; j < decimals; ++j) s += QLatin1Char(digitAt(d, d.exponent + j));
  }
  return s;
}

QString generalText(const DecimalDigits& d, int precision, int expDigits, const TFormatSettings& fs) {
  if (d.digits.empty()) return QStringLiteral("0");
  QString s = d.negative ? QStringLiteral("-") : QString();
  const int n = static_cast<int>(d.digits.size());
  // With precision 15, 0.00001 (exponent -4) is still written in full, while 0.000001 (exponent
  // -5) becomes "1E-6". The exponent written is one lower than d.exponent because the mantissa has
  // one digit before the separator.
  if (d.exponent > precision || d.exponent < -4) {
    s += QLatin1Char(d.digits[0]);
    if (n > 1) s += fs.DecimalSeparator + QString::fromLatin1(d.digits.data() + 1, n - 1);
    s += QLatin1Char('E') + exponentText(d.exponent - 1, expDigits, false);
    return s;
  }
  s += integerPart(d, QChar());
  if (n > d.exponent) {
    s += fs.DecimalSeparator;
    for (int i = d.exponent; i < n; ++i) s += QLatin1Char(digitAt(d, i));
  }
  return s;
}

QString exponentForm(const DecimalDigits& d, int precision, int expDigits, const TFormatSettings& fs) {
  QString s = d.negative ? QStringLiteral("-") : QString();
  s += QLatin1Char(digitAt(d, 0));
  if (precision > 1) {
    s += fs.DecimalSeparator;
    for (int i = 1; i < precision; ++i) s += QLatin1Char(digitAt(d, i));
  }
  // Zero has no digits, so its exponent is set to 0 rather than derived.
  const int exp = d.digits.empty() ? 0 : d.exponent - 1;
  return s + QLatin1Char('E') + exponentText(exp, expDigits, true);
}

}  // namespace

QString FloatToStrF(double value, TFloatFormat format, int precision, int digits, const TFormatSettings& fs) {
  if (!std::isfinite(value)) return nonFinite(value);
  precision = std::clamp(precision, 1, MaxPrecision);
  const DecimalDigits d = detail::toDecimal(value, precision);
  switch (format) {
    case ffGeneral:
      return generalText(d, precision, std::clamp(digits, 0, 4), fs);
    case ffExponent:
      return exponentForm(d, precision, std::clamp(digits, 0, 4), fs);
    case ffFixed:
    case ffNumber:
      // With more integer digits than precision, the last places would only be filler zeros, so
      // the number is written in general form, with an "E".
      if (d.exponent > precision) return generalText(d, precision, 0, fs);
      return fixedText(d, std::clamp(digits, 0, 18), format == ffNumber ? fs.ThousandSeparator : QChar(), fs);
  }
  return QString();
}

QString FloatToStr(double value, const TFormatSettings& fs) { return FloatToStrF(value, ffGeneral, 15, 0, fs); }

QString CurrToStr(Currency value, const TFormatSettings& fs) {
  const bool negative = value.raw < 0;
  // Work on the magnitude as unsigned so that the smallest Currency does not overflow.
  const std::uint64_t mag =
      negative ? 0 - static_cast<std::uint64_t>(value.raw) : static_cast<std::uint64_t>(value.raw);
  QString s = negative ? QStringLiteral("-") : QString();
  // raw counts ten-thousandths: 15000 splits into 1 and "5000", which is cut to "5". Padding to
  // four places first keeps raw 500 (0.05) from being written as 0.5.
  s += QString::number(mag / 10000);
  QString frac = QString::number(mag % 10000).rightJustified(4, QLatin1Char('0'));
  while (!frac.isEmpty() && frac.endsWith(QLatin1Char('0'))) frac.chop(1);
  if (!frac.isEmpty()) s += fs.DecimalSeparator + frac;
  return s;
}

QString CurrToStrFixed(Currency value, int digits, const TFormatSettings& fs) {
  digits = std::clamp(digits, 0, 4);
  const bool negative = value.raw < 0;
  std::uint64_t mag = negative ? 0 - static_cast<std::uint64_t>(value.raw) : static_cast<std::uint64_t>(value.raw);
  // Raw steps per last digit kept, 100 for two digits: raw 12350 gives (12350 + 50) / 100 = 124,
  // which scale 100 splits into 1 and 24.
  std::uint64_t unit = 1;
  for (int k = digits; k < 4; ++k) unit *= 10;
  // Half a unit of the last digit kept rounds away from zero.
  mag = (mag + unit / 2) / unit;
  std::uint64_t scale = 1;
  for (int k = 0; k < digits; ++k) scale *= 10;
  // The sign is decided after rounding, so raw -49 at two digits gives a plain zero without a
  // minus.
  QString s = negative && mag != 0 ? QStringLiteral("-") : QString();
  s += QString::number(mag / scale);
  if (digits > 0) s += fs.DecimalSeparator + QString::number(mag % scale).rightJustified(digits, QLatin1Char('0'));
  return s;
}

// ---- FormatFloat

namespace {

struct Picture {
  QString text;
  int intPlaces = 0;    // "0" and "#" before the decimal point
  int intZeros = 0;     // places from the first "0" before the point up to the point
  int minDecimals = 0;  // "0" after the point
  int maxDecimals = 0;  // "0" and "#" after the point
  // Set by a comma anywhere before the point; its position does not matter.
  bool thousands = false;
  bool scientific = false;
  // Zeros right after "E+" or "E-", the least number of exponent digits written.
  int expDigits = 0;
};

// A ";" inside quotes does not split. The quotes stay in the section text because analyse and
// render interpret them again; empty sections are kept, so the list has at least one entry.
QStringList splitSections(const QString& pic) {
  QStringList sections;
  QString cur;
  QChar quote;
  for (QChar c : pic) {
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
    } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      quote = c;
    } else if (c == QLatin1Char(';')) {
      sections << cur;
      cur.clear();
      continue;
    }
    cur += c;
  }
  sections << cur;
  return sections;
}

Picture analyse(const QString& text) {
  Picture p;
  p.text = text;
  bool afterPoint = false;
  int firstZero = -1;
  QChar quote;
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
      continue;
    }
    if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      quote = c;
    } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
      if (afterPoint) {
        ++p.maxDecimals;
        // A "0" makes the "#" places before it compulsory too: "0.#0" needs two decimals, "0.0#"
        // one with a second optional.
        if (c == QLatin1Char('0')) p.minDecimals = p.maxDecimals;
      } else {
        if (c == QLatin1Char('0') && firstZero < 0) firstZero = p.intPlaces;
        ++p.intPlaces;
      }
    } else if (c == QLatin1Char('.')) {
      afterPoint = true;
    } else if (c == QLatin1Char(',') && !afterPoint) {
      p.thousands = true;
    } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < text.size() &&
               (text[i + 1] == QLatin1Char('+') || text[i + 1] == QLatin1Char('-'))) {
      p.scientific = true;
      int j = i + 2;
      while (j < text.size() && j - (i + 2) < MaxExponentDigits && text[j] == QLatin1Char('0')) ++j;
      p.expDigits = j - (i + 2);
      break;  // the exponent ends the number part; what follows is copied by the writer
    }
  }
  // For "#,##0" the first zero is the fourth of four places, so one digit is compulsory.
  p.intZeros = firstZero < 0 ? 0 : p.intPlaces - firstZero;
  return p;
}

QString render(const Picture& p, DecimalDigits d, bool minus, const TFormatSettings& fs) {
  int exponent = 0;
  if (p.scientific) {
    // The mantissa has p.intPlaces integer digits (at least one).
    const int places = std::max(p.intPlaces, 1);
    // The point moves to just after the mantissa's integer digits and the shift becomes the
    // written exponent: 12345 in "0.00E+00" has exponent 5 and one place, giving 1.23 and +04.
    if (!d.digits.empty()) exponent = d.exponent - places;
    d.exponent = d.digits.empty() ? 0 : places;
    detail::roundDecimals(d, p.maxDecimals);
    if (d.exponent > places) {  // 9.99 rounded up to 10.0
      d.exponent = places;
      ++exponent;
    }
  } else {
    detail::roundDecimals(d, p.maxDecimals);
  }
  QString intDigits;
  for (int i = 0; i < d.exponent; ++i) intDigits += QLatin1Char(digitAt(d, i));
  // Without a "0" before the point nothing is padded, so 0.5 in "#.##" starts with the separator.
  if (intDigits.size() < p.intZeros) intDigits = intDigits.rightJustified(p.intZeros, QLatin1Char('0'));
  // Optional decimals that are zero are dropped from the right, down to minDecimals: 1.5 in
  // "0.00##" keeps two, "50".
  int decimals = p.maxDecimals;
  while (decimals > p.minDecimals && digitAt(d, d.exponent + decimals - 1) == '0') --decimals;

  // A value whose digits were all rounded away gets no minus.
  QString out = minus && !d.digits.empty() ? QStringLiteral("-") : QString();
  const int total = intDigits.size();
  auto putInt = [&](int fromRight) {  // digit at 1-based position from the right
    const int idx = total - fromRight;
    if (idx < 0 || fromRight < 1) return;  // a placeholder past the number part writes nothing
    out += intDigits[idx];
    if (p.thousands && fromRight > 1 && (fromRight - 1) % 3 == 0) out += fs.ThousandSeparator;
  };
  int intSeen = 0, decSeen = 0;
  bool afterPoint = false;
  QChar quote;
  const QString& t = p.text;
  for (int i = 0; i < t.size(); ++i) {
    const QChar c = t[i];
    if (!quote.isNull()) {
      if (c == quote)
        quote = QChar();
      else
        out += c;
      continue;
    }
    if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      quote = c;
    } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
      if (afterPoint) {
        ++decSeen;
        if (decSeen <= decimals) out += QLatin1Char(digitAt(d, d.exponent + decSeen - 1));
      } else {
        // Place of this placeholder counted from the right. The first one also writes the digits
        // that have no placeholder: 1234567 in "#,##0" has pos 4, so digits 7 to 5 go out before
        // it.
        const int pos = p.intPlaces - intSeen++;
        if (intSeen == 1) {
          for (int k = total; k > pos; --k) putInt(k);
        }
        putInt(pos);
      }
    } else if (c == QLatin1Char('.')) {
      // The separator is left out when no decimals remain, so 3 in "#.##" is "3".
      if (!afterPoint && decimals > 0) out += fs.DecimalSeparator;
      afterPoint = true;
    } else if (c == QLatin1Char(',')) {
      // thousands switch, not written
    } else if (p.scientific && (c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < t.size() &&
               (t[i + 1] == QLatin1Char('+') || t[i + 1] == QLatin1Char('-'))) {
      out += c;
      out += exponentText(exponent, p.expDigits, t[i + 1] == QLatin1Char('+'));
      // Skips the sign and the zeros; the loop's own step passes the "E".
      i += 1 + p.expDigits;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

QString FormatFloat(const QString& picture, double value, const TFormatSettings& fs) {
  if (!std::isfinite(value)) return nonFinite(value);
  if (picture.isEmpty()) return FloatToStr(value, fs);
  const QStringList sections = splitSections(picture);
  DecimalDigits d = detail::toDecimal(value, MaxPrecision);
  const bool negative = d.negative;
  // From here on the sign travels separately, as render's minus argument.
  d.negative = false;
  int section = 0;
  // The second section has to show the sign itself: -1.5 in "0.00;(0.00)" is written in brackets
  // without a minus.
  if (negative && sections.size() > 1 && !sections[1].isEmpty()) section = 1;
  const Picture first = analyse(sections[section]);
  DecimalDigits rounded = d;
  // Whether a value counts as zero is decided after rounding: 0.001 in "0.00;;-" takes the third
  // section. A scientific picture is not rounded here, because its decimals apply to the mantissa.
  if (!first.scientific) detail::roundDecimals(rounded, first.maxDecimals);
  if (rounded.digits.empty() && sections.size() > 2 && !sections[2].isEmpty()) {
    // Passes the unrounded digits, since the third section may have a different number of
    // decimals.
    return render(analyse(sections[2]), d, false, fs);
  }
  return render(first, d, negative && section == 0, fs);
}

}  // namespace vix::lib
