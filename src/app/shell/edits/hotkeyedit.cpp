#include "shell/edits/hotkeyedit.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace qor {

THotKeyEdit::THotKeyEdit(QWidget* parent) : QKeySequenceEdit(parent) {
  if (auto* line = findChild<QLineEdit*>()) line->setPlaceholderText(QStringLiteral("Vajuta kiirklahvi"));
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
}

}  // namespace qor
