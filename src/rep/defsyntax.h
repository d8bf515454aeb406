#pragma once
#include <QString>
#include <vector>

#include "lib/types.h"

// Value syntaxes of report definitions shared by the parameters, the order options and the
// launch: date default codes and item lists.
namespace vix::rep {

// The date that the date default code `code` of an rptDate or rptMonth parameter gives on
// the day `today`:
//   0 today; 1 / 2 the first / last day of the current month; 3 / 4 of the current year;
//   5 / 6 of the previous month; 7 / 8 of the next month; n below 0 the first day of the
//   month n months before the current one; any other code today.
// Throws vix::lib::EConvertError "Invalid argument to date encode" when the month moved to
// lies outside the years 1..9999.
vix::TIntDate DateByDefaultCode(int code, vix::TIntDate today);

// One entry of an item list: the caption shown and the value stored.
struct TRepItem {
  QString Caption;
  QString Value;
  bool operator==(const TRepItem&) const = default;
};

// The entries of an item list (the `items` of list parameters and the `order` options):
// entries separated by "}{", empty entries skipped; an entry is caption "@" value, split at
// the first "@"; an entry without "@" is a caption with an empty value. Nothing is trimmed.
// "Veerg@1}{Vaherida@2" -> (Veerg, 1), (Vaherida, 2).
std::vector<TRepItem> ParseRepItems(const QString& text);

}  // namespace vix::rep
