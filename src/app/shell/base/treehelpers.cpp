#include "shell/base/treehelpers.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QListView>
#include <QTableView>
#include <QToolTip>
#include <QTreeView>
#include <functional>
#include <memory>

#include "shell/base/waitcursor.h"

namespace qor {

using vix::opf::IBaseBO;

QModelIndex FindNode(const QAbstractItemModel* model, const QModelIndex& parent,
                     const std::function<bool(const QModelIndex&)>& visit) {
  for (int r = 0; r < model->rowCount(parent); ++r) {
    const QModelIndex i = model->index(r, 0, parent);
    if (visit(i)) return i;
    if (const QModelIndex found = FindNode(model, i, visit); found.isValid()) return found;
  }
  return {};
}

namespace {

bool isRowHidden(const QAbstractItemView* view, const QModelIndex& index) {
  if (auto* tree = qobject_cast<const QTreeView*>(view)) return tree->isRowHidden(index.row(), index.parent());
  if (auto* table = qobject_cast<const QTableView*>(view)) return table->isRowHidden(index.row());
  if (auto* list = qobject_cast<const QListView*>(view)) return list->isRowHidden(index.row());
  return false;
}

bool isShown(const QAbstractItemView* view, QModelIndex index) {
  for (; index.isValid(); index = index.parent())
    if (isRowHidden(view, index)) return false;
  return true;
}

// Shows tool tips with the cell's text.
class TextAsHint : public QObject {
 public:
  explicit TextAsHint(QAbstractItemView* view) : QObject(view), view_(view) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return false;
    auto* help = static_cast<QHelpEvent*>(event);
    const QString text = view_->indexAt(help->pos()).data(Qt::DisplayRole).toString();
    if (text.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), text, view_->viewport());
    return true;
  }

 private:
  QAbstractItemView* view_;
};

}  // namespace

IBaseBO BOOfIndex(const QModelIndex& index) {
  return index.isValid() ? index.siblingAtColumn(0).data(BORole).value<IBaseBO>() : nullptr;
}

IBaseBO GetFocusedBO(const QAbstractItemView* view) {
  if (IBaseBO bo = BOOfIndex(view->currentIndex())) return bo;
  if (!view->selectionModel()) return nullptr;
  const QModelIndexList rows = view->selectionModel()->selectedIndexes();
  if (rows.isEmpty()) return nullptr;
  // The first selected row in tree order.
  QModelIndex first = FindNode(view->model(), view->rootIndex(), [&](const QModelIndex& i) {
    return view->selectionModel()->isSelected(i) || view->selectionModel()->isRowSelected(i.row(), i.parent());
  });
  return BOOfIndex(first.isValid() ? first : rows.first());
}

QModelIndex FindNodeOfBO(const QAbstractItemView* view, const IBaseBO& bo) {
  if (!bo || !view->model()) return {};
  return FindNode(view->model(), view->rootIndex(), [&](const QModelIndex& i) {
    const IBaseBO other = BOOfIndex(i);
    return other && other->IsSameBO(bo);
  });
}

void FocusNode(QAbstractItemView* view, const QModelIndex& index) {
  QItemSelectionModel* selection = view->selectionModel();
  if (!selection) return;
  selection->clear();
  selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  if (!index.isValid() || !isShown(view, index)) return;
  if (auto* tree = qobject_cast<QTreeView*>(view))
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent()) tree->expand(p);
  selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  view->scrollTo(index);
}

void FocusNodeByIndex(QAbstractItemView* view, int row) {
  if (!view->model()) return;
  FocusNode(view, FindNode(view->model(), view->rootIndex(), [row](const QModelIndex& i) { return i.row() == row; }));
}

void FocusBO(QAbstractItemView* view, const IBaseBO& bo) { FocusNode(view, FindNodeOfBO(view, bo)); }

void InstallTextAsHint(QAbstractItemView* view) { view->viewport()->installEventFilter(new TextAsHint(view)); }

void InstallHeaderClickSort(QTreeView* view) {
  QHeaderView* header = view->header();
  header->setSectionsClickable(true);
  header->setSortIndicatorShown(true);
  // The sort state is kept here: the header flips its own indicator on a click, by rules of
  // its own, before it reports the click.
  auto column = std::make_shared<int>(-1);
  auto order = std::make_shared<Qt::SortOrder>(Qt::AscendingOrder);
  QObject::connect(header, &QHeaderView::sectionClicked, view, [view, header, column, order](int clicked) {
    if (clicked < 0) return;
    TWaitCursor wait;
    if (*column == clicked) *order = *order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    *column = clicked;
    header->setSortIndicator(clicked, *order);
    view->sortByColumn(clicked, *order);
    view->viewport()->update();
  });
}

}  // namespace qor
