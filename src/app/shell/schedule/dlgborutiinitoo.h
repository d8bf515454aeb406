#pragma once
#include "shell/base/bodlg.h"
#include "views/schedule/rutiinitoorules.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// The entry-routine activity dialog (class 47): the work kind "&Tegevus", the start rule
// with "&Algus", the end rule with "&Kestus", the subunit and pay type each with its ask
// box, and "Kü&si" with the number of analytics codes to ask. The values and rules between
// the controls are TRutiiniTooRules (views/schedule/rutiinitoorules.h).
namespace qor {

class TClockEdit;

class TBOButtonEdit;

class TFDlgBORutiiniTooWnd : public TFBaseBODlgWnd {
  Q_OBJECT
 public:
  explicit TFDlgBORutiiniTooWnd(const vix::opf::IBaseBO& bo);

  QLabel* LblToo = nullptr;
  TBOButtonEdit* CEToo = nullptr;
  QComboBox* CBAlgus = nullptr;
  QLabel* LblAlgus = nullptr;
  TClockEdit* EAlgus = nullptr;
  QComboBox* CBLopp = nullptr;
  QLabel* LblKestus = nullptr;
  QLineEdit* EKestus = nullptr;
  QCheckBox* chbYksus = nullptr;
  TBOButtonEdit* CEYksus = nullptr;
  QCheckBox* chbTasu = nullptr;
  TBOButtonEdit* CETasu = nullptr;
  QCheckBox* chbAnal = nullptr;
  QSpinBox* SEAnalCnt = nullptr;
  QLabel* LblAnalCnt = nullptr;
  QLabel* LblTingimus = nullptr;
  QLineEdit* CETingimus = nullptr;

  TRutiiniTooRules& Rules() { return rules_; }
  void SetIsReadOnly(bool readOnly) override;
  void SetTooliik(const vix::opf::IBaseBO& tooliik);
  void SetAllyksus(const vix::opf::IBaseBO& allyksus);
  void SetTasuliik(const vix::opf::IBaseBO& tasuliik);

 protected:
  void ClearControls() override;
  void BOToControls(const vix::opf::IBaseBO& bo) override;
  void ControlsToBO(const vix::opf::IBaseBO& bo) override;

  // Shows the rules' values (RefreshValues runs it without the controls' change handlers).
  void ShowValues() override;

 private:
  TRutiiniTooRules rules_;
};

}  // namespace qor
