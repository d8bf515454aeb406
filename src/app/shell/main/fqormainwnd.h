#pragma once
#include <QList>
#include <QMap>
#include <QString>
#include <memory>

#include "shell/base/basewnd.h"
#include "shell/edits/boedit.h"
#include "shell/main/mainwndui.h"
#include "views/main/mainwndmodel.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QSpinBox;
class QStatusBar;
class QTimer;
class QToolBar;

namespace vix::lib {
class TStopSignalWatch;
}

namespace qor {

struct TSessionContext;
class IVIXReportManager;
class TFilterEditBinder;
class TIdleExitWatch;
class TReportLaunchUI;
class TReportsMenuBinder;
class TVIXFBUIBDB;
class TVIXNOXReportManager;

// The main window "Plenno": the main menu pruned by the user's rights, the month selector
// (year spin and month combo), the employee-filter selector, the status bar (lock mark,
// user and role, entry defaults) and the month schedule window in its client area. What it
// shows and does is its model's (views/main/mainwndmodel.h); the window builds the controls, shows
// the model and hands the user's choices to it.
// Escape in the month, year or filter fields gives the keys to the month window's grid
// (IKuuGraafikWnd::FocusGrid), as Ctrl+G does there.
//
// The constructor fills the session (data manager, settings store "GUI." + computer name
// of the user's settings store, time format, rights) and makes the month window through
// the program context's factory. Closing asks "Kas soovid programmist väljuda?"
// unless the idle exit or a stop signal (SIGTERM, SIGINT, SIGHUP, lib/stopsignals.h)
// closes it: both close it as "Välju programmist" does, without the question and with the
// modal windows over it rejected first. Shutdown (also run by the destructor) stores the
// month window's settings, saves the user, clears the environment and disconnects; what it
// cannot save (the connection to the database gone) is told by ClosingStep (standard
// error, and a box that closes itself unless a stop signal ends the program), so the
// program ends whoever answers.
//
// After the first show the window makes the report manager over the data manager and owns
// it; the session serves it as the report manager unless one was set already. The
// administrator's first start of a database registers the program's own reports; then the
// manager fills "Ar&uanded" with the reports of the user's role, whose items launch them.
//
// The idle exit: with the system settings' idle time-out not 0, a timer asks every
// TimerInterval whether the program has been idle that long (keyboard and mouse input of
// any window counts, modal loops included); it then asks whether to end, and closes the
// window when that question is still open at the next tick.
class TFQORMainWnd : public TFBaseWnd {
  Q_OBJECT
 public:
  // Keeps the connection and the session (which outlives the window and is the windows'
  // session, TSessionScope).
  TFQORMainWnd(TSessionContext& session, std::shared_ptr<TVIXFBUIBDB> connection, TMainWndClock clock = {},
               QWidget* parent = nullptr);
  ~TFQORMainWnd() override;

  // The model; nullptr when the connection had no data manager (the window then closes).
  TMainWndModel* Model() const { return model_.get(); }
  // Saves the user and disconnects; once.
  void Shutdown();
  // Closes the window without the close question, the modal windows over it rejected first
  // (the idle exit's and a stop signal's close).
  void CloseWithoutQuestion();

  // The report manager, made at the first show (nullptr before).
  TVIXNOXReportManager* ReportManager() const { return reports_.get(); }
  // Runs the report of identity `id` as its item in "Ar&uanded" does.
  void LaunchReport(vix::TBOID id);
  // The menu item of that name (nullptr when the user's rights removed it).
  QAction* MenuItem(const QString& name) const { return items_.value(name); }
  QMenu* Menu(const QString& name) const { return menus_.value(name); }
  // Runs a menu item's command (its handler as the menu calls it).
  void RunMenuItem(const QString& name);
  // CEFilter's buttons as a click runs them (`searchText`: the character typed into it).
  void FilterButtonClick(int index, const QString& searchText = {});
  // The parameter edits of the filter bar, in order.
  const QList<TBOButtonEdit*>& ParamEdits() const;
  // The idle timer (nullptr without an idle time-out).
  QTimer* IdleTimer() const;
  // "Grupeeri" (mmiGroupBy) anew for the month window's view: its items from the month
  // window (views/month/groupbymenu.h), each running there; without items but with RunsCreate the
  // item itself runs "Moodusta grupid..."; enabled when it runs something or has items.
  void RebuildGroupByMenu();

  QMenuBar* MainMenu = nullptr;
  QStatusBar* MainStatusBar = nullptr;
  QToolBar* ToolBarCurMonth = nullptr;
  QToolBar* ToolBarFilter = nullptr;
  QSpinBox* ECurYear = nullptr;
  QComboBox* CBCurMonth = nullptr;
  TBOButtonEdit* CEFilter = nullptr;
  QLabel* LockPanel = nullptr;
  QLabel* UserPanel = nullptr;
  QLabel* DefaultsPanel = nullptr;
  QAction *ActPrevMonth = nullptr, *ActNextMonth = nullptr, *ActFindTLep = nullptr, *ActFocusMonth = nullptr,
          *ActSelFilter = nullptr, *ActRefresh = nullptr;
  QAction *ActCellATooH = nullptr, *ActCellTTooH = nullptr, *ActCellCount = nullptr, *ActCellTime = nullptr,
          *ActCellName = nullptr, *ActCellTime4 = nullptr;
  QAction *ActViewVahetus = nullptr, *ActViewTootaja = nullptr, *ActViewKuupaev = nullptr, *ActViewPlaan = nullptr,
          *ActViewSShots = nullptr;

 public:
  void reject() override;

 protected:
  // Without stored bounds the main window takes the primary screen's whole available area.
  QRect FirstBounds(const TWindowPlacement& placement) const override { return placement.MainWindowFirst(); }
  void AfterFirstShow() override;
  void LoadSettings(const vix::lib::ISetupStore& store) override;
  void SaveSettings(vix::lib::ISetupStore& store) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildActions();
  void BuildMenus();
  // Adds the items of the menu or submenu `menuName` the user keeps; true when any shows.
  bool AddMenuItems(QMenu* menu, const char* menuName);
  void BuildBars();
  void WireModel();
  // What the window shows of the model.
  void ShowMonth();
  void ShowView();
  // Refreshes the grid after the caller's code has returned.
  void PostRefreshGrid();

  TSessionContext& session_;
  std::shared_ptr<TVIXFBUIBDB> connection_;
  TMainWndUI ui_;
  IKuuGraafikWnd* month_ = nullptr;  // owned by its widget, a child of this window
  std::unique_ptr<TMainWndModel> model_;
  TIdleExitWatch* idle_ = nullptr;  // a child of this window
  // Closes the window on a stop signal, until Shutdown.
  std::unique_ptr<vix::lib::TStopSignalWatch> stopWatch_;
  std::shared_ptr<TVIXNOXReportManager> reports_;
  std::shared_ptr<IVIXReportManager> reportService_;  // the session's report manager, while set by this window
  std::unique_ptr<TReportsMenuBinder> reportsMenu_;
  std::unique_ptr<TReportLaunchUI> reportLaunchUI_;
  bool askOnClose_ = true;
  bool shutDown_ = false;
  bool firstShown_ = false;
  TFilterEditBinder* filterEdit_ = nullptr;  // a child of CEFilter
  QAction* filterSeparator_ = nullptr;
  QMenu* groupByMenu_ = nullptr;  // mmiGroupBy's submenu while it has items
  bool groupByRunsCreate_ = false;
  QMap<QString, QAction*> items_;
  QMap<QString, QMenu*> menus_;
};

}  // namespace qor
