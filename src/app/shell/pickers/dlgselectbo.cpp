/*
 * Lets the user pick one object from a list and answers it through Execute. ChosenNode decides
 * what counts as chosen: the view's current node, or none after a search was left with Escape.
 * UpdateOK derives the OK button's state from it, and double click, an accepted search and the
 * button all end in ActOKExecute. That method checks the choice again and reads the object before
 * it accepts.
 */
#include "shell/pickers/dlgselectbo.h"

#include <QAction>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include "lib/setup.h"
#include "opf/rowgone.h"
#include "shell/kit/treehelpers.h"
#include "shell/lists/bolistmodel.h"
#include "shell/lists/vtcolumnmanager.h"

namespace qor {

using vix::opf::IBaseBO;

// The class id becomes part of the settings key, so each class keeps its own window size: base "X"
// with class 9 gives "X_9".
TFDlgSelectBOWnd::TFDlgSelectBOWnd(int classId, QWidget* parent, const QString& setupKeyBase)
    : TFBaseListDlgWnd(setupKeyBase + u'_' + QString::number(classId), parent) {
  setProperty("Tag", classId);
  ActOK->setText(QStringLiteral("OK"));
  ActOK->setEnabled(false);
  // Polling every 100 ms keeps OK in step with changes that do not move the focus and so raise no
  // currentChanged.
  auto* timer = new QTimer(this);
  connect(timer, &QTimer::timeout, this, [this] { UpdateOK(); });
  timer->start(100);
  connect(VTList, &QAbstractItemView::doubleClicked, this, [this] {
    if (ActOK->isEnabled()) ActOK->trigger();
  });
}

bool TFDlgSelectBOWnd::Execute(const QString& searchText, const IBaseBO& disabled, IBaseBO& bo,
                               const IBaseBO& preselected) {
  searchText_ = searchText;
  disabled_ = disabled;
  preselected_ = preselected;
  answer_ = nullptr;
  const bool ok = exec() == QDialog::Accepted && answer_;
  bo = ok ? answer_ : nullptr;
  return ok;
}

void TFDlgSelectBOWnd::AfterFirstShow() {
  TFBaseListDlgWnd::AfterFirstShow();
  setWindowTitle(QStringLiteral("Palun vali..."));
  if (TVTColumnManager* manager = ColumnManager()) {
    manager->SetDisabledBO(disabled_);
    manager->OnSearchClosed = [this](bool accepted) { ClearSearchFilter(accepted); };
  } else {
    SearchMode = 3;
    if (disabled_) SetDisabledBO(disabled_);
  }
  // The chosen node follows the focus.
  disconnect(currentConnection_);
  // The connection is kept so that a repeated call can drop the old one first. Moving the focus
  // makes the current node count again after an Escape.
  currentConnection_ = connect(VTList->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
    escaped_ = false;
    UpdateOK();
  });
  // A search text takes precedence; the preselected object is focused only without one.
  if (!searchText_.isEmpty())
    StartSearch(searchText_);
  else if (preselected_)
    FocusListBO(preselected_);
  UpdateOK();
}

QModelIndex TFDlgSelectBOWnd::ChosenNode() const { return escaped_ ? QModelIndex() : VTList->currentIndex(); }

bool TFDlgSelectBOWnd::chosenDisabled() const {
  // With another kind of model the cast gives null, and no node counts as disabled here.
  auto* model = qobject_cast<TBOListModel*>(VTList->model());
  return model && model->IsDisabled(ChosenNode());
}

void TFDlgSelectBOWnd::UpdateOK() { ActOK->setEnabled(ChosenNode().isValid() && !chosenDisabled()); }

// The flag is set before the base class handles the key, so that code run from there already sees
// the right ChosenNode.
bool TFDlgSelectBOWnd::SearchKeyDown(TFIncrementalSearchWnd& popup, int key) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter)
    escaped_ = false;
  else if (key == Qt::Key_Escape || key == Qt::Key_Cancel)
    escaped_ = true;
  return TFBaseListDlgWnd::SearchKeyDown(popup, key);
}

void TFDlgSelectBOWnd::ClearSearchFilter(bool accepted) {
  // Without a usable node the filter is dropped to bring the rows back; after Escape this is the
  // case, as ChosenNode is then invalid. With a usable node, an accepted search confirms the
  // dialog at once.
  if (!ChosenNode().isValid() || chosenDisabled()) {
    if (ColumnManager())
      ColumnManager()->ClearFilter();
    else
      TFBaseListDlgWnd::ClearSearchFilter(accepted);
  } else if (accepted) {
    ActOK->trigger();
  }
  UpdateOK();
}

void TFDlgSelectBOWnd::ActOKExecute() {
  // The button's state may be one timer tick old, so it is worked out afresh before it is relied
  // on.
  UpdateOK();
  if (!ActOK->isEnabled()) return;
  const QModelIndex chosen = ChosenNode();
  // The current node may lie in any column; the object is taken from the row's first one.
  const IBaseBO bo = BOOfIndex(chosen.sibling(chosen.row(), 0));
  // The choice as the database holds it now: one another user deleted meanwhile leaves the
  // list, and the picker stays open.
  bool read = false;
  GuardedOnList([&] {
    vix::opf::ReadForCommand(bo);
    read = true;
  });
  // Still false when ReadForCommand threw, so the dialog is not accepted.
  if (!read) return;
  answer_ = bo;
  TFBaseListDlgWnd::ActOKExecute();
}

void TFDlgSelectBOWnd::LoadSettings(const vix::lib::ISetupStore& store) {
  resize(store.GetInteger(QStringLiteral("Width"), width()), store.GetInteger(QStringLiteral("Height"), height()));
}

void TFDlgSelectBOWnd::SaveSettings(vix::lib::ISetupStore& store) {
  store.SetInteger(QStringLiteral("Width"), width());
  store.SetInteger(QStringLiteral("Height"), height());
}

}  // namespace qor
