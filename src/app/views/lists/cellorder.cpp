/*
 * Turns a cell's shown text into a key of a kind and a value, trying number, time, date and
 * decimal in turn and falling back to text. Compare looks at the kinds first, so the values of two
 * keys are compared only when they mean the same thing.
 */
#include "views/lists/cellorder.h"

#include <QDate>
#include <QStringView>

namespace qor {

namespace {

// The digits of `text` from `from` as a number; -1 when there are none or more than nine.
int digitsValue(QStringView text, qsizetype& at) {
  const qsizetype from = at;
  int value = 0;
  // Nine digits always fit an int; a tenth makes the result -1, so longer digit runs end up as
  // text.
  while (at < text.size() && text[at].isDigit() && text[at].unicode() < 128 && at - from < 9)
    value = value * 10 + (text[at++].unicode() - u'0');
  return at == from || (at < text.size() && text[at].isDigit()) ? -1 : value;
}

}  // namespace

TCellSortKey::TCellSortKey(const QString& text) {
  const QStringView t = QStringView(text).trimmed();
  if (t.isEmpty()) return;
  qsizetype at = 0;
  const bool negative = t[0] == u'-' && t.size() > 1;
  if (negative) ++at;
  const int first = digitsValue(t, at);
  if (first >= 0) {
    if (at == t.size()) {
      kind_ = kNumber;
      value_ = negative ? -first : first;
      return;
    }
    const QChar mark = t[at];
    qsizetype next = at + 1;
    const int second = digitsValue(t, next);
    if (second >= 0 && !negative) {
      // The mark and exactly two digits must follow: "7:05" gives 425, while "7:5" stays text.
      if (mark == u':' && next == t.size() && next - at == 3) {  // h:mm
        kind_ = kTime;
        value_ = first * 60.0 + second;
        return;
      }
      if (mark == u'.' && next < t.size() && t[next] == u'.') {  // dd.mm.yyyy
        qsizetype year = next + 1;
        const int y = digitsValue(t, year);
        if (y >= 0 && year == t.size() && QDate(y, second, first).isValid()) {
          kind_ = kDate;
          value_ = QDate(y, second, first).toJulianDay();
          return;
        }
      }
    }
    if ((mark == u',' || mark == u'.') && second >= 0 && next == t.size()) {  // 0,5
      kind_ = kNumber;
      bool ok = false;
      // Converts the whole trimmed text, sign included, so "-0,5" gives -0.5.
      const double v = t.toString().replace(u',', u'.').toDouble(&ok);
      if (ok) {
        value_ = v;
        return;
      }
    }
  }
  kind_ = kText;
  text_ = text;
}

int Compare(const TCellSortKey& a, const TCellSortKey& b) {
  // Relies on the declaration order of TKind.
  if (a.kind_ != b.kind_) return a.kind_ < b.kind_ ? -1 : 1;
  if (a.kind_ == TCellSortKey::kText) return a.text_.compare(b.text_, Qt::CaseInsensitive);
  return a.value_ < b.value_ ? -1 : a.value_ > b.value_ ? 1 : 0;
}

}  // namespace qor
