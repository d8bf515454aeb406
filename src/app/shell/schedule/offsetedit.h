#pragma once
#include <QObject>

class QLineEdit;

namespace qor {

// The rules of a signed offset edit, kept as a child of the edit: input checked by the mask
// "([+-]?\d):[0-5]\d"; the keys of OffsetKeyPress (views/schedule/synteesidlgrules.h); after a key
// other than Backspace or Delete a text of two characters whose second is not ":" gets
// ":00" with the first minute digit selected ("+1" -> "+1:00").
class TOffsetEditRules : public QObject {
  Q_OBJECT
 public:
  explicit TOffsetEditRules(QLineEdit* edit);
  // The rules of `edit`; nullptr when it has none.
  static TOffsetEditRules* Of(const QLineEdit* edit);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* edit_;
};

// Makes `edit` a clock edit (TTimeEditRules) or a signed offset edit (TOffsetEditRules),
// dropping the other's rules; the text is kept.
void SetOffsetOrClockEdit(QLineEdit* edit, bool clock);

}  // namespace qor
