/*
 * Builds a compound condition as a tree of groups and single conditions. The model holds the
 * nodes, and the tree widget is a picture of it that ShowRows rebuilds, with paths of child
 * indexes linking the two. Adding, editing and deleting follow one order: change the model, redraw
 * the rows, put the focus back, which also updates the actions. A group is built or edited in a
 * nested dialog of this same class, whose result becomes one node here. TFDlgBuildUserFilterWnd
 * fills in the objects and properties for user filters and hands back the finished expression.
 */
#include "shell/filters/dlgbuildfilter.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QTreeWidget>

#include "shell/filters/dlgfiltritingimus.h"

namespace qor {

using vix::opf::fnkAND;
using vix::opf::fnkOR;
using vix::opf::IFilterNodePtr;

TFBaseDlgBuildFilterWnd::TFBaseDlgBuildFilterWnd(QWidget* parent, QString setupKey)
    : TFBaseDlg2BtnWnd(std::move(setupKey), parent) {
  setObjectName(QStringLiteral("FBaseDlgBuildFilterWnd"));
  setWindowTitle(QStringLiteral("Komplekstingimus"));
  // The dialog is the parent of each action and deletes it; addAction also makes the action belong
  // to the window itself, not just to a button or menu.
  auto action = [this](const char* caption, const char* name) {
    auto* a = new QAction(QString::fromUtf8(caption), this);
    a->setObjectName(QString::fromLatin1(name));
    addAction(a);
    return a;
  };
  ActAddItem = action("Lisa tingimus", "ActAddItem");
  ActAddExp = action("Lisa komplekstingimus", "ActAddExp");
  ActEdiExp = action("Muuda komplekstingimust", "ActEdiExp");
  ActDelItem = action("Kustuta tingimus", "ActDelItem");

  auto* v = new QVBoxLayout(PnlClient);
  v->setContentsMargins(0, 6, 0, 6);
  auto* bar = ToolBarRow = new QHBoxLayout;
  CBItemOp = new QComboBox(PnlClient);
  CBItemOp->setObjectName(QStringLiteral("CBItemOp"));
  // The position in this list is stored as ItemOp, so the captions must keep the order of the op
  // values.
  CBItemOp->addItems(BuildFilterItemOpCaptions());
  LabItemOp = FocusLabel(QStringLiteral("&Täidetud on"), CBItemOp, PnlClient);
  bar->addWidget(LabItemOp);
  bar->addWidget(CBItemOp);
  PopMAddKind = new QMenu(this);
  PopMAddKind->addActions({ActAddItem, ActAddExp});
  BtnAddItem = new QToolButton(PnlClient);
  BtnAddItem->setObjectName(QStringLiteral("BtnAddItem"));
  BtnAddItem->setDefaultAction(ActAddItem);
  BtnAddItem->setMenu(PopMAddKind);
  BtnAddItem->setPopupMode(QToolButton::MenuButtonPopup);
  BtnDelItem = new QToolButton(PnlClient);
  BtnDelItem->setObjectName(QStringLiteral("BtnDelItem"));
  BtnDelItem->setDefaultAction(ActDelItem);
  bar->addWidget(BtnAddItem);
  bar->addWidget(BtnDelItem);
  bar->addStretch(1);
  v->addLayout(bar);
  VTList = new QTreeWidget(PnlClient);
  VTList->setObjectName(QStringLiteral("VTList"));
  VTList->setHeaderHidden(true);
  VTList->setColumnCount(1);
  VTList->setContextMenuPolicy(Qt::CustomContextMenu);
  v->addWidget(VTList, 1);
  PMListOps = new QMenu(this);
  // The menus and the tool buttons share the same actions, so enabling or disabling one in
  // UpdateActions shows in both places.
  PMListOps->addActions({ActAddItem, ActEdiExp, ActDelItem});

  connect(ActAddItem, &QAction::triggered, this, [this] { Guarded([this] { ActAddItemExecute(); }); });
  connect(ActAddExp, &QAction::triggered, this, [this] { Guarded([this] { ActAddExpExecute(); }); });
  connect(ActEdiExp, &QAction::triggered, this, [this] { Guarded([this] { ActEdiExpExecute(); }); });
  connect(ActDelItem, &QAction::triggered, this, [this] { Guarded([this] { ActDelItemExecute(); }); });
  connect(CBItemOp, &QComboBox::currentIndexChanged, this, [this](int i) {
    model_.ItemOp = i;
    UpdateActions();
  });
  connect(VTList, &QTreeWidget::currentItemChanged, this, [this] { UpdateActions(); });
  connect(VTList, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PMListOps->popup(VTList->viewport()->mapToGlobal(at)); });
  resize(520, 320);
  // During construction this call reaches this class's version even when a derived dialog is being
  // built, so a derived UpdateActions takes effect only with a later call.
  UpdateActions();
}

TFBaseDlgBuildFilterWnd::~TFBaseDlgBuildFilterWnd() = default;

void TFBaseDlgBuildFilterWnd::InitWindow() {
  TFBaseDlg2BtnWnd::InitWindow();
  // A query set beforehand is kept, as in a nested dialog, which asks the dialog that opened it. A
  // dialog without one asks its own AllowsNamedConditions.
  if (!NamedConditionsQuery) NamedConditionsQuery = [this] { return AllowsNamedConditions(); };
  SetItemOp(model_.ItemOp);
  UpdateActions();
}

void TFBaseDlgBuildFilterWnd::SetItemOp(int op) {
  model_.ItemOp = op;
  // The signal would write ItemOp and update the actions again. The explicit call below also
  // covers the case where the index stays the same and no signal would come.
  const QSignalBlocker block(CBItemOp);
  CBItemOp->setCurrentIndex(op);
  UpdateActions();
}

void TFBaseDlgBuildFilterWnd::LoadExpression(const IFilterNodePtr& node) {
  model_.LoadExpression(node);
  // The model works out ItemOp from the node, so the combo box can be set only after the model has
  // loaded it.
  SetItemOp(model_.ItemOp);
  ShowRows();
  if (model_.Count() > 0) FocusPath({0});
}

void TFBaseDlgBuildFilterWnd::ShowRows() {
  // Clearing deletes the items and with them the focus, so a caller that needs the focused place
  // takes its path before this and calls FocusPath after it.
  VTList->clear();
  for (const IFilterNodePtr& node : model_.Items()) AddRow(nullptr, node);
  VTList->expandAll();
  UpdateActions();
}

void TFBaseDlgBuildFilterWnd::AddRow(QTreeWidgetItem* parent, const IFilterNodePtr& node) {
  auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(VTList);
  item->setText(0, node->GetNodeText());
  item->setToolTip(0, item->text(0));
  // Only AND and OR nodes get child rows. The children are added in the order of the node, which
  // is what lets one path serve both the tree and the model.
  if (node->GetKind() == fnkAND || node->GetKind() == fnkOR)
    for (int i = 0; i < node->GetCount(); ++i) AddRow(item, node->GetChild(i));
}

TBuildFilterPath TFBaseDlgBuildFilterWnd::FocusedPath() const {
  TBuildFilterPath path;
  // Climbs from the current item to the top and puts each index in front: the second child of the
  // third top row gives {2, 1}. Without a current item the path is empty.
  for (QTreeWidgetItem* item = VTList->currentItem(); item; item = item->parent())
    path.insert(path.begin(), item->parent() ? item->parent()->indexOfChild(item) : VTList->indexOfTopLevelItem(item));
  return path;
}

QTreeWidgetItem* TFBaseDlgBuildFilterWnd::ItemOfPath(const TBuildFilterPath& path) const {
  QTreeWidgetItem* item = nullptr;
  // A missing row gives null and the deeper levels keep it null, so a path that no longer fits
  // finds nothing, as does an empty one.
  for (size_t level = 0; level < path.size(); ++level)
    item = level == 0 ? VTList->topLevelItem(path[0]) : (item ? item->child(path[level]) : nullptr);
  return item;
}

void TFBaseDlgBuildFilterWnd::FocusPath(const TBuildFilterPath& path) {
  if (QTreeWidgetItem* item = ItemOfPath(path)) {
    VTList->setCurrentItem(item);
    item->setSelected(true);
  }
  // Called even when no row was found, so the actions match whatever has the focus now.
  UpdateActions();
}

void TFBaseDlgBuildFilterWnd::UpdateActions() {
  const TBuildFilterPath path = FocusedPath();
  ActEdiExp->setEnabled(model_.CanEdit(path));
  ActDelItem->setEnabled(model_.CanDelete(path));
  ActOK->setEnabled(model_.OKAllowed());
}

std::unique_ptr<TFDlgFiltriTingimusWnd> TFBaseDlgBuildFilterWnd::NewConditionDialog() {
  auto dialog = std::make_unique<TFDlgFiltriTingimusWnd>(NamedConditions(), this);
  // The condition dialog gets the same callbacks, so it offers the objects and properties of this
  // dialog.
  dialog->FOnGetMainObj = OnGetMainObjects;
  dialog->FOnGetObjProps = OnGetObjectProps;
  return dialog;
}

std::unique_ptr<TFBaseDlgBuildFilterWnd> TFBaseDlgBuildFilterWnd::NewNestedDialog() {
  // The nested dialog is of the base class even when a derived dialog opens it, so it has the
  // condition tree without the derived controls. Its query captures this dialog, which must
  // outlive it; the Execute methods ensure that by holding it in a local variable.
  auto dialog = std::make_unique<TFBaseDlgBuildFilterWnd>(this);
  dialog->OnGetMainObjects = OnGetMainObjects;
  dialog->OnGetObjectProps = OnGetObjectProps;
  dialog->NamedConditionsQuery = [this] { return NamedConditions(); };
  return dialog;
}

void TFBaseDlgBuildFilterWnd::ActAddItemExecute() {
  std::unique_ptr<TFDlgFiltriTingimusWnd> dialog = NewConditionDialog();
  if (dialog->exec() != QDialog::Accepted) return;
  const int index = model_.Add(dialog->GetFilterTerm());
  ShowRows();
  FocusPath({index});
}

void TFBaseDlgBuildFilterWnd::ActAddExpExecute() {
  std::unique_ptr<TFBaseDlgBuildFilterWnd> dialog = NewNestedDialog();
  // An AND group directly inside an AND says no more than its items would on their own, so the new
  // group starts from the other choice.
  dialog->SetItemOp(TBuildFilterModel::OtherItemOp(model_.ItemOp));
  if (dialog->exec() != QDialog::Accepted) return;
  const IFilterNodePtr node = dialog->BuildExpression();
  // An accepted dialog can still give no expression, and then there is nothing to add.
  if (!node) return;
  const int index = model_.Add(node);
  ShowRows();
  FocusPath({index});
}

void TFBaseDlgBuildFilterWnd::ActEdiExpExecute() {
  const TBuildFilterPath path = FocusedPath();
  if (!model_.CanEdit(path)) return;
  std::unique_ptr<TFBaseDlgBuildFilterWnd> dialog = NewNestedDialog();
  dialog->LoadExpression(model_.NodeAt(path));  // a copy: a cancelled dialog changes nothing
  if (dialog->exec() != QDialog::Accepted) return;
  const IFilterNodePtr node = dialog->BuildExpression();
  if (!node) return;
  // The new node takes the place of the old one, so the path read before the dialog opened still
  // leads to it after the redraw.
  model_.Replace(path, node);
  ShowRows();
  FocusPath(path);
}

void TFBaseDlgBuildFilterWnd::ActDelItemExecute() {
  const TBuildFilterPath path = FocusedPath();
  if (!model_.CanDelete(path)) return;
  model_.Delete(path);
  ShowRows();
  // The focus goes to the top row at the same position, or to the last one: deleting row 2 of
  // three leaves two, and min(2, 1) gives 1. After a deletion inside a group, path[0] is the top
  // row that contained it. Reading path[0] relies on CanDelete refusing an empty path.
  if (model_.Count() > 0) FocusPath({std::min(path[0], model_.Count() - 1)});
}

void TFBaseDlgBuildFilterWnd::ActOKExecute() {
  // An expression the model does not allow stops here, before the base handles OK.
  if (!model_.OKAllowed()) return;
  TFBaseDlg2BtnWnd::ActOKExecute();
}

// -- TFDlgBuildUserFilterWnd

TFDlgBuildUserFilterWnd::TFDlgBuildUserFilterWnd(QWidget* parent)
    : TFBaseDlgBuildFilterWnd(parent, QStringLiteral("TFDlgBuildUserFilterWnd")) {
  setObjectName(QStringLiteral("FDlgBuildUserFilterWnd"));
  setWindowTitle(QStringLiteral("Kautaja filter"));
  OnGetMainObjects = [](TFilterMainObjects& objects) { objects = UserFilterMainObjects(); };
  OnGetObjectProps = [](TFilterMainObject mo, TFilterObjProperties& props) { props = UserFilterProperties(mo); };
}

bool TFDlgBuildUserFilterWnd::Execute(const IFilterNodePtr& node, IFilterNodePtr& result, QWidget* parent) {
  // Cleared before the dialog opens, so after a Cancel the caller has false and a null result,
  // with nothing left from an earlier call.
  result = nullptr;
  TFDlgBuildUserFilterWnd dialog(parent);
  dialog.LoadExpression(node);
  if (dialog.exec() != QDialog::Accepted) return false;
  result = dialog.BuildExpression();
  return true;
}

}  // namespace qor
