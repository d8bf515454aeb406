#include "shell/lists/treelistsearch.h"

#include <QTreeView>

#include "shell/kit/treehelpers.h"
#include "shell/lists/bolistmodel.h"
#include "views/lists/vtsearch.h"

namespace qor {

TTreeListSearch::TTreeListSearch(QTreeView* view, TBOListModel* model) : view_(view), model_(model) {
  QObject::connect(model_, &QAbstractItemModel::modelReset, &context_, [this] {
    Forget();
    nodes_.clear();
    parents_.clear();
    hidden_.clear();
    collected_ = false;
    anyHidden_ = false;
  });
  // A sort moves the rows: the tree order is collected anew, the hidden rows staying hidden.
  QObject::connect(model_, &QAbstractItemModel::layoutChanged, &context_, [this] {
    lastNode_ = -1;
    nodes_.clear();
    parents_.clear();
    hidden_.clear();
    collected_ = false;
  });
}

void TTreeListSearch::Forget() {
  lastText_.clear();
  lastNode_ = -1;
}

void TTreeListSearch::collect() {
  if (collected_) return;
  collected_ = true;
  const int roots = model_->rowCount();
  nodes_.reserve(static_cast<std::size_t>(roots));
  parents_.reserve(static_cast<std::size_t>(roots));
  // Depth first with an explicit stack of (parent node, next child row).
  std::vector<std::pair<int, int>> stack{{-1, 0}};
  while (!stack.empty()) {
    auto& [parent, row] = stack.back();
    const QModelIndex parentIndex = parent < 0 ? QModelIndex() : QModelIndex(nodes_[parent]);
    if (row >= model_->rowCount(parentIndex)) {
      stack.pop_back();
      continue;
    }
    const int node = static_cast<int>(nodes_.size());
    nodes_.emplace_back(model_->index(row++, 0, parentIndex));
    parents_.push_back(parent);
    if (model_->IsTree()) stack.push_back({node, 0});
  }
  hidden_.assign(nodes_.size(), 0);
  if (anyHidden_)
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
      const QModelIndex index = nodes_[i];
      hidden_[i] = view_->isRowHidden(index.row(), index.parent());
    }
}

bool TTreeListSearch::matches(int node, const TVTSearchMatcher& matcher, const std::vector<int>& columns) const {
  const QModelIndex index = nodes_[node];
  for (int column : columns)
    if (matcher.Matches(model_->CellText(index.siblingAtColumn(column)))) return true;
  return false;
}

void TTreeListSearch::Find(int mode, const QString& text, const std::vector<int>& columns) {
  collect();
  const TVTSearchMatcher matcher(FindModeOf(mode), text);
  const int after = matcher.Text() == lastText_ && lastNode_ >= 0 ? lastNode_ : -1;
  FocusNode(view_, QModelIndex());
  const int found =
      FindNode(static_cast<int>(nodes_.size()), after, [&](int node) { return matches(node, matcher, columns); });
  lastNode_ = found;
  if (found < 0) return;
  lastText_ = matcher.Text();
  FocusNode(view_, nodes_[found]);
}

void TTreeListSearch::setHidden(int node, bool hidden) {
  if (static_cast<bool>(hidden_[node]) == hidden) return;
  hidden_[node] = hidden;
  const QModelIndex index = nodes_[node];
  view_->setRowHidden(index.row(), index.parent(), hidden);
}

void TTreeListSearch::Filter(int mode, const QString& text, const std::vector<int>& columns) {
  collect();
  const TVTSearchMatcher matcher(mode, text);
  const TVTFilterResult r =
      FilterNodes(parents_, text.isEmpty(), [&](int node) { return matches(node, matcher, columns); });
  view_->setUpdatesEnabled(false);
  anyHidden_ = false;
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    setHidden(static_cast<int>(i), !r.Visible[i]);
    anyHidden_ = anyHidden_ || !r.Visible[i];
    if (r.Expand[i]) view_->expand(nodes_[i]);
  }
  view_->setUpdatesEnabled(true);
  if (text.isEmpty()) return;
  lastText_ = matcher.Text();
  lastNode_ = r.First;
  FocusNode(view_, r.First < 0 ? QModelIndex() : QModelIndex(nodes_[r.First]));
}

void TTreeListSearch::FindNext(int mode, const std::vector<int>& columns) {
  if (!lastText_.isEmpty()) Find(FindModeOf(mode), lastText_, columns);
}

void TTreeListSearch::ClearFilter() {
  if (!anyHidden_) return;
  collect();
  const QModelIndex current = view_->currentIndex();
  view_->setUpdatesEnabled(false);
  for (std::size_t i = 0; i < nodes_.size(); ++i) setHidden(static_cast<int>(i), false);
  anyHidden_ = false;
  view_->setUpdatesEnabled(true);
  if (current.isValid()) {
    FocusNode(view_, current.siblingAtColumn(0));
    view_->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
  }
}

void TTreeListSearch::MoveFocus(int delta) {
  const QModelIndex current = view_->currentIndex();
  QModelIndex next;
  if (current.isValid()) {
    next = delta < 0 ? view_->indexAbove(current) : view_->indexBelow(current);
  } else {
    for (int r = 0; r < model_->rowCount() && !next.isValid(); ++r)
      if (!view_->isRowHidden(r, {})) next = model_->index(r, 0);
  }
  if (next.isValid()) FocusNode(view_, next.siblingAtColumn(0));
}

}  // namespace qor
