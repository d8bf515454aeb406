#pragma once
#include "shell/base/basedlg.h"

#ifndef Q_MOC_RUN
#include "views/wizards/gettegevusdata.h"
#endif

class QAction;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTreeWidget;

namespace qor {

class TClockEdit;

class TBOButtonEdit;

// "Tegevuse andmed" over TGetTegevusDataModel (views/wizards/gettegevusdata.h): the counter
// LabCounter, the bar PBEmployees, the person LabNimi and the contract LabLeping; below them
// only the asked fields, built in code ("&Algkell" EAlgKell, "&Lõpkell" ELopKell, "&Kestus"
// EKestus, the work type CETooliik, the subunit CEYksus, the pay type CETasuliik, the
// codes VTAnal with "Lisa analüütikakood" and "Kustuta analüütikakood"), the height
// following. OK places the employee's activity and goes on; the last one closes with OK.
class TDlgGetTegevusDataWnd final : public TFBaseDlg2BtnWnd {
  Q_OBJECT
 public:
  explicit TDlgGetTegevusDataWnd(TGetTegevusDataModel& model, QWidget* parent = nullptr);

  QLabel* LabCounter = nullptr;
  QProgressBar* PBEmployees = nullptr;
  QLabel* LabNimi = nullptr;
  QLabel* LabLeping = nullptr;
  TClockEdit* EAlgKell = nullptr;
  TClockEdit* ELopKell = nullptr;
  QLineEdit* EKestus = nullptr;
  TBOButtonEdit* CETooliik = nullptr;
  TBOButtonEdit* CEYksus = nullptr;
  TBOButtonEdit* CETasuliik = nullptr;
  QTreeWidget* VTAnal = nullptr;
  QAction* ActAddAnal = nullptr;
  QAction* ActDelAnal = nullptr;

  TGetTegevusDataModel& Model() const { return model_; }
  // The control of an asked field; nullptr for one not asked.
  QWidget* FieldWidget(TTegevusDataField field) const;

  void reject() override;

 protected:
  void ActOKExecute() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The focused clock and the duration typed and not left yet, as leaving them would.
  void TakeTyped() override;
  void ShowValues() override;
  // The first field the rules ask.
  QWidget* FirstField() override;

 private:
  void Build();
  void ShowEmployee();

  TGetTegevusDataModel& model_;
};

// Runs the dialog over the wizard's input list (nothing when the list is empty).
void RunTegevusDataEntry(TAddTooWizardModel& wizard, QWidget* parent);

}  // namespace qor
