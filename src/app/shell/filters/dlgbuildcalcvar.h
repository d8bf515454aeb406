#pragma once
#include <memory>

#include "model/bofwd.h"
#include "shell/filters/dlgbuildfilter.h"
#include "views/filters/calcvarbuilder.h"

class QCheckBox;
class QLineEdit;

// "Graafiku summa": a calculated variable built on the compound condition: what it finds
// ("&Leia"), its name and code, the holiday box and the hour kind. The rules live in
// views/filters/calcvarbuilder.h (TCalcVarBuilderRules); a user without the right to save sees the
// variable read-only ("Sulge").
namespace qor {

class TEditedRow;

class TFDlgBuildCalcVarWnd : public TFBaseDlgBuildFilterWnd {
  Q_OBJECT
 public:
  // Edits `variable`; `readOnly` when the user may not save it. The hour kinds and the
  // right to see extra pay come from the context.
  TFDlgBuildCalcVarWnd(IBOCalcVariable variable, bool readOnly, QWidget* parent = nullptr);
  ~TFDlgBuildCalcVarWnd() override;

  QComboBox* CBTyyp = nullptr;
  QLineEdit* ENimi = nullptr;
  QLineEdit* EKood = nullptr;
  QCheckBox* ChBPyhad = nullptr;
  QComboBox* CBTHLiik = nullptr;

  const TCalcVarBuilderRules& Rules() const { return *rules_; }
  // Saves the variable on OK unless set (the caller keeps it unsaved).
  bool KeepUnsaved = false;
  // Notes what the saves of OK learn of the variable's row (TEditedRow); none: not noted.
  TEditedRow* Row = nullptr;
  void UpdateActions() override;

 protected:
  void InitWindow() override;
  void ActOKExecute() override;

 private:
  void CBTyypChange();

  std::unique_ptr<TCalcVarBuilderRules> rules_;
};

// Shows the builder for `variable` modally: on OK the variable holds the built values and is
// saved unless `keepUnsaved`; afterwards, unless `keepUnsaved`, it is read again either way
// (a cancelled edit loses the controls' values). A stored variable is read first as the
// database holds it now: one another user deleted raises vix::opf::EOPFRowGoneError and no
// builder opens; a builder closed without a save when the row is gone by then raises it too
// (TEditedRow::ReadAgain). Without the right to save (edit right of
// class 25; the add right for a new variable) the builder is read-only. True on OK.
bool ShowCalcVarBuilder(const IBOCalcVariable& variable, bool keepUnsaved, QWidget* parent = nullptr);
// A new variable built in the builder; nullptr on Cancel.
IBOCalcVariable CreateCalcVarWithBuilder(bool keepUnsaved, QWidget* parent = nullptr);

}  // namespace qor
