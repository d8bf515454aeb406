#pragma once
#include <QString>

// The order of a list sorted by a column, as its header's mark says: the cells compared as
// what they show. Dates ("dd.mm.yyyy") by date, times of day and durations ("h:mm") by
// minutes, numbers ("12", "0,5", "-3") by value, any other text letter by letter without
// regard to case; an empty cell comes first, then numbers, times, dates and texts, so that a
// column mixing them still has one order.
namespace qor {

class TCellSortKey {
 public:
  TCellSortKey() = default;
  explicit TCellSortKey(const QString& text);

  // Negative, 0 or positive as `a` comes before, with or after `b` in ascending order.
  friend int Compare(const TCellSortKey& a, const TCellSortKey& b);

 private:
  enum TKind : unsigned char { kEmpty, kNumber, kTime, kDate, kText };
  TKind kind_ = kEmpty;
  double value_ = 0;
  QString text_;
};

}  // namespace qor
