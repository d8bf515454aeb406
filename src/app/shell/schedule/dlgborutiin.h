#pragma once
#include "shell/edits/hotkeyedit.h"
#include "shell/lists/dlgchildlist.h"

class QLabel;
class QLineEdit;

// The entry-routine dialog (class 46): "&Nimi", the hot key "&Kiirklahv" (a shortcut edit,
// shell/edits/hotkeyedit.h, over the stored shortcut word, views/schedule/hotkeys.h) and the
// activities (class 47) with the columns "Nr" (zOrder) and "Kirjeldus" (the activity's
// caption). OK after the base check refuses a shortcut that another action of the main
// window (the top-level widget named "TFQORMainWnd") has.
namespace qor {

class TFDlgBORutiinWnd : public TFBaseChildListDlgWnd {
  Q_OBJECT
 public:
  explicit TFDlgBORutiinWnd(const vix::opf::IBaseBO& bo);

  QLabel* LblNimi = nullptr;
  QLineEdit* ENimi = nullptr;
  QLabel* LblHotKey = nullptr;
  THotKeyEdit* EHotKey = nullptr;

  int GetChildBOClass() const override;
  vix::opf::IAnyBOList GetList() override;
  void SetIsReadOnly(bool readOnly) override;
  // The shortcut word the edit shows (0: none).
  std::uint16_t HotKeyWord() const;

 protected:
  void ClearControls() override;
  void BOToControls(const vix::opf::IBaseBO& bo) override;
  void ControlsToBO(const vix::opf::IBaseBO& bo) override;
  // The base check, then the hot-key check over the main window's actions.
  bool ValidateBO(const vix::opf::IBaseBO& bo) override;
  QString ChildText(const vix::opf::IBaseBO& child, int column) override;
};

}  // namespace qor
