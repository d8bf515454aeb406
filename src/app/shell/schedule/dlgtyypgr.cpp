/*
 * Edits a schedule template and its numbered days in two dialogs. The template dialog shows the
 * fields and one row per day, where row r stands for day r + 1, and reaches the days through
 * TTyypGrDays. Opening a day first writes the fields to the template, then runs the day dialog on
 * that day's item list, and stores the list only when the dialog is accepted. The day dialog
 * leaves its state to TTyypGrPaevTabs, whose current tab supplies the rows and the check boxes.
 * After a change both dialogs show their lists again from the model before moving the focus.
 */
#include "shell/schedule/dlgtyypgr.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "model/ids.h"
#include "model/registers.h"
#include "opf/guid.h"
#include "shell/base/appcontext.h"
#include "shell/base/comnres.h"
#include "shell/edits/boedit.h"
#include "shell/kit/waitcursor.h"
#include "shell/pickers/comndatadlg.h"
#include "shell/registers/dlgboregister.h"
#include "views/registers/registerdlgrules.h"
#include "views/schedule/toohitemplace.h"
#include "views/schedule/tyypgrpaev.h"

namespace qor {

using vix::opf::IAnyBOList;
using vix::opf::IBaseBO;
using TItems = vix::opf::IBOList<TBOTyypgraafikuItem>;

namespace {

// A tool button for `action` on the child list's tool bar, before its closing stretch.
void addToolButton(QWidget* bar, QAction* action) {
  // The cast is unchecked: the bar must have a QHBoxLayout whose last item is the stretch.
  auto* layout = static_cast<QHBoxLayout*>(bar->layout());
  auto* button = new QToolButton(bar);
  button->setDefaultAction(action);
  // With four buttons and the stretch, count() is 5 and the new button goes in at index 4, so
  // buttons keep the order in which they are added.
  layout->insertWidget(layout->count() - 1, button);
}

}  // namespace

// -- TFDlgBOTyypgraafikWnd

TFDlgBOTyypgraafikWnd::TFDlgBOTyypgraafikWnd(IBaseBO bo)
    : TFBaseChildListDlgWnd(QStringLiteral("TFDlgBOTyypgraafikWnd"), std::move(bo)) {
  setWindowTitle(QStringLiteral("Tüüpgraafik"));
  auto* grid = new QGridLayout();
  MainLayout->addLayout(grid);
  EName = new QLineEdit(PnlMain);
  EName->setObjectName(QStringLiteral("EName"));
  CECateg = new TBOButtonEdit(1, PnlMain);
  CECateg->setObjectName(QStringLiteral("CECateg"));
  grid->addWidget(FocusLabel(QStringLiteral("Ni&mi"), EName, PnlMain), 0, 0);
  grid->addWidget(EName, 0, 1);
  grid->addWidget(FocusLabel(QStringLiteral("Kate&gooria"), CECateg, PnlMain), 1, 0);
  grid->addWidget(CECateg, 1, 1);
  grid->setColumnStretch(1, 1);
  auto* days = new QGroupBox(QStringLiteral(" Tööpäevad "), PnlMain);
  auto* row = new QHBoxLayout(days);
  // The order runs from Monday to Sunday and must stay so: index d is used as a TTyypGrOption
  // value in BOToControls and as weekdays[d] on saving. A reordered caption would stand for
  // another day.
  const char* const names[] = {"ChBE", "ChBT", "ChBK", "ChBN", "ChBR", "ChBL", "ChBP"};
  const char* const captions[] = {"&Esmaspäev", "&Teisipäev", "&Kolmapäev", "&Neljapäev",
                                  "&Reede",     "&Laupäev",   "&Pühapäev"};
  for (std::size_t d = 0; d < ChBDays.size(); ++d) {
    ChBDays[d] = new QCheckBox(QString::fromUtf8(captions[d]), days);
    ChBDays[d]->setObjectName(QString::fromLatin1(names[d]));
    row->addWidget(ChBDays[d]);
    connect(ChBDays[d], &QCheckBox::toggled, this, [this] { ActOKUpdate(); });
  }
  MainLayout->addWidget(days);
  CBPyhadel = new QComboBox(PnlMain);
  CBPyhadel->setObjectName(QStringLiteral("CBPyhadel"));
  auto* holidays = new QHBoxLayout();
  holidays->addWidget(FocusLabel(QStringLiteral("Tööt&amine pühadel"), CBPyhadel, PnlMain));
  holidays->addWidget(CBPyhadel);
  holidays->addStretch(1);
  MainLayout->addLayout(holidays);
  connect(EName, &QLineEdit::textChanged, this, [this] { ActOKUpdate(); });
  connect(CBPyhadel, &QComboBox::currentIndexChanged, this, [this] { ActOKUpdate(); });

  ActAddVaba = new QAction(QStringLiteral("Lisa vaba päev"), this);
  ActMoveUp = new QAction(QStringLiteral("Muuda varasemaks"), this);
  ActMoveDown = new QAction(QStringLiteral("Muuda hilisemaks"), this);
  PopMList->addSeparator();
  PopMList->addAction(ActAddVaba);
  PopMList->addSeparator();
  PopMList->addActions({ActMoveUp, ActMoveDown});
  for (QAction* a : {ActClone, ActAddVaba, ActMoveUp, ActMoveDown}) addToolButton(PnlToolbar, a);
  // The list actions run through RunOnChildren, while the Execute methods repeat the tests of
  // UpdateActions, so they also hold when called directly.
  connect(ActAddVaba, &QAction::triggered, this, [this] { RunOnChildren([this] { ActAddVabaExecute(); }); });
  connect(ActMoveUp, &QAction::triggered, this, [this] { RunOnChildren([this] { ActMoveUpExecute(); }); });
  connect(ActMoveDown, &QAction::triggered, this, [this] { RunOnChildren([this] { ActMoveDownExecute(); }); });

  SetListColumns({{QStringLiteral("Päev"), 40, true}, {QStringLiteral("Vahetus"), 312, false}});
  FieldMap.Add(CECateg,
               TyypGrCategoryField(
                   QStringLiteral("FCateg"), [this] { return categ_; }, [this](IBaseBO v) { SetCategory(v); }));
  resize(560, 460);
}

int TFDlgBOTyypgraafikWnd::GetChildBOClass() const { return cid::IBOTyypgraafikuItem; }

void TFDlgBOTyypgraafikWnd::InitWindow() {
  TFBaseChildListDlgWnd::InitWindow();
  // Clearing first keeps the three choices from being doubled if the window is initialised again.
  CBPyhadel->clear();
  // The position of each text is its TPyhadeRule value, cast both ways in BOToControls and
  // ControlsToBO, so the order here has to match the enumeration.
  CBPyhadel->addItems(
      {QStringLiteral("tööpäev toimub"), QStringLiteral("tööpäev jääb ära"), QStringLiteral("tööpäev lükkub edasi")});
  if (IsReadOnly())
    DMComnRes().ApplyReadOnly(*CECateg);
  else
    SetupBOButtonEdit(CECateg);
}

void TFDlgBOTyypgraafikWnd::AfterFirstShow() {
  TFBaseChildListDlgWnd::AfterFirstShow();
  if (IsReadOnly()) ShowControlsReadOnly(PnlMain);
  ActOKUpdate();
}

void TFDlgBOTyypgraafikWnd::SetCategory(const IBaseBO& category) {
  // When TyypGrCategory gives null, the stored category and the shown text are both emptied.
  categ_ = TyypGrCategory(category);
  CECateg->setText(categ_ ? categ_->GetCaption() : QString());
}

void TFDlgBOTyypgraafikWnd::ClearControls() {
  TFBaseChildListDlgWnd::ClearControls();
  CBPyhadel->setCurrentIndex(0);
  EName->clear();
  SetCategory(nullptr);
}

void TFDlgBOTyypgraafikWnd::BOToControls(const IBaseBO&) {
  const std::optional<TTyypGrFields> t = TyypGrFieldsOf(BO());
  // With no fields to read, the controls stay as they are.
  if (!t) return;
  SetCategory(t->Category);
  const int limit = TextMaxLength(BO(), QStringLiteral("Name"));
  // A limit of 50 is used as it is, while 0 or less means no limit and gives 32767, the default of
  // QLineEdit. It is set before the text because a line edit cuts text to its limit.
  EName->setMaxLength(limit > 0 ? limit : 32767);
  EName->setText(t->Name);
  const TTyypGrOptions flags = t->Options;
  for (std::size_t d = 0; d < ChBDays.size(); ++d)
    ChBDays[d]->setChecked(flags.contains(static_cast<TTyypGrOption>(d)));
  CBPyhadel->setCurrentIndex(static_cast<int>(TyypGrPyhadeRule(flags)));
  ReloadList();
  ActOKUpdate();
}

void TFDlgBOTyypgraafikWnd::ControlsToBO(const IBaseBO&) {
  if (!TyypGraafikOf(BO())) return;
  std::array<bool, 7> weekdays{};
  for (std::size_t d = 0; d < ChBDays.size(); ++d) weekdays[d] = ChBDays[d]->isChecked();
  const int rule = CBPyhadel->currentIndex();
  // editPaev calls this without passing the OK check, so the holiday box may have no choice; its
  // index -1 is then saved as JaabAra.
  SetTyypGrFields(
      BO(), TTyypGrFields{EName->text(), categ_,
                          TyypGrFlags(weekdays, rule < 0 ? TPyhadeRule::JaabAra : static_cast<TPyhadeRule>(rule))});
}

void TFDlgBOTyypgraafikWnd::ActOKUpdate() {
  std::array<bool, 7> weekdays{};
  for (std::size_t d = 0; d < ChBDays.size(); ++d) weekdays[d] = ChBDays[d]->isChecked();
  // The same weekday order as on saving is judged here, with the name and whether a holiday rule
  // is chosen. A read-only dialog keeps OK disabled whatever they hold.
  ActOK->setEnabled(!IsReadOnly() && TyypGrOKEnabled(EName->text(), CBPyhadel->currentIndex() >= 0, weekdays));
}

int TFDlgBOTyypgraafikWnd::FocusedRow() const {
  QTreeWidgetItem* item = VTList->currentItem();
  // Returns a zero-based row, or -1 without a focus; the methods of TTyypGrDays count days from 1.
  return item ? VTList->indexOfTopLevelItem(item) : -1;
}

void TFDlgBOTyypgraafikWnd::FocusRow(int row) {
  // A row outside the list gives no item and leaves the focus alone, but the actions are still
  // updated.
  if (QTreeWidgetItem* item = VTList->topLevelItem(row)) VTList->setCurrentItem(item);
  UpdateActions();
}

void TFDlgBOTyypgraafikWnd::ReloadList() {
  const TTyypGrDays days(BO());
  TWaitCursor wait;
  // The focused day's row stays focused (after a delete, the day now in its place).
  const int focused = FocusedRow();
  {
    // The rows are deleted and rebuilt, so the selection signals are held back and UpdateActions
    // is called once afterwards.
    const QSignalBlocker block(VTList);
    VTList->clear();
    for (int paev = 1; paev <= days.Count(); ++paev) {
      auto* item = new QTreeWidgetItem(VTList, QStringList{QString::number(paev), days.Text(paev)});
      item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    }
    // With five days and row 4 focused, deleting the last day leaves four rows, and min(4, 3)
    // focuses row 3. An empty list gets no focus.
    if (focused >= 0 && VTList->topLevelItemCount() > 0)
      VTList->setCurrentItem(VTList->topLevelItem(std::min(focused, VTList->topLevelItemCount() - 1)));
  }
  UpdateActions();
}

void TFDlgBOTyypgraafikWnd::UpdateActions() {
  const TTyypGrDays days(BO());
  const bool editable = !IsReadOnly() && days;
  const int row = FocusedRow();
  ActAddChild->setEnabled(editable);
  ActEdiChild->setEnabled(editable && row >= 0);
  ActDelChild->setEnabled(editable && row >= 0);
  // A day without an item list cannot be copied, though it can be edited, as ActEdiChildExecute
  // gives it a new list.
  ActClone->setEnabled(editable && row >= 0 && days.Items(row + 1) != nullptr);
  // The three actions below are created together in the constructor, so one null test covers them.
  if (!ActAddVaba) return;
  ActAddVaba->setEnabled(editable);
  ActMoveUp->setEnabled(editable && row > 0);
  // The last row has nowhere to go: of three rows, row 2 gives 3 < 3, which is false.
  ActMoveDown->setEnabled(editable && row >= 0 && row + 1 < VTList->topLevelItemCount());
}

void TFDlgBOTyypgraafikWnd::editPaev(int paev, TItems items) {
  const TTyypGrDays days(BO());
  if (!days) return;
  // The day dialog reads the template's weekdays and holiday rule.
  ControlsToBO(BO());
  // The dialog returns the accepted day number through paev, so both storing and focusing use the
  // returned number, not the one passed in.
  if (!TFDlgTyypGrPaevWnd::EditPaev(BO(), items, paev)) return;
  days.SetItems(paev, items);
  ReloadList();
  FocusRow(paev - 1);
}

void TFDlgBOTyypgraafikWnd::ActAddChildExecute() {
  // A new day is numbered one past the last: with five rows it is day 6. It is not in the template
  // until editPaev stores it.
  if (TyypGraafikOf(BO()) && !IsReadOnly()) editPaev(VTList->topLevelItemCount() + 1, TTyypGrDays::NewItems());
}

void TFDlgBOTyypgraafikWnd::ActEdiChildExecute() {
  const TTyypGrDays days(BO());
  const int row = FocusedRow();
  if (!days || row < 0 || IsReadOnly()) return;
  TItems items = days.Items(row + 1);
  editPaev(row + 1, items ? items : TTyypGrDays::NewItems());
}

void TFDlgBOTyypgraafikWnd::ActCloneExecute() {
  const TTyypGrDays days(BO());
  const int row = FocusedRow();
  if (!days || row < 0 || IsReadOnly()) return;
  days.Clone(row + 1);
  ReloadList();
  FocusRow(VTList->topLevelItemCount() - 1);  // the copy, the last day
}

void TFDlgBOTyypgraafikWnd::ActDelChildExecute() {
  const TTyypGrDays days(BO());
  const int row = FocusedRow();
  if (!days || row < 0 || IsReadOnly()) return;
  days.Delete(row + 1);
  // No row is focused here, as ReloadList keeps the focus on the same row number.
  ReloadList();
}

void TFDlgBOTyypgraafikWnd::ActAddVabaExecute() {
  const TTyypGrDays days(BO());
  if (!days || IsReadOnly()) return;
  // The free day needs no editor; it becomes the last row, which is then focused.
  days.AddFree();
  ReloadList();
  FocusRow(VTList->topLevelItemCount() - 1);
}

void TFDlgBOTyypgraafikWnd::ActMoveUpExecute() {
  const TTyypGrDays days(BO());
  const int row = FocusedRow();
  if (!days || row <= 0 || IsReadOnly()) return;
  // Row 3 is day 4, so this calls Move(4, 3) and the focus follows the day to row 2. Row 0 has
  // been refused above, as there is no day 0.
  days.Move(row + 1, row);
  ReloadList();
  FocusRow(row - 1);
}

void TFDlgBOTyypgraafikWnd::ActMoveDownExecute() {
  const TTyypGrDays days(BO());
  const int row = FocusedRow();
  if (!days || row < 0 || row + 1 >= VTList->topLevelItemCount() || IsReadOnly()) return;
  // Row 1 is day 2, so this calls Move(2, 3) and the focus goes to row 2.
  days.Move(row + 1, row + 2);
  ReloadList();
  FocusRow(row + 1);
}

// -- TFDlgTyypGrPaevWnd

TFDlgTyypGrPaevWnd::TFDlgTyypGrPaevWnd(const IBaseBO& tyypgraafik, TItems items, int paev)
    : TFBaseTooHItemsDlgWnd(QStringLiteral("TFDlgTyypGrPaevWnd"), tyypgraafik),
      tyypgraafik_(TyypGraafikOf(tyypgraafik)),
      items_(std::move(items)),
      paev_(paev),
      tabs_(std::make_unique<TTyypGrPaevTabs>(tyypgraafik_, items_, WindowQuestions())) {
  // tabs_ is built from the members, not the parameters, because `items` has already been moved
  // from. The members it uses must therefore be declared before it.
  auto* top = new QHBoxLayout();
  MainLayout->addLayout(top);
  SEPaev = new QSpinBox(PnlMain);
  SEPaev->setObjectName(QStringLiteral("SEPaev"));
  SEPaev->setRange(1, 65535);
  // The number is only displayed, but ActOKExecute reads it back from this box.
  SEPaev->setEnabled(false);
  top->addWidget(FocusLabel(QStringLiteral("&Päeva number"), SEPaev, PnlMain));
  top->addWidget(SEPaev);
  top->addStretch(1);
  TabCPaevad = new QTabBar(PnlMain);
  TabCPaevad->setObjectName(QStringLiteral("TabCPaevad"));
  TabCPaevad->setExpanding(false);
  MainLayout->addWidget(TabCPaevad);
  auto* page = new QWidget(PnlMain);
  page->setObjectName(QStringLiteral("PnlTab"));
  auto* boxes = new QHBoxLayout(page);
  boxes->addWidget(new QLabel(QStringLiteral("Tegevused kui nädalapäev on"), page));
  // The index is the tag handed to Box and SetOption: 0 to 6 are Monday to Sunday, 7 the eve of a
  // holiday and 8 the holiday. Names and captions must keep the same order.
  const char* const names[] = {"ChBE", "ChBT", "ChBK", "ChBN", "ChBR", "ChBL", "ChBP", "ChBB", "ChBH"};
  const char* const captions[] = {"&E", "&T", "&K", "&N", "&R", "&L", "&P", "Püh&a eel", "Püha&l"};
  for (std::size_t tag = 0; tag < ChB.size(); ++tag) {
    ChB[tag] = new QCheckBox(QString::fromUtf8(captions[tag]), page);
    ChB[tag]->setObjectName(QString::fromLatin1(names[tag]));
    ChB[tag]->setProperty("tag", static_cast<int>(tag));
    boxes->addWidget(ChB[tag]);
    connect(ChB[tag], &QCheckBox::toggled, this, [this, tag](bool checked) {
      Guarded([this, tag, checked] { ChBChange(static_cast<int>(tag), checked); });
    });
  }
  boxes->addStretch(1);
  MainLayout->addWidget(page);
  connect(TabCPaevad, &QTabBar::currentChanged, this, [this] { Guarded([this] { TabCPaevadChange(); }); });

  ActAddTP = new QAction(QStringLiteral("Lisa tüüppäev"), this);
  ActAddTP->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Insert));
  addAction(ActAddTP);
  PopMList->addAction(ActAddTP);
  addToolButton(PnlToolbar, ActAddTP);
  connect(ActAddTP, &QAction::triggered, this, [this] { Guarded([this] { ActAddTPExecute(); }); });
  resize(560, 440);
}

// Defined where TTyypGrPaevTabs is a complete type, which the unique_ptr needs to delete it.
TFDlgTyypGrPaevWnd::~TFDlgTyypGrPaevWnd() = default;

bool TFDlgTyypGrPaevWnd::EditPaev(const IBaseBO& tyypgraafik, const TItems& items, int& paev) {
  TFDlgTyypGrPaevWnd dialog(tyypgraafik, items, paev);
  dialog.SetIsReadOnly(false);
  dialog.SetOKCaption(QStringLiteral("OK"));
  // On any other result the caller's day number is left untouched, and editPaev stores nothing.
  if (dialog.exec() != QDialog::Accepted) return false;
  paev = dialog.paev_;
  return true;
}

int TFDlgTyypGrPaevWnd::GetChildBOClass() const { return cid::IBOTyypgraafikuItem; }

// The base dialog lists what this returns, so switching tabs has to be followed by ReloadList.
IAnyBOList TFDlgTyypGrPaevWnd::GetList() { return tabs_->CurrentList(); }

void TFDlgTyypGrPaevWnd::InitWindow() {
  TFBaseTooHItemsDlgWnd::InitWindow();
  setWindowTitle(QStringLiteral("Tüüpgraafiku päev"));
}

void TFDlgTyypGrPaevWnd::AfterFirstShow() {
  TFBaseTooHItemsDlgWnd::AfterFirstShow();
  SEPaev->setValue(paev_);
  SEPaev->setEnabled(false);
  // The tabs and boxes are set up before the rows are listed.
  showTabs();
  ReloadList();
}

void TFDlgTyypGrPaevWnd::showTabs() {
  showing_ = true;
  {
    // Removing and adding tabs emits currentChanged, which would send passing indexes to
    // SetCurrent and start this method again.
    const QSignalBlocker block(TabCPaevad);
    while (TabCPaevad->count() > 0) TabCPaevad->removeTab(TabCPaevad->count() - 1);
    for (const QString& caption : tabs_->Captions()) TabCPaevad->addTab(caption);
    TabCPaevad->setCurrentIndex(tabs_->Current());
  }
  for (std::size_t tag = 0; tag < ChB.size(); ++tag) {
    const TTyypGrPaevTabs::TBox box = tabs_->Box(static_cast<int>(tag));
    // setChecked emits toggled when the state changes. The boxes are not blocked, so showing_
    // makes ChBChange ignore it.
    ChB[tag]->setChecked(box.Checked);
    ChB[tag]->setEnabled(box.Enabled);
  }
  showing_ = false;
}

void TFDlgTyypGrPaevWnd::TabCPaevadChange() {
  // The model has to switch first, as the boxes and the rows are both read from its current tab.
  tabs_->SetCurrent(TabCPaevad->currentIndex());
  showTabs();
  ReloadList();
}

void TFDlgTyypGrPaevWnd::ChBChange(int tag, bool checked) {
  if (showing_) return;
  tabs_->SetOption(tag, checked);
  // One option can affect what the tabs and the other boxes show, so all of them are read again,
  // including the box just clicked.
  showTabs();
  ReloadList();
}

void TFDlgTyypGrPaevWnd::SetupChildEditor(IBOEditDialog& dialog) {
  // The list is asked for at each call, so the editor gets the tab that is current then. An editor
  // that is not a TFBaseDataDlgWnd is opened without a provider.
  if (auto* d = dynamic_cast<TFBaseDataDlgWnd*>(&dialog))
    d->ListProvider = [this](TFBaseDataDlgWnd&) { return IAnyBOList(tabs_->CurrentList()); };
}

void TFDlgTyypGrPaevWnd::editNew(const IBaseBO& bo) {
  const TBOEditorClass* editor = ChildEditor();
  if (!editor) return;
  // NewItem may give null, and then no editor is opened.
  const IBaseBO item = tabs_->NewItem(bo);
  if (!item) return;
  if (EditBOEx(*editor, item, true, [this](IBOEditDialog& d) { SetupChildEditor(d); })) {
    // The tabs take note of the item before they are shown again. The focus comes last, because
    // ReloadList rebuilds the rows.
    tabs_->ItemAdded();
    showTabs();
    ReloadList();
    FocusChild(item);
    return;
  }
  // A check refused on OK may have placed it already.
  tabs_->DetachNew(item);
  ReloadList();
}

void TFDlgTyypGrPaevWnd::ActAddChildExecute() {
  IBaseBO item;
  if (!NewBO(vix::opf::BOClassGUID(cid::IBOTyypgraafikuItem), item) || !item) return;
  editNew(item);
}

void TFDlgTyypGrPaevWnd::ActCloneExecute() {
  // The copy takes the path of a new item, so cancelling its editor detaches it and the original
  // stays as it was.
  if (const IBaseBO focused = FocusedChild()) editNew(focused->Clone());
}

void TFDlgTyypGrPaevWnd::ActEdiChildExecute() {
  const IBaseBO item = FocusedChild();
  const TBOEditorClass* editor = ChildEditor();
  if (!item || !editor) return;
  // The item itself is edited, with nothing to detach, so a cancelled edit needs no reload.
  if (EditBOEx(*editor, item, true, [this](IBOEditDialog& d) { SetupChildEditor(d); })) {
    ReloadList();
    FocusChild(item);
  }
}

void TFDlgTyypGrPaevWnd::ActDelChildExecute() {
  // The rows are rebuilt only if the tabs report that something was removed.
  if (tabs_->RemoveItemOf(FocusedChild())) ReloadList();
}

void TFDlgTyypGrPaevWnd::ActAddTPExecute() {
  // An empty optional means that nothing was added, and the window stays as it is. Otherwise it
  // holds the item to focus once the tabs and rows are rebuilt.
  const std::optional<IBaseBO> last =
      tabs_->AddTyyppaevOf(PickBO(vix::opf::BOClassGUID(cid::IBOTyyppaev), QString(), nullptr));
  if (!last) return;
  showTabs();
  ReloadList();
  FocusChild(*last);
}

void TFDlgTyypGrPaevWnd::ActOKExecute() {
  // Apply must run before the dialog closes, since editPaev then stores the list under the number
  // kept in paev_. The dialog ends with done directly, leaving the storing to the caller.
  tabs_->Apply(SEPaev->value());
  paev_ = SEPaev->value();
  done(QDialog::Accepted);
}

}  // namespace qor
