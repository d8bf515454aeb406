#pragma once
#include "shell/pickers/dlgshowbolist.h"

// The register of calculated variables "Graafiku summad": the variables with identity above
// 100 by name in one column "Nimi" (views/filters/calcvarbuilder.h CalcVarRegisterList). "Lisa uus"
// (with the add right of class 25) and "Muuda" open the builder "Graafiku summa"
// (shell/filters/dlgbuildcalcvar.h), which is read-only without the edit right.
namespace qor {

class TFDlgRegListCalcVarWnd : public TFDlgShowBOListWnd {
  Q_OBJECT
 public:
  explicit TFDlgRegListCalcVarWnd(QWidget* parent = nullptr);

  void UpdateActions() override;
  // A new variable in the builder: saved, the list reloaded, the variable focused.
  void ActAddExecute() override;
  // The focused variable in the builder; on OK the list is reloaded with it focused.
  void ActEditExecute() override;

 protected:
  void AfterFirstShow() override;
  bool CanEditFocused() override { return GetCurrentBO() != nullptr; }
};

}  // namespace qor
