#pragma once
#include "model/bofwd.h"
#include "shell/lists/dlgchildlist.h"
#include "shell/registers/dlgboregister.h"
#include "views/registers/pyhadlgrules.h"

class QCheckBox;
class QSpinBox;

// The working calendars: the calendar (class 15) with its public holidays, the holiday
// (class 14) and the holiday's date rule.
namespace qor {

// A calendar: "&Nimi" (as long as the Name column) and its holidays with the columns
// "Nimi", "Alates" and "Kuni" (empty for no end). The holidays are the calendar's child
// list: saved, or dropped, with the calendar.
class TFDlgBOKalenderWnd : public TFBaseChildListDlgWnd {
  Q_OBJECT
 public:
  explicit TFDlgBOKalenderWnd(vix::opf::IBaseBO bo);

  QLineEdit* ENimi = nullptr;

  int GetChildBOClass() const override;
  vix::opf::IAnyBOList GetList() override;

 protected:
  void AfterFirstShow() override;
  QString ChildText(const vix::opf::IBaseBO& child, int column) override;
  void ClearControls() override;
  void BOToControls(const vix::opf::IBaseBO& bo) override;
  void ControlsToBO(const vix::opf::IBaseBO& bo) override;
};

// A holiday: the name, "&Liik" (a holiday kind), "&Alates" and "&Kuni" (years; an empty end
// is none, an end before the start is dropped), "&Eelnev tööpäev on lühendatud" with the
// shortening (only for the days off, kind 1) and "Algorit&m", the date rule's text, whose
// button edits the rule in TFDlgPyhaAlgoWnd on this holiday (written when the holiday is).
class TFDlgBOPyhaWnd : public TFDlgBORegisterWnd {
  Q_OBJECT
 public:
  explicit TFDlgBOPyhaWnd(vix::opf::IBaseBO bo);

  TBOButtonEdit* CELiik = nullptr;
  QSpinBox* SEAlgA = nullptr;
  QSpinBox* SELopA = nullptr;
  QCheckBox* ChBLyhsendus = nullptr;
  QLineEdit* ELyhendus = nullptr;
  TBOButtonEdit* CEAlgo = nullptr;

  // Shows the kind; the shortening box applies only to kind 1 and is unchecked otherwise.
  void SetPyhaliik(const vix::opf::IBaseBO& liik);
  // The rule dialog on this holiday (a holiday without a rule starts as a fixed date); on
  // OK the rule's text is shown again.
  void CEAlgoButtonClick();

 protected:
  void InitWindow() override;
  void ClearControls() override;
  void BOToControls(const vix::opf::IBaseBO& bo) override;
  void ControlsToBO(const vix::opf::IBaseBO& bo) override;

 private:
  void ChBLyhsendusChange();
  void ShowAlgo();
  IBOPyhaLiik liik_;
};

// A holiday's date rule: "&Algoritm" with the lists and the number of the chosen rule
// (views/registers/pyhadlgrules.h, TPyhaAlgoState); OK only with every shown list chosen. Opened by
// the holiday dialog, whose save writes the rule.
class TFDlgPyhaAlgoWnd : public TFBaseBODlgWnd {
  Q_OBJECT
 public:
  explicit TFDlgPyhaAlgoWnd(vix::opf::IBaseBO bo);

  QComboBox* CBAlgo = nullptr;
  QComboBox* CBKuu = nullptr;
  QSpinBox* SEPar = nullptr;
  QComboBox* CBPar = nullptr;

  const TPyhaAlgoState& State() const { return state_; }

 protected:
  void ClearControls() override;
  void BOToControls(const vix::opf::IBaseBO& bo) override;
  void ControlsToBO(const vix::opf::IBaseBO& bo) override;
  void ActOKUpdate();

 private:
  // Shows the state: the lists shown and filled by the rule, the choices, the number.
  void ShowState();
  TPyhaAlgoState state_;
  bool showing_ = false;
  QLabel* LblKuu = nullptr;
  QGridLayout* grid_ = nullptr;
};

}  // namespace qor
