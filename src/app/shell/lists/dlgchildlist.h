#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "shell/base/bodlg.h"
#include "views/lists/childlistcmds.h"

class QAction;
class QMenu;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

// The edit dialog of an owner with a list of children that the user edits with it (a
// person and its contracts, a work-hours method and its day parts, a typical day and its
// activities, a grouping and its sub-groups ...): the owner's controls in PnlMain, below
// them the children in VTList with the commands "Lisa" (Ctrl+Insert), "Klooni", "Muuda"
// (F2, double click) and "Kustuta" (Ctrl+Delete) on the tool bar and the list's pop-up menu.
//
// A descendant supplies its controls in PnlMain (with ClearControls, BOToControls and
// ControlsToBO as any edit dialog), the children (GetList), their class (GetChildBOClass),
// the columns (SetListColumns) and the cell texts (ChildText); nested children come from
// ChildNodes. Each child opens in its class's editor (ChildEditor: the registered editor
// of the class; none disables add, clone and edit) with EditBOEx and the check on. What the
// commands do to the list is views/lists/childlistcmds.h: a child list of the owner waits for the
// owner's save, the children of another list are saved and deleted at once.
namespace qor {

class TFBaseChildListDlgWnd : public TFBaseBODlgWnd {
  Q_OBJECT
 public:
  TFBaseChildListDlgWnd(QString setupKey, vix::opf::IBaseBO bo);
  ~TFBaseChildListDlgWnd() override;

  QWidget* PnlMain = nullptr;
  QWidget* PnlToolbar = nullptr;
  QToolButton* BtnAdd = nullptr;
  QToolButton* BtnEdit = nullptr;
  QToolButton* BtnDel = nullptr;
  QTreeWidget* VTList = nullptr;
  QMenu* PopMList = nullptr;
  QAction* ActAddChild = nullptr;
  QAction* ActEdiChild = nullptr;
  QAction* ActDelChild = nullptr;
  QAction* ActClone = nullptr;

  // The class id of the children.
  virtual int GetChildBOClass() const = 0;
  // The child of the focused row; nullptr when none.
  vix::opf::IBaseBO FocusedChild() const;
  // Focuses the row of `child` (nothing when it is not shown).
  void FocusChild(const vix::opf::IBaseBO& child);
  // The list's rows again, the focused child kept (a child no longer listed: the row now in
  // its place).
  void ReloadList() override;

  virtual void ActAddChildExecute();
  virtual void ActCloneExecute();
  virtual void ActEdiChildExecute();
  virtual void ActDelChildExecute();
  // The commands' enabled states from the object, the focus and the editor.
  virtual void UpdateActions();
  void SetIsReadOnly(bool readOnly) override;

 protected:
  void InitWindow() override;
  void ClearControls() override;
  // Runs a command on the children (through Guarded): a child whose row another user
  // deleted meanwhile (vix::opf::GoneObjectOf) leaves the list (DropGoneChild) before the
  // user reads why.
  void GuardedOnChildren(const std::function<void()>& command);
  // Takes a child whose row is gone off the list as it was read, without a delete for the
  // owner's save, and shows the rows again.
  virtual void DropGoneChild(const vix::opf::IBaseBO& child);
  // After a command (its editor, its question, its reload): the keys go to the list again,
  // whose current row the command left shown, and the commands follow that row.
  void BackToList();
  // GuardedOnChildren, then BackToList: how the list's commands run.
  void RunOnChildren(const std::function<void()>& command);
  // The child editor: the registered editor of GetChildBOClass; nullptr when none.
  virtual const TBOEditorClass* ChildEditor() const;
  // The child class changed (a dialog with several child lists): the child editor is looked
  // up again and the commands follow it.
  void ChildClassChanged();
  // Column captions, widths (-1: takes the rest) and right-aligned columns.
  struct TListColumn {
    QString Caption;
    int Width = -1;
    bool RightAligned = false;
  };
  void SetListColumns(const std::vector<TListColumn>& columns);
  // Presets the child editor's dialog before it shows (nothing here).
  virtual void SetupChildEditor(IBOEditDialog& dialog);
  // The text of a child's column.
  virtual QString ChildText(const vix::opf::IBaseBO& child, int column) = 0;
  // The children of a child shown below its row (expanded); nullptr: none.
  virtual vix::opf::IAnyBOList ChildNodes(const vix::opf::IBaseBO& child);
  // The commands over the list; descendants may set EditorPlacesChild.
  TChildListCommands& Commands() { return *commands_; }

  QVBoxLayout* MainLayout = nullptr;  // PnlMain's layout

 private:
  void addRows(QTreeWidgetItem* parent, const vix::opf::IAnyBOList& list, const vix::opf::IBaseBO& focused);
  // Edits a new child (or a copy) and shows it focused when it was confirmed.
  void addEdited(const vix::opf::IBaseBO& child);
  std::unique_ptr<TChildListCommands> commands_;
  const TBOEditorClass* editor_ = nullptr;
  std::vector<TListColumn> columns_;
  std::vector<vix::opf::IBaseBO> rows_;  // the child of each row, by the row's index in UserRole
};

// The child list of nested time items (typical days, template-schedule days): the columns
// "Alates", "Kuni" (right-aligned), "Nimi" (202; the tree's column) and "Kestus"
// (right-aligned); an item's children below it, expanded. The item editors place a confirmed
// item into the owner's lists themselves, so add and clone only show it.
class TFBaseTooHItemsDlgWnd : public TFBaseChildListDlgWnd {
  Q_OBJECT
 public:
  TFBaseTooHItemsDlgWnd(QString setupKey, vix::opf::IBaseBO bo);

 protected:
  // "Alates" and "Kuni" the clocks of AlgMinutVahetusest and LopMinutVahetusest, "Nimi" the
  // work type's name, "Kestus" in the user's time format.
  QString ChildText(const vix::opf::IBaseBO& child, int column) override;
  vix::opf::IAnyBOList ChildNodes(const vix::opf::IBaseBO& child) override;
  // The columns of the time items, "Nimi" the tree's column, and the item editors placing
  // a confirmed item (as after construction).
  void ShowTooHItemColumns();
};

}  // namespace qor
