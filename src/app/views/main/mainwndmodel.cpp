/*
 * Keeps the state behind the main window and turns the user's choices into calls on the month
 * window, the filter and the UI. Changes to the shown month go through SetCurMonth, which stores
 * it in curMonth_ before CurMonthChanged hands it on and reports it. Menu items enter at
 * RunMenuItem, and the wizards among them mostly run through LaunchMonthWizard. LoadSettings
 * belongs before the first show and AfterFirstShow after it. The public callbacks carry changes
 * outward, so a new way of changing state has to call the matching one.
 */
#include "views/main/mainwndmodel.h"

#include <QElapsedTimer>
#include <algorithm>

#include "dm/dm.h"
#include "lib/exception.h"
#include "lib/formatsettings.h"
#include "lib/intdate.h"
#include "lib/setup.h"
#include "model/sysbo.h"
#include "opf/questions.h"
#include "views/base/mainwndui.h"
#include "views/main/currentuser.h"
#include "views/main/mainwndcommands.h"
#include "views/month/kuugraafikwnd.h"

namespace qor {

namespace {

// The lambda shares ownership of the timer, so the timer lives as long as the clock does and
// copies of the clock count from the same start.
TIdleExit::TClock SteadyClock() {
  auto timer = std::make_shared<QElapsedTimer>();
  timer->start();
  return [timer] { return timer->elapsed(); };
}

// Throws instead of giving nullptr, because the constructor's initialisers after dm_ dereference
// the result without a check.
std::shared_ptr<TDataMngrFireBirdUIB> DataManagerOf(const std::shared_ptr<TVIXFBUIBDB>& connection) {
  auto dm = connection ? connection->DataManager() : nullptr;
  if (!dm) throw vix::Exception(QStringLiteral("The main window needs a data manager"));
  return dm;
}

// The register windows after which the month window rebuilds what it made of their objects.
constexpr int kRoutines = 46;
constexpr int kTypicalDays = 11;
constexpr int kGroupings = 43;

}  // namespace

// Gives nullptr where DataManagerOf throws, so a caller can test a connection before building a
// model on it.
std::shared_ptr<TBOSysSetup> SystemSetupOf(const std::shared_ptr<TVIXFBUIBDB>& connection) {
  const auto dm = connection ? connection->DataManager() : nullptr;
  return dm ? dm->SystemManager()->GetSystemSetup() : nullptr;
}

// Members are initialised in the order the class declares them, and that order matters.
// connection_ takes over the parameter first, so dm_ has to be made from the member, the parameter
// being empty by then. today_ must come before filter_, which receives it, and before curMonth_,
// whose TodayMonth() already calls it.
TMainWndModel::TMainWndModel(std::shared_ptr<TVIXFBUIBDB> connection, IKuuGraafikWnd& month, IMainWndUI& ui,
                             TMainWndClock clock)
    : connection_(std::move(connection)),
      dm_(DataManagerOf(connection_)),
      setup_(dm_->SystemManager()->GetSystemSetup()),
      user_(std::make_unique<TCurrentUser>(*dm_)),
      month_(month),
      ui_(ui),
      today_(clock.Today ? std::move(clock.Today) : [] { return QDate::currentDate(); }),
      idle_(clock.Elapsed ? std::move(clock.Elapsed) : SteadyClock()),
      filter_(month, *dm_, ui, today_),
      curMonth_(TodayMonth()) {
  month_.OnGridChanged = [this] { CallIfSet(ViewChanged); };
  month_.OnGroupingsChanged = [this] { CallIfSet(GroupingsChanged); };
}

// The month window outlives the model and its two callbacks capture `this`; left set, they would
// call into a destroyed object.
TMainWndModel::~TMainWndModel() {
  month_.OnGridChanged = nullptr;
  month_.OnGroupingsChanged = nullptr;
}

std::shared_ptr<vix::opf::IOPF> TMainWndModel::SharedDataManager() const { return dm_; }

QDate TMainWndModel::Today() const { return today_(); }

TYearMonth TMainWndModel::TodayMonth() const {
  const QDate today = Today();
  return {today.year(), today.month()};
}

QString TMainWndModel::TodayItemCaption() const {
  const TYearMonth today = TodayMonth();
  // Months count from 1 and the name table from 0: April is month 4 and its name has index 3.
  return vix::lib::FormatSettings().LongMonthNames[static_cast<std::size_t>(today.Month - 1)] + u' ' +
         QString::number(today.Year);
}

void TMainWndModel::SetCurMonth(int year, int month) {
  curMonth_ = {year, month};
  CurMonthChanged();
}

void TMainWndModel::PrevMonth() {
  // The qualification picks the free function; a bare PrevMonth would name this method.
  const TYearMonth ym = qor::PrevMonth(curMonth_);
  SetCurMonth(ym.Year, ym.Month);
}

void TMainWndModel::NextMonth() {
  const TYearMonth ym = qor::NextMonth(curMonth_);
  SetCurMonth(ym.Year, ym.Month);
}

void TMainWndModel::FindTLep() {
  if (const IBOFilter filter = ui_.QuickSearchAnnexes()) filter_.SetCurrent(filter);
}

void TMainWndModel::CurMonthChanged() {
  // The selectors and the lock mark follow even when the month window refuses the month.
  try {
    // Only the month window's refusal is caught. curMonth_ is not rolled back, so the selectors go
    // on showing the month that was asked for.
    month_.SetMonth(curMonth_.Year, curMonth_.Month);
  } catch (const vix::Exception& e) {
    ui_.Questions().Error(e.message());
  }
  CallIfSet(MonthChanged);
}

bool TMainWndModel::IsMonthLocked() const {
  // The lock date is read at every call and not cached, so after it changes CurMonthChanged is
  // enough to have listeners ask again.
  return IsMonthLockedBy(curMonth_.Year, curMonth_.Month, setup_->GetLockDate());
}

// Computed afresh from the month window at each call, so there is no copy to keep in step. The
// counted views include the shift views: gvTootaja gives ShiftCells false and CountedCells true,
// while gvPlaan gives false for both and so disables the day info too.
TMainWndViewActions TMainWndModel::ViewActions() const {
  TMainWndViewActions a;
  const TGraafikuVaade v = month_.GetViewKind();
  a.ShiftCells = v == gvVahetus || v == gvSnapshots;
  a.CountedCells = a.ShiftCells || v == gvTootaja;
  a.CountCaption = CellCountCaption(v);
  a.DayInfoEnabled = a.CountedCells;
  a.CheckedView = v;
  a.CheckedDayInfo = month_.GetDayInfo();
  a.GroupByNoneEnabled = GroupByNoneEnabled(v);
  a.GroupByColumnsEnabled = v == gvVahetus;
  return a;
}

void TMainWndModel::ChooseView(TGraafikuVaade view) {
  if (month_.GetViewKind() != view) month_.ShowView(view);
  // Called even when the view was already the current one, so listeners read ViewActions again
  // after each choice.
  CallIfSet(ViewChanged);
}

void TMainWndModel::ChooseDayInfo(TGrDayInfo dayInfo) { month_.SetDayInfo(dayInfo); }

void TMainWndModel::LoadSettings(const vix::lib::ISetupStore& store) {
  const TYearMonth today = TodayMonth();
  SetCurMonth(today.Year, today.Month);
  const int dayInfo = store.GetInteger(QStringLiteral("DayInf"), gdiATooH);
  const int view = store.GetInteger(QStringLiteral("Vaade"), gvVahetus);
  // Clamping comes before the cast, so a number from the store outside the enumeration becomes its
  // nearest end and not an invalid enumerator.
  const auto mode = static_cast<TGrDayInfo>(std::clamp(dayInfo, int(gdiATooH), int(gdiTH_Time)));
  const auto stored = static_cast<TGraafikuVaade>(std::clamp(view, int(gvNone), int(gvSnapshots)));
  try {
    month_.ApplyView(stored, mode);
  } catch (const vix::Exception&) {
    // A stored view the month window cannot show (yet): the contracts' schedules instead.
    if (stored == gvVahetus) throw;
    // Only the view is replaced; the stored cell mode is kept. A refusal of gvVahetus itself was
    // passed on above, since this call would merely repeat it.
    month_.ApplyView(gvVahetus, mode);
  }
}

void TMainWndModel::SaveSettings(vix::lib::ISetupStore& store) {
  try {
    filter_.Save(store);
  } catch (const vix::Exception& e) {
    ui_.Questions().Error(e.message());
  }
  // Both values are stored as enumerator numbers under the keys LoadSettings reads, so renumbering
  // either enumeration changes the meaning of settings already saved.
  store.SetInteger(QStringLiteral("DayInf"), month_.GetDayInfo());
  store.SetInteger(QStringLiteral("Vaade"), month_.GetViewKind());
}

void TMainWndModel::AfterFirstShow(vix::lib::ISetupStore* store) {
  try {
    filter_.Restore(store, user_->User().StaticFilterID());
  } catch (const vix::Exception& e) {
    ui_.Questions().Error(e.message());
  }
  // Reached after a failed restore as well, because the error is shown above and not passed on.
  month_.SetLayoutSaving(true);
}

void TMainWndModel::SetDefaultsText(const QString& text) {
  defaultsText_ = text;
  CallIfSet(StatusChanged);
}

// Works in stages: an unknown name ends at once, RunMainWndCommand gets the first try, and then
// the item's command kind decides. Only TMenuCommand::Command goes on to the name comparisons
// below the switch, where a name without a branch does nothing.
void TMainWndModel::RunMenuItem(const QString& name) {
  const TMainMenuItem* item = FindMainMenuItem(name);
  if (!item) return;
  if (RunMainWndCommand(*this, name)) return;  // the window's own commands
  switch (item->Command) {
    case TMenuCommand::Register:
      ui_.ShowRegisterWindow(item->Tag);
      if (item->Tag == kRoutines) month_.BuildRoutineActions();
      if (item->Tag == kGroupings) {
        CallIfSet(GroupingsChanged);
        month_.ReadGroupingAgain();
      }
      return;
    case TMenuCommand::Categorised:
      ui_.ShowCategorisedRegisterWindow(item->Tag);
      if (item->Tag == kTypicalDays) month_.BuildTyyppaevMenu();
      return;
    case TMenuCommand::NamedRegister:
      ui_.ShowNamedRegister(name);
      return;
    case TMenuCommand::None:
    case TMenuCommand::Later:
      return;
    case TMenuCommand::Command:
      break;
  }
  if (name == QLatin1String("mmiGrPlaan") || name == QLatin1String("mmiDelGr") ||
      name == QLatin1String("mmiRestoreSS") || name == QLatin1String("miExpKuuSum") ||
      name == QLatin1String("miExpStructTH")) {
    // The default kind wkMonth applies here and to the template wizards below: the month's dates
    // are passed, and the month window reloads only after OK.
    LaunchMonthWizard(name);
  } else if (name == QLatin1String("mmiTyypGrGr") || name == QLatin1String("mmiTyypGrNM")) {
    LaunchMonthWizard(name);
  } else if (name == QLatin1String("mmiSynteesiGr")) {
    LaunchMonthWizard(name);
  } else if (name == QLatin1String("mmiAddTooWiz")) {
    LaunchMonthWizard(name, wkNoDates);
  } else if (name == QLatin1String("mmiWizLisatasu")) {
    LaunchMonthWizard(name, wkLisatasu);
  } else if (name == QLatin1String("miExpAYDSum")) {
    // The day sums' own dialog: no dates, nothing of the month window changes.
    ui_.RunWizard(TWizardLaunch{name, vix::NoDate, vix::NoDate, month_.GetFilter(), today_});
  } else if (name == QLatin1String("misImport")) {
    // The import wizard; a schedule import has its days dropped from the month caches.
    if (ui_.RunWizard(TWizardLaunch{name, vix::NoDate, vix::NoDate, month_.GetFilter(), today_})) month_.RefreshGrid();
  } else if (name == QLatin1String("misExit")) {
    ui_.CloseMainWindow();
  } else if (name == QLatin1String("miGoToCurMonth")) {
    const TYearMonth today = TodayMonth();
    SetCurMonth(today.Year, today.Month);
  } else if (name == QLatin1String("mmiKaughooldus")) {
    ui_.LaunchRemoteSupport(setup_->GetRemoteHost(), setup_->GetRemotePort());
  }
}

// Fills the launch by kind, runs the wizard and then reloads. With February 2024 shown, wkMonth
// passes 1 and 29 February; wkNoDates leaves both dates at vix::NoDate.
bool TMainWndModel::LaunchMonthWizard(const QString& name, TWizardKind kind) {
  TWizardLaunch launch{name, vix::NoDate, vix::NoDate, month_.GetFilter(), today_};
  const vix::TIntDate first = vix::lib::EncodeDate(curMonth_.Year, curMonth_.Month, 1);
  const vix::TIntDate last =
      vix::lib::EncodeDate(curMonth_.Year, curMonth_.Month, vix::lib::DaysInMonth(curMonth_.Year, curMonth_.Month));
  if (kind == wkMonth) {
    launch.Alates = first;
    launch.Kuni = last;
  } else if (kind == wkLisatasu) {
    const vix::TIntDate today = vix::lib::FromQDate(today_());
    // Both dates get the same day. If today is 15 March 2024, a shown March gives 15 March and a
    // shown April gives 1 April.
    launch.Alates = launch.Kuni = today >= first && today <= last ? today : first;
  }
  const bool ok = ui_.RunWizard(launch);
  // The month window reloads last: the details panel follows the reloaded data.
  if (ok || kind != wkMonth) {
    month_.RefreshGrid();
    month_.ReloadData();
  }
  return ok;
}

std::uint32_t TMainWndModel::IdleTimeout() const { return setup_->GetIdleTimeout(); }

// Needs the connection still open, so it has to run before Disconnect. An error from StoreSettings
// leaves the user unsaved.
void TMainWndModel::SaveUser() {
  month_.StoreSettings();
  user_->Save();
}

void TMainWndModel::Disconnect() { connection_->Disconnect(); }

}  // namespace qor
