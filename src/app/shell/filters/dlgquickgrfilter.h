#pragma once
#include "model/bofwd.h"
#include "shell/base/basedlg.h"
#include "views/filters/quickgrfilter.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;

// "Otsi Töölepingut...": the quick search of persons, contracts or contract annexes. The
// user fills in some fields (those the role shows) and gets an unsaved filter of the searched
// class that ANDs one condition per filled field (views/filters/quickgrfilter.h). The setting
// "Focused" keeps the first filled field, which takes the focus the next time.
namespace qor {

class TBOButtonEdit;
class TDateEdit;

class TFDlgQuickGrFilterWnd : public TFBaseDlg2BtnWnd {
  Q_OBJECT
 public:
  // Shows the dialog for class 1, 2 or 3 (`planConditions`: with the plan choice). OK gives
  // a new unsaved filter of the class (nullptr when nothing was filled), Cancel nullptr.
  // Another class raises vix::Exception "Tundmatu BO class: <id>" before any window opens.
  static IBOFilter CreateFilter(int classId, bool planConditions, QWidget* parent = nullptr);

  TFDlgQuickGrFilterWnd(int classId, bool planConditions, QWidget* parent = nullptr);

  QLineEdit *EENimi = nullptr, *EPNimi = nullptr, *EIKood = nullptr, *EKood = nullptr, *ETLNr = nullptr;
  TBOButtonEdit *CEAmet = nullptr, *CEYksus = nullptr;
  QComboBox *CBPlaan = nullptr, *CBTLDate = nullptr, *cbKoormus = nullptr;
  TDateEdit* DETLDate = nullptr;
  QDoubleSpinBox* SEKoormus = nullptr;

  // What the controls hold.
  TQuickGrFilterFields Fields() const;
  // The filter of the filled fields; nullptr when none is filled.
  IBOFilter GetFilter() const;

 protected:
  void InitWindow() override;
  // The field the user left last (kept in the settings), when it can take the focus.
  QWidget* FirstField() override;
  void LoadSettings(const vix::lib::ISetupStore& store) override;
  void SaveSettings(vix::lib::ISetupStore& store) override;

 private:
  void UpdateEnabled();
  int classId_;
  bool planConditions_;
  IBOAmet amet_;
  IBOAllyksus yksus_;
  QString focused_ = QStringLiteral("$");
};

}  // namespace qor
