#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "lib/types.h"
#include "opf/questions.h"
#include "schedule/userrights.h"
#include "views/base/editrunner.h"
#include "views/schedule/autocompletegr.h"

// The schedule auto-completer of the program: the logged-in user's entry defaults applied
// to new schedule items and extra pays, typical days laid into a day and entry routines
// run for a contract and a day. Qt Core only: the one window step of a routine (the
// schedule activity dialog for each new item) comes in as a callback.
namespace qor {

class TDataMngrFireBirdUIB;
class TBOSysUser;
class TVIXFBUIBDB;

// Shows the schedule activity dialog for `item`, a new item of an entry routine, with the
// routine's activity `template` attached; true on OK (the step may save the item itself).
using TEditNewGrItemStep = std::function<bool(const IBOGraafikuItem& item, const IBOSisestusRutiiniToo& routineItem)>;

// The norm day of an annex in minutes: `koormus` (fixed point, 1/10000) times
// `normpaevaH` minutes, rounded half to even (Koormus 5000 of 481 minutes is 240).
std::int32_t NormToopaev(vix::Currency koormus, std::int32_t normpaevaH);

// The auto-completer over a data manager for one user. It reads the user's entry defaults
// once (GetTooDefaults) and keeps that object: the entry-defaults dialog edits the same
// object, so the next call sees its changes. The user's allowed subunits are the user
// object's list; only "exactly one" changes anything. User-interface thread only.
class TAutoCompleteGraafik : public IAutoCompleteGraafik {
 public:
  // `rights` are the user's (the role's, as the main window read them at login);
  // `editStep` is asked for every item an entry routine builds (ExecRutiin); without one
  // ExecRutiin raises the "waits on" error of the activity dialog.
  TAutoCompleteGraafik(std::shared_ptr<TDataMngrFireBirdUIB> dm, std::shared_ptr<TBOSysUser> user,
                       const TUserRights& rights, TEditNewGrItemStep editStep);
  ~TAutoCompleteGraafik() override;
  TAutoCompleteGraafik(const TAutoCompleteGraafik&) = delete;
  TAutoCompleteGraafik& operator=(const TAutoCompleteGraafik&) = delete;

  // The user's stored defaults (the first row of the user), else a new record of the
  // user; read on the first call only. With exactly one allowed subunit the record gets
  // that subunit and YksusFlag ggpfReplace in memory (saved only when the user saves the
  // record). Database errors pass on and nothing is kept.
  IBOTooDefaultSetup GetTooDefaults() override;
  // False for nullptr or the item's own kind (nothing changes). Otherwise the kind is set,
  // its codes added, its pay type taken when the item has none, then the defaults' pay
  // type by TasuFlag; whole-day kinds give 0..1440 and clear subunit, pay type and codes,
  // a shift kind gives its own times, the clock-change kinds (32, 33) 03:00 for 60
  // minutes; a kind giving hours takes the user's only subunit. True.
  bool ApplyTooliik(const IBOGraafikuItem& item, const IBOTooliik& tooliik) override;
  // A new item of the contract on the day with the defaults' kind, times, the kind's pay
  // type, the defaults' pay type by TasuFlag, codes unless AnalFlag is ggpfIgnore,
  // subunit unless YksusFlag is ggpfIgnore, and the only allowed subunit over all.
  IBOGraafikuItem NewGrItem(const IBOTooleping& leping, vix::TIntDate kuupaev) override;
  // nullptr without the right to enter extra pays. Tunnid = the contract's worked minutes
  // of the day; subunit by YksusFlag, the only allowed subunit over it; with the user
  // option "AutoTLAnal" the codes of the day's items (last to first, children after
  // their item).
  IBOLisatasu NewLisatasu(const IBOTooleping& leping, vix::TIntDate kuupaev) override;
  std::shared_ptr<TGenereeritudGraafik> GenerateFromTyyppaev(const IBOTyyppaev& tyyppaev,
                                                             vix::TIntDate kuupaev) override;
  // Empty without the right to enter extra pays.
  vix::opf::IBOList<TBOLisatasu> LisatasudFromTyyppaev(const IBOTyyppaev& tyyppaev, const IBOTooleping& leping,
                                                       vix::TIntDate kuupaev) override;
  // nullptr (nothing made) when no annex of the contract is valid on the day or it is
  // suspended (nhmPeatatud). Each activity of the routine, by zOrder, becomes a new item
  // placed by its start and end rules (an activity a rule cannot place is skipped), then
  // goes through the edit step: OK appends it to the answer (saved when still new),
  // Cancel drops it. Errors pass on; the items saved before stay saved. The lock date and
  // the days-back limit are the caller's to check.
  std::shared_ptr<TGenereeritudGraafik> ExecRutiin(const IBOSisestusRutiin& rutiin, const IBOTooleping& leping,
                                                   vix::TIntDate kuupaev) override;

  const TUserRights& Rights() const { return rights_; }

 private:
  class TRoutineRun;

  // The user's only allowed subunit; nullptr unless there is exactly one.
  IBOAllyksus OnlyAllyksus();
  // The defaults' pay type by TasuFlag (ggpfDefault: when the item has none; ggpfReplace:
  // always, nullptr too).
  void ApplyTasuFlag(TBOGraafikuItem& item);

  std::shared_ptr<TDataMngrFireBirdUIB> dm_;
  std::shared_ptr<TBOSysUser> user_;
  TUserRights rights_;
  TEditNewGrItemStep editStep_;
  IBOTooDefaultSetup defaults_;
};

// The program's auto-completer for the user logged in on `connection` with `rights`: the
// routines' activity step is the schedule activity dialog's edit of a new item
// (EditNewGrItem with the core context's editor of class 8, errors shown through
// `questions`); without that editor or once the data manager is gone the step raises
// "Graafiku tegevuse aken ei ole veel programmi lisatud.".
std::shared_ptr<IAutoCompleteGraafik> MakeProgramAutoComplete(TVIXFBUIBDB& connection, const TUserRights& rights,
                                                              std::function<vix::opf::IUserQuestions&()> questions);

// The summary of the auto-completer's entry defaults (the status bar's text).
QString EntryDefaultsText(IAutoCompleteGraafik& autoComplete);

// The auto-completer's entry-defaults record edited by `editor` (class 42) and saved on OK:
// the record's summary after OK, nullopt after Cancel.
std::optional<QString> EditEntryDefaults(IAutoCompleteGraafik& autoComplete, const TBOEditorClass& editor,
                                         const TEditContext& context);

}  // namespace qor
