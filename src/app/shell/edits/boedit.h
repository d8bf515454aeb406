#pragma once
#include <QLineEdit>

class QAction;
class QKeyEvent;

namespace qor {

// A button edit for business-object references and file names: a line edit with buttons
// inside it. The reference handlers of the base windows (TFBaseDlgWnd::SetupBOButtonEdit) wire
// it in the dialogs; other windows wire its buttons.
//
// Its keys are the same in every window, so that no window can build one a keyboard does not
// open. A read-only edit (a reference): a typed character opens the first button, and the
// chooser it opens gets that character and every key typed after it, in order, in its search
// box (TChooserKeys, shell/kit/keyhandoff.h, hands them on with the button's request); a
// blank, Alt+Down and F4 open it with an empty search, and so does Return unless an enabled
// default button of the edit's dialog takes it; Backspace and Delete ask the window to clear
// (ClearRequested), which it does where clearing is allowed. An edit that can be typed into
// (a file name, a path typed whole) keeps its keys but Alt+Down and F4, which open the first
// button, and a blank that would lead its text (typed at its start, or over a selection from
// its start), which opens it as in a read-only edit. A disabled first button opens by no key.
class TBOButtonEdit : public QLineEdit {
  Q_OBJECT
 public:
  // What a key does in an edit.
  enum class TKeyAction { None, Open, Clear };

  // An edit with `buttons` buttons (1 or 2: choose, and create new).
  explicit TBOButtonEdit(int buttons = 1, QWidget* parent = nullptr);
  int ButtonCount() const { return static_cast<int>(buttons_.size()); }
  QAction* Button(int index) const { return buttons_.at(index); }

  // What `key` does in this edit.
  TKeyAction KeyAction(const QKeyEvent& key) const;
  // Runs the first button as a click does.
  void OpenFirstButton();

 Q_SIGNALS:
  void ButtonClicked(int index);
  // Backspace or Delete in a read-only edit.
  void ClearRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QList<QAction*> buttons_;
};

}  // namespace qor
