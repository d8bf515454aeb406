#pragma once
#include "shell/base/bodlg.h"
#include "shell/edits/controlsfwd.h"

#ifndef Q_MOC_RUN
#include "views/people/annexrules.h"
#endif

// The editor of a contract annex (class 3): its code, dates, subunit, position, norm-hours
// method with the load and the norm day or month, work-hours method, overtime period with
// its start month, and restriction set. The values and rules are TAnnexRules: each control
// is enabled, filled and written only when the user's role shows its field; OK offers to end
// an earlier open-ended annex, which is then saved with this one.
namespace qor {

class TFDlgBOToolepinguLisaWnd : public TFBaseBODlgWnd {
  Q_OBJECT
 public:
  explicit TFDlgBOToolepinguLisaWnd(const vix::opf::IBaseBO& bo);

  QWidget* PnlTLInfo = nullptr;
  QLabel* LabInfoIsik = nullptr;
  QLabel* LabInfoTLep = nullptr;
  QLineEdit* EKood = nullptr;
  TDateEdit* DEAlates = nullptr;
  TDateEdit* DEKuni = nullptr;
  TBOButtonEdit* CEYksus = nullptr;
  TBOButtonEdit* CEAmet = nullptr;
  QGroupBox* GBNormH = nullptr;
  TBOButtonEdit* CENormHM = nullptr;
  QDoubleSpinBox* SEKoormus = nullptr;
  QLabel* LabNormPH = nullptr;
  QLineEdit* ENormPH = nullptr;
  QLineEdit* EKestus = nullptr;
  QGroupBox* GBTooH = nullptr;
  TBOButtonEdit* CETooHM = nullptr;
  QSpinBox* SEYleHPer = nullptr;
  QComboBox* CBYleHPAlgKuu = nullptr;
  TBOButtonEdit* CEPiirang = nullptr;

  TAnnexRules& Rules() { return rules_; }

  // The reference setters, each a change of its field (Change): each keeps the object
  // (another class clears it) and shows it; the norm method also switches between the norm
  // day and the norm month.
  void SetAllyksus(const vix::opf::IBaseBO& bo);
  void SetAmet(const vix::opf::IBaseBO& bo);
  void SetNormHMeetod(const vix::opf::IBaseBO& bo);
  void SetTooHMeetod(const vix::opf::IBaseBO& bo);
  void SetPiirang(const vix::opf::IBaseBO& bo);

  void SetIsReadOnly(bool readOnly) override;
  void SetSaveOnOK(std::function<bool()> save) override;
  bool Execute() override;

 protected:
  void InitWindow() override;
  void ClearControls() override;
  void BOToControls(const vix::opf::IBaseBO& bo) override;
  void ControlsToBO(const vix::opf::IBaseBO& bo) override;
  bool ValidateBO(const vix::opf::IBaseBO& bo) override;

  // Every edit, spin box and the start-month list into the values.
  void TakeTyped() override;
  void ShowValues() override;

 private:
  void FillAlgkuu();

  TAnnexRules rules_;
  TAnnexValues values_;
};

}  // namespace qor
