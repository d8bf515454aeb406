#pragma once
#include "shell/wizards/basewizard.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace qor {

class TClockEdit;

struct TWizardLaunch;
class TAddTooWizardModel;

// "Tegevuse sisestamine": the activity on TSSetup (work type, date, times with their ask
// boxes, subunit, pay type, the count of asked analytics codes, the fixed codes VTAnal),
// the data entry order and the overlap and fit policies on TSConf, the contracts, and the
// result tree VTFinalList on TSConfirm whose ticks choose what OK saves. Anything asked per
// employee goes through the data entry dialog "Tegevuse andmed" (dlggettegevusdata.h).
class TFDlgWizAddTooWnd final : public TFBaseWizardDlgWnd {
  Q_OBJECT
 public:
  explicit TFDlgWizAddTooWnd(const TWizardLaunch& launch, QWidget* parent = nullptr);

  QWidget* TSConf = nullptr;
  TBOButtonEdit* CEToo = nullptr;
  TDateEdit* DEKuupaev = nullptr;
  TClockEdit* EAlgKell = nullptr;
  TClockEdit* ELopKell = nullptr;
  QLineEdit* EKestus = nullptr;
  QCheckBox* chbAlgKell = nullptr;
  QCheckBox* chbLopKell = nullptr;
  QCheckBox* chbKestus = nullptr;
  QCheckBox* chbYksus = nullptr;
  TBOButtonEdit* CEYksus = nullptr;
  QCheckBox* chbTasu = nullptr;
  TBOButtonEdit* CETasuliik = nullptr;
  QCheckBox* chbAnal = nullptr;
  QSpinBox* SEAKCnt = nullptr;
  QTreeWidget* VTAnal = nullptr;
  QAction* ActAddAK = nullptr;
  QAction* ActDelAK = nullptr;
  QPushButton* BtnAddAnal = nullptr;
  QPushButton* BtnDelAnal = nullptr;
  TBOButtonEdit* CEOrderBy = nullptr;
  QComboBox* cbErrAct = nullptr;
  QLabel* LabFixAct = nullptr;
  QComboBox* cbFixAct = nullptr;
  QLabel* LabInfKuupaev = nullptr;
  QTreeWidget* VTFinalList = nullptr;

  TAddTooWizardModel& AddModel() const { return model_; }
  void Finish() override;
  void PageShown(QWidget* page, bool forward) override;

 protected:
  int PageId(QWidget* page) const override;
  // The duration typed and not left yet, as leaving it would.
  void TakeTyped() override;
  void ShowValues() override;
  void reject() override;

 private:
  void BuildSetup();
  void BuildConf();
  void BuildConfirm();
  // The confirmation list anew (its items replaced); ShowFinalChecks the ticks on the items
  // shown.
  void ShowRows();
  void ShowFinalChecks();
  TAddTooWizardModel& model_;
  bool showingRows_ = false;
};

}  // namespace qor
