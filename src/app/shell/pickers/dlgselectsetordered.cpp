#include "shell/pickers/dlgselectsetordered.h"

#include <QAction>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTreeWidget>
#include <functional>

#include "lib/exception.h"
#include "shell/pickers/dlgselectsetitems.h"

namespace qor {

namespace {

// Visits the nodes depth first.
void walk(QTreeWidgetItem* parent, const std::function<void(QTreeWidgetItem*)>& visit) {
  for (int i = 0; i < parent->childCount(); ++i) {
    visit(parent->child(i));
    walk(parent->child(i), visit);
  }
}

}  // namespace

TFDlgSelectSetOrderedWnd::TFDlgSelectSetOrderedWnd(const TSetBits& candidates, bool allowEmpty,
                                                   const QStringList& captions, int elementSize,
                                                   const std::vector<std::uint8_t>& checked, QWidget* parent)
    : TFBaseDlg2BtnWnd(QStringLiteral("TFDlgSelectSetOrderedWnd"), parent),
      allowEmpty_(allowEmpty),
      elementSize_(elementSize) {
  setWindowTitle(QStringLiteral("Palun vali..."));
  VTList = NewSetMemberList(PnlClient, candidates, {}, captions);
  VTList->setExpandsOnDoubleClick(false);
  // No root lines or buttons: the chain shows by its indent.
  VTList->setStyleSheet(QStringLiteral("QTreeView::branch { image: none; border-image: none; }"));
  connect(VTList, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
    if (!moving_) checkChanged(item);
  });
  // The choice given, checked one after another as the user checks: a chain in its order.
  for (const std::uint8_t value : checked)
    if (QTreeWidgetItem* node = NodeOf(value); node && node->checkState(0) != Qt::Checked)
      node->setCheckState(0, Qt::Checked);
  if (VTList->topLevelItemCount() > 0) VTList->setCurrentItem(VTList->topLevelItem(0));
  UpdateOK();
}

void TFDlgSelectSetOrderedWnd::AfterFirstShow() {
  TFBaseDlg2BtnWnd::AfterFirstShow();
  // Taller by what the list lacks to show every node, unless that reaches the desktop's height.
  const int rows = VTList->topLevelItemCount();
  if (rows == 0) return;
  const int missing = rows * VTList->sizeHintForRow(0) - VTList->viewport()->height();
  if (missing <= 0) return;
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (screen && height() + missing < screen->availableGeometry().height()) resize(width(), height() + missing);
}

void TFDlgSelectSetOrderedWnd::checkChanged(QTreeWidgetItem* item) {
  moving_ = true;
  QTreeWidgetItem* parent = item->parent() ? item->parent() : VTList->invisibleRootItem();
  if (item->checkState(0) == Qt::Checked) {
    // The other nodes of its level go under it, in their order.
    QList<QTreeWidgetItem*> others;
    for (int i = parent->childCount() - 1; i >= 0; --i)
      if (parent->child(i) != item) others.prepend(parent->takeChild(i));
    item->addChildren(others);
    item->setExpanded(true);
  } else {
    // Its children go to the end of its parent's children, unchecked (with their own children).
    const QList<QTreeWidgetItem*> children = item->takeChildren();
    parent->addChildren(children);
    for (QTreeWidgetItem* child : children) {
      child->setCheckState(0, Qt::Unchecked);
      child->setExpanded(true);
    }
  }
  VTList->expandAll();
  VTList->setCurrentItem(item);
  moving_ = false;
  UpdateOK();
}

QTreeWidgetItem* TFDlgSelectSetOrderedWnd::NodeOf(int value) const {
  QTreeWidgetItem* found = nullptr;
  walk(VTList->invisibleRootItem(), [&](QTreeWidgetItem* i) {
    if (!found && i->data(0, Qt::UserRole).toInt() == value) found = i;
  });
  return found;
}

std::vector<std::uint8_t> TFDlgSelectSetOrderedWnd::Result() const {
  if (elementSize_ != 1) throw vix::Exception(QStringLiteral("Element size %1 is not supported").arg(elementSize_));
  std::vector<std::uint8_t> result;
  walk(VTList->invisibleRootItem(), [&](QTreeWidgetItem* i) {
    if (i->checkState(0) == Qt::Checked) result.push_back(static_cast<std::uint8_t>(i->data(0, Qt::UserRole).toInt()));
  });
  return result;
}

void TFDlgSelectSetOrderedWnd::UpdateOK() {
  bool any = false;
  walk(VTList->invisibleRootItem(), [&](QTreeWidgetItem* i) { any = any || i->checkState(0) == Qt::Checked; });
  ActOK->setEnabled(allowEmpty_ || any);
}

void TFDlgSelectSetOrderedWnd::ActOKExecute() {
  UpdateOK();
  if (ActOK->isEnabled()) TFBaseDlg2BtnWnd::ActOKExecute();
}

}  // namespace qor
