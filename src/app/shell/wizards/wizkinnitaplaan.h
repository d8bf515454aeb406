#pragma once
#include "shell/wizards/basewizard.h"

class QCheckBox;
class QRadioButton;

namespace qor {

struct TWizardLaunch;
class TKinnitaPlaanWizardModel;

// "Graafiku planeeringu kinnitamine": the month, the plan "&Nimi" CESnapshot, what to do with
// a confirmed plan (RBSkip, RBOverride) and chbDelGr; the confirmation TxtConfirm.
class TFDlgWizKinnitaPlaanWnd final : public TFBaseKuuWizardDlgWnd {
  Q_OBJECT
 public:
  explicit TFDlgWizKinnitaPlaanWnd(const TWizardLaunch& launch, QWidget* parent = nullptr);

  TBOButtonEdit* CESnapshot = nullptr;
  QRadioButton* RBSkip = nullptr;
  QRadioButton* RBOverride = nullptr;
  QCheckBox* chbDelGr = nullptr;
  QLabel* TxtConfirm = nullptr;

 protected:
  void ShowValues() override;

 private:
  TKinnitaPlaanWizardModel& model_;
};

}  // namespace qor
