#include "shell/pickers/dlgcategorisedbolist.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>
#include <numeric>

#include "lib/exception.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "opf/persistentbo.h"
#include "shell/base/appcontext.h"
#include "shell/base/bodlg.h"
#include "shell/kit/treehelpers.h"
#include "shell/kit/waitcursor.h"
#include "views/base/registertables.h"
#include "views/lists/cellorder.h"

namespace qor {

using vix::opf::IAnyBOList;
using vix::opf::IBaseBO;

namespace {

// Root rows carry 0 as internal id, member rows their category's row + 1.
constexpr quintptr kRoot = 0;

}  // namespace

TCategorisedBOModel::TCategorisedBOModel(QObject* parent) : QAbstractItemModel(parent) {}

void TCategorisedBOModel::SetCategories(std::vector<TRegisterColumn> columns, std::vector<ICategory> categories) {
  std::vector<IAnyBOList> members;
  members.reserve(categories.size());
  for (const ICategory& c : categories) members.push_back(c->GetItems());  // before the reset: errors change nothing
  beginResetModel();
  columns_ = std::move(columns);
  categories_ = std::move(categories);
  members_ = std::move(members);
  if (sortColumn_ >= columnCount()) sortColumn_ = -1;
  categoryOrder_.clear();
  memberOrder_.clear();
  if (sortColumn_ >= 0) sortedOrders(categoryOrder_, memberOrder_);
  endResetModel();
}

int TCategorisedBOModel::categoryAt(int row) const {
  return categoryOrder_.empty() ? row : categoryOrder_[static_cast<std::size_t>(row)];
}

int TCategorisedBOModel::memberIndexAt(int category, int row) const {
  const auto c = static_cast<std::size_t>(category);
  const bool sorted = c < memberOrder_.size() && !memberOrder_[c].empty();
  return sorted ? memberOrder_[c][static_cast<std::size_t>(row)] : row;
}

IBaseBO TCategorisedBOModel::memberAt(int category, int row) const {
  return members_[static_cast<std::size_t>(category)]->GetItem(memberIndexAt(category, row));
}

int TCategorisedBOModel::MemberCount(int row) const {
  if (row < 0 || row >= static_cast<int>(members_.size())) return 0;
  const IAnyBOList& list = members_[static_cast<std::size_t>(categoryAt(row))];
  return list ? list->GetCount() : 0;
}

QModelIndex TCategorisedBOModel::index(int row, int column, const QModelIndex& parent) const {
  if (column < 0 || column >= columnCount() || row < 0) return {};
  if (!parent.isValid())
    return row < static_cast<int>(categories_.size()) ? createIndex(row, column, kRoot) : QModelIndex();
  if (parent.internalId() != kRoot || row >= MemberCount(parent.row())) return {};
  return createIndex(row, column, static_cast<quintptr>(parent.row()) + 1);
}

QModelIndex TCategorisedBOModel::parent(const QModelIndex& child) const {
  if (!child.isValid() || child.internalId() == kRoot) return {};
  return createIndex(static_cast<int>(child.internalId() - 1), 0, kRoot);
}

int TCategorisedBOModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return static_cast<int>(categories_.size());
  if (parent.internalId() != kRoot || parent.column() != 0) return 0;
  return MemberCount(parent.row());
}

int TCategorisedBOModel::columnCount(const QModelIndex&) const { return static_cast<int>(columns_.size()); }

QString TCategorisedBOModel::text(const IBaseBO& bo, bool member, int column) const {
  try {
    if (!member) return column == 0 ? bo->GetCaption() : QString();
    return bo->GetPropertyText(columns_[static_cast<std::size_t>(column)].PropName);
  } catch (const std::exception&) {
    return QString();  // a cell that cannot be read stays empty
  }
}

QVariant TCategorisedBOModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const bool member = index.internalId() != kRoot;
  const int categoryRow = member ? static_cast<int>(index.internalId() - 1) : index.row();
  if (categoryRow >= static_cast<int>(categories_.size())) return {};
  IBaseBO bo;
  if (member) {
    if (index.row() >= MemberCount(categoryRow)) return {};
    bo = memberAt(categoryAt(categoryRow), index.row());
  } else {
    bo = categories_[static_cast<std::size_t>(categoryAt(categoryRow))];
  }
  if (role == BORole) return QVariant::fromValue(bo);
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  return text(bo, member, index.column());
}

void TCategorisedBOModel::sortedOrders(std::vector<int>& categories, std::vector<std::vector<int>>& members) const {
  const bool ascending = sortOrder_ == Qt::AscendingOrder;
  // The indexes 0..keys-1 ordered by their keys; equal keys keep their order.
  const auto ordered = [ascending](const std::vector<TCellSortKey>& keys) {
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      const int c = Compare(keys[static_cast<std::size_t>(a)], keys[static_cast<std::size_t>(b)]);
      return ascending ? c < 0 : c > 0;
    });
    return order;
  };
  std::vector<TCellSortKey> keys;
  for (const ICategory& c : categories_) keys.emplace_back(text(c, false, sortColumn_));
  categories = ordered(keys);
  members.assign(categories_.size(), {});
  for (std::size_t c = 0; c < members_.size(); ++c) {
    const IAnyBOList& list = members_[c];
    keys.clear();
    for (int r = 0; list && r < list->GetCount(); ++r) keys.emplace_back(text(list->GetItem(r), true, sortColumn_));
    members[c] = ordered(keys);
  }
}

void TCategorisedBOModel::sort(int column, Qt::SortOrder order) {
  if (column < 0 || column >= columnCount()) return;
  sortColumn_ = column;
  sortOrder_ = order;
  std::vector<int> categories;
  std::vector<std::vector<int>> members;
  sortedOrders(categories, members);
  Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  const auto inverse = [](const std::vector<int>& order) {
    std::vector<int> rowOf(order.size());
    for (std::size_t r = 0; r < order.size(); ++r) rowOf[static_cast<std::size_t>(order[r])] = static_cast<int>(r);
    return rowOf;
  };
  const std::vector<int> categoryRow = inverse(categories);
  std::vector<std::vector<int>> memberRow;
  for (const std::vector<int>& m : members) memberRow.push_back(inverse(m));
  const QModelIndexList from = persistentIndexList();
  QModelIndexList to;
  to.reserve(from.size());
  for (const QModelIndex& i : from) {
    const bool member = i.internalId() != kRoot;
    const int oldRow = member ? static_cast<int>(i.internalId() - 1) : i.row();
    if (oldRow >= static_cast<int>(categories_.size())) {
      to << QModelIndex();
      continue;
    }
    const int category = categoryAt(oldRow);
    const int row = categoryRow[static_cast<std::size_t>(category)];
    if (!member) {
      to << createIndex(row, i.column(), kRoot);
      continue;
    }
    const int place = memberIndexAt(category, i.row());
    to << createIndex(memberRow[static_cast<std::size_t>(category)][static_cast<std::size_t>(place)], i.column(),
                      static_cast<quintptr>(row) + 1);
  }
  categoryOrder_ = std::move(categories);
  memberOrder_ = std::move(members);
  changePersistentIndexList(from, to);
  Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QVariant TCategorisedBOModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount()) return {};
  return columns_[static_cast<std::size_t>(section)].Caption;
}

TFDlgCategorisedBOListWnd::TFDlgCategorisedBOListWnd(int categoryClassId, QWidget* parent)
    : TFDlgShowBOListWnd(parent), categoryClassId_(categoryClassId) {
  categories_ = new TCategorisedBOModel(this);
  // The search of the flat lists does not walk categories: typing finds by start in the
  // first column (the view's own search).
  BtnFind->setVisible(false);
  // Nor is there a tree toggle: the search button and the separator after it go.
  const QList<QAction*> tools = ToolBar->actions();
  for (int i = 0; i < tools.size(); ++i)
    if (ToolBar->widgetForAction(tools[i]) == BtnFind) {
      tools[i]->setVisible(false);
      if (i + 1 < tools.size() && tools[i + 1]->isSeparator()) tools[i + 1]->setVisible(false);
    }
}

TFDlgCategorisedBOListWnd::~TFDlgCategorisedBOListWnd() {
  // The dialog's base hides the list after this class is gone: nothing left to read then.
  categories_->SetCategories({}, {});
}

ICategory TFDlgCategorisedBOListWnd::categoryOfMember(const IBaseBO& member) const {
  if (!member) return nullptr;
  const vix::opf::TPropInfo* prop = member->GetBOClass().FindProperty(QStringLiteral("Category"));
  if (!prop || !prop->Get) return nullptr;
  return std::dynamic_pointer_cast<TBaseCategoryBO>(prop->Get(*member).ToBO());
}

vix::opf::TGUID TFDlgCategorisedBOListWnd::GetBOClass() {
  if (!categories_->Categories().empty()) return categories_->Categories().front()->GetItemClassGUID();
  IBaseBO bo;
  if (NewBO(vix::opf::BOClassGUID(categoryClassId_), bo))
    if (auto category = std::dynamic_pointer_cast<TBaseCategoryBO>(bo)) return category->GetItemClassGUID();
  return {};
}

void TFDlgCategorisedBOListWnd::AfterFirstShow() {
  // The list shows the categories from now on (the columns were set up on the flat list).
  if (property("Tag").isValid()) categories_->SetCategories(RegisterColumnsOfClassOrRaise(property("Tag").toInt()), {});
  VTList->setModel(categories_);
  VTList->setRootIsDecorated(true);
  TFDlgShowBOListWnd::AfterFirstShow();
  ReloadList();
  UpdateActions();
}

void TFDlgCategorisedBOListWnd::ReloadList() {
  auto& dm = Session().DataManager;
  if (!dm) throw vix::Exception(QStringLiteral("The register windows need a data manager"));
  const int memberClassId = property("Tag").isValid() ? property("Tag").toInt() : classId_;
  std::vector<TRegisterColumn> columns = RegisterColumnsOfClassOrRaise(memberClassId);

  const vix::opf::TGUID cls = vix::opf::BOClassGUID(categoryClassId_);
  auto filter = dm->CreateFilterFor(cls);
  filter->AddOrderBy(cls, QStringLiteral("Name"), false);
  const IAnyBOList read = filter->Execute();
  std::vector<ICategory> categories;
  for (const IBaseBO& bo : read->Items())
    if (auto c = std::dynamic_pointer_cast<TBaseCategoryBO>(bo)) categories.push_back(c);
  ReloadCategories(*dm, categories);  // what the database holds now, the members too

  TWaitCursor wait;
  const IBaseBO focused = GetFocusedBO(VTList);
  VTList->setUpdatesEnabled(false);
  try {
    categories_->SetCategories(columns, std::move(categories));
  } catch (...) {
    VTList->setUpdatesEnabled(true);
    throw;
  }
  // The reset forgot the header's widths: the columns again.
  std::vector<TColDefRec> defs;
  for (const TRegisterColumn& c : columns) defs.push_back({c.Caption, c.PropName, c.Width});
  SetColumns(defs);
  for (int r = 0; r < categories_->rowCount(); ++r) VTList->setRowHidden(r, {}, categories_->MemberCount(r) == 0);
  if (categories_->rowCount() == 1) VTList->expand(categories_->index(0, 0));
  if (focused) FocusBO(VTList, focused);
  FocusFirstRow(VTList);  // a list that got rows gets a current row
  VTList->setUpdatesEnabled(true);
}

bool TFDlgCategorisedBOListWnd::CanEditFocused() {
  return VTList->currentIndex().parent().isValid() && GetCurrentBO() && EditorClass();
}

void TFDlgCategorisedBOListWnd::ActEditExecute() {
  if (!CanEditFocused()) return;
  const IBaseBO member = GetCurrentBO();
  const ICategory before = categoryOfMember(member);
  if (EditBO(*EditorClass(), member, false)) {
    const ICategory after = categoryOfMember(member);
    if (before && before != after) before->DropItems();
    if (after && after != before) after->DropItems();
    ReloadList();
    FocusListBO(member);
  }
  UpdateActions();
}

void TFDlgCategorisedBOListWnd::DropGoneBO(const IBaseBO&) {
  ReloadList();
  UpdateActions();
}

bool TFDlgCategorisedBOListWnd::eventFilter(QObject* watched, QEvent* event) {
  // Keys typed into the list go to the view's own search by start, not to the search pop-up.
  if (watched == VTList && event->type() == QEvent::KeyPress) return false;
  return TFDlgShowBOListWnd::eventFilter(watched, event);
}

}  // namespace qor
