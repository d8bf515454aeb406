#pragma once
#include <QKeySequenceEdit>
#include <functional>

namespace qor {

// A shortcut edit: holds one key combination, the one pressed last in it, and shows it in
// the words its owner saves it with (SetKeyText), so that what it shows is what is saved. A
// combination the owner cannot save is not taken (the field keeps what it held); a modifier
// alone waits for its key. Backspace and Delete alone empty it, Escape alone goes on to the
// window (a dialog is cancelled by it, as from any field), so do Return and Enter alone (they
// press the dialog's default button, as from any field), and Tab moves on as Shift+Tab moves
// back; with a modifier each of them is a combination. Its empty text reads "Vajuta
// kiirklahvi".
class THotKeyEdit : public QKeySequenceEdit {
  Q_OBJECT
 public:
  explicit THotKeyEdit(QWidget* parent = nullptr);

  // The text of a combination as its owner saves it; empty for one it cannot save. Without
  // one every combination is taken and shown in Qt's words.
  void SetKeyText(std::function<QString(QKeyCombination)> keyText);
  // The combination held; an empty one for none.
  QKeyCombination Key() const;

  void clear();
  // Holds the first combination of `keySequence` (none for an empty one).
  void setKeySequence(const QKeySequence& keySequence);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  QString TextOf(QKeyCombination key) const;
  // The held combination's text, or the empty text (the base puts its own back whenever it
  // starts over: after each of its calls).
  void ShowText();
  std::function<QString(QKeyCombination)> keyText_;
};

}  // namespace qor
