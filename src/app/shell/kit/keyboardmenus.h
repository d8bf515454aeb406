#pragma once

// Menus by keyboard, program wide. A context menu asked for by a key (the Menu key, which
// the desktop turns into a request for the focused widget, or Shift+F10, which the program
// turns into the same request) opens with its first enabled item highlighted, as a menu
// opened by an Alt letter does, so that Return takes that item at once. One filter of the
// application's events does it for every widget and every menu, the program's own and Qt's
// (the edit menus of text fields). A button with a menu (a tool button's drop-down, a push
// button's menu) opens it by Down or Alt+Down, its first item highlighted; Return and Enter
// press a tool button as Space does. The same filter keeps an Alt letter that no caption or
// menu of the window takes (its shortcut, tried first, found nothing) from every widget
// but menus, menu bars and shortcut fields: it types nothing into a field and starts no
// search in a list. A button's Alt letter presses it at once (a question's answer closes the
// question before the next key comes).
namespace qor {

// Installs the filter into the application once (later calls do nothing); called right
// after the application object is made.
void InstallKeyboardMenus();

}  // namespace qor
