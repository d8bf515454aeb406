#pragma once
#include <QMap>
#include <QString>
#include <memory>

#include "model/bofwd.h"
#include "opf/filter.h"
#include "shell/base/basewnd.h"
#include "shell/edits/boedit.h"
#include "views/mainmenu.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QMessageBox;
class QSpinBox;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;

namespace qor {

class IKuuGraafikWnd;
class TBOSysSetup;
class TCurrentUser;
class TDataMngrFireBirdUIB;
class TVIXFBUIBDB;

// The main window "Plenno": the main menu pruned by the user's rights, the month selector
// (year spin and month combo), the employee-filter selector, the status bar (lock mark,
// user and role, entry defaults) and the month schedule window in its client area.
//
// The constructor installs the program-wide window environment (data manager, settings
// store "GUI." + computer name of the user's settings store, time format). Closing asks
// "Kas soovid programmist väljuda?" unless the idle exit closes it; Shutdown (also run by
// the destructor) stores the month window's settings, saves the user, clears the
// environment and disconnects.
//
// The idle exit: with the system settings' idle time-out not 0, a timer asks every
// TimerInterval whether the program has been idle that long (keyboard and mouse input of
// any window counts, modal loops included); it then asks whether to end, and closes the
// window when that question is still open at the next tick.
class TFQORMainWnd : public TFBaseWnd {
  Q_OBJECT
 public:
  // Keeps the connection; the clock (milliseconds) is the steady clock unless a test gives
  // its own.
  explicit TFQORMainWnd(std::shared_ptr<TVIXFBUIBDB> connection, TIdleExit::TClock clock = {},
                        QWidget* parent = nullptr);
  ~TFQORMainWnd() override;

  TYearMonth GetCurMonth() const;
  void SetCurMonth(int year, int month);
  IBOFilter GetCurrentFilter();
  // By the month window's view: the filter itself, or in the plan view the filter of one
  // contract the filter finds (the user picks one when it finds several).
  void SetCurrentFilter(const IBOFilter& filter);
  void OnViewChanged();
  // CEFilter's text and parameter button, and an edit for each object parameter of a known
  // class (at most MaxParamEdits) between CEFilter and the contract search.
  void RebuildFilterBar();
  // CEFilter's buttons: 0 picks a stored filter (`searchText`, a typed character, starts the
  // search), 1 asks the parameter values, 2 builds an ad hoc query of contract annexes.
  void FilterButtonClick(int index, const QString& searchText = {});
  // The picker of a parameter edit (its Tag is the parameter's index): a chosen object becomes
  // the parameter's value and the grid is refreshed.
  void PickParamValue(int index, const QString& searchText);
  const QList<TBOButtonEdit*>& ParamEdits() const { return paramEdits_; }
  static constexpr int MaxParamEdits = 7;
  // Saves the user and disconnects; once.
  void Shutdown();

  IKuuGraafikWnd& MonthWindow() const { return *month_; }
  TCurrentUser& CurrentUser() const { return *user_; }
  // The menu item of that name (nullptr when the user's rights removed it).
  QAction* MenuItem(const QString& name) const { return items_.value(name); }
  QMenu* Menu(const QString& name) const { return menus_.value(name); }
  // Runs a menu item's command (its handler as the menu calls it).
  void RunMenuItem(const QString& name);
  // The idle timer's tick (the timer calls it; tests may too).
  void IdleTick();
  QTimer* IdleTimer() const { return idleTimer_; }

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
  void AfterFirstShow() override;
  void LoadSettings(const vix::lib::ISetupStore& store) override;
  void SaveSettings(vix::lib::ISetupStore& store) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildActions();
  void BuildMenus();
  void BuildBars();
  void HCurMonthChanged();
  void UpdateStatus();
  void RestoreFilter();
  void RestoreFilterParams(vix::lib::ISetupStore& store);
  void SaveFilterParams(vix::lib::ISetupStore& store);
  // Refreshes the grid after the caller's code has returned.
  void PostRefreshGrid();
  void StartIdleTimer();
  void CloseWithoutQuestion();
  void AskIdleQuestion(std::uint32_t timeout);

  std::shared_ptr<TVIXFBUIBDB> connection_;
  std::shared_ptr<TDataMngrFireBirdUIB> dm_;
  std::shared_ptr<TBOSysSetup> setup_;
  std::unique_ptr<TCurrentUser> user_;
  std::unique_ptr<IKuuGraafikWnd> month_;
  std::unique_ptr<TIdleExit> idle_;
  QTimer* idleTimer_ = nullptr;
  QMessageBox* idleQuestion_ = nullptr;
  bool closeAfterQuestion_ = false;
  bool askPending_ = false;
  bool askOnClose_ = true;
  bool shutDown_ = false;
  bool firstShown_ = false;
  vix::opf::TFilterParameterList filterParams_;  // the month window's, as the filter bar shows them
  QList<TBOButtonEdit*> paramEdits_;
  QList<QAction*> paramEditActions_;  // the toolbar's actions of the edits (they own them)
  QAction* filterSeparator_ = nullptr;
  QMap<QString, QAction*> items_;
  QMap<QString, QMenu*> menus_;

  // The main window's own commands (shell/mainwndcommands.h) work on its connection,
  // settings, user, month window and status.
  friend bool RunMainWndCommand(TFQORMainWnd& wnd, const QString& name);
};

}  // namespace qor
