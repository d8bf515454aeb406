#pragma once
#include <QLineEdit>
#include <cstdint>

class QFocusEvent;
class QKeyEvent;

namespace qor {

// A time-of-day edit (the common resources' time edit): it shows "H:mm" and takes what a
// user types for a time, read by TypedClockMinutes when the edit is left or Enter is
// pressed: "8", "08:00", "800", "1730" and "8:3" (8:30) alike. A text that is no time of
// day gives the shown time back. Any other printable character typed is a colon. Up and
// Down step the hours while the caret stands in them, otherwise the minutes, round the
// clock. The value is the minutes of the day, -1 for an empty edit ("not set"); an edit
// that may not be empty (SetAllowEmpty(false)) gives its time back when emptied. Entering
// the edit selects its text, so that typing replaces it.
class TClockEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TClockEdit(QWidget* parent = nullptr);

  // Minutes of the day (0..1439), or -1 when empty.
  std::int32_t Minutes() const { return minutes_; }
  // The time the text reads now, while it is typed (Minutes while it reads none).
  std::int32_t TypedMinutes() const;
  // Shows `minutes` (taken round the clock; negative: empty) without MinutesChanged.
  void SetMinutes(std::int32_t minutes);
  void SetAllowEmpty(bool allow) { allowEmpty_ = allow; }

  // Takes the typed text now, as leaving the edit does.
  void Commit();

  // Never narrower than a time ("00:00") needs.
  QSize minimumSizeHint() const override;

 Q_SIGNALS:
  // The user changed the time: typed and left, Enter, or stepped with Up or Down.
  void MinutesChanged(std::int32_t minutes);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  void Step(int by);
  void Change(std::int32_t minutes);

  std::int32_t minutes_ = -1;
  bool allowEmpty_ = true;
};

// A clock edit named `name`: the common resources' time edit (cxRepository_TimeEdit), centred,
// empty allowed.
TClockEdit* NewClockEdit(QWidget* parent, const char* name);

}  // namespace qor
