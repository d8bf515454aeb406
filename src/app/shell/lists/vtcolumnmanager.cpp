#include "shell/lists/vtcolumnmanager.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QTreeView>
#include <algorithm>

#include "lib/setup.h"
#include "shell/kit/treehelpers.h"
#include "shell/kit/waitcursor.h"
#include "shell/lists/incsearch.h"
#include "shell/lists/treelistsearch.h"
#include "shell/lists/vtcmdlgsetup.h"
#include "views/lists/namehierarchylist.h"
#include "views/lists/vtsearch.h"

namespace qor {

using vix::opf::IAnyBOList;
using vix::opf::IBaseBO;

TVTColumnManager::TVTColumnManager(QTreeView* tree, int classId, std::shared_ptr<vix::lib::ISetupStore> store,
                                   QString keyPrefix)
    : model_(new TBOListModel(this)),
      classId_(classId),
      store_(std::move(store)),
      keyPrefix_(keyPrefix.isEmpty() ? QString::number(classId) : std::move(keyPrefix)),
      initialTree_(tree) {
  model_->SetCellText([this](const IBaseBO& bo, int column) { return GetCellText(bo, column); });
}

TVTColumnManager::~TVTColumnManager() {
  if (popup_) {
    popup_->Disarm();
    delete popup_.data();
  }
  try {
    SaveSettings();
  } catch (const std::exception&) {
    // A destructor cannot report it; the settings stay as they were stored last.
  }
  detach();
}

void TVTColumnManager::Init() {
  searchMode_ = store_->GetInteger(Key(QStringLiteral("SM")), DefaultSearchMode());
  columnMode_ = store_->GetInteger(Key(QStringLiteral("CM")), DefaultColumnMode());
  searchColumnIds_ = store_->GetDynArray<std::int32_t>(Key(QStringLiteral("SCID")));
  searchColumns_.clear();
  buildMenu();
  SetTree(initialTree_);
}

void TVTColumnManager::buildMenu() {
  menu_ = std::make_unique<QMenu>();
  auto* modes = new QActionGroup(menu_.get());
  for (int mode = 0; mode < 4; ++mode) {
    QAction* a = menu_->addAction(SearchModeText(mode));
    a->setCheckable(true);
    a->setData(mode);
    modes->addAction(a);
    connect(a, &QAction::triggered, this, [this, mode] { SetSearchMode(mode); });
    modeActions_.push_back(a);
  }
  menu_->addSeparator();
  actStruct_ = menu_->addAction(QStringLiteral("Struktuurina"));
  actStruct_->setCheckable(true);
  connect(actStruct_, &QAction::triggered, this, [this](bool on) { SetIsTree(on); });
  menu_->addSeparator();
  connect(menu_->addAction(QStringLiteral("Seaded...")), &QAction::triggered, this, [this] { ShowSetupDialog(); });
  checkMenu();
}

void TVTColumnManager::checkMenu() {
  for (QAction* a : modeActions_) a->setChecked(a->data().toInt() == searchMode_);
  if (actStruct_) actStruct_->setChecked(treeMode_);
}

void TVTColumnManager::SetTree(QTreeView* tree) {
  detach();
  if (!tree) return;
  tree_ = tree;
  model_->SetList(nullptr, false);
  columns_.clear();
  designedLayout_.reset();
  CreateColumns();
  model_->SetColumns(columns_);
  attach(tree);
  if (designedLayout_) {
    TVTHeaderState designed = *designedLayout_;
    for (int i = 0; i < ColumnCount() && i < static_cast<int>(designed.size()); ++i)
      if (designed[static_cast<std::size_t>(i)].Width > 0)
        designed[static_cast<std::size_t>(i)].Width = startWidth(i, designed[static_cast<std::size_t>(i)].Width);
    ApplyHeaderState(designed);
  }
  RestoreLayout();
  SetIsTree(store_->GetBoolean(Key(QStringLiteral("IsT")), treeMode_));
}

void TVTColumnManager::attach(QTreeView* tree) {
  tree->setModel(model_);
  search_ = std::make_unique<TTreeListSearch>(tree, model_);
  QHeaderView* header = tree->header();
  header->setVisible(true);
  header->setStretchLastSection(false);
  header->setSectionsMovable(true);
  for (int i = 0; i < ColumnCount(); ++i) {
    const TBOColumnDef& c = columns_[static_cast<std::size_t>(i)];
    if (c.Width < 0)
      header->setSectionResizeMode(i, QHeaderView::Stretch);
    else
      header->resizeSection(i, startWidth(i, c.Width));
    header->setSectionHidden(i, c.Hidden);
  }
  tree->setUniformRowHeights(true);
  tree->setAllColumnsShowFocus(true);
  tree->setSelectionBehavior(QAbstractItemView::SelectRows);
  // One highlighted row, the current one: the commands act on it alone.
  tree->setSelectionMode(QAbstractItemView::SingleSelection);
  if (!tree->property("qorHeaderSort").toBool()) {
    InstallHeaderClickSort(tree);
    tree->setProperty("qorHeaderSort", true);
  }
  header->setSortIndicator(-1, Qt::AscendingOrder);  // not sorted until a header is clicked
  model_->ClearSort();
  header->setContextMenuPolicy(Qt::CustomContextMenu);
  tree->setContextMenuPolicy(Qt::CustomContextMenu);
  connections_.push_back(
      connect(header, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { showHeaderMenu(p); }));
  connections_.push_back(connect(tree, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    if (tree_) menu_->popup(tree_->viewport()->mapToGlobal(p));
  }));
  connections_.push_back(
      connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (current.isValid()) focusedColumn_ = current.column();
      }));
  tree->installEventFilter(this);
}

void TVTColumnManager::detach() {
  for (const auto& c : connections_) disconnect(c);
  connections_.clear();
  search_.reset();
  if (tree_) {
    tree_->removeEventFilter(this);
    if (tree_->model() == model_) tree_->setModel(nullptr);
  }
  tree_ = nullptr;
  model_->SetList(nullptr, false);
}

int TVTColumnManager::startWidth(int column, int width) const {
  if (!tree_) return width;
  return std::max({width, CaptionWidth(tree_->header(), column),
                   CellWidthToShow(*tree_, columns_[static_cast<std::size_t>(column)].WidthSample)});
}

void TVTColumnManager::AddColumn(const TBOColumnDef& column) { columns_.push_back(column); }

int TVTColumnManager::ColumnOfTag(int tag) const {
  for (int i = 0; i < ColumnCount(); ++i)
    if (columns_[static_cast<std::size_t>(i)].Tag == tag) return i;
  return -1;
}

TVTHeaderState TVTColumnManager::HeaderState() const {
  TVTHeaderState state;
  if (!tree_) return state;
  const QHeaderView* header = tree_->header();
  for (int i = 0; i < ColumnCount(); ++i)
    state.push_back({columns_[static_cast<std::size_t>(i)].Tag, header->sectionSize(i), header->visualIndex(i),
                     !header->isSectionHidden(i)});
  return state;
}

void TVTColumnManager::ApplyHeaderState(const TVTHeaderState& state) {
  if (!tree_ || static_cast<int>(state.size()) != ColumnCount()) return;
  QHeaderView* header = tree_->header();
  for (int position = 0; position < ColumnCount(); ++position)
    for (int i = 0; i < ColumnCount(); ++i)
      if (state[static_cast<std::size_t>(i)].Position == position)
        header->moveSection(header->visualIndex(i), position);
  for (int i = 0; i < ColumnCount(); ++i) {
    const TVTColumnState& c = state[static_cast<std::size_t>(i)];
    header->setSectionHidden(i, !c.Visible);
    if (c.Visible && c.Width > 0 && header->sectionResizeMode(i) != QHeaderView::Stretch)
      header->resizeSection(i, c.Width);
  }
}

void TVTColumnManager::RestoreLayout() {
  if (ColumnCount() < 2) {
    focusedColumn_ = 0;
    columnMode_ = 0;
    return;
  }
  const auto tags = store_->GetDynArray<std::int8_t>(Key(QStringLiteral("VTVC")));
  const auto widths = store_->GetDynArray<std::uint16_t>(Key(QStringLiteral("VTCW")));
  if (tags.empty() || tags.size() != widths.size()) return;
  std::vector<TVTVisibleColumn> columns;
  for (std::size_t i = 0; i < tags.size(); ++i) columns.push_back({tags[i], widths[i]});
  TVTHeaderState state = HeaderState();
  ApplyVisibleColumns(state, columns);
  ApplyHeaderState(state);
  focusedColumn_ = store_->GetInteger(Key(QStringLiteral("VTFC")), focusedColumn_);
}

void TVTColumnManager::SaveSettings() {
  if (tree_ && ColumnCount() > 1) {
    std::vector<std::int8_t> tags;
    std::vector<std::uint16_t> widths;
    for (const TVTVisibleColumn& c : VisibleColumns(HeaderState())) {
      tags.push_back(static_cast<std::int8_t>(c.Tag));
      widths.push_back(static_cast<std::uint16_t>(c.Width));
    }
    store_->SetDynArray(Key(QStringLiteral("VTVC")), tags);
    store_->SetDynArray(Key(QStringLiteral("VTCW")), widths);
    store_->SetDynArray(Key(QStringLiteral("SCID")),
                        std::vector<std::int32_t>(searchColumnIds_.begin(), searchColumnIds_.end()));
    store_->SetInteger(Key(QStringLiteral("VTFC")), focusedColumn_);
    store_->SetInteger(Key(QStringLiteral("CM")), columnMode_);
  }
  store_->SetInteger(Key(QStringLiteral("SM")), searchMode_);
  store_->SetBoolean(Key(QStringLiteral("IsT")), treeMode_);
}

void TVTColumnManager::ReadColumnLayout(QIODevice& stream) {
  TVTHeaderState state = HeaderState();
  qor::ReadColumnLayout(state, stream);
  ApplyHeaderState(state);
}

void TVTColumnManager::WriteColumnLayout(QIODevice& stream) const { qor::WriteColumnLayout(HeaderState(), stream); }

IAnyBOList TVTColumnManager::GetList() {
  if (!list_ && provider_) list_ = provider_(*this);
  return list_;
}

void TVTColumnManager::SetListProvider(TListProvider provider) {
  list_ = nullptr;
  provider_ = std::move(provider);
  const bool hierarchy = IsNameHierarchyList(GetList());
  actStruct_->setVisible(hierarchy);
  if (!hierarchy) treeMode_ = false;
  checkMenu();
  reload(true);
}

void TVTColumnManager::SetIsTree(bool tree) {
  treeMode_ = tree;
  checkMenu();
  if (tree_) tree_->setRootIsDecorated(tree);
  ReloadTree();
}

void TVTColumnManager::ReloadTree() { reload(false); }

void TVTColumnManager::reload(bool keepList) {
  if (!tree_) return;
  TWaitCursor wait;
  if (!keepList) list_ = nullptr;
  const IBaseBO focused = GetFocusedBO();
  IAnyBOList list = GetList();
  if (!treeMode_ && IsNameHierarchyList(list)) list_ = list = FlattenNameHierarchy(list);
  model_->SetDisabledBO(disabled_);
  model_->SetList(list, treeMode_);
  if (focused) FocusBO(focused);
  if (!tree_->currentIndex().isValid() && model_->rowCount() > 0) qor::FocusNode(tree_, model_->index(0, 0));
}

void TVTColumnManager::FocusBO(const IBaseBO& bo) {
  if (tree_) qor::FocusBO(tree_, bo);
}

void TVTColumnManager::FocusNode(const QModelIndex& index) {
  if (tree_) qor::FocusNode(tree_, index);
}

IBaseBO TVTColumnManager::GetFocusedBO() const { return tree_ ? qor::GetFocusedBO(tree_) : nullptr; }

void TVTColumnManager::SetDisabledBO(const IBaseBO& bo) {
  disabled_ = bo;
  ReloadTree();
}

void TVTColumnManager::SetSearchMode(int mode) {
  if (mode != searchMode_) ClearFilter();
  searchMode_ = mode;
  checkMenu();
}

int TVTColumnManager::focusedColumn() const {
  if (tree_ && tree_->currentIndex().isValid()) return tree_->currentIndex().column();
  return focusedColumn_;
}

int TVTColumnManager::autoSizeColumn() const {
  for (int i = 0; i < ColumnCount(); ++i)
    if (columns_[static_cast<std::size_t>(i)].Width < 0) return i;
  return -1;
}

std::vector<int> TVTColumnManager::searchColumnsByMode() const {
  std::vector<int> columns;
  const int focused = focusedColumn() < ColumnCount() ? focusedColumn() : -1;
  const int sorted = model_->SortColumn();
  switch (columnMode_) {
    case 0:
      if (focused >= 0) columns.push_back(focused);
      break;
    case 1:
      if (sorted >= 0) columns.push_back(sorted);
      break;
    case 2:
      for (int i = 0; i < ColumnCount(); ++i)
        if (std::find(searchColumnIds_.begin(), searchColumnIds_.end(), columns_[static_cast<std::size_t>(i)].Tag) !=
            searchColumnIds_.end())
          columns.push_back(i);
      break;
    default:
      break;
  }
  if (columns.empty()) {
    if (focused >= 0)
      columns.push_back(focused);
    else if (sorted >= 0)
      columns.push_back(sorted);
    else if (autoSizeColumn() >= 0)
      columns.push_back(autoSizeColumn());
    else
      columns.push_back(0);
  }
  return columns;
}

void TVTColumnManager::StartSearch(const QString& text) {
  if (!tree_ || !search_) return;
  search_->Forget();
  searchColumns_ = searchColumnsByMode();
  if (popup_) {
    popup_->Disarm();
    popup_->close();
  }
  const int mode = searchMode_;
  auto change = [this, mode](const QString& t) {
    if (!search_) return;
    if (IsFilterMode(mode))
      search_->Filter(mode, t, searchColumns_);
    else
      search_->Find(mode, t, searchColumns_);
  };
  TFIncrementalSearchWnd::TCloseCallback closed;
  if (IsFilterMode(mode)) closed = [this](bool accepted) { searchClosed(accepted); };
  popup_ = new TFIncrementalSearchWnd(
      text, [this](TFIncrementalSearchWnd& p, QKeyEvent& key) { return keyInPopup(p, key.key()); }, closed, true, tree_,
      change);
}

bool TVTColumnManager::keyInPopup(TFIncrementalSearchWnd& popup, int key) {
  return popup.ListSearchKey(
      key,
      [this](int delta) {
        if (search_) search_->MoveFocus(delta);
      },
      [this] { FindNext(); });
}

void TVTColumnManager::searchClosed(bool accepted) {
  if (accepted && OnSearchClosed)
    OnSearchClosed(accepted);
  else
    ClearFilter();
}

void TVTColumnManager::FindNext() {
  if (search_) search_->FindNext(searchMode_, searchColumns_.empty() ? searchColumnsByMode() : searchColumns_);
}

void TVTColumnManager::ClearFilter() {
  if (!tree_ || !search_) return;
  TWaitCursor wait;
  search_->ClearFilter();
}

void TVTColumnManager::ShowSetupDialog() {
  TVTColMngrSetupDlg dialog(*this, tree_ ? tree_->window() : nullptr);
  dialog.resize(store_->GetInteger(Key(QStringLiteral("DlgW")), dialog.width()),
                store_->GetInteger(Key(QStringLiteral("DlgH")), dialog.height()));
  const int result = dialog.exec();
  store_->SetInteger(Key(QStringLiteral("DlgH")), dialog.height());
  store_->SetInteger(Key(QStringLiteral("DlgW")), dialog.width());
  if (result == QDialog::Accepted) {
    dialog.Apply(*this);
    checkMenu();
  }
}

void TVTColumnManager::showHeaderMenu(const QPoint& pos) {
  if (!tree_) return;
  QHeaderView* header = tree_->header();
  QMenu menu;
  for (int i = 0; i < ColumnCount(); ++i) {
    QAction* a = menu.addAction(columns_[static_cast<std::size_t>(i)].Caption);
    a->setCheckable(true);
    a->setChecked(!header->isSectionHidden(i));
    connect(a, &QAction::toggled, header, [header, i](bool on) { header->setSectionHidden(i, !on); });
  }
  menu.exec(header->mapToGlobal(pos));
}

bool TVTColumnManager::eventFilter(QObject* watched, QEvent* event) {
  if (watched != tree_ || event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() == Qt::Key_F3) {
    FindNext();
    return true;
  }
  if (popup_ && popup_->TypeOn(*key)) return true;  // the search open goes on
  const QString text = TFIncrementalSearchWnd::SearchStartText(*key);
  if (text.isEmpty()) return false;
  StartSearch(text);
  return true;
}

}  // namespace qor
