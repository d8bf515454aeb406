#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "lib/types.h"
#include "model/bofwd.h"
#include "opf/bolist.h"
#include "opf/filter.h"
#include "opf/progress.h"
#include "schedule/userrights.h"
#include "views/base/filteredit.h"

// The wizards' common state without a window: the stored employee filter, the contract list
// loaded for the wizard's period, its ticks, hidden rows and sorting, the page rules (help
// texts, completeness, the lock and rights checks when the setup page is left) and the
// finish that runs the wizard's work behind a progress window. Each wizard derives it and
// adds its setup values, its confirmation text and its work; the widget
// (shell/wizards/basewizard.h) shows what the model says. Qt Core only.
namespace qor {

class TDataMngrFireBirdUIB;
class TUserRights;

// What a wizard asks of the windows around it: the filter edit's pickers and dialogs, the
// questions, and the progress bar window owned by the wizard.
class IWizardUI : public IFilterEditUI {
 public:
  // Runs `work` behind the progress bar window (IProgressController::Execute): true when it
  // returned without a seen cancel; false after a seen cancel or an error (shown already).
  virtual bool RunWithProgress(const vix::opf::TProgressWork& work) = 0;
  // The ordered choice among `candidates` (by index, captioned by `captions`), the current
  // order in `ordered`: true on OK with the new order there.
  virtual bool PickOrderedSet(const std::vector<bool>& candidates, std::vector<std::uint8_t>& ordered,
                              const QStringList& captions) {
    (void)candidates, (void)ordered, (void)captions;
    return false;
  }
  // An analytics code the user may enter, among those valid on `date`; nullptr when
  // cancelled.
  virtual vix::opf::IBaseBO PickAnalyticsCode(vix::TIntDate date) {
    (void)date;
    return nullptr;
  }
};

// The pages every wizard has, in this order; a wizard may add its own between them.
enum TWizardPage : int { wpSetup = 0, wpItems = 1, wpConfirm = 2 };

// One row of the contract list: an annex valid in the period.
struct TWizardRow {
  IBOToolepinguLisa Lisa;
  QString Eesnimi;
  QString Perenimi;
  QString Tooleping;  // the annex's caption
  bool Checked = false;
  bool Hidden = false;  // a hidden row cannot be ticked
};

// What every wizard takes from the program: the data manager, the UI, the user's rights,
// today and the schedules' lock date (NoDate: none), all outliving the model.
struct TWizardEnv {
  TDataMngrFireBirdUIB& Dm;
  IWizardUI& UI;
  const TUserRights& Rights;
  std::function<QDate()> Today;
  std::function<vix::TIntDate()> LockDate;
};

// The environment of a launch over the session's data manager `dm` (the application's) and
// the user's `rights`: the lock date read from the system settings at each call, `today`.
// Raises vix::Exception "Viisardid vajavad andmebaasi ühendust" when `dm` is not the
// application's or there are no rights yet.
TWizardEnv WizardEnvOver(const std::shared_ptr<vix::opf::IOPF>& dm, const TUserRights* rights, IWizardUI& ui,
                         std::function<QDate()> today);

class TWizardModel {
 public:
  // `filter` (may be nullptr) is the employee filter the list starts from.
  TWizardModel(TWizardEnv env, IBOFilter filter);
  virtual ~TWizardModel();
  TWizardModel(const TWizardModel&) = delete;
  TWizardModel& operator=(const TWizardModel&) = delete;

  // The window's caption.
  virtual QString Caption() const = 0;
  // The wizard's period (day numbers).
  virtual vix::TIntDate PeriodStart() const = 0;
  virtual vix::TIntDate PeriodEnd() const = 0;

  // -- Pages -------------------------------------------------------------------------------
  // The help text of `page`: the contract page "Palun vali töölepingud " (trailing blank),
  // the last page "Kui valitud seaded on õiged siis vajuta nupule \"<ok>\", operatsiooni
  // tühistamiseks vajuta nupule \"<cancel>\"." with the buttons' captions; empty otherwise.
  // Wizards answer their own pages first.
  virtual QString PageHelp(int page, const QString& okCaption, const QString& cancelCaption) const;
  // The contract page is complete with at least one tick; every other page in the base.
  virtual bool PageIsComplete(int page) const;
  // Whether the steps go through `page` (the base: every page).
  virtual bool PageIsUsed(int page) const {
    (void)page;
    return true;
  }
  // Whether `page` may be left that way; a refusal is shown through the questions. The base
  // checks, leaving the setup page forward, LockRefusal() and then RightsRefusal().
  virtual bool PageLeaving(int page, bool forward);
  // `page` became current: entering the contract page forward reloads the list for the
  // current period (SetFilter again); backwards it keeps the list and its ticks.
  virtual void PageShown(int page, bool forward);
  // The last page's OK: DoFinalProccessing behind a progress window. True: the wizard closes
  // with OK. False (a cancel the work saw, or an error): "Operatsioon katkestati!" as an
  // information, and the wizard stays on its last page.
  bool Finish();

  // The refusal of a period reaching into the locked schedules; empty when allowed.
  virtual QString LockRefusal() const = 0;
  // The refusal of a period the role may not edit today: "Sinu roll ei luba muuta
  // graafikuid enne kuupäeva " + the first allowed day "dd.mm.yyyy" + "."; empty when the
  // wizard writes no live schedule (WritesLiveSchedule) or the role allows it.
  QString RightsRefusal() const;

  // -- The filter and the contract list -----------------------------------------------------
  TFilterEditModel& FilterEdit() { return *filterEdit_; }
  IBOFilter Filter() const { return filter_; }
  // The filter's query restricted to the period (nullptr without a filter).
  const vix::opf::IFilterPtr& Query() const { return query_; }
  // Takes `filter` (nullptr: no filter, an empty list), makes its query for the period and
  // loads the list behind a progress window; then, when the filter has parameters, asks
  // them and on OK loads the list again.
  void SetFilter(const IBOFilter& filter);
  // Loads the list: "Töölepingute kontroll...", the rows emptied, the query executed for the
  // period and turned into the annexes valid in it, the step count, then each row made in
  // order (InitRow: its annex, no tick, the annex's caption as the progress text and one
  // step); a cancel seen between rows leaves the list empty. `indicator` may be nullptr.
  // Errors pass on with the list empty.
  bool ReloadTLLList(vix::opf::IProgressIndicator* indicator);

  const std::vector<TWizardRow>& Rows() const { return rows_; }
  // Ticks or clears a row (ChecksChanged); a hidden row stays clear. Out of range does
  // nothing.
  void SetChecked(int row, bool checked);
  // "Vali kõik" (true) and "Tühista kõik" (false): every row that is not hidden
  // (ChecksChanged).
  void SetAllChecked(bool checked);
  // The ticked rows' annexes in list order.
  std::vector<IBOToolepinguLisa> GetCheckedLepingulisad() const;
  // Their contracts, each once, in the order met.
  std::vector<IBOTooleping> GetCheckedLepingud() const;

  // The columns "Eesnimi", "Perenimi", "Tööleping": a click on a header sorts by it; the
  // sorted column again toggles the direction, another keeps it. Texts compare without
  // regard to case (Estonian letters too). -1: not sorted.
  enum TColumn { colEesnimi = 0, colPerenimi = 1, colTooleping = 2 };
  void SortBy(int column);
  int SortColumn() const { return sortColumn_; }
  bool SortAscending() const { return ascending_; }

  // The list changed (rows or order, ticks with them); the filter edit's text changed.
  std::function<void()> RowsChanged;
  // Only ticks changed: the rows, their order and texts are those shown, so a list shows
  // the ticks on its items as they are. Runs inside the check box's own change (a click or
  // Space on a row), where the list must not delete its items.
  std::function<void()> ChecksChanged;

 protected:
  // The wizard's work; the result is not what the finish tests (see Finish).
  virtual bool DoFinalProccessing(vix::opf::IProgressIndicator& indicator) = 0;
  // Makes a row (the base fills the texts); a wizard may hide it afterwards.
  virtual void InitRow(TWizardRow& row);
  // Called by ReloadTLLList with the annexes about to become rows (none without a query)
  // before the first InitRow: a wizard reads what its rows ask of all of them together.
  virtual void PrepareRows(const std::vector<IBOToolepinguLisa>& annexes) { (void)annexes; }
  // Orders the rows just loaded, before a header's sorting (the base keeps the query's).
  virtual void OrderLoadedRows(std::vector<TWizardRow>& rows) { (void)rows; }
  // Whether the work writes the live schedule (the role's day limit applies).
  virtual bool WritesLiveSchedule() const { return false; }
  // The year and month of PeriodStart.
  int Aasta() const;
  int Kuu() const;
  void NotifyRows() { CallIfSet(RowsChanged); }
  void NotifyChecks() { CallIfSet(ChecksChanged); }
  // The plan names by Name without the identities in `except`.
  vix::opf::IAnyBOList PlanNames(const std::vector<vix::TBOID>& except) const;
  // The plan name of identity 1.
  IBOSnapshotName DefaultPlan() const;

  TWizardEnv env_;

 private:
  class TFilterEdit;
  void sortRows();
  // Whether the last run of the query read the annexes' contracts and persons itself.
  bool JoinedNames() const;
  void LoadPersonsOf(const vix::opf::IAnyBOList& annexes);

  IBOFilter filter_;
  vix::opf::IFilterPtr query_;
  std::unique_ptr<TFilterEditModel> filterEdit_;
  std::vector<TWizardRow> rows_;
  int sortColumn_ = -1;
  bool ascending_ = true;
};

// A wizard over one calendar month: the month (1..12, 0 none) and the year; the lock check
// "Ei saa <year> aasta <month name> andmeid muuta kuna graafikud on lukus kuni kuupäevani
// <lock date "dd. mmmm yyyy.">" refuses a month whose first day is not after the lock date.
class TKuuWizardModel : public TWizardModel {
 public:
  // The month of `alates` (NoDate: today's month).
  TKuuWizardModel(TWizardEnv env, IBOFilter filter, vix::TIntDate alates);
  int GetAasta() const { return aasta_; }
  int GetKuu() const { return kuu_; }
  void SetAasta(int aasta) { aasta_ = aasta; }
  void SetKuu(int kuu) { kuu_ = kuu; }
  // The twelve long month names of the Estonian format settings.
  static QStringList MonthNames();
  vix::TIntDate PeriodStart() const override;
  vix::TIntDate PeriodEnd() const override;
  bool PageIsComplete(int page) const override;
  QString LockRefusal() const override;

 private:
  int aasta_;
  int kuu_;
};

// A wizard over a date range; the lock check "Ei saa perioodi \"<range>\" andmeid muuta
// kuna graafikud on lukus kuni kuupäevani <lock date>".
class TDateRngWizardModel : public TWizardModel {
 public:
  TDateRngWizardModel(TWizardEnv env, IBOFilter filter, vix::TIntDate alates, vix::TIntDate kuni);
  void SetAlates(vix::TIntDate day) { alates_ = day; }
  void SetKuni(vix::TIntDate day) { kuni_ = day; }
  vix::TIntDate PeriodStart() const override { return alates_; }
  vix::TIntDate PeriodEnd() const override { return kuni_; }
  QString LockRefusal() const override;

 protected:
  // Both days set, the end not before the start.
  bool RangeIsSet() const { return alates_ != vix::NoDate && kuni_ != vix::NoDate && kuni_ >= alates_; }

 private:
  vix::TIntDate alates_;
  vix::TIntDate kuni_;
};

// A wizard over one day (the period's first and last); the lock check DayLockRefusal.
class TDayWizardModel : public TWizardModel {
 public:
  // On `kuupaev` (NoDate: today).
  TDayWizardModel(TWizardEnv env, IBOFilter filter, vix::TIntDate kuupaev);
  vix::TIntDate Kuupaev() const { return kuupaev_; }
  void SetKuupaev(vix::TIntDate day) { kuupaev_ = day; }
  vix::TIntDate PeriodStart() const override { return kuupaev_; }
  vix::TIntDate PeriodEnd() const override { return kuupaev_; }
  // "Ei saa <date dd. mmmm yyyy> andmeid muuta kuna graafikud on lukus kuni kuupäevani
  // <lock dd. mmmm yyyy.>" for a date on or before the lock date; empty otherwise.
  QString LockRefusal() const override;

 private:
  vix::TIntDate kuupaev_;
};

// The lock refusals as texts (also for tests): empty when `periodStart` is after `lockDate`
// (or there is no lock date).
QString MonthLockRefusal(int aasta, int kuu, vix::TIntDate lockDate);
QString RangeLockRefusal(vix::TIntDate alates, vix::TIntDate kuni, vix::TIntDate lockDate);
// The lock refusal of a wizard over one day: "Ei saa <day dd. mmmm yyyy> andmeid muuta kuna
// graafikud on lukus kuni kuupäevani <lock dd. mmmm yyyy.>"; empty without a day.
QString DayLockRefusal(vix::TIntDate day, vix::TIntDate lockDate);
// The role's refusals (RoleDayRefusal, DaysBackRefusal, NoScheduleRightRefusal) are the
// rights' own (schedule/userrights.h).

}  // namespace qor
