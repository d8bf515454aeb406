/*
 * Finds the number inputs of a shown window and drives each with simulated keys, collecting faults
 * as lines of text rather than asserting. One scan turns spin boxes and plain edits into a common
 * record of key-taking widget, inner text edit and name, and both entry points start from it. The
 * fault run saves a field's value, checks it and puts the value back before the next. The checks
 * share the window's focus and the field's text, so each step starts from what the one before
 * left; Return on an unfinished number comes last because it may close the window.
 */
#include "shell/numberfields.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QValidator>
#include <algorithm>

#include "shell/edits/dateedit.h"
#include "support/scriptedquestions.h"

namespace qor::test {

namespace {

// `text` is taken by value because validate() receives it by reference and may rewrite it. The
// edit must have a validator.
QValidator::State StateOf(const QLineEdit* edit, QString text) {
  int at = 0;
  return edit->validator()->validate(text, at);
}

bool IsNumberEdit(const QLineEdit* edit) {
  // The validator test comes first, since the probes below call it without a check.
  if (!edit->validator() || edit->isReadOnly() || qobject_cast<const TDateEdit*>(edit)) return false;
  // "7:30" rules out edits that take durations, and "Ab" must be Invalid outright: a validator
  // answering Intermediate to letters marks a text field.
  return StateOf(edit, QStringLiteral("12")) == QValidator::Acceptable &&
         StateOf(edit, QStringLiteral("7:30")) != QValidator::Acceptable &&
         StateOf(edit, QStringLiteral("Ab")) == QValidator::Invalid;
}

// Searches the whole window, as a label need not share the field's parent; hidden labels are
// passed over. Null when the field has no visible label.
QLabel* LabelOf(const QWidget* field) {
  for (QLabel* label : field->window()->findChildren<QLabel*>())
    if (label->buddy() == field && label->isVisible()) return label;
  return nullptr;
}

QString NameOf(const QWidget* field) {
  QString name =
      field->objectName().isEmpty() ? QString::fromLatin1(field->metaObject()->className()) : field->objectName();
  if (const QLabel* label = LabelOf(field)) name += QStringLiteral(" (%1)").arg(label->text().remove(u'&'));
  return name;
}

// A number field as the checks drive it: the widget that takes the keys and its text.
struct Field {
  QWidget* widget;
  QLineEdit* text;
  QString name;

  // Null for a plain edit, which is how the other methods tell the two kinds apart.
  QAbstractSpinBox* Box() const { return qobject_cast<QAbstractSpinBox*>(widget); }
  QString Text() const { return text->text(); }
  // An empty text counts as selected, having nothing to select.
  bool WhollySelected() const { return Text().isEmpty() || text->selectedText() == Text(); }
  // The decimals it keeps: a spin box's own; for an edit the most its validator takes (up to
  // eight); 0 for whole numbers.
  int Decimals() const {
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(widget)) return spin->decimals();
    if (Box()) return 0;
    // Tries "1,1", "1,11" and so on; the longest accepted wins. A validator that takes "1,11" but
    // not "1,111" gives 2.
    int most = 0;
    for (int n = 1; n <= 8; ++n)
      if (StateOf(text, QStringLiteral("1,") + QString(n, u'1')) == QValidator::Acceptable) most = n;
    return most;
  }
  // A number the field takes, as typed: the middle of a spin box's range, else "20".
  QString Typed() const {
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(widget)) {
      QLocale locale(QLocale::Estonian, QLocale::Estonia);
      // A separator between thousands would put a character in the text that is not part of the
      // number as typed.
      locale.setNumberOptions(QLocale::OmitGroupSeparator);
      return locale.toString((spin->minimum() + spin->maximum()) / 2, 'f', 1);
    }
    // Halves the difference, as minimum plus maximum could overflow for a box reaching up to the
    // largest int. A range of 1 to 31 gives 1 + 30 / 2 = 16.
    if (auto* spin = qobject_cast<QSpinBox*>(widget))
      return QString::number(spin->minimum() + (spin->maximum() - spin->minimum()) / 2);
    return QStringLiteral("20");
  }
  // A text that is no number and that the field holds when typed: "1," where it takes
  // decimals, "-", or (a spin box) nothing; empty when it holds none of them.
  std::optional<QString> Unreadable() {
    // The candidate returned is still in the field, and CheckField relies on that when it presses
    // Return.
    for (const QString& candidate : {QStringLiteral("1,"), QStringLiteral("-"), QString()}) {
      if (candidate.isEmpty() && !Box()) continue;
      TypeOver(candidate);
      const bool number = Box() ? Box()->hasAcceptableInput() : StateOf(text, candidate) == QValidator::Acceptable;
      // Refused keys leave another text: where the comma is not taken, "1," ends as "1" and the
      // next candidate is tried.
      if (Text() == candidate && !number) return candidate;
    }
    return std::nullopt;
  }
  // Backspace clears the selection first, so an empty `typed`, which sends no keys, leaves the
  // field empty.
  void TypeOver(const QString& typed) const {
    widget->setFocus(Qt::OtherFocusReason);
    text->selectAll();
    QTest::keyClick(widget, Qt::Key_Backspace);
    QTest::keyClicks(widget, typed);
  }
};

QList<Field> FieldsOf(QWidget& window) {
  QList<Field> fields;
  for (QAbstractSpinBox* box : window.findChildren<QAbstractSpinBox*>())
    if (!qobject_cast<QDateTimeEdit*>(box) && box->isVisible() && box->isEnabled() && !box->isReadOnly())
      fields.append({box, box->findChild<QLineEdit*>(), NameOf(box)});
  // A spin box's inner edit is skipped here, or the same field would be listed twice.
  for (QLineEdit* edit : window.findChildren<QLineEdit*>())
    if (!qobject_cast<QAbstractSpinBox*>(edit->parentWidget()) && edit->isVisible() && edit->isEnabled() &&
        IsNumberEdit(edit))
      fields.append({edit, edit, NameOf(edit)});
  return fields;
}

// Whether `field` has the focus, and its text is wholly selected; a fault's words otherwise.
QString Reached(QWidget& window, const Field& field, const char* how) {
  // Either widget will do, since a spin box and its inner edit act as one field.
  if (window.focusWidget() != field.widget && window.focusWidget() != field.text)
    return QStringLiteral("%1: %2 does not reach it").arg(field.name, QLatin1String(how));
  if (!field.WhollySelected())
    return QStringLiteral("%1: reached by %2, \"%3\" of \"%4\" selected")
        .arg(field.name, QLatin1String(how), field.text->selectedText(), field.Text());
  return {};
}

// Each check of one field; the faults go to `faults`. False when the window closed.
bool CheckField(QWidget& window, Field& field, ScriptedQuestions& questions, QStringList& faults) {
  // Drops empty texts, so the result of Reached can be passed straight in.
  const auto fault = [&](const QString& text) {
    if (!text.isEmpty()) faults << text;
  };
  const auto point = [&](const char* when) {
    if (field.Text().contains(u'.'))
      fault(QStringLiteral("%1 shows \"%2\" %3").arg(field.name, field.Text(), QLatin1String(when)));
  };
  // Must run before TypeOver replaces the text the window opened with.
  point("when opened");
  // A number in it, then reached by the keys from its neighbours.
  field.TypeOver(field.Typed());
  // Steps out and back in. Once the focus has moved, the keys go to whichever widget holds it.
  QTest::keyClick(field.widget, Qt::Key_Tab, Qt::ShiftModifier);
  QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
  fault(Reached(window, field, "Tab"));
  QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
  QTest::keyClick(window.focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
  fault(Reached(window, field, "Shift+Tab"));
  if (const QLabel* label = LabelOf(field.widget); label && !QKeySequence::mnemonic(label->text()).isEmpty()) {
    const QKeyCombination letter = QKeySequence::mnemonic(label->text())[0];
    // Leaves the field first, so that the letter itself has to bring the focus back.
    QTest::keyClick(field.widget, Qt::Key_Tab);
    QTest::keyClick(window.focusWidget(), letter.key(), letter.keyboardModifiers());
    const QString shown = field.Text();
    fault(Reached(window, field, qPrintable(QKeySequence(letter).toString())));
    point("when its Alt letter reaches it");
    // What is typed replaces the text.
    const QString typed = field.Typed() == shown ? QStringLiteral("1") : field.Typed();
    QTest::keyClicks(window.focusWidget(), typed);
    if (field.Text() != typed)
      fault(QStringLiteral("%1: \"%2\" typed over \"%3\" makes \"%4\"").arg(field.name, typed, shown, field.Text()));
  }
  if (const int decimals = field.Decimals(); decimals > 0) {
    field.TypeOver(QStringLiteral("1.5"));
    if (field.Text() != QStringLiteral("1,5"))
      fault(QStringLiteral("%1: \"1.5\" typed makes \"%2\"").arg(field.name, field.Text()));
    // With 4 decimals `most` is "1,2222"; "1,22222" is typed and the fifth decimal must not get
    // in.
    const QString most = QStringLiteral("1,") + QString(decimals, u'2');
    field.TypeOver(most + u'2');
    if (field.Text() != most)
      fault(QStringLiteral("%1 keeps %2 decimals, and typed \"%3\" makes \"%4\"")
                .arg(field.name)
                .arg(decimals)
                .arg(most + u'2', field.Text()));
  }
  // A text that is no number, confirmed by Return.
  const std::optional<QString> unreadable = field.Unreadable();
  if (!unreadable) {
    fault(QStringLiteral("%1 holds no unfinished number (\"1,\", \"-\", empty)").arg(field.name));
    // True because the window is still open, so the caller goes on to the next field.
    return true;
  }
  // Errors of earlier fields stay in the list, so only growth past this count belongs to this
  // Return.
  const qsizetype errors = questions.errors.size();
  QTest::keyClick(field.widget, Qt::Key_Return);
  QCoreApplication::processEvents();
  if (!window.isVisible()) {
    faults << QStringLiteral("%1: \"%2\" and Return closed the window").arg(field.name, *unreadable);
    return false;
  }
  const QString said = questions.errors.size() > errors ? questions.errors.last() : QString();
  // An empty field has no text to quote, so its error is looked for by the word "sisestamata"; "-"
  // is looked for with its quotes.
  const QString named = unreadable->isEmpty() ? QStringLiteral("sisestamata") : u'"' + *unreadable + u'"';
  // A window whose default button is disabled (a page not complete yet) takes no Return.
  const QList<QPushButton*> buttons = window.findChildren<QPushButton*>();
  const bool confirmable = std::ranges::any_of(
      buttons, [](const QPushButton* b) { return b->isDefault() && b->isVisible() && b->isEnabled(); });
  // A disabled default button waives only the message; the focus and the text are still checked
  // below.
  if (confirmable && !said.contains(named))
    fault(QStringLiteral("%1: \"%2\" and Return said \"%3\"").arg(field.name, *unreadable, said));
  if (!field.widget->isVisible() || (window.focusWidget() != field.widget && window.focusWidget() != field.text))
    fault(QStringLiteral("%1: \"%2\" and Return left the field").arg(field.name, *unreadable));
  else if (field.Text() != *unreadable)
    fault(QStringLiteral("%1: \"%2\" and Return made it \"%3\"").arg(field.name, *unreadable, field.Text()));
  return true;
}

}  // namespace

// Appends to `names` without clearing it, so one list can gather the fields of several windows.
QList<QWidget*> NumberFields(QWidget& window, QStringList* names) {
  QList<QWidget*> widgets;
  for (const Field& field : FieldsOf(window)) {
    widgets << field.widget;
    if (names) *names << field.name;
  }
  return widgets;
}

QStringList NumberFieldFaults(QWidget& window, ScriptedQuestions& questions) {
  QStringList faults;
  for (Field& field : FieldsOf(window)) {
    // What it held, put back when its checks are done.
    auto* spin = qobject_cast<QDoubleSpinBox*>(field.widget);
    auto* whole = qobject_cast<QSpinBox*>(field.widget);
    // Spin boxes are saved by value and plain edits by text, because the checks leave an
    // unfinished number behind that has to be replaced.
    const double number = spin ? spin->value() : 0;
    const int count = whole ? whole->value() : 0;
    const QString text = field.Text();
    // The window has closed, so this field is not restored and the remaining ones are not checked;
    // the faults found so far are still returned.
    if (!CheckField(window, field, questions, faults)) break;
    if (spin)
      spin->setValue(number);
    else if (whole)
      whole->setValue(count);
    else
      field.text->setText(text);
  }
  return faults;
}

}  // namespace qor::test
