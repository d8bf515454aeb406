#pragma once
#include <memory>

#include "shell/base/bodlg.h"
#include "views/schedule/toohitemrules.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QTreeWidget;
class QGridLayout;

// The base of the time-item editors: work type, start clock and its day, end, duration, pay
// type, subunit and analytics codes. Never registered for a class of its own; its
// descendants edit the concrete items. The values and the rules between the controls are
// the window-free TTooHItemRules; this class builds the controls, hands each change to the
// rules and shows their values again.
namespace qor {

class TClockEdit;

class TFDlgTooHItemWnd : public TFBaseBODlgWnd {
  Q_OBJECT
 public:
  // `setupKey` is the dialog class's name; `rules` the dialog's rules over `bo`.
  TFDlgTooHItemWnd(QString setupKey, vix::opf::IBaseBO bo, std::unique_ptr<TTooHItemRules> rules);

  TTooHItemRules& Rules() const { return *rules_; }

  QLabel* LblTooliik = nullptr;
  TBOButtonEdit* CETooliik = nullptr;
  QLabel* LblAlgus = nullptr;
  TClockEdit* EAlgKell = nullptr;
  QComboBox* CBAlgInt = nullptr;
  QLabel* LblLopp = nullptr;
  TClockEdit* ELopKell = nullptr;
  QLabel* LblKestus = nullptr;
  QLineEdit* EKestus = nullptr;
  QLabel* LblTasuliik = nullptr;
  TBOButtonEdit* CETasuliik = nullptr;
  QLabel* LblAllyksus = nullptr;
  TBOButtonEdit* CEAllyksus = nullptr;
  QWidget* PnlAnal = nullptr;
  QLabel* LblAnal = nullptr;
  QTreeWidget* VTAnal = nullptr;
  QAction* ActAddAnal = nullptr;
  QAction* ActDelAnal = nullptr;
  QToolButton* BtnAddAnal = nullptr;
  QToolButton* BtnDelAnal = nullptr;

  // Stores and shows the work type (anything else clears it), with the rules of its kind;
  // each setter is a change of its field (Change).
  virtual void SetTooliik(const vix::opf::IBaseBO& tooliik);
  void SetTasuliik(const vix::opf::IBaseBO& tasuliik);
  void SetAllyksus(const vix::opf::IBaseBO& allyksus);
  void SetIsReadOnly(bool readOnly) override;

  // "Lisa analüütika": one code chosen by the analytics-code picker (on the item's date
  // for a schedule item); "Kustuta analüütika": the focused code removed.
  void ActAddAnalExecute();
  void ActDelAnalExecute();
  // Shows the item's codes again, the focused one kept.
  void ReloadList() override;

 protected:
  void ClearControls() override;
  void BOToControls(const vix::opf::IBaseBO& bo) override;
  void ControlsToBO(const vix::opf::IBaseBO& bo) override;
  // Shows the rules' values in the controls (RefreshValues runs it without their change
  // handlers).
  void ShowValues() override;
  // The grid of the controls (the descendants add theirs below).
  QGridLayout* Grid = nullptr;

 private:
  std::unique_ptr<TTooHItemRules> rules_;
};

}  // namespace qor
