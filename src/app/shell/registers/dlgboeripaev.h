#pragma once
#include "shell/registers/dlgboregister.h"

class QGroupBox;
class QLabel;

// The special-day dialog (class 54, "Eripäev"): the name, the date "&Kuupäev" (empty: no
// date), the colours of the day's column header (group " Kalendri päis ": text
// cbTxtColor -> HdrTxtColor, background cbBkColor -> HdrBkColor) and of its schedule cells
// (group " Graafiku päevad ": cbGrTColor -> TxtColor, cbGrBColor -> BkColor). Each colour
// combo starts at the grid's default (clNone), which Delete chooses again. The two groups
// split their width in halves with the same columns.
namespace qor {

class TColorCombo;
class TDateEdit;

class TDlgBOEripaevWnd : public TFDlgBORegisterWnd {
  Q_OBJECT
 public:
  explicit TDlgBOEripaevWnd(const vix::opf::IBaseBO& bo);

  QLabel* LblKuup = nullptr;
  TDateEdit* DEKuup = nullptr;
  QGroupBox* gbPais = nullptr;
  TColorCombo* cbTxtColor = nullptr;
  TColorCombo* cbBkColor = nullptr;
  QGroupBox* gbGraafik = nullptr;
  TColorCombo* cbGrTColor = nullptr;
  TColorCombo* cbGrBColor = nullptr;

 protected:
  void ClearControls() override;
  void BOToControls(const vix::opf::IBaseBO& bo) override;
  void ControlsToBO(const vix::opf::IBaseBO& bo) override;
};

}  // namespace qor
