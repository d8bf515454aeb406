/*
 * Runs a dialog built round one tree list of business objects, either with its own model, columns
 * and incremental search or through a column manager, to which reloading, searching and focusing
 * are then passed on. Without a manager, ReloadList asks the base class for the list, flattens a
 * name hierarchy unless the tree view is on, and gives the result to the model, whose cell texts
 * come from a callback that reads columns_. Focus is carried across reloads as an object, because
 * a model reset drops the indexes. The first show places the window; AfterFirstShow then reads the
 * list and picks the tree or the flat view.
 */
#include "shell/lists/baselistdlg.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include "model/registers.h"
#include "opf/rowgone.h"
#include "shell/kit/treehelpers.h"
#include "shell/kit/waitcursor.h"
#include "shell/lists/bolistmodel.h"
#include "shell/lists/incsearch.h"
#include "shell/lists/treelistsearch.h"
#include "shell/lists/vtcolumnmanager.h"
#include "views/lists/namehierarchylist.h"
#include "views/lists/vtsearch.h"

namespace qor {

using vix::opf::IAnyBOList;
using vix::opf::IBaseBO;

// The list of a list dialog: it asks for room for the first rows and for its columns.
class TListTreeView final : public QTreeView {
 public:
  using QTreeView::QTreeView;
  // The wish only grows: after 300, a call with 200 leaves 300. updateGeometry makes the enclosing
  // layout ask for sizeHint again.
  void PreferWidth(int width) {
    preferredWidth_ = std::max(preferredWidth_, width);
    updateGeometry();
  }
  QSize sizeHint() const override {
    const QSize base = QTreeView::sizeHint();
    const bool rows = model() && model()->rowCount() > 0;
    // Before the rows are read, a row is as high as the font's line and the item's margins.
    const int row = std::max(rows ? sizeHintForRow(0) : 0, fontMetrics().height() + 4);
    const int frame = 2 * frameWidth();
    const int head = header()->isVisible() ? header()->sizeHint().height() : 0;
    // The wider of the wished width and the header's present length, with room for the frame and
    // the vertical scroll bar, so that the bar does not cut into the columns. A wish of 400
    // against a header of 320, with a frame of 2 in all and a bar of 16, asks for 418.
    const int columns = std::max(preferredWidth_, header()->length()) + frame + verticalScrollBar()->sizeHint().width();
    return {std::max(base.width(), columns),
            std::max(base.height(), frame + head + TWindowPlacement::FirstListRows * row)};
  }

 private:
  int preferredWidth_ = 0;
};

TFBaseListDlgWnd::TFBaseListDlgWnd(QString setupKey, QWidget* parent) : TFBaseDataDlgWnd(std::move(setupKey), parent) {
  auto* layout = new QVBoxLayout(PnlClient);
  layout->setContentsMargins(0, 8, 0, 8);
  VTList = listView_ = new TListTreeView(PnlClient);
  VTList->setObjectName(QStringLiteral("VTList"));
  layout->addWidget(VTList);
  model_ = new TBOListModel(this);
  // The callback reads columns_ at the time of the call, so SetColumns need not install it again.
  // It captures this, which is why the destructor takes it off the model.
  model_->SetCellText([this](const IBaseBO& bo, int column) {
    if (column < 0 || column >= static_cast<int>(columns_.size())) return QString();
    const QString& prop = columns_[static_cast<std::size_t>(column)].PropPath;
    // The path of a hierarchy item is no stored property: the item answers it.
    if (prop == QLatin1String("Path"))
      if (auto item = std::dynamic_pointer_cast<TNameHierarchy>(bo)) return item->Path();
    return bo->GetPropertyText(prop);
  });
  VTList->setModel(model_);
  // The tree then takes one row's height for the others, so rows out of view need not have their
  // objects loaded just to be measured.
  VTList->setUniformRowHeights(true);
  VTList->setAllColumnsShowFocus(true);
  VTList->setSelectionBehavior(QAbstractItemView::SelectRows);
  VTList->setExpandsOnDoubleClick(true);
  VTList->setRootIsDecorated(false);
  VTList->header()->setVisible(false);
  VTList->header()->setStretchLastSection(false);
  search_ = std::make_unique<TTreeListSearch>(VTList, model_);
  InstallHeaderClickSort(VTList);
  VTList->header()->setSortIndicator(-1, Qt::AscendingOrder);  // not sorted until a header is clicked
  VTList->installEventFilter(this);

  ActIsTreeList = new QAction(QStringLiteral("Näita nimekirjana"), this);
  ActIsTreeList->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
  ActIsTreeList->setCheckable(true);
  ActTreeExpandAll = new QAction(QStringLiteral("Ava kõik tasemed"), this);
  ActFindNext = new QAction(QStringLiteral("Leia järgmine"), this);
  ActFindNext->setShortcut(QKeySequence(Qt::Key_F3));
  // Added to the window as well as to the menu, so that the shortcuts work while the menu is
  // closed.
  for (QAction* a : {ActIsTreeList, ActTreeExpandAll, ActFindNext}) addAction(a);
  VTListMenu = new QMenu(VTList);
  VTListMenu->addActions({ActIsTreeList, ActTreeExpandAll, ActFindNext});
  VTList->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(VTList, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    if (!manager_) VTListMenu->popup(VTList->viewport()->mapToGlobal(p));
  });
  connect(ActIsTreeList, &QAction::triggered, this, [this] { Guarded([this] { actIsTreeListExecute(); }); });
  connect(ActTreeExpandAll, &QAction::triggered, VTList, &QTreeView::expandAll);
  connect(ActFindNext, &QAction::triggered, this, [this] { findNext(); });
  // The actions' update: enabled and visible states follow the list and the search; the
  // switch between the tree and the flat list follows every reload of the list.
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { updateTreeListSwitch(); });
  connect(VTListMenu, &QMenu::aboutToShow, this, [this] {
    updateTreeListSwitch();
    ActTreeExpandAll->setVisible(GetIsTreeView());
    ActFindNext->setEnabled(search_->HasLastText());
  });
}

TFBaseListDlgWnd::~TFBaseListDlgWnd() {
  // The dialog's base hides its children after this class's members are gone; a list that
  // is hidden then asks the model for row sizes, and the cell texts read the columns.
  if (model_) {
    model_->SetCellText(nullptr);
    // A reset of the model after this point must not reach updateTreeListSwitch, which works on
    // members of this class.
    disconnect(model_, nullptr, this, nullptr);
  }
  if (manager_) disconnect(manager_->Model(), nullptr, this, nullptr);
  if (popup_) {
    popup_->Disarm();
    delete popup_.data();
  }
  // Freed here by hand while VTList still exists; the tree goes later, with the base class's child
  // widgets.
  manager_.reset();
}

// A width of -1 marks a column that stretches; it counts as 80 pixels in the sum. Widths 200, -1
// and 60 give a total of 340.
void TFBaseListDlgWnd::SetColumns(const std::vector<TColDefRec>& columns) {
  columns_ = columns;
  // The old place means nothing in the new set. showStructureColumn calls this method too, and so
  // must set structureColumn_ after the call, not before.
  structureColumn_ = -1;
  std::vector<TBOColumnDef> defs;
  int total = 0;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    defs.push_back({static_cast<int>(i), columns[i].Caption, columns[i].Width});
    total += columns[i].Width == -1 ? 80 : columns[i].Width;
  }
  // The model gets the columns before the header is touched: a section can be given a resize mode
  // only once the model reports its column.
  model_->SetColumns(defs);
  PreferListWidth(total);
  // WA_Resized tells that the window has been given a size. One without a size is not resized
  // here, as that would count as giving it one; it learns the width through PreferListWidth
  // instead.
  if (testAttribute(Qt::WA_Resized) && width() < total) resize(total, height());
  QHeaderView* header = VTList->header();
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i].Width == -1)
      header->setSectionResizeMode(static_cast<int>(i), QHeaderView::Stretch);
    else
      ResizeSectionToFit(header, static_cast<int>(i), columns[i].Width);
  }
  header->setVisible(true);
}

void TFBaseListDlgWnd::PreferListWidth(int width) { listView_->PreferWidth(width); }

namespace {

// Tells when a toolbar asks anew for its room (an action's text or visibility changed).
class TToolBarWatch final : public QObject {
 public:
  TToolBarWatch(QObject* parent, std::function<void(QToolBar*)> changed)
      : QObject(parent), changed_(std::move(changed)) {}
  // Answers false so that the toolbar still handles the layout request itself.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::LayoutRequest)
      if (auto* bar = qobject_cast<QToolBar*>(watched)) changed_(bar);
    return false;
  }

 private:
  std::function<void(QToolBar*)> changed_;
};

}  // namespace

void TFBaseListDlgWnd::setVisible(bool visible) {
  // Runs once, and only for a real window: a dialog placed inside another widget is left to that
  // widget's layout. The bounds are set before the base shows the window, so it does not appear in
  // one place and jump to another.
  if (visible && !placed_ && isWindow()) {
    placed_ = true;
    if (!BoundsRestored()) setGeometry(FirstBounds(Placement()));
    auto* watch = new TToolBarWatch(this, [this](QToolBar* bar) { fitToolBar(bar); });
    // The widths asked for now are the baseline for fitToolBar. Without them the first layout
    // request would compare with 0 and count as growth.
    for (QToolBar* bar : findChildren<QToolBar*>()) {
      toolBarWidths_[bar] = bar->sizeHint().width();
      bar->installEventFilter(watch);
    }
  }
  TFBaseDataDlgWnd::setVisible(visible);
}

// Widens by what is missing, not by what was added: a bar that asked for 300, now asks for 360 and
// is 320 wide widens the window by 40. A bar that asks for less lowers the remembered width and
// leaves the window as it is, so growing back to 360 finds the room already there and changes
// nothing.
void TFBaseListDlgWnd::fitToolBar(QToolBar* bar) {
  const int asked = bar->sizeHint().width();
  int& last = toolBarWidths_[bar];
  const bool grew = asked > last;
  last = asked;
  const int missing = asked - bar->width();
  // Kept inside the screen as stored bounds are.
  if (grew && missing > 0 && isVisible()) setGeometry(Placement().Restore(geometry().adjusted(0, 0, missing, 0)));
}

void TFBaseListDlgWnd::SetColumnManager(std::unique_ptr<TVTColumnManager> manager) {
  // Must come before the assignment below, which frees the old manager.
  if (manager_) disconnect(manager_->Model(), nullptr, this, nullptr);
  manager_ = std::move(manager);
  // A manager made on this tree already is not given it a second time. Passing no manager puts the
  // dialog's own model back on the tree.
  if (manager_ && manager_->Tree() != VTList) manager_->SetTree(VTList);
  if (manager_)
    connect(manager_->Model(), &QAbstractItemModel::modelReset, this, [this] { updateTreeListSwitch(); });
  else
    VTList->setModel(model_);
  updateTreeListSwitch();
}

void TFBaseListDlgWnd::updateTreeListSwitch() {
  const TBOListModel* shown = manager_ ? manager_->Model() : model_;
  const TTreeListSwitch state = TreeListSwitchOf(shown->List(), GetIsTreeView());
  ActIsTreeList->setEnabled(state.Enabled);
  // setChecked emits toggled but not triggered, so bringing the mark up to date does not run
  // actIsTreeListExecute.
  ActIsTreeList->setChecked(state.Checked);
  ActIsTreeList->setText(state.Caption);
}

TFIncrementalSearchWnd* TFBaseListDlgWnd::SearchPopup() const {
  return manager_ ? manager_->SearchPopup() : popup_.data();
}

void TFBaseListDlgWnd::FocusListBO(const IBaseBO& bo) {
  if (manager_)
    manager_->FocusBO(bo);
  else
    FocusBO(VTList, bo);
}

// Kept in disabled_ as well, because ReloadList hands it to the model anew on each reload without
// a manager.
void TFBaseListDlgWnd::SetDisabledBO(const IBaseBO& bo) {
  disabled_ = bo;
  if (manager_)
    manager_->SetDisabledBO(bo);
  else
    ReloadList();
}

void TFBaseListDlgWnd::GuardedOnList(const std::function<void()>& command) {
  GuardedDropping(command, [this](const IBaseBO& gone) { DropGoneBO(gone); });
}

void TFBaseListDlgWnd::DropGoneBO(const IBaseBO& bo) {
  if (!bo) return;
  TBOListModel* shown = manager_ ? manager_->Model() : model_;
  // In the flat view of a hierarchy the model shows a flattened list, so the object has to leave
  // list_ too. When both are the same list it must not be removed here: RemoveBO would no longer
  // find its row, and the view would not be told.
  if (list_ && list_ != shown->List()) list_->Remove(bo);
  shown->RemoveBO(bo);
}

vix::opf::TGUID TFBaseListDlgWnd::GetBOClass() {
  if (IAnyBOList list = GetList()) return list->GetElementGUID();
  return TFBaseDataDlgWnd::GetBOClass();
}

IAnyBOList TFBaseListDlgWnd::GetList() { return list_; }

IBaseBO TFBaseListDlgWnd::GetCurrentBO() { return manager_ ? manager_->GetFocusedBO() : GetFocusedBO(VTList); }

bool TFBaseListDlgWnd::GetIsTreeView() const { return manager_ ? manager_->IsTree() : treeView_; }

// Tree and flat view show different lists, the hierarchy itself or its flattened form, so the
// switch needs a reload and not just a repaint.
void TFBaseListDlgWnd::SetIsTreeView(bool tree) {
  if (manager_) {
    manager_->SetIsTree(tree);
    return;
  }
  treeView_ = tree;
  VTList->setRootIsDecorated(tree);
  ReloadList();
}

void TFBaseListDlgWnd::ReloadList() {
  if (manager_) {
    manager_->ReloadTree();
    return;
  }
  TWaitCursor wait;
  // Taken before SetList, whose model reset leaves the tree without a current index.
  const IBaseBO focused = GetFocusedBO(VTList);
  // The base's method is named outright because GetList of this class answers list_, the list
  // already held.
  list_ = TFBaseDataDlgWnd::GetList();
  IAnyBOList shown = list_;
  // Only the list shown is flattened; list_ stays the hierarchy, and that is what GetList gives to
  // callers.
  if (!treeView_ && IsNameHierarchyList(list_)) shown = FlattenNameHierarchy(list_);
  model_->SetDisabledBO(disabled_);
  model_->SetList(shown, treeView_);
  if (structureColumn_ >= 0) VTList->header()->setSectionHidden(structureColumn_, treeView_);
  if (focused) FocusBO(VTList, focused);
  FocusFirstRow(VTList);  // a list that got rows gets a current row
}

QWidget* TFBaseListDlgWnd::FirstField() { return VTList; }

void TFBaseListDlgWnd::AfterFirstShow() {
  TFBaseDataDlgWnd::AfterFirstShow();
  // The keys go to the list, with a column manager too (not to the toolbar's first button).
  VTList->setFocus();
  if (manager_) return;
  // Read here to learn whether it is a hierarchy, which decides the view; the reload inside
  // SetIsTreeView then reads it again.
  list_ = TFBaseDataDlgWnd::GetList();
  const bool hierarchy = IsNameHierarchyList(list_);
  SetIsTreeView(hierarchy);
  ActIsTreeList->setVisible(hierarchy);
  if (model_->rowCount() > 0) qor::FocusNode(VTList, model_->index(0, 0));
  SearchMode = 0;
}

// The column is added on first use and afterwards only hidden or shown, so its index stays valid
// until SetColumns is called with another set.
void TFBaseListDlgWnd::showStructureColumn(bool show) {
  if (show && structureColumn_ < 0) {
    int autoSize = -1;
    for (std::size_t i = 0; i < columns_.size() && autoSize < 0; ++i)
      if (columns_[i].Width == -1) autoSize = static_cast<int>(i);
    // Half of the first stretching column's present width, measured before SetColumns lays the
    // header out again: 300 pixels there give 150 here. Without a stretching column it is 70.
    const int width = autoSize >= 0 ? VTList->header()->sectionSize(autoSize) / 2 : 70;
    std::vector<TColDefRec> columns = columns_;
    columns.push_back({QStringLiteral("Struktuur"), QStringLiteral("Path"), width});
    SetColumns(columns);
    structureColumn_ = static_cast<int>(columns.size()) - 1;
  }
  if (structureColumn_ >= 0) VTList->header()->setSectionHidden(structureColumn_, !show);
}

void TFBaseListDlgWnd::actIsTreeListExecute() {
  // Taken first, because adding the structure column resets the model and loses the current row;
  // FocusListBO brings the object back at the end.
  const IBaseBO focused = GetCurrentBO();
  const bool tree = !GetIsTreeView();
  if (!manager_ && !tree) showStructureColumn(true);
  SetIsTreeView(tree);
  if (!manager_ && tree) showStructureColumn(false);
  updateTreeListSwitch();
  FocusListBO(focused);
}

// The column to search, by falling priority: that of the current cell, the sorted one, the first
// stretching one, the first. With widths 60, -1 and 90, no current cell and no sort, the answer is
// 1.
int TFBaseListDlgWnd::searchColumn() const {
  const QModelIndex current = VTList->currentIndex();
  if (current.isValid()) return current.column();
  if (model_->SortColumn() >= 0) return model_->SortColumn();
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (columns_[i].Width == -1) return static_cast<int>(i);
  return 0;
}

void TFBaseListDlgWnd::StartSearch(const QString& text) {
  if (manager_) {
    manager_->StartSearch(text);
    return;
  }
  search_->Forget();
  if (popup_) {
    popup_->Disarm();
    popup_->close();
  }
  // Remembered for findNext, which can run after the pop-up has closed and the current cell has
  // moved to another column.
  lastSearchColumn_ = searchColumn();
  const std::vector<int> columns = SearchColumns(lastSearchColumn_);
  // Mode and columns are copied into the pop-up's callback, so a change of SearchMode does not
  // alter typing in a search already open.
  const int mode = SearchMode;
  popup_ = new TFIncrementalSearchWnd(
      text, [this](TFIncrementalSearchWnd& p, QKeyEvent& key) { return SearchKeyDown(p, key.key()); },
      [this](bool accepted) { ClearSearchFilter(accepted); }, true, VTList,
      [this, mode, columns](const QString& t) {
        if (IsFilterMode(mode))
          search_->Filter(mode, t, columns);
        else
          search_->Find(mode, t, columns);
      });
}

bool TFBaseListDlgWnd::SearchKeyDown(TFIncrementalSearchWnd& popup, int key) {
  return popup.ListSearchKey(
      key, [this](int delta) { search_->MoveFocus(delta); }, [this] { findNext(); });
}

// The filter is lifted whether the search was accepted or cancelled; an override can tell the two
// apart by the argument.
void TFBaseListDlgWnd::ClearSearchFilter(bool) { search_->ClearFilter(); }

void TFBaseListDlgWnd::findNext() {
  if (manager_) {
    manager_->FindNext();
    return;
  }
  search_->FindNext(SearchMode, {lastSearchColumn_});
}

bool TFBaseListDlgWnd::eventFilter(QObject* watched, QEvent* event) {
  if (watched != VTList || manager_ || event->type() != QEvent::KeyPress)
    return TFBaseDataDlgWnd::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  if (popup_ && popup_->TypeOn(*key)) return true;  // the search open goes on
  const QString text = TFIncrementalSearchWnd::SearchStartText(*key);
  // A key that starts no search goes on to the tree, which moves by the arrows as usual. A key
  // that does start one is kept from it, or the tree's own keyboard search would act on it as
  // well.
  if (text.isEmpty()) return false;
  StartSearch(text);
  return true;
}

}  // namespace qor
