#pragma once
#include "model/bofwd.h"
#include "shell/lists/dlgchildlist.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// The work-hours method (class 18) with its day parts, and the day part's own dialog
// (class 19).
namespace qor {

class TBOButtonEdit;
class TClockEdit;

// A day part: "&Liik" (an hour kind), "&Alates", "K&uni" and "Kestu&s" as clock edits. A
// start or end change sets the duration (a day added when the start is not earlier), a
// duration change sets the end; a duration of 0 (or 24:00) is stored as 1440.
class TFDlgBOToopaevaOsaWnd : public TFBaseBODlgWnd {
  Q_OBJECT
 public:
  explicit TFDlgBOToopaevaOsaWnd(vix::opf::IBaseBO bo);

  QLabel* LblLiik = nullptr;
  TBOButtonEdit* CELiik = nullptr;
  TClockEdit* EAlates = nullptr;
  TClockEdit* EKuni = nullptr;
  QLineEdit* EKestus = nullptr;

  void SetLiik(const vix::opf::IBaseBO& liik);
  // A clock changed: the duration follows.
  void EKellaaegChange();
  // The duration changed: the end follows.
  void EKestusChange();

 protected:
  void InitWindow() override;
  void AfterFirstShow() override;
  void ClearControls() override;
  void BOToControls(const vix::opf::IBaseBO& bo) override;
  void ControlsToBO(const vix::opf::IBaseBO& bo) override;

 private:
  IBOTootundideLiik liik_;
  bool showing_ = false;
};

// A work-hours method: "&Nimi", "&Meetod" (which month a shift's hours go to), how holiday
// hours of a shift partly on a holiday count, and its day parts ("Alates", "Kuni", "Nimi",
// "Kood" of the hour kind, "Kestus"), each edited by TFDlgBOToopaevaOsaWnd. The day parts
// are the method's child list: they are saved, or dropped, with the method.
class TFDlgBOTooHMeetodWnd : public TFBaseChildListDlgWnd {
  Q_OBJECT
 public:
  explicit TFDlgBOTooHMeetodWnd(vix::opf::IBaseBO bo);

  QLineEdit* ENimi = nullptr;
  QComboBox* CBMeetod = nullptr;
  QRadioButton* RBPyhaHKoik = nullptr;
  QRadioButton* RBPyhaHTapne = nullptr;

  int GetChildBOClass() const override;
  vix::opf::IAnyBOList GetList() override;

 protected:
  const TBOEditorClass* ChildEditor() const override;
  void AfterFirstShow() override;
  QString ChildText(const vix::opf::IBaseBO& child, int column) override;
  void ClearControls() override;
  void BOToControls(const vix::opf::IBaseBO& bo) override;
  void ControlsToBO(const vix::opf::IBaseBO& bo) override;
};

}  // namespace qor
