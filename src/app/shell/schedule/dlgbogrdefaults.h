#pragma once
#include "shell/schedule/dlgtoohitem.h"

class QComboBox;
class QGroupBox;

// The entry-defaults dialog (class 42): the time item's controls with the three modes of
// the defaults beside what they govern: cbYksus (group gbYksus) the subunit's, cbTasu
// (group gbTasu) the pay type's and cbAnal (on the analytics panel) the codes'. The values
// and modes are TGrDefaultsRules (views/schedule/grdefaultsrules.h).
namespace qor {

class TGrDefaultsRules;

class TFDlgBOGrDefaultsWnd : public TFDlgTooHItemWnd {
  Q_OBJECT
 public:
  explicit TFDlgBOGrDefaultsWnd(const vix::opf::IBaseBO& bo);

  QGroupBox* gbYksus = nullptr;
  QComboBox* cbYksus = nullptr;
  QGroupBox* gbTasu = nullptr;
  QComboBox* cbTasu = nullptr;
  QComboBox* cbAnal = nullptr;

  TGrDefaultsRules& DefaultsRules() const;

 protected:
  void ControlsToBO(const vix::opf::IBaseBO& bo) override;
  void ShowValues() override;
};

}  // namespace qor
