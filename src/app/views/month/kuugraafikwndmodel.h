#pragma once
#include <QString>
#include <map>
#include <memory>
#include <optional>

#include "views/month/kuugraafikmenus.h"
#include "views/month/kuugraafikwnd.h"
#include "views/monthgrid/dsgrlist.h"
#include "views/monthgrid/dsplaan.h"
#include "views/monthgrid/dssnapshots.h"
#include "views/monthgrid/dsvahlist.h"
#include "views/monthgrid/gridexport.h"
#include "views/monthgrid/gridplace.h"
#include "views/monthgrid/margistus.h"
#include "views/monthgrid/monthgridmenus.h"
#include "views/monthgrid/monthgridmodel.h"
#include "views/monthgrid/monthlayout.h"

// The month schedule window without a window: its state, the construction steps, the views
// and their bands, the month, filter and day-cell mode, the user's options, the menus the
// user's rights keep and the answers about the focused cell. The widget (shell/month) shows
// Grid() in the banded grid and hands focus changes in. Qt Core only.
namespace qor {

class TBOSysSetup;
class TBOKalender;
class TBOSysUser;

// The grid options the window takes from the user's options.
struct TMonthGridOptions {
  QString FontName = QStringLiteral("Arial");  // "GrFF"
  int FontSize = 8;                            // "GrFS"
  bool InvertSelect = false;                   // "GrSFR"
  bool HideSelection = false;                  // "GrHS"
};

// Construction (the window's InitWindow): the data manager's current user (a manager
// without one raises vix::Exception "No current user"), the default calendar (identity 1;
// none when it does not exist), the menus pruned by the user's rights, the schedules data
// source made current with GetSumList, ApplyUserOptions, the empty-grid text. No view is
// shown until ApplyView. The data manager and the system settings must outlive the model.
//
// Layouts: SaveViewLayout and RestoreViewLayout go through the store hooks when they are
// set (AttachLayoutStore sets them to the window's settings store), else the layouts are
// kept in memory for the session. With the layout-saving switch on, ApplyView first keeps
// the layout of the view it leaves.
class TKuuGraafikWndModel : public IKuuGraafikWnd {
 public:
  // The empty grid's text without a filter, and with one that no contract of the month
  // meets (the plan view of a contract in a year before it began, say): the filter stays.
  static constexpr QStringView kEmptyText = u"Palun vali filter millele vastavaid töölepinguid näidata";
  static constexpr QStringView kNoRowsText = u"Tingimusele vastavaid töölepinguid ei ole.";

  TKuuGraafikWndModel(vix::opf::IOPF& dm, std::shared_ptr<TBOSysSetup> setup);
  ~TKuuGraafikWndModel() override;

  TMonthGridModel& Grid() { return grid_; }
  const TKuuGraafikMenus& Menus() const { return menus_; }
  const TMonthGridOptions& GridOptions() const { return options_; }
  const std::vector<TSpecialDay>& SpecialDays() const { return specialDays_; }
  int DayColumnWidth() const { return dayColumnWidth_; }
  void SetSystemSetup(std::shared_ptr<TBOSysSetup> setup) { setup_ = std::move(setup); }

  // -- IKuuGraafikWnd
  // Special days of the month (by date) read and the view re-applied when the month is new.
  void SetMonth(int year, int month) override;
  void SetFilter(IBOFilter filter) override;
  IBOFilter GetFilter() override { return current_ ? current_->GetFilter() : nullptr; }
  vix::opf::TFilterParameterList GetFilterParams() override;
  // The current data source's view kind and mode (gvNone and gdiATooH before any view).
  TGraafikuVaade GetViewKind() override { return view_; }
  TGrDayInfo GetDayInfo() override { return dayInfo_; }
  // Builds the view: its data source (the plan and versions sources made on first use and
  // given the schedules' filter), its bands and the kept layout. gvSnapshots is always
  // grouped (ApplyVersionsGrouping), every group expanded, without a footer.
  void ApplyView(TGraafikuVaade view, TGrDayInfo dayInfo) override;
  // ApplyView with the view's stored mode (OnLoadDayInfo; gdiATooH without it).
  void ShowView(TGraafikuVaade view) override;
  void SetDayInfo(TGrDayInfo dayInfo) override;
  // The rows read again from the filter's query, the view's kept layout restored over them;
  // the user's place kept (OnPlaceKept).
  void RefreshGrid() override;
  // The current source's data read again (its rows' months dropped and read) and the named
  // grouping with it (ReadGroupingAgain), within one grid change: the user's place kept
  // (OnPlaceKept), then OnGridChanged follows the reload.
  void ReloadData() override;
  // True without a data source or month, or when the lock date is on or after the month's
  // first day.
  bool IsMonthLocked() override;
  void ApplyUserOptions() override;
  // The current view's layout kept (SaveViewLayout) while the layout-saving switch is on:
  // a window never shown keeps the stored layouts as they are.
  void StoreSettings() override;
  void SetLayoutSaving(bool on) override { layoutSaving_ = on; }
  bool LayoutSaving() const { return layoutSaving_; }
  // The routine actions and the typical-day menu are the widget's (its item commands make
  // them): nothing to rebuild without a window.
  void BuildRoutineActions() override {}
  void BuildTyyppaevMenu() override {}
  // Export mode for saving the grid to a file. On: the day columns show, by the cell mode,
  // in the hour modes the hours of a non-zero value, else the captions of the day's items
  // (empty without items); in gdiCount for each absence item (tlPuhkus, tlHaigus,
  // tlPeatatud) its work type's name, after (items - 1) and ItemSeparator when the day has
  // several items; in gdiTime and gdiTime4 the text followed by ItemSeparator (when not
  // empty) and each absence item's work type name; other modes keep their texts. Day cells
  // take the background of the first item with a colour, or grey ($808080) for a day
  // without items outside the annex or under a suspended method. Off: the texts and
  // colours of the cell mode come back. A repeated call changes nothing.
  void PrepareForExport(bool on) override;
  bool Exporting() const { return exporting_; }
  // The screen export: in export mode, every group expanded and every row, the grid
  // written to `fileName` as the save dialog's filter index says (views/monthgrid/gridexport.h); the
  // export mode ends also when the writing fails. Answers the message to show
  // ("Ekraanil olev graafik salvestatud faili" + " " + the name in double quotes). A file
  // that cannot be written raises vix::Exception "Faili \"<name>\" ei saa kirjutada: <reason>".
  QString SaveScreen(const QString& fileName, int filterIndex) override;

  // -- Drawing
  // What the grid's cells take from the window: day looks on, the special days, the
  // absence-codes option, the markings and the export mode.
  TMonthCellContext CellContext();
  // The hint over the header of `day`: the date as "dddd, d mmmm" and its lines
  // ("Pühadeeelne lühendatud tööpäev" for a shortened pre-holiday day, the holidays' names
  // in the calendar of the focused row, else the default calendar, then the special days'
  // names). An empty caption for a day outside the month.
  struct TDayHint {
    QString Caption;
    QStringList Lines;
  };
  TDayHint DayHeaderHint(int day);

  // -- Column commands of the header menus (views/monthgrid/monthgridmenus.h)
  // The choosers the commands ask; unset, a command raises "<caption>: waits on the
  // chooser". PickSet: members 0..n-1 of `captions`, `hidden` not offered, `set` preset and
  // answered; PickOrdered: the chosen candidates in order; EditOrder: the list reordered
  // (nullptr: cancelled). false: cancelled.
  struct TGridChoosers {
    std::function<bool(std::vector<bool>& set, const QStringList& captions, bool allowEmpty,
                       const std::vector<bool>& hidden)>
        PickSet;
    std::function<bool(const std::vector<bool>& candidates, std::vector<std::uint8_t>& ordered, bool allowEmpty,
                       const QStringList& captions)>
        PickOrdered;
    std::function<vix::opf::IAnyBOList(const vix::opf::IAnyBOList& list, const vix::opf::IAnyBOList& allowed)>
        EditOrder;
  };
  TGridChoosers Choosers;
  // "Vali veerud..." over the band of `bandTag`: the employee band's contract fields (those
  // the user may see; an empty choice refused; the other columns keep their visibility),
  // the shift band's properties, the sum band's variables (gvVahetus: the user's SumCols
  // reordered among the allowed ones, a non-empty result stored and the view rebuilt;
  // gvTootaja: the shift sums, starting empty, the chosen shown). In gvSnapshots grouped by
  // contract the employee band's choice is the fields of the rows' employee text in order
  // (none refused); the sum band's is as in gvVahetus.
  void ChooseColumns(int bandTag);
  // "Planeeringu oleku veerg" and "Reanumbri veerg" (moved first): toggle the column -2 / -3.
  void TogglePlanColumn();
  void ToggleRowNumbers();
  // "Sorteeri...": the chosen contract fields in order, each ascending; none clears. In
  // gvSnapshots grouped by contract the choice becomes the versions source's key order.
  void SortByFields();
  // "Kõik kokku rida".
  void ToggleFooter();
  // "Kõik veerud sama laiaks" with the clicked column's width (SameDayWidth).
  void SetSameDayWidth(int keptWidth);
  // "Veerud on fikseeritud": a fixed band is unfixed; otherwise the employee and shift
  // bands become fixed left, the sum band fixed right.
  void ToggleFixed(int bandTag);
  // The state the header menus show for a band.
  TGridMenuState MenuState(int bandTag) const;

  // -- Markings
  // Applies the active markings: nothing for nullptr without a manager; otherwise the
  // manager (made on first need) takes the list's markings in order, marked employee
  // columns get the marking colours and become visible, the others lose them, and the grid
  // redraws.
  void ApplyMarkings(const vix::opf::IAnyBOList& markings);
  TMargistuseManager* Markings() const { return markings_.get(); }
  // The markings manager dialog "Märgistused": the active list chosen there is applied.
  // Without the dialog in the program it raises "Märgistused: waits on the markings
  // manager". Enabled only in gvVahetus.
  std::function<vix::opf::IAnyBOList(const vix::opf::IAnyBOList& active)> OnShowMarkingsManager;
  bool MargistusEnabled() const { return view_ == gvVahetus; }
  void RunMargistus();
  void ShowMarkings() override { RunMargistus(); }

  // -- Layouts
  void SaveViewLayout(TGraafikuVaade view);
  void RestoreViewLayout(TGraafikuVaade view);
  // The employee columns of fields the user's role hides never show, whatever a fresh or
  // stored layout or a marking asks.
  void HideUnseenFields();
  // Keeps the views' layouts in `windowStore` (the window's settings store) through
  // TMonthLayoutStore: the hooks below, the day cell mode of ShowView, the day column
  // width and the grouping of each view.
  void AttachLayoutStore(std::shared_ptr<vix::lib::ISetupStore> windowStore);
  // Store hooks (the window's settings store); unset: kept in memory.
  std::function<void(TGraafikuVaade view, const TMonthGridLayout& layout)> OnSaveViewLayout;
  std::function<std::optional<TMonthGridLayout>(TGraafikuVaade view)> OnRestoreViewLayout;
  std::function<TMonthViewSettings(TGraafikuVaade view)> OnLoadViewSettings;
  std::function<std::optional<TGrDayInfo>(TGraafikuVaade view)> OnLoadDayInfo;

  // -- The focused cell (the widget reports it; grid row and model column, -1 for none)
  // The grid has one current cell, the one the widget shows: what it stands for (the row's
  // key, contract and annex, the date, the column; KeepGridPlace) is kept with it and
  // found again after every reset of the grid (a view or month, a sort, a grouping, an
  // opened or closed group, the rows reported changed as a whole), by FindGridPlace's
  // pmExact: where its contract or day is no longer shown no cell is current, and the
  // kept place comes back with them. A cell of -1 keeps what the last cell stood for.
  void SetFocusedCell(int row, int column);
  // What the current cell stands for, or stood for when none is current now.
  const TGridPlace& KeptPlace() const { return place_; }
  // The grid's selected cells as the widget reports them. A reset of the grid empties them,
  // as it does the views' selection.
  void SetSelection(std::vector<TCellRange> selection) { selection_ = std::move(selection); }
  const std::vector<TCellRange>& Selection() const { return selection_; }
  // The user's place through RefreshGrid and ReloadData: the focused cell and the selected
  // cells, kept before the rows are read again (KeepGridPlace), found in the new rows
  // (FindGridPlace) and handed here, for the widget to show, before OnGridChanged.
  std::function<void(const TGridCells& cells)> OnPlaceKept;
  // A reset of the grid outside the window's own grid changes (a sort or a group opened
  // from the grid, a header menu's command, the rows reported changed as a whole): after
  // OnPlaceKept, for the panel and the commands to follow the found cell.
  std::function<void()> OnGridReset;

  // -- The details panel beside the grid follows the focus (kuugraafikdetails.cpp)
  // What the panel does: SetView(GetViewKind(), Tab) when ShowView, then RefreshDetails
  // when Refresh.
  struct TDetailsFollow {
    bool ShowView = false;
    int Tab = 0;  // a band Tag
    bool Refresh = false;
    friend bool operator==(const TDetailsFollow&, const TDetailsFollow&) = default;
  };
  // A focus move the grid reports: SetFocusedCell, the row that had the focus, whether the
  // record changed, and what the panel does. A new column shows the view with the focused
  // band as the tab, and in gvPlaan a band change also refreshes (the band's plan has other
  // items); a new record refreshes.
  struct TFocusMove {
    int OldRow = -1;
    bool NewRecord = false;
    TDetailsFollow Details;
  };
  TFocusMove MoveFocus(int row, int column);
  // A new view or new rows (OnGridChanged): the panel refreshes; it shows the view with the
  // focused band as the tab (gbDays without a focused column) only when the view or the
  // focused band is not the one it last showed, so the rows read again after a command or
  // new options keep the tab the user chose.
  TDetailsFollow DetailsAfterGridChange();
  // The date of the focused day cell; NoDate without a source, a focused record or a day
  // column.
  vix::TIntDate GetFocusedDate();
  std::pair<int, int> GetShownMonth() const { return {year_, month_}; }
  // The focused record's row business object (the annex in gvVahetus); nullptr when none.
  vix::opf::IBaseBO GetFocusedRow();
  // The focused cell's items; with no focused record those of record 0 in the focused
  // column.
  vix::opf::IBOList<TBOGraafikuItem> GetFocusedDayItems();
  // The focused column's band Tag; 0 when none.
  int GetFocusedBandKind();
  // The source reports the rows changed; the grid redraws them (one reset of its rows) and
  // the user's place is kept over it (OnPlaceKept), as after RefreshGrid.
  void RefreshRow();
  // After a change of a contract's schedule: the rows of its annexes (only their values are
  // computed again); every row when no row is the contract's or for nullptr.
  void RefreshContractRows(const IBOTooleping& contract);
  std::optional<TRowObject> GetFocusedRowObject();
  IGraafikugaObjektPtr GetFocusedGraafikugaObjekt();
  // gvVahetus: true for nullptr or the live schedule (plan name 2); other views false.
  bool IsEditablePlan(const IBOSnapshotName& plan);
  // The plan the focused row shows: in gvVahetus the live schedule (nullptr stands for it).
  IBOSnapshotName GetCurrentPlan() { return nullptr; }

  // -- The plan and versions views
  // nullptr until their view was first shown.
  TGraafikuPlaanDataSource* PlanSource() const { return plan_.get(); }
  TSnapshotsDataSource* VersionsSource() const { return snapshots_.get(); }
  // The versions grouping mode: 0 by contract, 1 by plan ("SS_GBy" of the layout store).
  int VersionsMode() const { return versionsMode_; }
  // The current layout kept (with the layout-saving switch on), the mode taken (and stored)
  // and, in gvSnapshots, the view built again without keeping the layout once more.
  void SetVersionsGrouping(int mode);
  // gvSnapshots: group by the versions source's column of the mode (-4 the key, -5 the
  // plan), that column hidden, in mode 0 the versions order (values compared in reverse,
  // an empty "Loodud" first), every group expanded.
  void ApplyVersionsGrouping();
  // The plan chooser: the plan of `which` (0 the first, 1 the second) given to the plan
  // source; its band's caption follows.
  void SetPlanOfBand(int which, const IBOSnapshotName& plan);
  // The grid's client and row indicator widths, for the plan bands' "Vahetus" width.
  void SetGridWidths(int clientWidth, int indicatorWidth) {
    gridClientWidth_ = clientWidth;
    indicatorWidth_ = indicatorWidth;
  }

  // -- Grouping of gvVahetus (kuugraafikgrouping.cpp)
  // pmiGroupBy and "Tühista grupeering": Tag -3 or -2 does nothing; -1 clears the grouping
  // columns and the named grouping; any other Tag becomes the only grouping column. Then
  // ApplyGrouping. Only in gvVahetus.
  void GroupByColumn(int tag);
  // ActGroupBy's result: the grouping columns in order (empty: none); the named grouping
  // cleared.
  void SetGroupingColumns(const std::vector<TToolepinguAndmevali>& columns);
  std::vector<TToolepinguAndmevali> GroupingColumns() const { return viewSettings_.GroupBy; }
  // The named grouping given to the schedules source, the grouping columns cleared, the
  // rows grouped by the hidden column -1.
  void ApplyNamedGrouping(const IBOGrupp& grouping);
  IBOGrupp NamedGrouping() const { return viewSettings_.Grouping; }
  // Groups the rows as the view's settings say: in gvVahetus by the named grouping or the
  // grouping columns (each hidden), in gvSnapshots ApplyVersionsGrouping.
  void ApplyGrouping();
  // "Muuda gruppi": the named grouping's subgroups with a name (caption, identity), in
  // order; empty without a named grouping (the item is then hidden).
  struct TSubgroupItem {
    QString Caption;
    int Tag = 0;
  };
  std::vector<TSubgroupItem> SubgroupItems() const;
  // The focused row into the subgroup named `caption` (a "&" hot-key mark dropped); the
  // group texts renewed only when the grouping changed.
  void MoveToGroup(const QString& caption);
  // The focused row out of its subgroup (saved when the grouping has a name).
  void RemoveFromGrouping();
  // The stored named grouping of gvVahetus read again (vix::opf::ReadForCommand; its
  // subgroups with it) and the rows regrouped by their group texts now; when its row is gone
  // the rows are no longer grouped by it. Nothing for a grouping made on the fly or one with
  // unsaved changes.
  void ReadGroupingAgain() override;

  // The schedules source's rows (gvVahetus's annexes) and the window's user.
  vix::opf::IAnyBOList ShownRows();
  const std::shared_ptr<TBOSysUser>& User() const { return user_; }

  // The focused row's saved plan in gvSnapshots; nullptr for a live row and in other views.
  IBOGraafikuSnapshot GetFocusedSnapshot();

  // The sum columns' variables of a view: the user's SumCols in gvVahetus and gvSnapshots,
  // else nullptr.
  vix::opf::IAnyBOList GetSumList(TGraafikuVaade view);
  // The default calendar (identity 1); nullptr when it does not exist.
  const std::shared_ptr<TBOKalender>& DefaultCalendar() const { return calendar_; }
  // Called after grid rebuilds, for the widget to lay its bands out anew.
  std::function<void()> OnBandsChanged;

 private:
  // gvSnapshots grouped by contract, its source made.
  bool VersionsByContract() const;
  // The ordered chooser over all contract fields; `ordered` presets and answers.
  bool PickContractFields(std::vector<std::uint8_t>& ordered, bool allowEmpty);
  TBaseQORDataSource& Current() { return *current_; }
  void LoadSpecialDays();
  TGridBands BuildBands(TGraafikuVaade view);
  // ApplyView's steps within one grid change.
  void BuildView(TGraafikuVaade view, TGrDayInfo dayInfo);
  TPaevaTyyp DayType(vix::TIntDate date);
  std::shared_ptr<TBOKalender> FocusedCalendar();
  // The band change told to the widget; within ChangeGrid, once when it ends.
  void NotifyBands();
  // Runs `change` with the grid's views seeing one reset (TMonthGridModel::TUpdate) and the
  // empty grid's text following the filter (kEmptyText, kNoRowsText), then,
  // at the outermost change's end, tells the widget of the bands, hands it the current
  // cell found again (OnPlaceKept) and tells the owner of the new grid (OnGridChanged;
  // with `tellOwner` false only OnGridReset, after a reset). With `keepPlace` (a change
  // that reads the same rows again) the place and the selected cells are found by pmNear,
  // else the current cell by pmExact.
  void ChangeGrid(const std::function<void()>& change, bool keepPlace = false, bool tellOwner = true);
  // A reset of the grid: within a change noted for its end, else the current cell found
  // again and shown at once.
  void GridWasReset();
  // The kept current cell found by pmExact, selected alone.
  TGridCells ExactCells() const;
  // The found cells made the focused cell and the selection, and handed to the widget.
  void ShowFoundCells(const TGridCells& cells);
  // The sort of the grid and its open groups (gvVahetus) put back over a restored layout:
  // a month or filter change keeps what the user chose.
  struct TKeptOrder {
    std::vector<TGridSortKey> Sort;
    std::optional<QStringList> Expanded;  // none: the grid showed no rows
  };
  TKeptOrder KeepOrder() const;
  void RestoreOrder(const TKeptOrder& order);

  vix::opf::IOPF& dm_;
  std::shared_ptr<TBOSysSetup> setup_;
  std::shared_ptr<TBOSysUser> user_;
  std::shared_ptr<TBOKalender> calendar_;
  TKuuGraafikMenus menus_;
  TMonthGridOptions options_;
  TMonthGridStyles styles_;
  std::unique_ptr<TGraafikuteListDataSource> schedules_;
  std::unique_ptr<TVahetusteListDataSource> shifts_;
  std::unique_ptr<TGraafikuPlaanDataSource> plan_;
  std::unique_ptr<TSnapshotsDataSource> snapshots_;
  int versionsMode_ = 0;
  int gridClientWidth_ = 800;
  int gridChanges_ = 0;        // open ChangeGrid calls
  bool bandsPending_ = false;  // NotifyBands waits for the outermost ChangeGrid's end
  int indicatorWidth_ = 12;
  // Makes the source of a view current, made and given the month and filter on first use.
  void MakePlanSources(TGraafikuVaade view);
  // The named grouping (nullptr: none) to the schedules source, the bands with or without
  // the grouping column -1, then ApplyGrouping.
  void SetNamedGrouping(const IBOGrupp& grouping);
  // In gvVahetus, a named grouping that is no longer there (GroupingGone) let go as
  // "Tühista grupeering" lets it go: true when it was.
  bool LetGoneGroupingGo(bool askDatabase = true);
  // Whether the named grouping is no longer there: deleted in this session (its register
  // leaves the very object the window holds deleted, never read again), its row found gone
  // as the object, not loaded yet, is loaded (as its subgroups' texts load it anyway), or,
  // with `askDatabase`, the row of a loaded one no longer in the database (deleted by
  // another user, or by the same user in another running copy of the program): one read of
  // that row, and only when a named grouping is applied.
  static bool GroupingGone(const IBOGrupp& grouping, bool askDatabase = true);
  TBaseQORDataSource* current_ = nullptr;
  TMonthGridModel grid_;
  int year_ = 0, month_ = 0;
  TGraafikuVaade view_ = gvNone;
  TGrDayInfo dayInfo_ = gdiATooH;
  int dayColumnWidth_ = 43;
  std::vector<TSpecialDay> specialDays_;
  bool layoutSaving_ = false;
  std::map<int, TMonthGridLayout> layouts_;
  std::unique_ptr<TMonthLayoutStore> store_;
  TMonthViewSettings viewSettings_;
  std::unique_ptr<TMargistuseManager> markings_;
  vix::opf::IAnyBOList activeMarkings_;
  bool absenceCodes_ = false;
  bool exporting_ = false;
  vix::lib::TTimeFormatKind timeFormat_ = vix::lib::tfTime;
  int focusedRow_ = -1, focusedColumn_ = -1;
  TGridPlace place_;          // what the current cell stands for (SetFocusedCell)
  bool resetSeen_ = false;    // the grid was reset within the open change
  bool ownerToTell_ = false;  // the open change ends with OnGridChanged
  std::vector<TCellRange> selection_;
  int detailsBand_ = 0;                  // the band Tag the details panel last showed the view for
  TGraafikuVaade detailsView_ = gvNone;  // the view the details panel last showed
};

}  // namespace qor
