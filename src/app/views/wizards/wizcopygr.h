#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "lib/types.h"
#include "model/bofwd.h"
#include "model/enums.h"
#include "opf/bolist.h"
#include "schedule/grgenereerimine.h"
#include "views/monthgrid/monthgridbands.h"
#include "views/wizards/wizardmodel.h"

// The copy-schedule wizard "Kopeeri graafik" without a window: a range of one contract's
// schedule (live or a saved plan) copied day by day onto a contract from a first day, the
// user choosing per row which existing shifts stay and which copies are added, and the
// change saved in one transaction. The widget (shell/wizards/wizcopygr.h) shows what the
// model says. Qt Core only.
namespace qor {

// The wizard's pages in order.
enum TCopyGrPage : int { cgpSetup = 0, cgpConflicts = 1, cgpConfirm = 2 };

// The strategies of "Strateegia", by index.
enum TCopyGrStrategy : int {
  cgsReplace = 0,         // keep off, add on
  cgsPreferExisting = 1,  // keep on; add on for a copy overlapping no existing shift
  cgsPreferNew = 2,       // add on; keep on for an existing shift overlapping no copy
  cgsClear = 3,           // keep off, add off
};

// One row of the day tree: a day, at most one existing shift of the receiving contract and
// at most one copied shift. A day with several shifts has several consecutive rows.
struct TCopyDayRow {
  vix::TIntDate Day = vix::NoDate;
  bool Keep = false;
  bool Add = false;
  IBOGraafikuItem Existing;
  IBOGraafikuItem Copy;
};

// The confirmation page's tabs and one line of its tree (Item nullptr: the day's empty line).
enum TCopyGrConfirmTab : int { cctGraafik = 0, cctLisatavad = 1, cctKustutatavad = 2 };
struct TCopyConfirmLine {
  vix::TIntDate Day = vix::NoDate;
  IBOGraafikuItem Item;
};

// The wizard's state. The environment (data manager, questions and progress, rights, today,
// the lock date) outlives the model. The copies are new live schedule items (class 8) of
// the receiving contract, never the source's objects: a saved plan's items stay where they
// are and their identities never reach the live schedule.
class TCopyGrWizardModel {
 public:
  // Started on `kuupaev` with `annex`'s contract as both the receiving and the source
  // contract (nullptr: none), the schedule itself as the plan and strategy none.
  TCopyGrWizardModel(TWizardEnv env, vix::TIntDate kuupaev, const IBOToolepinguLisa& annex);
  TCopyGrWizardModel(const TCopyGrWizardModel&) = delete;
  TCopyGrWizardModel& operator=(const TCopyGrWizardModel&) = delete;

  static QString Caption() { return QStringLiteral("Kopeeri graafik"); }
  // The four texts of "Strateegia" in index order.
  static const QStringList& StrategyCaptions();

  // -- The setup page -----------------------------------------------------------------------
  // The receiving and the source contract: a contract is kept, anything else clears it.
  void SetGraafikuSaaja(const vix::opf::IBaseBO& saaja);
  void SetGrSourceTL(const vix::opf::IBaseBO& tleping);
  IBOTooleping GraafikuSaaja() const { return saaja_; }
  IBOTooleping GrSource() const { return source_; }
  // The person's full name, ", " and the contract's caption; empty without a contract.
  static QString ContractText(const IBOTooleping& leping);
  // The source plan; nullptr keeps the schedule itself (the reserved plan of identity 2).
  void SetSnapshotName(const IBOSnapshotName& plan);
  IBOSnapshotName SnapshotName() const { return plan_; }
  QString SnapshotText() const;
  // The plan picker's list: the source contract's saved plans of the month of AlgDLoodav,
  // then the schedule itself. A kept plan that is not among them resets the plan to the
  // schedule itself.
  vix::opf::IAnyBOList GetSShotNameList();
  // DEAlgDLoodav, deAlgDSrc and deLopDSrc.
  vix::TIntDate AlgDLoodav() const { return algLoodav_; }
  vix::TIntDate AlgDSrc() const { return algSrc_; }
  vix::TIntDate LopDSrc() const { return lopSrc_; }
  void SetAlgDLoodav(vix::TIntDate day) { algLoodav_ = day; }
  void SetAlgDSrc(vix::TIntDate day) { algSrc_ = day; }
  void SetLopDSrc(vix::TIntDate day) { lopSrc_ = day; }

  // -- Pages ---------------------------------------------------------------------------------
  // The help text of `page` with the buttons' captions for the last one.
  QString PageHelp(int page, const QString& okCaption, const QString& backCaption, const QString& cancelCaption) const;
  // The setup page: both contracts chosen and not the live schedule copied onto itself
  // from the same first day. The conflicts page: some row. The last page: always.
  bool PageIsComplete(int page) const;
  // Whether `page` may be left that way; refusals go through the questions. Leaving the
  // setup page forward: the right to enter schedules, a source range that does not end
  // before it starts (FocusSourceStart is called), then the target range against the lock
  // date and the role's first editable day. Leaving the conflicts page forward builds the
  // change list and refuses an empty one; backwards clears the rows and the strategy.
  bool PageLeaving(int page, bool forward);
  // `page` became current: the conflicts page entered forward builds the rows (strategy
  // cgsReplace applied); the last page shows its first tab.
  void PageShown(int page, bool forward);
  // The last page's OK: the change list saved for the receiving contract in one
  // transaction behind the progress window, "Salvestan...". True: the wizard closes with
  // OK; false: "Operatsioon katkestati!" and it stays (nothing saved).
  bool Finish();

  // -- The conflicts page --------------------------------------------------------------------
  const std::vector<TCopyDayRow>& Rows() const { return rows_; }
  // -1: none chosen.
  int Strategy() const { return strategy_; }
  // Applies the strategy table to every row (-1 and out of range: only kept as none).
  void SetStrategy(int strategy);
  // A click on a row's keep (add) box: toggled when the row has that shift; turning keep on
  // clears add on every row whose copy overlaps that existing shift, turning add on clears
  // keep on every row whose existing shift overlaps that copy (ChecksChanged).
  void ToggleKeep(int row);
  void ToggleAdd(int row);
  // A shift's text "hh:nn .. hh:nn " + its work type's name; empty for nullptr.
  static QString ShiftText(const IBOGraafikuItem& item);
  // The date column's text "ddd d" / the confirmation's "ddd d. mmm".
  static QString DayText(vix::TIntDate day);
  static QString ConfirmDayText(vix::TIntDate day);
  // The colours of a date cell: the user's weekend, shortened-day or holiday colours by the
  // day type of the receiving contract's calendar, from the annex valid that day whose
  // norm-hours method is not suspended; none (kColorNone both) otherwise.
  TGridColors DayColors(vix::TIntDate day);
  // The day type behind DayColors (ptToopaev when no annex counts).
  TPaevaTyyp DayType(vix::TIntDate day);

  // -- The change list and the confirmation ------------------------------------------------
  // Made when the conflicts page is left forward; nullptr before and after going back.
  const IGraafikuMuutusteList& Changes() const { return changes_; }
  int ConfirmTab() const { return confirmTab_; }
  void SetConfirmTab(int tab) { confirmTab_ = tab; }
  // The lines of a tab: "Graafik" per row the copy when added, the existing shift when
  // kept, or the day's empty line; the copies added; the existing shifts deleted.
  std::vector<TCopyConfirmLine> ConfirmLines(int tab) const;

  // Called when the source range ends before it starts (the widget focuses deAlgDSrc).
  std::function<void()> FocusSourceStart;
  // The rows or the strategy (and with it every row's flags) changed.
  std::function<void()> RowsChanged;
  // Only the keep and add flags changed (the rows and their shifts as shown): a list shows
  // them on its items, also from inside the click on a box.
  std::function<void()> ChecksChanged;

 private:
  void BuildRows();
  void PlaceCopies();
  void PlaceExisting();
  void ClearRows();
  bool LeaveSetup();
  bool LeaveConflicts();
  QString TargetRefusal() const;
  void Notify() const;

  TWizardEnv env_;
  IBOTooleping saaja_;
  IBOTooleping source_;
  IBOSnapshotName plan_;
  vix::TIntDate algLoodav_;
  vix::TIntDate algSrc_;
  vix::TIntDate lopSrc_;
  std::vector<TCopyDayRow> rows_;
  int strategy_ = -1;
  IGraafikuMuutusteList changes_;
  int confirmTab_ = cctGraafik;
};

}  // namespace qor
