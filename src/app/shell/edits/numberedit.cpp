/*
 * Gives a number field its input rules through a child object that filters the field's events. The
 * constructors settle which line edit holds the text and which validator or locale applies, then
 * Watch installs the filter, so handling starts once the members are set. Focus by keyboard
 * selects the text, a typed "." becomes the decimal separator, and Return or Enter on a spin box
 * with a refused text goes to the parent widget. Refusal serves both that decision and the message
 * to the user.
 */
#include "shell/edits/numberedit.h"

#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpressionValidator>
#include <QSpinBox>

#include "lib/formatsettings.h"

namespace qor {

namespace {

// Of finds the rules by this object name and the private constructor sets it, so both must use the
// same constant.
const char kRulesName[] = "NumberFieldRules";

QString Separator() { return QString(vix::lib::FormatSettings().DecimalSeparator); }

QLocale Estonian() {
  QLocale locale(QLocale::Estonian, QLocale::Estonia);
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale;
}

bool KeyReason(Qt::FocusReason reason) {
  return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

}  // namespace

TNumberFieldRules::TNumberFieldRules(QWidget* field, QLineEdit* text, bool decimals)
    : QObject(field), field_(field), text_(text), decimals_(decimals) {
  setObjectName(QLatin1String(kRulesName));
}

TNumberFieldRules::TNumberFieldRules(QLineEdit* edit, const QString& mask, bool decimals)
    : TNumberFieldRules(edit, edit, decimals) {
  // QLineEdit does not own its validator, so the old one is deleted here, but only when the edit
  // is its parent; one with another parent may still be in use there.
  if (const QValidator* before = edit->validator(); before && before->parent() == edit) delete before;
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(mask), edit));
  Watch();
}

TNumberFieldRules::TNumberFieldRules(QLineEdit* edit, bool decimals) : TNumberFieldRules(edit, edit, decimals) {
  Watch();
}

TNumberFieldRules::TNumberFieldRules(QAbstractSpinBox* box)
    : TNumberFieldRules(box, box->findChild<QLineEdit*>(), qobject_cast<QDoubleSpinBox*>(box) != nullptr) {
  if (auto* spin = qobject_cast<QDoubleSpinBox*>(box)) {
    // The value is read before the locale changes and set again afterwards, so the change of
    // separator cannot alter the number.
    const double value = spin->value();
    spin->setLocale(Estonian());
    spin->setValue(value);
  } else {
    box->setLocale(Estonian());
  }
  Watch();
}

void TNumberFieldRules::Watch() { field_->installEventFilter(this); }

TNumberFieldRules* TNumberFieldRules::Of(const QWidget* field) {
  return field ? field->findChild<TNumberFieldRules*>(QLatin1String(kRulesName), Qt::FindDirectChildrenOnly) : nullptr;
}

void TNumberFieldRules::Dress(QWidget* root) {
  // Date and time edits derive from QAbstractSpinBox too, so they have to be left out by type. The
  // test with Of lets Dress run again on the same root without a second filter on a box.
  for (QAbstractSpinBox* box : root->findChildren<QAbstractSpinBox*>())
    if (!qobject_cast<QDateTimeEdit*>(box) && !Of(box)) new TNumberFieldRules(box);
}

QString TNumberFieldRules::Refusal() const {
  if (auto* box = qobject_cast<const QAbstractSpinBox*>(field_)) {
    if (box->hasAcceptableInput()) return {};
    const QString shown = text_ ? text_->text().trimmed() : QString();
    if (shown.isEmpty()) return QStringLiteral("Arv on sisestamata");
    QString range;
    // The limits are written as the box shows its numbers: 0 to 1 with two decimals gives
    // "(lubatud 0,00 kuni 1,00)".
    if (const auto* spin = qobject_cast<const QDoubleSpinBox*>(box))
      range = QStringLiteral(" (lubatud %1 kuni %2)")
                  .arg(Estonian().toString(spin->minimum(), 'f', spin->decimals()),
                       Estonian().toString(spin->maximum(), 'f', spin->decimals()));
    else if (const auto* spin = qobject_cast<const QSpinBox*>(box))
      range = QStringLiteral(" (lubatud %1 kuni %2)").arg(spin->minimum()).arg(spin->maximum());
    return QStringLiteral("Arv \"%1\" ei ole korrektne").arg(shown) + range;
  }
  const QString text = text_->text();
  // Unlike a spin box, a plain edit may be left empty without a refusal.
  if (text.trimmed().isEmpty() || text_->hasAcceptableInput()) return {};
  return QStringLiteral("Arv \"%1\" ei ole korrektne").arg(text);
}

bool TNumberFieldRules::eventFilter(QObject* watched, QEvent* event) {
  if (watched != field_ || !text_) return false;
  switch (event->type()) {
    case QEvent::FocusIn: {
      if (!KeyReason(static_cast<QFocusEvent*>(event)->reason())) return false;
      // The field takes the focus as it does, then its whole text is selected: what is typed
      // replaces it (a spin box reached by its Alt letter selected nothing).
      static_cast<QObject*>(field_)->event(event);
      // The field has already handled the event, so returning true keeps it from being delivered a
      // second time.
      text_->selectAll();
      return true;
    }
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (decimals_ && key->text() == QLatin1String(".") && !text_->isReadOnly()) {
        // The insert replaces selected text and is checked by the edit's validator, so a separator
        // that does not fit is not entered.
        text_->insert(Separator());
        return true;
      }
      // A spin box would put its last number back on Return and Enter and let the dialog
      // save that one; with a text that is no number the keys go to the dialog past it,
      // whose OK says so.
      const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
      if (enter && qobject_cast<QAbstractSpinBox*>(field_) && !Refusal().isEmpty() && field_->parentWidget()) {
        // sendEvent delivers at once, so a local event lives long enough.
        QKeyEvent passed(key->type(), key->key(), key->modifiers(), key->text());
        QCoreApplication::sendEvent(field_->parentWidget(), &passed);
        return true;
      }
      return false;
    }
    default:
      return false;
  }
}

}  // namespace qor
