#include "shell/edits/hotkeyedit.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace qor {

THotKeyEdit::THotKeyEdit(QWidget* parent) : QKeySequenceEdit(parent) { ShowEmptyText(); }

void THotKeyEdit::ShowEmptyText() {
  if (auto* line = findChild<QLineEdit*>()) line->setPlaceholderText(QStringLiteral("Vajuta kiirklahvi"));
}

void THotKeyEdit::clear() {
  QKeySequenceEdit::clear();
  ShowEmptyText();
}

void THotKeyEdit::setKeySequence(const QKeySequence& keySequence) {
  QKeySequenceEdit::setKeySequence(keySequence);
  ShowEmptyText();
}

void THotKeyEdit::keyPressEvent(QKeyEvent* event) {
  if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    switch (event->key()) {
      case Qt::Key_Backspace:
      case Qt::Key_Delete:
        clear();
        Q_EMIT editingFinished();
        event->accept();
        return;
      case Qt::Key_Escape:
      case Qt::Key_Return:
      case Qt::Key_Enter:
        event->ignore();
        return;
      case Qt::Key_Tab:
        focusNextChild();
        event->accept();
        return;
      default:
        break;
    }
  }
  QKeySequenceEdit::keyPressEvent(event);
  ShowEmptyText();
}

void THotKeyEdit::timerEvent(QTimerEvent* event) {
  QKeySequenceEdit::timerEvent(event);
  ShowEmptyText();
}

void THotKeyEdit::focusOutEvent(QFocusEvent* event) {
  QKeySequenceEdit::focusOutEvent(event);
  ShowEmptyText();
}

}  // namespace qor
