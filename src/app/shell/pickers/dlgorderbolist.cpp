/*
 * Lets the user arrange the objects of a list by hand. Execute copies the list into items_ and
 * runs the dialog; moving, adding and deleting change items_, show it again through ReloadList and
 * then set the focus by object. Positions are indexes into items_, so the view has to keep one
 * flat row per object in list order. OK copies items_ into answer_, which Execute hands to the
 * caller.
 */
#include "shell/pickers/dlgorderbolist.h"

#include <QAction>
#include <QBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QToolBar>
#include <QTreeView>
#include <algorithm>

#include "shell/base/appcontext.h"
#include "shell/base/bopicker.h"
#include "shell/kit/treehelpers.h"
#include "shell/lists/bolistmodel.h"
#include "views/lists/listorder.h"

namespace qor {

using vix::opf::IAnyBOList;
using vix::opf::IBaseBO;

TFDlgOrderBOListWnd::TFDlgOrderBOListWnd(QWidget* parent)
    : TFBaseListDlgWnd(QStringLiteral("TFDlgOrderBOListWnd"), parent) {
  auto action = [this](const char* caption, QKeySequence key, const char* hint = nullptr) {
    auto* a = new QAction(QString::fromUtf8(caption), this);
    a->setShortcut(key);
    if (hint) a->setToolTip(QString::fromUtf8(hint));
    addAction(a);
    return a;
  };
  ActMoveUp = action("Liiguta üles", QKeySequence(Qt::CTRL | Qt::Key_Up));
  ActMoveDown = action("Liiguta alla", QKeySequence(Qt::CTRL | Qt::Key_Down));
  ActAddItem = action("Lisa", QKeySequence(Qt::CTRL | Qt::Key_Insert), "Lisa nimekirja");
  ActDelItem = action("Kustuta", QKeySequence(Qt::CTRL | Qt::Key_Delete), "Kustuta nimekirjast");
  ToolBar = new QToolBar(PnlClient);
  ToolBar->setObjectName(QStringLiteral("ToolBar"));
  ToolBar->addActions({ActMoveUp, ActMoveDown});
  ToolBar->addSeparator();
  ToolBar->addActions({ActAddItem, ActDelItem});
  if (auto* layout = qobject_cast<QBoxLayout*>(PnlClient->layout())) layout->insertWidget(0, ToolBar);
  // Several rows can be selected for deleting; moving still acts on the focused row alone.
  VTList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  VTList->header()->setSectionsClickable(false);  // the order is the user's, not a sort's
  connect(ActMoveUp, &QAction::triggered, this, [this] { Guarded([this] { ActMoveUpExecute(); }); });
  connect(ActMoveDown, &QAction::triggered, this, [this] { Guarded([this] { ActMoveDownExecute(); }); });
  connect(ActAddItem, &QAction::triggered, this, [this] { Guarded([this] { ActAddItemExecute(); }); });
  connect(ActDelItem, &QAction::triggered, this, [this] { Guarded([this] { ActDelItemExecute(); }); });
  ActOK->setText(QStringLiteral("OK"));
}

bool TFDlgOrderBOListWnd::Execute(const IAnyBOList& list, const IAnyBOList& allowed, IAnyBOList& result) {
  // Cleared first, so the caller gets nullptr with each false return, also when there is no list.
  result = nullptr;
  if (!list) return false;
  items_ = list->NewEmpty();
  items_->AddList(list);
  allowed_ = allowed;
  // The same dialog object can be executed again, and an answer from an earlier run must not count
  // for this one.
  answer_ = nullptr;
  // The rows are the dialog's own copy, not a list provider's.
  ListProvider = [this](TFBaseDataDlgWnd&) { return items_; };
  if (exec() != QDialog::Accepted || !answer_) return false;
  result = answer_;
  return true;
}

void TFDlgOrderBOListWnd::AfterFirstShow() {
  TFBaseListDlgWnd::AfterFirstShow();
  ActIsTreeList->setVisible(false);
  ReloadList();
  // Comes after ReloadList, as the row count is that of items_ only once the model has been given
  // the list.
  if (Model()->rowCount() > 0) FocusNode(VTList, Model()->index(0, 0));
  if (auto& dm = Session().DataManager; dm && items_) setWindowTitle(dm->GetClassCaption(items_->GetElementGUID()));
}

void TFDlgOrderBOListWnd::ReloadList() {
  // The focus is remembered as an object, not as a row number, because the same object may stand
  // at another row after the reload.
  const IBaseBO focused = GetFocusedBO(VTList);
  Model()->SetList(items_, false);
  if (focused) FocusListBO(focused);
}

int TFDlgOrderBOListWnd::focusedRow() const {
  const IBaseBO bo = GetFocusedBO(VTList);
  return bo && items_ ? items_->IndexOf(bo) : -1;
}

// Shared by both directions: delta is -1 for up and +1 for down. The target is not checked here:
// from row 0, up asks for -1, so MoveListItem has to refuse it by answering false, which ends the
// move before the reload.
void TFDlgOrderBOListWnd::move(int delta) {
  const int row = focusedRow();
  if (row < 0 || !MoveListItem(items_, row, row + delta)) return;
  const IBaseBO bo = items_->GetItem(row + delta);
  ReloadList();
  FocusListBO(bo);
}

void TFDlgOrderBOListWnd::ActMoveUpExecute() { move(-1); }
void TFDlgOrderBOListWnd::ActMoveDownExecute() { move(+1); }

void TFDlgOrderBOListWnd::ActAddItemExecute() {
  auto& dm = Session().DataManager;
  if (!dm || !items_) return;
  const IAnyBOList candidates = ListOrderCandidates(*dm, items_->GetElementGUID(), items_, allowed_);
  const IBaseBO chosen = PickBOFromList(candidates, {}, nullptr, nullptr);
  // Keeps each object in the list once; finding a row by its object, as focusedRow does, depends
  // on that.
  if (!chosen || items_->Contains(chosen)) return;
  // Goes in below the focused row: with row 2 focused it lands at index 3. With no focus, -1 + 1
  // makes it the first row.
  InsertListItem(items_, focusedRow() + 1, chosen);
  ReloadList();
  FocusListBO(chosen);
}

void TFDlgOrderBOListWnd::ActDelItemExecute() {
  // The objects are collected before anything is removed, because the selection belongs to the
  // rows that the reload replaces.
  std::vector<IBaseBO> selected;
  for (const QModelIndex& i : VTList->selectionModel()->selectedRows())
    if (IBaseBO bo = BOOfIndex(i)) selected.push_back(bo);
  // With nothing selected the focused row is the one deleted.
  if (selected.empty())
    if (IBaseBO bo = GetFocusedBO(VTList)) selected.push_back(bo);
  if (selected.empty()) return;
  int next = focusedRow();
  for (const IBaseBO& bo : selected) items_->Remove(bo);
  ReloadList();
  // Of five rows with 3 and 4 selected and 4 focused, three remain, and min(4, 2) focuses the last
  // one. An emptied list gives -1 and no focus.
  next = std::min(next, items_->GetCount() - 1);
  if (next >= 0) FocusListBO(items_->GetItem(next));
}

void TFDlgOrderBOListWnd::ActOKExecute() {
  // Filled before the base class handles OK, because Execute treats a missing answer as a cancel.
  answer_ = items_->NewEmpty();
  answer_->AddList(items_);
  TFBaseListDlgWnd::ActOKExecute();
}

}  // namespace qor
