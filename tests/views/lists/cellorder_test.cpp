// The order of a sorted column: cells compared as what they show.
#include "views/lists/cellorder.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>

namespace qor {
namespace {

// `cells` sorted ascending by their keys (stable).
QStringList Sorted(QStringList cells) {
  // Equal cells are not less than each other either way, so the stable sort leaves them in place:
  // b, A, B, a becomes A, a, b, B.
  std::stable_sort(cells.begin(), cells.end(),
                   [](const QString& a, const QString& b) { return Compare(TCellSortKey(a), TCellSortKey(b)) < 0; });
  return cells;
}

// Kind ranks before value: empty, number, date, text. A comma or a point may mark decimals (0,5
// comes before 1.25), times count as minutes (7:30 is 450, 10:00 is 600), and "31.02.2024" is
// compared as text and so follows a real date.
TEST(CellOrder, ColumnsSortByWhatTheirCellsShow) {
  const struct {
    const char* what;
    QStringList cells;
    QStringList sorted;
  } cases[] = {
      {"dates by date, not by their day",
       {"15.01.2025", "01.02.2024", "31.12.2024", "02.01.2025"},
       {"01.02.2024", "31.12.2024", "02.01.2025", "15.01.2025"}},
      {"numbers by value", {"10", "9", "-3", "0,5", "1.25", "100"}, {"-3", "0,5", "1.25", "9", "10", "100"}},
      {"times by minutes", {"10:00", "7:30", "8:00", "0:45"}, {"0:45", "7:30", "8:00", "10:00"}},
      {"texts letter by letter, without regard to case",
       {"kokk", "Abiline", "Kelner", "abikokk"},
       {"abikokk", "Abiline", "Kelner", "kokk"}},
      {"codes that are no numbers as texts", {"L10", "L9", "L1"}, {"L1", "L10", "L9"}},
      {"an empty cell first, numbers, dates and texts after one another",
       {"Jah", "01.01.2024", "", "5", "Ei"},
       {"", "5", "01.01.2024", "Ei", "Jah"}},
      {"an impossible date as a text", {"31.02.2024", "01.03.2024"}, {"01.03.2024", "31.02.2024"}},
      {"equal cells keep their order", {"b", "A", "B", "a"}, {"A", "a", "b", "B"}},
  };
  // EXPECT lets the remaining cases run after a failure, and the text in what names the one that
  // failed.
  for (const auto& c : cases) EXPECT_EQ(Sorted(c.cells), c.sorted) << c.what;
}

}  // namespace
}  // namespace qor
