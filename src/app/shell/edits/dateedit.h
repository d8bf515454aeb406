#pragma once
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPointer>

#ifndef Q_MOC_RUN  // moc cannot parse the C++20 library headers lib/types.h brings in
#include "lib/types.h"
#endif

class QDateEdit;

namespace qor {

// A date edit that can be empty: the text "dd.mm.yyyy" (the format settings' date separator)
// or nothing. The calendar button (hidden until SetCalendarButton) opens a pop-up on the
// edit's date, or on today when the edit is empty; with the button shown, Alt+Down and F4
// open it too (a read-only edit opens none). In the pop-up a click, Return or Enter takes
// the day and Escape closes it. A text that is no date (a day that does not exist, a date
// typed in part) stays when the edit is left, to be mended: it reads NoDate and HoldsNoDate.
class TDateEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TDateEdit(QWidget* parent = nullptr);

  // The day shown; NoDate when the edit is empty or holds no whole date yet.
  vix::TIntDate Date() const;
  // Shows `day`; NoDate and 0 (the day numbers of "no date") show nothing. A text that reads
  // `day` already stays: a date typed in part reads NoDate, and showing nothing keeps it.
  void SetDate(vix::TIntDate day);
  bool IsEmpty() const { return Date() == vix::NoDate; }
  // A text is typed that is no date.
  bool HoldsNoDate() const { return !text().isEmpty() && Date() == vix::NoDate; }

  // Shows or hides the calendar button.
  void SetCalendarButton(bool shown);
  bool CalendarButtonShown() const;
  // Opens the calendar pop-up (the calendar button's action).
  void ShowCalendar();
  // The open calendar pop-up, else nullptr.
  QCalendarWidget* Calendar() const { return calendar_; }

 Q_SIGNALS:
  // The date changed (NoDate included).
  void DateChanged(vix::TIntDate day);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QAction* button_ = nullptr;
  // The open pop-up; cleared by Qt when it closes (it deletes itself on close).
  QPointer<QCalendarWidget> calendar_;
};

// A date picker with a calendar pop-up (QDateEdit) opens it by Alt+Down and F4 as a date edit
// does (the toolkit's picker opens it by the mouse only).
void OpenCalendarByKeys(QDateEdit* picker);

}  // namespace qor
