#pragma once
#include <memory>

#include "shell/base/basedlgsteps.h"

#ifndef Q_MOC_RUN
#include "lib/types.h"
#include "model/bofwd.h"
#endif

class QComboBox;
class QLabel;
class QTabBar;
class QTreeWidget;

namespace qor {

class IWizardUI;
class TBOButtonEdit;
class TCopyGrWizardModel;
class TDateEdit;

// "Kopeeri graafik": the step dialog over the window-free TCopyGrWizardModel
// (views/wizards/wizcopygr.h). tabSSetup: the receiving contract ceTLGrSaaja, DEAlgDLoodav, the
// source contract ceTLGrSource and plan ceSrcGrPlan, the source range deAlgDSrc..deLopDSrc.
// tabSConflicts: cbStrateegia and the day tree VTSelGr (existing shift, keep box, date, add
// box, copied shift). tabSConfirm: tabCtrlConfirm over the tree VTConfirm.
class TDlgWizCopyGrWnd final : public TFBaseDlgStepsWnd {
  Q_OBJECT
 public:
  // Started on `kuupaev` with `annex`'s contract; no owner. Raises vix::Exception without a
  // data manager or user in the program context.
  TDlgWizCopyGrWnd(vix::TIntDate kuupaev, const IBOToolepinguLisa& annex);
  ~TDlgWizCopyGrWnd() override;

  QWidget* tabSSetup = nullptr;
  QWidget* tabSConflicts = nullptr;
  QWidget* tabSConfirm = nullptr;
  TBOButtonEdit* ceTLGrSaaja = nullptr;
  TDateEdit* DEAlgDLoodav = nullptr;
  TBOButtonEdit* ceTLGrSource = nullptr;
  TBOButtonEdit* ceSrcGrPlan = nullptr;
  TDateEdit* deAlgDSrc = nullptr;
  TDateEdit* deLopDSrc = nullptr;
  QComboBox* cbStrateegia = nullptr;
  QTreeWidget* VTSelGr = nullptr;
  QTabBar* tabCtrlConfirm = nullptr;
  QTreeWidget* VTConfirm = nullptr;

  TCopyGrWizardModel& Model() const { return *model_; }
  // The day tree's columns.
  enum { colExisting = 0, colKeep = 1, colDate = 2, colAdd = 3, colCopy = 4 };

  void Finish() override;
  QString GetPageHelp(QWidget* page) override;
  bool PageIsComplete(QWidget* page) override;
  void PageShown(QWidget* page, bool forward) override;
  void PageLeaving(QWidget* page, bool forward, bool& allow) override;
  // The model's setup values into the setup page's controls.
  void ShowSetup();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  int PageId(QWidget* page) const;
  void BuildSetup();
  void BuildConflicts();
  void BuildConfirm();
  // The day rows anew (their items replaced); ShowChecks the keep and add boxes on the items
  // shown.
  void ShowRows();
  void ShowChecks();
  void ShowConfirm();
  void FitShiftColumns();

  std::unique_ptr<IWizardUI> ui_;
  std::unique_ptr<TCopyGrWizardModel> model_;
  bool showing_ = false;
};

// Shows the copy wizard modally; true when it closed with OK (the schedule changed).
bool ShowCopyScheduleWizard(vix::TIntDate kuupaev, const IBOToolepinguLisa& annex);

}  // namespace qor
