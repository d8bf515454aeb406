/*
 * Turns a line edit into one for signed offsets such as "+1:30", with a validator and an event
 * filter that both belong to the edit. OffsetKeyPress judges each single-character key press, and
 * the release handler completes the minutes. The child object found by Of is the record of which
 * rules an edit has, and SetOffsetOrClockEdit relies on it.
 */
#include "shell/schedule/offsetedit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "shell/edits/timeedit.h"
#include "views/schedule/synteesidlgrules.h"

namespace qor {

TOffsetEditRules::TOffsetEditRules(QLineEdit* edit) : QObject(edit), edit_(edit) {
  setObjectName(QStringLiteral("OffsetEditRules"));
  // setValidator does not delete the validator it replaces, so the old one would linger as a child
  // of the edit.
  delete edit->validator();
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(OffsetMask)), edit));
  edit->installEventFilter(this);
}

TOffsetEditRules* TOffsetEditRules::Of(const QLineEdit* edit) {
  return edit ? edit->findChild<TOffsetEditRules*>(QStringLiteral("OffsetEditRules"), Qt::FindDirectChildrenOnly)
              : nullptr;
}

bool TOffsetEditRules::eventFilter(QObject* watched, QEvent* event) {
  if (watched != edit_) return false;
  if (event->type() == QEvent::KeyPress) {
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    // Keys without a text, such as the arrows, go straight to the edit.
    if (typed.size() != 1) return false;
    const TOffsetKey k = OffsetKeyPress(edit_->text(), edit_->selectedText(), edit_->cursorPosition(), typed[0]);
    if (k.Passes) return false;
    if (k.InsertColon) {
      edit_->insert(QStringLiteral(":"));
    } else {
      edit_->setText(k.Text);
      edit_->setSelection(k.SelStart, k.SelLength);
    }
    return true;
  }
  if (event->type() == QEvent::KeyRelease) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    const QString text = edit_->text();
    if (key != Qt::Key_Backspace && key != Qt::Key_Delete && text.size() == 2 && text[1] != u':') {
      edit_->setText(text + QStringLiteral(":00"));
      edit_->setSelection(3, 1);
    }
  }
  return false;
}

void SetOffsetOrClockEdit(QLineEdit* edit, bool clock) {
  // Returns only when the wanted rules are there and the other ones are not; an edit with neither
  // goes on and gets its rules.
  if (clock == (TTimeEditRules::Of(edit) != nullptr) && !clock == (TOffsetEditRules::Of(edit) != nullptr)) return;
  delete TTimeEditRules::Of(edit);
  delete TOffsetEditRules::Of(edit);
  if (clock) {
    // Deleting the offset rules leaves their validator behind, because its parent is the edit.
    delete edit->validator();
    new TTimeEditRules(edit);
  } else
    new TOffsetEditRules(edit);
}

}  // namespace qor
