/*
 * Trims and compares by UTF-16 code unit, and hands number and date texts to the lib routines.
 */
#include "opf/text.h"

#include <QDate>
#include <cmath>

#include "lib/format.h"
#include "lib/formatdatetime.h"

namespace vix::opf {

QString trimText(const QString& s) {
  qsizetype b = 0, e = s.size();
  while (b < e && s.at(b).unicode() <= 0x20) ++b;
  while (e > b && s.at(e - 1).unicode() <= 0x20) --e;
  // Text with nothing to trim is returned as it is; text of blanks only ends with b equal to e and
  // gives an empty string.
  return (b == 0 && e == s.size()) ? s : s.mid(b, e - b);
}

// Capitals lie 32 below the small letters: 'a' (97) becomes 'A' (65).
static char16_t upperAscii(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }

bool sameTextAscii(const QString& a, const QString& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (upperAscii(a.at(i).unicode()) != upperAscii(b.at(i).unicode())) return false;
  return true;
}

QString floatText(double v) { return lib::FloatToStr(v); }

QString currencyText(Currency v) { return lib::CurrToStr(v); }

QString dateTimeText(TDateTime value, const QString& format) {
  return lib::FormatDateTime(format.isEmpty() ? QStringLiteral("c") : format, value);
}

}  // namespace vix::opf
