#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "lib/timefmt.h"
#include "views/base/guitypes.h"
#include "views/lists/vtcolumnlayout.h"
#include "views/monthdetails/grdetailscallbacks.h"

namespace vix::lib {
class ISetupStore;
}
namespace vix::opf {
class IOPF;
class IUserQuestions;
}  // namespace vix::opf

// The details panel beside the month grid without its widgets: the tabs "Töötaja",
// "Vahetus", "Päev" and "Summad" over one tree list, the list each view and tab shows, the
// choice of the sub-detail pane below it, the list's commands with their enabling rules,
// and the settings it keeps ("DDGL", the "H" heights). The widget (shell/monthdetails/grdetailswnd.h)
// shows List() and hands the user's focus, tab and header changes in. Qt Core only.
namespace qor {

class TBOSysSetup;
class TBOSysUser;
class TUserRights;

// The work types the activity list's "Teisenda" converts to (the items' Tags).
inline constexpr int kTooluusId = 31, kTooseisakId = 36, kTooseisakSyyId = 37;

// Tab kinds. The month window hands in the focused column's band Tag as the tab: the plan
// view's first plan (gbFirstPlan) is dtFirstPlan, which counts as dtVahetus and has no tab of
// its own.
enum TDetailsTab : int { dtNone = 0, dtTootaja = 1, dtPaev = 2, dtSummad = 3, dtVahetus = 4, dtFirstPlan = 5 };

// What a list is.
enum TDetailsListKind { dlkNone, dlkTootaja, dlkSummad, dlkActivities, dlkShiftPaev, dlkShiftSummad, dlkShiftVahetus };

// The sub-detail pane a focus asks for.
enum TSubPaneClass { spNone, spPaev, spSumTooH, spNormH, spPerYH, spLTasu, spPuhkuseSaldo };
// The pane's class name ("TFSubDPaevWnd" ...; empty for spNone).
QString SubPaneClassName(TSubPaneClass pane);

// The popup menu of the list.
enum TDetailsPopup { dpNone, dpListOps, dpSum };

struct TDetailsColumn {
  QString Caption;
  int Tag = 0;
  int Width = 0;
  bool RightAligned = false;
  bool Visible = true;
  bool AutoSize = false;  // takes the remaining width
  int Position = 0;       // place from the left
  friend bool operator==(const TDetailsColumn&, const TDetailsColumn&) = default;
};

struct TDetailsNode {
  QStringList Texts;  // by column index
  bool Visible = true;
  bool Expanded = false;
  bool Negative = false;       // column 1 begins with "-": drawn in the negative colour
  IBOGraafikuItem Item;        // activity list
  IBOCalcVariable Variable;    // "Summad" roots
  IBOTootundideLiik HourKind;  // "Summad" children of cvkMinutes and cvkLuusH
  std::vector<TDetailsNode> Children;
};

struct TDetailsList {
  TDetailsListKind Kind = dlkNone;
  std::vector<TDetailsColumn> Columns;
  std::vector<TDetailsNode> Roots;
  bool TreeLines = false;
  int Indent = 18;
  int TreeColumn = 0;       // the column that shows the tree
  bool HeaderMenu = false;  // the user shows and hides columns
  TDetailsPopup Popup = dpNone;
};

// A node's place: the index at each level from the root; empty: no node.
struct TNodePath {
  std::vector<int> Index;
  int Root() const { return Index.empty() ? -1 : Index.front(); }
  int Depth() const { return int(Index.size()); }
  friend bool operator==(const TNodePath&, const TNodePath&) = default;
};

// A command's menu state.
struct TDetailsCommand {
  bool Visible = true;
  bool Enabled = false;
};

// The commands of the list and their states.
struct TDetailsActions {
  TDetailsCommand AddToo, EdiToo, DelItem, SetVahColor, SetDefColor, Copy, Pikenda, Teisenda, ValiSummad;
};

// The panel's state and rules. Made with the data manager (whose current user it reads),
// the system settings (the lock date), the questions and the callbacks of the month window,
// all of which must outlive it.
//
// SetView(view, tab) keeps the view and tab, stores the sub-pane height of the old pair and
// restores the new pair's (through the height hooks and the attached store), keeps the
// activity list's column layout when that list is left, builds the list, sets the visible
// tabs and the shown tab, and chooses the pane. A node focus change (FocusNode) chooses the
// pane again through Post, after the focus change completed.
class TGrDetailsModel {
 public:
  TGrDetailsModel(vix::opf::IOPF& dm, std::shared_ptr<TBOSysSetup> setup, vix::opf::IUserQuestions& questions,
                  const TGrDetailsCallbacks& callbacks);
  ~TGrDetailsModel();
  TGrDetailsModel(const TGrDetailsModel&) = delete;
  TGrDetailsModel& operator=(const TGrDetailsModel&) = delete;

  // The tab kinds in their strip order: "Töötaja" 1, "Vahetus" 4, "Päev" 2, "Summad" 3.
  static constexpr std::array<TDetailsTab, 4> kTabOrder{dtTootaja, dtVahetus, dtPaev, dtSummad};
  static QString TabCaption(TDetailsTab tab);

  TGraafikuVaade View() const { return view_; }
  int Tab() const { return tab_; }
  // The tab strip: which tabs show and which is current.
  bool TabVisible(TDetailsTab tab) const;
  TDetailsTab ShownTab() const { return shownTab_; }
  // The visible tabs' kinds in strip order.
  std::vector<TDetailsTab> VisibleTabs() const;
  // The first of VisibleTabs(); `none` when no tab shows.
  TDetailsTab FirstVisibleTab(TDetailsTab none = dtNone) const;

  void SetView(TGraafikuVaade view, int tab);
  // The user chose the tab of `kind` in the strip.
  void TabChanged(TDetailsTab kind) { SetView(view_, kind); }
  // Refreshes the list for the focused record (by view and tab), the popup and the pane.
  void RefreshDetails();
  // OnRefreshRow(row, date), then RefreshDetails.
  void RowChanged(const vix::opf::IBaseBO& row, vix::TIntDate date);
  // The schedule item of the focused node in gvVahetus or gvSnapshots on the "Päev" tab;
  // nullptr otherwise.
  IBOGraafikuItem GetCurrentItem() const;

  const TDetailsList& List() const { return list_; }
  const TDetailsNode* Node(const TNodePath& path) const;
  TNodePath Focused() const { return focused_; }
  // The node focus changed: kept at once, the pane chosen through Post.
  void FocusNode(const TNodePath& path);
  // The header menu of the activity list: shows or hides the column of `tag`; a width.
  void SetColumnVisible(int tag, bool on);
  void SetColumnWidth(int tag, int width);

  // -- The sub-detail pane
  TSubPaneClass Pane() const { return pane_; }
  // The pane for the current view, tab and focused node.
  TSubPaneClass ChoosePane() const;
  // The calculated variable of the focused "Summad" node or of its parent.
  IBOCalcVariable FocusedCalcVar() const;
  // The hour kind of a focused child of a cvkMinutes or cvkLuusH variable; nullptr otherwise.
  IBOTootundideLiik FocusedHourKind() const;

  // -- Settings
  // The window's settings store: the "H" heights are written into it as views change.
  void AttachStore(std::shared_ptr<vix::lib::ISetupStore> store) { store_ = std::move(store); }
  // "DDGL" read into the column layout / the column layout written as "DDGL".
  void LoadSettings(const vix::lib::ISetupStore& store);
  void SaveSettings(vix::lib::ISetupStore& store);
  const QByteArray& ColumnLayout() const { return columnLayout_; }
  const vix::opf::IAnyBOList& SumList() const { return sumList_; }
  // The user's options "clNN" and "clNP", read at each call: the options dialog changes them.
  std::int32_t NegativeColour() const;
  std::int32_t PositiveColour() const;
  // The user's hour texts (option "TimeFmt"), read at each call: a text built after the
  // options dialog changed them takes the new kind, as the grid does.
  vix::lib::TTimeFormatKind TimeFormat() const;

  // -- Commands (grdetailscmds.cpp)
  TDetailsActions Actions() const;
  // "Lisa tegevus": AddActivity(row, date) for the focused row and date; the row changed
  // afterwards, also when it fails.
  void AddToo();
  // "Muuda": EditItem(item, readOnly) on the current item, read-only unless the schedule
  // may be written on its date; the row changed and the item re-read afterwards, also when
  // the editor fails.
  void EdiToo();
  // "Kustuta": the question with No as the default; Yes deletes the item and changes the row.
  void DelItem();
  // "Kopeeri": CopyDay(shift) for the current shift.
  void Copy();
  // "Määra vahetuse taustavärv" (PickColour preset with the shift's colour; OK saves it) and
  // "Taasta vaikimisi taustavärv" (0x1FFFFFFF saved).
  void SetVahColor();
  void SetDefColor();
  // "Pikenda vahetust": ExtendShift(shift) for the current item's shift when its work type
  // is of kind tlToo or tlVahetus; the shift re-read and the row changed afterwards.
  void Pikenda();
  // "Teisenda": the current item cut into its pieces; each hour-giving piece gets a child of
  // the work type `workTypeId` (31, 36, 37) over its span; the item saved, the row changed.
  void Teisenda(int workTypeId);
  // "Vali Summad": EditOrder over the sum list; a result becomes the sum list and the user's
  // option "SumList".
  void ValiSummad();

  // The shared routines and dialogs the commands call; unset, the command raises
  // vix::Exception "<caption>: waits on ...".
  std::function<void(const vix::opf::IBaseBO& row, vix::TIntDate date)> AddActivity;
  std::function<void(const IBOGraafikuItem& shift)> ExtendShift;
  std::function<void(const IBOGraafikuItem& shift)> CopyDay;
  // The schedule item's editor; false: cancelled.
  std::function<bool(const vix::opf::IBaseBO& item, bool readOnly)> EditItem;
  std::function<bool(std::int32_t& colour)> PickColour;
  std::function<vix::opf::IAnyBOList(const vix::opf::IAnyBOList& list, const vix::opf::IAnyBOList& allowed)> EditOrder;

  // "Today" (the system date when unset).
  std::function<vix::TIntDate()> Today;
  // Runs `call` after the current event (the widget queues it); unset: at once.
  std::function<void(std::function<void()> call)> Post;
  // The sub-pane host's height and the panel's, for the "H" keys; unset: 0.
  std::function<int()> OnGetSubHeight;
  std::function<void(int height)> OnSetSubHeight;
  std::function<int()> OnGetPanelHeight;
  // The widget follows: the list rebuilt or refreshed, the tabs, the pane.
  std::function<void()> OnListChanged;
  std::function<void()> OnTabsChanged;
  std::function<void()> OnPaneChanged;

 private:
  void BuildList();
  void BuildTootaja();
  void BuildSummad();
  void BuildActivities();
  void BuildShiftPaev();
  void BuildShiftSummad();
  void BuildShiftVahetus();
  // The day list reloaded from the focused cell's items; the first node focused (the caller
  // chooses the pane next).
  void ReloadDayList();
  void FillSummadRoots();
  TDetailsNode ActivityNode(const IBOGraafikuItem& item) const;
  QString ActivityText(const IBOGraafikuItem& item, int tag) const;
  void ApplyColumnLayout();
  void KeepColumnLayout();
  // The activity list's columns as the layout stream keeps them.
  TVTHeaderState ColumnHeader() const;
  void SetPane(TSubPaneClass pane);
  void Notify(const std::function<void()>& f) const {
    if (f) f();
  }
  QString Minutes(int minutes) const { return vix::lib::MinutesToText(minutes, TimeFormat()); }
  IGraafikuVahetus FocusedShiftRow() const;
  // The annex of the item's contract valid on its date.
  vix::opf::IBaseBO AnnexOf(const IBOGraafikuItem& item) const;
  // Whether the live schedule may be written on `date`: the right to enter schedules, a
  // date after the lock date that the role may edit today, and the live schedule edited in
  // the view.
  bool MayWrite(vix::TIntDate date) const;
  vix::TIntDate TodayDate() const;
  bool OnPaevTab() const { return shownTab_ == dtPaev; }

  vix::opf::IOPF& dm_;
  std::shared_ptr<TBOSysSetup> setup_;
  vix::opf::IUserQuestions& questions_;
  const TGrDetailsCallbacks& cb_;
  std::shared_ptr<TBOSysUser> user_;
  std::unique_ptr<TUserRights> rights_;
  std::shared_ptr<vix::lib::ISetupStore> store_;
  TGraafikuVaade view_ = gvNone;
  int tab_ = dtNone;
  std::array<bool, 5> tabVisible_{false, true, false, true, false};  // by kind
  TDetailsTab shownTab_ = dtTootaja;
  TDetailsList list_;
  TNodePath focused_;
  TSubPaneClass pane_ = spNone;
  vix::opf::IAnyBOList sumList_;
  QByteArray columnLayout_;
  int depth_ = 0;
};

}  // namespace qor
