#pragma once
#include "shell/base/bodlg.h"

// "Vali kuupäevad": the dates "Alates" and "Kuni" of any object with a date range (its
// published day properties Alates and Kuni; a static list's member). Clearing empties both.
namespace qor {

class TFDlgDateRngBOWnd : public TFBaseBODlgWnd {
  Q_OBJECT
 public:
  explicit TFDlgDateRngBOWnd(vix::opf::IBaseBO bo);

  TDateEdit* DEAlates = nullptr;
  TDateEdit* DEKuni = nullptr;

 protected:
  void InitWindow() override;
  void ClearControls() override;
  void BOToControls(const vix::opf::IBaseBO& bo) override;
  void ControlsToBO(const vix::opf::IBaseBO& bo) override;
  void SetIsReadOnly(bool readOnly) override;
};

}  // namespace qor
