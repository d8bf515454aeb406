/*
 * Shows one contract with a tabbed list below its fields and keeps the list in step with
 * TToolepingEkrModel. BOToControls fills the fields and the tabs, then LoadTab rebuilds the one
 * list widget for the current tab. Rows don't hold their objects: each carries an index into
 * rowObjects_, which FocusedBO resolves for the commands, so the list and that vector must be
 * rebuilt together. A command opens an editor or deletes, has the model drop or reload what it
 * holds, and calls LoadTab again. UpdateActions follows each change of the focused row and enables
 * what the model allows.
 */
#include "shell/people/dlgtoolepingekr.h"

#include <QAction>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "lib/intdate.h"
#include "lib/months.h"
#include "model/ids.h"
#include "model/puudumised.h"
#include "opf/guid.h"
#include "shell/base/appcontext.h"
#include "shell/base/comnres.h"
#include "shell/edits/dateedit.h"
#include "shell/kit/treehelpers.h"
#include "shell/people/dlgsetnormh.h"
#include "views/people/absencedays.h"
#include "views/people/annexrules.h"

namespace qor {

using vix::NoDate;
using vix::opf::IBaseBO;

namespace {

// Kept in column 0 of a row. A role that was never set reads as 0 through toInt, not as -1, so
// rows without an object need the -1 written explicitly.
constexpr int kRowRole = Qt::UserRole;        // index into the row objects, -1 for none
constexpr int kYearRole = Qt::UserRole + 1;   // year index of a norm row
constexpr int kMonthRole = Qt::UserRole + 2;  // month index of a month row, -1 for a year row

vix::TIntDate today() { return WindowToday(); }

// Adding the action to the owner makes its shortcut work anywhere in the window, not just while a
// button or menu shows it. An empty key leaves the action without a shortcut.
QAction* action(QWidget* owner, const QString& caption, const QKeySequence& key) {
  auto* a = new QAction(caption, owner);
  if (!key.isEmpty()) a->setShortcut(key);
  a->setShortcutContext(Qt::WindowShortcut);
  owner->addAction(a);
  return a;
}

}  // namespace

// The model is created in the initializer list because the connections and overrides below use it
// without a null check. The day and the time format are handed over once, as they stand when the
// dialog is built.
TFDlgToolepingEkrWnd::TFDlgToolepingEkrWnd(const IBaseBO& bo)
    : TFBaseBODlgWnd(QStringLiteral("TFDlgToolepingEkrWnd"), bo),
      model_(std::make_unique<TToolepingEkrModel>(
          TToolepingEkrModel::ForBO(bo, TContractScreenEnv{GetDataManager(), WindowQuestions(), Session().UserRights,
                                                           today(), Session().TimeFormat}))) {
  auto* page = new QVBoxLayout(PnlClient);
  PnlIsikInfo = new QLabel(PnlClient);
  PnlIsikInfo->setObjectName(QStringLiteral("PnlIsikInfo"));
  QFont bold = PnlIsikInfo->font();
  bold.setBold(true);
  PnlIsikInfo->setFont(bold);
  PnlIsikInfo->setAutoFillBackground(true);
  PnlIsikInfo->setBackgroundRole(QPalette::ToolTipBase);
  PnlIsikInfo->setForegroundRole(QPalette::ToolTipText);
  PnlIsikInfo->setMargin(4);
  page->addWidget(PnlIsikInfo);

  auto* grid = new QGridLayout();
  page->addLayout(grid);
  ELepNr = new QLineEdit(PnlClient);
  ELepNr->setObjectName(QStringLiteral("ELepNr"));
  DEAlates = new TDateEdit(PnlClient);
  DEAlates->setObjectName(QStringLiteral("DEAlates"));
  DEKuni = new TDateEdit(PnlClient);
  DEKuni->setObjectName(QStringLiteral("DEKuni"));
  EUksekood = new QLineEdit(PnlClient);
  EUksekood->setObjectName(QStringLiteral("EUksekood"));
  grid->addWidget(FocusLabel(QStringLiteral("&Lepingu kood"), ELepNr, PnlClient), 0, 0);
  grid->addWidget(ELepNr, 0, 1);
  grid->addWidget(FocusLabel(QStringLiteral("&Uksekood"), EUksekood, PnlClient), 0, 2);
  grid->addWidget(EUksekood, 0, 3);
  grid->addWidget(FocusLabel(QStringLiteral("&Alates"), DEAlates, PnlClient), 1, 0);
  grid->addWidget(DEAlates, 1, 1);
  grid->addWidget(FocusLabel(QStringLiteral("&Kuni"), DEKuni, PnlClient), 1, 2);
  grid->addWidget(DEKuni, 1, 3);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);

  ActAdd = action(this, QStringLiteral("Lisa"), QKeySequence(Qt::CTRL | Qt::Key_Insert));
  ActEdit = action(this, QStringLiteral("Muuda"), QKeySequence(Qt::Key_F2));
  ActDel = action(this, QStringLiteral("Kustuta"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
  ActPuhSaldo = new QAction(QStringLiteral("Sisesta saldo"), this);
  PnlToolbar = new QWidget(PnlClient);
  PnlToolbar->setObjectName(QStringLiteral("PnlToolbar"));
  auto* bar = new QHBoxLayout(PnlToolbar);
  bar->setContentsMargins(0, 0, 0, 0);
  BtnAdd = new QToolButton(PnlToolbar);
  BtnAdd->setDefaultAction(ActAdd);
  BtnEdit = new QToolButton(PnlToolbar);
  BtnEdit->setDefaultAction(ActEdit);
  BtnDel = new QToolButton(PnlToolbar);
  BtnDel->setDefaultAction(ActDel);
  for (QToolButton* b : {BtnAdd, BtnEdit, BtnDel}) {
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(b);
  }
  bar->addStretch(1);
  page->addWidget(PnlToolbar);

  VTList = new QTreeWidget(PnlClient);
  VTList->setObjectName(QStringLiteral("VTList"));
  VTList->setSelectionBehavior(QAbstractItemView::SelectRows);
  VTList->setAllColumnsShowFocus(true);
  VTList->setContextMenuPolicy(Qt::CustomContextMenu);
  page->addWidget(VTList, 1);
  TabCntrlAlamObj = new QTabBar(PnlClient);
  TabCntrlAlamObj->setObjectName(QStringLiteral("TabCntrlAlamObj"));
  TabCntrlAlamObj->setShape(QTabBar::RoundedSouth);
  TabCntrlAlamObj->setDrawBase(false);
  page->addWidget(TabCntrlAlamObj);
  PopMList = new QMenu(this);
  PopMList->addAction(ActPuhSaldo);

  // A row another user deleted meanwhile leaves its tab before the user reads why.
  // Then the keys go to the list again, on the row the command left current.
  const auto onTab = [this](void (TFDlgToolepingEkrWnd::*command)()) {
    // The member pointer is captured by value, since the returned handler runs long after onTab's
    // own parameter is gone.
    return [this, command] {
      GuardedDropping([&] { (this->*command)(); },
                      [this](const IBaseBO& gone) {
                        // The model has to forget the object first: LoadTab builds the rows from
                        // the model and would otherwise list it again.
                        model_->DropGone(gone);
                        LoadTab();
                        UpdateActions();
                      });
      VTList->setFocus();
      UpdateActions();
    };
  };
  connect(ActAdd, &QAction::triggered, this, onTab(&TFDlgToolepingEkrWnd::ActAddExecute));
  connect(ActEdit, &QAction::triggered, this, onTab(&TFDlgToolepingEkrWnd::ActEditExecute));
  connect(ActDel, &QAction::triggered, this, onTab(&TFDlgToolepingEkrWnd::ActDelExecute));
  // The balance is no row of the list, so this command goes without the dropping of a deleted row
  // and the return of focus that onTab adds.
  connect(ActPuhSaldo, &QAction::triggered, this, [this] { Guarded([this] { ActPuhSaldoExecute(); }); });
  // A double click goes through the action, so it obeys the same enabled state and the same
  // guarded handler as F2 and the button.
  connect(VTList, &QTreeWidget::itemDoubleClicked, this, [this] {
    if (ActEdit->isEnabled()) ActEdit->trigger();
  });
  connect(VTList, &QTreeWidget::currentItemChanged, this, [this] { UpdateActions(); });
  // Also runs when LoadTab expands the current year itself, so that year is filled by the same
  // path as one the user opens.
  connect(VTList, &QTreeWidget::itemExpanded, this,
          [this](QTreeWidgetItem* item) { Guarded([&] { FillYear(item); }); });
  connect(VTList, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    if (model_->SaldoPopup()) PopMList->popup(VTList->viewport()->mapToGlobal(at));
  });
  connect(TabCntrlAlamObj, &QTabBar::currentChanged, this, [this](int index) {
    // QTabBar reports a new current index while BOToControls removes and adds tabs. Passing those
    // on would move the model's current tab and load lists halfway through the rebuild.
    if (loading_) return;
    Guarded([&] {
      model_->SetCurrentIndex(index);
      LoadTab();
    });
  });
  resize(560, 480);
}

TFDlgToolepingEkrWnd::~TFDlgToolepingEkrWnd() = default;

// Fields the model doesn't show to this user are disabled here. That is separate from the
// read-only state set in SetIsReadOnly, so a field can be enabled and still not editable.
void TFDlgToolepingEkrWnd::InitWindow() {
  SetupDateEdit(DEAlates);
  SetupDateEdit(DEKuni);
  ELepNr->setEnabled(model_->FieldShown(coltLepKood));
  DEAlates->setEnabled(model_->FieldShown(coltLepAlates));
  DEKuni->setEnabled(model_->FieldShown(coltLepKuni));
  EUksekood->setEnabled(model_->FieldShown(coltUksekood));
  TFBaseBODlgWnd::InitWindow();
}

void TFDlgToolepingEkrWnd::SetIsReadOnly(bool readOnly) {
  // A user who may not manage the contract gets a read-only dialog even when the caller asks for
  // an editable one, so a false argument is a request and not a guarantee.
  const bool ro = readOnly || !model_->Manages();
  TFBaseBODlgWnd::SetIsReadOnly(ro);
  ELepNr->setReadOnly(ro);
  DEAlates->setReadOnly(ro);
  DEKuni->setReadOnly(ro);
  EUksekood->setReadOnly(ro);
  UpdateActions();
}

void TFDlgToolepingEkrWnd::ClearControls() {
  PnlIsikInfo->clear();
  ELepNr->clear();
  EUksekood->clear();
  DEAlates->SetDate(NoDate);
  DEKuni->SetDate(NoDate);
  // Clearing the fields also drops what the model has cached, so that the next filling doesn't
  // show lists read earlier.
  model_->DropCache();
}

void TFDlgToolepingEkrWnd::BOToControls(const IBaseBO&) {
  // Without a contract the fields and tabs stay as they were, and LoadTab is not reached.
  if (!model_->Contract()) return;
  // The length limit is set before the text, because QLineEdit cuts its text to the limit in
  // force.
  ELepNr->setMaxLength(model_->KoodMaxLength());
  if (model_->FieldShown(coltUksekood)) EUksekood->setMaxLength(model_->UksekoodMaxLength());
  PnlIsikInfo->setText(model_->PersonLine());
  ELepNr->setText(model_->KoodText());
  EUksekood->setText(model_->UksekoodText());
  DEAlates->SetDate(model_->AlatesShown());
  DEKuni->SetDate(model_->KuniShown());
  // Rebuild comes before Tabs is read, since the tab bar is made from the model's list. The bar
  // must keep that order: the handler of currentChanged passes the bar's index straight to the
  // model.
  model_->Rebuild();
  loading_ = true;
  while (TabCntrlAlamObj->count() > 0) TabCntrlAlamObj->removeTab(0);
  for (TContractTab tab : model_->Tabs()) TabCntrlAlamObj->addTab(TToolepingEkrModel::TabCaption(tab));
  TabCntrlAlamObj->setCurrentIndex(0);
  loading_ = false;
  // The tab signals were muted above, so the list is loaded by this one explicit call.
  LoadTab();
}

void TFDlgToolepingEkrWnd::ControlsToBO(const IBaseBO&) {
  model_->WriteFields(ELepNr->text(), DEAlates->Date(), DEKuni->Date(), EUksekood->text());
}

// The focus to restore is worked out first, while the old rows still exist; then the columns and
// rows are replaced, and the focus is set last. On a change of tab nothing is remembered, because
// a place in one tab's list means nothing in another's.
void TFDlgToolepingEkrWnd::LoadTab(const IBaseBO& focus) {
  if (model_->Tabs().empty()) return;
  const TContractTab tab = model_->CurrentTab();
  const bool sameTab = loadedTab_ == static_cast<int>(tab);
  // A given object wins over the row focused before. This must be read ahead of the clearing
  // below, as FocusedBO needs both the current item and rowObjects_.
  const IBaseBO before = focus ? focus : sameTab ? FocusedBO() : nullptr;
  const std::vector<int> place = sameTab ? PlaceOfCurrent(VTList) : std::vector<int>{};
  loadedTab_ = static_cast<int>(tab);
  const std::vector<TColDefRec> columns = TToolepingEkrModel::Columns(tab);
  VTList->clear();
  rowObjects_.clear();
  VTList->setColumnCount(static_cast<int>(columns.size()));
  QStringList captions;
  for (const TColDefRec& c : columns) captions << c.Caption;
  VTList->setHeaderLabels(captions);
  for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
    // A negative width marks a column that takes the space left over; the others start at their
    // width and can be dragged.
    if (columns[i].Width < 0) {
      VTList->header()->setSectionResizeMode(i, QHeaderView::Stretch);
    } else {
      VTList->header()->setSectionResizeMode(i, QHeaderView::Interactive);
      VTList->setColumnWidth(i, columns[i].Width);
    }
  }
  // Otherwise the header would also stretch the last column, whatever width its definition gives.
  VTList->header()->setStretchLastSection(false);
  QTreeWidgetItem* focused = nullptr;
  // The index is taken before the push, so it is the position the object is about to get: the
  // first row gets 0, the second 1. Calling this for each object row keeps the list and
  // rowObjects_ aligned.
  const auto keep = [&](QTreeWidgetItem* item, const IBaseBO& bo) {
    item->setData(0, kRowRole, static_cast<int>(rowObjects_.size()));
    rowObjects_.push_back(bo);
    if (IsSameRow(bo, before)) focused = item;
  };
  switch (tab) {
    case TContractTab::Lisad: {
      VTList->setRootIsDecorated(false);
      for (const TToolepingEkrModel::TAnnexRow& row : model_->AnnexRows())
        keep(new QTreeWidgetItem(VTList, QStringList{row.Alates, row.Kuni, row.Description}), row.Annex);
      break;
    }
    case TContractTab::Puhkused:
    case TContractTab::Haiguslehed: {
      VTList->setRootIsDecorated(false);
      const auto list = model_->Absences();
      // A missing list gives an empty tab, not an error.
      for (int i = 0; list && i < list->GetCount(); ++i) {
        QStringList cells;
        for (const TColDefRec& c : columns) cells << TToolepingEkrModel::AbsenceText(list->GetItem(i), c.PropPath);
        keep(new QTreeWidgetItem(VTList, cells), list->GetItem(i));
      }
      break;
    }
    case TContractTab::Normtunnid: {
      VTList->setRootIsDecorated(true);
      TNormTree& tree = model_->NormTree();
      for (int y = 0; y < static_cast<int>(tree.Years().size()); ++y) {
        auto* item = new QTreeWidgetItem(VTList, QStringList{TNormTree::YearText(tree.Years()[y])});
        item->setData(0, kRowRole, -1);
        item->setData(0, kYearRole, y);
        item->setData(0, kMonthRole, -1);
        // The months are not there yet, and without this policy a childless year would have no
        // arrow to open it by.
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
      }
      const int current = tree.CurrentYearIndex();
      // Expanding emits itemExpanded, which has FillYear add the months of this year at once. The
      // other years stay unfilled until they are opened.
      if (current >= 0) VTList->topLevelItem(current)->setExpanded(true);
      break;
    }
  }
  // The focused object may have left the list, for instance after a deletion. Then no row matched,
  // and the remembered place decides.
  if (focused)
    VTList->setCurrentItem(focused);
  else
    FocusPlace(VTList, place);
  UpdateActions();
}

// Adds the month rows of a year and, below each, its assignments. Month rows carry no object and
// are found again by their year and month indexes; assignment rows get the next indexes in
// rowObjects_, which therefore grows as years are opened.
void TFDlgToolepingEkrWnd::FillYear(QTreeWidgetItem* yearItem) {
  // Expanding a month row also ends up here, and so does reopening a year. The parent check stops
  // the first; the child check stops the second, which would add the months twice.
  if (!yearItem || yearItem->parent() || yearItem->childCount() > 0 || model_->CurrentTab() != TContractTab::Normtunnid)
    return;
  TNormTree& tree = model_->NormTree();
  const int y = yearItem->data(0, kYearRole).toInt();
  const std::vector<TNormMonth>& months = tree.MonthsOf(y);
  const vix::TIntDate now = today();
  for (int m = 0; m < static_cast<int>(months.size()); ++m) {
    const TNormMonth& month = months[m];
    // The middle cell stays empty so that the month's total stands in the third column, the one
    // that holds the hours of the assignments below it.
    auto* item =
        new QTreeWidgetItem(yearItem, QStringList{TNormTree::MonthName(month), QString(),
                                                  TNormTree::NormText(month.NormMinutes, Session().TimeFormat)});
    item->setData(0, kRowRole, -1);
    item->setData(0, kYearRole, y);
    item->setData(0, kMonthRole, m);
    for (const IBaseBO& maarang : TNormTree::Assignments(month)) {
      const TNormAssignment values = NormAssignmentOf(maarang).value_or(TNormAssignment{});
      auto* child = new QTreeWidgetItem(
          item, QStringList{TNormTree::AssignmentDay(values.Alates), TNormTree::AssignmentDay(values.Kuni),
                            TNormTree::NormText(values.Minutes, Session().TimeFormat)});
      child->setData(0, kRowRole, static_cast<int>(rowObjects_.size()));
      rowObjects_.push_back(maarang);
    }
    // Opening the year that holds today's month moves the focus to that month, so Add then starts
    // from it.
    if (month.Year == vix::lib::YearOf(now) && month.Month == vix::lib::MonthOf(now)) VTList->setCurrentItem(item);
  }
  // The month names stand indented below their year: the column grows to show them whole.
  const int width = VTList->columnWidth(0);
  VTList->resizeColumnToContents(0);
  // The column only ever grows: with a width of 120, contents needing 90 leave it at 120, and
  // contents needing 150 widen it to 150.
  VTList->setColumnWidth(0, std::max(width, VTList->columnWidth(0)));
}

IBaseBO TFDlgToolepingEkrWnd::FocusedBO() const {
  const QTreeWidgetItem* item = VTList->currentItem();
  if (!item) return nullptr;
  const int row = item->data(0, kRowRole).toInt();
  // The range check covers both the -1 of year and month rows and an index left over while the
  // rows are being replaced.
  return row >= 0 && row < static_cast<int>(rowObjects_.size()) ? rowObjects_[row] : nullptr;
}

void TFDlgToolepingEkrWnd::UpdateActions() {
  if (model_->Tabs().empty()) return;
  const bool focused = FocusedBO() != nullptr;
  TContractCommands c = model_->Commands(focused);
  // On the norm tab Edit without an assignment adds one for the focused month.
  if (model_->CurrentTab() == TContractTab::Normtunnid) c.Edit = c.Add;
  ActAdd->setEnabled(c.Add);
  ActEdit->setEnabled(c.Edit);
  ActDel->setEnabled(c.Del);
  ActEdit->setText(c.EditCaption);
  ActPuhSaldo->setEnabled(model_->SaldoPopup());
}

// Finds the editor by class number, so this dialog needs no knowledge of the editor's type.
// RaiseNotInProgramYet has to throw, as the pointer is dereferenced right after it. The result is
// EditBO's own; the callers here ignore it and refresh in either case.
bool TFDlgToolepingEkrWnd::RunEditor(int classId, const IBaseBO& bo, bool readOnly) {
  const TBOEditorClass* editor = EditorClassForBO(vix::opf::BOClassGUID(classId));
  if (!editor) RaiseNotInProgramYet(QStringLiteral("Klassi %1 redaktor").arg(classId));
  return EditBO(*editor, bo, readOnly);
}

// The contract is refreshed before the model reloads, and the list is built last, so the rows show
// the state after the edit. This also happens when the editor was cancelled.
void TFDlgToolepingEkrWnd::EditAnnex(const IBaseBO& lisa) {
  if (!lisa) return;
  RunEditor(cid::IBOToolepinguLisa, lisa, IsReadOnly() || !model_->Manages());
  model_->RefreshContract();
  model_->Reload();
  LoadTab(lisa);
}

// An assignment in focus is opened in its editor. In every other case the range dialog is offered,
// for the focused month if there is one, and the list is reloaded only when that dialog closed
// with OK.
void TFDlgToolepingEkrWnd::EditNormH() {
  const IBaseBO maarang = FocusedBO();
  if (!NormAssignmentOf(maarang)) {
    std::optional<std::pair<int, int>> month;
    // Only a direct child of a year counts as a month. The depth has to be checked as well as the
    // role, because an assignment row has no month role and would read as month 0.
    if (const QTreeWidgetItem* item = VTList->currentItem();
        item && item->data(0, kMonthRole).toInt() >= 0 && item->parent() && !item->parent()->parent()) {
      const auto& months = model_->NormTree().MonthsOf(item->data(0, kYearRole).toInt());
      const TNormMonth& m = months.at(item->data(0, kMonthRole).toInt());
      month = std::make_pair(m.Year, m.Month);
    }
    // Without a month, as on a year row or an empty list, the model chooses the range by itself.
    const auto [first, last] = model_->NormRange(month);
    if (TFDlgSetNormHWnd::ExecuteForRange(model_->Contract(), first, 0, last, this)) {
      model_->Reload();
      LoadTab();
    }
    return;
  }
  // Whoever may not add norms can still open an assignment, but only to read it.
  RunEditor(cid::IBONormHMaarang, maarang, !model_->Commands(true).Add);
  model_->Reload();
  LoadTab(maarang);
}

void TFDlgToolepingEkrWnd::EditAbsence(const IBaseBO& bo) {
  if (!bo) return;
  // The class follows from the current tab and not from the object, so bo must belong to the tab
  // being shown.
  const int classId = model_->CurrentTab() == TContractTab::Puhkused ? cid::IBOPuhkus : cid::IBOHaigusleht;
  RunEditor(classId, bo, !model_->Commands(true).Add);
  model_->DropCache();
  LoadTab(bo);
}

void TFDlgToolepingEkrWnd::ActAddExecute() {
  switch (model_->CurrentTab()) {
    case TContractTab::Lisad:
      // The callback lets the model have the fields on screen written to the contract when it
      // needs them for the new annex. A null result ends quietly in EditAnnex.
      EditAnnex(model_->NewAnnexBO([this] { ControlsToBO(BO()); }));
      break;
    case TContractTab::Normtunnid:
      EditNormH();
      break;
    case TContractTab::Puhkused:
    case TContractTab::Haiguslehed:
      EditAbsence(model_->NewAbsence());
      break;
  }
}

void TFDlgToolepingEkrWnd::ActEditExecute() {
  switch (model_->CurrentTab()) {
    case TContractTab::Lisad:
      // The annex list can hold a row whose object is no annex; Edit does nothing on it.
      if (const IBaseBO focused = FocusedBO(); TAnnexRules::IsAnnex(focused)) EditAnnex(focused);
      break;
    case TContractTab::Normtunnid:
      EditNormH();
      break;
    case TContractTab::Puhkused:
    case TContractTab::Haiguslehed:
      EditAbsence(FocusedBO());
      break;
  }
}

void TFDlgToolepingEkrWnd::ActDelExecute() {
  // The list is rebuilt only if the model reports the deletion as done. The deleted object then
  // matches no row, so the focus goes by its former place.
  if (const IBaseBO bo = FocusedBO(); bo && model_->Delete(bo)) LoadTab();
}

void TFDlgToolepingEkrWnd::ActPuhSaldoExecute() {
  // The condition is tested again because this method is public and can be called without the
  // menu. The list is not reloaded, as the balance has no row in it.
  if (model_->SaldoPopup()) RunEditor(cid::IBOPuhkuseSaldo, model_->NewSaldo(), false);
}

}  // namespace qor
