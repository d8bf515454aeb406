#pragma once
#include "model/bofwd.h"
#include "shell/base/bodlg.h"

class QAction;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class QTreeWidget;
class QVBoxLayout;

// The extra-pay dialogs: the common part (a kind, a sum or hours, a subunit, analytics
// codes) edits a typical day's extra pay (class 38); a contract's extra pay (class 29) adds
// its date and remarks. The texts of the sum and the hours are views/schedule/lisatasurules.h: the
// sum shows two decimals or all four, takes up to four, and an empty sum or hours field is 0.
namespace qor {

class TBOButtonEdit;
class TDateEdit;

class TFDlgBaseLisatasuWnd : public TFBaseBODlgWnd {
  Q_OBJECT
 public:
  explicit TFDlgBaseLisatasuWnd(vix::opf::IBaseBO bo);

  TBOButtonEdit* CETasu = nullptr;
  QLineEdit* ESumma = nullptr;
  QLineEdit* ETooH = nullptr;
  TBOButtonEdit* CEYksus = nullptr;
  QWidget* pnlExtra = nullptr;
  QWidget* pnlAnal = nullptr;
  QTreeWidget* VTAnal = nullptr;
  QAction* ActAddAnal = nullptr;
  QAction* ActDelAnal = nullptr;
  QToolButton* BtnAddAnal = nullptr;
  QToolButton* BtnDelAnal = nullptr;

  // Store an extra-pay kind or a subunit (anything else clears the field) and show it.
  void SetTasuliik(const vix::opf::IBaseBO& tasuliik);
  void SetAllyksus(const vix::opf::IBaseBO& allyksus);
  // A code chosen by the analytics-code picker (on the extra pay's date for a contract's
  // extra pay, any allowed code otherwise) joins the codes; the focused code leaves them.
  void ActAddAnalExecute();
  void ActDelAnalExecute();
  void ReloadList() override;
  void SetIsReadOnly(bool readOnly) override;

 protected:
  TFDlgBaseLisatasuWnd(QString setupKey, vix::opf::IBaseBO bo);
  void InitWindow() override;
  void AfterFirstShow() override;
  void ClearControls() override;
  void BOToControls(const vix::opf::IBaseBO& bo) override;
  void ControlsToBO(const vix::opf::IBaseBO& bo) override;
  // The date of the code picker: none here.
  virtual vix::TIntDate CodeDate() const;

  QGridLayout* Grid = nullptr;         // the edits, a descendant adds its rows below
  QVBoxLayout* ExtraLayout = nullptr;  // pnlExtra's layout

 private:
  IBOLisatasuLiik tasu_;
  IBOAllyksus yksus_;
};

// A contract's extra pay: "&Kuupäev" (empty: no date) and "&Märkused".
class TFDlgBOLisatasuWnd : public TFDlgBaseLisatasuWnd {
  Q_OBJECT
 public:
  explicit TFDlgBOLisatasuWnd(vix::opf::IBaseBO bo);

  TDateEdit* DEDate = nullptr;
  QWidget* pnlMarkused = nullptr;
  QPlainTextEdit* MMarkus = nullptr;

 protected:
  void InitWindow() override;
  void ClearControls() override;
  void BOToControls(const vix::opf::IBaseBO& bo) override;
  void ControlsToBO(const vix::opf::IBaseBO& bo) override;
  vix::TIntDate CodeDate() const override;
};

}  // namespace qor
