#pragma once
#include "model/bofwd.h"
#include "shell/filters/dlgbuildfilter.h"

class QLineEdit;

// The marking editor "Märgistus": a month-grid marking's name, colours, column (employee
// markings only, captioned "Märgista töötajad") and conditions on the compound condition,
// restricted to the marking's objects (views/filters/filtereditor.h MarkingMainObjects). The entry
// routines below open it modally; the marking is not saved here.
namespace qor {

class TColorCombo;

class TFDlgBuildMargistusWnd : public TFBaseDlgBuildFilterWnd {
  Q_OBJECT
 public:
  TFDlgBuildMargistusWnd(bool employeeMarking, QWidget* parent = nullptr);

  QWidget* PnlToolbar = nullptr;
  QLabel* Label1 = nullptr;  // "&Nimi"
  QLineEdit* ENimi = nullptr;
  QLabel* Label2 = nullptr;  // "Taust"
  TColorCombo* colorBck = nullptr;
  QLabel* LabTxt = nullptr;  // "T&ekst"
  TColorCombo* colorTxt = nullptr;
  QLabel* LabVeerg = nullptr;  // "&Veerg"
  QComboBox* CBVeerg = nullptr;

  // Shows the marking's name, colours, column and conditions.
  void LoadMarking(TBOMargistus& marking);
  // Writes the built conditions, name, colours and column (-1: none chosen) back.
  void SaveMarking(TBOMargistus& marking) const;
  // Places the toolbar's controls for its width (views/filters/filtereditor.h MarkingToolbarLayout).
  void PnlToolbarResize();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool employee_ = false;
};

// Edits `marking` (an employee marking when `employeeMarking`); true on OK with the marking
// written back, false on Cancel with the marking unchanged.
bool RunMarkingEditorDlg(TBOMargistus& marking, bool employeeMarking, QWidget* parent = nullptr);
// A new marking of the current user (window text on window colour, class 3 or 8) edited in
// the marking editor; not saved. Cancel drops it and answers nullptr.
IBOMargistus NewMarkingDlg(bool employeeMarking, QWidget* parent = nullptr);

}  // namespace qor
