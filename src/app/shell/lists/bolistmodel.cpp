#include "shell/lists/bolistmodel.h"

#include <algorithm>
#include <numeric>

#include "model/registers.h"
#include "opf/dm.h"
#include "opf/persistentbo.h"
#include "shell/kit/treehelpers.h"

namespace qor {

using vix::opf::IAnyBOList;
using vix::opf::IBaseBO;

struct TBOListModel::Node {
  Node* parent = nullptr;
  int row = 0;
  IBaseBO bo;
  IAnyBOList children;  // the item's child list, once read
  std::vector<std::unique_ptr<Node>> childNodes;
};

namespace {

std::shared_ptr<TNameHierarchy> hierarchyItem(const IBaseBO& bo) {
  return std::dynamic_pointer_cast<TNameHierarchy>(bo);
}

bool unloaded(const IBaseBO& bo) {
  auto* p = dynamic_cast<vix::opf::TBasePersistentBO*>(bo.get());
  return p && p->GetState() == vix::opf::boID;
}

}  // namespace

TBOListModel::TBOListModel(QObject* parent) : QAbstractItemModel(parent) {}
TBOListModel::~TBOListModel() = default;

void TBOListModel::SetColumns(std::vector<TBOColumnDef> columns) {
  beginResetModel();
  columns_ = std::move(columns);
  endResetModel();
}

void TBOListModel::SetList(const IAnyBOList& list, bool tree) {
  beginResetModel();
  list_ = list;
  tree_ = tree;
  order_.clear();
  sortColumn_ = -1;
  roots_.clear();
  if (tree_ && list_) roots_.resize(static_cast<std::size_t>(list_->GetCount()));
  endResetModel();
}

void TBOListModel::SetDisabledBO(const IBaseBO& bo) {
  beginResetModel();
  disabled_ = bo;
  endResetModel();
}

TBOListModel::Node* TBOListModel::rootNode(int row) const {
  auto& node = roots_[static_cast<std::size_t>(row)];
  if (!node) {
    node = std::make_unique<Node>();
    node->row = row;
    node->bo = list_->GetItem(order_.empty() ? row : order_[row]);
  }
  return node.get();
}

IAnyBOList TBOListModel::childList(Node* node) const {
  if (!node->children) {
    auto item = hierarchyItem(node->bo);
    try {
      node->children = item ? item->ChildNodes() : nullptr;
    } catch (const std::exception&) {
      node->children = nullptr;
    }
    if (!node->children) node->children = list_->NewEmpty();
    node->childNodes.resize(static_cast<std::size_t>(node->children->GetCount()));
  }
  return node->children;
}

TBOListModel::Node* TBOListModel::parentNode(const QModelIndex& index) const {
  return static_cast<Node*>(index.internalPointer());
}

TBOListModel::Node* TBOListModel::nodeOf(const QModelIndex& index) const {
  if (!index.isValid() || !tree_) return nullptr;
  Node* parent = parentNode(index);
  if (!parent) return rootNode(index.row());
  childList(parent);
  auto& node = parent->childNodes[static_cast<std::size_t>(index.row())];
  if (!node) {
    node = std::make_unique<Node>();
    node->parent = parent;
    node->row = index.row();
    node->bo = parent->children->GetItem(index.row());
  }
  return node.get();
}

IBaseBO TBOListModel::rawBO(const QModelIndex& index) const {
  if (!index.isValid() || !list_) return nullptr;
  if (tree_) return nodeOf(index)->bo;
  // A list changed in place (rows removed) before the model was told: a row beyond it has
  // no object rather than reading past the end.
  int row = index.row();
  if (!order_.empty()) row = row < static_cast<int>(order_.size()) ? order_[row] : -1;
  if (row < 0 || row >= list_->GetCount()) return nullptr;
  return list_->GetItem(row);
}

void TBOListModel::complete(int row, int count, const std::function<IBaseBO(int)>& objectAt) const {
  const IBaseBO bo = objectAt(row);
  if (!unloaded(bo)) return;
  const int size = std::max(1, BatchSize);
  const int from = std::max(0, std::min(row - size / 4, count - size));
  const int to = std::min(count, from + size);
  IAnyBOList batch = list_->NewEmpty();
  for (int r = from; r < to; ++r)
    if (IBaseBO item = objectAt(r); unloaded(item)) batch->AddBO(item);
  try {
    std::static_pointer_cast<vix::opf::TBasePersistentBO>(bo)->GetDataManager()->LoadBOData(batch);
    ++bulkLoads_;
  } catch (const std::exception&) {
    // The objects stay unloaded; each loads by itself when read.
  }
}

IBaseBO TBOListModel::BOAt(const QModelIndex& index) const {
  const IBaseBO bo = rawBO(index);
  if (!unloaded(bo)) return bo;
  if (Node* parent = tree_ ? parentNode(index) : nullptr) {
    const IAnyBOList siblings = childList(parent);
    complete(index.row(), siblings->GetCount(), [&](int r) { return siblings->GetItem(r); });
  } else {
    complete(index.row(), rowCount(), [&](int r) { return list_->GetItem(order_.empty() ? r : order_[r]); });
  }
  return bo;
}

bool TBOListModel::RemoveBO(const IBaseBO& bo) {
  if (!list_ || !bo) return false;
  bool removed = removeRows(nullptr, bo);
  if (tree_)
    for (const auto& root : roots_)
      if (root) removed = removeRows(root.get(), bo) || removed;
  return removed;
}

bool TBOListModel::removeRows(Node* node, const IBaseBO& bo) {
  bool removed = false;
  if (node) {
    for (const auto& child : node->childNodes)
      if (child) removed = removeRows(child.get(), bo) || removed;
    if (!node->children) return removed;
  }
  const IAnyBOList& items = node ? node->children : list_;
  const auto placeOf = [&](int r) { return node || order_.empty() ? r : order_[static_cast<std::size_t>(r)]; };
  std::vector<int> rows, places;  // the object's rows, and their places in the list
  for (int r = 0; r < items->GetCount(); ++r)
    if (items->GetItem(placeOf(r)).get() == bo.get()) {
      rows.push_back(r);
      places.push_back(placeOf(r));
    }
  if (rows.empty()) return removed;
  // One row goes as a removed row; several (a list holding the object twice) reset the model.
  const bool one = rows.size() == 1;
  if (one)
    beginRemoveRows(node ? createIndex(node->row, 0, node->parent) : QModelIndex(), rows[0], rows[0]);
  else
    beginResetModel();
  items->Remove(bo);
  auto& nodes = node ? node->childNodes : roots_;
  for (auto r = rows.rbegin(); r != rows.rend(); ++r)
    if (static_cast<std::size_t>(*r) < nodes.size()) nodes.erase(nodes.begin() + *r);
  for (std::size_t r = 0; r < nodes.size(); ++r)
    if (nodes[r]) nodes[r]->row = static_cast<int>(r);
  if (!node && !order_.empty()) {
    // The sorted order without the removed places, the later places moved up.
    std::vector<int> order;
    for (std::size_t r = 0; r < order_.size(); ++r) {
      if (std::find(rows.begin(), rows.end(), static_cast<int>(r)) != rows.end()) continue;
      const int place = order_[r];
      order.push_back(
          place - static_cast<int>(std::count_if(places.begin(), places.end(), [place](int p) { return p < place; })));
    }
    order_ = std::move(order);
  }
  if (one)
    endRemoveRows();
  else
    endResetModel();
  return true;
}

QString TBOListModel::CellText(const QModelIndex& index) const {
  if (!cellText_ || index.column() < 0 || index.column() >= static_cast<int>(columns_.size())) return {};
  const IBaseBO bo = BOAt(index);
  if (!bo) return {};
  try {
    return cellText_(bo, index.column());
  } catch (const std::exception&) {
    return {};
  }
}

bool TBOListModel::IsDisabled(const QModelIndex& index) const {
  if (!disabled_) return false;
  const IBaseBO bo = BOAt(index);
  if (!bo) return false;
  try {
    if (bo->IsSameBO(disabled_)) return true;
    auto item = hierarchyItem(bo);
    return item && item->HasAncestor(disabled_);
  } catch (const std::exception&) {
    return false;
  }
}

QModelIndex TBOListModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column < 0 || column >= columnCount() || row >= rowCount(parent)) return {};
  if (!parent.isValid()) return createIndex(row, column, nullptr);
  return createIndex(row, column, nodeOf(parent.siblingAtColumn(0)));
}

QModelIndex TBOListModel::parent(const QModelIndex& child) const {
  Node* p = child.isValid() ? parentNode(child) : nullptr;
  if (!p) return {};
  return createIndex(p->row, 0, p->parent);
}

int TBOListModel::rowCount(const QModelIndex& parent) const {
  if (!list_) return 0;
  if (!parent.isValid()) return list_->GetCount();
  if (!tree_ || parent.column() > 0) return 0;
  return childList(nodeOf(parent))->GetCount();
}

int TBOListModel::columnCount(const QModelIndex&) const { return static_cast<int>(columns_.size()); }

bool TBOListModel::hasChildren(const QModelIndex& parent) const { return rowCount(parent) > 0; }

QVariant TBOListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  switch (role) {
    case Qt::DisplayRole:
      return CellText(index);
    case BORole:
      return QVariant::fromValue(rawBO(index));
    case Qt::TextAlignmentRole:
      if (index.column() < static_cast<int>(columns_.size()) && columns_[index.column()].RightAligned)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      return {};
    default:
      return {};
  }
}

QVariant TBOListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(columns_.size())) return {};
  if (role == Qt::DisplayRole) return columns_[section].Caption;
  if (role == Qt::TextAlignmentRole && columns_[section].RightAligned)
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

Qt::ItemFlags TBOListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  if (IsDisabled(index)) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void TBOListModel::sort(int column, Qt::SortOrder order) {
  if (!list_ || column < 0 || column >= columnCount()) return;
  const int count = list_->GetCount();
  std::vector<QString> texts(static_cast<std::size_t>(count));
  std::vector<int> rows(static_cast<std::size_t>(count));
  std::iota(rows.begin(), rows.end(), 0);
  for (int r = 0; r < count; ++r) texts[r] = CellText(index(r, column));
  std::vector<int> sorted = rows;
  std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) {
    const int c = texts[a].compare(texts[b], Qt::CaseInsensitive);
    return order == Qt::AscendingOrder ? c < 0 : c > 0;
  });
  beginResetModel();
  std::vector<int> listIndex(static_cast<std::size_t>(count));
  for (int r = 0; r < count; ++r) listIndex[r] = order_.empty() ? sorted[r] : order_[sorted[r]];
  order_ = std::move(listIndex);
  sortColumn_ = column;
  roots_.clear();
  if (tree_) roots_.resize(static_cast<std::size_t>(count));
  endResetModel();
}

}  // namespace qor
