#pragma once
#include "shell/registers/dlgboregister.h"

class QCheckBox;
class QSpinBox;

namespace qor {

// A norm-hours method (class 16): its name, "&Kalender", "&Meetod" (the seven methods),
// "&Puhkus" days, and the two pre-holiday shortening boxes, which apply to the methods of
// NormHMeetodBoxes (views/registers/registerdlgrules.h) and show its fixed state otherwise.
class TFDlgBONormHMeetodWnd : public TFDlgBORegisterWnd {
  Q_OBJECT
 public:
  explicit TFDlgBONormHMeetodWnd(vix::opf::IBaseBO bo);

  QLabel* LblKalender = nullptr;
  TBOButtonEdit* CEKalender = nullptr;
  QLabel* LblMeetod = nullptr;
  QComboBox* CBMeetod = nullptr;
  QLabel* LblPPaevi = nullptr;
  QSpinBox* SEPPaevi = nullptr;
  QCheckBox* ChBPyhEelLyh = nullptr;
  QCheckBox* chbPyhLyhMax = nullptr;

  void SetKalender(const vix::opf::IBaseBO& kalender);
  // The boxes' enabled and checked states for the chosen method.
  void CBMeetodChange();

 protected:
  void InitWindow() override;
  void ClearControls() override;
  void BOToControls(const vix::opf::IBaseBO& bo) override;
  void ControlsToBO(const vix::opf::IBaseBO& bo) override;

 private:
  IBOKalender kalender_;
};

}  // namespace qor
