#pragma once
#include <memory>
#include <vector>

#include "model/bofwd.h"
#include "shell/filters/dlgbuildfilter.h"
#include "views/filters/filtereditor.h"

class QLineEdit;
class QWidget;

// The filter editor "Filter": a saved employee filter's conditions on the compound
// condition, with the class of the objects it finds ("&Leia"), its name and category. The
// rules live in views/filters/filtereditor.h (TFilterEditorModel); a user who may not change the
// filter sees it read-only. The entry routines below open it modally; their callers save.
namespace qor {

class TBOButtonEdit;
class TSysBOSysUser;

class TFDlgBuildFilterWnd : public TFBaseDlgBuildFilterWnd {
  Q_OBJECT
 public:
  // Edits `filter` for the current user of the context's data manager; `classIds` are the
  // classes offered in "&Leia".
  TFDlgBuildFilterWnd(IBOFilter filter, const std::vector<int>& classIds, bool allowNamedParams,
                      QWidget* parent = nullptr);
  ~TFDlgBuildFilterWnd() override;

  QLabel* LabListOp = nullptr;  // "&Leia"
  QComboBox* CBBOClass = nullptr;
  QLabel* LabTxt = nullptr;  // "mille korral on täidetud"
  QWidget* PnlName = nullptr;
  QLineEdit* EName = nullptr;
  TBOButtonEdit* CECategory = nullptr;

  bool AllowsNamedConditions() const override { return allowNamedParams_; }
  // Keeps the category and shows its caption (nothing for none).
  void SetCategory(const IBOFilterCategory& category);
  const TFilterEditorModel& Editor() const { return *editor_; }
  void UpdateActions() override;

 protected:
  void InitWindow() override;
  void AfterFirstShow() override;
  void ActOKExecute() override;

 private:
  std::unique_ptr<TFilterEditorModel> editor_;
  IBOFilterCategory category_;
  bool allowNamedParams_ = false;
};

// The logged-in user of the context's data manager, whose right to change a saved filter or
// list the filter dialogs show; vix::Exception "Andmehaldur puudub" without a data manager,
// "Kasutaja puudub" without a user.
TSysBOSysUser& FilterDialogUser();

// Edits `filter` in the filter editor offering `classIds`; `hideName` hides the name and
// category panel. On OK the filter holds the built conditions, name, category and class
// (nothing saved) and the answer is true; Cancel leaves it unchanged and answers false.
bool RunFilterBuilderDlg(const IBOFilter& filter, const std::vector<int>& classIds, bool hideName,
                         bool allowNamedParams, QWidget* parent = nullptr);
// A new filter of class `classId` edited offering `classIds`; nullptr on cancel.
IBOFilter CreateFilterForClassesDlg(const std::vector<int>& classIds, bool hideName, bool allowNamedParams, int classId,
                                    QWidget* parent = nullptr);
// RunFilterBuilderDlg offering the filter's own class only.
bool EditFilterForObjectDlg(const IBOFilter& filter, bool hideName, bool allowNamedParams, QWidget* parent = nullptr);
// A new filter of class `classId` edited offering that class only; nullptr on cancel. The
// context's filter builder.
IBOFilter CreateFilterForObjectDlg(bool hideName, bool allowNamedParams, int classId, QWidget* parent = nullptr);

}  // namespace qor
