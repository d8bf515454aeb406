#pragma once
#include "shell/wizards/basewizard.h"

class QCheckBox;
class QComboBox;

namespace qor {

struct TWizardLaunch;
class TRestoreSnapshotWizardModel;

// "Taasta graafik planeeringust": the month, the plan to restore CERestore, chbSaveCurGr with
// the plan CESave, what to do without the plan (cbActMissing) and with the save plan already
// there (labOlemas, cbOlemasAct); the confirmation txtConfirm.
class TDlgWizRestoreSnapshotWnd final : public TFBaseKuuWizardDlgWnd {
  Q_OBJECT
 public:
  explicit TDlgWizRestoreSnapshotWnd(const TWizardLaunch& launch, QWidget* parent = nullptr);

  TBOButtonEdit* CERestore = nullptr;
  QCheckBox* chbSaveCurGr = nullptr;
  TBOButtonEdit* CESave = nullptr;
  QComboBox* cbActMissing = nullptr;
  QLabel* labOlemas = nullptr;
  QComboBox* cbOlemasAct = nullptr;
  QLabel* txtConfirm = nullptr;

 protected:
  void ShowValues() override;

 private:
  TRestoreSnapshotWizardModel& model_;
};

}  // namespace qor
