#pragma once
#include <QAbstractItemModel>
#include <functional>
#include <memory>
#include <vector>

#include "opf/bolist.h"

// A lazy item model over a list of business objects, flat or as a tree of names.
//
// The model holds the list, not a copy of its objects: the number of root rows is the list's
// count, and a row takes its object from the list when the view first asks for it. Objects
// still known only by identity are completed in batches: the first display of a row loads
// the unloaded objects of up to BatchSize rows around it with one bulk load of the data
// manager (LoadBOData), so a view of 20 000 persons loads only what it shows.
//
// Tree mode: the roots are the list's items; a root or child that is a name-hierarchy item
// (positions, subunits) has its children (by name, or by the sort) as child rows, read on
// first use.
//
// Every row holds its object in the role BORole (shell/treehelpers.h) without loading it;
// DisplayRole is the cell text that the cell-text function answers. A row is disabled when
// its object is the disabled object or, for a name-hierarchy item, lies below it.
// User-interface thread only; the cell-text function must not change the list.
namespace qor {

struct TBOColumnDef {
  int Tag = 0;  // 0..127; equals the column index where the managers create columns in tag order
  QString Caption;
  int Width = 80;  // -1: the column that takes the rest of the width
  bool Hidden = false;
  bool RightAligned = false;
  // A fixed-length field's width sample (views/base/guitypes.h): the column starts at least
  // wide enough to show such a text whole. Empty for a field of free length.
  QString WidthSample{};
};

class TBOListModel : public QAbstractItemModel {
  Q_OBJECT
 public:
  // The text of column `column` for `bo` (loaded before the call); errors give an empty cell.
  using TCellText = std::function<QString(const vix::opf::IBaseBO& bo, int column)>;

  explicit TBOListModel(QObject* parent = nullptr);
  ~TBOListModel() override;

  // Replaces the columns (resets the model); a sort by a column that is still there stays.
  void SetColumns(std::vector<TBOColumnDef> columns);
  const std::vector<TBOColumnDef>& Columns() const { return columns_; }
  void SetCellText(TCellText cellText) { cellText_ = std::move(cellText); }

  // Shows `list` (nullptr: no rows), flat or as a tree; resets the model. The sort stays:
  // the rows come in the sorted column's order, as the header's mark shows it.
  void SetList(const vix::opf::IAnyBOList& list, bool tree);
  const vix::opf::IAnyBOList& List() const { return list_; }
  bool IsTree() const { return tree_; }
  void SetDisabledBO(const vix::opf::IBaseBO& bo);
  const vix::opf::IBaseBO& DisabledBO() const { return disabled_; }

  // Takes `bo` off the list shown and its rows off the model (as rows removed, so a view
  // keeps its place: a current row removed passes to its neighbour), also where it shows as
  // a child of a name-hierarchy item read so far. True when it was shown.
  bool RemoveBO(const vix::opf::IBaseBO& bo);

  // The object of a row, completed (loaded with its batch); nullptr for an invalid index.
  vix::opf::IBaseBO BOAt(const QModelIndex& index) const;
  // The text of a cell, as DisplayRole answers it.
  QString CellText(const QModelIndex& index) const;
  bool IsDisabled(const QModelIndex& index) const;

  // Rows around a row that one completion loads (at least 1).
  int BatchSize = 100;
  // Bulk loads run so far (for tests and measurements).
  int BulkLoads() const { return bulkLoads_; }
  // The column of the last sort, -1 before any (or after ClearSort).
  int SortColumn() const { return sortColumn_; }
  Qt::SortOrder SortOrder() const { return sortOrder_; }
  // The rows in the list's own order from now on (resets the model).
  void ClearSort();

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  bool hasChildren(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Orders the rows by the column's cells as they read (views/lists/cellorder.h): the root
  // rows, and under each name-hierarchy item its child rows (those not read yet when they
  // are); completes every object it orders. Rows of equal cells keep their list's order.
  // The rows move as a layout change: a view's current row, selection, expanded and hidden
  // rows stay on their objects.
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

 private:
  struct Node;
  Node* parentNode(const QModelIndex& index) const;
  Node* nodeOf(const QModelIndex& index) const;  // made on first use (tree mode)
  Node* rootNode(int row) const;
  vix::opf::IAnyBOList childList(Node* node) const;
  // The row's object without completing it.
  vix::opf::IBaseBO rawBO(const QModelIndex& index) const;
  // RemoveBO under `node`'s children read so far (nullptr: the root rows).
  bool removeRows(Node* node, const vix::opf::IBaseBO& bo);
  // Completes the batch around `row` of the rows `objectAt` answers (count rows).
  void complete(int row, int count, const std::function<vix::opf::IBaseBO(int)>& objectAt) const;
  // The text of column `column` for `bo` (loaded); empty on an error.
  QString textOf(const vix::opf::IBaseBO& bo, int column) const;
  // The indexes of `list` in the order of the sort (one pass over its rows' texts).
  std::vector<int> orderOf(const vix::opf::IAnyBOList& list) const;

  std::vector<TBOColumnDef> columns_;
  TCellText cellText_;
  vix::opf::IAnyBOList list_;
  bool tree_ = false;
  std::vector<int> order_;                            // root row -> list index (sorted); empty: same
  mutable std::vector<std::unique_ptr<Node>> roots_;  // tree mode; made on first use
  vix::opf::IBaseBO disabled_;
  mutable int bulkLoads_ = 0;
  int sortColumn_ = -1;
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

}  // namespace qor
