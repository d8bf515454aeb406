#pragma once
#include <QWidget>
#include <functional>

class QLineEdit;
class QKeyEvent;

// The search pop-up of tree lists ("Otsi..."): a tool window with one edit, placed at the
// tree's left edge above its window (or at the tree's bottom), shown without being modal.
// Each change of the text goes to the change callback. The edit's own keys: Esc closes
// cancelled, Enter accepted, F3 repeats the change callback; a key handler given at creation
// replaces them. The window closes itself when it loses activation (not accepted unless
// Enter was pressed) and deletes itself; the close callback then gets the accepted flag.
namespace qor {

// Where the pop-up's frame of size `popup` goes (its top-left, global): at the tree's left
// edge, above the window whose frame is `window` so that it covers none of the window
// (caption, tool bars, the tree), else below that window; below the tree when `above` is
// false or the screen (`screen`, invalid: unbounded) has room on neither side.
QPoint SearchPopupPlace(const QRect& window, const QRect& tree, const QSize& popup, const QRect& screen, bool above);

class TFIncrementalSearchWnd : public QWidget {
  Q_OBJECT
 public:
  // Answers true when it handled the key.
  using TKeyHandler = std::function<bool(TFIncrementalSearchWnd& popup, QKeyEvent& key)>;
  using TCloseCallback = std::function<void(bool accepted)>;
  using TChangeCallback = std::function<void(const QString& text)>;

  // Opens the pop-up over `tree` with `text` in the edit (caret at its end) and runs the
  // change callback once with it.
  TFIncrementalSearchWnd(const QString& text, TKeyHandler keyHandler, TCloseCallback onClose, bool above, QWidget* tree,
                         TChangeCallback onChange);
  ~TFIncrementalSearchWnd() override;

  QLineEdit* EOtsitav = nullptr;
  bool Accepted() const { return accepted_; }
  // Closes with `accepted` (the close callback runs once, then the window deletes itself).
  void CloseSearch(bool accepted);
  // Runs the change callback with the edit's text.
  void Repeat();
  // Drops every callback: for an owner that goes before the pop-up.
  void Disarm();

  // The keys of a tree list's search in the pop-up: Esc or Cancel close cancelled, Enter
  // accepted, Up and Down run `move` with -1 or +1, F3 `findNext`. True for those keys.
  bool ListSearchKey(int key, const std::function<void(int delta)>& move, const std::function<void()>& findNext);
  // The text a key typed into a tree list starts a search with: printable characters, the
  // first no blank, without Ctrl or Alt; empty otherwise (Delete's character among them).
  static QString SearchStartText(const QKeyEvent& key);
  // A key typed into the tree list while the pop-up is open (the window system gives the
  // keyboard to the list's window before the pop-up's): printable text without Ctrl or Alt,
  // blanks too, and Backspace go on in the edit, as typed there. True when it took the key.
  bool TypeOn(const QKeyEvent& key);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  bool ownKey(QKeyEvent& key);

  TKeyHandler keyHandler_;
  TCloseCallback onClose_;
  TChangeCallback onChange_;
  bool accepted_ = false;
  bool wasActive_ = false;
  bool closed_ = false;
};

}  // namespace qor
