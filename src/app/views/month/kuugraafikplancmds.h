#pragma once
#include <QString>
#include <functional>
#include <optional>

#include "lib/types.h"
#include "model/bofwd.h"
#include "opf/bolist.h"

namespace vix::opf {
class IOPF;
class IUserQuestions;
}  // namespace vix::opf

// The month window's commands over a whole row and month: confirming and cancelling the
// month's plan, restoring a saved plan, deleting the month's schedule or a saved plan,
// reloading a row, the copy wizard and the plan view. Window-free (Qt Core only): the
// widget shows the items' states and runs the commands; questions and the dialogs of other
// parts come in as hooks.
namespace qor {

class TKuuGraafikWndModel;
class TUserRights;

// What the month-schedule delete question asks, by name: the work shifts and the absences.
struct TDeleteMonthChoice {
  bool Shifts = true;
  bool Absences = false;
};

// A menu item's state.
struct TCommandItem {
  bool Visible = true;
  bool Enabled = true;
  QString Caption;
  int Tag = 0;
};

// Each command acts on the window's focused row and shown month. The handlers check their
// item's rule again and do nothing when it does not hold. Database refusals pass on.
// The window, the data manager and the questions must outlive the commands.
class TKuuGraafikPlanCommands {
 public:
  TKuuGraafikPlanCommands(TKuuGraafikWndModel& wnd, vix::opf::IOPF& dm, vix::opf::IUserQuestions& questions);
  ~TKuuGraafikPlanCommands();

  // "Kustuta graafikust": the contract, the month's first day and the preset boxes; the
  // choice on OK, none on Cancel. Unset: raises "Kustuta graafikust: waits on the delete
  // confirmation dialog".
  std::function<std::optional<TDeleteMonthChoice>(const IBOTooleping& contract, vix::TIntDate firstDay,
                                                  const TDeleteMonthChoice& preset)>
      AskDeleteMonthSchedule;
  // The copy wizard with its start date and annex; true when it saved a change. Unset:
  // raises "Kopeeri graafik: waits on the copy wizard".
  std::function<bool(vix::TIntDate date, const IBOToolepinguLisa& annex)> ShowCopyWizard;
  // Today; unset: the system clock.
  std::function<vix::TIntDate()> Today;

  // ActSetPlaan (pmiPlaan): visible in gvVahetus with a focused row, the plan right and a
  // plan state other than kpoPuudub; "Kinnita graafiku planeering" for kpoKinnitamata,
  // "Tühista graafiku planeering" for the confirmed states; Tag = the state; enabled in an
  // open month.
  TCommandItem PlanItem();
  // Confirms the month's plan (no question) or, after "Kas soovid <name> <year> <month>
  // graafiku planeeringu tühistada?", cancels it; the row redrawn.
  void SetPlaan();
  // ActRestoreSS (pmiRestoreSS) "Taasta planeeringu graafik": visible in gvSnapshots;
  // enabled on a saved plan's row with the right to enter schedules in an open month whose
  // first day the user may edit today.
  TCommandItem RestoreItem();
  // After "Kas soovid planeeringu "<plan>" graafiku taastada?": the plan's month becomes the
  // live schedule, the contract's month caches are dropped, the source refreshed.
  void RestoreSS();
  // ActDelKG (pmiDelKuuGr): "Kustuta kuu graafik" on a row showing the live schedule,
  // "Kustuta planeering" on a saved plan's row; enabled as RestoreItem but on any row.
  TCommandItem DeleteItem();
  // Deletes the month's schedule (see the .cpp) or, after "Kas soovid graafiku planeeringu
  // "<plan>" tühistada?", cancels the saved plan.
  void DelKG();
  // "Värskenda graafikut": the row's month read again from the database, with the row's
  // annex, contract and person (ReloadAnnexes); a row whose annex another user deleted
  // goes (the month window's data read again).
  void ReloadRow();
  // "Kopeeri graafik...": the copy wizard with the focused date and annex; after a saved
  // change the month's data is read again.
  void CopySchedule();
  // "Graafiku planeeringu vaade": the plan view of the focused row's contract.
  void ShowPlaan();

 private:
  const TUserRights& Rights() const;
  IBOToolepinguLisa FocusedAnnex();
  bool MonthOpen();
  bool MayWriteSchedules();
  void DeleteMonth(const IBOToolepinguLisa& annex);
  QString MonthName() const;

  TKuuGraafikWndModel& wnd_;
  vix::opf::IOPF& dm_;
  vix::opf::IUserQuestions& questions_;
  std::unique_ptr<TUserRights> rights_;
};

}  // namespace qor
