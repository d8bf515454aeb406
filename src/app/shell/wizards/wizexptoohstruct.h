#pragma once
#include "shell/wizards/basewizard.h"

class QCheckBox;
class QComboBox;

namespace qor {

struct TWizardLaunch;
class TExportTooHStructWizardModel;

// "Ekspordi struktureeritud töötunnid": the range, "&Struktuur" ceStruct (the ordered
// chooser of levels), "&Fail" ceFail (a path typed whole, or the save dialog by its button,
// Alt+Down or F4), "K&odeering" cbEcoding (a list that
// takes a typed code page), "Ko&ma" cbKoma and the boxes chbSENimi and chbSEKood; the
// confirmation txtConfirm.
class TDlgWizExportTooHStructWnd final : public TFBaseDlgWizDateRngWnd {
  Q_OBJECT
 public:
  explicit TDlgWizExportTooHStructWnd(const TWizardLaunch& launch, QWidget* parent = nullptr);

  TBOButtonEdit* ceStruct = nullptr;
  TBOButtonEdit* ceFail = nullptr;
  QComboBox* cbEcoding = nullptr;
  QLabel* Label4 = nullptr;
  QComboBox* cbKoma = nullptr;
  QCheckBox* chbSENimi = nullptr;
  QCheckBox* chbSEKood = nullptr;
  QLabel* txtConfirm = nullptr;

  TExportTooHStructWizardModel& WizardModel() const { return model_; }

 protected:
  void ShowValues() override;

 private:
  TExportTooHStructWizardModel& model_;
};

}  // namespace qor
