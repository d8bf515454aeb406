#pragma once
#include <QObject>
#include <QString>

class QAbstractSpinBox;
class QLineEdit;
class QWidget;

namespace qor {

// The rules of a number field (a sum, a load, a balance, a count), kept as a child of the
// field: it shows and takes the Estonian decimal comma (a "." typed there, on the number pad
// too, is a comma; a spin box shows its decimals with the comma), selects its whole text when
// a key reaches it (Tab, Shift+Tab, an Alt letter), so that what is typed replaces the text,
// takes no more decimals than it keeps (an extra digit is refused as it is typed), and says
// in words when its text is no number (Refusal) instead of keeping or saving another one:
// Return and Enter there say it, and so does the dialog's OK (TFBaseDlgWnd).
class TNumberFieldRules : public QObject {
  Q_OBJECT
 public:
  // A text edit of a number in the shape of `mask` (a regular expression over the whole
  // text: a sum with up to four decimals, a percentage or a duration), with decimals when
  // `decimals`; its empty text is the field's 0. Sets the edit's validator.
  TNumberFieldRules(QLineEdit* edit, const QString& mask, bool decimals);
  // A text edit of a number that its own validator checks (a whole number in a range).
  TNumberFieldRules(QLineEdit* edit, bool decimals);
  // A spin box (not a date or time edit) with its own range and decimals.
  explicit TNumberFieldRules(QAbstractSpinBox* box);

  // The rules of `field`; nullptr when it has none.
  static TNumberFieldRules* Of(const QWidget* field);
  // Gives the rules to every spin box inside `root` that has none (but date and time edits).
  static void Dress(QWidget* root);

  QWidget* Field() const { return field_; }
  // The words that refuse the field's text, empty when it is a number the field takes:
  // "Arv "<text>" ei ole korrektne" (a spin box adds its range, "(lubatud 0 kuni 1)"), for an
  // empty spin box "Arv on sisestamata".
  QString Refusal() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TNumberFieldRules(QWidget* field, QLineEdit* text, bool decimals);
  void Watch();

  QWidget* field_;
  QLineEdit* text_;  // the edit, or the spin box's line edit
  bool decimals_;    // whether it takes decimals (a typed "." is then a comma)
};

}  // namespace qor
