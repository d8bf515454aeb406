#pragma once
#include "shell/lists/dlgchildlist.h"

class QLabel;
class QLineEdit;

// The grouping dialog (class 43): "&Nimi" (ENimi) and the subgroups (class 44) in the one
// column "Alamgrupp". Subgroups are not deleted here; editing one renames it
// (RenameAlamgrupp, views/registers/grupprename.h). New subgroups come from the month window's
// grouping commands.
namespace qor {

class TFDlgBOGruppWnd : public TFBaseChildListDlgWnd {
  Q_OBJECT
 public:
  explicit TFDlgBOGruppWnd(const vix::opf::IBaseBO& bo);

  QLabel* LblNimi = nullptr;
  QLineEdit* ENimi = nullptr;

  int GetChildBOClass() const override;
  vix::opf::IAnyBOList GetList() override;
  // The base's states; delete is never enabled, edit with a focused subgroup.
  void UpdateActions() override;
  // Renames the focused subgroup and shows the list again.
  void ActEdiChildExecute() override;
  void SetIsReadOnly(bool readOnly) override;

 protected:
  void ClearControls() override;
  void BOToControls(const vix::opf::IBaseBO& bo) override;
  void ControlsToBO(const vix::opf::IBaseBO& bo) override;
  QString ChildText(const vix::opf::IBaseBO& child, int column) override;
};

}  // namespace qor
