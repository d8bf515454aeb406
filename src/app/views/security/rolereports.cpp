/*
 * Holds the state of a dialog that ticks reports per role, seen either from one role or from one
 * report. SetSubject copies the opposite list into rows_ through Fill, which ends in Sort. Ticks
 * are not stored here: Checked and SetChecked work directly on the report lists of the role
 * objects in roles_. Ok sends those roles to the database, and Cancel has them read their data
 * again.
 */
#include "views/security/rolereports.h"

#include <algorithm>

#include "dm/dm.h"
#include "dm/syscommand.h"
#include "lib/exception.h"
#include "model/boreport.h"
#include "model/enums.h"
#include "model/ids.h"
#include "model/sysbo.h"

namespace qor {

using vix::opf::IAnyBOList;
using vix::opf::IBaseBO;

namespace {

std::shared_ptr<TDataMngrFireBirdUIB> ProgramDataManager(const std::shared_ptr<vix::opf::IOPF>& dm) {
  // A null dm also fails the cast and raises the exception, before the constructor reads the
  // roles.
  auto program = std::dynamic_pointer_cast<TDataMngrFireBirdUIB>(dm);
  if (!program) throw vix::Exception(QStringLiteral("TRoleReportsState: the program's data manager is needed"));
  return program;
}

}  // namespace

TRoleReportsState::TRoleReportsState(const std::shared_ptr<vix::opf::IOPF>& dm, IAnyBOList reports)
    : dm_(ProgramDataManager(dm)), roles_(dm_->GetRoles(true, true)), reports_(std::move(reports)) {}

void TRoleReportsState::Show() {
  if (!reports_)
    reports_ = dm_->GetAllBOsOrdered(vix::opf::BOClassGUID(cid::IBOReport), QStringList{QStringLiteral("Name")});
  if (reports_ && reports_->GetCount() == 1) {
    // The kind must come first: SetKind clears the subject, and Fill picks the source list by the
    // kind.
    SetKind(TRoleReportsKind::Aruanne);
    SetSubject(reports_->GetItem(0));
  }
}

QStringList TRoleReportsState::KindCaptions() { return {QStringLiteral("Roll"), QStringLiteral("Aruanne")}; }

void TRoleReportsState::SetKind(TRoleReportsKind kind) {
  if (kind == kind_) return;
  kind_ = kind;
  subject_.reset();
  rows_.clear();
  // The kinds have different columns, so a sort on column 1 of Roll would have no counterpart in
  // Aruanne.
  sortColumn_ = -1;
  descending_ = false;
}

IAnyBOList TRoleReportsState::PickList() const { return kind_ == TRoleReportsKind::Roll ? roles_ : reports_; }

QString TRoleReportsState::SubjectText() const { return subject_ ? subject_->GetCaption() : QString(); }

void TRoleReportsState::SetSubject(const IBaseBO& subject) {
  subject_ = subject;
  Fill();
}

std::vector<TRoleReportsState::TColumn> TRoleReportsState::Columns() const {
  if (kind_ == TRoleReportsKind::Roll) return {{QStringLiteral("Aruanne"), 0}, {QStringLiteral("Kategooria"), 100}};
  return {{QStringLiteral("Roll"), 0}};
}

void TRoleReportsState::Fill() {
  rows_.clear();
  if (subject_) {
    const IAnyBOList& source = kind_ == TRoleReportsKind::Roll ? reports_ : roles_;
    // The rows are a copy, so sorting them leaves the order of the source list alone.
    if (source) rows_.assign(source->Items().begin(), source->Items().end());
  }
  Sort();
}

IBaseBO TRoleReportsState::RowObject(int row) const {
  return row >= 0 && row < RowCount() ? rows_[static_cast<std::size_t>(row)] : nullptr;
}

QString TRoleReportsState::Text(int row, int column) const {
  const IBaseBO bo = RowObject(row);
  if (!bo) return QString();
  if (column == 0) return bo->GetCaption();
  if (column == 1 && kind_ == TRoleReportsKind::Roll)
    if (auto report = std::dynamic_pointer_cast<TBOReport>(bo))
      if (const auto category = report->Category()) return category->Name();
  return QString();
}

std::pair<IBaseBO, IBaseBO> TRoleReportsState::RoleAndReport(int row) const {
  const IBaseBO bo = RowObject(row);
  if (!bo || !subject_) return {};
  // Puts the role first whichever side is the subject, so Checked and SetChecked need no case for
  // the kind.
  return kind_ == TRoleReportsKind::Roll ? std::pair{subject_, bo} : std::pair{bo, subject_};
}

bool TRoleReportsState::Checked(int row) const {
  const auto [roleBO, report] = RoleAndReport(row);
  auto role = std::dynamic_pointer_cast<TBOSysUserRole>(roleBO);
  return role && report && role->GetReports()->IndexOf(report) >= 0;
}

void TRoleReportsState::SetChecked(int row, bool checked) {
  const auto [roleBO, report] = RoleAndReport(row);
  auto role = std::dynamic_pointer_cast<TBOSysUserRole>(roleBO);
  if (!role || !report) return;
  const IAnyBOList held = role->GetReports();
  // Returns when the tick already matches, so SetReports is not called for nothing.
  if ((held->IndexOf(report) >= 0) == checked) return;
  // Builds a new list and leaves the held one as it was. With A and B held, unticking A gives B,
  // and ticking C gives A, B, C.
  IAnyBOList changed = TBONOXReport::StaticClass().NewList();
  for (const IBaseBO& r : held->Items())
    if (checked || !r->IsSameBO(report)) changed->AddBO(r);
  if (checked) changed->AddBO(report);
  role->SetReports(changed);
}

void TRoleReportsState::SortBy(int column) {
  if (column < 0 || column >= static_cast<int>(Columns().size())) return;
  // Must be worked out before sortColumn_ changes. Clicking column 0 twice sorts ascending, then
  // descending; a click on column 1 is ascending again.
  descending_ = column == sortColumn_ && !descending_;
  sortColumn_ = column;
  Sort();
}

void TRoleReportsState::Sort() {
  // Until a header is clicked the rows keep the order of their source list.
  if (sortColumn_ < 0) return;
  std::vector<std::pair<QString, IBaseBO>> keyed;
  keyed.reserve(rows_.size());
  // Each text is read once and kept beside its object, since Text looks a row up by its index in
  // rows_, which changes below.
  for (int i = 0; i < RowCount(); ++i) keyed.emplace_back(Text(i, sortColumn_), rows_[static_cast<std::size_t>(i)]);
  std::stable_sort(keyed.begin(), keyed.end(), [this](const auto& a, const auto& b) {
    const int c = a.first.compare(b.first, Qt::CaseInsensitive);
    // Equal texts keep their former order in both directions, because the sort is stable and the
    // comparison is strict.
    return descending_ ? c > 0 : c < 0;
  });
  for (std::size_t i = 0; i < keyed.size(); ++i) rows_[i] = keyed[i].second;
}

void TRoleReportsState::Ok() {
  // All roles go as one argument, whichever of them were changed. An exception leaves this method,
  // and the lists in the roles stay as ticked.
  TSysCommandArgs params{roles_}, results;
  dm_->ExecuteSysCommand(sckSetRoleReports, params, nullptr, results);
}

void TRoleReportsState::Cancel() {
  if (!roles_) return;
  for (const IBaseBO& bo : roles_->Items())
    if (auto role = std::dynamic_pointer_cast<vix::opf::TBasePersistentBO>(bo)) role->Refresh();
  // The subject stays; its rows are rebuilt and sorted again, because the texts used as sort keys
  // may have changed with the refresh.
  Fill();
}

}  // namespace qor
