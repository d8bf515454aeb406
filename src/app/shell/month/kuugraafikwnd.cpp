/*
 * Shows the month schedule: a banded grid on the left, a details panel on the right, with the
 * menus and shortcuts that act on the focused cell. The window holds little logic itself; Model()
 * builds the model on first use, then the grid, menus and four command objects, and ties them
 * together by callbacks. Focus moves go from grid to model, which says how the panel should
 * follow. Commands that change items pass through RunItemCommand, which afterwards brings the
 * actions and panel up to date. Menu actions are found by object name, so those names link the
 * model's menu lists to the handlers here.
 */
#include "shell/month/kuugraafikwnd.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QSplitter>
#include <QTabBar>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "lib/intdate.h"
#include "lib/setup.h"
#include "model/bogrupp.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "opf/guid.h"
#include "opf/rowgone.h"
#include "shell/base/appcontext.h"
#include "shell/base/comnres.h"
#include "shell/edits/boedit.h"
#include "shell/edits/colors.h"
#include "shell/kit/qtclipboard.h"
#include "shell/kit/waitcursor.h"
#include "shell/month/dlgconfirmdelgr.h"
#include "shell/month/dlgcreategroups.h"
#include "shell/month/dlgmargistusmngr.h"
#include "shell/monthdetails/grdetailswnd.h"
#include "shell/monthdetails/subpanes.h"
#include "shell/monthgrid/bandedgrid.h"
#include "shell/pickers/comndatadlg.h"
#include "shell/wizards/wizcopygr.h"
#include "views/month/grshiftcmds.h"
#include "views/monthgrid/monthlayout.h"
#include "views/schedule/hotkeys.h"

namespace qor {

// Builds just the frame, the details panel and the actions that need no model. The grid and menus
// come with the first Model() call, so until then GridGraafik is null and the handlers that can
// run early check for it.
TFKuuGraafikWnd::TFKuuGraafikWnd(std::shared_ptr<TBOSysSetup> setup, QWidget* parent)
    : TFBaseEmbeddableWnd(QStringLiteral("TFKuuGraafikWnd"), parent), setup_(std::move(setup)) {
  setObjectName(QStringLiteral("TFKuuGraafikWnd"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  SplitGr_Details = new QSplitter(Qt::Horizontal, this);
  SplitGr_Details->setObjectName(QStringLiteral("SplitGr_Details"));
  pnlClient = new QWidget(SplitGr_Details);
  pnlClient->setObjectName(QStringLiteral("pnlClient"));
  auto* client = new QVBoxLayout(pnlClient);
  client->setContentsMargins(0, 0, 0, 0);
  PnlDetails = new QWidget(SplitGr_Details);
  PnlDetails->setObjectName(QStringLiteral("PnlDetails"));
  SplitGr_Details->addWidget(pnlClient);
  SplitGr_Details->addWidget(PnlDetails);
  SplitGr_Details->setStretchFactor(0, 1);
  SplitGr_Details->setStretchFactor(1, 0);
  // The panel narrows to its least width, never to nothing.
  SplitGr_Details->setCollapsible(1, false);
  layout->addWidget(SplitGr_Details);
  // The panel must exist before the width is set, because the width is asked from it.
  MakeDetails();
  // Without a stored width (LoadSettings) the panel opens at its designed width; the grid
  // takes the rest as the window grows.
  SetDetailsWidth(Details->DesignedWidth());
  setMinimumSize(480, 240);
  ActFocGr = new QAction(this);
  ActFocGr->setObjectName(QStringLiteral("ActFocGr"));
  ActFocGr->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
  // Ctrl+G and F6 from anywhere in the window the month window stands in (the main window's
  // month, year and filter fields too).
  ActFocGr->setShortcutContext(Qt::WindowShortcut);
  addAction(ActFocGr);
  connect(ActFocGr, &QAction::triggered, this, [this] { FocusGrid(); });
  // F6 and Shift+F6: the focus on to the next part of the window and back (the grid keeps
  // Tab for its cells).
  for (const bool forward : {true, false}) {
    auto* a = new QAction(this);
    a->setObjectName(forward ? QStringLiteral("ActNextPane") : QStringLiteral("ActPrevPane"));
    a->setShortcut(forward ? QKeySequence(Qt::Key_F6) : QKeySequence(Qt::SHIFT | Qt::Key_F6));
    a->setShortcutContext(Qt::WindowShortcut);
    addAction(a);
    connect(a, &QAction::triggered, this, [this, forward] { FocusNextPart(forward); });
  }
  // Makes a window action for one method of the group commands. GroupCommands() is called at
  // trigger time and builds the model if it is not there yet, so the action can be created here,
  // ahead of the command object.
  const auto action = [this](const char* name, const QString& caption, void (TKuuGraafikGroupCommands::*run)()) {
    auto* a = new QAction(caption, this);
    a->setObjectName(QLatin1String(name));
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(a);
    connect(a, &QAction::triggered, this, [this, run] { Guarded([&] { (GroupCommands().*run)(); }); });
    return a;
  };
  ActCreateGroups =
      action("ActCreateGroups", QStringLiteral("Moodusta grupid..."), &TKuuGraafikGroupCommands::CreateGroups);
  ActSelGroping =
      action("ActSelGroping", QStringLiteral("Vali grupeering..."), &TKuuGraafikGroupCommands::SelectGrouping);
  ActSelGroping->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G));
  ActGroupBy =
      action("ActGroupBy", QStringLiteral("Grupeeri veeru järgi..."), &TKuuGraafikGroupCommands::GroupByColumns);
  // Off until a grid change reports the gvVahetus view.
  ActGroupBy->setEnabled(false);
}

// As a child widget the grid would otherwise be deleted by the QObject base destructor, which runs
// after the member model_ is already destroyed, leaving the grid with a table that no longer
// exists.
TFKuuGraafikWnd::~TFKuuGraafikWnd() {
  // The grid shows the model's table: it goes first.
  delete GridGraafik;
  // Handlers that may still be called, such as the panel's OnListEmptied, test this pointer.
  GridGraafik = nullptr;
}

// Builds everything on first use. model_ is assigned before the wiring, so the nested Model()
// calls made by ApplyUserOptions and others return at once instead of recursing. The order
// matters: the grid needs the model's table, the wiring looks its actions up in the finished
// menus, and the key filters need the grid's panes.
TKuuGraafikWndModel& TFKuuGraafikWnd::Model() {
  if (model_) return *model_;
  model_ = std::make_unique<TKuuGraafikWndModel>(GetDataManager(), setup_);
  // Each view's layout lives in the window's settings store, when there is one.
  if (const std::shared_ptr<vix::lib::ISetupStore> store = GetWndSetupStore()) model_->AttachLayoutStore(store);
  model_->OnGridChanged = [this] {
    ActGroupBy->setEnabled(model_->GetViewKind() == gvVahetus);
    // A new view or new rows: the panel follows the view and the focused column.
    Guarded([&] { FollowDetails(model_->DetailsAfterGridChange()); });
    if (OnGridChanged) OnGridChanged();
  };
  GridGraafik = new TBandedGrid(model_->Grid(), pnlClient);
  GridGraafik->setObjectName(QStringLiteral("GridGraafik"));
  pnlClient->layout()->addWidget(GridGraafik);
  // Serves during the build; the end of this method replaces it with a handler that also updates
  // the plan chooser.
  model_->OnBandsChanged = [this] { GridGraafik->UpdateLayout(); };
  GridGraafik->OnFocusedCellChanged = [this](int row, int column) { FocusChanged(row, column); };
  // A cell kept while it is not shown (another month, rows without it) comes back with them:
  // the grid takes the focus without making up another.
  GridGraafik->KeepsNoCellOnFocus = [this] { return model_->KeptPlace().HasCell(); };
  GridGraafik->OnSelectionChanged = [this](std::vector<TCellRange> selection) {
    model_->SetSelection(std::move(selection));
  };
  // After every reset the grid shows the place the model found again; the grid's own focus
  // (the first cell when it regains focus) would otherwise take over.
  model_->OnPlaceKept = [this](const TGridCells& cells) { GridGraafik->SetCells(cells); };
  // A sort, an opened or closed group or the rows reported changed: the panel and the
  // commands follow the cell found again.
  model_->OnGridReset = [this] {
    UpdateItemCommands();
    Guarded([&] { FollowDetails(model_->DetailsAfterGridChange()); });
  };
  GridGraafik->OnActivated = [this](int row, int column) { GridDoubleClicked(row, column); };
  GridGraafik->OnHeaderHint = [this](int bandTag, int columnTag) {
    // Only day columns have hints, and an empty string means none. The caption comes first and
    // each further line goes below it: caption "A" with lines "B" and "C" gives three lines of
    // text.
    if (bandTag != gbDays) return QString();
    const TKuuGraafikWndModel::TDayHint hint = model_->DayHeaderHint(columnTag);
    if (hint.Caption.isEmpty()) return QString();
    return (QStringList{hint.Caption} + hint.Lines).join(QLatin1Char('\n'));
  };
  GridGraafik->OnContextMenu = [this](const TGridHit& hit, const QPoint& pos) { ShowContextMenu(hit, pos); };
  model_->Choosers.PickSet = [](std::vector<bool>& set, const QStringList& captions, bool allowEmpty,
                                const std::vector<bool>& hidden) {
    // The second argument is the index of the last caption: five captions pass 4.
    return PickSetMembers(set, int(captions.size()) - 1, captions, allowEmpty, hidden);
  };
  model_->Choosers.PickOrdered = [](const std::vector<bool>& candidates, std::vector<std::uint8_t>& ordered,
                                    bool allowEmpty, const QStringList& captions) {
    return PickSetMembersOrdered(candidates, ordered, 1, allowEmpty, captions);
  };
  model_->Choosers.EditOrder = [](const vix::opf::IAnyBOList& list, const vix::opf::IAnyBOList& allowed) {
    return EditListOrder(list, allowed);
  };
  model_->OnShowMarkingsManager = [this](const vix::opf::IAnyBOList&) {
    // The list handed in is not used. The manager works on the options of the model's user and
    // answers with the active markings.
    return ShowMarkingsManager(model_->User()->Options(), this);
  };
  BuildMenus();
  WireRowCommands();
  WireGroupCommands();
  WireItemCommands();
  WireClipCommands();
  model_->OnBandsChanged = [this] {
    GridGraafik->UpdateLayout();  // a change that reset the grid laid it out already
    UpdatePlanChooser();
  };
  // Needs the grid, whose font and selection options it sets, so it comes after the grid is made.
  ApplyUserOptions();
  Details->RestoreSettings();
  Guarded([&] { Details->SetView(model_->GetViewKind(), gbDays); });
  return *model_;
}

// Runs in the constructor, before there is a model. Each callback that reads the model therefore
// checks model_ first and answers with nothing: a null pointer, band 0, NoDate, month {0, 0} or
// false.
void TFKuuGraafikWnd::MakeDetails() {
  Details = new TFGrDetailsVTTabsWnd(setup_);
  Details->Embed(PnlDetails);
  Details->PaneFactory = MakeSubDetailsPane;
  Details->OnListEmptied = [this] {
    if (GridGraafik) GridGraafik->FocusGrid();
  };
  TGrDetailsCallbacks& cb = Details->Callbacks;
  cb.OnGetFocusedRow = [this] { return model_ ? model_->GetFocusedRow() : nullptr; };
  cb.OnGetFocusedBandKind = [this] { return model_ ? model_->GetFocusedBandKind() : 0; };
  cb.OnGetFocusedDate = [this] { return model_ ? model_->GetFocusedDate() : vix::NoDate; };
  // The row and date passed in are ignored: the model refreshes its own focused row, which is the
  // one the panel shows.
  cb.OnRefreshRow = [this](const vix::opf::IBaseBO&, vix::TIntDate) {
    if (model_) model_->RefreshRow();
  };
  cb.OnGetFocusedDayItems = [this] { return model_ ? model_->GetFocusedDayItems() : nullptr; };
  cb.OnGetShownMonth = [this] { return model_ ? model_->GetShownMonth() : std::pair{0, 0}; };
  cb.OnGetFocusedRowObject = [this] { return model_ ? model_->GetFocusedRowObject() : std::nullopt; };
  cb.OnGetFocusedGraafikugaObjekt = [this] { return model_ ? model_->GetFocusedGraafikugaObjekt() : nullptr; };
  cb.OnIsEditablePlan = [this](const IBOSnapshotName& plan) { return model_ && model_->IsEditablePlan(plan); };
}

// The model moves first, since the action states and the panel's content are both read from its
// new focus.
void TFKuuGraafikWnd::FocusChanged(int row, int column) {
  const TKuuGraafikWndModel::TFocusMove move = model_->MoveFocus(row, column);
  UpdateItemCommands();
  Guarded([&] {
    FollowDetails(move.Details);
    // Going from row 3 to row 7 repaints the full width of these two rows. A row of -1, meaning no
    // focus before or after, is skipped.
    if (move.NewRecord)
      // Only the rows that lost and gained the focus paint anew, in every pane.
      for (QTableView* pane : GridGraafik->findChildren<QTableView*>())
        for (const int r : {move.OldRow, row})
          if (r >= 0)
            pane->viewport()->update(0, pane->rowViewportPosition(r), pane->viewport()->width(), pane->rowHeight(r));
  });
}

// Finds the part holding the focus, then walks round the ring of four parts until one can take it.
// Parts that are absent, hidden or without a focusable widget are passed over, and if none
// qualifies the focus stays where it is.
void TFKuuGraafikWnd::FocusNextPart(bool forward) {
  if (!GridGraafik) return;
  // The parts in the order they stand: the plan chooser above the grid, the grid, the
  // panel's list (its tab strip without one), the panel's pane.
  const auto focusable = [](QWidget* w) {
    return w && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
  };
  const auto firstIn = [&](QWidget* part) -> QWidget* {
    // The part itself is tried before its descendants; a null part, such as the plan chooser
    // outside its view, gives null.
    if (!part || !part->isVisible()) return nullptr;
    if (focusable(part)) return part;
    for (QWidget* child : part->findChildren<QWidget*>())
      if (focusable(child)) return child;
    return nullptr;
  };
  QWidget* const list = Details->VTDetails;
  const std::vector<QWidget*> parts{selSSpnl, GridGraafik, list, Details->PnlSubDet};
  QWidget* focus = QApplication::focusWidget();
  int at = -1;
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (parts[i] && focus && (parts[i] == focus || parts[i]->isAncestorOf(focus))) at = int(i);
  // Counting the tab strip as the list's place makes the next step forward go to the panel's lower
  // pane, and a step back go to the grid.
  if (at < 0 && focus && Details->isAncestorOf(focus)) at = 2;  // the tab strip
  const int n = int(parts.size());
  for (int step = 1; step <= n; ++step) {
    const int from = at >= 0 ? at : forward ? -1 : n;
    // Wraps in both directions. With four parts, forward from 3 gives 4 % 4 = 0; back from 0 gives
    // -1, which the added n turns into 3. With no known part, forward starts at -1 and reaches 0
    // first, back starts at 4 and reaches 3.
    const int i = ((from + (forward ? step : -step)) % n + n) % n;
    QWidget* part = parts[std::size_t(i)];
    // The grid is focused through its own method rather than through the first focusable child, so
    // it can choose the cell and pane itself.
    if (part == GridGraafik) {
      if (!GridGraafik->isVisible() || !GridGraafik->isEnabled()) continue;
      GridGraafik->FocusGrid();
      return;
    }
    if (part == list && !focusable(part)) part = Details->TabCDetailsView;
    if (QWidget* target = firstIn(part)) {
      target->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return;
    }
  }
}

// The view is set before the refresh, so the refresh fills the tab just chosen. When neither flag
// is set the panel is left alone.
void TFKuuGraafikWnd::FollowDetails(const TKuuGraafikWndModel::TDetailsFollow& follow) {
  if (follow.ShowView) Details->SetView(model_->GetViewKind(), follow.Tab);
  if (follow.Refresh) Details->RefreshDetails();
}

void TFKuuGraafikWnd::InitWindow() {
  TFBaseEmbeddableWnd::InitWindow();
  Model();
}

// Makes the two long-lived menus from the model's lists. The actions become direct children of
// their menu and carry the item's name, which is how ActionOf finds them later.
void TFKuuGraafikWnd::BuildMenus() {
  const auto make = [this](const std::vector<TMonthMenuItem>& items, const QString& name) {
    auto* menu = new QMenu(this);
    menu->setObjectName(name);
    for (const TMonthMenuItem& i : items) {
      QAction* a = i.Separator ? menu->addSeparator() : menu->addAction(i.Caption);
      a->setObjectName(i.Name);
      if (!i.Shortcut.isEmpty()) a->setShortcut(QKeySequence(i.Shortcut));
      a->setVisible(i.Shown);
    }
    return menu;
  };
  const TKuuGraafikMenus& menus = model_->Menus();
  // Without a day menu the pointer stays null. Lookups through ActionOf then find nothing, and the
  // day commands are simply not connected.
  PopMGrDay = menus.HasDayMenu ? make(menus.PopMGrDay, QStringLiteral("PopMGrDay")) : nullptr;
  PopMIsik = make(menus.PopMIsik, QStringLiteral("PopMIsik"));
}

void TFKuuGraafikWnd::ShowContextMenu(const TGridHit& hit, const QPoint& globalPos) {
  const int what = hit.What == TGridHit::htBandHeader     ? 1
                   : hit.What == TGridHit::htColumnHeader ? 2
                   : hit.What == TGridHit::htCell         ? 3
                                                          : 0;
  const TGridMenu kind =
      GridPopupMenu(what, hit.BandTag, model_->GetViewKind(), model_->IsEditablePlan(model_->GetCurrentPlan()));
  // Header menus are built afresh for the click. The row and day menus exist already and have
  // their items brought up to date just before they open.
  if (kind != gpmIsik && kind != gpmGrDay) {
    if (kind != gpmNone) ShowHeaderMenu(kind, hit, globalPos);
    return;
  }
  QMenu* menu = kind == gpmIsik ? PopMIsik : PopMGrDay;
  if (!menu) return;
  if (kind == gpmIsik) UpdateRowCommands();
  if (kind == gpmGrDay) {
    UpdateItemCommands();
    UpdateDayCommands();
    ShowQuickPick();
  }
  const QList<QAction*> actions = menu->actions();
  // With all commands hidden there would be an empty popup, so none is opened. Separators do not
  // count.
  if (std::any_of(actions.begin(), actions.end(), [](QAction* a) { return a->isVisible() && !a->isSeparator(); }))
    menu->popup(globalPos);
}

// The menu deletes itself when closed. popup returns at once, so the handlers hold the hit,
// command and width by value; references to these locals would be dead by the time an item is
// chosen.
void TFKuuGraafikWnd::ShowHeaderMenu(TGridMenu kind, const TGridHit& hit, const QPoint& globalPos) {
  // The clicked column's width, kept for "Kõik veerud sama laiaks".
  const int keptWidth = hit.Column >= 0 ? model_->Grid().ColumnDefAt(hit.Column).Width : 0;
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (const TGridMenuItem& item : GridMenuItems(kind, model_->MenuState(hit.BandTag))) {
    if (item.Separator) {
      menu->addSeparator();
      continue;
    }
    QAction* a = menu->addAction(item.Caption);
    a->setObjectName(item.Name);
    a->setCheckable(item.Checkable);
    a->setChecked(item.Checked);
    a->setVisible(item.Visible);
    if (item.Command == gmcSameWidth) a->setData(keptWidth);
    const TGridMenuCommand command = item.Command;
    connect(a, &QAction::triggered, this,
            [this, command, hit, keptWidth] { Guarded([&] { RunHeaderCommand(command, hit, keptWidth); }); });
  }
  menu->popup(globalPos);
}

void TFKuuGraafikWnd::RunHeaderCommand(TGridMenuCommand command, const TGridHit& hit, int keptWidth) {
  TKuuGraafikWndModel& model = Model();
  TMonthGridModel& grid = model.Grid();
  // Takes a band's tag and looks up its position, because the grid's FitBand wants the index,
  // which need not equal the tag.
  const auto fitBands = [&](int bandTag) {
    for (std::size_t b = 0; b < grid.Bands().size(); ++b)
      if (grid.Bands()[b].Tag == bandTag) {
        // A band of one column fits that column.
        GridGraafik->FitBand(int(b));
      }
  };
  switch (command) {
    case gmcChooseColumns:
      model.ChooseColumns(hit.BandTag == gbShift ? gbShift : hit.BandTag);
      break;
    case gmcPlanColumn:
      model.TogglePlanColumn();
      break;
    case gmcRowNumbers:
      model.ToggleRowNumbers();
      break;
    case gmcSort:
      model.SortByFields();
      break;
    case gmcExpandGroups:
      grid.ExpandAll();
      break;
    case gmcCollapseGroups:
      grid.CollapseAll();
      break;
    case gmcFitColumns:
      fitBands(hit.BandTag);
      break;
    case gmcFixed:
      model.ToggleFixed(hit.BandTag);
      break;
    case gmcFooter:
      model.ToggleFooter();
      break;
    case gmcGroupBy:
      // A click on a band header has no column, so the column commands do nothing for an index
      // below 0.
      if (hit.Column >= 0) model.GroupByColumn(grid.ColumnDefAt(hit.Column).Tag);
      break;
    case gmcFitColumn:
      if (hit.Column >= 0) GridGraafik->FitColumn(hit.Column);
      break;
    case gmcSameWidth:
      model.SetSameDayWidth(keptWidth);
      break;
    case gmcNone:
      break;
  }
  // Runs after every command, so a change of widths, bands or footer shows without each case
  // asking for it.
  GridGraafik->Relayout();
}

namespace {

// The action named `name` of `menu` (nullptr when the rights freed it).
QAction* ActionOf(QMenu* menu, const char* name) {
  // Only direct children are searched. An action moved into a submenu must be looked up through
  // that submenu, as is done for the colour items of "pmiMarkVah".
  return menu ? menu->findChild<QAction*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly) : nullptr;
}

void Show(QAction* action, const TCommandItem& item) {
  if (!action) return;
  action->setVisible(item.Visible);
  action->setEnabled(item.Enabled);
  // An empty caption means the text the action already has stays.
  if (!item.Caption.isEmpty()) action->setText(item.Caption);
  action->setData(item.Tag);
}

}  // namespace

// Connects the row menu's plan commands to a new command object. Items that the menu does not
// contain are skipped, and the rest run through RunItemCommand so that the panel and actions
// follow the result.
void TFKuuGraafikWnd::WireRowCommands() {
  commands_ = std::make_unique<TKuuGraafikPlanCommands>(*model_, GetDataManager(), WindowQuestions());
  const auto wire = [this](QMenu* menu, const char* name, void (TKuuGraafikPlanCommands::*run)()) {
    if (QAction* a = ActionOf(menu, name))
      connect(a, &QAction::triggered, this, [this, run] { RunItemCommand([&] { ((*commands_).*run)(); }); });
  };
  wire(PopMIsik, "pmiPlaan", &TKuuGraafikPlanCommands::SetPlaan);
  wire(PopMIsik, "pmiRestoreSS", &TKuuGraafikPlanCommands::RestoreSS);
  wire(PopMIsik, "pmiDelKuuGr", &TKuuGraafikPlanCommands::DelKG);
  wire(PopMIsik, "pmiReloadGr", &TKuuGraafikPlanCommands::ReloadRow);
  wire(PopMIsik, "pmiShowPlaan", &TKuuGraafikPlanCommands::ShowPlaan);
  wire(PopMGrDay, "miKopeeriGr", &TKuuGraafikPlanCommands::CopySchedule);
  commands_->AskDeleteMonthSchedule = &AskDeleteMonthSchedule;
  commands_->ShowCopyWizard = &ShowCopyScheduleWizard;
}

void TFKuuGraafikWnd::WireGroupCommands() {
  groups_ = std::make_unique<TKuuGraafikGroupCommands>(*model_, GetDataManager());
  groups_->CreateGroupingDlg = &CreateGroupingDlg;
  groups_->PickGrouping = [](const vix::opf::IAnyBOList& groupings) -> IBOGrupp {
    const TPickBOFromList& pick = AppContext().PickBOFromList;
    // The picker is looked up in the context at each use, not when the window is built; with none
    // set, the command ends in this error.
    if (!pick) throw vix::Exception(QStringLiteral("Vali grupeering...: waits on the grouping picker"));
    return std::dynamic_pointer_cast<TBOGrupp>(pick(groupings, QString(), nullptr, nullptr));
  };
  groups_->GroupingsChanged = [this] {
    if (OnGroupingsChanged) OnGroupingsChanged();
  };
  // "Muuda gruppi": the named grouping's subgroups, a separator and "Kustuta grupeeringust",
  // filled as the row menu opens; hidden when the grouping offers no subgroup.
  QAction* setGroup = ActionOf(PopMIsik, "pmiSetGroup");
  // Without the menu item there is nothing to fill. The command object and its hooks are already
  // set, so the group actions still work.
  if (!setGroup) return;
  auto* subgroups = new QMenu(this);
  subgroups->setObjectName(QStringLiteral("PopMSetGroup"));
  setGroup->setMenu(subgroups);
  setGroup->setVisible(false);
  connect(PopMIsik, &QMenu::aboutToShow, this, [this, setGroup, subgroups] {
    // The entries depend on the focused row and its grouping, so they are thrown away and made
    // again at every opening.
    subgroups->clear();
    for (const TKuuGraafikWndModel::TSubgroupItem& item : model_->SubgroupItems()) {
      QAction* move = subgroups->addAction(item.Caption);
      move->setData(item.Tag);
      connect(move, &QAction::triggered, this,
              [this, caption = item.Caption] { RunItemCommand([&] { model_->MoveToGroup(caption); }); });
    }
    // Removing from the grouping is offered only together with subgroups; with none, the menu
    // stays empty and its item is hidden below.
    if (!subgroups->isEmpty()) {
      subgroups->addSeparator();
      connect(subgroups->addAction(QStringLiteral("Kustuta grupeeringust")), &QAction::triggered, this,
              [this] { RunItemCommand([&] { model_->RemoveFromGrouping(); }); });
    }
    setGroup->setVisible(!subgroups->isEmpty());
  });
}

void TFKuuGraafikWnd::WireClipCommands() {
  clipboard_ = std::make_unique<TQtClipboard>();
  clip_ = std::make_unique<TKuuGraafikClipCommands>(*model_, GetDataManager(), *clipboard_, WindowQuestions());
  // "Lõika" follows "Kustuta".
  clip_->CutRule = [this] { return items_->CanDeleteItems(); };
  const auto wire = [this](QMenu* menu, const char* name, auto run) {
    QAction* a = ActionOf(menu, name);
    if (!a) return;
    connect(a, &QAction::triggered, this, [this, run] {
      RunItemCommand([&] {
        // The cursor object lives inside the command's lambda, so it is released when the command
        // returns or throws, before RunItemCommand goes on to update the actions.
        TWaitCursor wait;
        run(*clip_);
      });
    });
    // Ctrl+X, Ctrl+C and Ctrl+V act in the grid; their handlers check the rules again.
    if (menu == PopMGrDay) {
      a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
      // A shortcut limited to a widget and its children works only where the action is attached.
      // Adding it to the grid makes the keys act there, also while the menu is closed.
      GridGraafik->addAction(a);
    }
  };
  wire(PopMGrDay, "Lika1", [](TKuuGraafikClipCommands& c) { c.CutDaySchedule(); });
  wire(PopMGrDay, "Kopeeri1", [](TKuuGraafikClipCommands& c) { c.CopyDaySchedule(); });
  wire(PopMGrDay, "Kleebi1", [](TKuuGraafikClipCommands& c) { c.PasteDaySchedule(); });
  wire(PopMIsik, "pmiCopyKuuGr", [](TKuuGraafikClipCommands& c) { c.CopyMonthSchedule(); });
  wire(PopMIsik, "pmiPasteKuuGr", [](TKuuGraafikClipCommands& c) { c.PasteMonthSchedule(); });
  // Opening the menu may disable cut or paste for the cell clicked, and a disabled action also
  // ignores its shortcut. Enabling both on closing keeps Ctrl+X and Ctrl+V alive for the next
  // cell.
  if (PopMGrDay)
    connect(PopMGrDay, &QMenu::aboutToHide, this, [this] {
      for (const char* name : {"Lika1", "Kleebi1"})
        if (QAction* a = ActionOf(PopMGrDay, name)) a->setEnabled(true);
    });
  // The panel's "Lisa tegevus", "Pikenda vahetust" and "Kopeeri" run the grid's own
  // routines (the panel follows the grid's focused row and date).
  TGrDetailsModel& panel = Details->Model();
  panel.AddActivity = [this](const vix::opf::IBaseBO&, vix::TIntDate) { RunItemCommand([&] { items_->AddToo(); }); };
  panel.ExtendShift = [this](const IBOGraafikuItem& shift) { PikendaVahetust(shift, GetDataManager()); };
  panel.CopyDay = [this](const IBOGraafikuItem& shift) {
    // The clipboard writer takes a list, so the single shift is wrapped in one and written in the
    // day format, like a day copied from the grid.
    auto items = std::make_shared<vix::opf::TBaseBOList<TBOGraafikuItem>>();
    items->AddBO(shift);
    WriteScheduleClipboard(items, *clipboard_, kClipboardDayFormat);
  };
}

// Model() is called first because it creates clip_; the other accessors of command objects follow
// the same pattern.
TKuuGraafikClipCommands& TFKuuGraafikWnd::ClipCommands() {
  Model();
  return *clip_;
}

// Called just before the day menu opens; aboutToHide takes back the disabled state of cut and
// paste.
void TFKuuGraafikWnd::UpdateDayCommands() {
  Show(ActionOf(PopMGrDay, "Lika1"), clip_->CutItem());
  Show(ActionOf(PopMGrDay, "Kopeeri1"), clip_->CopyItem());
  Show(ActionOf(PopMGrDay, "Kleebi1"), clip_->PasteItem());
}

TKuuGraafikGroupCommands& TFKuuGraafikWnd::GroupCommands() {
  Model();
  return *groups_;
}

void TFKuuGraafikWnd::UpdateRowCommands() {
  Show(ActionOf(PopMIsik, "pmiPlaan"), commands_->PlanItem());
  Show(ActionOf(PopMIsik, "pmiRestoreSS"), commands_->RestoreItem());
  Show(ActionOf(PopMIsik, "pmiDelKuuGr"), commands_->DeleteItem());
  Show(ActionOf(PopMIsik, "pmiCopyKuuGr"), clip_->CopyMonthItem());
  Show(ActionOf(PopMIsik, "pmiPasteKuuGr"), clip_->PasteMonthItem());
  if (QAction* a = ActionOf(PopMIsik, "pmiShowPlaan")) a->setEnabled(model_->GetFocusedRow() != nullptr);
}

void TFKuuGraafikWnd::UpdatePlanChooser() {
  TGraafikuPlaanDataSource* plan = model_->PlanSource();
  // Outside the plan view the chooser is deleted rather than hidden. The null pointer then tells
  // the code below to build it again and FocusNextPart to pass it over.
  if (model_->GetViewKind() != gvPlaan || !plan) {
    delete selSSpnl;
    selSSpnl = nullptr;
    return;
  }
  if (!selSSpnl) {
    selSSpnl = new QWidget(pnlClient);
    selSSpnl->setObjectName(QStringLiteral("selSSpnl"));
    auto* row = new QHBoxLayout(selSSpnl);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(6);
    // The number `which` is the plan's place, 0 for the first and 1 for the second. It is captured
    // by value and comes back in ChoosePlan.
    for (int which = 0; which < 2; ++which) {
      auto* edit = new TBOButtonEdit(1, selSSpnl);
      edit->setObjectName(which == 0 ? QStringLiteral("selSSFirst") : QStringLiteral("selSSSecond"));
      edit->setReadOnly(true);
      row->addWidget(edit, 1);
      connect(edit, &TBOButtonEdit::ButtonClicked, this,
              [this, which] { Guarded([&] { ChoosePlan(which, QString()); }); });
    }
    static_cast<QVBoxLayout*>(pnlClient->layout())->insertWidget(0, selSSpnl);
  }
  // Child widgets are found in the order they were created, so edits[0] is the first plan's field.
  // A plan that is not set shows as an empty text.
  const QList<TBOButtonEdit*> edits = selSSpnl->findChildren<TBOButtonEdit*>();
  if (edits.size() == 2) {
    edits[0]->setText(plan->GetFirstPlan() ? plan->GetFirstPlan()->Name() : QString());
    edits[1]->setText(plan->GetSecondPlan() ? plan->GetSecondPlan()->Name() : QString());
  }
}

void TFKuuGraafikWnd::ChoosePlan(int which, const QString& typed) {
  TGraafikuPlaanDataSource* plan = model_->PlanSource();
  if (!plan) return;
  const IBOSnapshotName own = which == 0 ? plan->GetFirstPlan() : plan->GetSecondPlan();
  const auto chosen = std::dynamic_pointer_cast<TBOSnapshotName>(
      PickBO(vix::opf::BOClassGUID(cid::IBOSnapshotName), typed.trimmed(), own));
  // A cancelled choice, or an object of another class, leaves the band's plan as it is.
  if (!chosen) return;
  model_->SetPlanOfBand(which, chosen);
  UpdatePlanChooser();
}

void TFKuuGraafikWnd::FocusGrid() {
  if (GridGraafik && GridGraafik->isEnabled()) GridGraafik->FocusGrid();
}

void TFKuuGraafikWnd::ReloadData() {
  TWaitCursor wait;
  Model().ReloadData();
}

// Also called from within Model() during the build; by then model_ is set, so the call below
// simply returns it.
void TFKuuGraafikWnd::ApplyUserOptions() {
  TKuuGraafikWndModel& model = Model();
  model.ApplyUserOptions();
  const TMonthGridOptions& o = model.GridOptions();
  QFont font(o.FontName);
  // Qt does not accept a point size of 0 or less, so such a value keeps the font's default size.
  if (o.FontSize > 0) font.setPointSize(o.FontSize);
  GridGraafik->SetGridOptions(font, o.InvertSelect, o.HideSelection);
  const TMonthGridStyles& s = model.Grid().Styles();
  TDMComnRes& res = DMComnRes();
  // Turns the model's text and back colours into the Qt colours the shared styles hold.
  const auto style = [](const TGridColors& c) { return TGridStyle{ToQColor(c.Text), ToQColor(c.Back)}; };
  res.StyleColHPyhaEel = style(s.HeaderPreHoliday);
  res.StyleColHNV = style(s.HeaderWeekend);
  res.StyleColHPyha = style(s.HeaderHoliday);
  res.StyleNegValue = style(s.NegValue);
  res.StylePosValue = style(s.PosValue);
}

void TFKuuGraafikWnd::StoreSettings() { TFBaseWnd::StoreSettings(); }

void TFKuuGraafikWnd::SetDetailsWidth(int width) {
  // The grid gets the rest: a splitter 1000 wide and a panel of 300 give 700 and 300. When the
  // splitter is narrower than the panel, as it can be before the first layout, the grid's share
  // stops at 1 instead of going negative.
  SplitGr_Details->setSizes({std::max(1, SplitGr_Details->width() - width), width});
}

void TFKuuGraafikWnd::LoadSettings(const vix::lib::ISetupStore& store) {
  SetDetailsWidth(LoadDetailsPanelWidth(store, Details->DesignedWidth()));
  Details->RestoreSettings();
}

// The panel is there from the constructor on, but the model may never have been built, in which
// case it has no settings to store.
void TFKuuGraafikWnd::SaveSettings(vix::lib::ISetupStore& store) {
  SaveDetailsPanelWidth(store, PnlDetails->width());
  Details->StoreSettings();
  if (model_) model_->StoreSettings();
}

TMonthWindow MakeKuuGraafikWnd(std::shared_ptr<TBOSysSetup> setup) {
  auto window = std::make_unique<TFKuuGraafikWnd>(std::move(setup));
  // Taken before the pointer is moved. It does not own the window and is valid only as long as the
  // window in the same result lives.
  IKuuGraafikWnd* seam = window.get();
  return {std::move(window), seam};
}

}  // namespace qor

namespace qor {

namespace {

// Forwards the Insert and Delete keys of a grid pane.
class TGridKeyFilter : public QObject {
 public:
  TGridKeyFilter(QObject* parent, std::function<bool(int)> onKey) : QObject(parent), onKey_(std::move(onKey)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      // Plain Insert and Delete only: combinations such as Shift+Delete go on to the pane. The key
      // is swallowed only when the handler answers true; otherwise the pane handles it as usual.
      if (key->modifiers() == Qt::NoModifier && (key->key() == Qt::Key_Insert || key->key() == Qt::Key_Delete) &&
          onKey_(key->key()))
        return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<bool(int)> onKey_;
};

}  // namespace

// The common path for commands on the focused row, whether from a menu, a shortcut, a key or a
// double click. Calling items_ directly instead would lose the check of the row and the updates
// that follow. The function is run before this returns, so callers may capture their locals by
// reference.
void TFKuuGraafikWnd::RunItemCommand(const std::function<void()>& run) {
  // What the command met is gone (the row itself, asked first, or what it acted on): the
  // grid drops it, then the user reads why.
  GuardedDropping([&] { items_->RunOnFocusedRow(run); },
                  [this](const vix::opf::IBaseBO& gone) { items_->DropGone(gone); });
  // The focused cell's items may have changed without a focus change: the actions and the
  // details panel follow.
  UpdateItemCommands();
  if (Details) Guarded([this] { Details->RefreshDetails(); });
}

TKuuGraafikItemCommands& TFKuuGraafikWnd::ItemCommands() {
  Model();
  return *items_;
}

// Creates the item commands and connects them to the window's actions, the day and row menus and
// the grid's panes. It ends by building the submenus and setting the first enabled states.
void TFKuuGraafikWnd::WireItemCommands() {
  items_ = std::make_unique<TKuuGraafikItemCommands>(*model_, GetDataManager(), WindowQuestions(), setup_);
  items_->Today = [] { return WindowToday(); };
  items_->AutoComplete = [] { return Session().AutoComplete.get(); };
  items_->PickTyyppaev = [] { return PickBO(vix::opf::BOClassGUID(cid::IBOTyyppaev), QString(), nullptr); };
  items_->ChooseColor = [this](std::int32_t color) -> std::optional<std::int32_t> {
    const QColor chosen = QColorDialog::getColor(ToQColor(color), this);
    // A cancelled colour dialog returns an invalid colour, which is passed on as no choice.
    if (!chosen.isValid()) return std::nullopt;
    return FromQColor(chosen);
  };
  const TKuuGraafikMenus& menus = model_->Menus();
  const auto action = [this, &menus](QAction*& slot, const char* name, const QString& caption, const QKeySequence& key,
                                     void (TKuuGraafikItemCommands::*run)()) {
    // An action the model does not list is not created, and its slot stays null. Code that uses
    // these slots must allow for that.
    if (!menus.Actions.contains(QLatin1String(name))) return;
    slot = new QAction(caption, this);
    slot->setObjectName(QLatin1String(name));
    slot->setShortcut(key);
    slot->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(slot);
    connect(slot, &QAction::triggered, this, [this, run] { RunItemCommand([&] { ((*items_).*run)(); }); });
  };
  action(ActAddToo, "ActAddToo", QStringLiteral("Lisa graafikusse..."), QKeySequence(Qt::CTRL | Qt::Key_T),
         &TKuuGraafikItemCommands::AddToo);
  action(ActAddTyypP, "ActAddTyypP", QStringLiteral("Vali tüüppäev..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T),
         &TKuuGraafikItemCommands::ChooseTyyppaev);
  action(ActPikenda, "ActPikenda", QStringLiteral("Pikenda vahetust"), QKeySequence(Qt::CTRL | Qt::Key_P),
         &TKuuGraafikItemCommands::Pikenda);
  action(ActAddLisatasu, "ActAddLisatasu", QStringLiteral("Lisa Lisatasu"), QKeySequence(),
         &TKuuGraafikItemCommands::AddLisatasu);
  action(ActSetBkColor, "ActSetBkColor", QStringLiteral("Määra taustavärv"),
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B), &TKuuGraafikItemCommands::SetItemColour);
  // No shortcut here, because the Delete key reaches the same command through the panes' key
  // filter and GridKey.
  action(ActDelToo, "ActDelToo", QStringLiteral("Kustuta"), QKeySequence(), &TKuuGraafikItemCommands::DelToo);

  // The day menu's items run the same commands; the menu items show the shortcuts.
  const auto wire = [this](QMenu* menu, const char* name, const std::function<void()>& run) {
    if (QAction* a = ActionOf(menu, name)) connect(a, &QAction::triggered, this, [this, run] { RunItemCommand(run); });
  };
  wire(PopMGrDay, "pmiAddToo", [this] { items_->AddToo(); });
  wire(PopMGrDay, "pmiAddPuhkus", [this] { items_->AddAbsencePeriod(true); });
  wire(PopMGrDay, "pmiAddHaigus", [this] { items_->AddAbsencePeriod(false); });
  wire(PopMGrDay, "Pikendavahetust1", [this] { items_->Pikenda(); });
  wire(PopMGrDay, "pmiAddLisatasu", [this] { items_->AddLisatasu(); });
  wire(PopMGrDay, "pmiDelToo", [this] { items_->DelToo(); });
  wire(PopMIsik, "pmiTootaja", [this] { items_->EmployeeCard(); });
  // "Märgista vahetus" holds the two colour items.
  if (QAction* mark = ActionOf(PopMGrDay, "pmiMarkVah")) {
    auto* sub = new QMenu(PopMGrDay);
    sub->setObjectName(QStringLiteral("pmiMarkVahMenu"));
    for (const char* name : {"pmiSetVahBkColor", "pmiCancelVahBkC"})
      if (QAction* a = ActionOf(PopMGrDay, name)) {
        // Taking the action off the day menu, adding it to the submenu and changing its parent are
        // all needed: the first two move it on screen, the last lets ActionOf find it among the
        // submenu's direct children.
        PopMGrDay->removeAction(a);
        sub->addAction(a);
        a->setParent(sub);
      }
    mark->setMenu(sub);
    if (QAction* set = ActionOf(sub, "pmiSetVahBkColor"))
      connect(set, &QAction::triggered, this, [this] { RunItemCommand([&] { items_->SetItemColour(); }); });
    if (QAction* reset = ActionOf(sub, "pmiCancelVahBkC"))
      connect(reset, &QAction::triggered, this, [this] { RunItemCommand([&] { items_->ResetItemColour(); }); });
  }
  // "Lisa tüüppäev" without a list opens the chooser itself.
  if (QAction* day = ActionOf(PopMGrDay, "pmiAddTyyppaev"))
    connect(day, &QAction::triggered, this, [this, day] {
      // Tested at the click, not when connecting, since BuildTyyppaevMenu may add or remove the
      // submenu later.
      if (!day->menu()) RunItemCommand([&] { items_->ChooseTyyppaev(); });
    });
  items_->OnQuickPickChanged = [this] { ShowQuickPick(); };
  BuildTyyppaevMenu();
  BuildTemplateMenu();
  BuildAbsenceMenu();
  BuildRoutineActions();

  for (QTableView* pane : GridGraafik->findChildren<QTableView*>()) {
    // The filter is a child of its pane and is destroyed with it. Panes that the grid creates
    // after this point would not be covered.
    pane->installEventFilter(new TGridKeyFilter(pane, [this](int key) { return GridKey(key); }));
    connect(pane, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { GridDoubleClicked(index.row(), index.column()); });
  }
  UpdateItemCommands();
}

void TFKuuGraafikWnd::UpdateItemCommands() {
  // Grid callbacks can arrive while Model() is still building, before the item commands exist.
  if (!items_) return;
  const auto enable = [](QAction* a, bool on) {
    if (a) a->setEnabled(on);
  };
  // False when nothing has the focus; the command states depend on whether the focus is inside the
  // grid.
  const bool gridFocused = GridGraafik && GridGraafik->isAncestorOf(QApplication::focusWidget());
  const TKuuGraafikItemCommands::TStates c = items_->States(gridFocused);
  enable(ActAddToo, c.AddItem);
  enable(ActAddTyypP, c.AddSchedule);
  enable(ActPikenda, c.Extend);
  enable(ActAddLisatasu, c.AddLisatasu);
  enable(ActSetBkColor, c.SetColor);
  enable(ActDelToo, c.DeleteItems);
  enable(ActionOf(PopMGrDay, "pmiAddToo"), c.AddItem);
  // These menu items copy the state of the matching window action, so an action that was not
  // created leaves its item disabled.
  enable(ActionOf(PopMGrDay, "Pikendavahetust1"), ActPikenda && ActPikenda->isEnabled());
  enable(ActionOf(PopMGrDay, "pmiAddLisatasu"), ActAddLisatasu && ActAddLisatasu->isEnabled());
  enable(ActionOf(PopMGrDay, "pmiDelToo"), ActDelToo && ActDelToo->isEnabled());
  for (const char* name : {"pmiAddTyyppaev", "pmiAddPuhkus", "pmiAddHaigus", "pmiAddPuudumine", "pmiGenTyypGr"})
    enable(ActionOf(PopMGrDay, name), c.AddSchedule);
  if (QAction* mark = ActionOf(PopMGrDay, "pmiMarkVah")) {
    mark->setEnabled(c.SetColor);
    if (mark->menu()) enable(ActionOf(mark->menu(), "pmiCancelVahBkC"), c.ResetColor);
    if (mark->menu()) enable(ActionOf(mark->menu(), "pmiSetVahBkColor"), c.SetColor);
  }
  for (QAction* a : RoutineActions) a->setEnabled(c.RunRoutine);
}

// Puts the quick pick at the top of the day menu, followed by a separator. The previous pair is
// removed first, so repeated calls do not pile up, and a pick of kind qpNone leaves the menu
// without one.
void TFKuuGraafikWnd::ShowQuickPick() {
  if (!PopMGrDay || !items_) return;
  const auto existing =
      PopMGrDay->findChildren<QAction*>(QStringLiteral("miVahetuseKiirvalik"), Qt::FindDirectChildrenOnly);
  for (QAction* a : existing) {
    // Read again for each item, since the deletions change the list. The separator goes only if it
    // directly follows the item, and it goes before the item it is located by.
    const QList<QAction*> actions = PopMGrDay->actions();
    const qsizetype at = actions.indexOf(a);
    if (at + 1 < actions.size() && actions[at + 1]->isSeparator()) delete actions[at + 1];
    delete a;
  }
  const TQuickPick& pick = items_->QuickPick();
  if (pick.Kind == TQuickPick::qpNone) return;
  // Both new entries are inserted before this same action, giving item, separator, old first
  // entry. In an empty menu it is null and insertAction appends instead.
  QAction* first = PopMGrDay->actions().value(0);
  auto* item = new QAction(pick.Caption, PopMGrDay);
  item->setObjectName(QStringLiteral("miVahetuseKiirvalik"));
  item->setData(pick.Tag);
  item->setEnabled(items_->CanAddSchedule());
  connect(item, &QAction::triggered, this, [this] { RunItemCommand([&] { items_->RunQuickPick(); }); });
  PopMGrDay->insertAction(first, item);
  auto* separator = new QAction(PopMGrDay);
  separator->setSeparator(true);
  PopMGrDay->insertAction(first, separator);
}

namespace {

// Adds `nodes` to `menu`; a click on a leaf runs `run` with the leaf's and its parent's Tag.
void AddMenuNodes(QMenu* menu, const std::vector<TMenuNode>& nodes, int parentTag,
                  const std::function<void(int parentTag, int tag)>& run, QAction* chooser) {
  // The tests run in this order: separator, chooser, submenu, leaf. A node naming an action is
  // treated by its items or as a leaf when no chooser was given. Submenus recurse with their own
  // tag as parent, so leaf 5 under submenu 12 calls run(12, 5), while a leaf at the top gets the
  // parent tag passed in.
  for (const TMenuNode& node : nodes) {
    if (node.Separator) {
      menu->addSeparator();
    } else if (!node.Action.isEmpty() && chooser) {
      menu->addAction(chooser);
    } else if (!node.Items.empty()) {
      QMenu* sub = menu->addMenu(node.Caption);
      sub->menuAction()->setData(node.Tag);
      AddMenuNodes(sub, node.Items, node.Tag, run, chooser);
    } else {
      QAction* a = menu->addAction(node.Caption);
      a->setData(node.Tag);
      const int tag = node.Tag;
      // The function and tags are copied into the connection, because the node list may be gone
      // when the item is clicked.
      QObject::connect(a, &QAction::triggered, menu, [run, parentTag, tag] { run(parentTag, tag); });
    }
  }
}

// The submenu of the day menu's item `name` made again from `nodes`; the item is hidden
// when `hideEmpty` and there are none.
void SetSubmenu(QMenu* dayMenu, const char* name, const std::vector<TMenuNode>& nodes, bool hideEmpty,
                const std::function<void(int, int)>& run, QAction* chooser) {
  QAction* item = dayMenu ? dayMenu->findChild<QAction*>(QLatin1String(name), Qt::FindDirectChildrenOnly) : nullptr;
  if (!item) return;
  // Deletes the old submenu with the actions it owns. The chooser belongs to the window and was
  // only shown there, so it survives for the next build.
  delete item->menu();
  item->setMenu(nullptr);
  if (!nodes.empty()) {
    auto* sub = new QMenu(dayMenu);
    sub->setObjectName(QLatin1String(name) + QStringLiteral("Menu"));
    AddMenuNodes(sub, nodes, 0, run, chooser);
    item->setMenu(sub);
  }
  // When empty items are not to be hidden, the item stays visible without a submenu and can be
  // clicked itself.
  if (hideEmpty) item->setVisible(!nodes.empty());
}

}  // namespace

void TFKuuGraafikWnd::BuildTyyppaevMenu() {
  if (!items_) return;
  // With no list the item keeps its place without a submenu, and a click opens the chooser
  // connected in WireItemCommands.
  SetSubmenu(
      PopMGrDay, "pmiAddTyyppaev", items_->TyyppaevMenu(), false,
      [this](int, int tag) { RunItemCommand([&] { items_->AddTyyppaevByID(tag); }); }, ActAddTyypP);
}

void TFKuuGraafikWnd::BuildTemplateMenu() {
  SetSubmenu(
      PopMGrDay, "pmiGenTyypGr", items_->TemplateMenu(), true,
      [this](int parentTag, int tag) {
        // The leaf alone does not identify the choice: its tag and its parent's together give the
        // template and the day.
        const TTemplateChoice choice = TemplateChoiceOf(parentTag, tag);
        RunItemCommand([&] { items_->CreateFromTemplate(choice.TemplateID, choice.Day); });
      },
      nullptr);
}

void TFKuuGraafikWnd::BuildAbsenceMenu() {
  SetSubmenu(
      PopMGrDay, "pmiAddPuudumine", items_->AbsenceActivityItems(), true,
      [this](int, int tag) { RunItemCommand([&] { items_->AddAbsenceActivity(tag); }); }, nullptr);
}

void TFKuuGraafikWnd::BuildRoutineActions() {
  if (!items_) return;
  // The old actions are deleted before new ones are made, which also frees their shortcuts; two
  // live actions with the same key would make it ambiguous. Clearing the list drops the dead
  // pointers.
  for (QAction* a : RoutineActions) delete a;
  RoutineActions.clear();
  for (const TKuuGraafikItemCommands::TRoutineAction& r : items_->RoutineActions()) {
    auto* a = new QAction(r.Caption, this);
    // Tag 7 gives the name "ActRutiin7".
    a->setObjectName(QStringLiteral("ActRutiin%1").arg(r.Tag));
    if (r.HotKey) a->setShortcut(QKeySequence(ShortCutToKey(r.HotKey)));
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    a->setData(r.Tag);
    addAction(a);
    const vix::TBOID tag = r.Tag;
    connect(a, &QAction::triggered, this, [this, tag] {
      // Read when the action fires and before the command runs, as the command may open windows
      // that move the focus.
      const bool gridFocused = GridGraafik && GridGraafik->isAncestorOf(QApplication::focusWidget());
      RunItemCommand([&] { items_->RunRoutine(tag, gridFocused); });
    });
    RoutineActions.push_back(a);
  }
  // New actions start enabled, so the current rule is applied to them at once.
  UpdateItemCommands();
}

// Answers true when the key is used up. In the two views named below that holds even if the
// command finds nothing to do; in other views the key goes back to the pane.
bool TFKuuGraafikWnd::GridKey(int key) {
  if (!items_) return false;
  const TGraafikuVaade view = model_->GetViewKind();
  if (view != gvVahetus && view != gvSnapshots) return false;
  if (key == Qt::Key_Insert) RunItemCommand([&] { items_->AddToo(); });
  if (key == Qt::Key_Delete) RunItemCommand([&] { items_->DelToo(); });
  return true;
}

void TFKuuGraafikWnd::GridDoubleClicked(int row, int column) {
  // Group header rows hold no employee or day, so a double click on them opens nothing here.
  if (!items_ || row < 0 || column < 0 || model_->Grid().IsGroupRow(row)) return;
  const int band = model_->Grid().GridColumnAt(column).BandTag;
  if (band == gbDays) RunItemCommand([&] { items_->OpenDayItem(); });
  if (band == gbEmployee) RunItemCommand([&] { items_->EmployeeCard(); });
}

}  // namespace qor
