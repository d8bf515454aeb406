/*
 * Shows the details of the month grid's focus as a tab strip above a tree list above an
 * exchangeable pane, while the model decides what they hold. Input goes from the widgets to the
 * model, which answers through its callbacks, and these redraw tabs, list or pane from its current
 * state. The redraws and the signal handlers share the flag showing_, which keeps changes made by
 * a redraw from being taken for the user's. The model is made on first use by Model(), so the
 * handlers that must not create it test model_ first.
 */
#include "shell/monthdetails/grdetailswnd.h"

#include <QAction>
#include <QColorDialog>
#include <QHeaderView>
#include <QMenu>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <functional>
#include <utility>

#include "model/ids.h"
#include "opf/guid.h"
#include "shell/base/appcontext.h"
#include "shell/base/bodlg.h"
#include "shell/edits/colors.h"
#include "shell/kit/keptscrollbar.h"
#include "shell/monthdetails/listdeletekey.h"
#include "shell/monthdetails/subdetailswnd.h"
#include "shell/pickers/comndatadlg.h"
#include "views/base/editrunner.h"

namespace qor {

namespace {

// Whether the tree's items have the shape of `roots`: as many at each level.
bool SameShape(const QTreeWidget& tree, const std::vector<TDetailsNode>& roots) {
  // A std::function, because the lambda calls itself for the children. Texts are not compared:
  // roots with 2 and 0 children match a tree with 2 and 0, whatever the cells say.
  const std::function<bool(const QTreeWidgetItem*, const TDetailsNode&)> same = [&](const QTreeWidgetItem* item,
                                                                                    const TDetailsNode& node) {
    if (item->childCount() != int(node.Children.size())) return false;
    for (int i = 0; i < item->childCount(); ++i)
      if (!same(item->child(i), node.Children[std::size_t(i)])) return false;
    return true;
  };
  // The counts are compared before the loop, so indexing `roots` by the tree's positions stays in
  // range.
  if (tree.topLevelItemCount() != int(roots.size())) return false;
  for (int i = 0; i < tree.topLevelItemCount(); ++i)
    if (!same(tree.topLevelItem(i), roots[std::size_t(i)])) return false;
  return true;
}

}  // namespace

// -- TFBaseGrDetailsWnd

TFBaseGrDetailsWnd::TFBaseGrDetailsWnd(QString setupKey, QWidget* parent)
    : TFBaseEmbeddableWnd(std::move(setupKey), parent) {}

void TFBaseGrDetailsWnd::Embed(QWidget* host) {
  CreateEmbedded(host);
  // Comes after CreateEmbedded, so that an explicit minimum size set there does not last and the
  // host can make the panel narrow.
  setMinimumSize(0, 0);
}

// The owner redraws its row first through the callback, then the panel reads its own content
// again.
void TFBaseGrDetailsWnd::RowChanged(const vix::opf::IBaseBO& row, vix::TIntDate date) {
  Callbacks.RefreshRow(row, date);
  RefreshDetails();
}

// -- TFGrDetailsVTTabsWnd

TFGrDetailsVTTabsWnd::TFGrDetailsVTTabsWnd(std::shared_ptr<TBOSysSetup> setup, QWidget* parent)
    : TFBaseGrDetailsWnd(QStringLiteral("TFGrDetailsVTTabsWnd"), parent), setup_(std::move(setup)) {
  setObjectName(QStringLiteral("TFGrDetailsVTTabsWnd"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  TabCDetailsView = new QTabBar(this);
  TabCDetailsView->setObjectName(QStringLiteral("TabCDetailsView"));
  TabCDetailsView->setExpanding(false);
  TabCDetailsView->setDrawBase(true);
  // Each tab carries its TDetailsTab value as data, so the handlers find the kind by data and not
  // by position. Adding the first tab already emits currentChanged; the signal is connected
  // further down, so filling the strip does not create the model.
  for (TDetailsTab t : TGrDetailsModel::kTabOrder) {
    const int i = TabCDetailsView->addTab(TGrDetailsModel::TabCaption(t));
    TabCDetailsView->setTabData(i, int(t));
    TabCDetailsView->setTabVisible(i, t == dtTootaja || t == dtSummad);
  }
  layout->addWidget(TabCDetailsView);
  SplitDetails = new QSplitter(Qt::Vertical, this);
  SplitDetails->setObjectName(QStringLiteral("SplitDetails"));
  SplitDetails->setChildrenCollapsible(true);
  VTDetails = new QTreeWidget(SplitDetails);
  VTDetails->setObjectName(QStringLiteral("VTDetails"));
  // Lets the tree take one row's height for the others instead of measuring each, which holds as
  // long as the rows are equally high.
  VTDetails->setUniformRowHeights(true);
  // Its bars change with the list's widths as the grid's focus moves.
  KeepScrollBarPictures(*VTDetails);
  VTDetails->setContextMenuPolicy(Qt::CustomContextMenu);
  VTDetails->header()->setContextMenuPolicy(Qt::CustomContextMenu);
  // A stretched last section would override the width ShowList works out for that column.
  VTDetails->header()->setStretchLastSection(false);
  PnlSubDet = new QWidget(SplitDetails);
  PnlSubDet->setObjectName(QStringLiteral("PnlSubDet"));
  (new QVBoxLayout(PnlSubDet))->setContentsMargins(0, 0, 0, 0);
  // Stays hidden until ShowPane has a pane to put into it.
  PnlSubDet->hide();
  // This order makes the list part 0 and the pane part 1 of the splitter, which the sizes set in
  // OnSetSubHeight rely on.
  SplitDetails->addWidget(VTDetails);
  SplitDetails->addWidget(PnlSubDet);
  layout->addWidget(SplitDetails, 1);
  BuildActions();
  // An index below 0 means that no tab is current. Changes made by ShowTabs arrive here too and
  // are dropped by showing_.
  connect(TabCDetailsView, &QTabBar::currentChanged, this, [this](int index) {
    if (showing_ || index < 0) return;
    Guarded([&] { Model().TabChanged(static_cast<TDetailsTab>(TabCDetailsView->tabData(index).toInt())); });
  });
  // Clearing and refilling the list also moves the current item; showing_ keeps those moves from
  // the model. A null item gives an empty path.
  connect(VTDetails, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
    if (showing_ || !model_) return;
    Guarded([&] { model_->FocusNode(PathOf(current)); });
  });
  // Only widths set outside a redraw reach the model. A column that ShowList widened to fit its
  // texts therefore does not replace the width the model holds.
  connect(VTDetails->header(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
    if (!showing_ && model_) model_->SetColumnWidth(section, size);
  });
  connect(VTDetails->header(), &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { ShowHeaderMenu(pos); });
  connect(VTDetails, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) { ShowListMenu(pos); });
}

TFGrDetailsVTTabsWnd::~TFGrDetailsVTTabsWnd() = default;

void TFGrDetailsVTTabsWnd::BuildActions() {
  // Makes an action that runs one model method. `run` is captured by value because the connection
  // outlives this call, and the shortcut context limits shortcuts to the time the focus is inside
  // this window.
  const auto action = [this](const char* name, const QString& caption, void (TGrDetailsModel::*run)()) {
    auto* a = new QAction(caption, this);
    a->setObjectName(QLatin1String(name));
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(a);
    connect(a, &QAction::triggered, this, [this, run] { Guarded([&] { (Model().*run)(); }); });
    return a;
  };
  ActAddToo = action("ActAddToo", QStringLiteral("Lisa tegevus"), &TGrDetailsModel::AddToo);
  ActEdiToo = action("ActEdiToo", QStringLiteral("Muuda"), &TGrDetailsModel::EdiToo);
  ActDelItem = action("ActDelItem", QStringLiteral("Kustuta"), &TGrDetailsModel::DelItem);
  ActSetVahColor = action("ActSetVahColor", QStringLiteral("Määra vahetuse taustavärv"), &TGrDetailsModel::SetVahColor);
  ActSetDefColor =
      action("ActSetDefColor", QStringLiteral("Taasta vaikimisi taustavärv"), &TGrDetailsModel::SetDefColor);
  ActCopy = action("ActCopy", QStringLiteral("Kopeeri"), &TGrDetailsModel::Copy);
  // A row left after a delete is current in the list (the model focuses one); an empty
  // list that held the keys gives them away.
  const auto emptied = [this] {
    if (OnListEmptied) OnListEmptied();
  };
  // Passed as a callable, so that the answer is worked out when it is asked for and not while the
  // actions are built.
  const auto offered = [this] { return DeleteOffered(); };
  WireListDelete(VTDetails, ActDelItem, offered, emptied);
  ActFocD = new QAction(QStringLiteral("ActFocD"), this);
  ActFocD->setObjectName(QStringLiteral("ActFocD"));
  addAction(ActFocD);
  // Does nothing while the list is hidden or disabled, so the focus stays where it was.
  connect(ActFocD, &QAction::triggered, this, [this] {
    if (VTDetails->isVisible() && VTDetails->isEnabled()) VTDetails->setFocus();
  });
  PopMListOps = new QMenu(this);
  PopMListOps->setObjectName(QStringLiteral("PopMListOps"));
  PopMListOps->addAction(ActAddToo);
  PopMListOps->addSeparator();
  PopMListOps->addAction(ActEdiToo);
  pmiPikenda = action("pmiPikenda", QStringLiteral("Pikenda vahetust"), &TGrDetailsModel::Pikenda);
  PopMListOps->addAction(pmiPikenda);
  auto* teisenda = new QMenu(QStringLiteral("Teisenda"), PopMListOps);
  // The submenu's own action stands for the whole submenu, so UpdateActions can show and enable it
  // like a single command.
  pmiTeisenda = teisenda->menuAction();
  pmiTeisenda->setObjectName(QStringLiteral("pmiTeisenda"));
  // The three items share one model method and differ by the tag, which tells Teisenda what to
  // turn the item into.
  const auto make = [this, teisenda](const char* name, const QString& caption, int tag) {
    QAction* a = teisenda->addAction(caption);
    a->setObjectName(QLatin1String(name));
    a->setData(tag);
    connect(a, &QAction::triggered, this, [this, tag] { Guarded([&] { Model().Teisenda(tag); }); });
    return a;
  };
  pmiMakeLuus = make("pmiMakeLuus", QStringLiteral("Tööluus"), kTooluusId);
  pmiMakeTSTS = make("pmiMakeTSTS", QStringLiteral("Tööseisak töötaja süül"), kTooseisakSyyId);
  pmiMakeSeis = make("pmiMakeSeis", QStringLiteral("Tööseisak"), kTooseisakId);
  PopMListOps->addMenu(teisenda);
  PopMListOps->addAction(ActSetVahColor);
  PopMListOps->addAction(ActSetDefColor);
  PopMListOps->addSeparator();
  PopMListOps->addAction(ActCopy);
  PopMListOps->addAction(ActDelItem);
  PopMSum = new QMenu(this);
  PopMSum->setObjectName(QStringLiteral("PopMSum"));
  miValiSummad = PopMSum->addAction(QStringLiteral("Vali Summad"));
  miValiSummad->setObjectName(QStringLiteral("miValiSummad"));
  connect(miValiSummad, &QAction::triggered, this, [this] { Guarded([&] { Model().ValiSummad(); }); });
}

// Makes the model on the first call and returns the same one afterwards. If the construction
// throws, model_ stays empty and the next call tries again. The pointer is set before the wiring
// below, so a call back into Model() meanwhile does not make a second one.
TGrDetailsModel& TFGrDetailsVTTabsWnd::Model() {
  if (model_) return *model_;
  model_ = std::make_unique<TGrDetailsModel>(GetDataManager(), setup_, WindowQuestions(), Callbacks);
  if (const auto store = GetWndSetupStore()) model_->AttachStore(store);
  // Asks the context anew at each call instead of keeping its function; without one the model
  // keeps what it had.
  if (AppContext().Today) model_->Today = [] { return AppContext().Today(); };
  // Runs the call in a later turn of the event loop, after the current handler has returned. With
  // `this` as the context object, Qt drops a call still queued when the window is destroyed.
  model_->Post = [this](std::function<void()> call) {
    QMetaObject::invokeMethod(
        this, [this, call = std::move(call)] { Guarded(call); }, Qt::QueuedConnection);
  };
  // A hidden pane may not have been laid out, so its size hint stands in for the height.
  model_->OnGetSubHeight = [this] {
    return PnlSubDet->isVisible() ? PnlSubDet->height() : PnlSubDet->sizeHint().height();
  };
  // The list gets what the pane leaves, but not less than 0: of 500 pixels a pane of 180 leaves
  // 320, and a pane of 600 leaves 0. Qt then fits the two sizes to the space there is.
  model_->OnSetSubHeight = [this](int h) {
    const int total = SplitDetails->height();
    SplitDetails->setSizes({std::max(0, total - h), h});
  };
  model_->OnGetPanelHeight = [this] { return SplitDetails->height(); };
  model_->OnListChanged = [this] { ShowList(); };
  model_->OnTabsChanged = [this] { ShowTabs(); };
  model_->OnPaneChanged = [this] { ShowPane(); };
  // Without an editor registered for the class the answer is false and nothing opens.
  model_->EditItem = [](const vix::opf::IBaseBO& item, bool readOnly) {
    const TBOEditorClass* editor = EditorClassForBO(vix::opf::BOClassGUID(cid::IBOGraafikuItem));
    return editor && EditBO(*editor, item, readOnly);
  };
  // A cancelled dialog returns an invalid colour; `colour` then keeps its value and the answer is
  // false.
  model_->PickColour = [this](std::int32_t& colour) {
    const QColor chosen = QColorDialog::getColor(ToQColor(colour), this);
    if (!chosen.isValid()) return false;
    colour = FromQColor(chosen);
    return true;
  };
  model_->EditOrder = [](const vix::opf::IAnyBOList& list, const vix::opf::IAnyBOList& allowed) {
    return EditListOrder(list, allowed);
  };
  return *model_;
}

void TFGrDetailsVTTabsWnd::InitWindow() {
  TFBaseGrDetailsWnd::InitWindow();
  Model();
}

// Goes through Model(), so the settings find a model even when none was made before. SaveSettings
// does the opposite and does not create one just to store it.
void TFGrDetailsVTTabsWnd::LoadSettings(const vix::lib::ISetupStore& store) { Model().LoadSettings(store); }

void TFGrDetailsVTTabsWnd::SaveSettings(vix::lib::ISetupStore& store) {
  if (model_) model_->SaveSettings(store);
  // The pane keeps its settings under its own storing; one that is not initialized is skipped, as
  // in DropPane.
  if (subPane_ && subPane_->IsInitialized()) subPane_->StoreSettings();
}

void TFGrDetailsVTTabsWnd::ShowTabs() {
  // Hiding the current tab makes the strip choose another and signal it; without the flag that
  // would reach the model as the user's choice.
  showing_ = true;
  for (int i = 0; i < TabCDetailsView->count(); ++i) {
    const auto kind = static_cast<TDetailsTab>(TabCDetailsView->tabData(i).toInt());
    // The tab strip lays itself and the window out anew on every change: only real ones.
    if (const bool visible = model_->TabVisible(kind); TabCDetailsView->isTabVisible(i) != visible)
      TabCDetailsView->setTabVisible(i, visible);
    // Comes after the visibility of the same tab is set, so the tab is already showing when it
    // becomes current.
    if (kind == model_->ShownTab() && TabCDetailsView->currentIndex() != i) TabCDetailsView->setCurrentIndex(i);
  }
  showing_ = false;
}

// True when the header already stands as the list wants it. Both the remembered columns and the
// live header are compared, because sections can be hidden or moved without passing through
// ShowColumns.
bool TFGrDetailsVTTabsWnd::ColumnsShown(const TDetailsList& list, bool nested) const {
  const QHeaderView* header = VTDetails->header();
  const TShownColumns wanted{list.Columns, list.TreeLines || nested, list.Indent, list.TreeColumn};
  // The count is part of the test, so the loop, which stops once `same` is false, does not ask the
  // header for sections it lacks.
  bool same = wanted == shownColumns_ && header->count() == int(list.Columns.size());
  for (int i = 0; same && i < int(list.Columns.size()); ++i) {
    const TDetailsColumn& c = list.Columns[std::size_t(i)];
    // A position outside the header means no wish and matches anything: with 4 columns, -1 and 7
    // are both ignored, just as ShowColumns does not move such a column.
    same = header->isSectionHidden(i) == !c.Visible &&
           (header->visualIndex(i) == c.Position || c.Position < 0 || c.Position >= header->count());
  }
  return same;
}

// Called by ShowList while showing_ is set, since the changes here make the header emit signals.
void TFGrDetailsVTTabsWnd::ShowColumns(const TDetailsList& list, bool nested) {
  QHeaderView* header = VTDetails->header();
  // The header and the tree's decoration are set anew only when the list's columns differ
  // from the shown ones: every change of them lays the tree out anew.
  if (ColumnsShown(list, nested)) return;
  TShownColumns wanted{list.Columns, list.TreeLines || nested, list.Indent, list.TreeColumn};
  VTDetails->setColumnCount(int(list.Columns.size()));
  QStringList captions;
  bool anyCaption = false;
  for (const TDetailsColumn& c : list.Columns) {
    captions << c.Caption;
    anyCaption = anyCaption || !c.Caption.isEmpty();
  }
  VTDetails->setHeaderLabels(captions);
  // The header disappears when not one column has a caption.
  VTDetails->setHeaderHidden(!anyCaption);
  VTDetails->setRootIsDecorated(wanted.Decorated);
  VTDetails->setIndentation(list.Indent);
  VTDetails->setTreePosition(list.TreeColumn);
  for (int i = 0; i < int(list.Columns.size()); ++i) {
    const TDetailsColumn& c = list.Columns[std::size_t(i)];
    header->setSectionHidden(i, !c.Visible);
    // Qt sizes the stretched columns itself; ShowList leaves their widths alone.
    header->setSectionResizeMode(i, c.AutoSize ? QHeaderView::Stretch : QHeaderView::Interactive);
    VTDetails->headerItem()->setTextAlignment(
        i, c.RightAligned ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
  }
  // The visual index is read in each round because an earlier move may have shifted the section.
  // With A, B, C wanted at 2, 0, 1, moving A gives B, C, A, and B and C then need no move.
  for (int i = 0; i < int(list.Columns.size()); ++i) {
    const int from = header->visualIndex(i);
    const int to = list.Columns[std::size_t(i)].Position;
    if (from != to && to >= 0 && to < header->count()) header->moveSection(from, to);
  }
  shownColumns_ = std::move(wanted);
}

// Brings the tree to the model's list: texts first, then expanded states, widths, focus and last
// the actions. Runs from the model's callback, so model_ is there.
void TFGrDetailsVTTabsWnd::ShowList() {
  showing_ = true;
  const TDetailsList& list = model_->List();
  // Looking at the roots is enough, since a deeper child cannot exist without a root that has
  // children.
  const bool nested =
      std::any_of(list.Roots.begin(), list.Roots.end(), [](const TDetailsNode& n) { return !n.Children.empty(); });
  // A list of the shown shape and columns (the next day's items, the next row's sums) takes
  // the new texts into the shown items: only changed cells repaint, the tree is not laid out
  // anew.
  const bool reuse = ColumnsShown(list, nested) && SameShape(*VTDetails, list.Roots);
  // When only the shape differs, ShowColumns finds the columns unchanged and returns at once, so
  // just the items are made anew.
  if (!reuse) {
    VTDetails->clear();
    ShowColumns(list, nested);
  }
  const QColor negative = ToQColor(model_->NegativeColour());
  // Writes a node and its children into an item. On reuse SameShape has proved that each child
  // exists; otherwise the children are created on the way down.
  const std::function<void(QTreeWidgetItem*, const TDetailsNode&)> fill = [&](QTreeWidgetItem* item,
                                                                              const TDetailsNode& node) {
    for (int c = 0; c < node.Texts.size(); ++c) {
      item->setText(c, node.Texts[c]);
      item->setToolTip(c, node.Texts[c]);
      if (c < int(list.Columns.size()) && list.Columns[std::size_t(c)].RightAligned)
        item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Only the second cell is coloured. A reused item may still carry the colour of the row shown
    // before: when -8 gives way to 8, the branch below takes it off. A new item has none to
    // remove.
    if (node.Negative && node.Texts.size() > 1 && negative.isValid())
      item->setForeground(1, negative);
    else if (reuse && item->data(1, Qt::ForegroundRole).isValid())
      item->setData(1, Qt::ForegroundRole, QVariant());
    for (std::size_t i = 0; i < node.Children.size(); ++i)
      fill(reuse ? item->child(int(i)) : new QTreeWidgetItem(item), node.Children[i]);
  };
  for (std::size_t i = 0; i < list.Roots.size(); ++i) {
    QTreeWidgetItem* item = reuse ? VTDetails->topLevelItem(int(i)) : new QTreeWidgetItem(VTDetails);
    fill(item, list.Roots[i]);
    // Visibility is taken from the roots alone. Comparing first avoids a new layout when nothing
    // changes.
    if (item->isHidden() != !list.Roots[i].Visible) item->setHidden(!list.Roots[i].Visible);
  }
  // Expanded states after the items exist.
  const std::function<void(QTreeWidgetItem*, const TDetailsNode&)> expand = [&](QTreeWidgetItem* item,
                                                                                const TDetailsNode& node) {
    if (item->isExpanded() != node.Expanded) item->setExpanded(node.Expanded);
    // The indexes match because the items were either made from these nodes or found to have their
    // shape.
    for (int i = 0; i < item->childCount(); ++i) expand(item->child(i), node.Children[std::size_t(i)]);
  };
  for (int i = 0; i < VTDetails->topLevelItemCount(); ++i)
    expand(VTDetails->topLevelItem(i), list.Roots[std::size_t(i)]);
  // The widths once the texts are in: the designed widths are for the designed font, so a
  // column never cuts its texts; a column without one takes half the list.
  QHeaderView* header = VTDetails->header();
  const int listWidth = VTDetails->viewport()->width();
  const int margins = 2 * VTDetails->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, VTDetails) + 8;
  for (int i = 0; i < int(list.Columns.size()); ++i) {
    const TDetailsColumn& c = list.Columns[std::size_t(i)];
    // Setting a width on a stretched column would be undone by Qt.
    if (c.AutoSize) continue;
    // A column without a width gets half the list but at least 40 pixels: 150 in a list of 300,
    // and 40 in a list of 60.
    int width = c.Width > 0 ? c.Width : std::max(40, listWidth / 2);
    if (c.Visible && c.Width > 0) {
      int widest = 0;  // the widest text of the column
      // Measures hidden rows and collapsed children too, so opening a branch does not need new
      // widths. A designed width of 50 with a widest text of 62 and margins of 14 becomes 76.
      for (QTreeWidgetItemIterator it(VTDetails); *it; ++it) widest = std::max(widest, TextWidth((*it)->text(i)));
      width = std::max(width, widest + margins);
    }
    if (header->sectionSize(i) != width) header->resizeSection(i, width);
  }
  // Cleared before ShowFocus, which sets and clears the flag itself. It is a plain flag and not a
  // counter, so a redraw nested in another would let the handlers act too early.
  showing_ = false;
  ShowFocus();
  // A list without the item the commands acted on turns them off.
  UpdateActions();
}

// Remembers measured widths, because ShowList measures the texts of its columns on each redraw.
// The widths hold for one font, so another font empties the store.
int TFGrDetailsVTTabsWnd::TextWidth(const QString& text) {
  if (VTDetails->font() != widthsFont_) {
    widthsFont_ = VTDetails->font();
    textWidths_.clear();
  }
  auto at = textWidths_.find(text);
  if (at == textWidths_.end()) {
    // Keeps the store from growing without end: a new text arriving after more than 5000 empties
    // it. `at` is set again by the insert, so the iterator from before the clearing is not used.
    if (textWidths_.size() > 5000) textWidths_.clear();
    at = textWidths_.insert(text, QFontMetrics(widthsFont_).horizontalAdvance(text));
  }
  return *at;
}

// Marks the model's focused node in the list without reporting it back. When the path leads to no
// item, the current item stays.
void TFGrDetailsVTTabsWnd::ShowFocus() {
  showing_ = true;
  if (QTreeWidgetItem* item = ItemAt(model_->Focused())) VTDetails->setCurrentItem(item);
  showing_ = false;
}

// Follows the path from the root down: {1, 2} is the third child of the second root. An empty
// path, or a step that does not exist, gives nullptr.
QTreeWidgetItem* TFGrDetailsVTTabsWnd::ItemAt(const TNodePath& path) const {
  QTreeWidgetItem* item = nullptr;
  for (int i : path.Index) {
    item = item ? item->child(i) : VTDetails->topLevelItem(i);
    if (!item) return nullptr;
  }
  return item;
}

// The reverse of ItemAt. It climbs to the root and puts each index in front: the third child of
// the second root gives {2}, then {1, 2}.
TNodePath TFGrDetailsVTTabsWnd::PathOf(QTreeWidgetItem* item) const {
  TNodePath path;
  for (; item; item = item->parent()) {
    QTreeWidgetItem* parent = item->parent();
    path.Index.insert(path.Index.begin(), parent ? parent->indexOfChild(item) : VTDetails->indexOfTopLevelItem(item));
  }
  return path;
}

// The settings are stored before the delete, while the pane still exists. Resetting pointer and
// class together lets ShowPane make the next pane from a clear state.
void TFGrDetailsVTTabsWnd::DropPane() {
  if (!subPane_) return;
  if (subPane_->IsInitialized()) subPane_->StoreSettings();
  delete subPane_;
  subPane_ = nullptr;
  subPaneClass_ = spNone;
}

void TFGrDetailsVTTabsWnd::ShowPane() {
  // Without a factory the panel works with no pane, whatever the model asks for.
  const TSubPaneClass wanted = PaneFactory ? model_->Pane() : spNone;
  // A pane of the wanted class is kept and only refreshed below. The null test also tries the
  // factory again when it gave no pane the last time.
  if (wanted != subPaneClass_ || !subPane_) {
    DropPane();
    if (wanted != spNone)
      if ((subPane_ = PaneFactory(wanted, PnlSubDet))) {
        subPaneClass_ = wanted;
        // The callbacks are set before Embed, so that they are in place for whatever the pane asks
        // while it is being embedded.
        TSubDetailsCallbacks& cb = subPane_->Callbacks;
        cb.OnGetFocusedRow = [this] { return Callbacks.FocusedRow(); };
        cb.OnGetFocusedDate = [this] { return Callbacks.FocusedDate(); };
        cb.OnGetCurrentItem = [this] { return GetCurrentItem(); };
        cb.OnGetFocusedCalcVar = [this] { return model_->FocusedCalcVar(); };
        // Answers year and month 0 when the owner gave no callback.
        cb.OnGetShownMonth = [this] {
          return Callbacks.OnGetShownMonth ? Callbacks.OnGetShownMonth() : std::pair{0, 0};
        };
        cb.OnGetFocusedGraafikugaObjekt = [this] { return Callbacks.FocusedGraafikugaObjekt(); };
        cb.OnGetFocusedHourKind = [this] { return model_->FocusedHourKind(); };
        subPane_->OnListEmptied = [this] {
          if (OnListEmptied) OnListEmptied();
        };
        subPane_->Embed(PnlSubDet);
      }
  }
  PnlSubDet->setVisible(subPane_ != nullptr);
  // Runs for a kept pane as well as a new one, since the focus it shows may have moved.
  if (subPane_) Guarded([this] { subPane_->RefreshPane(); });
}

// The larger of the list's designed width and the full tab strip with the frame on both sides: a
// strip of 280 with a frame of 1 gives 282, one of 200 gives 240.
int TFGrDetailsVTTabsWnd::DesignedWidth() const {
  // "Algus", "Lõpp", "Kestus" and a part of "Tegevus" at their designed widths.
  constexpr int kListWidth = 240;
  // The shown strip hides "Vahetus" or "Päev" by view: a strip of all four is measured.
  QTabBar strip;
  // The strip is only measured and not shown; it needs the real strip's font and settings for its
  // size hint to match.
  strip.setFont(TabCDetailsView->font());
  strip.setExpanding(false);
  strip.setDrawBase(true);
  for (TDetailsTab t : TGrDetailsModel::kTabOrder) strip.addTab(TGrDetailsModel::TabCaption(t));
  const int frame = 2 * VTDetails->frameWidth();
  return std::max(kListWidth, strip.sizeHint().width() + frame);
}

// Copies the model's current verdict on each command to its action. Called after the list changes,
// and again before a menu opens or the Delete key is weighed, so that neither works from an older
// state.
void TFGrDetailsVTTabsWnd::UpdateActions() {
  const TDetailsActions a = Model().Actions();
  const auto show = [](QAction* action, const TDetailsCommand& c) {
    action->setVisible(c.Visible);
    action->setEnabled(c.Enabled);
  };
  show(ActAddToo, a.AddToo);
  show(ActEdiToo, a.EdiToo);
  show(ActDelItem, a.DelItem);
  show(ActSetVahColor, a.SetVahColor);
  show(ActSetDefColor, a.SetDefColor);
  show(ActCopy, a.Copy);
  show(pmiPikenda, a.Pikenda);
  show(pmiTeisenda, a.Teisenda);
  show(miValiSummad, a.ValiSummad);
}

// Says no when the list shown has no item menu. Otherwise the actions are refreshed first, because
// their state decides the answer.
bool TFGrDetailsVTTabsWnd::DeleteOffered() {
  if (!model_ || model_->List().Popup != dpListOps) return false;
  UpdateActions();
  return ActDelItem->isVisible() && ActDelItem->isEnabled();
}

void TFGrDetailsVTTabsWnd::ShowListMenu(const QPoint& pos) {
  if (!model_) return;
  // The kind of list chooses the menu; a list that is neither kind opens none.
  QMenu* menu = model_->List().Popup == dpListOps ? PopMListOps : model_->List().Popup == dpSum ? PopMSum : nullptr;
  if (!menu) return;
  UpdateActions();
  // A scroll area reports this position in its viewport's coordinates, so it is the viewport that
  // maps it, not the tree.
  menu->popup(VTDetails->viewport()->mapToGlobal(pos));
}

void TFGrDetailsVTTabsWnd::ShowHeaderMenu(const QPoint& pos) {
  if (!model_ || !model_->List().HeaderMenu) return;
  auto* menu = new QMenu(this);
  // popup() returns at once while the menu is open, so the menu lives on the heap and deletes
  // itself on closing.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (const TDetailsColumn& c : model_->List().Columns) {
    QAction* a = menu->addAction(c.Caption);
    a->setCheckable(true);
    a->setChecked(c.Visible);
    // Copied, because the handler runs after this loop has ended and must not refer to the column.
    const int tag = c.Tag;
    // Connected after setChecked, so the initial tick does not count as a change.
    connect(a, &QAction::toggled, this, [this, tag](bool on) {
      model_->SetColumnVisible(tag, on);
      // The tag serves both as the model's key and as the header's section number, so a column's
      // Tag has to equal its index in the list.
      VTDetails->header()->setSectionHidden(tag, !on);
    });
  }
  menu->popup(VTDetails->header()->mapToGlobal(pos));
}

}  // namespace qor
