/*
 * Keeps a time of day as minutes behind a line edit the user types into freely. Typing changes
 * only the text: Commit reads it on leaving or Enter, Step reads it for an arrow key, and both
 * store through Change. Change alone emits MinutesChanged, while SetMinutes stores and redraws
 * silently, so a window can fill the edit without hearing its own value back.
 */
#include "shell/edits/clockedit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

#include "views/base/guitypes.h"

namespace qor {

TClockEdit::TClockEdit(QWidget* parent) : QLineEdit(parent) {
  // What may stand in the edit while it is typed: up to four digits, or hours and minutes
  // around one colon; TypedClockMinutes reads it when the edit is left.
  setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}|\\d{0,2}:\\d{0,2}")), this));
  setAlignment(Qt::AlignCenter);
  // The pattern also matches an empty or half-typed text, so the validator does not hold
  // editingFinished back and Commit gets to mend such a text.
  connect(this, &QLineEdit::editingFinished, this, &TClockEdit::Commit);
}

TClockEdit* NewClockEdit(QWidget* parent, const char* name) {
  auto* edit = new TClockEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

void TClockEdit::SetMinutes(std::int32_t minutes) {
  // Any negative becomes -1, and a value past midnight wraps: 1500 is stored as 60.
  minutes_ = minutes < 0 ? -1 : ((minutes % MinutesPerDay) + MinutesPerDay) % MinutesPerDay;
  const QString shown = minutes_ < 0 ? QString() : ClockText(minutes_);
  // Setting an equal text would still move the caret.
  if (text() != shown) setText(shown);
}

std::int32_t TClockEdit::TypedMinutes() const { return TypedClockMinutes(text()).value_or(minutes_); }

void TClockEdit::Commit() {
  const std::optional<std::int32_t> typed = TypedClockMinutes(text());
  // Text that reads as no time, or an emptied edit that may not be empty, is overwritten with the
  // stored time, and no signal goes out.
  if (!typed || (*typed < 0 && !allowEmpty_)) {
    SetMinutes(minutes_);
    return;
  }
  Change(*typed);
}

void TClockEdit::Change(std::int32_t minutes) {
  const std::int32_t before = minutes_;
  SetMinutes(minutes);
  // Compared after SetMinutes has wrapped the value, so retyping the same time in another form
  // only redraws it.
  if (minutes_ != before) Q_EMIT MinutesChanged(minutes_);
}

QSize TClockEdit::minimumSizeHint() const {
  const QSize least = QLineEdit::minimumSizeHint();
  QStyleOptionFrame option;
  initStyleOption(&option);
  const QMargins margins = textMargins();
  const QSize text(fontMetrics().horizontalAdvance(QStringLiteral("00:00")) + margins.left() + margins.right() + 8,
                   least.height());
  return least.expandedTo(style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, this));
}

void TClockEdit::Step(int by) {
  const std::optional<std::int32_t> typed = TypedClockMinutes(text());
  // Steps from what is typed, even before Commit has stored it; an edit with no time starts from
  // 0.
  const std::int32_t from = typed && *typed >= 0 ? *typed : std::max(minutes_, 0);
  const qsizetype colon = text().indexOf(u':');
  const bool hours = colon < 0 || cursorPosition() <= colon;
  // The second remainder is for stepping below zero, as C++ keeps the sign: from 0, a minute down
  // gives -1, then 1439. An hour up from 23:30 gives 1470, then 30.
  Change(((from + by * (hours ? 60 : 1)) % MinutesPerDay + MinutesPerDay) % MinutesPerDay);
  // The caret stays in the part it stepped.
  setCursorPosition(hours ? 0 : int(text().size()));
}

void TClockEdit::keyPressEvent(QKeyEvent* event) {
  if (isReadOnly()) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
    Step(event->key() == Qt::Key_Up ? 1 : -1);
    return;
  }
  const QString typed = event->text();
  // Ctrl and Alt combinations are left to the base, so its shortcuts keep working.
  const bool plain = !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
  if (plain && typed.size() == 1 && typed[0].isPrint() && !typed[0].isDigit() && typed[0] != u':') {
    insert(QStringLiteral(":"));  // the validator keeps a second colon out
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void TClockEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // A click places the caret after focusing: select once the click is done.
  if (event->reason() == Qt::MouseFocusReason) QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

}  // namespace qor
