#pragma once
#include <array>
#include <memory>

#include "shell/registers/dlgboregister.h"
#include "views/security/sysroledlg.h"

class QCheckBox;
class QGroupBox;
class QSpinBox;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// The role dialog "Kasutaja roll" (class 30): the name, and the pages "Õigused" (the seven
// rights and the days back), "Andmeväljad" (the employee fields the role shows) and
// "Aruanded" (the reports it may run). The rules live in TSysRoleDlgRules; the widgets show
// them and hand every click to them.
namespace qor {

class TFDlgBOSysRoleWnd : public TFDlgBORegisterWnd {
  Q_OBJECT
 public:
  explicit TFDlgBOSysRoleWnd(vix::opf::IBaseBO bo);

  QTabWidget* PCCats = nullptr;
  QWidget* TabSOigused = nullptr;
  QWidget* TabSValjad = nullptr;
  QWidget* TabSReport = nullptr;
  QGroupBox* GBGraafik = nullptr;
  QGroupBox* GBLisaT = nullptr;
  QGroupBox* GBMisc = nullptr;
  // By TSysRoleDlgRules::TBox: ChBGrSisest, ChBGrPlaan, ChBGrLukku, ChBLTNaeb, ChBLTEdit,
  // ChBTLepHaldus, ChBTyypGO, ChBImport, ChBExport.
  std::array<QCheckBox*, TSysRoleDlgRules::BoxCount> Boxes{};
  QSpinBox* EGrEditDays = nullptr;
  QTreeWidget* VTValjad = nullptr;
  QTreeWidget* VTReports = nullptr;

  const TSysRoleDlgRules& Rules() const { return *rules_; }

 protected:
  void InitWindow() override;
  void ClearControls() override;
  void BOToControls(const vix::opf::IBaseBO& bo) override;
  void ControlsToBO(const vix::opf::IBaseBO& bo) override;
  void AfterFirstShow() override;

 private:
  void BuildRightsPage();
  void ShowRules();
  void FillReports();
  void BoxClicked(TSysRoleDlgRules::TBox box);
  void FieldChanged(QTreeWidgetItem* item);
  void ReportChanged(QTreeWidgetItem* item);

  std::unique_ptr<TSysRoleDlgRules> rules_;
  bool showing_ = false;
};

}  // namespace qor
