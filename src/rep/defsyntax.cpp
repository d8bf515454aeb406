#include "rep/defsyntax.h"

#include <QStringList>

#include "lib/intdate.h"
#include "lib/months.h"

namespace vix::rep {

using vix::TIntDate;

vix::TIntDate DateByDefaultCode(int code, TIntDate today) {
  const vix::lib::TYearMonthDay d = vix::lib::DecodeDate(today);
  const auto monthMoved = [&](int n, bool last) {
    int year = d.Year, month = d.Month;
    vix::lib::IncYearMonth(year, month, n);
    return last ? vix::lib::MonthLastDay(year, month) : vix::lib::MonthFirstDay(year, month);
  };
  if (code < 0) return monthMoved(code, false);
  switch (code) {
    case 1:
      return monthMoved(0, false);
    case 2:
      return monthMoved(0, true);
    case 3:
      return vix::lib::EncodeDate(d.Year, 1, 1);
    case 4:
      return vix::lib::EncodeDate(d.Year, 12, 31);
    case 5:
      return monthMoved(-1, false);
    case 6:
      return monthMoved(-1, true);
    case 7:
      return monthMoved(1, false);
    case 8:
      return monthMoved(1, true);
    default:
      return today;
  }
}

std::vector<TRepItem> ParseRepItems(const QString& text) {
  std::vector<TRepItem> items;
  for (const QString& entry : text.split(QStringLiteral("}{"), Qt::SkipEmptyParts)) {
    const qsizetype at = entry.indexOf(u'@');
    if (at < 0)
      items.push_back({entry, QString()});
    else
      items.push_back({entry.left(at), entry.mid(at + 1)});
  }
  return items;
}

}  // namespace vix::rep
