#pragma once
#include "shell/wizards/basewizard.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace qor {

struct TWizardLaunch;
class TLisatasuWizardModel;

// "Lisatasu määramine": the extra pay on TSSetup (date, kind, subunit, amount, hours and
// their source, the condition of the schedule's hours), the contracts, the conditions on
// TSTingimus (worked hours on the date or none; what an extra pay of the same kind already
// there does) and the values with their text on TSConfirm.
class TFDlgWizLisatasuWnd final : public TFBaseWizardDlgWnd {
  Q_OBJECT
 public:
  explicit TFDlgWizLisatasuWnd(const TWizardLaunch& launch, QWidget* parent = nullptr);

  QWidget* TSTingimus = nullptr;
  TDateEdit* DEDate = nullptr;
  TBOButtonEdit* CETasu = nullptr;
  TBOButtonEdit* CEYksus = nullptr;
  QLineEdit* ESumma = nullptr;
  QLineEdit* ETooH = nullptr;
  QComboBox* CBTooHLiik = nullptr;
  QLabel* LabTooHTingimus = nullptr;
  TBOButtonEdit* CETooHTingimus = nullptr;
  QGroupBox* GBTooH = nullptr;
  QCheckBox* ChBOnTooH = nullptr;
  QCheckBox* ChBNoTooH = nullptr;
  QGroupBox* GBTasu = nullptr;
  QRadioButton* RBReplace = nullptr;
  QRadioButton* RBAdd = nullptr;
  QRadioButton* RBSkip = nullptr;
  QLabel* InfKuup = nullptr;
  QLabel* InfTasu = nullptr;
  QLabel* InfYksus = nullptr;
  QLabel* InfSumma = nullptr;
  QLabel* InfTooH = nullptr;
  QLabel* TxtTingimus = nullptr;

  TLisatasuWizardModel& LisatasuModel() const { return model_; }
  void PageShown(QWidget* page, bool forward) override;

 protected:
  int PageId(QWidget* page) const override;
  void ShowValues() override;

 private:
  void BuildSetup();
  void BuildTingimus();
  void BuildConfirm();
  TLisatasuWizardModel& model_;
};

}  // namespace qor
