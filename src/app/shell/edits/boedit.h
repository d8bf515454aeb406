#pragma once
#include <QLineEdit>

class QAction;

namespace qor {

// A button edit for business-object references: a line edit with buttons inside it. The
// reference handlers of the base windows (TFBaseDlgWnd::SetupBOButtonEdit) wire it.
class TBOButtonEdit : public QLineEdit {
  Q_OBJECT
 public:
  // An edit with `buttons` buttons (1 or 2: choose, and create new).
  explicit TBOButtonEdit(int buttons = 1, QWidget* parent = nullptr);
  int ButtonCount() const { return static_cast<int>(buttons_.size()); }
  QAction* Button(int index) const { return buttons_.at(index); }

 Q_SIGNALS:
  void ButtonClicked(int index);

 private:
  QList<QAction*> buttons_;
};

}  // namespace qor
