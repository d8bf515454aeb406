#pragma once
#include "shell/wizards/basewizard.h"

class QCheckBox;
class QRadioButton;

namespace qor {

struct TWizardLaunch;
class TDelGrWizardModel;

// "Kustuta graafikust": the month, "Kustuta:" with ChBGraafik, chbPuudumised, ChBPlaan (with
// rbPlaan and its picker CEPlaan, rbKoikPlaanid) and ChBTasud; the confirmation LabConfirm.
class TDlgWizDelGrWnd final : public TFBaseKuuWizardDlgWnd {
  Q_OBJECT
 public:
  explicit TDlgWizDelGrWnd(const TWizardLaunch& launch, QWidget* parent = nullptr);

  QCheckBox* ChBGraafik = nullptr;
  QCheckBox* chbPuudumised = nullptr;
  QCheckBox* ChBPlaan = nullptr;
  QCheckBox* ChBTasud = nullptr;
  QRadioButton* rbPlaan = nullptr;
  QRadioButton* rbKoikPlaanid = nullptr;
  TBOButtonEdit* CEPlaan = nullptr;
  QLabel* LabConfirm = nullptr;

 protected:
  void ShowValues() override;

 private:
  TDelGrWizardModel& model_;
};

}  // namespace qor
