/*
 * Exports a day's sums for chosen units to a file, in two pages: date, units and file name, then
 * the variables to include. TExpAYSumModel holds the choices, and its Changed callback rebuilds
 * both check trees from them. Ticks travel back by position: a path of child indexes for a unit, a
 * plain index for a variable, so the trees must keep the model's order. showing_ marks the times
 * when the code itself fills the widgets.
 */
#include "shell/wizards/wizexpaysum.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "model/bocalcvar.h"
#include "model/registers.h"
#include "shell/base/appcontext.h"
#include "shell/edits/boedit.h"
#include "shell/edits/dateedit.h"
#include "shell/wizards/wizardui.h"
#include "views/base/mainwndui.h"
#include "views/wizards/wizexpaysum.h"

namespace qor {

namespace {

// Builds the item with its whole subtree, children in the model's order so that PathOf's indexes
// fit the nodes. A node without a unit gets an empty caption but still takes its place.
QTreeWidgetItem* ItemOf(const TAYNode& node) {
  auto* item = new QTreeWidgetItem({node.Yksus ? node.Yksus->GetCaption() : QString()});
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(0, node.Checked ? Qt::Checked : Qt::Unchecked);
  for (const TAYNode& child : node.Children) item->addChild(ItemOf(child));
  return item;
}

// Walks from the item up to its root and puts each index in front, so the path reads from the top:
// the third child of the second top-level item gives {1, 2}. A null item gives an empty path.
std::vector<int> PathOf(QTreeWidgetItem* item) {
  std::vector<int> path;
  for (; item; item = item->parent())
    path.insert(path.begin(),
                item->parent() ? item->parent()->indexOfChild(item) : item->treeWidget()->indexOfTopLevelItem(item));
  return path;
}

QTreeWidget* CheckTree(QWidget* parent, const char* name, bool rootDecorated) {
  auto* tree = new QTreeWidget(parent);
  tree->setObjectName(QLatin1String(name));
  tree->setHeaderHidden(true);
  tree->setColumnCount(1);
  tree->setRootIsDecorated(rootDecorated);
  tree->setSelectionBehavior(QAbstractItemView::SelectRows);
  tree->setAllColumnsShowFocus(true);
  return tree;
}

}  // namespace

TFDlgWizExpAYSumWnd::TFDlgWizExpAYSumWnd(const TWizardLaunch& launch, QWidget* parent)
    : TFBaseDlgStepsWnd(QStringLiteral("TFDlgWizExpAYSumWnd"), parent) {
  auto ui = std::make_unique<TWizardUI>(AppContext());
  ui->SetOwner(this);
  ui_ = std::move(ui);
  model_ = std::make_unique<TExpAYSumModel>(WizardEnvOf(Session(), *ui_, launch), GetWndSetupStore());
  setWindowTitle(TExpAYSumModel::Caption());

  TSSetup = AddNamedPage("TSSetup");
  TSSummad = AddNamedPage("TSSummad");
  auto* grid = new QGridLayout(TSSetup);
  auto* label1 = new QLabel(QStringLiteral("&Kuupäev"), TSSetup);
  DEKuupaev = new TDateEdit(TSSetup);
  DEKuupaev->setObjectName(QStringLiteral("DEKuupaev"));
  SetupDateEdit(DEKuupaev);
  label1->setBuddy(DEKuupaev);
  auto* label2 = new QLabel(QStringLiteral("&Allüksused"), TSSetup);
  VTList = CheckTree(TSSetup, "VTList", true);
  VTList->setContextMenuPolicy(Qt::CustomContextMenu);
  label2->setBuddy(VTList);
  PMAY = new QMenu(VTList);
  pmiSelAll = PMAY->addAction(QStringLiteral("Vali kõik"));
  pmiSelNone = PMAY->addAction(QStringLiteral("Tühista kõik"));
  auto* label3 = new QLabel(QStringLiteral("&Fail"), TSSetup);
  CEFail = new TBOButtonEdit(1, TSSetup);
  CEFail->setObjectName(QStringLiteral("CEFail"));
  label3->setBuddy(CEFail);
  grid->addWidget(label1, 0, 0);
  grid->addWidget(DEKuupaev, 0, 1, Qt::AlignLeft);
  grid->addWidget(label2, 1, 0, Qt::AlignTop);
  grid->addWidget(VTList, 1, 1);
  grid->addWidget(label3, 2, 0);
  grid->addWidget(CEFail, 2, 1);
  grid->setRowStretch(1, 1);
  grid->setColumnStretch(1, 1);
  auto* summad = new QVBoxLayout(TSSummad);
  VTSummad = CheckTree(TSSummad, "VTSummad", false);
  summad->addWidget(VTSummad);

  model_->Changed = [this] {
    ShowTree();
    ShowSummad();
  };
  // Wraps a step as a slot that ignores signals raised while the code fills the widgets.
  // UpdateStepActions follows because the step may have changed whether the page is complete.
  const auto guarded = [this](const std::function<void()>& step) {
    return [this, step] {
      if (showing_) return;
      Guarded(step);
      UpdateStepActions();
    };
  };
  connect(DEKuupaev, &TDateEdit::DateChanged, this, guarded([this] { model_->SetDay(DEKuupaev->Date()); }));
  // The position arrives in the viewport's coordinates, not the tree's, so the viewport has to do
  // the mapping.
  connect(VTList, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PMAY->popup(VTList->viewport()->mapToGlobal(at)); });
  connect(pmiSelAll, &QAction::triggered, this, guarded([this] { model_->SetAllChecked(true); }));
  connect(pmiSelNone, &QAction::triggered, this, guarded([this] { model_->SetAllChecked(false); }));
  connect(VTList, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
    if (showing_) return;
    // The path and the tick are read before the model is called. If the model answers with
    // Changed, ShowTree deletes this item, so it must not be used after the call.
    Guarded([&] { model_->SetChecked(PathOf(item), item->checkState(0) == Qt::Checked); });
    UpdateStepActions();
  });
  connect(VTSummad, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
    if (showing_) return;
    Guarded([&] { model_->SetSummaChecked(VTSummad->indexOfTopLevelItem(item), item->checkState(0) == Qt::Checked); });
    UpdateStepActions();
  });
  // textEdited is emitted for typing but not for setText, so writing the browsed name into the
  // field below does not send it to the model again.
  connect(CEFail, &QLineEdit::textEdited, this, guarded([this] { model_->SetFileName(CEFail->text()); }));
  connect(CEFail, &TBOButtonEdit::ButtonClicked, this, guarded([this] {
            model_->BrowseFile();
            CEFail->setText(model_->FileName());
          }));
  // Shows the model's own day without passing it back through SetDay.
  showing_ = true;
  DEKuupaev->SetDate(model_->Day());
  showing_ = false;
  ShowTree();
  resize(520, 440);
}

// Changed captures this, so it is dropped before the model and the widgets go.
TFDlgWizExpAYSumWnd::~TFDlgWizExpAYSumWnd() {
  if (model_) model_->Changed = nullptr;
}

int TFDlgWizExpAYSumWnd::PageId(QWidget* page) const {
  if (page == TSSetup) return TExpAYSumModel::apSetup;
  if (page == TSSummad) return TExpAYSumModel::apSummad;
  return -1;
}

// The dialog closes when the model reports success; otherwise it stays open with the choices kept.
void TFDlgWizExpAYSumWnd::Finish() {
  if (model_->Finish()) accept();
}

QString TFDlgWizExpAYSumWnd::GetPageHelp(QWidget* page) { return TExpAYSumModel::PageHelp(PageId(page)); }

bool TFDlgWizExpAYSumWnd::PageIsComplete(QWidget* page) { return model_ && model_->PageIsComplete(PageId(page)); }

void TFDlgWizExpAYSumWnd::PageShown(QWidget* page, bool forward) {
  model_->PageShown(PageId(page), forward);
  TFBaseDlgStepsWnd::PageShown(page, forward);
}

// Every item is created anew, and new items start collapsed, so the tree is expanded again after
// each rebuild.
void TFDlgWizExpAYSumWnd::ShowTree() {
  showing_ = true;
  VTList->clear();
  for (const TAYNode& node : model_->Nodes()) VTList->addTopLevelItem(ItemOf(node));
  VTList->expandAll();
  showing_ = false;
}

void TFDlgWizExpAYSumWnd::ShowSummad() {
  showing_ = true;
  VTSummad->clear();
  // The item's position is the index that SetSummaChecked receives, so no entry may be skipped
  // here. Variable is used without a null test and must be set.
  for (const TAYSumma& s : model_->Summad()) {
    auto* item = new QTreeWidgetItem({s.Variable->GetCaption()});
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, s.Checked ? Qt::Checked : Qt::Unchecked);
    VTSummad->addTopLevelItem(item);
  }
  showing_ = false;
}

}  // namespace qor
