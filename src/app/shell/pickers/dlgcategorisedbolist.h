#pragma once
#include <QAbstractItemModel>
#include <vector>

#include "model/bofwd.h"
#include "shell/pickers/dlgshowbolist.h"
#include "views/base/registertables.h"

// The categorised register window: the categories of a class (typical-day categories,
// analytics classes, template-schedule categories) as the first level, each category's
// members below it. Categories without members are not shown; a single category opens
// expanded. The window reads its categories itself (no list provider); it is always a
// two-level tree.
namespace qor {

// Categories and their members: a root row per category (its name in the first column,
// nothing in the others), a child row per member with the column properties as cells.
// Each row holds its object in BORole (shell/treehelpers.h). The member lists are taken
// when the categories are set and kept until they are set again.
//
// Sorted by a column (sort), the categories follow their names in the first column and
// keep their order by the others, and each category's members follow the column's cells
// (views/lists/cellorder.h); equal cells keep the order read. The sort stays when the
// categories are set again.
class TCategorisedBOModel : public QAbstractItemModel {
  Q_OBJECT
 public:
  explicit TCategorisedBOModel(QObject* parent = nullptr);

  // Replaces the columns and the categories (resets the model).
  void SetCategories(std::vector<TRegisterColumn> columns, std::vector<ICategory> categories);
  // In the order read.
  const std::vector<ICategory>& Categories() const { return categories_; }
  // The number of members of the category of root row `row`.
  int MemberCount(int row) const;
  int SortColumn() const { return sortColumn_; }

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  // The rows move as a layout change: a view's current row and selection stay on their objects.
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

 private:
  // The category (index into categories_) shown at root row `row`.
  int categoryAt(int row) const;
  // The index in its category's list of the member shown at `row`.
  int memberIndexAt(int category, int row) const;
  vix::opf::IBaseBO memberAt(int category, int row) const;
  QString text(const vix::opf::IBaseBO& bo, bool member, int column) const;
  // The orders of the sort: root row -> category, and per category member row -> list index.
  void sortedOrders(std::vector<int>& categories, std::vector<std::vector<int>>& members) const;

  std::vector<TRegisterColumn> columns_;
  std::vector<ICategory> categories_;          // in the order read
  std::vector<vix::opf::IAnyBOList> members_;  // by category
  std::vector<int> categoryOrder_;             // root row -> category; empty: the order read
  std::vector<std::vector<int>> memberOrder_;  // by category: row -> list index; empty: the list's
  int sortColumn_ = -1;
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

class TFDlgCategorisedBOListWnd : public TFDlgShowBOListWnd {
  Q_OBJECT
 public:
  // `categoryClassId` the class of the categories (9, 31 or 32).
  explicit TFDlgCategorisedBOListWnd(int categoryClassId, QWidget* parent = nullptr);
  ~TFDlgCategorisedBOListWnd() override;

  int CategoryClassId() const { return categoryClassId_; }
  TCategorisedBOModel* CategoryModel() const { return categories_; }

  // The member class of the first category; before any is read, of a new category.
  vix::opf::TGUID GetBOClass() override;
  bool GetIsTreeView() const override { return false; }
  void SetIsTreeView(bool) override {}
  // Reads the categories (by name) and their members again; the focused object stays focused.
  void ReloadList() override;
  // Edits a member; when its category changed, both categories' members are read again.
  void ActEditExecute() override;
  // The categories and their members read again.
  void DropGoneBO(const vix::opf::IBaseBO& bo) override;

 protected:
  void AfterFirstShow() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Edit and clone act on members only.
  bool CanEditFocused() override;

 private:
  ICategory categoryOfMember(const vix::opf::IBaseBO& member) const;

  int categoryClassId_;
  TCategorisedBOModel* categories_ = nullptr;
};

}  // namespace qor
