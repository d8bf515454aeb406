#pragma once
#include <memory>

#include "shell/registers/dlgboregister.h"
#include "views/security/sysuserdlg.h"

class QAction;
class QComboBox;
class QTreeWidget;

// The user dialog "Kasutaja" (class 24): user name, password, role, what the user may see,
// the subunits he may assign and the analytics classes he may enter. The rules live in
// TSysUserDlgRules; its runner (EditorClass) words the server's refusals of user
// management.
namespace qor {

class TFDlgBOSysUserWnd : public TFDlgBORegisterWnd {
  Q_OBJECT
 public:
  explicit TFDlgBOSysUserWnd(vix::opf::IBaseBO bo);
  // The editor of class 24 with its own runner (EditSysUser).
  static TBOEditorClass EditorClass();

  QLineEdit* EParool = nullptr;
  TBOButtonEdit* CERoll = nullptr;
  TBOButtonEdit* CEFilter = nullptr;
  QTreeWidget* VTYksused = nullptr;
  QComboBox* cbAnal = nullptr;
  QTreeWidget* vtAnal = nullptr;
  QAction* ActAddAY = nullptr;
  QAction* ActDelAY = nullptr;
  QAction* ActAddAnal = nullptr;
  QAction* ActDelAnal = nullptr;

  // The window-free half (the tests set the user filter dialog's stand-in here).
  TSysUserDlgRules& Rules() { return *rules_; }

 protected:
  void InitWindow() override;
  void ClearControls() override;
  void BOToControls(const vix::opf::IBaseBO& bo) override;
  void ControlsToBO(const vix::opf::IBaseBO& bo) override;
  void AfterFirstShow() override;

 private:
  void ShowRules();
  static int FocusedRow(const QTreeWidget* tree);

  std::unique_ptr<TSysUserDlgRules> rules_;
};

}  // namespace qor
