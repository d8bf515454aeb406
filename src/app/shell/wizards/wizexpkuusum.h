#pragma once
#include "shell/wizards/basewizard.h"

class QComboBox;

namespace qor {

struct TWizardLaunch;
class TExportKuuSumWizardModel;

// "Kuu summade eksport": the month, "&Fail" CEFile (with its browse button), "&Ekspordi"
// CBFilter and "&Allüksus" CEYksus (shown for "Valitud allüksus"); the confirmation
// TxtConfirm.
class TFDlgWizExportKuuSumWnd final : public TFBaseKuuWizardDlgWnd {
  Q_OBJECT
 public:
  explicit TFDlgWizExportKuuSumWnd(const TWizardLaunch& launch, QWidget* parent = nullptr);

  QLabel* LabFail = nullptr;
  TBOButtonEdit* CEFile = nullptr;
  QLabel* Label2 = nullptr;
  QComboBox* CBFilter = nullptr;
  QLabel* LabYksus = nullptr;
  TBOButtonEdit* CEYksus = nullptr;
  QLabel* TxtConfirm = nullptr;

  TExportKuuSumWizardModel& WizardModel() const { return model_; }

 protected:
  void ShowValues() override;

 private:
  TExportKuuSumWizardModel& model_;
};

}  // namespace qor
