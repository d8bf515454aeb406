#pragma once
#include <QtGlobal>

class QKeyEvent;
class QWidget;

// Keys typed while a window opens or closes over another: a chooser (a picker, a list of
// members, a file dialog), a question, a list's search pop-up. The window system sends each
// key to the window that has the keyboard in its view, and that view lags behind the
// program's by the time it takes to map and activate a window: a key aimed at a window that
// a modal window has just blocked would be dropped by Qt (before any event filter sees it),
// and one aimed at a window that has just closed would reach nobody. The hand-off takes the
// window system's keys where they enter Qt and gives such keys, in the order typed, where the
// keyboard is going:
// - a key aimed at a window that a modal window blocks, before the window system has given
//   that modal window the keyboard, goes to the modal window (to the search pop-up it has
//   open over it, if any), once the modal window has had its first turn of the event loop
//   (what it does right after showing, its search and focus, comes first);
// - a key aimed at a window that has closed since the window system gave it the keyboard,
//   or at a window while the active one has closed, goes to the window that gets the
//   keyboard back: the one the closed window stood over (else the one it took the keyboard
//   from), or the modal window that blocks that one.
// A window that closes while it is the active one gives the keyboard back to that window at
// once, on every desktop (one without a window manager gives it to none). The receiver of a
// key is made the active window first, as the window system is about to make it, so that its
// Alt letters answer and no other window's shortcut takes the key. Keys aimed at the active
// window pass untouched, and so does every key while a menu is open.
namespace qor {

// Installs the hand-off once (later calls do nothing); called right after the application
// object is made. It takes Qt's window-system event handler, of which a program has one.
void InstallKeyHandoff();

// The key with which a field opens a chooser, handed on with the field's request: while
// this lives, every key typed is held, and the first modal window that opens meanwhile over
// the field's window gets them once it has shown, in order, `opening` first when it types
// text (printable, no blank, without Ctrl or Alt), in its focused field: the chooser's search
// or name box. A question (a message box) that opens instead gets the held keys but not
// `opening`, which was meant for a chooser. When this goes without a modal window having
// opened, the held keys go where they were aimed and `opening` is dropped. Without the
// hand-off installed it holds nothing.
class TChooserKeys {
 public:
  TChooserKeys(QWidget& field, const QKeyEvent& opening);
  ~TChooserKeys();
  TChooserKeys(const TChooserKeys&) = delete;
  TChooserKeys& operator=(const TChooserKeys&) = delete;

 private:
  quint64 id_ = 0;  // the hand-off's hold, 0 for none
};

}  // namespace qor
