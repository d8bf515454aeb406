#pragma once
#include "shell/wizards/basewizard.h"

class QComboBox;
class QGroupBox;
class QRadioButton;

namespace qor {

struct TWizardLaunch;
class TTyypGrWizardModel;
class TTyypGrJatkaWizardModel;

// "Graafiku loomine": the range with the template CETyypGr and its first day CBDay on
// TSSetup, the subunit rule cbYksus and the subunit CEYksus in the group gbYksus on
// TSParams, the contracts, and the first ticked contract's preview by day in VTPaevad on
// TSConfirm.
class TFDlgWizTyypGrWnd final : public TFBaseDlgWizDateRngWnd {
  Q_OBJECT
 public:
  explicit TFDlgWizTyypGrWnd(const TWizardLaunch& launch, QWidget* parent = nullptr);

  QWidget* TSParams = nullptr;
  QLabel* LabTyypGr = nullptr;
  TBOButtonEdit* CETyypGr = nullptr;
  QLabel* LabPaev = nullptr;
  QComboBox* CBDay = nullptr;
  QGroupBox* gbYksus = nullptr;
  QComboBox* cbYksus = nullptr;
  TBOButtonEdit* CEYksus = nullptr;
  QTreeWidget* VTPaevad = nullptr;

  TTyypGrWizardModel& TyypModel() const { return model_; }
  void done(int result) override;

 protected:
  int PageId(QWidget* page) const override;
  void ShowValues() override;

 private:
  TTyypGrWizardModel& model_;
};

// "Jätka tüüpgraafikuid": the month and what to do with an existing schedule (LabGrAct and
// the radio buttons RBDelNew, RBDelOld, RBDelEPH, RBKeepOld, RBKeepNew carrying the merge
// modes 0..4) on TSSetup; the month, the contracts and the choice on TSConfirm.
class TFDlgWizTyypGrJatkaWnd final : public TFBaseKuuWizardDlgWnd {
  Q_OBJECT
 public:
  explicit TFDlgWizTyypGrJatkaWnd(const TWizardLaunch& launch, QWidget* parent = nullptr);

  QLabel* LabGrAct = nullptr;
  QRadioButton* RBDelNew = nullptr;
  QRadioButton* RBDelOld = nullptr;
  QRadioButton* RBDelEPH = nullptr;
  QRadioButton* RBKeepOld = nullptr;
  QRadioButton* RBKeepNew = nullptr;
  QLabel* LabIKuu = nullptr;
  QLabel* LabILep = nullptr;
  QLabel* LabICon = nullptr;

  TTyypGrJatkaWizardModel& JatkaModel() const { return model_; }

 protected:
  void ShowValues() override;

 private:
  QRadioButton* Radio(int mode) const;
  TTyypGrJatkaWizardModel& model_;
};

}  // namespace qor
