/*
 * Shows the objects of one class as a register, with commands for moving, searching, adding,
 * editing, cloning and deleting. The constructor wires the actions; AfterFirstShow then fixes the
 * class and its editor, on which the commands depend. A command that changed something reloads the
 * list, puts the focus on a fitting row and ends in UpdateActions, which works out the enabled
 * states from the current row, the editor and the user's rights.
 */
#include "shell/pickers/dlgshowbolist.h"

#include <QAction>
#include <QActionGroup>
#include <QBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include "opf/dm.h"
#include "opf/persistentbo.h"
#include "opf/rowgone.h"
#include "shell/base/appcontext.h"
#include "shell/base/bodlg.h"
#include "shell/kit/treehelpers.h"
#include "shell/lists/keptrowview.h"
#include "shell/lists/vtcolumnmanager.h"
#include "shell/pickers/comndatadlg.h"
#include "views/base/registerrights.h"
#include "views/base/registertables.h"

namespace qor {

using vix::opf::IBaseBO;

TFDlgShowBOListWnd::TFDlgShowBOListWnd(QWidget* parent)
    : TFBaseListDlgWnd(QStringLiteral("TFDlgShowBOListWnd"), parent) {
  auto action = [this](const char* caption, QKeySequence key = {}) {
    auto* a = new QAction(QString::fromUtf8(caption), this);
    if (!key.isEmpty()) a->setShortcut(key);
    // Attaching the action to the dialog lets its shortcut work whether or not a menu or button
    // shows it.
    addAction(a);
    return a;
  };
  ActGoToFirst = action("Esimene kirje");
  ActGoToPrev = action("Eelmisele kirjele");
  ActGoToNext = action("Järgmisele kirjele");
  ActGoToLast = action("Viimasele kirjele");
  ActAdd = action("Lisa uus", QKeySequence(Qt::CTRL | Qt::Key_Insert));
  ActEdit = action("Muuda", QKeySequence(Qt::Key_F2));
  ActDelete = action("Kustuta", QKeySequence(Qt::CTRL | Qt::Key_Delete));
  ActRefresh = action("Värskenda nimekirja", QKeySequence(Qt::Key_F5));
  ActKlooni = action("Klooni");

  ToolBar = new QToolBar(PnlClient);
  ToolBar->setObjectName(QStringLiteral("ToolBar"));
  ToolBar->addActions({ActGoToFirst, ActGoToPrev, ActGoToNext, ActGoToLast});
  ToolBar->addSeparator();
  ToolBar->addActions({ActAdd, ActEdit, ActDelete});
  ToolBar->addSeparator();
  ToolBar->addAction(ActRefresh);
  auto* findMenu = new QMenu(this);
  auto* group = new QActionGroup(this);
  const char* modes[] = {"Otsi alguse järgi", "Otsi sisaldavuse järgi", "Filtreeri alguse järgi",
                         "Filtreeri sisaldavuse järgi"};
  // The tag is both the search mode and the place in SearchModeItems, which SetSearchType indexes
  // by it, so the order of the texts above must keep matching the modes.
  for (int tag = 0; tag < 4; ++tag) {
    QAction* item = findMenu->addAction(QString::fromUtf8(modes[tag]));
    item->setCheckable(true);
    item->setData(tag);
    group->addAction(item);
    SearchModeItems.push_back(item);
    connect(item, &QAction::triggered, this, [this, tag] { SetSearchType(tag); });
  }
  BtnFind = new QToolButton(ToolBar);
  BtnFind->setText(QStringLiteral("Otsi"));
  BtnFind->setMenu(findMenu);
  // A click on the button itself starts a search; the arrow beside it opens the menu of modes.
  BtnFind->setPopupMode(QToolButton::MenuButtonPopup);
  ToolBar->addWidget(BtnFind);
  ToolBar->addSeparator();
  ToolBar->addAction(ActIsTreeList);
  connect(BtnFind, &QToolButton::clicked, this, [this] { Guarded([this] { StartSearch({}); }); });
  if (auto* layout = qobject_cast<QBoxLayout*>(PnlClient->layout())) layout->insertWidget(0, ToolBar);

  // The list's pop-up menu: the register's commands before the list's own.
  QAction* first = VTListMenu->actions().value(0);
  VTListMenu->insertActions(first, {ActAdd, ActKlooni, ActEdit, ActDelete});
  VTListMenu->insertSeparator(first);

  connect(ActGoToFirst, &QAction::triggered, this, [this] { goTo(firstVisible()); });
  connect(ActGoToLast, &QAction::triggered, this, [this] { goTo(lastVisible()); });
  // indexAbove and indexBelow follow the rows as shown, into expanded nodes and past hidden ones.
  // At either end they give an invalid index, on which goTo moves nothing.
  connect(ActGoToPrev, &QAction::triggered, this, [this] { goTo(VTList->indexAbove(VTList->currentIndex())); });
  connect(ActGoToNext, &QAction::triggered, this, [this] { goTo(VTList->indexBelow(VTList->currentIndex())); });
  // Each command, then the keys back to the list; a command on the rows drops a row that
  // another user deleted meanwhile (GuardedOnList).
  const auto command = [this](QAction* action, void (TFDlgShowBOListWnd::*execute)(), bool onRows) {
    // This handler runs long after the helper has returned, so it keeps copies of `execute` and
    // `onRows` instead of references to them.
    connect(action, &QAction::triggered, this, [this, execute, onRows] {
      const auto run = [this, execute] { (this->*execute)(); };
      if (onRows)
        GuardedOnList(run);
      else
        Guarded(run);
      BackToList();
    });
  };
  command(ActAdd, &TFDlgShowBOListWnd::ActAddExecute, false);
  command(ActKlooni, &TFDlgShowBOListWnd::ActKlooniExecute, true);
  command(ActEdit, &TFDlgShowBOListWnd::ActEditExecute, true);
  command(ActDelete, &TFDlgShowBOListWnd::ActDeleteExecute, true);
  command(ActRefresh, &TFDlgShowBOListWnd::RefreshList, false);
  connect(VTList, &QAbstractItemView::doubleClicked, this, [this] {
    if (ActEdit->isEnabled()) ActEdit->trigger();
  });
  connect(VTListMenu, &QMenu::aboutToShow, this, [this] { UpdateActions(); });

  // The register only closes: OK hidden, cancel "Sulge".
  ActOK->setVisible(false);
  BtnOK->setVisible(false);
  if (ActCancel) ActCancel->setText(QStringLiteral("Sulge"));
  if (BtnCancel) BtnCancel->setText(QStringLiteral("Sulge"));
}

void TFDlgShowBOListWnd::AfterFirstShow() {
  TFBaseListDlgWnd::AfterFirstShow();
  // The class id the window was set up for (its Tag), else the class of its list.
  classId_ = property("Tag").isValid() ? property("Tag").toInt() : vix::opf::BOClassIDOfGUID(GetBOClass());
  const vix::opf::TGUID cls = vix::opf::BOClassGUID(classId_);
  if (auto& dm = Session().DataManager)
    setWindowTitle(QStringLiteral("Register «") + dm->GetClassCaption(cls) + QStringLiteral("»"));
  editor_ = EditorClassForBO(cls);
  // The column manager's mode goes before the dialog's own; a value outside 0 to 3 has no menu
  // item and checks none.
  const int mode = ColumnManager() ? ColumnManager()->SearchMode() : SearchMode;
  if (mode >= 0 && mode < 4) SearchModeItems[static_cast<std::size_t>(mode)]->setChecked(true);
  // The current row decides the navigation's and the commands' states; a sort moves it.
  disconnect(currentConnection_);
  disconnect(layoutConnection_);
  // The old connections are dropped first, so running this again leaves one handler per signal. On
  // the first run there is nothing to drop, and disconnecting an empty connection does nothing.
  currentConnection_ =
      connect(VTList->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { UpdateActions(); });
  layoutConnection_ = connect(VTList->model(), &QAbstractItemModel::layoutChanged, this, [this] { UpdateActions(); });
  UpdateActions();
}

void TFDlgShowBOListWnd::BackToList() {
  VTList->setFocus();
  UpdateActions();
}

void TFDlgShowBOListWnd::SetSearchType(int mode) {
  // setChecked raises no triggered signal, so the item's handler does not call back here. `mode`
  // must lie in 0 to 3, the places of SearchModeItems.
  SearchModeItems[static_cast<std::size_t>(mode)]->setChecked(true);
  SearchMode = mode;
  if (ColumnManager()) ColumnManager()->SetSearchMode(mode);
}

QModelIndex TFDlgShowBOListWnd::firstVisible() const {
  const QAbstractItemModel* model = VTList->model();
  // Top-level rows are enough: a child is shown below its parent, so the first shown node has no
  // parent. A null model or a list with each row hidden gives an invalid index.
  for (int r = 0; model && r < model->rowCount(); ++r)
    if (!VTList->isRowHidden(r, {})) return model->index(r, 0);
  return {};
}

QModelIndex TFDlgShowBOListWnd::lastVisible() const {
  QModelIndex last;
  // Steps down through each shown row, so the cost grows with the list. With A, B and B's expanded
  // child C, the walk ends at C; with nothing shown the answer is invalid.
  for (QModelIndex i = firstVisible(); i.isValid(); i = VTList->indexBelow(i)) last = i;
  return last;
}

void TFDlgShowBOListWnd::goTo(const QModelIndex& index) {
  if (index.isValid()) FocusNode(VTList, index);
  UpdateActions();
}

bool TFDlgShowBOListWnd::CanEditFocused() { return GetCurrentBO() && editor_; }

void TFDlgShowBOListWnd::UpdateActions() {
  const QModelIndex current = VTList->currentIndex();
  const bool focused = current.isValid();
  // A row above or below the current one decides the moves: of three rows with the first current,
  // first and previous are off while next and last are on. Without a current row all four are off.
  const bool notFirst = focused && VTList->indexAbove(current).isValid();
  const bool notLast = focused && VTList->indexBelow(current).isValid();
  ActGoToFirst->setEnabled(notFirst);
  ActGoToPrev->setEnabled(notFirst);
  ActGoToNext->setEnabled(notLast);
  ActGoToLast->setEnabled(notLast);
  // Adding needs no current row and deleting needs no editor, while editing and cloning need both.
  ActAdd->setEnabled(UserHasRight(roAdd, classId_) && editor_);
  const bool edit = CanEditFocused();
  ActEdit->setEnabled(edit);
  ActKlooni->setEnabled(edit);
  ActDelete->setEnabled(GetCurrentBO() && UserHasRight(roDelete, classId_));
}

void TFDlgShowBOListWnd::ActAddExecute() {
  if (!editor_) {
    WindowQuestions().Error(QStringLiteral("Puudub editori class [TFDlgShowBOListWnd]"));
    return;
  }
  IBaseBO bo;
  if (!NewBO(vix::opf::BOClassGUID(classId_), bo) || !bo) return;
  editUnsaved(bo);
}

void TFDlgShowBOListWnd::editUnsaved(const IBaseBO& bo) {
  // The list is rebuilt before the focus moves, since the newly saved object has no row until
  // then.
  if (EditBO(*editor_, bo, false)) {
    ReloadList();
    FocusListBO(bo);
  } else if (auto p = std::dynamic_pointer_cast<vix::opf::TBasePersistentBO>(bo)) {
    p->Refresh();  // not saved: emptied and dropped
  }
  UpdateActions();
}

void TFDlgShowBOListWnd::ActKlooniExecute() {
  const IBaseBO bo = GetCurrentBO();
  if (!bo || !editor_) return;
  // The clone goes the way of an added object: it reaches the list once the editor has accepted
  // it, and is dropped otherwise.
  editUnsaved(bo->Clone());
}

void TFDlgShowBOListWnd::ActEditExecute() {
  const IBaseBO bo = GetCurrentBO();
  if (!bo || !editor_) return;
  // Without a confirmed edit the list is not reloaded, so the rows and the focus stay as they are.
  if (EditBO(*editor_, bo, false)) {
    ReloadList();
    FocusListBO(bo);
  }
  UpdateActions();
}

void TFDlgShowBOListWnd::RefreshList() {
  const TKeptRow kept = KeepCurrentRow(VTList);  // before anything is read: the rows shown now
  ReadListAgain();
  ReloadList();
  FocusKeptRow(VTList, kept);
  UpdateActions();
}

void TFDlgShowBOListWnd::DropGoneBO(const IBaseBO& bo) {
  TFBaseListDlgWnd::DropGoneBO(bo);
  // The row that left may have been the current one, so the states are worked out again.
  UpdateActions();
}

void TFDlgShowBOListWnd::ActDeleteExecute() {
  const IBaseBO bo = GetCurrentBO();
  if (!bo) return;
  auto p = std::dynamic_pointer_cast<vix::opf::TBasePersistentBO>(bo);
  if (!p) return;
  vix::opf::ReadForCommand(bo);  // a row another user deleted meanwhile is not asked about
  // The refusal is checked before the question, so the user is not asked to confirm a deletion
  // that cannot go on. An empty text means there is no objection.
  const QString refusal = RegisterDeleteRefusal(classId_, bo);
  if (!refusal.isEmpty()) {
    WindowQuestions().Error(refusal);
    return;
  }
  if (!WindowQuestions().Confirm(QStringLiteral("Kas tõesti soovid kirjet \"") + bo->GetCaption() +
                                 QStringLiteral("\" kustutada?")))
    return;
  // Taken while the row still exists; after the reload nothing would tell where it stood.
  const std::vector<int> place = PlaceOfCurrent(VTList);
  p->Delete();  // a refusal passes on to the error dialog; the list stays as it is
  ReloadList();
  FocusPlace(VTList, place);  // the next row takes the deleted one's place
  UpdateActions();
}

}  // namespace qor
