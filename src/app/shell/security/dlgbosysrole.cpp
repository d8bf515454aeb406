/*
 * Shows a user role on three pages, where rules_ holds the state and the widgets mirror it. A
 * click on a box, field or report goes into the rules, and the widgets are then set from what the
 * rules answer. Saving writes the role from the rules, not from the check marks. showing_ is
 * raised while code fills the trees and the spin box, so their change signals are not taken for
 * user input. InitWindow makes rules_, which has to exist before a role is loaded.
 */
#include "shell/security/dlgbosysrole.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStringList>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <vector>

#include "model/ids.h"
#include "model/sysbo.h"
#include "opf/guid.h"
#include "shell/kit/treehelpers.h"

namespace qor {

using vix::opf::IBaseBO;
using RR = TSysRoleDlgRules;

namespace {

// A check tree: themed check boxes, one selected row (the current one), no root lines.
QTreeWidget* CheckTree(const QString& name, const QStringList& columns, QWidget* parent) {
  auto* tree = new QTreeWidget(parent);
  tree->setObjectName(name);
  tree->setRootIsDecorated(false);
  tree->setSelectionBehavior(QAbstractItemView::SelectRows);
  tree->setSelectionMode(QAbstractItemView::SingleSelection);
  tree->setHeaderLabels(columns);
  // A tree with a single column shows no header.
  tree->setHeaderHidden(columns.size() < 2);
  InstallSpaceTick(tree);
  return tree;
}

// An item without ItemIsEnabled still shows its check mark, but the user can't change it. Both
// setFlags and setCheckState send itemChanged for an item already in a tree, so callers raise
// showing_ first.
void SetItemState(QTreeWidgetItem* item, bool checked, bool enabled) {
  Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
  if (enabled) flags |= Qt::ItemIsEnabled;
  item->setFlags(flags);
  item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

}  // namespace

TFDlgBOSysRoleWnd::TFDlgBOSysRoleWnd(IBaseBO bo)
    : TFDlgBORegisterWnd(QStringLiteral("TFDlgBOSysRoleWnd"), std::move(bo)) {
  setWindowTitle(QStringLiteral("Kasutaja roll"));
  PCCats = new QTabWidget(PnlClient);
  PCCats->setObjectName(QStringLiteral("PCCats"));
  TabSOigused = new QWidget(PCCats);
  TabSOigused->setObjectName(QStringLiteral("TabSOigused"));
  TabSValjad = new QWidget(PCCats);
  TabSValjad->setObjectName(QStringLiteral("TabSValjad"));
  TabSReport = new QWidget(PCCats);
  TabSReport->setObjectName(QStringLiteral("TabSReport"));
  PCCats->addTab(TabSOigused, QStringLiteral("Õigused"));
  PCCats->addTab(TabSValjad, QStringLiteral("Andmeväljad"));
  PCCats->addTab(TabSReport, QStringLiteral("Aruanded"));
  BuildRightsPage();

  VTValjad = CheckTree(QStringLiteral("VTValjad"), {QStringLiteral("Väli")}, TabSValjad);
  (new QVBoxLayout(TabSValjad))->addWidget(VTValjad);
  VTReports =
      CheckTree(QStringLiteral("VTReports"), {QStringLiteral("Nimi"), QStringLiteral("Kategooria")}, TabSReport);
  VTReports->header()->setSectionsClickable(true);
  VTReports->header()->setStretchLastSection(false);
  VTReports->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  VTReports->header()->resizeSection(1, 140);
  (new QVBoxLayout(TabSReport))->addWidget(VTReports);
  AddBelow(PCCats);

  connect(VTValjad, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
    if (!showing_) Guarded([&] { FieldChanged(item); });
  });
  connect(VTReports, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
    if (!showing_) Guarded([&] { ReportChanged(item); });
  });
  connect(VTReports->header(), &QHeaderView::sectionClicked, this, [this](int column) {
    Guarded([&] {
      // FillReports deletes the items, so the current row is remembered by its texts and not by
      // pointer or number, which the sort would change.
      const std::vector<QStringList> current = RowTextsOfCurrent(VTReports);  // stays current after the sort
      rules_->SortReports(column);
      FillReports();
      FocusRowWithTexts(VTReports, current);
    });
  });
  resize(440, 460);
}

void TFDlgBOSysRoleWnd::BuildRightsPage() {
  // Names and captions follow the order of TBox, because the loop index is used as the enum value.
  // A box added to the enum needs an entry at the same place in both arrays.
  const char* const names[] = {"ChBGrSisest",   "ChBGrPlaan", "ChBGrLukku", "ChBLTNaeb", "ChBLTEdit",
                               "ChBTLepHaldus", "ChBTyypGO",  "ChBImport",  "ChBExport"};
  const char* const captions[] = {"Sisestamine",
                                  "Plaani kinnitamine",
                                  "Lukustamine",
                                  "Nägemine",
                                  "Sisestamine",
                                  "Töötajate ja töölepingute haldus",
                                  "Tüüppäevade ja -graafikute haldus",
                                  "Andmete import",
                                  "Andmete eksport"};
  for (int b = 0; b < RR::BoxCount; ++b) {
    Boxes[b] = new QCheckBox(QString::fromUtf8(captions[b]), TabSOigused);
    Boxes[b]->setObjectName(QString::fromLatin1(names[b]));
    const auto box = static_cast<RR::TBox>(b);
    // The clicked signal comes from the user and not from setChecked, so ShowRules can set the
    // boxes without a showing_ test here.
    connect(Boxes[b], &QCheckBox::clicked, this, [this, box] { Guarded([&] { BoxClicked(box); }); });
  }
  auto* page = new QVBoxLayout(TabSOigused);
  GBGraafik = new QGroupBox(QStringLiteral(" Graafik "), TabSOigused);
  GBGraafik->setObjectName(QStringLiteral("GBGraafik"));
  auto* graafik = new QGridLayout(GBGraafik);
  EGrEditDays = new QSpinBox(GBGraafik);
  EGrEditDays->setObjectName(QStringLiteral("EGrEditDays"));
  EGrEditDays->setRange(0, RR::MaxEditDays);
  Boxes[RR::GrSisest]->setParent(GBGraafik);
  graafik->addWidget(Boxes[RR::GrSisest], 0, 0);
  auto* days = new QHBoxLayout;
  days->addWidget(EGrEditDays);
  days->addWidget(new QLabel(QStringLiteral("päeva"), GBGraafik));
  days->addStretch(1);
  graafik->addLayout(days, 0, 1);
  for (RR::TBox b : {RR::GrPlaan, RR::GrLukku}) {
    Boxes[b]->setParent(GBGraafik);
    // Row 0 is taken, so rowCount gives 1 for the first box and 2 for the second, each across both
    // columns.
    graafik->addWidget(Boxes[b], graafik->rowCount(), 0, 1, 2);
  }
  connect(EGrEditDays, &QSpinBox::valueChanged, this, [this](int value) {
    if (!showing_) rules_->SetEditDays(value);
  });
  GBLisaT = new QGroupBox(QStringLiteral(" Lisatasud "), TabSOigused);
  GBLisaT->setObjectName(QStringLiteral("GBLisaT"));
  auto* lisat = new QVBoxLayout(GBLisaT);
  for (RR::TBox b : {RR::LTNaeb, RR::LTEdit}) {
    Boxes[b]->setParent(GBLisaT);
    lisat->addWidget(Boxes[b]);
  }
  GBMisc = new QGroupBox(TabSOigused);
  GBMisc->setObjectName(QStringLiteral("GBMisc"));
  auto* misc = new QVBoxLayout(GBMisc);
  for (RR::TBox b : {RR::Import, RR::Export}) {
    Boxes[b]->setParent(GBMisc);
    misc->addWidget(Boxes[b]);
  }
  // The group is hidden, but its two boxes stay in Boxes, so the loops up to BoxCount find a
  // widget at every index.
  GBMisc->setVisible(false);
  page->addWidget(GBGraafik);
  page->addWidget(GBLisaT);
  page->addWidget(Boxes[RR::TLepHaldus]);
  page->addWidget(Boxes[RR::TyypGO]);
  page->addWidget(GBMisc);
  page->addStretch(1);
}

void TFDlgBOSysRoleWnd::InitWindow() {
  // Made before the base step because BOToControls uses rules_ without a null check.
  rules_ = std::make_unique<RR>(GetDataManager().GetAllBOsByName(vix::opf::BOClassGUID(cid::IBOReport)));
  TFDlgBORegisterWnd::InitWindow();
  PCCats->setCurrentIndex(0);
}

void TFDlgBOSysRoleWnd::ClearControls() {
  TFDlgBORegisterWnd::ClearControls();
  // Before InitWindow has made the rules there is nothing more to clear than the base's controls.
  if (!rules_) return;
  rules_->Clear();
  ShowRules();
}

void TFDlgBOSysRoleWnd::BOToControls(const IBaseBO& bo) {
  TFDlgBORegisterWnd::BOToControls(bo);
  rules_->Fill(std::dynamic_pointer_cast<TBOSysUserRole>(bo));
  ShowRules();
}

void TFDlgBOSysRoleWnd::AfterFirstShow() {
  TFDlgBORegisterWnd::AfterFirstShow();
  // Shown once more after the base's first-show step, so that the enabled states set here come
  // last.
  ShowRules();
}

// The controls as the rules say; a read-only dialog keeps the base's locks.
void TFDlgBOSysRoleWnd::ShowRules() {
  showing_ = true;
  const bool open = !IsReadOnly();
  for (int b = 0; b < RR::BoxCount; ++b) {
    const auto box = static_cast<RR::TBox>(b);
    // The state is read back for all boxes, since a click on one may change whether others are
    // checked or enabled.
    Boxes[b]->setChecked(rules_->Checked(box));
    Boxes[b]->setEnabled(open && rules_->Enabled(box));
  }
  EGrEditDays->setValue(rules_->EditDays());
  EGrEditDays->setEnabled(open && rules_->EditDaysEnabled());
  EName->setEnabled(rules_->NameEnabled());
  VTValjad->clear();
  for (int f = 0; f < RR::FieldCount; ++f) {
    auto* item = new QTreeWidgetItem(VTValjad, {RR::FieldCaption(f)});
    SetItemState(item, rules_->FieldChecked(f), open && rules_->FieldEnabled(f));
  }
  // FillReports raises showing_ and lowers it again at its end, so it runs after this fill; called
  // in the middle, it would leave the lines after it unguarded.
  showing_ = false;
  FillReports();
  ActOK->setEnabled(open && rules_->OKEnabled());
}

void TFDlgBOSysRoleWnd::FillReports() {
  showing_ = true;
  VTReports->clear();
  // Items are added in the order of the rules' rows, so an item's place in the tree is its row
  // number in the rules. ReportChanged depends on this.
  for (int row = 0; row < rules_->ReportCount(); ++row) {
    auto* item = new QTreeWidgetItem(VTReports, {rules_->ReportText(row, 0), rules_->ReportText(row, 1)});
    SetItemState(item, rules_->ReportChecked(row), !IsReadOnly() && rules_->ReportsEnabled());
  }
  QHeaderView* header = VTReports->header();
  // A negative sort column means unsorted, and then no arrow shows. The tree's own sorting is not
  // switched on, so the indicator only draws what the rules have already sorted.
  header->setSortIndicatorShown(rules_->SortColumn() >= 0);
  if (rules_->SortColumn() >= 0)
    header->setSortIndicator(rules_->SortColumn(), rules_->SortDescending() ? Qt::DescendingOrder : Qt::AscendingOrder);
  showing_ = false;
}

void TFDlgBOSysRoleWnd::BoxClicked(RR::TBox box) {
  rules_->SetChecked(box, Boxes[box]->isChecked());
  // ShowRules rebuilds the report tree and loses its current row, so the row is put back by
  // number; -1 means that none was current.
  const int row = VTReports->currentIndex().row();
  ShowRules();
  if (row >= 0) VTReports->setCurrentItem(VTReports->topLevelItem(row));
}

void TFDlgBOSysRoleWnd::FieldChanged(QTreeWidgetItem* item) {
  const int field = VTValjad->indexOfTopLevelItem(item);
  rules_->SetFieldChecked(field, item->checkState(0) == Qt::Checked);
  // The answer of the rules goes back into this one item, so a tick they did not accept
  // disappears. ShowRules would not do here: it clears the tree and would delete the item while
  // its own signal is still being handled. The flag keeps setCheckState from calling this method
  // again.
  showing_ = true;
  item->setCheckState(0, rules_->FieldChecked(field) ? Qt::Checked : Qt::Unchecked);
  showing_ = false;
}

void TFDlgBOSysRoleWnd::ReportChanged(QTreeWidgetItem* item) {
  // The row is looked up at the time of the change, because a sort gives the reports new places.
  const int row = VTReports->indexOfTopLevelItem(item);
  rules_->SetReportChecked(row, item->checkState(0) == Qt::Checked);
  showing_ = true;
  item->setCheckState(0, rules_->ReportChecked(row) ? Qt::Checked : Qt::Unchecked);
  showing_ = false;
}

void TFDlgBOSysRoleWnd::ControlsToBO(const IBaseBO& bo) {
  auto role = std::dynamic_pointer_cast<TBOSysUserRole>(bo);
  // Tested before the base call, so an object of another class gets nothing written, not even the
  // base's fields.
  if (!role) return;
  TFDlgBORegisterWnd::ControlsToBO(bo);
  rules_->Write(*role);
}

}  // namespace qor
