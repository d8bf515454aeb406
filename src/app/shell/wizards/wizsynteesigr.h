#pragma once
#include "shell/wizards/basewizard.h"

class QComboBox;

namespace qor {

struct TWizardLaunch;
class TSynteesiGrWizardModel;

// "Graafiku sünteesimine": the range, the destination plan ceDestPlan, the source plan
// ceSrcPlan, the log ceSrcLogi, the rule set ceRules and the merge mode cbOnConflict; the
// confirmation txtConfirm.
class TDlgWizSynteesiGrWnd final : public TFBaseDlgWizDateRngWnd {
  Q_OBJECT
 public:
  explicit TDlgWizSynteesiGrWnd(const TWizardLaunch& launch, QWidget* parent = nullptr);

  TBOButtonEdit* ceDestPlan = nullptr;
  TBOButtonEdit* ceSrcPlan = nullptr;
  TBOButtonEdit* ceSrcLogi = nullptr;
  TBOButtonEdit* ceRules = nullptr;
  QComboBox* cbOnConflict = nullptr;
  QLabel* txtConfirm = nullptr;

 protected:
  void ShowValues() override;

 private:
  TSynteesiGrWizardModel& model_;
};

}  // namespace qor
