/*
 * Shows an analysis model's nodes as a tree and passes the user's choice of level order, sort
 * column and visible columns back to the model. Data flows one way: a refresh, a new order or a
 * sort changes the model, then ShowTree rebuilds the items from its roots. Element addresses kept
 * in the items link the old tree to the new one, so open branches survive a rebuild. The two
 * concrete panes differ in the model they give the base constructor, and the extra-pay one adds
 * column toggles on top.
 */
#include "shell/monthdetails/subdanaltreewnd.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QSet>
#include <QStringList>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <vector>

#include "lib/setup.h"
#include "model/sysbo.h"
#include "opf/dm.h"
#include "shell/base/appcontext.h"
#include "shell/edits/boedit.h"
#include "shell/kit/treehelpers.h"
#include "shell/kit/waitcursor.h"
#include "shell/pickers/comndatadlg.h"

namespace qor {

namespace {

constexpr int kValueColumnWidth = 55;

// The analysis levels the logged-in user may group by.
TGrAnalyytikaItems AllowedLevelsOfCurrentUser() {
  return AllowedAnalysisLevelsOfCurrentUser(TFBaseWnd::GetDataManager());
}

// The element's address identifies a node across rebuilds. It matches only while the model keeps
// the same element objects; nodes sharing one element, or having none (key 0), share a key and so
// open together.
quintptr KeyOf(const TAnalTreeNode& node) { return reinterpret_cast<quintptr>(node.Element.get()); }

// Detached items of the nodes, children included: the tree takes them in one insertion.
QList<QTreeWidgetItem*> MakeItems(const std::vector<TAnalTreeNode>& nodes) {
  QList<QTreeWidgetItem*> items;
  items.reserve(qsizetype(nodes.size()));
  for (const TAnalTreeNode& node : nodes) {
    auto* item = new QTreeWidgetItem(node.Texts);
    for (int c = 1; c < node.Texts.size(); ++c) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    item->setData(0, Qt::UserRole, QVariant::fromValue(KeyOf(node)));
    // Children are attached while the parent is still outside the widget, so the view is not
    // notified for each node.
    if (!node.Children.empty()) item->addChildren(MakeItems(node.Children));
    items << item;
  }
  return items;
}

// Must run after the items are in the tree, because setExpanded goes through the item's view and
// does nothing on a detached item. A closed branch is still descended, so open nodes beneath it
// are restored too.
void Expand(QTreeWidgetItem* item, const QSet<quintptr>& expanded) {
  if (item->childCount() == 0) return;
  if (expanded.contains(item->data(0, Qt::UserRole).value<quintptr>())) item->setExpanded(true);
  for (int i = 0; i < item->childCount(); ++i) Expand(item->child(i), expanded);
}

// Walks closed branches as well: a node can stay marked expanded while its parent is closed.
void CollectExpanded(QTreeWidgetItem* item, QSet<quintptr>& into) {
  if (item->isExpanded()) into.insert(item->data(0, Qt::UserRole).value<quintptr>());
  for (int i = 0; i < item->childCount(); ++i) CollectExpanded(item->child(i), into);
}

}  // namespace

// -- TFBaseSubDetailsAnalTreeWnd -------------------------------------------------------------

TFBaseSubDetailsAnalTreeWnd::TFBaseSubDetailsAnalTreeWnd(QString setupKey, std::unique_ptr<TBaseAnalTreeModel> model,
                                                         QWidget* parent)
    : TFBaseSubDetailsWnd(std::move(setupKey), parent), model_(std::move(model)) {
  PickOrder = [](const std::vector<bool>& candidates, std::vector<std::uint8_t>& ordered, const QStringList& captions) {
    return PickSetMembersOrdered(candidates, ordered, 1, false, captions);
  };
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  PnlTBar = new QWidget(this);
  PnlTBar->setObjectName(QStringLiteral("PnlTBar"));
  auto* bar = new QHBoxLayout(PnlTBar);
  bar->setContentsMargins(0, 0, 0, 0);
  CEOrder = new TBOButtonEdit(1, PnlTBar);
  CEOrder->setObjectName(QStringLiteral("CEOrder"));
  CEOrder->setReadOnly(true);
  bar->addWidget(CEOrder);
  connect(CEOrder, &TBOButtonEdit::ButtonClicked, this, [this](int) { Guarded([this] { ChooseOrder(); }); });
  layout->addWidget(PnlTBar);

  VTList = new QTreeWidget(this);
  VTList->setObjectName(QStringLiteral("VTList"));
  // The model is read from here on, so the pointer given to the constructor must not be null.
  VTList->setColumnCount(model_->ColumnCount());
  VTList->setHeaderLabels(model_->ColumnCaptions());
  VTList->setSelectionBehavior(QAbstractItemView::SelectRows);
  VTList->setAllColumnsShowFocus(true);
  VTList->setUniformRowHeights(true);
  QHeaderView* header = VTList->header();
  header->setStretchLastSection(false);
  header->setSectionResizeMode(0, QHeaderView::Stretch);
  for (int c = 1; c < model_->ColumnCount(); ++c) {
    header->setSectionResizeMode(c, QHeaderView::Fixed);
    header->resizeSection(c, kValueColumnWidth);
  }
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  header->setSectionsClickable(true);
  header->setSortIndicatorShown(true);
  // Section -1 draws no arrow until ShowTree sets one. The widget's own sorting is not switched
  // on, so the indicator is display only and the rows stand in the model's order.
  header->setSortIndicator(-1, Qt::AscendingOrder);
  connect(header, &QHeaderView::sectionClicked, this, [this](int column) { SortByColumn(column); });
  SetupTextAsHint(VTList);
  layout->addWidget(VTList, 1);

  PopMTree = new QMenu(this);
  PopMTree->setObjectName(QStringLiteral("PopMTree"));
  pmiAva = PopMTree->addAction(QStringLiteral("Ava kõik"));
  pmiSulge = PopMTree->addAction(QStringLiteral("Sulge kõik"));
  connect(pmiAva, &QAction::triggered, VTList, &QTreeView::expandAll);
  connect(pmiSulge, &QAction::triggered, VTList, &QTreeView::collapseAll);
  VTList->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(VTList, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    // A right click on empty space leaves the current row as it is and still opens the menu, since
    // both commands act on the whole tree.
    if (QTreeWidgetItem* item = VTList->itemAt(p)) VTList->setCurrentItem(item);
    PopMTree->popup(VTList->viewport()->mapToGlobal(p));
  });
}

TFBaseSubDetailsAnalTreeWnd::~TFBaseSubDetailsAnalTreeWnd() = default;

void TFBaseSubDetailsAnalTreeWnd::InitWindow() {
  TFBaseSubDetailsWnd::InitWindow();
  model_->AttachStore(GetWndSetupStore());
}

void TFBaseSubDetailsAnalTreeWnd::LoadSettings(const vix::lib::ISetupStore& store) {
  TFBaseSubDetailsWnd::LoadSettings(store);
  // The model reads its settings first, because the order text and the tree are both derived from
  // them.
  model_->LoadSettings(store);
  ShowOrder();
  ShowTree();
}

void TFBaseSubDetailsAnalTreeWnd::SaveSettings(vix::lib::ISetupStore& store) {
  TFBaseSubDetailsWnd::SaveSettings(store);
  model_->SaveSettings(store);
}

void TFBaseSubDetailsAnalTreeWnd::RefreshPane() {
  // The session's time format is taken again on each refresh, before the nodes are shown, so a
  // format changed since the constructor ran takes effect.
  model_->SetTimeFormat(Session().TimeFormat);
  RefreshShowing(*model_, [this] { ShowTree(); });
}

void TFBaseSubDetailsAnalTreeWnd::ChooseOrder() {
  // When the model answers false, the edit and the tree stay untouched.
  if (!model_->ChooseOrder(PickOrder)) return;
  ShowOrder();
  ShowTree();
}

void TFBaseSubDetailsAnalTreeWnd::SortByColumn(int column) {
  if (column < 0 || column >= model_->ColumnCount()) return;
  TWaitCursor wait;
  // Has to be read before ShowTree, which destroys the items. Texts identify the row afterwards,
  // as neither its position nor its item outlives the sort.
  const std::vector<QStringList> current = RowTextsOfCurrent(VTList);  // stays current after the sort
  model_->SortBy(column);
  ShowTree();
  FocusRowWithTexts(VTList, current);
}

void TFBaseSubDetailsAnalTreeWnd::ShowOrder() {
  CEOrder->setText(model_->OrderText());
  CEOrder->setToolTip(model_->OrderHint());
  // setText leaves the cursor at the end, which would scroll a long order so that its first levels
  // are out of sight.
  CEOrder->setCursorPosition(0);
}

void TFBaseSubDetailsAnalTreeWnd::ShowTree() {
  // The open keys are gathered before clear() deletes the items that hold them. On the first fill
  // the set is empty and the tree starts closed.
  QSet<quintptr> expanded;
  for (int i = 0; i < VTList->topLevelItemCount(); ++i) CollectExpanded(VTList->topLevelItem(i), expanded);
  VTList->clear();
  VTList->addTopLevelItems(MakeItems(model_->Roots()));
  if (!expanded.isEmpty())
    for (int i = 0; i < VTList->topLevelItemCount(); ++i) Expand(VTList->topLevelItem(i), expanded);
  const Qt::SortOrder order = model_->Descending() ? Qt::DescendingOrder : Qt::AscendingOrder;
  QHeaderView* header = VTList->header();
  // A click makes the header move its own indicator before sectionClicked arrives. The model
  // decides the column and direction, so the indicator is set back wherever the two differ.
  if (header->sortIndicatorSection() != model_->SortColumn() || header->sortIndicatorOrder() != order)
    header->setSortIndicator(model_->SortColumn(), order);
}

// -- TFSubDSumTooHWnd -------------------------------------------------------------------------

TFSubDSumTooHWnd::TFSubDSumTooHWnd(QWidget* parent)
    : TFBaseSubDetailsAnalTreeWnd(
          QStringLiteral("TFSubDSumTooHWnd"),
          std::make_unique<TSubDSumTooHModel>(AllowedLevelsOfCurrentUser(), Session().TimeFormat), parent) {}

// -- TFSubDLTasuWnd ---------------------------------------------------------------------------

TFSubDLTasuWnd::TFSubDLTasuWnd(QWidget* parent)
    : TFBaseSubDetailsAnalTreeWnd(QStringLiteral("TFSubDLTasuWnd"),
                                  std::make_unique<TSubDLTasuModel>(Session().TimeFormat), parent) {
  PopMTree->addSeparator();
  // LTasu() can be used already: the initialiser list gave the base a TSubDLTasuModel, which is
  // also what makes its static_cast valid. A caption list that is too short yields an empty menu
  // text through value().
  const QStringList captions = LTasu().ColumnCaptions();
  pmiColS = PopMTree->addAction(captions.value(1));
  pmiColT = PopMTree->addAction(captions.value(2));
  for (QAction* a : {pmiColS, pmiColT}) {
    // Ticked before toggled is connected, so building the menu changes no column setting.
    a->setCheckable(true);
    a->setChecked(true);
  }
  connect(pmiColS, &QAction::toggled, this, [this](bool on) { ToggleColumn(1, on); });
  connect(pmiColT, &QAction::toggled, this, [this](bool on) { ToggleColumn(2, on); });
  QHeaderView* header = VTList->header();
  header->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(header, &QWidget::customContextMenuRequested, this,
          [this, header](const QPoint& p) { PopMTree->popup(header->mapToGlobal(p)); });
}

void TFSubDLTasuWnd::LoadSettings(const vix::lib::ISetupStore& store) {
  TFBaseSubDetailsAnalTreeWnd::LoadSettings(store);
  ShowColumns();
}

void TFSubDLTasuWnd::ToggleColumn(int column, bool shown) {
  LTasu().SetColumnShown(column, shown);
  ShowColumns();
}

void TFSubDLTasuWnd::ShowColumns() {
  // setChecked would emit toggled and lead back into ToggleColumn; with the blockers this method
  // only displays. For example, unticking pmiColS calls ToggleColumn(1, false), the model records
  // it, and section 1 is hidden here without a second round.
  const QSignalBlocker blockS(pmiColS), blockT(pmiColT);
  pmiColS->setChecked(LTasu().ColumnShown(1));
  pmiColT->setChecked(LTasu().ColumnShown(2));
  VTList->header()->setSectionHidden(1, !LTasu().ColumnShown(1));
  VTList->header()->setSectionHidden(2, !LTasu().ColumnShown(2));
}

}  // namespace qor
