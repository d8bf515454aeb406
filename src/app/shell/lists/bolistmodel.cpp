/*
 * Presents a list of business objects to a Qt view, flat or as a tree, and loads the objects in
 * batches when their contents are first needed. Sorting leaves the lists alone: an order maps each
 * shown row to a place in its list, and an empty order means the list's own. In the tree, nodes
 * are made on demand, and an index carries the node of its parent, null at the top level. Row
 * counts, node slots and orders must therefore change together, inside the model's begin and end
 * calls or the layout signals, as the reset methods, removeRows and sort do.
 */
#include "shell/lists/bolistmodel.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

#include "model/registers.h"
#include "opf/dm.h"
#include "opf/persistentbo.h"
#include "shell/kit/treehelpers.h"
#include "views/lists/cellorder.h"

namespace qor {

using vix::opf::IAnyBOList;
using vix::opf::IBaseBO;

// One item of the tree, made when first asked for. Indexes hold the addresses of nodes, so nodes
// live behind unique_ptr: the vectors can be reordered or resized while a node stays where it is.
struct TBOListModel::Node {
  // Null for an item of the top level.
  Node* parent = nullptr;
  // The present row among the siblings. parent() builds indexes from it, so removal and sorting
  // must keep it up to date.
  int row = 0;
  IBaseBO bo;
  IAnyBOList children;     // the item's child list, once read
  std::vector<int> order;  // child row -> place in `children` while sorted; empty: the same
  // One slot per child row, sized when the children are read; a slot stays null until nodeOf fills
  // it.
  std::vector<std::unique_ptr<Node>> childNodes;
};

namespace {

std::shared_ptr<TNameHierarchy> hierarchyItem(const IBaseBO& bo) {
  return std::dynamic_pointer_cast<TNameHierarchy>(bo);
}

// True for a persistent object whose state is still boID. A null pointer and an object of another
// kind answer false, so nothing tries to load them.
bool unloaded(const IBaseBO& bo) {
  auto* p = dynamic_cast<vix::opf::TBasePersistentBO*>(bo.get());
  return p && p->GetState() == vix::opf::boID;
}

// The place in its list of row `row` under an order (empty: the list's own).
int placeIn(const std::vector<int>& order, int row) {
  return order.empty() ? row : order[static_cast<std::size_t>(row)];
}

// Row of each place: the inverse of `order`.
std::vector<int> rowsOf(const std::vector<int>& order) {
  std::vector<int> rows(order.size());
  // The order {2, 0, 1} gives {1, 2, 0}: place 0 is shown in row 1, place 1 in row 2, place 2 in
  // row 0.
  for (std::size_t r = 0; r < order.size(); ++r) rows[static_cast<std::size_t>(order[r])] = static_cast<int>(r);
  return rows;
}

}  // namespace

TBOListModel::TBOListModel(QObject* parent) : QAbstractItemModel(parent) {}
TBOListModel::~TBOListModel() = default;

void TBOListModel::SetColumns(std::vector<TBOColumnDef> columns) {
  beginResetModel();
  columns_ = std::move(columns);
  // A sort by a column that no longer exists is dropped; otherwise it stays and the order is
  // worked out again below.
  if (sortColumn_ >= columnCount()) sortColumn_ = -1;
  // The cells of the sorted column may read otherwise now.
  roots_.clear();
  if (tree_ && list_) roots_.resize(static_cast<std::size_t>(list_->GetCount()));
  order_ = sortColumn_ >= 0 ? orderOf(list_) : std::vector<int>();
  endResetModel();
}

// The sort outlives the list: a new list comes up in the order of the column sorted before. Old
// nodes are dropped inside the reset, when the view no longer relies on indexes that point to
// them.
void TBOListModel::SetList(const IAnyBOList& list, bool tree) {
  beginResetModel();
  list_ = list;
  tree_ = tree;
  order_.clear();
  roots_.clear();
  if (tree_ && list_) roots_.resize(static_cast<std::size_t>(list_->GetCount()));
  if (sortColumn_ >= 0) order_ = orderOf(list_);
  endResetModel();
}

void TBOListModel::ClearSort() {
  beginResetModel();
  sortColumn_ = -1;
  sortOrder_ = Qt::AscendingOrder;
  order_.clear();
  // The nodes go as well, because those with children read keep sorted orders of their own.
  roots_.clear();
  if (tree_ && list_) roots_.resize(static_cast<std::size_t>(list_->GetCount()));
  endResetModel();
}

// The reset makes the view ask for the flags again, which can change for a whole branch. Rows do
// not move, so nodes and orders are kept.
void TBOListModel::SetDisabledBO(const IBaseBO& bo) {
  beginResetModel();
  disabled_ = bo;
  endResetModel();
}

// Needs the tree view and a row within the list: roots_ has slots only then, and neither condition
// is checked here.
TBOListModel::Node* TBOListModel::rootNode(int row) const {
  auto& node = roots_[static_cast<std::size_t>(row)];
  if (!node) {
    node = std::make_unique<Node>();
    node->row = row;
    node->bo = list_->GetItem(placeIn(order_, row));
  }
  return node.get();
}

// Reads the children once and keeps them. No hierarchy item, no list or an error while reading all
// end as an empty list, so that a set `children` means read and the item is not asked again until
// its node is dropped.
IAnyBOList TBOListModel::childList(Node* node) const {
  if (!node->children) {
    auto item = hierarchyItem(node->bo);
    try {
      node->children = item ? item->ChildNodes() : nullptr;
    } catch (const std::exception&) {
      node->children = nullptr;
    }
    if (!node->children) node->children = list_->NewEmpty();
    // Slots and order are made together with the list, since nodeOf indexes both without further
    // checks.
    node->childNodes.resize(static_cast<std::size_t>(node->children->GetCount()));
    if (sortColumn_ >= 0) node->order = orderOf(node->children);
  }
  return node->children;
}

TBOListModel::Node* TBOListModel::parentNode(const QModelIndex& index) const {
  return static_cast<Node*>(index.internalPointer());
}

// Answers null for an invalid index and in the flat view, which has no nodes.
TBOListModel::Node* TBOListModel::nodeOf(const QModelIndex& index) const {
  if (!index.isValid() || !tree_) return nullptr;
  Node* parent = parentNode(index);
  if (!parent) return rootNode(index.row());
  // Called for its effect: it makes sure that the parent's slots exist before one is taken.
  childList(parent);
  auto& node = parent->childNodes[static_cast<std::size_t>(index.row())];
  if (!node) {
    node = std::make_unique<Node>();
    node->parent = parent;
    node->row = index.row();
    node->bo = parent->children->GetItem(placeIn(parent->order, index.row()));
  }
  return node.get();
}

// The object as it stands, without loading it. BORole gives this one out, so asking for a row's
// object costs no read.
IBaseBO TBOListModel::rawBO(const QModelIndex& index) const {
  if (!index.isValid() || !list_) return nullptr;
  if (tree_) return nodeOf(index)->bo;
  // A list changed in place (rows removed) before the model was told: a row beyond it has
  // no object rather than reading past the end.
  int row = index.row();
  // With an order of 3 entries, row 5 becomes -1 and the answer is no object.
  if (!order_.empty()) row = row < static_cast<int>(order_.size()) ? order_[row] : -1;
  if (row < 0 || row >= list_->GetCount()) return nullptr;
  return list_->GetItem(row);
}

// Loads the object in `row` together with its unloaded neighbours, about a quarter of the batch
// before it and the rest after. With a batch of 100 in 1000 rows, row 500 loads 475 to 574, row 10
// loads 0 to 99 and row 990 loads 900 to 999. The row itself always falls inside the window.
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
    // The static cast holds because unloaded() has already found the object to be a
    // TBasePersistentBO.
    std::static_pointer_cast<vix::opf::TBasePersistentBO>(bo)->GetDataManager()->LoadBOData(batch);
    ++bulkLoads_;
  } catch (const std::exception&) {
    // The objects stay unloaded; each loads by itself when read.
  }
}

// The neighbours are taken in shown order, through placeIn, so that the rows seen together on the
// screen load together even when sorting has spread them over the list.
IBaseBO TBOListModel::BOAt(const QModelIndex& index) const {
  const IBaseBO bo = rawBO(index);
  if (!unloaded(bo)) return bo;
  if (Node* parent = tree_ ? parentNode(index) : nullptr) {
    const IAnyBOList siblings = childList(parent);
    complete(index.row(), siblings->GetCount(), [&](int r) { return siblings->GetItem(placeIn(parent->order, r)); });
  } else {
    complete(index.row(), rowCount(), [&](int r) { return list_->GetItem(placeIn(order_, r)); });
  }
  return bo;
}

bool TBOListModel::RemoveBO(const IBaseBO& bo) {
  if (!list_ || !bo) return false;
  // Here and in removeRows the call stands before `|| removed`, so it still runs after an earlier
  // hit: the object may sit under several parents.
  bool removed = removeRows(nullptr, bo);
  if (tree_)
    for (const auto& root : roots_)
      if (root) removed = removeRows(root.get(), bo) || removed;
  return removed;
}

// Works on the top level when `node` is null, otherwise on the node's children, the deeper levels
// first. Children not read yet are left unread, as the view has no rows for them.
bool TBOListModel::removeRows(Node* node, const IBaseBO& bo) {
  bool removed = false;
  if (node) {
    for (const auto& child : node->childNodes)
      if (child) removed = removeRows(child.get(), bo) || removed;
    if (!node->children) return removed;
  }
  const IAnyBOList& items = node ? node->children : list_;
  std::vector<int>& sorted = node ? node->order : order_;
  const auto placeOf = [&](int r) { return placeIn(sorted, r); };
  std::vector<int> rows, places;  // the object's rows, and their places in the list
  // Objects are compared by address, so a second object standing for the same thing is not counted
  // as a row here.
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
  // The list may shrink only after the begin call, as the view can still ask for the old rows
  // until then.
  items->Remove(bo);
  auto& nodes = node ? node->childNodes : roots_;
  // From the last row back, so that an erased slot does not shift the rows still to be erased. In
  // the flat view there are no slots, hence the size check.
  for (auto r = rows.rbegin(); r != rows.rend(); ++r)
    if (static_cast<std::size_t>(*r) < nodes.size()) nodes.erase(nodes.begin() + *r);
  for (std::size_t r = 0; r < nodes.size(); ++r)
    if (nodes[r]) nodes[r]->row = static_cast<int>(r);
  if (!sorted.empty()) {
    // The sorted order without the removed places, the later places moved up.
    std::vector<int> order;
    for (std::size_t r = 0; r < sorted.size(); ++r) {
      if (std::find(rows.begin(), rows.end(), static_cast<int>(r)) != rows.end()) continue;
      // Taking place 0 out of the order {2, 0, 3, 1} leaves {1, 2, 0}: its row goes, and the
      // places 2, 3 and 1 each move up by one.
      const int place = sorted[r];
      order.push_back(
          place - static_cast<int>(std::count_if(places.begin(), places.end(), [place](int p) { return p < place; })));
    }
    sorted = std::move(order);
  }
  if (one)
    endRemoveRows();
  else
    endResetModel();
  return true;
}

QString TBOListModel::CellText(const QModelIndex& index) const {
  if (index.column() < 0 || index.column() >= static_cast<int>(columns_.size())) return {};
  return textOf(BOAt(index), index.column());
}

// An error while reading a property gives an empty cell: the view asks for texts while painting,
// and an exception must not pass through Qt's event handling.
QString TBOListModel::textOf(const IBaseBO& bo, int column) const {
  if (!bo || !cellText_) return {};
  try {
    return cellText_(bo, column);
  } catch (const std::exception&) {
    return {};
  }
}

// True for the disabled object and for what lies below it. Ancestors are asked of the item itself
// and not of the nodes, so it works in the flat view too. With nothing disabled it returns before
// BOAt, and flags() then loads no object.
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
  // The index gets the node of its parent, not one of its own; the node for the row is made later,
  // when nodeOf is asked for it.
  return createIndex(row, column, nodeOf(parent.siblingAtColumn(0)));
}

QModelIndex TBOListModel::parent(const QModelIndex& child) const {
  Node* p = child.isValid() ? parentNode(child) : nullptr;
  if (!p) return {};
  // The parent's own index needs its row and the node one level further up, which is null when the
  // parent is a top-level item.
  return createIndex(p->row, 0, p->parent);
}

int TBOListModel::rowCount(const QModelIndex& parent) const {
  if (!list_) return 0;
  if (!parent.isValid()) return list_->GetCount();
  if (!tree_ || parent.column() > 0) return 0;
  // Counting reads the item's child list, and hasChildren comes through here too, so just showing
  // an item in the tree can read its children.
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

// Reads each cell's text once into a key, so that comparisons while sorting read no properties.
// This needs the objects loaded, all of them, which complete() does window by window and not one
// by one.
std::vector<int> TBOListModel::orderOf(const IAnyBOList& list) const {
  const int count = list ? list->GetCount() : 0;
  const auto item = [&list](int r) { return list->GetItem(r); };
  std::vector<TCellSortKey> keys(static_cast<std::size_t>(count));
  for (int r = 0; r < count; ++r) {
    complete(r, count, item);
    keys[static_cast<std::size_t>(r)] = TCellSortKey(textOf(list->GetItem(r), sortColumn_));
  }
  std::vector<int> order(static_cast<std::size_t>(count));
  std::iota(order.begin(), order.end(), 0);
  const bool ascending = sortOrder_ == Qt::AscendingOrder;
  // Equal cells keep the list's order in both directions, since descending turns the comparison
  // round and not the result. The texts b, a, b give {1, 0, 2} ascending and {0, 2, 1} descending.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const int c = Compare(keys[static_cast<std::size_t>(a)], keys[static_cast<std::size_t>(b)]);
    return ascending ? c < 0 : c > 0;
  });
  return order;
}

void TBOListModel::sort(int column, Qt::SortOrder order) {
  if (column < 0 || column >= columnCount()) return;
  // Stored before the check for a list, so that a list set later comes up sorted.
  sortColumn_ = column;
  sortOrder_ = order;
  if (!list_) return;
  // The new orders: of the roots, and of the children read so far (the others take the
  // sort when they are read).
  std::vector<int> roots = orderOf(list_);
  std::unordered_map<Node*, std::vector<int>> children;
  std::vector<Node*> walk;
  for (const auto& root : roots_)
    if (root) walk.push_back(root.get());
  while (!walk.empty()) {
    Node* node = walk.back();
    walk.pop_back();
    // A node whose children were never read has no nodes below it; childList will sort them when
    // they are read.
    if (!node->children) continue;
    children[node] = orderOf(node->children);
    for (const auto& child : node->childNodes)
      if (child) walk.push_back(child.get());
  }
  Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  // Where each row goes, by its place in its list: an index names its parent's node, which
  // keeps its object, so only the row changes.
  const std::vector<int> rootRows = rowsOf(roots);
  std::unordered_map<Node*, std::vector<int>> childRows;
  for (const auto& [node, childOrder] : children) childRows[node] = rowsOf(childOrder);
  const auto newRow = [&](Node* parent, int row) {
    // From the old row to the place in the list, then to the new row. With the old order {1, 0, 2}
    // and the new one {2, 0, 1}, row 0 shows place 1, which moves to row 2.
    if (!parent) return rootRows[static_cast<std::size_t>(placeIn(order_, row))];
    return childRows.at(parent)[static_cast<std::size_t>(placeIn(parent->order, row))];
  };
  const auto moves = [&](Node* parent, int row) {
    // Rows beyond the new order, or below a parent without a new order, keep their index unchanged
    // instead of reading past the end of the tables.
    if (!parent) return row < static_cast<int>(roots.size());
    return childRows.count(parent) > 0 && row < static_cast<int>(parent->childNodes.size());
  };
  // Taken after layoutAboutToBeChanged, because views may store persistent indexes in answer to
  // that signal, and those have to be moved as well.
  const QModelIndexList from = persistentIndexList();
  QModelIndexList to;
  to.reserve(from.size());
  for (const QModelIndex& i : from) {
    Node* parent = parentNode(i);
    to << (moves(parent, i.row()) ? createIndex(newRow(parent, i.row()), i.column(), parent) : i);
  }
  // The nodes made so far move to their new rows.
  const auto place = [&](std::vector<std::unique_ptr<Node>>& nodes, Node* parent) {
    // Moved through a second vector, since writing into the same one would overwrite nodes that
    // have not moved yet. Empty slots stay empty.
    std::vector<std::unique_ptr<Node>> moved(nodes.size());
    for (std::size_t r = 0; r < nodes.size(); ++r)
      if (auto& node = nodes[r]) {
        node->row = newRow(parent, static_cast<int>(r));
        moved[static_cast<std::size_t>(node->row)] = std::move(node);
      }
    nodes = std::move(moved);
  };
  if (tree_) place(roots_, nullptr);
  for (auto& [node, childOrder] : children) {
    place(node->childNodes, node);
    // Replaced only after place() has run, because newRow still reads the old order; order_ below
    // waits for the same reason.
    node->order = std::move(childOrder);
  }
  order_ = std::move(roots);
  changePersistentIndexList(from, to);
  Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

}  // namespace qor
