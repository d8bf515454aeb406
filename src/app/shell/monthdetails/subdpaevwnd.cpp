/*
 * Shows the focused activity's texts, analytics and remarks and, when the model shows extra pays,
 * a list of them in a lower panel. The model is made first, because its answers decide which
 * controls are built; later methods test for the extra-pay controls before using them. RefreshPane
 * updates the model and then copies its state to the widgets, leaving a tree or list alone when
 * its texts are unchanged. Folding a panel swaps title-bar buttons, sets the splitter from a
 * remembered height and ends in FollowSplitters, which decides whether the handles can be dragged.
 */
#include "shell/monthdetails/subdpaevwnd.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "lib/setup.h"
#include "model/ids.h"
#include "opf/guid.h"
#include "shell/base/appcontext.h"
#include "shell/base/bodlg.h"
#include "shell/kit/treehelpers.h"
#include "shell/kit/vixpanel.h"
#include "shell/monthdetails/listdeletekey.h"
#include "views/base/editrunner.h"
#include "views/monthdetails/subdpaev.h"

namespace qor {

namespace {

const QString kPnlMarkus = QStringLiteral("PnlMarkus");
const QString kPnlTasud = QStringLiteral("PnlTasud");
const QString kColS = QStringLiteral("ColS");
const QString kColT = QStringLiteral("ColT");
const QString kGroupAnal = QStringLiteral("GroupAnal");

// A splitter dragged between two panes keeps each of them at least `minSize` high.
void KeepMinimumSize(QSplitter* splitter, int minSize) {
  QObject::connect(splitter, &QSplitter::splitterMoved, splitter, [splitter, minSize] {
    const QList<int> sizes = splitter->sizes();
    if (sizes.size() != 2) return;
    const int total = sizes[0] + sizes[1];
    // With less room than two minimums the bounds of std::clamp below would cross, which it does
    // not allow.
    if (total < 2 * minSize) return;
    // With minSize 50, a drag to {290, 10} has a total of 300; the lower pane is clamped to 50 and
    // the sizes become {250, 50}.
    const int lower = std::clamp(sizes[1], minSize, total - minSize);
    if (lower != sizes[1]) splitter->setSizes({total - lower, lower});
  });
}

// The room of a splitter's panes.
int PanesHeight(const QSplitter* splitter) {
  // The sum leaves out the handle. While the splitter has given its panes no room yet the sum is
  // 0, and its own height stands in.
  int total = 0;
  for (int s : splitter->sizes()) total += s;
  return total > 0 ? total : splitter->height();
}

// Gives the lower pane of a two-pane splitter `height` pixels, the upper one the rest (a
// collapsed pane's room goes to the other one).
void SetLowerHeight(QSplitter* splitter, int height) {
  // With 300 in all and a height of 80 the panes get {220, 80}. A height above the total gives the
  // upper pane 0 and not a negative size.
  const int total = PanesHeight(splitter);
  splitter->setSizes({std::max(0, total - height), height});
}

// The handle between the two panes can be dragged only while `on` (the splitter itself shows
// and hides its handles with the panes, so a handle of two shown panes stays drawn).
void ShowHandle(QSplitter* splitter, bool on) {
  // QSplitter counts handles from 0, and handle 1 lies between the first two panes. A missing
  // splitter or one with a single pane is passed over.
  if (splitter && splitter->count() > 1) splitter->handle(1)->setEnabled(on);
}

QTreeWidget* FlatTree(QWidget* parent, const QString& name) {
  auto* tree = new QTreeWidget(parent);
  tree->setObjectName(name);
  tree->setFrameShape(QFrame::NoFrame);
  tree->setSelectionBehavior(QAbstractItemView::SelectRows);
  tree->setContextMenuPolicy(Qt::CustomContextMenu);
  return tree;
}

}  // namespace

TFSubDPaevWnd::TFSubDPaevWnd(QWidget* parent) : TFBaseSubDetailsWnd(QStringLiteral("TFSubDPaevWnd"), parent) {
  // This model receives Callbacks at construction, and its Refresh takes no argument. It has to
  // exist before BuildControls, which asks it whether extra pays are shown and edited and whether
  // the analytics are grouped.
  model_ = std::make_unique<TSubDPaevModel>(Callbacks, User(), WindowQuestions(), Session().TimeFormat);
  // Without an editor class for IBOLisatasu the model gets no editor. The lambda keeps the bare
  // pointer, so the editor class must outlive the pane.
  if (const TBOEditorClass* editor = EditorClassForBO(vix::opf::BOClassGUID(cid::IBOLisatasu)))
    model_->SetExtraPayEditor([editor](const vix::opf::IBaseBO& pay) { return EditBO(*editor, pay, false); });
  // Lets the list follow a change the model reports, without a whole RefreshPane.
  model_->OnExtraPaysChanged = [this] { ShowExtraPays(); };
  BuildControls();
}

TFSubDPaevWnd::~TFSubDPaevWnd() = default;

void TFSubDPaevWnd::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (model_->ShowsExtraPays()) {
    // Has to be set before BuildActivity, which reads it to choose the panel's parent and whether
    // the panel gets a minimise button.
    ExtraPaySplitter = new QSplitter(Qt::Vertical, this);
    ExtraPaySplitter->setObjectName(QStringLiteral("ExtraPaySplitter"));
    ExtraPaySplitter->setChildrenCollapsible(false);
    layout->addWidget(ExtraPaySplitter);
    // The order of these two calls is the order of the panes: the activity becomes pane 0 and the
    // extra pays pane 1, the lower one that SetLowerHeight sizes.
    BuildActivity();
    BuildExtraPays();
    // When the pane grows, the activity takes the added height and the extra pays keep theirs.
    ExtraPaySplitter->setStretchFactor(0, 1);
    ExtraPaySplitter->setStretchFactor(1, 0);
    KeepMinimumSize(ExtraPaySplitter, kExtraPaySplitterMin);
  } else {
    BuildActivity();
    layout->addWidget(ActivityPanel);
  }
}

void TFSubDPaevWnd::BuildExtraPays() {
  ExtraPayPanel = new TvixPanel(ExtraPaySplitter);
  ExtraPayPanel->setObjectName(QStringLiteral("ExtraPayPanel"));
  ExtraPayPanel->SetCaption(QStringLiteral("Lisatasud"));
  ExtraPayPanel->SetButtons({tbbMinimize});
  ExtraPayPanel->SetSizeable(false);
  ExtraPayPanel->OnExpandedChanged = [this] { ExtraPayToggled(); };
  // The height to give back when the panel expands again.
  keptExtraPayHeight_ = ExtraPayPanel->height();
  ExtraPayPanel->OnButtonClick = [this](TTitleBarButtonKind, bool&) {
    // Noted only while the panel is expanded; a click on the folded panel would otherwise replace
    // the height to give back with the folded one.
    if (ExtraPayPanel->Expanded()) keptExtraPayHeight_ = ExtraPayPanel->height();
  };
  ExtraPaySplitter->addWidget(ExtraPayPanel);
  auto* inside = new QVBoxLayout(ExtraPayPanel);
  inside->setContentsMargins(0, 0, 0, 0);
  ExtraPayList = FlatTree(ExtraPayPanel, QStringLiteral("ExtraPayList"));
  inside->addWidget(ExtraPayList);
  ExtraPayList->setRootIsDecorated(false);
  ExtraPayList->setHeaderLabels({QStringLiteral("Tasuliik"), QStringLiteral("Summa"), QStringLiteral("Tunnid")});
  QHeaderView* header = ExtraPayList->header();
  header->setStretchLastSection(false);
  header->setSectionResizeMode(0, QHeaderView::Stretch);
  for (int c : {1, 2}) {
    header->setSectionResizeMode(c, QHeaderView::Fixed);
    header->resizeSection(c, 60);
    ExtraPayList->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
  }
  ExtraPayList->setColumnHidden(2, true);  // "ColT" false until the settings say otherwise
  // The header menu shows and hides the two value columns.
  PopMExtraPayHeader = new QMenu(this);
  PopMExtraPayHeader->setObjectName(QStringLiteral("PopMExtraPayHeader"));
  for (int c : {1, 2}) {
    QAction* a = PopMExtraPayHeader->addAction(ExtraPayList->headerItem()->text(c));
    a->setCheckable(true);
    connect(a, &QAction::toggled, this, [this, c](bool on) { ExtraPayList->setColumnHidden(c, !on); });
  }
  // The ticks are read from the list each time, because LoadSettings hides columns without
  // touching the actions. A tick changed here does emit toggled, but that only sets the column to
  // the state it already has.
  connect(PopMExtraPayHeader, &QMenu::aboutToShow, this, [this] {
    const QList<QAction*> actions = PopMExtraPayHeader->actions();
    // Column 1 belongs to action 0 and column 2 to action 1, so the menu must hold just these two,
    // in this order.
    for (int c : {1, 2}) actions[c - 1]->setChecked(!ExtraPayList->isColumnHidden(c));
  });
  header->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(header, &QWidget::customContextMenuRequested, this,
          [this, header](const QPoint& pos) { PopMExtraPayHeader->popup(header->mapToGlobal(pos)); });
  // When the model does not edit extra pays, the list gets neither a menu nor the Delete key.
  if (model_->EditsExtraPays()) {
    PopMExtraPay = new QMenu(this);
    PopMExtraPay->setObjectName(QStringLiteral("PopMExtraPay"));
    miMuudaLisatasu = PopMExtraPay->addAction(QStringLiteral("Muuda lisatasu"));
    PopMExtraPay->addSeparator();
    miKustutaLisatasu = PopMExtraPay->addAction(QStringLiteral("Kustuta lisatasu"));
    // The index also addresses the model's extra pays, because ShowExtraPays adds one top-level
    // item per row in the same order. Without a current row it is -1.
    const auto current = [this] {
      QTreeWidgetItem* item = ExtraPayList->currentItem();
      return item ? ExtraPayList->indexOfTopLevelItem(item) : -1;
    };
    connect(miMuudaLisatasu, &QAction::triggered, this,
            [this, current] { Guarded([&] { model_->EditPay(current()); }); });
    connect(miKustutaLisatasu, &QAction::triggered, this,
            [this, current] { Guarded([&] { model_->DeletePay(current()); }); });
    // Delete runs "Kustuta lisatasu" on the current row; the list emptied hands the keys on.
    const auto offered = [this] { return ExtraPayList->currentItem() != nullptr; };
    // OnListEmptied is looked up when it is needed, since it can only be set once the constructor
    // is done.
    const auto emptied = [this] {
      if (OnListEmptied) OnListEmptied();
    };
    // Has to stay below the connection that runs DeletePay: slots run in the order of connecting,
    // and placed above it the empty check would count the rows before the delete.
    WireListDelete(ExtraPayList, miKustutaLisatasu, offered, emptied);
    connect(ExtraPayList, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
      if (ExtraPayList->itemAt(pos)) PopMExtraPay->popup(ExtraPayList->viewport()->mapToGlobal(pos));
    });
  }
  SetLowerHeight(ExtraPaySplitter, ExtraPayPanel->height());
}

void TFSubDPaevWnd::BuildActivity() {
  ActivityPanel = new TvixPanel(ExtraPaySplitter ? static_cast<QWidget*>(ExtraPaySplitter) : this);
  ActivityPanel->setObjectName(QStringLiteral("ActivityPanel"));
  ActivityPanel->SetCaption(QStringLiteral("Tegevuse andmed"));
  ActivityPanel->SetSizeable(false);
  if (ExtraPaySplitter) {
    ExtraPaySplitter->addWidget(ActivityPanel);
    ActivityPanel->SetButtons({tbbMinimize});
    // Marks the click as handled and folds through ActivityToggle, which has to note the extra
    // pays' height and change both panels' buttons before the activity folds.
    ActivityPanel->OnButtonClick = [this](TTitleBarButtonKind, bool& handled) {
      handled = true;
      ActivityToggle();
    };
  }
  auto* activity = new QVBoxLayout(ActivityPanel);
  activity->setContentsMargins(0, 0, 0, 0);
  RemarksSplitter = new QSplitter(Qt::Vertical, ActivityPanel);
  RemarksSplitter->setObjectName(QStringLiteral("RemarksSplitter"));
  RemarksSplitter->setChildrenCollapsible(false);
  activity->addWidget(RemarksSplitter);

  // The labels stacked 3 pixels apart from (3, 3), the analytics 5 pixels below them.
  auto* inner = new QWidget(RemarksSplitter);
  auto* stack = new QVBoxLayout(inner);
  stack->setContentsMargins(3, 3, 3, 0);
  stack->setSpacing(3);
  for (QLabel** label : {&TimeLabel, &WorkTypeLabel, &SubunitLabel, &PayTypeLabel}) {
    *label = new QLabel(inner);
    // Filled with the panel's own background: a new text repaints the label alone, not the
    // panel's title and frame beneath it.
    (*label)->setAutoFillBackground(true);
    stack->addWidget(*label);
  }
  TimeLabel->setObjectName(QStringLiteral("TimeLabel"));
  WorkTypeLabel->setObjectName(QStringLiteral("WorkTypeLabel"));
  SubunitLabel->setObjectName(QStringLiteral("SubunitLabel"));
  PayTypeLabel->setObjectName(QStringLiteral("PayTypeLabel"));
  // These 2 pixels add to the layout's spacing of 3 and make the 5.
  stack->addSpacing(2);
  AnalyticsTree = FlatTree(inner, QStringLiteral("AnalyticsTree"));
  AnalyticsTree->setHeaderLabels({QStringLiteral("Analüütika")});
  stack->addWidget(AnalyticsTree, 1);
  miGroupAnal = new QAction(QStringLiteral("Grupeeri klassid"), this);
  miGroupAnal->setObjectName(QStringLiteral("miGroupAnal"));
  miGroupAnal->setCheckable(true);
  miGroupAnal->setChecked(model_->GroupAnal());
  // Unlike toggled, triggered is not emitted by setChecked, so LoadSettings can tick the item
  // without writing the key back. It comes after the tick has changed, so the handler reads the
  // new state.
  connect(miGroupAnal, &QAction::triggered, this, [this] { Guarded([this] { GroupAnalClicked(); }); });
  auto* analyticsMenu = new QMenu(this);
  analyticsMenu->setObjectName(QStringLiteral("PopMAnalytics"));
  analyticsMenu->addAction(miGroupAnal);
  connect(AnalyticsTree, &QWidget::customContextMenuRequested, this, [this, analyticsMenu](const QPoint& pos) {
    analyticsMenu->popup(AnalyticsTree->viewport()->mapToGlobal(pos));
  });
  RemarksSplitter->addWidget(inner);

  RemarksPanel = new TvixPanel(RemarksSplitter);
  RemarksPanel->setObjectName(QStringLiteral("RemarksPanel"));
  RemarksPanel->SetCaption(QStringLiteral("Märkused"));
  RemarksPanel->SetButtons({tbbMinimize});
  RemarksPanel->SetSizeable(false);
  RemarksPanel->OnExpandedChanged = [this] { RemarksToggled(); };
  RemarksPanel->OnButtonClick = [this](TTitleBarButtonKind, bool&) {
    if (RemarksPanel->Expanded()) keptRemarksHeight_ = RemarksPanel->height();
  };
  auto* remarks = new QVBoxLayout(RemarksPanel);
  remarks->setContentsMargins(0, 0, 0, 0);
  RemarksMemo = new QPlainTextEdit(RemarksPanel);
  RemarksMemo->setObjectName(QStringLiteral("RemarksMemo"));
  RemarksMemo->setReadOnly(true);
  RemarksMemo->setTabChangesFocus(true);
  RemarksMemo->setFrameShape(QFrame::NoFrame);
  remarks->addWidget(RemarksMemo);
  RemarksSplitter->addWidget(RemarksPanel);
  RemarksSplitter->setStretchFactor(0, 1);
  RemarksSplitter->setStretchFactor(1, 0);
  SetLowerHeight(RemarksSplitter, kRemarksHeight);
  KeepMinimumSize(RemarksSplitter, kRemarksSplitterMin);
}

void TFSubDPaevWnd::RefreshPane() {
  // The format goes in first, so that the texts read from the model afterwards follow the session.
  model_->SetTimeFormat(Session().TimeFormat);
  model_->Refresh();
  ShowTexts();
  ShowAnalytics();
  ShowExtraPays();
}

void TFSubDPaevWnd::ShowTexts() {
  const TSubDPaevModel& m = *model_;
  // Setting a font makes the label lay itself out again, so it is done only when the weight
  // changes.
  if (TimeLabel->font().bold() != m.TimeBold) {
    QFont bold = TimeLabel->font();
    bold.setBold(m.TimeBold);
    TimeLabel->setFont(bold);
  }
  TimeLabel->setText(m.TimeText);
  WorkTypeLabel->setText(m.WorkType);
  WorkTypeLabel->setToolTip(m.WorkTypeHint);
  SubunitLabel->setText(m.Subunit);
  SubunitLabel->setToolTip(m.SubunitHint);
  PayTypeLabel->setText(m.PayType);
  PayTypeLabel->setToolTip(m.PayTypeHint);
  // setPlainText would put the cursor and the scroll position back to the start; equal remarks
  // leave the reader's place alone.
  if (RemarksMemo->toPlainText() != m.Remarks) RemarksMemo->setPlainText(m.Remarks);
  QFont title = RemarksPanel->TitlebarFont();
  title.setBold(m.RemarksBold);
  RemarksPanel->SetTitlebarFont(title);
}

void TFSubDPaevWnd::ShowAnalytics() {
  QStringList texts;  // each node's depth and caption, in tree order
  const std::function<void(const TDayAnalNode&, int)> collect = [&](const TDayAnalNode& node, int depth) {
    // The depth tells trees with the same captions apart: A with a child B gives "0 A", "1 B",
    // while A and B side by side give "0 A", "0 B". Without it the second would be taken for the
    // first and not be drawn.
    texts << QString::number(depth) + QLatin1Char(' ') + node.Caption;
    for (const TDayAnalNode& child : node.Children) collect(child, depth + 1);
  };
  for (const TDayAnalNode& node : model_->Analytics()) collect(node, 0);
  // Returning here keeps the branches the user opened or closed, along with the scroll position.
  if (shownAnalytics_ == texts) return;
  shownAnalytics_ = texts;
  AnalyticsTree->clear();
  const std::function<void(QTreeWidgetItem*, const TDayAnalNode&)> fill = [&](QTreeWidgetItem* item,
                                                                              const TDayAnalNode& node) {
    item->setText(0, node.Caption);
    item->setToolTip(0, node.Caption);
    for (const TDayAnalNode& child : node.Children) fill(new QTreeWidgetItem(item), child);
  };
  for (const TDayAnalNode& node : model_->Analytics()) {
    // Created inside the tree, because setExpanded has no effect on a detached item. Only the top
    // level is opened; deeper nodes start closed.
    auto* item = new QTreeWidgetItem(AnalyticsTree);
    fill(item, node);
    item->setExpanded(true);
  }
}

void TFSubDPaevWnd::ShowExtraPays() {
  // RefreshPane and the model's callback both call this without knowing whether the list was
  // built.
  if (!ExtraPayList) return;
  // Set before the comparison below, since the title also depends on the panel being expanded and
  // can change while the rows stay the same.
  ExtraPayPanel->SetCaption(model_->ExtraPayTitle(ExtraPayPanel->Expanded()));
  QStringList texts;
  // Each row adds exactly three texts, so two rows make six entries and equal lists mean equal
  // rows.
  for (const TDayExtraPayRow& row : model_->ExtraPays()) texts << row.Tasuliik << row.Summa << row.Tunnid;
  if (shownExtraPays_ == texts) return;
  shownExtraPays_ = texts;
  // A list holding the keys keeps a current row in the place of the one it had (a deleted
  // row's place goes to its neighbour).
  const std::vector<int> place =
      ExtraPayList->window()->focusWidget() == ExtraPayList ? PlaceOfCurrent(ExtraPayList) : std::vector<int>{};
  ExtraPayList->clear();
  for (const TDayExtraPayRow& row : model_->ExtraPays()) {
    auto* item = new QTreeWidgetItem(ExtraPayList, QStringList{row.Tasuliik, row.Summa, row.Tunnid});
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
  }
  FocusPlace(ExtraPayList, place);
}

void TFSubDPaevWnd::GroupAnalClicked() {
  model_->SetGroupAnal(miGroupAnal->isChecked());
  ShowAnalytics();
  // Stored at once and not only in SaveSettings. Without a store the choice still reaches the
  // model and the tree.
  if (const auto store = GetWndSetupStore()) store->SetBoolean(kGroupAnal, miGroupAnal->isChecked());
}

void TFSubDPaevWnd::RemarksToggled() {
  const bool on = RemarksPanel->Expanded();
  RemarksPanel->SetButtons({on ? tbbMinimize : tbbMaximize});
  // Expanded() already tells the new state here. With 400 pixels in all, a kept height of 120
  // gives {280, 120}; folded to 20, the panel leaves {380, 20}.
  SetLowerHeight(RemarksSplitter, on ? keptRemarksHeight_ : RemarksPanel->height());
  FollowSplitters();
}

void TFSubDPaevWnd::ExtraPayToggled() {
  const bool on = ExtraPayPanel->Expanded();
  ExtraPayPanel->SetButtons({on ? tbbMinimize : tbbMaximize});
  // The activity loses its button while the extra pays are folded, and ActivityToggle does the
  // reverse, so the buttons cannot fold both panels at once.
  ActivityPanel->SetButtons(on ? TTitleBarButtons{tbbMinimize} : TTitleBarButtons{});
  ExtraPayPanel->SetCaption(model_->ExtraPayTitle(on));
  SetLowerHeight(ExtraPaySplitter, on ? keptExtraPayHeight_ : ExtraPayPanel->height());
  FollowSplitters();
}

void TFSubDPaevWnd::ActivityToggle() {
  if (ActivityPanel->Expanded()) {
    // Read before the split changes, because the extra pays are about to receive the activity's
    // room and their present height would be lost.
    keptExtraPayHeight_ = ExtraPayPanel->height();
    ActivityPanel->SetButtons({tbbMaximize});
    ExtraPayPanel->SetButtons({});
    ActivityPanel->SetExpanded(false);
    // The extra pays get all but what the folded activity needs: of 400 pixels with 20 for the
    // activity, the lower pane takes 380.
    SetLowerHeight(ExtraPaySplitter, PanesHeight(ExtraPaySplitter) - ActivityPanel->height());
  } else {
    ActivityPanel->SetButtons({tbbMinimize});
    ExtraPayPanel->SetButtons({tbbMinimize});
    ActivityPanel->SetExpanded(true);
    // The kept height belongs to an expanded panel; a folded one is not stretched to it.
    if (ExtraPayPanel->Expanded()) SetLowerHeight(ExtraPaySplitter, keptExtraPayHeight_);
  }
  FollowSplitters();
}

// A handle can be dragged only while the foldable panels beside it are expanded, as a folded panel
// has no use for more room. Each toggle and LoadSettings end here, so a new way of folding has to
// call it too.
void TFSubDPaevWnd::FollowSplitters() {
  ShowHandle(RemarksSplitter, RemarksPanel->Expanded());
  if (ExtraPayPanel) ShowHandle(ExtraPaySplitter, ActivityPanel->Expanded() && ExtraPayPanel->Expanded());
}

void TFSubDPaevWnd::LoadSettings(const vix::lib::ISetupStore& store) {
  TFBaseSubDetailsWnd::LoadSettings(store);
  // The present state is the default, so a missing key leaves the panel as it was built.
  RemarksPanel->SetExpanded(store.GetBoolean(kPnlMarkus, RemarksPanel->Expanded()));
  if (ExtraPayPanel) {
    ExtraPayPanel->SetExpanded(store.GetBoolean(kPnlTasud, ExtraPayPanel->Expanded()));
    // With no stored keys the sum column shows and the hours column is hidden.
    ExtraPayList->setColumnHidden(1, !store.GetBoolean(kColS, true));
    ExtraPayList->setColumnHidden(2, !store.GetBoolean(kColT, false));
  }
  miGroupAnal->setChecked(store.GetBoolean(kGroupAnal, true));
  // The model is told directly, because setChecked does not run GroupAnalClicked; it must know the
  // grouping before ShowAnalytics reads its nodes.
  model_->SetGroupAnal(miGroupAnal->isChecked());
  ShowAnalytics();
  FollowSplitters();
}

void TFSubDPaevWnd::SaveSettings(vix::lib::ISetupStore& store) {
  TFBaseSubDetailsWnd::SaveSettings(store);
  store.SetBoolean(kPnlMarkus, RemarksPanel->Expanded());
  // A pane built without extra pays skips these keys, so values stored earlier are not overwritten
  // by it. The activity's folding and the kept heights are not written here.
  if (ExtraPayPanel) {
    store.SetBoolean(kPnlTasud, ExtraPayPanel->Expanded());
    store.SetBoolean(kColS, !ExtraPayList->isColumnHidden(1));
    store.SetBoolean(kColT, !ExtraPayList->isColumnHidden(2));
  }
  store.SetBoolean(kGroupAnal, miGroupAnal->isChecked());
}

}  // namespace qor
