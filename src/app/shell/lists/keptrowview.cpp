#include "shell/lists/keptrowview.h"

#include <QAbstractItemView>
#include <QTreeView>

#include "shell/kit/treehelpers.h"

namespace qor {

TKeptRow KeepCurrentRow(const QAbstractItemView* view) {
  TKeptRow kept;
  const QModelIndex current = view->currentIndex();
  kept.Current = BOOfIndex(current);
  if (!kept.Current) return kept;
  if (const auto* tree = qobject_cast<const QTreeView*>(view)) {
    kept.Next = BOOfIndex(tree->indexBelow(current));
    kept.Previous = BOOfIndex(tree->indexAbove(current));
  } else {
    kept.Next = BOOfIndex(current.sibling(current.row() + 1, 0));
    kept.Previous = BOOfIndex(current.sibling(current.row() - 1, 0));
  }
  kept.Place = PlaceOfCurrent(view);
  return kept;
}

void FocusKeptRow(QAbstractItemView* view, const TKeptRow& kept) {
  if (!kept.Current || !view->model()) return;
  if (IsSameRow(BOOfIndex(view->currentIndex()), kept.Current)) return;
  TKeptRowFinder finder(kept);
  QModelIndex best;
  FindNode(view->model(), view->rootIndex(), [&](const QModelIndex& index) {
    if (finder.Offer(BOOfIndex(index))) best = index;
    return finder.Done();
  });
  if (best.isValid())
    FocusNode(view, best);
  else
    FocusPlace(view, kept.Place);
}

}  // namespace qor
