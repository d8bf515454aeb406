#pragma once
#include <functional>

#include "lib/types.h"
#include "model/bofwd.h"
#include "model/strconstee.h"
#include "opf/filter.h"
#include "views/month/groupbymenu.h"

// The seam between the main window and the month schedule window it embeds, without a
// window: what the main window asks of the month window. The shell makes the widget that
// shows the month window and hands the main window this side of it.
namespace qor {

class IKuuGraafikWnd {
 public:
  virtual ~IKuuGraafikWnd() = default;

  // The month shown (year, month 1..12).
  virtual void SetMonth(int year, int month) = 0;
  // The employee filter whose rows the month shows (nullptr: none); refreshes the grid.
  virtual void SetFilter(IBOFilter filter) = 0;
  virtual IBOFilter GetFilter() = 0;
  // The parameters of the shown filter (empty without a filter or parameters); a value set
  // into one is what the next refresh of the grid shows.
  virtual vix::opf::TFilterParameterList GetFilterParams() = 0;

  virtual TGraafikuVaade GetViewKind() = 0;
  virtual TGrDayInfo GetDayInfo() = 0;
  // Both at once (restoring settings), or one by one (menu commands). Each calls
  // OnGridChanged afterwards.
  virtual void ApplyView(TGraafikuVaade view, TGrDayInfo dayInfo) = 0;
  virtual void ShowView(TGraafikuVaade view) = 0;
  virtual void SetDayInfo(TGrDayInfo dayInfo) = 0;

  // Reloads the rows of the shown filter and month; calls OnGridChanged.
  virtual void RefreshGrid() = 0;
  // Has the rows' data read again from the database; calls OnGridChanged afterwards, so
  // what follows the grid shows the data read.
  virtual void ReloadData() = 0;
  // Whether the month's schedules may no longer change (IsMonthLockedBy with the system
  // settings' lock date); the month window's editors follow it.
  virtual bool IsMonthLocked() = 0;
  // The keyboard focus to the grid's current cell when the grid can take it (ActFocGr,
  // Ctrl+G; the main window's Escape from its own fields). A window without a grid does
  // nothing.
  virtual void FocusGrid();

  // Takes the user's options anew (after the options dialog's OK).
  virtual void ApplyUserOptions() = 0;
  // Writes the month window's own settings (its views' layouts) into the settings store,
  // before the user is saved at shutdown.
  virtual void StoreSettings() = 0;
  // The layout switch: off until the main window has been shown; while on, switching views
  // first keeps the old view's layout.
  virtual void SetLayoutSaving(bool on) = 0;
  // Rebuilt after the register windows of entry routines and of typical days close.
  virtual void BuildRoutineActions() = 0;
  virtual void BuildTyyppaevMenu() = 0;
  // Export mode around saving the grid to a file: on, the day and sum columns show their
  // export texts and colours; off, their usual texts come back.
  virtual void PrepareForExport(bool on) = 0;
  // "Salvesta ekraan": the grid written to `fileName` as the save dialog's filter index
  // (from 1) says; answers the message to show.
  virtual QString SaveScreen(const QString& fileName, int filterIndex) = 0;
  // "Märgista töötajad" (ActMargistus "Märgista..."): the markings manager over the active
  // markings, which the window then applies; only in gvVahetus. A window without markings
  // raises "Märgistused: waits on the markings manager".
  virtual void ShowMarkings();

  // The main window's "Grupeeri" menu (mmiGroupBy) of the current view; a window without
  // groupings answers an empty menu.
  virtual TGroupByMenu GroupByMenu();
  // Runs an item of GroupByMenu (or the menu item itself when the menu RunsCreate, as
  // gbmCreate). A window without groupings raises "Grupeeri: waits on the month window's
  // groupings".
  virtual void RunGroupByItem(TGroupByMenuKind kind, int tag);
  // "Grupeeri veeru järgi..." (ActGroupBy, mmiGroubByCol) and "Tühista grupeering"
  // (mmiGroupByNone); both act only in gvVahetus. Without groupings they raise as above.
  virtual void ChooseGroupColumns();
  virtual void GroupByNone();
  // After the user's groupings were edited in their register (the main window, when
  // "Grupeeringud" closed): the named grouping applied in gvVahetus is read again as the
  // database holds it, its subgroups' names and members shown; one deleted meanwhile is no
  // longer applied. A window without groupings does nothing.
  virtual void ReadGroupingAgain();

  // Called after each change of view kind or day-cell mode, after each refresh and after
  // each reload of the data.
  std::function<void()> OnGridChanged;
  // Called after the user's own groupings changed (a named grouping was saved).
  std::function<void()> OnGroupingsChanged;
};

// A month is locked when the schedule lock date is on or after its first day: with the lock
// date 01.04.2024, April 2024 and every month before it are locked, May 2024 is not. No
// lock date (vix::NoDate) locks nothing.
bool IsMonthLockedBy(int year, int month, vix::TIntDate lockDate);

}  // namespace qor
