/*
 * Keeps the contents of a role's dialog apart from the role itself: right boxes, edit days,
 * visible fields and report ticks. Fill copies a role in, the setters change the copy while the
 * role is not a system one, and Write copies it back. Clear sets the defaults and comes first in
 * every Fill, so nothing is left over from the role shown before. SyncExtraPay has to run after
 * any change to LTNaeb or LTEdit to keep the pair consistent.
 */
#include "views/security/sysroledlg.h"

#include <algorithm>

#include "lib/exception.h"
#include "model/boreport.h"
#include "model/strconstee.h"
#include "model/sysbo.h"

namespace qor {

using vix::opf::IBaseBO;

namespace {

// Roles 1 to 20 are the program's own.
constexpr vix::TBOID LastSystemRole = 20;

}  // namespace

TSysRoleDlgRules::TSysRoleDlgRules(vix::opf::IAnyBOList reports) {
  if (reports)
    for (const IBaseBO& report : reports->Items()) reports_.push_back({report, false});
  // Runs after the rows exist; a null list simply leaves the dialog without report rows.
  Clear();
}

void TSysRoleDlgRules::Clear() {
  system_ = false;
  boxes_.fill(false);
  enabled_.fill(true);
  boxes_[TLepHaldus] = true;
  days_ = 0;
  fields_.fill(true);
  for (TReportRow& row : reports_) row.Checked = false;
  // With both extra pay boxes off this leaves LTNaeb open and locks LTEdit, correcting the fill
  // with true above.
  SyncExtraPay();
}

void TSysRoleDlgRules::Fill(const std::shared_ptr<TBOSysUserRole>& role) {
  Clear();
  // A new role without rights yet shows the defaults of Clear.
  if (!role || (role->GetID() == 0 && role->opf_URFlags() == 0)) return;
  boxes_[GrSisest] = role->GraafikuSisestamine();
  boxes_[GrPlaan] = role->PlaaniKinnitamine();
  boxes_[GrLukku] = role->Lukustamine();
  boxes_[LTNaeb] = role->LisatasudeNagemine();
  boxes_[LTEdit] = role->LisatasudeSisestamine();
  boxes_[TLepHaldus] = role->TootajateHaldus();
  boxes_[TyypGO] = role->TyypGraafikuteHaldus();
  // A stored value outside the range is shown at the nearest limit, so a negative one appears as
  // 0.
  days_ = std::clamp(static_cast<int>(role->GrEditDays()), 0, MaxEditDays);
  const TToolepinguAndmevaljad shown = role->TootajaValjad();
  for (int f = 0; f < FieldCount; ++f)
    fields_[f] = shown.empty() || shown.contains(static_cast<TToolepinguAndmevali>(f));
  const vix::opf::IAnyBOList held = role->GetReports();
  for (TReportRow& row : reports_) row.Checked = held && held->IndexOf(row.Report) >= 0;
  // Set after Clear, which resets it. Ids 1 and 20 count as system roles, while 0 and 21 do not.
  system_ = role->GetID() >= 1 && role->GetID() <= LastSystemRole;
  SyncExtraPay();
  // Must follow SyncExtraPay, which would otherwise open one or both of its boxes again.
  if (system_) enabled_.fill(false);
}

// Entry implies viewing: viewing is locked while entry is checked, entry is open only with
// viewing.
void TSysRoleDlgRules::SyncExtraPay() {
  // Entry wins over viewing, so this line must stay first: a role stored with entry but without
  // viewing gets both. In the other order its entry right would be cleared.
  if (boxes_[LTEdit]) boxes_[LTNaeb] = true;
  if (!boxes_[LTNaeb]) boxes_[LTEdit] = false;
  enabled_[LTNaeb] = !boxes_[LTEdit];
  enabled_[LTEdit] = boxes_[LTNaeb];
}

bool TSysRoleDlgRules::Enabled(TBox box) const { return !system_ && enabled_[box]; }

void TSysRoleDlgRules::SetChecked(TBox box, bool on) {
  // A locked box ignores the call. LTNaeb therefore cannot be cleared while LTEdit is on; LTEdit
  // has to go first.
  if (!Enabled(box)) return;
  boxes_[box] = on;
  if (box == LTNaeb || box == LTEdit) SyncExtraPay();
}

void TSysRoleDlgRules::SetEditDays(int days) {
  if (EditDaysEnabled()) days_ = std::clamp(days, 0, MaxEditDays);
}

QString TSysRoleDlgRules::FieldCaption(int field) {
  return GetToolepinguAndmevaliNimi(static_cast<TToolepinguAndmevali>(field));
}

bool TSysRoleDlgRules::FieldChecked(int field) const {
  return field >= 0 && field < FieldCount && fields_[static_cast<std::size_t>(field)];
}

void TSysRoleDlgRules::SetFieldChecked(int field, bool on) {
  if (FieldEnabled(field)) fields_[static_cast<std::size_t>(field)] = on;
}

IBaseBO TSysRoleDlgRules::ReportAt(int row) const {
  return row >= 0 && row < ReportCount() ? reports_[static_cast<std::size_t>(row)].Report : nullptr;
}

QString TSysRoleDlgRules::ReportText(int row, int column) const {
  const IBaseBO bo = ReportAt(row);
  if (!bo) return QString();
  if (column == 0) return bo->GetCaption();
  if (column == 1)
    if (auto report = std::dynamic_pointer_cast<TBOReport>(bo))
      if (const auto category = report->Category()) return category->Name();
  return QString();
}

bool TSysRoleDlgRules::ReportChecked(int row) const {
  return row >= 0 && row < ReportCount() && reports_[static_cast<std::size_t>(row)].Checked;
}

void TSysRoleDlgRules::SetReportChecked(int row, bool on) {
  if (ReportsEnabled() && row >= 0 && row < ReportCount()) reports_[static_cast<std::size_t>(row)].Checked = on;
}

void TSysRoleDlgRules::SortReports(int column) {
  if (column < 0 || column > 1) return;
  // Compared with the old sortColumn_, so a repeated click turns the direction and another column
  // starts ascending.
  descending_ = column == sortColumn_ && !descending_;
  sortColumn_ = column;
  std::vector<std::pair<QString, TReportRow>> keyed;
  keyed.reserve(reports_.size());
  // Whole rows are sorted, so each tick moves with its report. Keys are taken beforehand because
  // ReportText depends on the row index.
  for (int i = 0; i < ReportCount(); ++i)
    keyed.emplace_back(ReportText(i, column), reports_[static_cast<std::size_t>(i)]);
  std::stable_sort(keyed.begin(), keyed.end(), [this](const auto& a, const auto& b) {
    const int c = a.first.compare(b.first, Qt::CaseInsensitive);
    return descending_ ? c > 0 : c < 0;
  });
  for (std::size_t i = 0; i < keyed.size(); ++i) reports_[i] = keyed[i].second;
}

void TSysRoleDlgRules::Write(TBOSysUserRole& role) const {
  // Thrown before the first setter, so the role is untouched. The test uses system_ from the last
  // Fill, not the id of the role passed in.
  if (system_) throw vix::Exception(QStringLiteral("Süsteemset rolli ei saa muuta"));
  vix::opf::IAnyBOList checked = TBONOXReport::StaticClass().NewList();
  // The new list follows the rows' current sort order.
  for (const TReportRow& row : reports_)
    if (row.Checked) checked->AddBO(row.Report);
  role.SetReports(checked);
  TToolepinguAndmevaljad shown;
  for (int f = 0; f < FieldCount; ++f)
    if (fields_[static_cast<std::size_t>(f)]) shown.insert(static_cast<TToolepinguAndmevali>(f));
  // The set is written when it differs, so an unchanged choice does not call the setter.
  if (shown != role.TootajaValjad()) role.SetTootajaValjad(shown);
  role.SetGraafikuSisestamine(boxes_[GrSisest]);
  role.SetPlaaniKinnitamine(boxes_[GrPlaan]);
  role.SetLukustamine(boxes_[GrLukku]);
  role.SetLisatasudeNagemine(boxes_[LTNaeb]);
  role.SetLisatasudeSisestamine(boxes_[LTEdit]);
  role.SetTootajateHaldus(boxes_[TLepHaldus]);
  role.SetTyypGraafikuteHaldus(boxes_[TyypGO]);
  role.GrEditDays.Set(EditDays());
}

}  // namespace qor
