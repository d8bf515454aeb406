#pragma once
#include <QObject>

class QLineEdit;

namespace qor {

// The rules of a clock-time edit (TFBaseChildWnd::SetupTimeEdit), kept as a child of the edit:
// - input checked by the mask "([0-3]?\d):[0-5]\d";
// - a digit or ":" is typed as it is; any other printable character becomes "00:00" with the
//   first minute digit selected when the edit is empty or wholly selected, ":00" appended
//   with the first minute digit selected when the caret is at the end, otherwise ":";
// - after a key other than Backspace or Delete, a text of exactly two characters whose second
//   is not ":" gets ":00" appended with the first minute digit selected ("12" -> "12:00");
// - when the edit is left (or Enter pressed) its text is completed by CompleteTimeText; the
//   value is valid when the completed text has exactly five characters.
class TTimeEditRules : public QObject {
  Q_OBJECT
 public:
  explicit TTimeEditRules(QLineEdit* edit);
  // The rules of `edit`; nullptr when it has none.
  static TTimeEditRules* Of(const QLineEdit* edit);
  static QString Mask();
  // Checks the input by another mask (hours of any length: "\d+:[0-5]\d"); the key rules
  // stay.
  void SetMask(const QString& mask);

  // True when the edit's completed text is a valid time.
  bool IsValid() const;
  // Completes the edit's text now, as leaving the edit does.
  void Complete();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool KeyPress(const QString& typed);
  void KeyUp(int key);
  QLineEdit* edit_;
};

}  // namespace qor
