/*
 * Edits a set of numbered members through check boxes in a flat list. NewSetMemberList builds the
 * rows and stores each member's number in its row, so the result can be read back without regard
 * to captions. The dialog keeps its own copy of the set; the boxes hold the user's changes until
 * Result merges them into a further copy, and itemChanged keeps OK in step with the boxes.
 */
#include "shell/pickers/dlgselectsetitems.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace qor {

QTreeWidget* NewSetMemberList(QWidget* panel, const TSetBits& members, const TSetBits& checked,
                              const QStringList& captions) {
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 8, 0, 8);
  auto* list = new QTreeWidget(panel);
  list->setObjectName(QStringLiteral("VTList"));
  list->setHeaderHidden(true);
  list->setRootIsDecorated(false);
  list->setColumnCount(1);
  layout->addWidget(list);
  // An empty `members` gives -1 here, so no row is made and no focus is set.
  const int last = std::min(static_cast<int>(members.size()) - 1, HighestSetMember);
  for (int v = 0; v <= last; ++v) {
    const auto i = static_cast<std::size_t>(v);
    if (!members[i]) continue;
    auto* item = new QTreeWidgetItem(list, {v < captions.size() ? captions[v] : QString::number(v)});
    item->setData(0, Qt::UserRole, v);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(0, i < checked.size() && checked[i] ? Qt::Checked : Qt::Unchecked);
  }
  if (list->topLevelItemCount() > 0) list->setCurrentItem(list->topLevelItem(0));
  return list;
}

TFDlgSelectSetItemsWnd::TFDlgSelectSetItemsWnd(const TSetBits& set, bool allowEmpty, const TSetBits& hidden,
                                               const QStringList& captions, int highest, QWidget* parent)
    : TFBaseDlg2BtnWnd(QStringLiteral("TFDlgSelectSetItemsWnd"), parent), set_(set), allowEmpty_(allowEmpty) {
  setWindowTitle(QStringLiteral("Palun vali..."));
  const int last = std::min(highest, HighestSetMember);
  // Result writes a bit for each row, so the copy must reach the highest member: with `highest` 9,
  // a set of 4 bits grows to 10. A longer set is not cut.
  if (static_cast<int>(set_.size()) < last + 1) set_.resize(static_cast<std::size_t>(last + 1), false);
  // All members get a row, hidden ones too, so that row r is member r; the hiding below indexes by
  // row and depends on it.
  VTList = NewSetMemberList(PnlClient, TSetBits(static_cast<std::size_t>(last + 1), true), set_, captions);
  for (int r = 0; r < VTList->topLevelItemCount(); ++r)
    VTList->topLevelItem(r)->setHidden(static_cast<std::size_t>(r) < hidden.size() &&
                                       hidden[static_cast<std::size_t>(r)]);

  ActCheckAll = new QAction(QStringLiteral("Vali kõik"), this);
  ActUncheckAll = new QAction(QStringLiteral("Tühista kõik"), this);
  auto* menu = new QMenu(VTList);
  menu->addActions({ActCheckAll, ActUncheckAll});
  VTList->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(VTList, &QWidget::customContextMenuRequested, menu,
          [this, menu](const QPoint& p) { menu->popup(VTList->viewport()->mapToGlobal(p)); });
  connect(ActCheckAll, &QAction::triggered, this, [this] { setAll(true); });
  connect(ActUncheckAll, &QAction::triggered, this, [this] { setAll(false); });
  // Connected after the rows are filled and checked, so building the list does not call UpdateOK
  // for each box.
  connect(VTList, &QTreeWidget::itemChanged, this, [this] { UpdateOK(); });
  UpdateOK();
}

void TFDlgSelectSetItemsWnd::setAll(bool checked) {
  for (int r = 0; r < VTList->topLevelItemCount(); ++r)
    VTList->topLevelItem(r)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
  UpdateOK();
}

TSetBits TFDlgSelectSetItemsWnd::Result() const {
  // Bits without a row survive: from a set of 12 bits with `highest` 7, bits 8 to 11 come back as
  // they were given.
  TSetBits result = set_;
  for (int r = 0; r < VTList->topLevelItemCount(); ++r) {
    const QTreeWidgetItem* item = VTList->topLevelItem(r);
    result[static_cast<std::size_t>(item->data(0, Qt::UserRole).toInt())] = item->checkState(0) == Qt::Checked;
  }
  return result;
}

void TFDlgSelectSetItemsWnd::UpdateOK() {
  bool any = false;
  for (int r = 0; r < VTList->topLevelItemCount() && !any; ++r)
    any = VTList->topLevelItem(r)->checkState(0) == Qt::Checked;
  ActOK->setEnabled(allowEmpty_ || any);
}

void TFDlgSelectSetItemsWnd::ActOKExecute() {
  UpdateOK();
  if (ActOK->isEnabled()) TFBaseDlg2BtnWnd::ActOKExecute();
}

}  // namespace qor
