#pragma once
#include "shell/registers/dlgboregister.h"

class QSpinBox;

namespace qor {

// A set of working-time restrictions (class 49): the name, the period average (" Perioodi
// lubatud keskmine tööaeg ": months, days, the time not to pass) and the rests (" Puhkepausid
// ": per how much of a shift a break of how long, daily and weekly rest). The times are
// "h:mm" texts with the clock-edit rules (the average and the weekly rest take hours of any
// length); a limit of 0 shows empty and an empty text stores 0 (views/registers/piirangdlgrules.h). The
// set's own validation keeps the dialog open.
class TFDlgBOPiirangWnd : public TFDlgBORegisterWnd {
  Q_OBJECT
 public:
  explicit TFDlgBOPiirangWnd(vix::opf::IBaseBO bo);

  QSpinBox* EmpthKuid = nullptr;
  QSpinBox* EmpthDays = nullptr;
  QLineEdit* EmpthTooH = nullptr;
  QLineEdit* EmvTLen = nullptr;
  QLineEdit* EmvPLen = nullptr;
  QLineEdit* EPaus24h = nullptr;
  QLineEdit* EPaus7d = nullptr;

 protected:
  void ClearControls() override;
  void BOToControls(const vix::opf::IBaseBO& bo) override;
  void ControlsToBO(const vix::opf::IBaseBO& bo) override;
};

}  // namespace qor
