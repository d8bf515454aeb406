#pragma once
#include "shell/lists/baselistdlg.h"

class QToolBar;

// The list-order dialog: the objects of a list, one row each in list order, moved up and
// down, added (from the objects of the list's class not in it yet, among the allowed ones
// when given) and removed. OK answers a new list of the same kind in the rows' order.
namespace qor {

class TFDlgOrderBOListWnd : public TFBaseListDlgWnd {
  Q_OBJECT
 public:
  explicit TFDlgOrderBOListWnd(QWidget* parent = nullptr);

  QToolBar* ToolBar = nullptr;
  QAction* ActMoveUp = nullptr;
  QAction* ActMoveDown = nullptr;
  QAction* ActAddItem = nullptr;
  QAction* ActDelItem = nullptr;

  // Shows the dialog modally over a copy of `list`; true with the reordered list in
  // `result` on OK, else false and nullptr.
  bool Execute(const vix::opf::IAnyBOList& list, const vix::opf::IAnyBOList& allowed, vix::opf::IAnyBOList& result);
  // The objects as the rows show them now.
  const vix::opf::IAnyBOList& Items() const { return items_; }

  bool GetIsTreeView() const override { return false; }
  void SetIsTreeView(bool) override {}
  // Shows the rows of the dialog's list (one per object, a hierarchy not expanded).
  void ReloadList() override;

  void ActMoveUpExecute();
  void ActMoveDownExecute();
  void ActAddItemExecute();
  void ActDelItemExecute();

 protected:
  void AfterFirstShow() override;
  void ActOKExecute() override;

 private:
  // The focused row, else the first selected one; -1 for none.
  int focusedRow() const;
  void move(int delta);

  vix::opf::IAnyBOList items_;
  vix::opf::IAnyBOList allowed_;
  vix::opf::IAnyBOList answer_;
};

}  // namespace qor
