/*
 * Composes a list of objects in a modal dialog whose rows come from items_, a private list.
 * SetItems has to run before exec(), because it fills items_ and chooses where the columns come
 * from; the static Execute does both in that order. Adding and deleting change items_, reload the
 * rows, move the focus and then refresh which actions are enabled. OK puts a second copy into
 * answer_, which the caller reads after exec() returns.
 */
#include "shell/pickers/dlgcomposelist.h"

#include <QAction>
#include <QBoxLayout>
#include <QItemSelectionModel>
#include <QToolBar>
#include <QTreeView>

#include "lib/setup.h"
#include "opf/dm.h"
#include "shell/base/appcontext.h"
#include "shell/kit/treehelpers.h"
#include "shell/lists/vtcolumnmanager.h"
#include "shell/pickers/comndatadlg.h"

namespace qor {

using vix::opf::IAnyBOList;
using vix::opf::IBaseBO;

TDlgComposeListWnd::TDlgComposeListWnd(QWidget* parent)
    : TFBaseListDlgWnd(QStringLiteral("TDlgComposeListWnd"), parent) {
  setObjectName(QStringLiteral("DlgComposeListWnd"));
  setWindowTitle(QStringLiteral("Koosta nimekiri"));
  auto action = [this](const char* caption, QKeySequence key, const char* hint) {
    auto* a = new QAction(QString::fromUtf8(caption), this);
    a->setShortcut(key);
    a->setToolTip(QString::fromUtf8(hint));
    addAction(a);
    return a;
  };
  ActAdd = action("Lisa", QKeySequence(Qt::Key_Insert), "Lisa nimekirja");
  ActDel = action("Kustuta", QKeySequence(Qt::CTRL | Qt::Key_Delete), "Kustuta aktiivne rida nimekirjast");
  ToolBar = new QToolBar(PnlClient);
  ToolBar->setObjectName(QStringLiteral("ToolBar"));
  ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  ToolBar->addActions({ActAdd, ActDel});
  if (auto* layout = qobject_cast<QBoxLayout*>(PnlClient->layout())) layout->insertWidget(0, ToolBar);
  connect(ActAdd, &QAction::triggered, this, [this] { Guarded([this] { ActAddExecute(); }); });
  connect(ActDel, &QAction::triggered, this, [this] { Guarded([this] { ActDelExecute(); }); });
  ActOK->setText(QStringLiteral("OK"));
  // Captures the dialog, not the list, so each call gives the current items_, even after
  // ActDelExecute has put a new list in its place.
  ListProvider = [this](TFBaseDataDlgWnd&) { return items_; };
  resize(420, 360);
}

void TDlgComposeListWnd::SetItems(const IAnyBOList& list, TOnAddItemsClosure addItems) {
  items_ = list->NewEmpty();
  items_->AddList(list);
  addItems_ = std::move(addItems);
  answer_ = nullptr;
  // The class comes from the list's element GUID, not from its first object, so an empty list gets
  // its columns too.
  const int classId = vix::opf::BOClassIDOfGUID(items_->GetElementGUID());
  std::shared_ptr<vix::lib::ISetupStore> store;
  if (auto wnd = GetWndSetupStore()) store = wnd->GetSubStore(QStringLiteral("VTList"));
  // Without a settings store of the window a fresh one stands in, so the column manager is still
  // handed a store.
  if (!store) store = std::make_shared<vix::lib::TSetupStore>();
  if (std::unique_ptr<TVTColumnManager> manager = NewColumnManagerForClass(classId, store)) {
    manager->SetListProvider([this](TVTColumnManager&) { return items_; });
    SetColumnManager(std::move(manager));
  } else {
    SetupRegisterList(*this, classId);
    // Set after SetupRegisterList, so the rows come from items_ whatever provider that call leaves
    // behind.
    ListProvider = [this](TFBaseDataDlgWnd&) { return items_; };
  }
  UpdateActions();
}

IAnyBOList TDlgComposeListWnd::Execute(const IAnyBOList& list, const TOnAddItemsClosure& addItems, QWidget* parent) {
  if (!list) return nullptr;
  TDlgComposeListWnd dialog(parent);
  dialog.SetItems(list, addItems);
  if (dialog.exec() != QDialog::Accepted) return nullptr;
  return dialog.Answer();
}

IAnyBOList TDlgComposeListWnd::ExecuteForClass(int classId, QWidget* parent) {
  // The empty closure makes ActAddExecute offer the picker for the class.
  return Execute(GetDataManager().CreateListFor(vix::opf::BOClassGUID(classId)), {}, parent);
}

void TDlgComposeListWnd::InitWindow() {
  TFBaseListDlgWnd::InitWindow();
  ActIsTreeList->setVisible(false);
}

void TDlgComposeListWnd::AfterFirstShow() {
  TFBaseListDlgWnd::AfterFirstShow();
  ReloadList();
  if (VTList->model() && VTList->model()->rowCount() > 0) FocusNode(VTList, VTList->model()->index(0, 0));
  // Connected here because a Qt view gets a new selection model with each model set on it.
  // UniqueConnection prevents a second connection if this runs again; Qt supports that for member
  // functions but not for lambdas.
  connect(VTList->selectionModel(), &QItemSelectionModel::currentChanged, this, &TDlgComposeListWnd::UpdateActions,
          Qt::UniqueConnection);
  UpdateActions();
}

void TDlgComposeListWnd::SaveSettings(vix::lib::ISetupStore& store) {
  TFBaseListDlgWnd::SaveSettings(store);
  if (ColumnManager()) ColumnManager()->SaveSettings();
}

void TDlgComposeListWnd::UpdateActions() {
  ActDel->setEnabled(items_ && GetCurrentBO() != nullptr);
  ActOK->setEnabled(items_ && items_->GetCount() > 0);
}

void TDlgComposeListWnd::ActAddExecute() {
  if (!items_) return;
  IBaseBO focus;
  if (addItems_) {
    // The closure sees the list as composed so far. A null or empty answer leaves the rows and the
    // focus as they were.
    const IAnyBOList added = addItems_(items_);
    if (!added || added->GetCount() == 0) return;
    items_->AddList(added);
    focus = added->GetItem(0);
  } else {
    const IBaseBO chosen = PickBO(items_->GetElementGUID(), QString(), nullptr);
    if (!chosen || items_->Contains(chosen)) return;
    items_->AddBO(chosen);
    focus = chosen;
  }
  ReloadList();
  FocusListBO(focus);
  UpdateActions();
}

void TDlgComposeListWnd::ActDelExecute() {
  const IBaseBO bo = GetCurrentBO();
  if (!bo || !items_) return;
  // The position is taken before the removal, while the object can still be found, so the focus
  // can go to the row that moves into its place.
  int next = items_->IndexOf(bo);
  // A new list: the rows shown still read the old one until the reload.
  IAnyBOList rest = items_->NewEmpty();
  rest->AddList(items_);
  rest->Remove(bo);
  items_ = rest;
  ReloadList();
  // With three rows, deleting index 2 leaves two, and min(2, 1) focuses the new last row. Deleting
  // the only row gives -1, and nothing is focused.
  next = std::min(next, items_->GetCount() - 1);
  if (next >= 0) FocusListBO(items_->GetItem(next));
  UpdateActions();
}

void TDlgComposeListWnd::ActOKExecute() {
  if (!items_ || items_->GetCount() == 0) return;
  // Copied before the base class handles OK, since Execute reads the answer once exec() returns.
  // Being a separate list, it does not follow later changes to items_.
  answer_ = items_->NewEmpty();
  answer_->AddList(items_);
  TFBaseListDlgWnd::ActOKExecute();
}

}  // namespace qor
