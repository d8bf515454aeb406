#pragma once
#include "shell/base/basedlg.h"

class QDateEdit;
class QLabel;

namespace qor {

// "Graafiku lukustamine": the user with the lock right chooses the date up to which schedules
// are locked. The caller sets the current lock date (SetDate) before showing the dialog and
// reads the chosen one (GetDate) after OK; the dialog stores nothing.
//
// OK stays disabled while the date is empty or not a whole date, so an emptied edit is never
// handed on. A date earlier than the current lock date opens the months between them again:
// OK then asks the user through the questions interface and stays open on No.
// With the user's option "DEC" (the environment's UseDatePickers) the date edit is replaced
// by a date picker at the first show.
class TFDlgLukusKuuWnd : public TFBaseDlg2BtnWnd {
  Q_OBJECT
 public:
  explicit TFDlgLukusKuuWnd(QWidget* parent = nullptr);

  // The chosen day; NoDate while the edit is empty.
  vix::TIntDate GetDate() const;
  // Shows `day` as the current lock date (NoDate and 0: none).
  void SetDate(vix::TIntDate day);

  QLabel* LabInf = nullptr;
  QLabel* LabDate = nullptr;
  TDateEdit* DEDate = nullptr;
  QDateEdit* DatePicker = nullptr;  // set once DEDate is replaced

  // The question asked before a date earlier than `current` is taken.
  static QString EarlierDateQuestion(vix::TIntDate chosen, vix::TIntDate current);

 protected:
  void AfterFirstShow() override;
  void ActOKExecute() override;

 private:
  void UpdateOK();
  vix::TIntDate current_ = vix::NoDate;
};

}  // namespace qor
