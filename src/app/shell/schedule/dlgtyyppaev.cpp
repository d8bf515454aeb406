/*
 * Builds the typical-day dialog: a name and a category above one tree that serves two child lists.
 * The current tab decides the child class, the list, the columns and whether rows nest, and the
 * methods ask the tab bar for it each time instead of keeping a copy. The chosen category lives in
 * categ_, and its edit shows the caption. Loading a day fills the fields and then runs the
 * tab-change step, which sets up the columns and reloads the tree.
 */
#include "shell/schedule/dlgtyyppaev.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "model/ids.h"
#include "shell/base/appcontext.h"
#include "shell/base/comnres.h"
#include "shell/edits/boedit.h"
#include "shell/registers/dlgboregister.h"
#include "views/base/registerrights.h"
#include "views/registers/registerdlgrules.h"
#include "views/schedule/lisatasurules.h"
#include "views/schedule/tyyppaevfields.h"

namespace qor {

using vix::opf::IAnyBOList;
using vix::opf::IBaseBO;

namespace {

constexpr int kGraafik = 0, kLisatasud = 1;

}  // namespace

TFDlgBOTyyppaevWnd::TFDlgBOTyyppaevWnd(IBaseBO bo)
    : TFBaseTooHItemsDlgWnd(QStringLiteral("TFDlgBOTyyppaevWnd"), std::move(bo)) {
  TabCGrLT = new QTabBar(PnlClient);
  TabCGrLT->setObjectName(QStringLiteral("TabCGrLT"));
  TabCGrLT->addTab(QStringLiteral("Graafik"));
  TabCGrLT->addTab(QStringLiteral("Lisatasud"));
  TabCGrLT->setExpanding(false);
  static_cast<QVBoxLayout*>(PnlClient->layout())->insertWidget(0, TabCGrLT);
  auto* grid = new QGridLayout();
  MainLayout->addLayout(grid);
  ENimi = new QLineEdit(PnlMain);
  ENimi->setObjectName(QStringLiteral("ENimi"));
  CECategory = new TBOButtonEdit(1, PnlMain);
  CECategory->setObjectName(QStringLiteral("CECategory"));
  grid->addWidget(FocusLabel(QStringLiteral("&Nimi"), ENimi, PnlMain), 0, 0);
  grid->addWidget(ENimi, 0, 1);
  grid->addWidget(FocusLabel(QStringLiteral("&Kategooria"), CECategory, PnlMain), 1, 0);
  grid->addWidget(CECategory, 1, 1);
  grid->setColumnStretch(1, 1);
  FieldMap.Add(CECategory,
               TyyppaevCategoryField(
                   QStringLiteral("FCateg"), [this] { return categ_; }, [this](IBaseBO v) { SetCategory(v); }));
  // Connected after the tabs are added, because the first addTab makes its tab current and would
  // run TabCGrLTChange in a half-built dialog.
  connect(TabCGrLT, &QTabBar::currentChanged, this, [this] { Guarded([this] { TabCGrLTChange(); }); });
}

bool TFDlgBOTyyppaevWnd::lisatasud() const { return TabCGrLT->currentIndex() == kLisatasud; }

int TFDlgBOTyyppaevWnd::GetChildBOClass() const {
  return TabCGrLT->currentIndex() == kLisatasud ? cid::IBOTyyppaevaLisatasu : cid::IBOTyyppaevaItem;
}

IAnyBOList TFDlgBOTyyppaevWnd::GetList() { return TyyppaevList(BO(), TabCGrLT->currentIndex() == kLisatasud); }

void TFDlgBOTyyppaevWnd::InitWindow() {
  // Hiding the bar is not enough, since its index still steers the child class and the list, so
  // the index is put on the activities as well.
  if (!SeesExtraPays(Session().UserRights.get())) {
    // Only the activities: no tabs, the tool bar drawn with a line on top, the client padded.
    TabCGrLT->setCurrentIndex(kGraafik);
    TabCGrLT->hide();
    PnlClient->layout()->setContentsMargins(8, 8, 8, 8);
    PnlToolbar->setStyleSheet(QStringLiteral("#PnlToolbar { border-top: 1px solid palette(mid); }"));
  }
  TFBaseTooHItemsDlgWnd::InitWindow();
  if (IsReadOnly())
    DMComnRes().ApplyReadOnly(*CECategory);
  else
    SetupBOButtonEdit(CECategory);
}

void TFDlgBOTyyppaevWnd::AfterFirstShow() {
  TFBaseTooHItemsDlgWnd::AfterFirstShow();
  if (IsReadOnly()) ShowControlsReadOnly(PnlMain);
}

void TFDlgBOTyyppaevWnd::SetCategory(const IBaseBO& category) {
  // The caption comes from the filtered value, so an object that is no typical-day category leaves
  // both categ_ and the text empty.
  categ_ = TyyppaevCategory(category);
  CECategory->setText(categ_ ? categ_->GetCaption() : QString());
}

void TFDlgBOTyyppaevWnd::TabCGrLTChange() {
  // The tab bar already has its new index here, so GetChildBOClass answers for the new tab. The
  // old rows go before the columns change, and the list is loaded last, into the finished columns.
  ChildClassChanged();
  VTList->clear();
  VTList->header()->hide();
  if (TabCGrLT->currentIndex() == kLisatasud) {
    SetListColumns({{QStringLiteral("Nimi"), 202, false},
                    {QStringLiteral("Summa"), 80, true},
                    {QStringLiteral("Tunnid"), -1, true}});
    VTList->setRootIsDecorated(false);
    VTList->setTreePosition(0);
    Commands().EditorPlacesChild = false;
  } else {
    ShowTooHItemColumns();
  }
  VTList->header()->show();
  ReloadList();
}

QString TFDlgBOTyyppaevWnd::ChildText(const IBaseBO& child, int column) {
  // An empty text still counts as an answer; the base is asked when there is no value at all.
  if (std::optional<QString> text = LisatasuCellText(child, column, &MinutesToText)) return *text;
  return TFBaseTooHItemsDlgWnd::ChildText(child, column);
}

IAnyBOList TFDlgBOTyyppaevWnd::ChildNodes(const IBaseBO& child) {
  return lisatasud() ? nullptr : TFBaseTooHItemsDlgWnd::ChildNodes(child);
}

void TFDlgBOTyyppaevWnd::ClearControls() {
  TFBaseTooHItemsDlgWnd::ClearControls();
  ENimi->clear();
  SetCategory(nullptr);
}

void TFDlgBOTyyppaevWnd::BOToControls(const IBaseBO& bo) {
  const std::optional<TTyyppaevFields> day = TyyppaevFieldsOf(bo);
  if (!day) return;
  const int limit = TextMaxLength(bo, QStringLiteral("Name"));
  // The limit is set before the text because QLineEdit cuts a text to its maximum length. A limit
  // of 40 stays 40, while 0 or less gives 32767, Qt's own default.
  ENimi->setMaxLength(limit > 0 ? limit : 32767);
  ENimi->setText(day->Name);
  SetCategory(day->Category);
  // Called directly, since loading a day leaves the tab index alone and so sends no
  // currentChanged.
  TabCGrLTChange();
}

void TFDlgBOTyyppaevWnd::ControlsToBO(const IBaseBO& bo) {
  SetTyyppaevFields(bo, TTyyppaevFields{ENimi->text(), categ_});
}

}  // namespace qor
