#pragma once
#include <vector>

#include "shell/lists/baselistdlg.h"

class QToolBar;
class QToolButton;

// The register windows: every register of business objects in one modal window with its
// navigation, add, clone, edit, delete and refresh actions, enabled by the user's rights and
// by whether the class has an editor; and the categorised register, whose members are shown
// under their categories.
namespace qor {

struct TBOEditorClass;

class TFDlgShowBOListWnd : public TFBaseListDlgWnd {
  Q_OBJECT
 public:
  explicit TFDlgShowBOListWnd(QWidget* parent = nullptr);

  QToolBar* ToolBar = nullptr;
  QToolButton* BtnFind = nullptr;
  QAction* ActGoToFirst = nullptr;
  QAction* ActGoToPrev = nullptr;
  QAction* ActGoToNext = nullptr;
  QAction* ActGoToLast = nullptr;
  QAction* ActAdd = nullptr;
  QAction* ActEdit = nullptr;
  QAction* ActDelete = nullptr;
  QAction* ActRefresh = nullptr;
  QAction* ActKlooni = nullptr;
  // pmiFindStarting, pmiFindContains, pmiFilterStarting, pmiFilterContains (tags 0..3).
  std::vector<QAction*> SearchModeItems;

  int ClassId() const { return classId_; }
  const TBOEditorClass* EditorClass() const { return editor_; }
  // The actions' enabled states from the focus, the rights and the editor.
  virtual void UpdateActions();

  virtual void ActAddExecute();
  virtual void ActKlooniExecute();
  virtual void ActEditExecute();
  virtual void ActDeleteExecute();
  // "Värskenda nimekirja" (F5): the list asked again (ReadListAgain, ReloadList), its objects
  // as the database holds them now (the register lists read their objects again); an object
  // with unsaved changes or open in an editor keeps its own. The current row stays on its
  // object wherever that now stands, a neighbour taking its place only when its row is gone
  // (shell/lists/keptrowview.h).
  void RefreshList();
  // The row goes and the actions follow the focus that took its place.
  void DropGoneBO(const vix::opf::IBaseBO& bo) override;

 protected:
  void AfterFirstShow() override;
  // What "Värskenda nimekirja" reads before the list is shown again: a window whose list is
  // not the list provider's own (a search's result) reads it here. Nothing by default.
  virtual void ReadListAgain() {}
  // The edit of a focused object (an editor exists), and what the edit updates.
  virtual bool CanEditFocused();
  // After a command (its editor, its question, its reload): the keys go to the list again,
  // whose current row the command left shown, and the actions follow that row.
  void BackToList();
  void SetSearchType(int mode);

  int classId_ = -1;
  QMetaObject::Connection currentConnection_;  // the list's current-row signal
  QMetaObject::Connection layoutConnection_;   // the list's sort
  const TBOEditorClass* editor_ = nullptr;

 private:
  QModelIndex firstVisible() const;
  QModelIndex lastVisible() const;
  void goTo(const QModelIndex& index);
  // Edits a new object or a clone: saved, the list is reloaded with it focused; else it is
  // emptied.
  void editUnsaved(const vix::opf::IBaseBO& bo);
};

}  // namespace qor
