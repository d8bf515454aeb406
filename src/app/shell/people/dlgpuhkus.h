#pragma once
#include "shell/base/bodlg.h"
#include "shell/edits/controlsfwd.h"

#ifndef Q_MOC_RUN
#include "model/enums.h"
#include "views/people/absencedays.h"
#endif

// The editors of a person's absences and recorded vacation balance: the vacation (class 40)
// and sick leave (41) with their kind, dates, day count and code; the balance (48) with its
// date and days. The day count follows the dates by TAbsenceDays.
namespace qor {

class TFDlgBOPuhkusWnd : public TFBaseBODlgWnd {
  Q_OBJECT
 public:
  explicit TFDlgBOPuhkusWnd(const vix::opf::IBaseBO& bo);
  // The editor class: the dialog with the absences' own EditBO (EditAbsence), which asks
  // whether an absence over days that hold work replaces them.
  static TBOEditorClass EditorClass();

  TBOButtonEdit* CELiik = nullptr;
  TDateEdit* DEAlgD = nullptr;
  TDateEdit* DELopD = nullptr;
  // The pickers in place of the date edits under the user's option "DEC"; else nullptr.
  QDateEdit* DPAlgD = nullptr;
  QDateEdit* DPLopD = nullptr;
  QSpinBox* SEPaevi = nullptr;
  QLineEdit* EKood = nullptr;

  // Stores and shows the work type (another class clears it).
  void SetLiik(const vix::opf::IBaseBO& liik);
  const vix::opf::IBaseBO& Liik() const { return liik_; }

 protected:
  TFDlgBOPuhkusWnd(QString setupKey, const vix::opf::IBaseBO& bo, TTegevuseLiik kind);
  void InitWindow() override;
  void ClearControls() override;
  void BOToControls(const vix::opf::IBaseBO& bo) override;
  void ControlsToBO(const vix::opf::IBaseBO& bo) override;
  // Shows the day rules' dates and count.
  void ShowValues() override;

 private:
  vix::TIntDate AlgD() const;
  vix::TIntDate LopD() const;

  TTegevuseLiik kind_;
  vix::opf::IBaseBO liik_;
  TAbsenceDays days_;
};

class TFDlgBOHaiguslehtWnd : public TFDlgBOPuhkusWnd {
  Q_OBJECT
 public:
  explicit TFDlgBOHaiguslehtWnd(const vix::opf::IBaseBO& bo);
  static TBOEditorClass EditorClass();
};

class TFDlgBOPuhkuseSaldoWnd : public TFBaseBODlgWnd {
  Q_OBJECT
 public:
  explicit TFDlgBOPuhkuseSaldoWnd(const vix::opf::IBaseBO& bo);

  TDateEdit* DEKuupaev = nullptr;
  QDoubleSpinBox* SESaldo = nullptr;

 protected:
  void InitWindow() override;
  void ClearControls() override;
  void BOToControls(const vix::opf::IBaseBO& bo) override;
  void ControlsToBO(const vix::opf::IBaseBO& bo) override;
};

}  // namespace qor
