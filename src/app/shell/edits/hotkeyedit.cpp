/*
 * Narrows Qt's key sequence field to a single combination and words it through the owner's
 * function. The base keeps the sequence, while ShowText rewrites the line edit inside it. As the
 * base puts its own text back on its own calls, each path into it here ends with ShowText. A key
 * press goes through TextOf first, and an empty answer means the combination is refused.
 */
#include "shell/edits/hotkeyedit.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace qor {

THotKeyEdit::THotKeyEdit(QWidget* parent) : QKeySequenceEdit(parent) { ShowText(); }

void THotKeyEdit::SetKeyText(std::function<QString(QKeyCombination)> keyText) {
  keyText_ = std::move(keyText);
  if (!Key().toCombined() || !TextOf(Key()).isEmpty())
    ShowText();
  else
    clear();  // a combination held before that the owner cannot save
}

QKeyCombination THotKeyEdit::Key() const {
  const QKeySequence held = keySequence();
  return held.isEmpty() ? QKeyCombination() : held[0];
}

QString THotKeyEdit::TextOf(QKeyCombination key) const {
  return keyText_ ? keyText_(key) : QKeySequence(key).toString(QKeySequence::NativeText);
}

void THotKeyEdit::ShowText() {
  // The base gives no access to its line edit, so it is looked up among the children.
  auto* line = findChild<QLineEdit*>();
  if (!line) return;
  line->setPlaceholderText(QStringLiteral("Vajuta kiirklahvi"));
  const QString text = Key().toCombined() ? TextOf(Key()) : QString();
  if (line->text() != text) line->setText(text);
}

// The base's clear and setKeySequence are not virtual: called through a QKeySequenceEdit pointer
// they skip these versions and leave the base's text showing.
void THotKeyEdit::clear() {
  QKeySequenceEdit::clear();
  ShowText();
}

void THotKeyEdit::setKeySequence(const QKeySequence& keySequence) {
  // A longer sequence is cut to its first step: Ctrl+K, Ctrl+C keeps Ctrl+K.
  QKeySequenceEdit::setKeySequence(keySequence.isEmpty() ? QKeySequence() : QKeySequence(keySequence[0]));
  ShowText();
}

void THotKeyEdit::keyPressEvent(QKeyEvent* event) {
  // The keypad flag is left out, so Enter on the keypad counts as pressed alone.
  const Qt::KeyboardModifiers mods =
      event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (mods == Qt::NoModifier) {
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
        // Ignoring the event lets it travel on to the parent.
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
  // Accepted before the checks below, so a refused combination does not reach the window either.
  event->accept();
  switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_unknown:
      return;  // a modifier waits for its key
    default:
      break;
  }
  // The keypad flag returns here, so a keypad key stays distinct from its twin on the main keys.
  const QKeyCombination key(mods | (event->modifiers() & Qt::KeypadModifier), static_cast<Qt::Key>(event->key()));
  if (TextOf(key).isEmpty()) return;
  // The pressed combination replaces the one held, and the field is done with it at once:
  // the base would wait a second for more keys and keep up to four.
  setKeySequence(QKeySequence(key));
  // Sent after the new combination is held, so a handler reads it from Key.
  Q_EMIT editingFinished();
}

// The base's timer ends its wait for more keys and may rewrite the text, so the owner's wording is
// put back.
void THotKeyEdit::timerEvent(QTimerEvent* event) {
  QKeySequenceEdit::timerEvent(event);
  ShowText();
}

void THotKeyEdit::focusOutEvent(QFocusEvent* event) {
  QKeySequenceEdit::focusOutEvent(event);
  ShowText();
}

}  // namespace qor
