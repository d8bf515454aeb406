#pragma once
#include <QString>

#include "lib/types.h"

// Small text routines of the framework. None depends on the machine's locale: numbers
// and dates are written with the Estonian separators ("," for decimals, "." in dates,
// ":" in times).
// The number and date texts go through the shared formatting module (lib/format.h).
namespace vix::opf {

// Removes characters up to and including the space (U+0000..U+0020) at both ends.
QString trimText(const QString& s);

// Equal without regard to the case of the letters A to Z only ("ä" and "Ä" differ).
bool sameTextAscii(const QString& a, const QString& b);

// A float in general format with 15 significant digits and "," as decimal separator:
// 1.5 -> "1,5", 1e20 -> "1E20", 0.00001 -> "1E-5".
QString floatText(double v);

// Currency as a float: 12.5 -> "12,5", 3 -> "3".
QString currencyText(Currency v);

// A date-time (days since 1899-12-30) by a format of the tokens d dd m mm yy yyyy h hh
// n nn s ss ("m" right after an hour token means minutes), "/" for the date separator,
// ":" for the time separator and quoted literals. The empty format gives "dd.mm.yyyy"
// and, when the time of day is not midnight, " hh:nn:ss".
QString dateTimeText(TDateTime value, const QString& format);

}  // namespace vix::opf
