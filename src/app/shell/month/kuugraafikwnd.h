#pragma once
#include <memory>

#include "shell/base/appcontext.h"
#include "shell/base/embeddablewnd.h"
#include "views/month/kuugraafikclipcmds.h"
#include "views/month/kuugraafikgroupcmds.h"
#include "views/month/kuugraafikitemcmds.h"
#include "views/month/kuugraafikplancmds.h"
#include "views/month/kuugraafikwndmodel.h"

class QAction;
class QMenu;
class QSplitter;

namespace qor {

class TBOSysSetup;
class TBandedGrid;
class TFGrDetailsVTTabsWnd;
struct TGridHit;

// The month schedule window: the banded month grid (GridGraafik) in pnlClient and, right
// of the splitter SplitGr_Details, the panel PnlDetails holding the details panel Details
// (shell/monthdetails/grdetailswnd.h), which follows the grid's focus through the callbacks the
// window hands it. Its state and rules are TKuuGraafikWndModel's (views/month/kuugraafikwndmodel.h),
// made at InitWindow, or earlier when the main window calls before the first turn of the
// event loop, with the program context's data manager. Settings key "TFKuuGraafikWnd":
// "PnlDetailsWidth" (without one the panel opens at its designed width), the details
// panel's settings and the current view's layout.
class TFKuuGraafikWnd : public TFBaseEmbeddableWnd, public IKuuGraafikWnd {
  Q_OBJECT
 public:
  explicit TFKuuGraafikWnd(std::shared_ptr<TBOSysSetup> setup, QWidget* parent = nullptr);
  ~TFKuuGraafikWnd() override;

  // Raises vix::Exception when the program context has no data manager yet.
  TKuuGraafikWndModel& Model();

  void SetMonth(int year, int month) override { Model().SetMonth(year, month); }
  void SetFilter(IBOFilter filter) override { Model().SetFilter(std::move(filter)); }
  IBOFilter GetFilter() override { return Model().GetFilter(); }
  vix::opf::TFilterParameterList GetFilterParams() override { return Model().GetFilterParams(); }
  TGraafikuVaade GetViewKind() override { return model_ ? model_->GetViewKind() : gvNone; }
  TGrDayInfo GetDayInfo() override { return model_ ? model_->GetDayInfo() : gdiATooH; }
  void ApplyView(TGraafikuVaade view, TGrDayInfo dayInfo) override { Model().ApplyView(view, dayInfo); }
  void ShowView(TGraafikuVaade view) override { Model().ShowView(view); }
  void SetDayInfo(TGrDayInfo dayInfo) override { Model().SetDayInfo(dayInfo); }
  void RefreshGrid() override { Model().RefreshGrid(); }
  // Under the wait cursor.
  void ReloadData() override;
  bool IsMonthLocked() override { return !model_ || model_->IsMonthLocked(); }
  void FocusGrid() override;
  // The model's options, then the grid's font and selection and the common header styles.
  void ApplyUserOptions() override;
  // The window's settings (TFBaseWnd::StoreSettings): "PnlDetailsWidth" and the layout.
  void StoreSettings() override;
  void SetLayoutSaving(bool on) override { Model().SetLayoutSaving(on); }
  // One action per entry routine of the user (its name, its hot key, its identity as data),
  // made again after the routines register closed.
  void BuildRoutineActions() override;
  // The typical-day menu under "Lisa tüüppäev", made again after the typical days register
  // closed and after the options changed.
  void BuildTyyppaevMenu() override;
  void PrepareForExport(bool on) override { Model().PrepareForExport(on); }
  QString SaveScreen(const QString& fileName, int filterIndex) override {
    return Model().SaveScreen(fileName, filterIndex);
  }
  void ShowMarkings() override { Model().ShowMarkings(); }
  TGroupByMenu GroupByMenu() override { return GroupCommands().Menu(); }
  void RunGroupByItem(TGroupByMenuKind kind, int tag) override { GroupCommands().RunMenuItem(kind, tag); }
  void ChooseGroupColumns() override { GroupCommands().GroupByColumns(); }
  void GroupByNone() override { GroupCommands().GroupByNone(); }
  void ReadGroupingAgain() override {
    if (model_) model_->ReadGroupingAgain();
  }
  // The grouping commands (made with the model); creating a grouping opens "Koosta
  // grupeering" (shell/month/dlgcreategroups.h).
  TKuuGraafikGroupCommands& GroupCommands();
  // The schedule item commands (made with the model).
  TKuuGraafikItemCommands& ItemCommands();
  // The copy, cut and paste commands over the system clipboard (made with the model).
  TKuuGraafikClipCommands& ClipCommands();

  TBandedGrid* GridGraafik = nullptr;  // made with the model
  QWidget* pnlClient = nullptr;
  QWidget* PnlDetails = nullptr;
  TFGrDetailsVTTabsWnd* Details = nullptr;
  QSplitter* SplitGr_Details = nullptr;
  QMenu* PopMGrDay = nullptr;  // nullptr when the user's rights free it
  QMenu* PopMIsik = nullptr;
  QAction* ActFocGr = nullptr;
  // "Moodusta grupid...", "Vali grupeering..." (Ctrl+Shift+G), "Grupeeri veeru järgi...".
  QAction *ActCreateGroups = nullptr, *ActSelGroping = nullptr, *ActGroupBy = nullptr;
  // The schedule item commands' actions (nullptr when the user's rights free them):
  // "Lisa graafikusse..." (Ctrl+T), "Vali tüüppäev..." (Ctrl+Shift+T), "Pikenda vahetust"
  // (Ctrl+P), "Lisa Lisatasu", "Määra taustavärv" (Ctrl+Shift+B), "Kustuta".
  QAction *ActAddToo = nullptr, *ActAddTyypP = nullptr, *ActPikenda = nullptr, *ActAddLisatasu = nullptr,
          *ActSetBkColor = nullptr, *ActDelToo = nullptr;
  // The routine actions (BuildRoutineActions).
  std::vector<QAction*> RoutineActions;

 protected:
  void InitWindow() override;
  void LoadSettings(const vix::lib::ISetupStore& store) override;
  void SaveSettings(vix::lib::ISetupStore& store) override;

 private:
  void BuildMenus();
  // The details panel made in PnlDetails with the window's callbacks.
  void MakeDetails();
  // PnlDetails `width` pixels wide, the grid beside it the rest.
  void SetDetailsWidth(int width);
  // The grid's focus moved: the model's MoveFocus says what the panel does; a changed
  // record also redraws the rows that lost and gained the focus.
  void FocusChanged(int row, int column);
  // F6 (forward) and Shift+F6: the keyboard focus to the next part of the window that can
  // take it: the plan chooser (gvPlaan), the grid, the details panel's list (its tabs when
  // the list cannot), the panel's pane; round to the first. From outside them (the main
  // window's fields above) forward to the first, backward to the last.
  void FocusNextPart(bool forward);
  // The panel's SetView and RefreshDetails as the model says.
  void FollowDetails(const TKuuGraafikWndModel::TDetailsFollow& follow);
  void ShowContextMenu(const TGridHit& hit, const QPoint& globalPos);
  // A header menu of the grid made from its items (views/monthgrid/monthgridmenus.h) for the band of
  // `bandTag` and the column clicked.
  void ShowHeaderMenu(TGridMenu menu, const TGridHit& hit, const QPoint& globalPos);
  void RunHeaderCommand(TGridMenuCommand command, const TGridHit& hit, int keptWidth);

  // The row and month commands of PopMIsik and PopMGrDay, wired to their actions.
  void WireRowCommands();
  // The grouping commands and their actions.
  void WireGroupCommands();
  // The copy, cut and paste commands and their actions; the day menu's three keep their
  // shortcuts in the grid.
  void WireClipCommands();
  // Captions, visibility and enabling of the row commands before PopMIsik shows.
  void UpdateRowCommands();
  // The schedule item commands: their actions, menu items, the grid's double click and
  // the Insert and Delete keys.
  void WireItemCommands();
  // The item actions' enabling for the focused cell.
  void UpdateItemCommands();
  // Runs a command on the focused row (an item, plan, copy or paste, or employee command)
  // through TKuuGraafikItemCommands::RunOnFocusedRow: a row another user deleted leaves the
  // grid (DropGone) and the user reads why; any other error is shown. Then the actions'
  // enabling and the details panel follow.
  void RunItemCommand(const std::function<void()>& run);
  // The day menu's quick pick item "miVahetuseKiirvalik" (with its separator) at the top,
  // or none.
  void ShowQuickPick();
  // The submenus of "Loo tüüpgraafiku graafik" and "Lisa Puudumine".
  void BuildTemplateMenu();
  void BuildAbsenceMenu();
  // A key of the grid: Insert adds an activity, Delete deletes (true: handled).
  bool GridKey(int key);
  void GridDoubleClicked(int row, int column);
  // Enabling of cut and paste before PopMGrDay shows.
  void UpdateDayCommands();
  // The plan chooser strip "selSSpnl" at the top of pnlClient in gvPlaan; freed in the
  // other views.
  void UpdatePlanChooser();
  void ChoosePlan(int which, const QString& typed);

  std::shared_ptr<TBOSysSetup> setup_;
  std::unique_ptr<TKuuGraafikWndModel> model_;
  std::unique_ptr<TKuuGraafikPlanCommands> commands_;
  std::unique_ptr<TKuuGraafikGroupCommands> groups_;
  std::unique_ptr<TKuuGraafikItemCommands> items_;
  std::unique_ptr<IClipboard> clipboard_;
  std::unique_ptr<TKuuGraafikClipCommands> clip_;
  QWidget* selSSpnl = nullptr;
};

// The program's month-window factory.
TMonthWindow MakeKuuGraafikWnd(std::shared_ptr<TBOSysSetup> setup);

}  // namespace qor
