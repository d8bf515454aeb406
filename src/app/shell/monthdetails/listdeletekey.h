#pragma once
#include <functional>

class QAbstractItemView;
class QAction;

namespace qor {

// The one rule of the delete command of a list's menu in the details panel and its panes:
// - the Delete key (without a modifier) in `list` triggers `del` when `offered` answers
//   true (the list's menu would show `del` enabled for the list's current row); the key goes
//   no further, not even to the list's search by typed text;
// - after `del` ran (by the key or by its menu item), a list left empty while it held the
//   keys (its window's focus widget, which the question's box leaves as it is) hands them
//   on by `emptied`.
// Call it after the command itself is connected to `del`, so that the list is read once the
// command is done.
void WireListDelete(QAbstractItemView* list, QAction* del, std::function<bool()> offered,
                    std::function<void()> emptied);

}  // namespace qor
