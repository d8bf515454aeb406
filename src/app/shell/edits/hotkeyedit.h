#pragma once
#include <QKeySequenceEdit>

namespace qor {

// A shortcut edit: records the keys pressed in it as a shortcut, but for the keys a user
// edits it with. Backspace and Delete alone empty it, Escape alone goes on to the window (a
// dialog is cancelled by it, as from any field), so do Return and Enter alone (they press
// the dialog's default button, as from any field), and Tab moves on as Shift+Tab moves back;
// with a modifier each of them is recorded. Its empty text reads "Vajuta kiirklahvi" (the
// base puts its own back whenever it starts over: after each of the calls below).
class THotKeyEdit : public QKeySequenceEdit {
  Q_OBJECT
 public:
  explicit THotKeyEdit(QWidget* parent = nullptr);

  void clear();
  void setKeySequence(const QKeySequence& keySequence);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void ShowEmptyText();
};

}  // namespace qor
