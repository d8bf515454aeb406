/*
 * Runs the three-page dialog that copies a shift schedule from one contract to another: setup,
 * day-by-day conflicts, confirmation. The choices live in TCopyGrWizardModel: a user action goes
 * through Guarded to one of its setters, and the Show methods read the outcome back into the
 * widgets. The model announces new day rows and changed ticks through callbacks that the
 * constructor sets and the destructor clears. While a Show method fills widgets showing_ is true,
 * so that the signals this raises are not taken for user input.
 */
#include "shell/wizards/wizcopygr.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "model/ids.h"
#include "model/registers.h"
#include "model/useroptions.h"
#include "opf/guid.h"
#include "shell/base/appcontext.h"
#include "shell/edits/boedit.h"
#include "shell/edits/colors.h"
#include "shell/edits/dateedit.h"
#include "shell/kit/treehelpers.h"
#include "shell/wizards/wizardui.h"
#include "views/base/mainwndui.h"
#include "views/wizards/wizcopygr.h"

namespace qor {

namespace {

// Returns the widget in its own type, so that creating, naming and assigning it fit in one
// expression.
template <class W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

// The two colours are tested apart: kColorNone in one leaves the tree's default for that one, so a
// cell can have coloured text on the normal background.
void Paint(QTreeWidgetItem* item, int column, const TGridColors& colors) {
  if (colors.Back != kColorNone) item->setBackground(column, ToQColor(colors.Back));
  if (colors.Text != kColorNone) item->setForeground(column, ToQColor(colors.Text));
}

}  // namespace

TDlgWizCopyGrWnd::TDlgWizCopyGrWnd(vix::TIntDate kuupaev, const IBOToolepinguLisa& annex)
    : TFBaseDlgStepsWnd(QStringLiteral("TDlgWizCopyGrWnd"), nullptr) {
  // The owner is set while the object is still held as TWizardUI, since ui_ keeps it as an
  // IWizardUI. It has to exist before the model, which is built over *ui_; ui_ is also declared
  // ahead of model_, so the model is destroyed first.
  auto ui = std::make_unique<TWizardUI>(AppContext());
  ui->SetOwner(this);
  ui_ = std::move(ui);
  model_ = std::make_unique<TCopyGrWizardModel>(WizardEnvOf(Session(), *ui_, TWizardLaunch{}), kuupaev, annex);
  setWindowTitle(TCopyGrWizardModel::Caption());
  tabSSetup = AddNamedPage("tabSSetup");
  tabSConflicts = AddNamedPage("tabSConflicts");
  tabSConfirm = AddNamedPage("tabSConfirm");
  BuildSetup();
  BuildConflicts();
  BuildConfirm();
  // Set after the pages are built, because the callbacks use their widgets. They capture this and
  // must not outlive the dialog.
  model_->FocusSourceStart = [this] { deAlgDSrc->setFocus(); };
  model_->RowsChanged = [this] { ShowRows(); };
  model_->ChecksChanged = [this] { ShowChecks(); };
  resize(720, 440);  // the help texts on two lines
  ShowSetup();
}

// The body runs before model_ is destroyed, so nothing the model does while it is torn down can
// call back into a half-destroyed dialog.
TDlgWizCopyGrWnd::~TDlgWizCopyGrWnd() {
  model_->RowsChanged = nullptr;
  model_->ChecksChanged = nullptr;
  model_->FocusSourceStart = nullptr;
}

void TDlgWizCopyGrWnd::BuildSetup() {
  auto* grid = new QGridLayout(tabSSetup);
  ceTLGrSaaja = Named(new TBOButtonEdit(1, tabSSetup), "ceTLGrSaaja");
  DEAlgDLoodav = Named(new TDateEdit(tabSSetup), "DEAlgDLoodav");
  ceTLGrSource = Named(new TBOButtonEdit(1, tabSSetup), "ceTLGrSource");
  ceSrcGrPlan = Named(new TBOButtonEdit(1, tabSSetup), "ceSrcGrPlan");
  deAlgDSrc = Named(new TDateEdit(tabSSetup), "deAlgDSrc");
  deLopDSrc = Named(new TDateEdit(tabSSetup), "deLopDSrc");
  for (TDateEdit* date : {DEAlgDLoodav, deAlgDSrc, deLopDSrc}) SetupDateEdit(date);
  // The contract and plan fields cannot be typed in: their text comes from the model in ShowSetup,
  // and their buttons are the way to change it.
  for (TBOButtonEdit* edit : {ceTLGrSaaja, ceTLGrSource, ceSrcGrPlan}) edit->setReadOnly(true);
  grid->addWidget(Named(FocusLabel(QStringLiteral("&Loo graafik töötajale"), ceTLGrSaaja, tabSSetup), "Label2"), 0, 0);
  grid->addWidget(ceTLGrSaaja, 0, 1, 1, 3);
  grid->addWidget(Named(FocusLabel(QStringLiteral("&Alates kuupäevast"), DEAlgDLoodav, tabSSetup), "Label1"), 1, 0);
  grid->addWidget(DEAlgDLoodav, 1, 1);
  grid->addWidget(Named(FocusLabel(QStringLiteral("kasuta&des"), ceTLGrSource, tabSSetup), "Label6"), 2, 0);
  grid->addWidget(ceTLGrSource, 2, 1, 1, 2);
  grid->addWidget(ceSrcGrPlan, 2, 3);
  grid->addWidget(Named(new QLabel(QStringLiteral("graafikut kuupäevade vahemikus"), tabSSetup), "Label3"), 3, 0, 1, 2);
  grid->addWidget(Named(FocusLabel(QStringLiteral("Alate&s"), deAlgDSrc, tabSSetup), "Label4"), 4, 0);
  grid->addWidget(deAlgDSrc, 4, 1);
  grid->addWidget(Named(FocusLabel(QStringLiteral("&Kuni"), deLopDSrc, tabSSetup), "Label5"), 5, 0);
  grid->addWidget(deLopDSrc, 5, 1);
  // Spare width goes to columns 2 and 3, which the contract and plan fields span; the date fields
  // sit in column 1 and stay narrow.
  grid->setColumnStretch(2, 1);
  grid->setColumnStretch(3, 1);
  grid->setRowStretch(6, 1);

  // Wraps a setup step as a slot. The whole page is reloaded afterwards, because one setter may
  // change other values and a value the model did not take has to give way to the one it holds.
  // Without the showing_ test, a DateChanged raised by that reload would start the step again.
  const auto change = [this](const std::function<void()>& step) {
    return [this, step] {
      if (showing_) return;
      Guarded(step);
      ShowSetup();
      UpdateStepActions();
    };
  };
  const auto pickContract = [this]() -> vix::opf::IBaseBO {
    return ui_->PickBO(vix::opf::BOClassGUID(cid::IBOTooleping), QString());
  };
  connect(ceTLGrSaaja, &TBOButtonEdit::ButtonClicked, this, change([this, pickContract] {
            if (const vix::opf::IBaseBO bo = pickContract()) model_->SetGraafikuSaaja(bo);
          }));
  connect(ceTLGrSource, &TBOButtonEdit::ButtonClicked, this, change([this, pickContract] {
            if (const vix::opf::IBaseBO bo = pickContract()) model_->SetGrSourceTL(bo);
          }));
  // The cast gives null both for no pick and for an object of another type; either way the model
  // keeps its plan.
  connect(
      ceSrcGrPlan, &TBOButtonEdit::ButtonClicked, this, change([this] {
        if (const auto plan = std::dynamic_pointer_cast<TBOSnapshotName>(ui_->PickFromList(model_->GetSShotNameList())))
          model_->SetSnapshotName(plan);
      }));
  connect(DEAlgDLoodav, &TDateEdit::DateChanged, this, change([this] { model_->SetAlgDLoodav(DEAlgDLoodav->Date()); }));
  connect(deAlgDSrc, &TDateEdit::DateChanged, this, change([this] { model_->SetAlgDSrc(deAlgDSrc->Date()); }));
  connect(deLopDSrc, &TDateEdit::DateChanged, this, change([this] { model_->SetLopDSrc(deLopDSrc->Date()); }));
}

void TDlgWizCopyGrWnd::BuildConflicts() {
  auto* layout = new QVBoxLayout(tabSConflicts);
  auto* row = new QHBoxLayout;
  cbStrateegia = Named(new QComboBox(tabSConflicts), "cbStrateegia");
  cbStrateegia->addItems(TCopyGrWizardModel::StrategyCaptions());
  row->addWidget(Named(FocusLabel(QStringLiteral("&Strateegia"), cbStrateegia, tabSConflicts), "Label7"));
  row->addWidget(cbStrateegia, 1);
  layout->addLayout(row);
  VTSelGr = Named(new QTreeWidget(tabSConflicts), "VTSelGr");
  VTSelGr->setColumnCount(5);
  VTSelGr->setHeaderLabels({QStringLiteral("Olemasolev graafik"), QString(), QStringLiteral("Kuupäev"), QString(),
                            QStringLiteral("Kopeeritav graafik")});
  VTSelGr->setRootIsDecorated(false);
  VTSelGr->setAllColumnsShowFocus(false);  // the current cell shows which box Space ticks
  VTSelGr->header()->setStretchLastSection(false);
  // Room for a tick box, scaled with the style's indentation: an indentation of 20 gives 2 * 20 +
  // 16 = 56 pixels.
  const int box = 2 * VTSelGr->indentation() + 16;
  VTSelGr->header()->resizeSection(colExisting, 100);
  VTSelGr->header()->resizeSection(colKeep, box);
  VTSelGr->header()->resizeSection(colDate, 60);
  VTSelGr->header()->resizeSection(colAdd, box);
  VTSelGr->header()->resizeSection(colCopy, 100);
  layout->addWidget(VTSelGr, 1);
  // activated is emitted for a user's choice but not for setCurrentIndex, so ShowRows can set the
  // strategy without a showing_ test here.
  connect(cbStrateegia, &QComboBox::activated, this,
          [this](int index) { Guarded([&] { model_->SetStrategy(index); }); });
  // A click on a box column, or Space on the row, toggles the box.
  const auto toggle = [this](int row, int column) {
    Guarded([&] {
      if (column == colKeep) model_->ToggleKeep(row);
      if (column == colAdd) model_->ToggleAdd(row);
    });
  };
  connect(VTSelGr, &QTreeWidget::itemClicked, this,
          [this, toggle](QTreeWidgetItem* item, int column) { toggle(VTSelGr->indexOfTopLevelItem(item), column); });
  // The rows are top-level items without children, so the index's row is also the position in the
  // model's Rows().
  InstallSpaceTick(VTSelGr, [toggle](const QModelIndex& box) { toggle(box.row(), box.column()); });
}

void TDlgWizCopyGrWnd::BuildConfirm() {
  auto* layout = new QVBoxLayout(tabSConfirm);
  tabCtrlConfirm = Named(new QTabBar(tabSConfirm), "tabCtrlConfirm");
  for (const char* caption : {"Graafik", "Lisatavad vahetused", "Kustutatavad vahetused"})
    tabCtrlConfirm->addTab(QString::fromUtf8(caption));
  VTConfirm = Named(new QTreeWidget(tabSConfirm), "VTConfirm");
  VTConfirm->setColumnCount(2);
  VTConfirm->setHeaderLabels({QStringLiteral("Kuupäev"), QStringLiteral("Vahetus")});
  VTConfirm->setRootIsDecorated(false);
  VTConfirm->header()->resizeSection(0, 80);
  VTConfirm->header()->resizeSection(1, 389);
  layout->addWidget(tabCtrlConfirm);
  layout->addWidget(VTConfirm, 1);
  // Connected after the tabs are added, as the first addTab already makes a tab current.
  // ShowConfirm's setCurrentIndex emits this signal too, and the showing_ test keeps it from
  // calling ShowConfirm again.
  connect(tabCtrlConfirm, &QTabBar::currentChanged, this, [this](int tab) {
    if (showing_) return;
    model_->SetConfirmTab(tab);
    ShowConfirm();
  });
}

// Translates a page widget to the model's page number; a null or unknown page gives -1.
int TDlgWizCopyGrWnd::PageId(QWidget* page) const {
  if (page == tabSSetup) return cgpSetup;
  if (page == tabSConflicts) return cgpConflicts;
  if (page == tabSConfirm) return cgpConfirm;
  return -1;
}

void TDlgWizCopyGrWnd::ShowSetup() {
  showing_ = true;
  ceTLGrSaaja->setText(TCopyGrWizardModel::ContractText(model_->GraafikuSaaja()));
  ceTLGrSource->setText(TCopyGrWizardModel::ContractText(model_->GrSource()));
  ceSrcGrPlan->setText(model_->SnapshotText());
  DEAlgDLoodav->SetDate(model_->AlgDLoodav());
  deAlgDSrc->SetDate(model_->AlgDSrc());
  deLopDSrc->SetDate(model_->LopDSrc());
  showing_ = false;
}

// Rebuilds the tree with one item per model row in the same order. The toggles depend on this, as
// they pass an item's position to the model as the row number.
void TDlgWizCopyGrWnd::ShowRows() {
  showing_ = true;
  cbStrateegia->setCurrentIndex(model_->Strategy());
  VTSelGr->clear();
  QList<QTreeWidgetItem*> items;
  for (const TCopyDayRow& row : model_->Rows()) {
    auto* item =
        new QTreeWidgetItem({TCopyGrWizardModel::ShiftText(row.Existing), QString(),
                             TCopyGrWizardModel::DayText(row.Day), QString(), TCopyGrWizardModel::ShiftText(row.Copy)});
    // Without Qt::ItemIsUserCheckable the tree does not flip a box by itself; a tick changes
    // through the model's toggle and is then shown from the row.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    // A box appears where a check state is set, so a day with an existing shift and nothing to
    // copy gets the keep box alone.
    if (row.Existing) item->setCheckState(colKeep, row.Keep ? Qt::Checked : Qt::Unchecked);
    if (row.Copy) item->setCheckState(colAdd, row.Add ? Qt::Checked : Qt::Unchecked);
    Paint(item, colDate, model_->DayColors(row.Day));
    items << item;
  }
  VTSelGr->addTopLevelItems(items);
  showing_ = false;
}

// Updates the ticks on the present items, with ShowRows handed over as the full rebuild.
// Rebuilding for each tick would lose the current cell, which the Space key needs for its next
// tick.
void TDlgWizCopyGrWnd::ShowChecks() {
  const std::vector<TCopyDayRow>& rows = model_->Rows();
  ShowOnItemsInPlace(
      VTSelGr, int(rows.size()), showing_,
      [&](QTreeWidgetItem* item, int row) {
        const TCopyDayRow& r = rows[std::size_t(row)];
        if (r.Existing) item->setCheckState(colKeep, r.Keep ? Qt::Checked : Qt::Unchecked);
        if (r.Copy) item->setCheckState(colAdd, r.Add ? Qt::Checked : Qt::Unchecked);
      },
      [this] { ShowRows(); });
}

void TDlgWizCopyGrWnd::ShowConfirm() {
  showing_ = true;
  tabCtrlConfirm->setCurrentIndex(model_->ConfirmTab());
  VTConfirm->clear();
  QList<QTreeWidgetItem*> items;
  for (const TCopyConfirmLine& line : model_->ConfirmLines(model_->ConfirmTab()))
    items << new QTreeWidgetItem(
        {TCopyGrWizardModel::ConfirmDayText(line.Day), TCopyGrWizardModel::ShiftText(line.Item)});
  VTConfirm->addTopLevelItems(items);
  showing_ = false;
}

// Shares the width left by the box and date columns between the two shift columns. With a viewport
// of 501 and fixed columns of 56, 60 and 56, rest is 329, split into 164 and 165, so the odd pixel
// is not lost. When nothing is left, the widths stay as they are.
void TDlgWizCopyGrWnd::FitShiftColumns() {
  if (!VTSelGr) return;
  QHeaderView* header = VTSelGr->header();
  const int rest = VTSelGr->viewport()->width() - header->sectionSize(colKeep) - header->sectionSize(colDate) -
                   header->sectionSize(colAdd);
  if (rest <= 0) return;
  header->resizeSection(colExisting, rest / 2);
  header->resizeSection(colCopy, rest - rest / 2);
}

void TDlgWizCopyGrWnd::resizeEvent(QResizeEvent* event) {
  TFBaseDlgStepsWnd::resizeEvent(event);
  FitShiftColumns();
}

// A false from the model leaves the dialog open; accept() is what makes ShowCopyScheduleWizard
// return true.
void TDlgWizCopyGrWnd::Finish() {
  if (model_->Finish()) accept();
}

QString TDlgWizCopyGrWnd::GetPageHelp(QWidget* page) {
  return model_->PageHelp(PageId(page), QStringLiteral("OK"), ActBack->text(),
                          ActCancel ? ActCancel->text() : QString());
}

bool TDlgWizCopyGrWnd::PageIsComplete(QWidget* page) { return model_ && model_->PageIsComplete(PageId(page)); }

// The model is told first, so that what is shown afterwards reflects its work for the page. The
// columns are fitted again here because a page not yet shown may not have its final width.
void TDlgWizCopyGrWnd::PageShown(QWidget* page, bool forward) {
  model_->PageShown(PageId(page), forward);
  TFBaseDlgStepsWnd::PageShown(page, forward);
  if (page == tabSConflicts) FitShiftColumns();
  if (page == tabSConfirm) ShowConfirm();
}

// Overwrites whatever allow held on entry: the model alone decides, for both directions.
void TDlgWizCopyGrWnd::PageLeaving(QWidget* page, bool forward, bool& allow) {
  allow = model_->PageLeaving(PageId(page), forward);
}

bool ShowCopyScheduleWizard(vix::TIntDate kuupaev, const IBOToolepinguLisa& annex) {
  TDlgWizCopyGrWnd wizard(kuupaev, annex);
  return wizard.exec() == QDialog::Accepted;
}

}  // namespace qor
