/*
 * Runs an edit dialog that shows its owner's children as tree rows with add, clone, edit and
 * delete commands, plus a variant for nested time items. Rows are built from the list that GetList
 * answers; a tree item carries only an index into rows_, so tree and rows_ are filled and emptied
 * together. A command takes the focused child, hands it to the command object and reloads the
 * rows, after which focus and enabled states are worked out again. The child editor is looked up
 * when the window initialises, and without one only deleting stays possible.
 */
#include "shell/lists/dlgchildlist.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "model/registers.h"
#include "opf/guid.h"
#include "shell/base/appcontext.h"
#include "shell/base/comnres.h"
#include "shell/kit/treehelpers.h"
#include "shell/kit/waitcursor.h"
#include "views/base/guitypes.h"
#include "views/lists/childlistcmds.h"

namespace qor {

using vix::opf::IAnyBOList;
using vix::opf::IBaseBO;

TFBaseChildListDlgWnd::TFBaseChildListDlgWnd(QString setupKey, IBaseBO bo)
    : TFBaseBODlgWnd(std::move(setupKey), std::move(bo)) {
  auto* page = new QVBoxLayout(PnlClient);
  PnlMain = new QWidget(PnlClient);
  PnlMain->setObjectName(QStringLiteral("PnlMain"));
  MainLayout = new QVBoxLayout(PnlMain);
  MainLayout->setContentsMargins(0, 0, 0, 0);
  page->addWidget(PnlMain);
  page->addSpacing(8);

  // Adding the action to the dialog itself makes its shortcut work wherever the focus is in the
  // window, not just on the button or the menu.
  auto action = [this](const char* caption, QKeySequence key) {
    auto* a = new QAction(QString::fromUtf8(caption), this);
    if (!key.isEmpty()) a->setShortcut(key);
    addAction(a);
    return a;
  };
  ActAddChild = action("Lisa", QKeySequence(Qt::CTRL | Qt::Key_Insert));
  ActAddChild->setIcon(DMComnRes().Glyph(QStringLiteral("BTNSML_NEW")));
  ActEdiChild = action("Muuda", QKeySequence(Qt::Key_F2));
  ActDelChild = action("Kustuta", QKeySequence(Qt::CTRL | Qt::Key_Delete));
  ActClone = action("Klooni", {});
  PnlToolbar = new QWidget(PnlClient);
  PnlToolbar->setObjectName(QStringLiteral("PnlToolbar"));
  auto* bar = new QHBoxLayout(PnlToolbar);
  bar->setContentsMargins(0, 0, 0, 0);
  auto button = [this, bar](QAction* a, const char* name) {
    auto* b = new QToolButton(PnlToolbar);
    b->setObjectName(QString::fromLatin1(name));
    b->setDefaultAction(a);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->addWidget(b);
    return b;
  };
  BtnAdd = button(ActAddChild, "BtnAdd");
  BtnEdit = button(ActEdiChild, "BtnEdit");
  BtnDel = button(ActDelChild, "BtnDel");
  bar->addStretch(1);
  page->addWidget(PnlToolbar);
  VTList = new QTreeWidget(PnlClient);
  VTList->setObjectName(QStringLiteral("VTList"));
  VTList->setRootIsDecorated(false);
  VTList->setAllColumnsShowFocus(true);
  VTList->setSelectionBehavior(QAbstractItemView::SelectRows);
  VTList->setExpandsOnDoubleClick(false);
  VTList->setContextMenuPolicy(Qt::CustomContextMenu);
  page->addWidget(VTList, 1);
  page->addSpacing(8);
  PopMList = new QMenu(this);
  PopMList->addActions({ActAddChild, ActClone, ActEdiChild});
  PopMList->addSeparator();
  PopMList->addAction(ActDelChild);

  // Adding concerns no existing row, so it runs through plain Guarded; the three commands below
  // act on a focused child and go through RunOnChildren, which also handles a child that is gone.
  connect(ActAddChild, &QAction::triggered, this, [this] {
    Guarded([this] { ActAddChildExecute(); });
    BackToList();
  });
  connect(ActClone, &QAction::triggered, this, [this] { RunOnChildren([this] { ActCloneExecute(); }); });
  connect(ActEdiChild, &QAction::triggered, this, [this] { RunOnChildren([this] { ActEdiChildExecute(); }); });
  connect(ActDelChild, &QAction::triggered, this, [this] { RunOnChildren([this] { ActDelChildExecute(); }); });
  connect(VTList, &QTreeWidget::itemDoubleClicked, this, [this] {
    if (ActEdiChild->isEnabled()) ActEdiChild->trigger();
  });
  connect(VTList, &QTreeWidget::currentItemChanged, this, [this] { UpdateActions(); });
  // A right click on a row makes it current first, so the menu acts on the row under the pointer;
  // on empty space the current row stays the target.
  connect(VTList, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    if (QTreeWidgetItem* item = VTList->itemAt(at)) VTList->setCurrentItem(item);
    UpdateActions();
    PopMList->popup(VTList->viewport()->mapToGlobal(at));
  });

  // Both callbacks are evaluated when a command runs, not here: GetList is virtual and not yet the
  // descendant's during construction, and editor_ is still null. With no editor the edit callback
  // answers false.
  commands_ = std::make_unique<TChildListCommands>(
      [this] { return GetList(); },
      [this](const IBaseBO& child) {
        return editor_ && EditBOEx(*editor_, child, true, [this](IBOEditDialog& d) { SetupChildEditor(d); });
      });
  resize(480, 420);
}

TFBaseChildListDlgWnd::~TFBaseChildListDlgWnd() = default;

const TBOEditorClass* TFBaseChildListDlgWnd::ChildEditor() const {
  return EditorClassForBO(vix::opf::BOClassGUID(GetChildBOClass()));
}

// The lookup waits until here because ChildEditor and GetChildBOClass are virtual and need the
// finished object. It precedes the base's step so that an UpdateActions called from there already
// sees the editor.
void TFBaseChildListDlgWnd::InitWindow() {
  editor_ = ChildEditor();
  TFBaseBODlgWnd::InitWindow();
  UpdateActions();
}

void TFBaseChildListDlgWnd::ChildClassChanged() {
  editor_ = ChildEditor();
  UpdateActions();
}

void TFBaseChildListDlgWnd::SetIsReadOnly(bool readOnly) {
  TFBaseBODlgWnd::SetIsReadOnly(readOnly);
  UpdateActions();
}

// A negative width makes the column stretch, others start at their width and can be dragged: 60,
// 60, 202, -1 gives three adjustable columns and a fourth that fills the rest. The last section's
// own stretching is switched off so that only the widths decide. Rows already shown keep their
// texts until the next ReloadList.
void TFBaseChildListDlgWnd::SetListColumns(const std::vector<TListColumn>& columns) {
  columns_ = columns;
  QStringList captions;
  for (const TListColumn& c : columns) captions << c.Caption;
  VTList->setColumnCount(static_cast<int>(columns.size()));
  VTList->setHeaderLabels(captions);
  QHeaderView* header = VTList->header();
  header->setStretchLastSection(false);
  for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
    const TListColumn& c = columns[static_cast<std::size_t>(i)];
    if (c.Width < 0) {
      header->setSectionResizeMode(i, QHeaderView::Stretch);
    } else {
      header->setSectionResizeMode(i, QHeaderView::Interactive);
      header->resizeSection(i, c.Width);
    }
    VTList->headerItem()->setTextAlignment(i, (c.RightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  }
}

IAnyBOList TFBaseChildListDlgWnd::ChildNodes(const IBaseBO&) { return nullptr; }

void TFBaseChildListDlgWnd::SetupChildEditor(IBOEditDialog&) {}

// Maps the current item to its object through the index in column 0; no current item or an index
// outside rows_ gives nullptr.
IBaseBO TFBaseChildListDlgWnd::FocusedChild() const {
  const QTreeWidgetItem* item = VTList->currentItem();
  if (!item) return nullptr;
  const int row = item->data(0, Qt::UserRole).toInt();
  return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[static_cast<std::size_t>(row)] : nullptr;
}

// Walks nested rows too and stops at the first that IsSameRow accepts, so `child` need not be the
// same object as the row's. Without a match the current row stays.
void TFBaseChildListDlgWnd::FocusChild(const IBaseBO& child) {
  if (!child) return;
  for (QTreeWidgetItemIterator it(VTList); *it; ++it) {
    const int row = (*it)->data(0, Qt::UserRole).toInt();
    if (IsSameRow(rows_[static_cast<std::size_t>(row)], child)) {
      VTList->setCurrentItem(*it);
      VTList->scrollToItem(*it);
      break;
    }
  }
  UpdateActions();
}

// Adds rows depth first, parent before children, and recurses until ChildNodes gives null or an
// empty list, so the nesting must not contain a cycle. A null `list` adds nothing.
void TFBaseChildListDlgWnd::addRows(QTreeWidgetItem* parent, const IAnyBOList& list, const IBaseBO& focused) {
  for (int i = 0; list && i < list->GetCount(); ++i) {
    const IBaseBO child = list->GetItem(i);
    QStringList texts;
    for (int c = 0; c < static_cast<int>(columns_.size()); ++c) texts << ChildText(child, c);
    auto* item = parent ? new QTreeWidgetItem(parent, texts) : new QTreeWidgetItem(VTList, texts);
    // The index is the size of rows_ before the push, so it counts over the whole tree: a root
    // with one child, followed by a second root, gets 0, its child 1 and the second root 2.
    item->setData(0, Qt::UserRole, static_cast<int>(rows_.size()));
    rows_.push_back(child);
    for (int c = 0; c < static_cast<int>(columns_.size()); ++c)
      if (columns_[static_cast<std::size_t>(c)].RightAligned)
        item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    if (focused && IsSameRow(child, focused)) VTList->setCurrentItem(item);
    if (const IAnyBOList nested = ChildNodes(child); nested && nested->GetCount() > 0) {
      addRows(item, nested, focused);
      item->setExpanded(true);
    }
  }
}

// The focused child and its place are read before clearing, since both are lost with the old rows.
void TFBaseChildListDlgWnd::ReloadList() {
  TFBaseBODlgWnd::ReloadList();
  TWaitCursor wait;
  const IBaseBO focused = FocusedChild();
  const std::vector<int> place = PlaceOfCurrent(VTList);
  {
    // Blocked signals keep currentItemChanged from running UpdateActions while rows_ is half
    // built; the call after the block makes up for it.
    const QSignalBlocker block(VTList);
    VTList->clear();
    rows_.clear();
    addRows(nullptr, GetList(), focused);
    // A child that left the list (deleted, gone): the row after it takes its place.
    if (!VTList->currentItem()) FocusPlace(VTList, place);
  }
  UpdateActions();
}

void TFBaseChildListDlgWnd::BackToList() {
  VTList->setFocus();
  UpdateActions();
}

void TFBaseChildListDlgWnd::RunOnChildren(const std::function<void()>& command) {
  GuardedOnChildren(command);
  BackToList();
}

// The two are emptied together because FocusChild uses an item's index in rows_ without checking
// its range.
void TFBaseChildListDlgWnd::ClearControls() {
  TFBaseBODlgWnd::ClearControls();
  VTList->clear();
  rows_.clear();
}

// Add needs an owner object but no focused row, clone and edit need both a row and an editor, and
// delete needs just a row. Read-only disables all four.
void TFBaseChildListDlgWnd::UpdateActions() {
  const bool focused = FocusedChild() != nullptr;
  const bool editable = !IsReadOnly() && editor_;
  ActAddChild->setEnabled(editable && BO());
  ActClone->setEnabled(editable && focused);
  ActEdiChild->setEnabled(editable && focused);
  ActDelChild->setEnabled(!IsReadOnly() && focused);
}

// The reload comes first because FocusChild can only find a row that exists, and the reload by
// itself would keep the earlier focus. When AddChild answers false, the rows stay as they are.
void TFBaseChildListDlgWnd::addEdited(const IBaseBO& child) {
  if (!child) return;
  if (Commands().AddChild(BO(), child)) {
    ReloadList();
    FocusChild(child);
  }
}

// The conditions are tested again because the method is public and can be called without its
// action. A false answer or a null child from NewBO ends the command with the list untouched.
void TFBaseChildListDlgWnd::ActAddChildExecute() {
  if (!editor_ || !BO()) return;
  IBaseBO child;
  if (!NewBO(vix::opf::BOClassGUID(GetChildBOClass()), child) || !child) return;
  addEdited(child);
}

void TFBaseChildListDlgWnd::GuardedOnChildren(const std::function<void()>& command) {
  GuardedDropping(command, [this](const IBaseBO& gone) { DropGoneChild(gone); });
}

void TFBaseChildListDlgWnd::DropGoneChild(const IBaseBO& child) {
  // Off the list as it was read: a child list of the owner notes no delete for its save.
  if (const IAnyBOList list = GetList()) list->Remove(child);
  ReloadList();
  UpdateActions();
}

// The copy takes the same path as a new child, so it is listed only if AddChild accepts it.
void TFBaseChildListDlgWnd::ActCloneExecute() {
  const IBaseBO focused = FocusedChild();
  if (!focused || !editor_) return;
  addEdited(focused->Clone());
}

// Reloads whatever EditChild did, so the texts are read afresh from the children.
void TFBaseChildListDlgWnd::ActEdiChildExecute() {
  const IBaseBO child = FocusedChild();
  if (!child || !editor_) return;
  Commands().EditChild(child);
  ReloadList();
}

// No editor is required here, unlike the other commands. After the reload the focus passes to the
// row now in the deleted child's place.
void TFBaseChildListDlgWnd::ActDelChildExecute() {
  const IBaseBO child = FocusedChild();
  if (!child || IsReadOnly()) return;
  Commands().DeleteChild(child);
  ReloadList();
}

// -- TFBaseTooHItemsDlgWnd

TFBaseTooHItemsDlgWnd::TFBaseTooHItemsDlgWnd(QString setupKey, IBaseBO bo)
    : TFBaseChildListDlgWnd(std::move(setupKey), std::move(bo)) {
  ShowTooHItemColumns();
}

// Runs in the constructor and relies on the base constructor having made VTList and the command
// object. Tree position 2 puts the indentation and expand marks in the third column, "Nimi", while
// the row index stays in column 0.
void TFBaseTooHItemsDlgWnd::ShowTooHItemColumns() {
  SetListColumns({{QStringLiteral("Alates"), 60, true},
                  {QStringLiteral("Kuni"), 60, true},
                  {QStringLiteral("Nimi"), 202, false},
                  {QStringLiteral("Kestus"), -1, true}});
  VTList->setRootIsDecorated(true);
  VTList->setTreePosition(2);
  Commands().EditorPlacesChild = true;
}

// The time format is read from the session for each cell, so a changed format shows at the next
// reload.
QString TFBaseTooHItemsDlgWnd::ChildText(const IBaseBO& child, int column) {
  return TimeItemRowText(child, column, Session().TimeFormat);
}

IAnyBOList TFBaseTooHItemsDlgWnd::ChildNodes(const IBaseBO& child) { return TimeItemChildren(child); }

}  // namespace qor
