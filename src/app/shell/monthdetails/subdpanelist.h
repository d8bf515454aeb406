#pragma once
#include <vector>

#include "views/monthdetails/subdpanerows.h"

class QLabel;
class QTreeWidget;
class QWidget;

// The controls the norm, overtime-period and vacation-balance panes share.
namespace qor {

// A two-column list without a header: the second column right-aligned and `valueWidth`
// pixels wide, the first taking the rest; whole-row selection, the hint of a cell its text;
// `decorated` shows the tree's expanders (a list with children).
QTreeWidget* MakeSubDPaneList(QWidget* parent, const char* name, int valueWidth, bool decorated);
// Empties `list` and fills it with `rows` and their children: hidden, expanded and selected
// (the current row) as the rows say.
void FillSubDPaneList(QTreeWidget& list, const std::vector<TSubDPaneRow>& rows);
// A label of a pane's top panel.
QLabel* MakeSubDLabel(QWidget* parent, const char* name);
// Shows `label`'s text and hint.
void ShowSubDLabel(QLabel& label, const TSubDLabel& shown);

}  // namespace qor
