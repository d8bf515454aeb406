/*
 * Connects a step dialog to a window-free wizard model that decides on pages, rows, ticks and
 * finishing. User actions go to the model, and its RowsChanged and ChecksChanged callbacks bring
 * changes back to the contract list. The constructor builds the pages; Attach must then supply the
 * model before the list is used or a page is shown. The month and date-range variants attach their
 * model first and then fill the setup page from it. showingRows_ keeps the list's own updates from
 * being taken for ticks by the user.
 */
#include "shell/wizards/basewizard.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <vector>

#include "shell/base/appcontext.h"
#include "shell/edits/boedit.h"
#include "shell/edits/dateedit.h"
#include "shell/filters/filteredit.h"
#include "shell/kit/treehelpers.h"
#include "shell/kit/waitcursor.h"
#include "shell/wizards/wizardui.h"

namespace qor {

TFBaseWizardDlgWnd::TFBaseWizardDlgWnd(QString setupKey, QWidget* parent)
    : TFBaseDlgStepsWnd(std::move(setupKey), parent) {
  // Held by its concrete type until the owner is set, then stored as the interface that UI() hands
  // to the wizard's model.
  auto ui = std::make_unique<TWizardUI>(AppContext());
  ui->SetOwner(this);
  ui_ = std::move(ui);
  TSSetup = AddNamedPage("TSSetup");
  TSItems = AddNamedPage("TSItems");
  TSConfirm = AddNamedPage("TSConfirm");

  auto* items = new QVBoxLayout(TSItems);
  auto* filterRow = new QHBoxLayout;
  CEFilter = new TBOButtonEdit(3, TSItems);
  CEFilter->setObjectName(QStringLiteral("CEFilter"));
  filterRow->addWidget(CEFilter, 1);
  items->addLayout(filterRow);
  VTLeps = new QTreeWidget(TSItems);
  VTLeps->setObjectName(QStringLiteral("VTLeps"));
  VTLeps->setColumnCount(3);
  VTLeps->setHeaderLabels({QStringLiteral("Eesnimi"), QStringLiteral("Perenimi"), QStringLiteral("Tööleping")});
  VTLeps->setRootIsDecorated(false);
  VTLeps->setSelectionBehavior(QAbstractItemView::SelectRows);
  VTLeps->setAllColumnsShowFocus(true);
  VTLeps->header()->resizeSection(0, 100);
  VTLeps->header()->resizeSection(1, 100);
  VTLeps->header()->setStretchLastSection(true);
  VTLeps->header()->setSectionsClickable(true);
  VTLeps->setContextMenuPolicy(Qt::CustomContextMenu);
  InstallSpaceTick(VTLeps);
  items->addWidget(VTLeps, 1);
  PopMTLLOp = new QMenu(VTLeps);
  pmiSelAll = PopMTLLOp->addAction(QStringLiteral("Vali kõik"));
  pmiUnSelAll = PopMTLLOp->addAction(QStringLiteral("Tühista kõik"));
  // For a scrolling view Qt gives this position in viewport coordinates; mapping it from the tree
  // itself would shift the popup by the height of the header.
  connect(VTLeps, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopMTLLOp->popup(VTLeps->viewport()->mapToGlobal(at)); });
  // Nothing is redrawn here; the list follows through the callbacks set in Attach.
  connect(pmiSelAll, &QAction::triggered, this, [this] { Guarded([this] { model_->SetAllChecked(true); }); });
  connect(pmiUnSelAll, &QAction::triggered, this, [this] { Guarded([this] { model_->SetAllChecked(false); }); });
  connect(VTLeps->header(), &QHeaderView::sectionClicked, this, [this](int column) {
    Guarded([&] {
      TWaitCursor wait;
      const std::vector<QStringList> current = RowTextsOfCurrent(VTLeps);  // stays current after the sort
      // The redraw is left to RowsChanged. ShowRows replaces the items, so the current row has to
      // be found again by its texts.
      model_->SortBy(column);
      FocusRowWithTexts(VTLeps, current);
    });
  });
  connect(VTLeps, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
    // Only column 0 has a check box, and changes made while ShowRows fills the list come from the
    // model already.
    if (showingRows_ || column != 0) return;
    // The model's row number travels with the item, so it does not have to be worked out from the
    // item's place in the tree.
    const int row = item->data(0, Qt::UserRole).toInt();
    Guarded([&] { model_->SetChecked(row, item->checkState(0) == Qt::Checked); });
  });
  resize(640, 440);  // the last page's help text on one line
}

// The callbacks capture this wizard, so they are removed before its members go. Members are
// destroyed in reverse order of declaration: model_ goes before ui_, and the UI it was given
// outlives it. The test covers a wizard that never got a model.
TFBaseWizardDlgWnd::~TFBaseWizardDlgWnd() {
  if (model_) {
    model_->RowsChanged = nullptr;
    model_->ChecksChanged = nullptr;
  }
}

IWizardUI& TFBaseWizardDlgWnd::UI() { return *ui_; }

// Meant to be called once, after the constructor. The callbacks are in place before Rebuild, so
// changes the model reports from then on reach the list.
void TFBaseWizardDlgWnd::Attach(std::unique_ptr<TWizardModel> model) {
  model_ = std::move(model);
  setWindowTitle(model_->Caption());
  model_->RowsChanged = [this] { ShowRows(); };
  model_->ChecksChanged = [this] { ShowChecks(); };
  binder_ = new TFilterEditBinder(CEFilter, model_->FilterEdit(), [this](TBOButtonEdit* paramEdit) -> QObject* {
    // Item 0 of the page's layout is the row holding CEFilter, so parameter edits line up beside
    // it. This relies on the constructor adding that row before the list.
    CEFilter->parentWidget()->layout()->itemAt(0)->layout()->addWidget(paramEdit);
    return paramEdit;
  });
  binder_->Rebuild();
}

// Gives -1 for a page this base does not know; a wizard with further pages overrides it, as the
// other page methods pass this number to the model.
int TFBaseWizardDlgWnd::PageId(QWidget* page) const {
  if (page == TSSetup) return wpSetup;
  if (page == TSItems) return wpItems;
  if (page == TSConfirm) return wpConfirm;
  return -1;
}

void TFBaseWizardDlgWnd::Finish() {
  // The wizard closes only when the model reports success; otherwise it stays open on the current
  // page.
  if (model_->Finish()) accept();
}

QString TFBaseWizardDlgWnd::GetPageHelp(QWidget* page) {
  // On the last page the OK action reads "OK".
  return model_->PageHelp(PageId(page), QStringLiteral("OK"), ActCancel ? ActCancel->text() : QString());
}

// Without a model no page is complete, while PageIsUsed below counts every page as used. Both can
// therefore be asked before Attach.
bool TFBaseWizardDlgWnd::PageIsComplete(QWidget* page) { return model_ && model_->PageIsComplete(PageId(page)); }

bool TFBaseWizardDlgWnd::PageIsUsed(QWidget* page) { return !model_ || model_->PageIsUsed(PageId(page)); }

void TFBaseWizardDlgWnd::PageShown(QWidget* page, bool forward) {
  // The model hears of the page first, so the base step and RefreshValues work with what it
  // prepared for that page.
  model_->PageShown(PageId(page), forward);
  TFBaseDlgStepsWnd::PageShown(page, forward);
  RefreshValues();
}

void TFBaseWizardDlgWnd::PageLeaving(QWidget* page, bool forward, bool& allow) {
  allow = model_->PageLeaving(PageId(page), forward);
}

// Call it once per wizard: it gives TSConfirm its layout, and Qt does not install a second layout
// on a widget that has one.
QLabel* TFBaseWizardDlgWnd::AddConfirmText(const char* name) {
  auto* layout = new QVBoxLayout(TSConfirm);
  auto* label = new QLabel(TSConfirm);
  label->setObjectName(QLatin1String(name));
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  layout->addWidget(label, 1);
  return label;
}

void TFBaseWizardDlgWnd::ShowRows() {
  // Stays set until the items are complete; adding and hiding them must not reach SetChecked.
  showingRows_ = true;
  VTLeps->clear();
  const std::vector<TWizardRow>& rows = model_->Rows();
  QList<QTreeWidgetItem*> items;
  items.reserve(qsizetype(rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TWizardRow& row = rows[i];
    auto* item = new QTreeWidgetItem({row.Eesnimi, row.Perenimi, row.Tooleping});
    item->setData(0, Qt::UserRole, int(i));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, row.Checked ? Qt::Checked : Qt::Unchecked);
    items << item;
  }
  VTLeps->addTopLevelItems(items);
  // Hiding works only on items that are already in a tree, hence a second pass after
  // addTopLevelItems. The vector `items` and the model's rows share the same index.
  for (std::size_t i = 0; i < rows.size(); ++i) items[qsizetype(i)]->setHidden(rows[i].Hidden);
  if (model_->SortColumn() >= 0)
    VTLeps->header()->setSortIndicator(model_->SortColumn(),
                                       model_->SortAscending() ? Qt::AscendingOrder : Qt::DescendingOrder);
  VTLeps->header()->setSortIndicatorShown(model_->SortColumn() >= 0);
  showingRows_ = false;
  // Whether the page is complete may depend on the rows and ticks, so the step buttons are brought
  // up to date last.
  UpdateStepActions();
}

// Updates the ticks on the existing items instead of replacing them, which spares the current row
// and scroll position. ShowRows is handed over for the case where the list must be built anew.
void TFBaseWizardDlgWnd::ShowChecks() {
  const std::vector<TWizardRow>& rows = model_->Rows();
  ShowOnItemsInPlace(
      VTLeps, int(rows.size()), showingRows_,
      [&](QTreeWidgetItem* item, int row) {
        item->setCheckState(0, rows[std::size_t(row)].Checked ? Qt::Checked : Qt::Unchecked);
      },
      [this] { ShowRows(); });
  UpdateStepActions();
}

// -- Month and range bases -------------------------------------------------------------------

void TFBaseKuuWizardDlgWnd::AttachKuu(std::unique_ptr<TKuuWizardModel> model) {
  // The reference is taken before the pointer is moved away; it stays valid because Attach keeps
  // the same object in model_.
  TKuuWizardModel& kuu = *model;
  Attach(std::move(model));
  setupLayout_ = new QGridLayout(TSSetup);
  LabKuu = new QLabel(QStringLiteral("&Kuu"), TSSetup);
  CBKuu = new QComboBox(TSSetup);
  CBKuu->setObjectName(QStringLiteral("CBKuu"));
  CBKuu->addItems(TKuuWizardModel::MonthNames());
  CBKuu->setMaxVisibleItems(12);
  // Months count from 1 and combo indexes from 0: March, 3, is shown at index 2, and choosing
  // index 2 sends SetKuu(3). The signals are connected at the end, so these starting values are
  // not written back.
  CBKuu->setCurrentIndex(kuu.GetKuu() - 1);
  LabKuu->setBuddy(CBKuu);
  SEAasta = new QSpinBox(TSSetup);
  SEAasta->setObjectName(QStringLiteral("SEAasta"));
  // Has to precede setValue: a QSpinBox starts with the range 0 to 99 and would cut a year such as
  // 2024 down to 99.
  SetupYearSpinEdit(SEAasta);
  SEAasta->setValue(kuu.GetAasta());
  auto* monthRow = new QHBoxLayout;
  monthRow->addWidget(CBKuu);
  monthRow->addWidget(SEAasta);
  monthRow->addStretch(1);
  setupLayout_->addWidget(LabKuu, 0, 0);
  setupLayout_->addLayout(monthRow, 0, 1);
  setupLayout_->setColumnStretch(1, 1);
  connect(CBKuu, &QComboBox::currentIndexChanged, this, [this](int index) { KuuModel().SetKuu(index + 1); });
  connect(SEAasta, &QSpinBox::valueChanged, this, [this](int year) { KuuModel().SetAasta(year); });
}

void TFBaseDlgWizDateRngWnd::AttachDateRng(std::unique_ptr<TDateRngWizardModel> model) {
  TDateRngWizardModel& range = *model;
  Attach(std::move(model));
  setupLayout_ = new QGridLayout(TSSetup);
  DEAlates = new TDateEdit(TSSetup);
  DEAlates->setObjectName(QStringLiteral("DEAlates"));
  DEKuni = new TDateEdit(TSSetup);
  DEKuni->setObjectName(QStringLiteral("DEKuni"));
  SetupDateEdit(DEAlates);
  SetupDateEdit(DEKuni);
  DEAlates->SetDate(range.PeriodStart());
  DEKuni->SetDate(range.PeriodEnd());
  auto* labAlates = new QLabel(QStringLiteral("&Alates"), TSSetup);
  auto* labKuni = new QLabel(QStringLiteral("&Kuni"), TSSetup);
  labAlates->setBuddy(DEAlates);
  labKuni->setBuddy(DEKuni);
  setupLayout_->addWidget(labAlates, 0, 0);
  setupLayout_->addWidget(DEAlates, 0, 1);
  setupLayout_->addWidget(labKuni, 1, 0);
  setupLayout_->addWidget(DEKuni, 1, 1);
  // Both slots hold a reference to the model now owned by model_, so another Attach on this wizard
  // would leave them dangling. The starting dates were set before connecting and do not come back
  // as changes.
  connect(DEAlates, &TDateEdit::DateChanged, this, [&range](vix::TIntDate day) { range.SetAlates(day); });
  connect(DEKuni, &TDateEdit::DateChanged, this, [&range](vix::TIntDate day) { range.SetKuni(day); });
}

}  // namespace qor
