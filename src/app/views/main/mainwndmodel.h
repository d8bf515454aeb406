#pragma once
#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "model/strconstee.h"
#include "views/main/mainmenu.h"
#include "views/main/mainwndfilter.h"

namespace vix::lib {
class ISetupStore;
}
namespace vix::opf {
class IOPF;
}

// The main window without a window: its state, rules and commands. The widget
// (shell/main/fqormainwnd.h) builds the menus and bars, shows what this model says and hands
// the user's choices to it.
namespace qor {

class IKuuGraafikWnd;
class IMainWndUI;
class TBOSysSetup;
class TCurrentUser;
class TDataMngrFireBirdUIB;
class TVIXFBUIBDB;

// Where the main window's time comes from. Unset members: the system's date and a steady
// clock started with the model.
struct TMainWndClock {
  std::function<QDate()> Today;
  TIdleExit::TClock Elapsed;  // milliseconds
};

// Which view and day-cell actions the window shows, by the month window's view kind and
// cell mode.
struct TMainWndViewActions {
  bool ShiftCells = false;      // "Kuupäeva töötunnid", "Vahetuse nimi" and both time modes
  bool CountedCells = false;    // "Vahetuse töötunnid" and the count mode
  QString CountCaption;         // the count mode's caption by view
  bool DayInfoEnabled = false;  // "Päeva info"
  TGraafikuVaade CheckedView = gvNone;
  TGrDayInfo CheckedDayInfo = gdiATooH;
  bool GroupByNoneEnabled = false;     // "Tühista grupeering"
  bool GroupByColumnsEnabled = false;  // "Grupeeri veeru järgi..."
};

// The system settings of the connection's data manager; nullptr without a connection or a
// data manager (the main window then closes itself).
std::shared_ptr<TBOSysSetup> SystemSetupOf(const std::shared_ptr<TVIXFBUIBDB>& connection);

class TMainWndModel {
 public:
  // Keeps the connection, whose data manager must exist (vix::Exception "The main window
  // needs a data manager" otherwise), and reads the system settings and the logged-in user.
  // The month window and the UI outlive the model.
  TMainWndModel(std::shared_ptr<TVIXFBUIBDB> connection, IKuuGraafikWnd& month, IMainWndUI& ui,
                TMainWndClock clock = {});
  ~TMainWndModel();
  TMainWndModel(const TMainWndModel&) = delete;
  TMainWndModel& operator=(const TMainWndModel&) = delete;

  TVIXFBUIBDB& Connection() const { return *connection_; }
  TDataMngrFireBirdUIB& DataManager() const { return *dm_; }
  std::shared_ptr<vix::opf::IOPF> SharedDataManager() const;
  TBOSysSetup& Setup() const { return *setup_; }
  TCurrentUser& User() const { return *user_; }
  IKuuGraafikWnd& Month() const { return month_; }
  IMainWndUI& UI() const { return ui_; }
  TMainWndFilter& Filter() { return filter_; }
  TIdleExit& Idle() { return idle_; }

  // The month shown: the truth the selectors show. SetCurMonth hands it to the month window
  // and calls MonthChanged; PrevMonth and NextMonth step over year ends.
  TYearMonth GetCurMonth() const { return curMonth_; }
  void SetCurMonth(int year, int month);
  void PrevMonth();
  void NextMonth();
  // "Otsi töölepingut" (Ctrl+A): the quick search of annexes with the plan choice; the filter
  // it gives becomes the month's filter, nothing changes without one.
  void FindTLep();
  // The month again to the month window (after the lock date changed; its refusal is shown)
  // and MonthChanged.
  void CurMonthChanged();
  // Today's month by the clock; "Vaade"'s item for it is shown only while another month is
  // shown, captioned by the month's long name, a blank and the year ("aprill 2024").
  TYearMonth TodayMonth() const;
  QDate Today() const;
  bool IsTodayItemVisible() const { return curMonth_ != TodayMonth(); }
  QString TodayItemCaption() const;
  // The status bar's lock mark: the shown month is locked by the system settings' lock date
  // (IsMonthLockedBy).
  bool IsMonthLocked() const;

  // The month window's view and cell mode and what the window shows for them.
  TMainWndViewActions ViewActions() const;
  // A view action: the view shown (unless it is the current one), then ViewChanged.
  void ChooseView(TGraafikuVaade view);
  void ChooseDayInfo(TGrDayInfo dayInfo);

  // Before the first show: today's month, and the view ("Vaade", default gvVahetus) and cell
  // mode ("DayInf", default gdiATooH) of the store, out-of-range values clamped; a stored
  // view the month window refuses (one not in it yet) gives gvVahetus.
  void LoadSettings(const vix::lib::ISetupStore& store);
  // The filter (TMainWndFilter::Save; its errors are shown and the rest is written), "DayInf"
  // and "Vaade".
  void SaveSettings(vix::lib::ISetupStore& store);
  // After the first show: the stored filter or the user's own (`store` may be nullptr), and
  // the month window's layout saving on.
  void AfterFirstShow(vix::lib::ISetupStore* store);

  // The user's entry defaults as the status bar shows them.
  const QString& DefaultsText() const { return defaultsText_; }
  void SetDefaultsText(const QString& text);

  // Runs the command of the main menu's item `name` (nothing for an unknown name or an item
  // driven by its own action). Errors pass on (the window shows them).
  void RunMenuItem(const QString& name);

  // The wizards of "Tegevused" and the exports. A month wizard (mmiGrPlaan, mmiDelGr,
  // mmiRestoreSS, the template wizards, miExpKuuSum) and a range wizard (miExpStructTH)
  // start with the shown month's first and last day and the month window's filter; OK has
  // the month window refresh its grid and reload its data. "Lisa graafikusse tegevus"
  // starts without dates; "Määra lisatasu" starts on today when today lies in the shown
  // month, else on its first day; both save as they go, so the month window reloads
  // whatever their result. Answers whether the wizard closed with OK. (The day sums,
  // miExpAYDSum, open their dialog without dates and reload nothing.)
  enum TWizardKind { wkMonth, wkNoDates, wkLisatasu };
  bool LaunchMonthWizard(const QString& name, TWizardKind kind = wkMonth);

  // The system settings' idle time-out in milliseconds, read at every call (0: none).
  std::uint32_t IdleTimeout() const;

  // At shutdown: the month window's settings stored and the user saved (errors pass on), and
  // then the connection closed.
  void SaveUser();
  void Disconnect();

  // What the window follows: the selectors, today's item and the lock mark; the view and
  // cell actions (also after each change the month window reports); the status bar's
  // defaults text; the user's options kept in the options dialog (before the month window
  // applies them).
  std::function<void()> MonthChanged;
  std::function<void()> ViewChanged;
  std::function<void()> StatusChanged;
  std::function<void()> OptionsChanged;
  // The "Grupeeri" menu is to be rebuilt: the user's own groupings changed (a grouping
  // saved in the month window, the groupings register closed).
  std::function<void()> GroupingsChanged;

 private:
  std::shared_ptr<TVIXFBUIBDB> connection_;
  std::shared_ptr<TDataMngrFireBirdUIB> dm_;
  std::shared_ptr<TBOSysSetup> setup_;
  std::unique_ptr<TCurrentUser> user_;
  IKuuGraafikWnd& month_;
  IMainWndUI& ui_;
  std::function<QDate()> today_;
  TIdleExit idle_;
  TMainWndFilter filter_;
  TYearMonth curMonth_;
  QString defaultsText_;
};

}  // namespace qor
