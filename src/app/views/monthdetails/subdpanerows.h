#pragma once
#include <QString>
#include <vector>

// What the norm, overtime-period and vacation-balance panes under the details panel show:
// labels with their hints and the lines of a two-column list. Qt Core only.
namespace qor {

// A label's text and its hint (empty: none).
struct TSubDLabel {
  QString Text;
  QString Hint;
  friend bool operator==(const TSubDLabel&, const TSubDLabel&) = default;
};

// One line of a pane's list: the caption (column 0), the value (column 1) and its children.
struct TSubDPaneRow {
  QString Caption;
  QString Value;
  bool Visible = true;
  bool Expanded = false;  // starts expanded
  bool Selected = false;  // starts selected (and focused)
  std::vector<TSubDPaneRow> Children;
};

}  // namespace qor
