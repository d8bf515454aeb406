#pragma once
// What keeps a user of the keyboard alone from working a window: the check the window tests
// run over every dialog, wizard page and report window.
#include <QStringList>

class QWidget;

namespace qor::test {

// What keeps a user of the keyboard alone from working `window` (shown, its first show
// done, the focus where the window put it), one line each:
// - the focus is not on the first field: `first` when given (a window whose rules put
//   another field first), else a field (not a button or a tab bar) with no field above it
//   nor before it in its row; in a window without a field, the default button;
// - Tab does not walk round: from the focus back to it (once round before, so that what a
//   stop reached changes is in place: a radio button takes Tab from the others of its
//   group, a list given the focus its current row), each stop shown, enabled and of some
//   size when it is reached, and every such widget Tab may reach among the stops; Shift+Tab
//   walks the same stops backwards; a text box that keeps Tab as a character is left by the
//   window's Tab;
// - the walk, read round from the leftmost stop of the top row, does not follow the places:
//   of two stops in one row (heights overlapping by half) the left one comes first, of two
//   in one column (widths overlapping) the upper;
// - two captions shown together share an Alt letter ("Alt+A: &Algus | T&asuliik"), or a
//   push button has none while a letter of its caption is free ("Salvesta", whose Alt+S
//   went to "Summa").
// Then each other page of the window's tab widgets is shown in turn, walked from its tab
// bar and read the same way, and the page shown before is shown again.
QStringList KeyboardFaults(QWidget& window, const QWidget* first = nullptr);

// What keeps a user of the keyboard alone from the commands of the menus of `window` (shown,
// its first show done), one line each:
// - a button with a menu (a tool button's drop-down, a push button's menu) that Tab does not
//   reach, or that does not open that menu with its first item highlighted by Down and by
//   Alt+Down; one whose click opens the menu (no command of its own) by Space and by Return;
// - a list that opens a menu for a right click on its current row but none for the Menu key
//   or Shift+F10 (the menu opened is closed again, nothing is chosen).
QStringList MenuKeyFaults(QWidget& window);

}  // namespace qor::test
