#pragma once
#include "shell/base/bodlg.h"

#ifndef Q_MOC_RUN
#include "model/bofwd.h"
#endif

class QLineEdit;

// "Normtunnid": the norm hours of a range within one month. As the editor of a norm
// assignment (class 17) it edits the assignment's dates and minutes; in the range mode
// (ExecuteForRange) OK has the contract set the fixed norm of the range, and the contract's
// refusal keeps the dialog open.
namespace qor {

class TDateEdit;

class TFDlgSetNormHWnd : public TFBaseBODlgWnd {
  Q_OBJECT
 public:
  explicit TFDlgSetNormHWnd(const vix::opf::IBaseBO& bo);

  TDateEdit* DEAlates = nullptr;
  TDateEdit* DEKuni = nullptr;
  QLineEdit* ENormH = nullptr;

  // The range dialog over `contract` with the dates and minutes preset; true when it closed
  // with OK, the norm then stored.
  static bool ExecuteForRange(const IBOTooleping& contract, vix::TIntDate alates, int minutes, vix::TIntDate kuni,
                              QWidget* parent = nullptr);
  // The range mode's OK: the range checks, then the contract's SetNormH; a failure is shown
  // and the dialog stays open.
  void ActOKRangeExecute();

 protected:
  void InitWindow() override;
  void ClearControls() override;
  void BOToControls(const vix::opf::IBaseBO& bo) override;
  void ControlsToBO(const vix::opf::IBaseBO& bo) override;
  void ActOKExecute() override;

 private:
  IBOTooleping rangeContract_;
};

}  // namespace qor
