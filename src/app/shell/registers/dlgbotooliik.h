#pragma once
#include "shell/registers/dlgboregister.h"
#include "views/registers/registerdlgrules.h"

class QAction;
class QCheckBox;
class QMenu;
class QToolButton;
class QTreeWidget;

// The work-type dialogs: the work type (class 7) with its pay type, the two hour flags, its
// colour and its analytics codes; the shift dialog (start, end and duration of its own) and
// the absence-kind dialog (vacation, sickness or absence for the whole day) on top of it.
namespace qor {

class TClockEdit;

class TColorCombo;

class TFDlgBOTooliikWnd : public TFDlgBORegisterExWnd {
  Q_OBJECT
 public:
  explicit TFDlgBOTooliikWnd(vix::opf::IBaseBO bo) : TFDlgBOTooliikWnd(QStringLiteral("TFDlgBOTooliikWnd"), bo) {}

  QLabel* LblTasuliik = nullptr;
  TBOButtonEdit* CETasuliik = nullptr;
  QCheckBox* ChBTooH = nullptr;
  QCheckBox* ChBNegNormH = nullptr;
  QLabel* LblVarv = nullptr;
  TColorCombo* CBVarv = nullptr;
  QWidget* PnlAnal = nullptr;
  QLabel* LblAnal = nullptr;
  QTreeWidget* VTAnal = nullptr;
  QToolButton* BtnAddAnal = nullptr;
  QToolButton* BtnDelAnal = nullptr;
  QMenu* PMAnal = nullptr;
  QAction* ActAddAnal = nullptr;
  QAction* ActDelAnal = nullptr;

  void SetBOTasuliik(const vix::opf::IBaseBO& tasuliik);
  // "Lisa analüütikakood": a code chosen without a date joins the work type's codes and is
  // focused. "Kustuta analüütikakood": the focused code leaves them. Both change the work
  // type at once; the edit runner reads it again when the dialog is cancelled.
  void ActAddAnalExecute();
  void ActDelAnalExecute();
  // Enabled with a focused code while the tree or its delete button has the focus.
  void ActDelAnalUpdate();
  // The codes again, the focused one kept (the first focused when none was).
  void ReloadList() override;

 protected:
  TFDlgBOTooliikWnd(QString setupKey, vix::opf::IBaseBO bo);
  void InitWindow() override;
  void ClearControls() override;
  void BOToControls(const vix::opf::IBaseBO& bo) override;
  void ControlsToBO(const vix::opf::IBaseBO& bo) override;

 private:
  IBOTasuliik tasuliik_;
};

// A shift: the work type's fields with "&Algus", "&Lõpp" (clocks) and "K&estus" (a duration
// up to 36:00); start or end changed sets the duration, the duration left sets the end.
// Stores the kind tlVahetus, AlgMinut and Kestus.
class TFDlgVahetusWnd : public TFDlgBOTooliikWnd {
  Q_OBJECT
 public:
  explicit TFDlgVahetusWnd(vix::opf::IBaseBO bo);

  QLabel* LblAlgKell = nullptr;
  TClockEdit* EAlgKell = nullptr;
  QLabel* LblLopKell = nullptr;
  TClockEdit* ELopKell = nullptr;
  QLabel* LblKestus = nullptr;
  QLineEdit* EKestus = nullptr;

 protected:
  void InitWindow() override;
  void ClearControls() override;
  void BOToControls(const vix::opf::IBaseBO& bo) override;
  void ControlsToBO(const vix::opf::IBaseBO& bo) override;

 private:
  void ClockEdited();
  void KestusLeft();
  // Shows the end and the duration after the duration was left.
  void ShowTimes();
  TShiftTimes times_;
  bool showing_ = false;
};

// An absence kind: "&Liik" ("Puhkus", "Haigus", "Puudumine") in the pay type's place, the
// colour; pay type, hour boxes and analytics hidden. A kind chosen sets the colour combo's
// default colour and the (hidden) norm-hours box. A stored work kind of another kind raises
// "Tundmatu tooliigi klass <n>". Stores the kind for the whole day (0, 1440), no work hours.
class TFDlgPuudumineWnd : public TFDlgBOTooliikWnd {
  Q_OBJECT
 public:
  explicit TFDlgPuudumineWnd(vix::opf::IBaseBO bo);

  QComboBox* CBLiik = nullptr;

 protected:
  void InitWindow() override;
  void ClearControls() override;
  void BOToControls(const vix::opf::IBaseBO& bo) override;
  void ControlsToBO(const vix::opf::IBaseBO& bo) override;

 private:
  // Shows kind `index` with its default colour; `setNormBox` also sets the norm-hours box.
  void ShowKind(int index, bool setNormBox);
};

}  // namespace qor
