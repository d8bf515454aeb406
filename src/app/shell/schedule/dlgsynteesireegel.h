#pragma once
#include "model/bofwd.h"
#include "shell/registers/dlgboregister.h"
#include "views/schedule/synteesidlgrules.h"

class QAction;
class QMenu;
class QRadioButton;
class QTreeWidget;

// A schedule-synthesis rule set (class 55) and its split rule; the match rules and activity
// templates are edited in memory (shell/schedule/dlgsynteesitoo.h) and saved with the set.
namespace qor {

// "Graafiku sünteesi reeglid": the name, the split rule's text ("Kui Logi vahetus kattub
// mitme Planeeringu vahetusega siis", its button the split-rule dialog), the no-match rule
// with its template ("Kui Logi vahetusele Planeeringus ühtegi vahetust ei vasta siis") and
// "&Reeglid", the ordered match rules with "Lisa", "Muuda", "Kustuta", "Klooni reegel",
// "Muuda varasemaks" and "Muuda hilisemaks". The no-match template is written only for the
// two rules that use it.
class TDlgBOGrSynthesisRuleWnd : public TFDlgBORegisterWnd {
  Q_OBJECT
 public:
  explicit TDlgBOGrSynthesisRuleWnd(vix::opf::IBaseBO bo);

  TBOButtonEdit* ceOverlapRule = nullptr;
  QComboBox* cbNoMatchRule = nullptr;
  TBOButtonEdit* ceNoMatchToo = nullptr;
  QTreeWidget* VTList = nullptr;
  QMenu* PopMList = nullptr;
  QAction* ActAdd = nullptr;
  QAction* ActEdit = nullptr;
  QAction* ActDel = nullptr;
  QAction* ActClone = nullptr;
  QAction* ActUp = nullptr;
  QAction* ActDown = nullptr;

  // The held no-match template (nullptr when none).
  const vix::opf::IBaseBO& NoMatchToo() const { return noMatch_; }
  void CEOverlapRuleButtonClick();
  void CENoMatchTooButtonClick();
  void ActAddExecute();
  void ActEditExecute();
  void ActDelExecute();
  void ActCloneExecute();
  // Earlier or later, only while the list has the focus; the moved rule stays focused.
  void ActMoveExecute(bool later);
  void ReloadList() override;
  void FocusRule(const vix::opf::IBaseBO& rule);

 protected:
  void InitWindow() override;
  void ClearControls() override;
  void BOToControls(const vix::opf::IBaseBO& bo) override;
  void ControlsToBO(const vix::opf::IBaseBO& bo) override;

 private:
  vix::opf::IBaseBO FocusedRule() const;
  void UpdateActions();
  vix::opf::IBaseBO noMatch_;
};

// "Kattuva vahetuse jagamise reegel": ignore the log shift, take it whole to one plan shift
// (cbUCRule, ceUCFilter) or split it (cbSpRule, ceSpFilter); a variable only for the items
// by filter hours, which need one before OK (views/schedule/synteesidlgrules.h, TSplitRuleState).
class TDlgGrMergeSplitRuleWnd : public TFBaseBODlgWnd {
  Q_OBJECT
 public:
  explicit TDlgGrMergeSplitRuleWnd(vix::opf::IBaseBO bo);

  QRadioButton* rbIgnore = nullptr;
  QRadioButton* rbUncut = nullptr;
  QComboBox* cbUCRule = nullptr;
  TBOButtonEdit* ceUCFilter = nullptr;
  QRadioButton* rbSplit = nullptr;
  QComboBox* cbSpRule = nullptr;
  TBOButtonEdit* ceSpFilter = nullptr;

  void SetCalcVar(const vix::opf::IBaseBO& var);

 protected:
  void InitWindow() override;
  void ClearControls() override;
  void BOToControls(const vix::opf::IBaseBO& bo) override;
  void ControlsToBO(const vix::opf::IBaseBO& bo) override;

 private:
  void ShowState();
  TSplitRuleState state_;
  IBOCalcVariable var_;
  vix::opf::IAnyBOList calcVars_;
  bool showing_ = false;
};

}  // namespace qor
