/*
 * Lets a clock time be typed with few keys and completes it when the edit is left. The rules
 * object is a child of the edit and filters its events: KeyPress turns other printable characters
 * into a colon or a ready time, KeyUp adds the minutes after two characters, and Complete runs on
 * Enter and on loss of focus. The validator limits what can be typed, while IsValid and Complete
 * both rely on CompleteTimeText.
 */
#include "shell/edits/timeedit.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "views/base/guitypes.h"

namespace qor {

TTimeEditRules::TTimeEditRules(QLineEdit* edit) : QObject(edit), edit_(edit) {
  setObjectName(QStringLiteral("TimeEditRules"));
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(Mask()), edit));
  edit->installEventFilter(this);
}

TTimeEditRules* TTimeEditRules::Of(const QLineEdit* edit) {
  return edit ? edit->findChild<TTimeEditRules*>(QStringLiteral("TimeEditRules"), Qt::FindDirectChildrenOnly) : nullptr;
}

QString TTimeEditRules::Mask() { return QStringLiteral("([0-3]?\\d):[0-5]\\d"); }

void TTimeEditRules::SetMask(const QString& mask) {
  // QLineEdit does not delete a validator that is replaced, so the old one goes first; deleting a
  // null pointer does nothing.
  delete edit_->validator();
  edit_->setValidator(new QRegularExpressionValidator(QRegularExpression(mask), edit_));
}

bool TTimeEditRules::IsValid() const { return CompleteTimeText(edit_->text()).size() == 5; }

void TTimeEditRules::Complete() {
  const QString done = CompleteTimeText(edit_->text());
  if (done != edit_->text()) edit_->setText(done);
}

bool TTimeEditRules::eventFilter(QObject* watched, QEvent* event) {
  if (watched != edit_) return false;
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        Complete();
        // The key still reaches the edit, which by now holds the completed text.
        return false;
      }
      return KeyPress(key->text());
    }
    case QEvent::KeyRelease:
      KeyUp(static_cast<QKeyEvent*>(event)->key());
      return false;
    case QEvent::FocusOut:
      Complete();
      return false;
    default:
      return false;
  }
}

// True when the key is handled here and must not reach the edit.
bool TTimeEditRules::KeyPress(const QString& typed) {
  if (typed.size() != 1 || !typed[0].isPrint()) return false;
  const QChar c = typed[0];
  if (c.isDigit() || c == u':') return false;
  const QString text = edit_->text();
  if (text.isEmpty() || edit_->selectedText() == text) {
    edit_->setText(QStringLiteral("00:00"));
    edit_->setSelection(3, 1);
  } else if (edit_->cursorPosition() == text.size() && !edit_->hasSelectedText()) {
    edit_->setText(text + QStringLiteral(":00"));
    // The position skips the colon: "8" becomes "8:00" with position 2 selected, so typing 3 next
    // gives "8:30".
    edit_->setSelection(text.size() + 1, 1);
  } else {
    edit_->insert(QStringLiteral(":"));
  }
  return true;
}

void TTimeEditRules::KeyUp(int key) {
  // Without this, deleting the colon of "12:" would bring ":00" back as soon as the key is
  // released.
  if (key == Qt::Key_Backspace || key == Qt::Key_Delete) return;
  const QString text = edit_->text();
  if (text.size() == 2 && text[1] != u':') {
    edit_->setText(text + QStringLiteral(":00"));
    edit_->setSelection(3, 1);
  }
}

}  // namespace qor
