#pragma once
#include <vector>

#include "model/bofwd.h"
#include "shell/base/bodlg.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;
class QTreeWidget;

// The match rule of a synthesis rule set and the activity templates, edited in memory and
// saved with the rule set.
namespace qor {

class TBOButtonEdit;

// A match rule (class 57), read as a sentence: "&Planeeringu vahetuse" [variable] "&tunnid
// on" [alla/üle] [value] [% (protsendi)/minuti] "&kaetud Logis olevate tundidega"
// [variable] "&siis lisa sünteesitavasse graafikusse" [result], and its activity templates
// ("Lisa tegevus" for a result other than "mitte midagi (vaba aeg)", "Kustuta tegevus").
// No plan variable means the variable of identity 1, which an empty log variable takes too.
class TDlgMergeMatchRuleWnd : public TFBaseBODlgWnd {
  Q_OBJECT
 public:
  explicit TDlgMergeMatchRuleWnd(vix::opf::IBaseBO bo);

  TBOButtonEdit* cePlanFilter = nullptr;
  QComboBox* cbSign = nullptr;
  QSpinBox* EValue = nullptr;
  QComboBox* cbUnit = nullptr;
  TBOButtonEdit* ceLogFilter = nullptr;
  QComboBox* cbSynRule = nullptr;
  QTreeWidget* VTList = nullptr;
  QAction* ActAddToo = nullptr;
  QAction* ActDelToo = nullptr;

  void SetPlanCalcVar(const vix::opf::IBaseBO& var);
  void SetLogiCalcVar(const vix::opf::IBaseBO& var);
  // A new template (class 56) edited and appended on OK.
  void ActAddTooExecute();
  // The focused template removed, the others numbered 1..n. Additions and removals reach
  // the rule on OK (SetMatchRuleTemplates); Cancel leaves its templates as they were.
  void ActDelTooExecute();
  // The focused template edited.
  void EditFocusedToo();
  void ReloadList() override;

 protected:
  void InitWindow() override;
  void ClearControls() override;
  void BOToControls(const vix::opf::IBaseBO& bo) override;
  void ControlsToBO(const vix::opf::IBaseBO& bo) override;

 private:
  void UpdateActions();
  IBOCalcVariable DefaultCalcVar();
  IBOCalcVariable plan_, logi_;
  vix::opf::IAnyBOList calcVars_;
  std::vector<vix::opf::IBaseBO> tood_;  // the templates as the list shows them
};

// An activity template (class 56 of a match rule, 58 for log shifts matching no plan shift):
// "&Tegevus", "Tas&uliik" and "Allüksu&s" with their menus of rules, "&Algus" point and
// offset, the end ("Lõpphetk" or "Kestus") with its point or duration and offset or clock,
// "Tu&nnid", the codes and the analytics boxes. The lists follow the class
// (views/schedule/synteesidlgrules.h).
class TDlgBOGrSynteesiTooWnd : public TFBaseBODlgWnd {
  Q_OBJECT
 public:
  explicit TDlgBOGrSynteesiTooWnd(vix::opf::IBaseBO bo);

  TBOButtonEdit* CETooliik = nullptr;
  TBOButtonEdit* CETasuliik = nullptr;
  QToolButton* BtnTasuliik = nullptr;
  TBOButtonEdit* CEAllyksus = nullptr;
  QToolButton* BtnAllyksus = nullptr;
  QComboBox* cbAlgHetk = nullptr;
  QLineEdit* EAlgInt = nullptr;
  QComboBox* cbLopLiik = nullptr;
  QComboBox* cbLopHetk = nullptr;
  QLineEdit* EKestus = nullptr;
  TBOButtonEdit* ceTunnid = nullptr;
  QTreeWidget* VTAnal = nullptr;
  QAction* ActAddAnal = nullptr;
  QAction* ActDelAnal = nullptr;
  QCheckBox* chbPlanAnal = nullptr;
  QCheckBox* chbLogiAnal = nullptr;

  void SetTooliik(const vix::opf::IBaseBO& kind);
  void SetTasuliik(const vix::opf::IBaseBO& payType);
  void SetAllyksus(const vix::opf::IBaseBO& subunit);
  void SetTunnid(const vix::opf::IBaseBO& var);
  // A rule of the menus: 1 plan, 2 log, 0 none (4 contract for the subunit).
  void ChooseTasuliikReegel(int reegel);
  void ChooseAllyksusReegel(int reegel);
  void ReloadList() override;

 protected:
  void InitWindow() override;
  void ClearControls() override;
  void BOToControls(const vix::opf::IBaseBO& bo) override;
  void ControlsToBO(const vix::opf::IBaseBO& bo) override;

 private:
  int classId() const;
  void FillLopHetk();
  void LopHetkChange();
  void ShowTasuliik();
  void ShowAllyksus();
  IBOTooliik tooliik_;
  IBOTasuliik tasuliik_;
  IBOAllyksus allyksus_;
  IBOCalcVariable tunnid_;
  int tasuReegel_ = 0;
  int yksusReegel_ = 0;
  vix::opf::IAnyBOList calcVars_;
  vix::opf::IAnyBOList tooliigid_;
};

}  // namespace qor
