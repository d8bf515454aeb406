/*
 * Drives a wizard from its setup page through a tickable list of contract annexes to a final
 * operation, without drawing a window. A stored filter is turned into a query limited to the
 * wizard's period; the query's result becomes the rows, and the ticked rows are what the derived
 * wizard's work can collect. The filter, query and rows are shared with the nested filter edit,
 * which calls back into the model when the user picks a filter or confirms parameters. The period
 * must be settled before the list is loaded, so the list is rebuilt on each forward entry to its
 * page. Month, range and day variants supply the period and its lock check.
 */
#include "views/wizards/wizardmodel.h"

#include <algorithm>

#include "dm/dm.h"
#include "lib/exception.h"
#include "lib/formatdatetime.h"
#include "lib/formatsettings.h"
#include "lib/intdate.h"
#include "lib/timefmt.h"
#include "model/bofilter.h"
#include "model/boisik.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "model/tootajatefilter.h"
#include "opf/dm.h"
#include "opf/questions.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/listconvert.h"
#include "schedule/userrights.h"
#include "views/base/registertables.h"

namespace qor {

using vix::TIntDate;

// The wizard's filter edit: stored filters of contract annexes; the filter and its query
// are the wizard's.
class TWizardModel::TFilterEdit final : public TFilterEditModel {
 public:
  TFilterEdit(TWizardModel& wizard, vix::opf::IOPF& dm, IFilterEditUI& ui, std::function<QDate()> today)
      : TFilterEditModel(dm, ui, std::move(today)), wizard_(wizard) {}
  IBOFilter Current() const override { return wizard_.filter_; }

 protected:
  // A picked filter goes through the wizard's SetFilter, which also loads the list and asks for
  // parameters, so the edit keeps no filter of its own.
  bool Show(const IBOFilter& filter) override {
    wizard_.SetFilter(filter);
    return false;  // SetFilter took the parameters already
  }
  vix::opf::TFilterParameterList ShownParams() const override {
    return wizard_.query_ ? wizard_.query_->GetParameters() : vix::opf::TFilterParameterList{};
  }
  int ChoiceClassId() const override { return cid::IBOToolepinguLisa; }
  // Reloads the existing query instead of calling SetFilter, which would build a new query and ask
  // for the parameters again.
  void ParamsAsked() override {
    wizard_.env_.UI.RunWithProgress(
        [this](vix::opf::IProgressIndicator& indicator) { wizard_.ReloadTLLList(&indicator); });
  }

 private:
  TWizardModel& wizard_;
};

// The filter edit is built from env_, not from the parameter, which has been moved from by then;
// env_ and filter_ are declared earlier and so exist already. No list is loaded here: PeriodStart
// is pure virtual and cannot be called until the derived object exists.
TWizardModel::TWizardModel(TWizardEnv env, IBOFilter filter)
    : env_(std::move(env)),
      filter_(std::move(filter)),
      filterEdit_(std::make_unique<TFilterEdit>(*this, env_.Dm, env_.UI, env_.Today)) {}

TWizardModel::~TWizardModel() = default;

int TWizardModel::Aasta() const { return vix::lib::YearOf(PeriodStart()); }
int TWizardModel::Kuu() const { return vix::lib::MonthOf(PeriodStart()); }

QString TWizardModel::PageHelp(int page, const QString& okCaption, const QString& cancelCaption) const {
  if (page == wpConfirm)
    return QStringLiteral("Kui valitud seaded on õiged siis vajuta nupule \"") + okCaption +
           QStringLiteral("\", operatsiooni tühistamiseks vajuta nupule \"") + cancelCaption + QStringLiteral("\".");
  if (page == wpItems) return QStringLiteral("Palun vali töölepingud ");
  return {};
}

// An empty list keeps the contract page incomplete, because any_of over no rows is false.
bool TWizardModel::PageIsComplete(int page) const {
  if (page != wpItems) return true;
  return std::any_of(rows_.begin(), rows_.end(), [](const TWizardRow& row) { return row.Checked; });
}

// Only a forward step from the setup page is checked; going back is free. The lock is asked first
// and the role only when the lock allows the period, so the user sees at most one refusal.
bool TWizardModel::PageLeaving(int page, bool forward) {
  if (page != wpSetup || !forward) return true;
  QString refusal = LockRefusal();
  if (refusal.isEmpty()) refusal = RightsRefusal();
  if (refusal.isEmpty()) return true;
  env_.UI.Questions().Error(refusal);
  return false;
}

void TWizardModel::PageShown(int page, bool forward) {
  // Running SetFilter with the unchanged filter makes a new query for the period now set. The old
  // ticks go with the old rows, and a filter with parameters asks for them again.
  if (page == wpItems && forward) SetFilter(filter_);
}

bool TWizardModel::Finish() {
  // The lambda drops the bool from DoFinalProccessing: success is what RunWithProgress reports, so
  // work that returns false without a cancel or an error still finishes the wizard.
  if (env_.UI.RunWithProgress([this](vix::opf::IProgressIndicator& indicator) { DoFinalProccessing(indicator); }))
    return true;
  env_.UI.Questions().Message(QStringLiteral("Operatsioon katkestati!"));
  return false;
}

QString TWizardModel::RightsRefusal() const {
  if (!WritesLiveSchedule()) return {};
  // The role is judged by the first day of the period alone; the end is not looked at.
  return RoleDayRefusal(env_.Rights, PeriodStart(), vix::lib::FromQDate(env_.Today()));
}

// The order matters: the query gets its loading options and period first, then the filter edit
// refreshes from it, then the list loads. Parameters are asked last, so confirming them causes a
// second load through ParamsAsked.
void TWizardModel::SetFilter(const IBOFilter& filter) {
  filter_ = filter;
  query_ = filter ? filter->CreateFilter() : nullptr;
  if (query_ && query_->GetBOClass() == TBOToolepinguLisa::StaticClass().GUID()) {
    // The annexes with their contracts and persons, whose names the rows show, read by the
    // filter's own statement.
    query_->SetIDsOnly(false);
    query_->SetJoinedLoads({QStringLiteral("Tooleping"), QStringLiteral("Tooleping.Isik")});
  }
  // Only employee queries take a period. Setting it here means the reload below finds the same
  // dates and adds no second condition.
  if (auto employees = std::dynamic_pointer_cast<TTootajateFilterCore>(query_))
    employees->SetPeriod(PeriodStart(), PeriodEnd());
  filterEdit_->Reload();
  env_.UI.RunWithProgress([this](vix::opf::IProgressIndicator& indicator) { ReloadTLLList(&indicator); });
  if (filterEdit_->ParamsButtonVisible()) filterEdit_->AskParams();
}

bool TWizardModel::ReloadTLLList(vix::opf::IProgressIndicator* indicator) {
  if (indicator) indicator->SetText(QStringLiteral("Töölepingute kontroll..."));
  rows_.clear();
  // The destructor announces the new rows on every way out: a normal end, no query, a cancel or an
  // exception. Listeners therefore never keep showing rows that have been cleared.
  struct TNotify {
    TWizardModel& m;
    ~TNotify() { m.NotifyRows(); }
  } notify{*this};
  if (!query_) {
    PrepareRows({});
    return true;
  }
  // Each period given adds one more condition to the query: a reload of the same query for
  // the same period adds none, so reloading does not make the query longer and slower.
  if (auto employees = std::dynamic_pointer_cast<TTootajateFilterCore>(query_))
    if (employees->Alates() != PeriodStart() || employees->Kuni() != PeriodEnd())
      employees->SetPeriod(PeriodStart(), PeriodEnd());
  vix::opf::IAnyBOList annexes;
  ConvertList(query_->Execute(), TBOToolepinguLisa::StaticClass().GUID(), PeriodStart(), annexes, nullptr, PeriodEnd());
  // A conversion that leaves the list null counts as zero annexes, so the loops below are skipped
  // and the result is an empty list.
  const int count = annexes ? annexes->GetCount() : 0;
  // Must follow Execute, since JoinedNames describes the statement that has just run.
  if (count > 0 && !JoinedNames()) LoadPersonsOf(annexes);
  if (indicator) indicator->SetStepCount(count);
  // A separate first pass, because PrepareRows has to see all the annexes before any InitRow runs.
  std::vector<IBOToolepinguLisa> listed;
  listed.reserve(std::size_t(count));
  for (int i = 0; i < count; ++i)
    if (auto lisa = std::dynamic_pointer_cast<TBOToolepinguLisa>(annexes->GetItem(i)))
      listed.push_back(std::move(lisa));
  PrepareRows(listed);
  // Rows are gathered in a local list and moved into rows_ only when complete. A cancel or an
  // exception halfway drops them, leaving rows_ empty rather than partly filled.
  std::vector<TWizardRow> rows;
  rows.reserve(std::size_t(count));
  for (int i = 0; i < count; ++i) {
    if (indicator && indicator->IsCancelled()) return true;
    TWizardRow row;
    row.Lisa = std::dynamic_pointer_cast<TBOToolepinguLisa>(annexes->GetItem(i));
    if (!row.Lisa) continue;
    InitRow(row);
    if (indicator) {
      indicator->SetText(row.Tooleping);
      indicator->Step();
    }
    rows.push_back(std::move(row));
  }
  // The wizard's own order is applied before the header sort. That sort is stable, so this order
  // survives among rows with equal text, and stands unchanged while no column is chosen.
  OrderLoadedRows(rows);
  rows_ = std::move(rows);
  sortRows();
  return true;
}

bool TWizardModel::JoinedNames() const {
  // The statement just run read the contracts and persons with the annexes when it kept the
  // joined loads (a DISTINCT statement, such as a fixed list's, reads them apart).
  const auto internal = std::dynamic_pointer_cast<vix::opf::IFilterInternal>(query_);
  if (!internal) return false;
  bool contracts = false, persons = false;
  // Both classes must be among the joined columns. If only the contracts were joined, the answer
  // is false and LoadPersonsOf fills in what is missing.
  for (const vix::opf::IFilterInternal::TJoinedColumns& j : internal->GetJoinedColumns()) {
    contracts = contracts || j.ClassGUID == TBOTooleping::StaticClass().GUID();
    persons = persons || j.ClassGUID == TBOIsik::StaticClass().GUID();
  }
  return contracts && persons;
}

void TWizardModel::LoadPersonsOf(const vix::opf::IAnyBOList& annexes) {
  // The rows' texts read every annex's contract and person: those the filter's statement
  // did not bring are read together, not row by row (the loads take each object once).
  auto contracts = std::make_shared<vix::opf::TBaseBOList<TBOTooleping>>();
  for (const vix::opf::IBaseBO& bo : annexes->Items())
    if (const auto lisa = std::dynamic_pointer_cast<TBOToolepinguLisa>(bo))
      if (IBOTooleping leping = lisa->Tooleping()) contracts->AddBO(std::move(leping));
  // Contracts are loaded before the next loop because the persons are reached through them.
  LoadUnloadedItems(env_.Dm, contracts);
  auto persons = std::make_shared<vix::opf::TBaseBOList<TBOIsik>>();
  for (const vix::opf::IBaseBO& bo : contracts->Items())
    if (auto isik = std::static_pointer_cast<TBOTooleping>(bo)->Isik()) persons->AddBO(isik);
  LoadUnloadedItems(env_.Dm, persons);
}

void TWizardModel::InitRow(TWizardRow& row) {
  row.Tooleping = row.Lisa->GetCaption();
  // An annex without a contract, or a contract without a person, keeps empty names but still gets
  // its row and caption.
  if (const IBOTooleping leping = row.Lisa->Tooleping())
    if (const auto isik = leping->Isik()) {
      row.Eesnimi = isik->Eesnimi();
      row.Perenimi = isik->Perenimi();
    }
}

void TWizardModel::SetChecked(int row, bool checked) {
  if (row < 0 || row >= int(rows_.size())) return;
  TWizardRow& r = rows_[std::size_t(row)];
  // Asking to tick a hidden row clears it instead, so a hidden row does not reach the checked
  // lists this way.
  r.Checked = checked && !r.Hidden;
  NotifyChecks();
}

void TWizardModel::SetAllChecked(bool checked) {
  for (TWizardRow& row : rows_)
    if (!row.Hidden) row.Checked = checked;
  NotifyChecks();
}

std::vector<IBOToolepinguLisa> TWizardModel::GetCheckedLepingulisad() const {
  std::vector<IBOToolepinguLisa> list;
  for (const TWizardRow& row : rows_)
    if (row.Checked) list.push_back(row.Lisa);
  return list;
}

// Several ticked annexes may share one contract: annexes 1, 2 and 3 on contracts A, B and A give
// A, B. Annexes without a contract are skipped.
std::vector<IBOTooleping> TWizardModel::GetCheckedLepingud() const {
  std::vector<IBOTooleping> list;
  for (const IBOToolepinguLisa& lisa : GetCheckedLepingulisad()) {
    IBOTooleping leping = lisa->Tooleping();
    if (leping && std::find(list.begin(), list.end(), leping) == list.end()) list.push_back(std::move(leping));
  }
  return list;
}

void TWizardModel::SortBy(int column) {
  if (column < colEesnimi || column > colTooleping) return;
  // From the unsorted state, a click on colEesnimi sorts ascending and a second click descending;
  // a click on colPerenimi then stays descending, since only a repeated column flips the
  // direction.
  if (column == sortColumn_) ascending_ = !ascending_;
  sortColumn_ = column;
  sortRows();
  NotifyRows();
}

void TWizardModel::sortRows() {
  if (sortColumn_ < 0) return;
  // The explicit reference return type avoids copying a string for each comparison.
  const auto text = [this](const TWizardRow& row) -> const QString& {
    return sortColumn_ == colEesnimi ? row.Eesnimi : sortColumn_ == colPerenimi ? row.Perenimi : row.Tooleping;
  };
  std::stable_sort(rows_.begin(), rows_.end(), [&](const TWizardRow& a, const TWizardRow& b) {
    const int c = QString::compare(text(a), text(b), Qt::CaseInsensitive);
    // Both directions use a strict comparison. Descending is c > 0, not the negation of c < 0,
    // because std::stable_sort requires equal texts to compare false both ways.
    return ascending_ ? c < 0 : c > 0;
  });
}

vix::opf::IAnyBOList TWizardModel::PlanNames(const std::vector<vix::TBOID>& except) const {
  vix::opf::IAnyBOList all = env_.Dm.GetAllBOsOrdered(TBOSnapshotName::StaticClass().GUID(), {QStringLiteral("Name")});
  // Plans are filtered into a new list, keeping the order by Name and leaving the fetched list as
  // it was.
  vix::opf::IAnyBOList list = all->NewEmpty();
  for (const vix::opf::IBaseBO& bo : all->Items()) {
    const auto plan = std::dynamic_pointer_cast<TBOSnapshotName>(bo);
    if (plan && std::find(except.begin(), except.end(), plan->GetID()) == except.end()) list->AddBO(bo);
  }
  return list;
}

IBOSnapshotName TWizardModel::DefaultPlan() const {
  return vix::opf::GetBOOf<TBOSnapshotName>(env_.Dm, ReservedPlanName1Id);
}

// -- The month and range bases --------------------------------------------------------------

TKuuWizardModel::TKuuWizardModel(TWizardEnv env, IBOFilter filter, TIntDate alates)
    : TWizardModel(std::move(env), std::move(filter)) {
  // Reads env_ because the env parameter was already moved into the base.
  const QDate day = alates == vix::NoDate ? env_.Today() : vix::lib::ToQDate(alates);
  aasta_ = day.year();
  kuu_ = day.month();
}

QStringList TKuuWizardModel::MonthNames() {
  const auto& names = vix::lib::FormatSettings().LongMonthNames;
  return QStringList(names.begin(), names.end());
}

TIntDate TKuuWizardModel::PeriodStart() const {
  // Month 0 means none chosen and gives NoDate, which keeps EncodeDate from seeing an invalid
  // month.
  return kuu_ >= 1 && kuu_ <= 12 ? vix::lib::EncodeDate(aasta_, kuu_, 1) : vix::NoDate;
}

TIntDate TKuuWizardModel::PeriodEnd() const {
  // The last day follows the year as well: month 2 ends on 29 in 2024 and on 28 in 2023.
  return kuu_ >= 1 && kuu_ <= 12 ? vix::lib::EncodeDate(aasta_, kuu_, vix::lib::DaysInMonth(aasta_, kuu_))
                                 : vix::NoDate;
}

bool TKuuWizardModel::PageIsComplete(int page) const {
  if (page == wpSetup) return kuu_ >= 1 && kuu_ <= 12;
  return TWizardModel::PageIsComplete(page);
}

QString TKuuWizardModel::LockRefusal() const { return MonthLockRefusal(aasta_, kuu_, env_.LockDate()); }

TDateRngWizardModel::TDateRngWizardModel(TWizardEnv env, IBOFilter filter, TIntDate alates, TIntDate kuni)
    : TWizardModel(std::move(env), std::move(filter)), alates_(alates), kuni_(kuni) {}

TDayWizardModel::TDayWizardModel(TWizardEnv env, IBOFilter filter, TIntDate kuupaev)
    : TWizardModel(std::move(env), std::move(filter)),
      kuupaev_(kuupaev == vix::NoDate ? vix::lib::FromQDate(env_.Today()) : kuupaev) {}

QString TDayWizardModel::LockRefusal() const {
  // An unset LockDate function counts as no lock date, so no day is refused.
  return DayLockRefusal(kuupaev_, env_.LockDate ? env_.LockDate() : vix::NoDate);
}

QString TDateRngWizardModel::LockRefusal() const { return RangeLockRefusal(alates_, kuni_, env_.LockDate()); }

namespace {

QString LockDateText(TIntDate lockDate) { return vix::lib::FormatIntDate(QStringLiteral("dd. mmmm yyyy."), lockDate); }

}  // namespace

QString MonthLockRefusal(int aasta, int kuu, TIntDate lockDate) {
  // The month test comes before EncodeDate, which is thus called only with 1 to 12. A month is
  // refused even when only partly locked: with a lock date of 15 March, March is refused because 1
  // March is not after it, while April is allowed.
  if (lockDate == vix::NoDate || kuu < 1 || kuu > 12 || vix::lib::EncodeDate(aasta, kuu, 1) > lockDate) return {};
  return QStringLiteral("Ei saa ") + QString::number(aasta) + QStringLiteral(" aasta ") +
         vix::lib::FormatSettings().LongMonthNames[std::size_t(kuu - 1)] +
         QStringLiteral(" andmeid muuta kuna graafikud on lukus kuni kuupäevani ") + LockDateText(lockDate);
}

QString RangeLockRefusal(TIntDate alates, TIntDate kuni, TIntDate lockDate) {
  // Only the start decides; kuni appears just in the text. A range starting on the lock date
  // itself is refused.
  if (lockDate == vix::NoDate || alates > lockDate) return {};
  return QStringLiteral("Ei saa perioodi \"") + vix::lib::DateRangeToText(alates, kuni) +
         QStringLiteral("\" andmeid muuta kuna graafikud on lukus kuni kuupäevani ") + LockDateText(lockDate);
}

QString DayLockRefusal(TIntDate day, TIntDate lockDate) {
  // The lock date is inclusive: with a lock on 15 March, the 15th is refused and the 16th allowed.
  if (lockDate == vix::NoDate || day == vix::NoDate || day > lockDate) return {};
  return QStringLiteral("Ei saa ") + vix::lib::FormatIntDate(QStringLiteral("dd. mmmm yyyy"), day) +
         QStringLiteral(" andmeid muuta kuna graafikud on lukus kuni kuupäevani ") + LockDateText(lockDate);
}

TWizardEnv WizardEnvOver(const std::shared_ptr<vix::opf::IOPF>& dm, const TUserRights* rights, IWizardUI& ui,
                         std::function<QDate()> today) {
  auto manager = std::dynamic_pointer_cast<TDataMngrFireBirdUIB>(dm);
  if (!manager || !rights) throw vix::Exception(QStringLiteral("Viisardid vajavad andmebaasi ühendust"));
  // The weak pointer keeps this function from prolonging the data manager's life. If the manager
  // is gone, or its setup is not a TBOSysSetup, the answer is NoDate, meaning no lock.
  auto lockDate = [weak = std::weak_ptr(manager)]() -> vix::TIntDate {
    auto held = weak.lock();
    auto setup = held ? std::dynamic_pointer_cast<TBOSysSetup>(held->GetSystemSetup()) : nullptr;
    return setup ? setup->GetLockDate() : vix::NoDate;
  };
  // The environment holds plain references to the manager, UI and rights, so the caller must keep
  // them alive as long as the wizard.
  return TWizardEnv{*manager, ui, *rights, std::move(today), std::move(lockDate)};
}

}  // namespace qor
