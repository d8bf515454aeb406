#pragma once
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "lib/types.h"
#include "model/bofwd.h"
#include "opf/bolist.h"
#include "schedule/userrights.h"
#include "views/month/kuugraafikitemmenus.h"

namespace vix::opf {
class IOPF;
class IUserQuestions;
}  // namespace vix::opf

// The month window's commands on one row's schedule on one date: opening a day's item or
// absence, the employee card, adding an activity, an absence period or an absence activity,
// a typical day, a template schedule, running an entry routine, extending a shift, deleting
// an item or an absence, extra pay and shift colours. Window-free (Qt Core only): editors
// come from the editor registry, the auto-completer, the pickers and the colour dialog are
// hooks; questions go through the questions interface.
namespace qor {

class IAutoCompleteGraafik;
class TBOSysSetup;
class TKuuGraafikWndModel;

// The item that repeats the last typical day or absence activity added from a menu.
struct TQuickPick {
  enum TKind { qpNone, qpTyyppaev, qpPuudumine };
  TKind Kind = qpNone;
  int Tag = 0;      // the typical day's or the work type's identity
  QString Caption;  // "Lisa " + the name in double quotes
};

// Every command acts on the window's focused row and date and does nothing without them.
// Each writing command checks its rule again in its handler (a shortcut outlives a freed
// menu item): the governing right (GraafikuSisestamine; for extra pay
// LisatasudeSisestamine), every date it writes after the lock date and editable by the
// role today (CanEditDate), and a row showing the live schedule. Database refusals of the
// writes are shown through ReportDatabaseError; other errors pass on. The window, the data
// manager, the system settings and the questions must outlive the commands.
class TKuuGraafikItemCommands {
 public:
  // `rights`: the user's rights; none: those of the data manager's current user (a manager
  // without one raises vix::Exception "No current user"). `setup` gives the lock date.
  TKuuGraafikItemCommands(TKuuGraafikWndModel& wnd, vix::opf::IOPF& dm, vix::opf::IUserQuestions& questions,
                          std::shared_ptr<TBOSysSetup> setup, std::optional<TUserRights> rights = std::nullopt);
  ~TKuuGraafikItemCommands();
  TKuuGraafikItemCommands(const TKuuGraafikItemCommands&) = delete;
  TKuuGraafikItemCommands& operator=(const TKuuGraafikItemCommands&) = delete;

  // Today; unset: the system clock.
  std::function<vix::TIntDate()> Today;
  // The program's auto-completer; unset or answering nullptr: the commands that need it are
  // disabled.
  std::function<IAutoCompleteGraafik*()> AutoComplete;
  // The typical-day picker (class 11); nullptr: cancelled. Unset: "Vali tüüppäev..." raises
  // "Vali tüüppäev...: waits on the typical day picker".
  std::function<vix::opf::IBaseBO()> PickTyyppaev;
  // The colour dialog preset with a TColor; the chosen TColor, none on Cancel. Unset:
  // "Määra taustavärv" raises "Määra taustavärv: waits on the colour dialog".
  std::function<std::optional<std::int32_t>(std::int32_t color)> ChooseColor;
  // Told when the quick pick changes.
  std::function<void()> OnQuickPickChanged;

  // -- Enabling (the actions' and menu items' rules; the handlers check them again)
  // The focused row shows the live schedule: an annex row of gvVahetus, or the live row of
  // an annex in gvSnapshots.
  bool ShowsLiveSchedule();
  // The schedule right, a live row, and `date` after the lock date and editable today.
  bool MayWriteDate(vix::TIntDate date);
  // ActAddToo, the Insert key: MayWriteDate(focused date) and the item editor and the
  // auto-completer exist.
  bool CanAddItem();
  // Typical days, templates, absence periods and activities: MayWriteDate(focused date).
  bool CanAddSchedule();
  // ActDelToo, the Delete key and the cut: the schedule right; gvVahetus or gvSnapshots; a
  // live row; exactly one item on the focused date; that item's date writable
  // (MayWriteDate).
  bool CanDeleteItems();
  // ActPikenda: gvVahetus, exactly one item whose date is writable, a shift of kind tlToo
  // or tlVahetus, and the item editor.
  bool CanExtend();
  // ActAddLisatasu: the extra-pay right, a live row and a focused date after the lock date
  // and editable today, the extra-pay editor and the auto-completer.
  bool CanAddLisatasu();
  // ActSetBkColor (pmiMarkVah): exactly one item whose date is writable.
  bool CanSetColor();
  // pmiCancelVahBkC: at least one item, every one's date writable.
  bool CanResetColor();
  // A routine action: gvVahetus, a day column focused, `gridFocused`, the focused date
  // writable and the auto-completer.
  bool CanRunRoutine(bool gridFocused);
  // Every rule above in one pass, as the window enables its actions and menu items after
  // each focus change and command: today is read once for all of them.
  struct TStates {
    bool AddItem = false, AddSchedule = false, Extend = false, AddLisatasu = false, SetColor = false,
         ResetColor = false, DeleteItems = false, RunRoutine = false;
  };
  TStates States(bool gridFocused);

  // -- Commands
  // Double click on a day cell: on a live row with exactly one item, its vacation or sick
  // leave (a vacation or sick-leave item covered by one) in its editor, else the item in
  // the item editor; read-only unless MayWriteDate(the item's date). A cancelled edit reads
  // the object again. The row is redrawn.
  void OpenDayItem();
  // "Töötaja kaart" and a double click on an employee cell: the row's person in its editor;
  // afterwards the rows are read again from the filter (RefreshGrid), so what the card
  // changed shows and the user's place stays.
  void EmployeeCard();
  // ActAddToo: the add-activity command (AddGrItem), then the quick pick goes.
  void AddToo();
  // "Lisa Puhkus" (`vacation`) and "Lisa Haigus": see the .cpp.
  void AddAbsencePeriod(bool vacation);
  // An item of "Lisa Puudumine": a whole-day item of the work type saved; the quick pick.
  void AddAbsenceActivity(vix::TBOID workTypeID);
  // ActAddTyypP "Vali tüüppäev...": the picker, then AddTyyppaev.
  void ChooseTyyppaev();
  // An item of the typical-day menu: the typical day by identity (nothing when gone).
  void AddTyyppaevByID(vix::TBOID id);
  void AddTyyppaev(const IBOTyyppaev& tyyppaev);
  // An item of the template menu: the template by identity from cycle day `day` (1-based).
  void CreateFromTemplate(vix::TBOID templateID, int day);
  // A routine action: the user's routine by identity run for the row and date.
  void RunRoutine(vix::TBOID routineID, bool gridFocused);
  // ActPikenda.
  void Pikenda();
  // ActDelToo: the item or its absence, read first as the database holds it now (one
  // another user deleted raises vix::opf::EOPFRowGoneError, nothing asked), deleted after
  // the question (default No).
  void DelToo();
  // ActAddLisatasu.
  void AddLisatasu();
  // ActSetBkColor and "Taasta vaikimisi taustavärv".
  void SetItemColour();
  void ResetItemColour();

  // After a command of the window met an object whose row another user deleted
  // (vix::opf::GoneObjectOf): a schedule item or an absence has the focused contract's shown
  // month read again (ReadShownMonthAgain) and redrawn; anything else (an annex, contract or
  // person of the rows) has every row read again (ReloadData), so the rows of annexes that
  // are gone leave the grid.
  void DropGone(const vix::opf::IBaseBO& bo);
  // When the focused row's annex has no row any more (another user deleted it, or its
  // contract or person) raises vix::opf::EOPFRowGoneError, for the contract, named as the row
  // showed it, when that is gone too, else for the annex (vix::opf::IsRowGone, one read of
  // the annex's row: the shown objects stay as they are).
  void RaiseIfFocusedRowGone();
  // Every command of the window on the focused row (the item, plan, clipboard and employee
  // commands) runs through here: RaiseIfFocusedRowGone first, so that no command acts on,
  // or opens a dialog for, a row that is gone, and no rule of the command blames the user
  // for it; then `run`, and when it fails otherwise (a save refused by the database, the
  // row deleted while a dialog of the command was open) RaiseIfFocusedRowGone in place of
  // the failure.
  void RunOnFocusedRow(const std::function<void()>& run);

  // -- Menus
  const TQuickPick& QuickPick() const { return quickPick_; }
  // The quick pick item's click: its command again on the focused cell.
  void RunQuickPick();
  // The typical-day menu of the user's list and options (BuildTyyppaevMenuItems); empty
  // without the schedule right or a list.
  std::vector<TMenuNode> TyyppaevMenu();
  // The template menu of the user's list (BuildTemplateMenuItems); empty without the
  // schedule right or a list.
  std::vector<TMenuNode> TemplateMenu();
  // The items of "Lisa Puudumine": the work types of kind tlPuudumine by name (Tag = the
  // identity); empty without the schedule right.
  std::vector<TMenuNode> AbsenceActivityItems();
  // The user's routines as actions (caption, hot key word, identity); none without the
  // schedule right.
  struct TRoutineAction {
    QString Caption;
    std::uint16_t HotKey = 0;
    vix::TBOID Tag = 0;
  };
  std::vector<TRoutineAction> RoutineActions();

 private:
  const TUserRights& Rights() const { return *rights_; }
  vix::TIntDate TodayDate() const;
  vix::TIntDate LockDate() const;
  IBOToolepinguLisa FocusedAnnex();
  IBOTooleping FocusedContract();
  vix::TIntDate FocusedDate();
  IBOGraafikuItem SingleItem();
  IAutoCompleteGraafik* Completer();
  void SetQuickPick(TQuickPick pick);
  // The focused contract's rows redrawn (their values only).
  void Redraw();
  // Runs a save; a refusal is shown (false), other errors pass on. After a save refused for
  // another user's change the focused contract's shown month is read again
  // (ReadShownMonthAgain), so the grid shows what the database holds.
  bool SaveShowingRefusal(const std::function<void()>& save);
  // The items of the focused contract's shown month that hold unsaved changes (and no
  // editor shows) read their rows again, and the month's caches are emptied.
  void ReadShownMonthAgain();

  TKuuGraafikWndModel& wnd_;
  vix::opf::IOPF& dm_;
  vix::opf::IUserQuestions& questions_;
  std::shared_ptr<TBOSysSetup> setup_;
  std::unique_ptr<TUserRights> rights_;
  TQuickPick quickPick_;
  std::optional<vix::TIntDate> passToday_;  // today within States, read once
};

}  // namespace qor
