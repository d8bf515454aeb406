#include "shell/edits/boedit.h"

#include <QAction>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>

#include "shell/kit/keyhandoff.h"

namespace qor {

namespace {

// Whether Return in `edit` presses its dialog's default button: a visible default button
// takes Return as the dialog's key handling does, and presses it when it is enabled.
bool DefaultButtonTakesReturn(const QWidget& edit) {
  const auto* dialog = qobject_cast<const QDialog*>(edit.window());
  if (!dialog) return false;
  for (const QPushButton* button : dialog->findChildren<QPushButton*>())
    if (button->isDefault() && button->isVisible()) return button->isEnabled();
  return false;
}

}  // namespace

TBOButtonEdit::TBOButtonEdit(int buttons, QWidget* parent) : QLineEdit(parent) {
  for (int i = 0; i < buttons; ++i) {
    auto* a = new QAction(style()->standardIcon(QStyle::SP_ArrowDown), QString(), this);
    connect(a, &QAction::triggered, this, [this, i] { Q_EMIT ButtonClicked(i); });
    buttons_ << a;
  }
  // A trailing action goes left of those added before: add the last first, so that the
  // buttons read left to right in their order.
  for (qsizetype i = buttons_.size() - 1; i >= 0; --i) addAction(buttons_[i], QLineEdit::TrailingPosition);
}

TBOButtonEdit::TKeyAction TBOButtonEdit::KeyAction(const QKeyEvent& key) const {
  if (buttons_.isEmpty() || !buttons_[0]->isEnabled()) return TKeyAction::None;
  const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
  const int k = key.key();
  if ((k == Qt::Key_Down && mods == Qt::AltModifier) || (k == Qt::Key_F4 && mods == Qt::NoModifier))
    return TKeyAction::Open;
  if (!isReadOnly()) {
    // A blank that would lead the text (no name begins with one) opens, as in a read-only edit.
    const int before = hasSelectedText() ? selectionStart() : cursorPosition();
    return k == Qt::Key_Space && mods == Qt::NoModifier && before == 0 ? TKeyAction::Open : TKeyAction::None;
  }
  if (mods == Qt::NoModifier || mods == Qt::ShiftModifier) {
    if ((k == Qt::Key_Backspace || k == Qt::Key_Delete) && mods == Qt::NoModifier) return TKeyAction::Clear;
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && mods == Qt::NoModifier)
      return DefaultButtonTakesReturn(*this) ? TKeyAction::None : TKeyAction::Open;
    const QString text = key.text();
    if (text.size() == 1 && text[0].isPrint()) return TKeyAction::Open;
  }
  return TKeyAction::None;
}

void TBOButtonEdit::OpenFirstButton() {
  if (buttons_.isEmpty() || !buttons_[0]->isEnabled()) return;
  Q_EMIT ButtonClicked(0);
}

void TBOButtonEdit::keyPressEvent(QKeyEvent* event) {
  switch (KeyAction(*event)) {
    case TKeyAction::Open: {
      event->accept();
      const TChooserKeys keys(*this, *event);
      OpenFirstButton();
      return;
    }
    case TKeyAction::Clear:
      event->accept();
      Q_EMIT ClearRequested();
      return;
    case TKeyAction::None:
      break;
  }
  QLineEdit::keyPressEvent(event);
}

}  // namespace qor
