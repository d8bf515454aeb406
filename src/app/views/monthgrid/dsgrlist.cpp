/*
 * Shows one grid row for each annex the filter's query finds, with employee data, day cells and
 * sums taken from the annex's live schedule. ReloadRows runs the query, loads the persons, drops
 * the rows the user's options hide, and only then loads the months. RefreshData keeps the present
 * rows and reads their data again. Group texts are stored by record position, so they are filled
 * anew when the rows or the grouping change. GetValue sends each column to its handler by band.
 */
#include "views/monthgrid/dsgrlist.h"

#include <QDate>
#include <algorithm>
#include <unordered_set>

#include "lib/intdate.h"
#include "model/bocalcvar.h"
#include "model/bogrupp.h"
#include "model/boisik.h"
#include "model/ids.h"
#include "model/sysbo.h"
#include "model/useroptions.h"
#include "opf/dm.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/calcvar.h"
#include "schedule/kuugraafik.h"
#include "schedule/listconvert.h"
#include "schedule/normtunnid.h"
#include "schedule/userrights.h"
#include "views/base/registertables.h"
#include "views/monthgrid/absentmonth.h"

namespace qor {

using vix::TIntDate;
using vix::opf::IAnyBOList;
using vix::opf::IBaseBO;
using vix::opf::TVariant;

TGraafikuteListDataSource::TGraafikuteListDataSource(vix::opf::IOPF& dm) : TBaseQORDataSource(dm) {}

// Letting go of the grouping through SetGrouping also restores an unsaved one. That may raise, and
// an exception leaving a destructor would end the program, hence the catch.
TGraafikuteListDataSource::~TGraafikuteListDataSource() {
  try {
    SetGrouping(nullptr);
  } catch (...) {
    // A grouping that cannot be read back keeps its changes; nothing else is left to do.
  }
}

int TGraafikuteListDataSource::GetRecordCount() { return rows_ ? rows_->GetCount() : 0; }

// The common range check for rows: without a query, or for a record outside the list, the answer
// is nullptr, which the callers turn into no value or no items.
IBOToolepinguLisa TGraafikuteListDataSource::RowAnnex(int record) {
  if (!rows_ || record < 0 || record >= rows_->GetCount()) return nullptr;
  return rows_->GetItem(record);
}

IBaseBO TGraafikuteListDataSource::GetRowBO(int record) { return RowAnnex(record); }

IGraafikugaObjektPtr TGraafikuteListDataSource::GetRowGraafikugaObjekt(int record, const TGridColumn&) {
  return RowAnnex(record);
}

vix::opf::IBOList<TBOGraafikuItem> TGraafikuteListDataSource::GetCellItems(int record, const TGridColumn& column) {
  const IBOToolepinguLisa annex = RowAnnex(record);
  // The Tag is held to the month's length, because day 31 of a 30-day month would otherwise fetch
  // items of the next month's first day.
  if (!annex || column.Tag < 1 || column.Tag > DaysInMonth()) return nullptr;
  return annex->GetPaevaItemid(column.Tag + DayBefore(), nullptr);
}

QVariant TGraafikuteListDataSource::GetValue(int record, const TGridColumn& column) {
  const IBOToolepinguLisa annex = RowAnnex(record);
  if (!annex) return {};
  switch (column.BandTag) {
    case gbEmployee:
      return EmployeeValue(record, *annex, column.Tag);
    case gbDays:
      return column.Tag > 0 && column.Tag <= DaysInMonth() ? DayValue(*annex, column.Tag + DayBefore()) : QVariant();
    case gbSums:
      // Sums are chosen by the column's place in its band, which is the index into GetSumList; the
      // Tag plays no part.
      return SumValue(*annex, column.BandIndex);
    default:
      return {};
  }
}

// Negative Tags are handled here, the rest go to the base class as employee fields. The record
// number is needed for the group text alone, which is kept by position and not in the annex.
QVariant TGraafikuteListDataSource::EmployeeValue(int record, TBOToolepinguLisa& annex, int tag) {
  switch (tag) {
    case -3:
      return {};
    case -2:
      switch (annex.GetKuuPlaaniOlek(Year(), Month(), nullptr)) {
        case kpoKinnitatud:
          return QStringLiteral("Kinnitatud");
        case kpoMuudetud:
          return QStringLiteral("Muudetud");
        // Any other plan state shows an empty text, which is still a value, unlike the invalid
        // QVariant of Tag -3.
        default:
          return QString();
      }
    case -1:
      // Without a grouping groupTexts_ is empty, so the size check also covers that case.
      return record < int(groupTexts_.size()) ? groupTexts_[std::size_t(record)] : QString();
    default:
      return EmployeeFieldValue(annex, tag);
  }
}

QVariant TGraafikuteListDataSource::DayValue(TBOToolepinguLisa& annex, TIntDate date) {
  // No plan is named, so the live schedule is shown, and adjacent times are joined in the time
  // modes.
  return DayCellValue(annex, date, nullptr, true);
}

QVariant TGraafikuteListDataSource::SumValue(TBOToolepinguLisa& annex, int index) {
  return SumColumnValue(annex, index, true);
}

void TGraafikuteListDataSource::ReloadRows() {
  rows_ = QueryAnnexes();
  if (rows_) {
    LoadRowData();
    TUserOptions& options = User().Options();
    // Rows are only marked at first, by their position in rows_, so both options can add marks
    // before anything moves. If the first marks row 0 and the second row 2 of three, row 1 alone
    // remains.
    std::vector<bool> hidden(std::size_t(rows_->GetCount()), false);
    if (options.AutoHideNHM())
      for (int i = 0; i < rows_->GetCount(); ++i) hidden[std::size_t(i)] = rows_->GetItem(i)->IsPeatatud();
    if (options.AutoHidePH()) {
      // Gets the full, still unfiltered list, so absent[i] and hidden[i] speak of the same row.
      const std::vector<bool> absent = AbsentWholeRange(DataManager(), rows_, FirstDay(), LastDay());
      for (std::size_t i = 0; i < hidden.size(); ++i) hidden[i] = hidden[i] || absent[i];
    }
    if (std::find(hidden.begin(), hidden.end(), true) != hidden.end()) {
      auto shown = vix::opf::BOListCast<TBOToolepinguLisa>(rows_->NewEmpty());
      for (int i = 0; i < rows_->GetCount(); ++i)
        if (!hidden[std::size_t(i)]) shown->Add(rows_->GetItem(i));
      rows_ = shown;
    }
    // Done after the hiding, so no month schedules are loaded for rows that will not be shown.
    LoadMonths();
  }
  // Outside the condition, so old texts are also cleared when there is no query, and before the
  // report, since listeners may read the cells at once.
  FillGroupTexts();
  ReportChanged();
}

void TGraafikuteListDataSource::LoadRowData() {
  IAnyBOList contracts;
  // NoDate at both ends sets no period for the conversion from annexes to contracts.
  ConvertList(rows_, TBOTooleping::StaticClass().GUID(), vix::NoDate, contracts, nullptr, vix::NoDate);
  if (!contracts || contracts->GetCount() == 0) return;
  auto persons = std::make_shared<vix::opf::TBaseBOList<TBOIsik>>();
  for (int i = 0; i < contracts->GetCount(); ++i)
    persons->AddBO(std::static_pointer_cast<TBOTooleping>(contracts->GetItem(i))->Isik());
  LoadUnloadedItems(DataManager(), persons);
}

// Needs rows_ to be set, which both callers check. The months of all rows are requested in one
// call, and the registers they use are then loaded together.
void TGraafikuteListDataSource::LoadMonths() {
  std::vector<IBOToolepinguLisa> annexes;
  annexes.reserve(std::size_t(rows_->GetCount()));
  for (int i = 0; i < rows_->GetCount(); ++i) annexes.push_back(rows_->GetItem(i));
  const std::vector<ILepingulisaKuuGraafik> months = TBOToolepinguLisa::GetKuuGraafikud(annexes, Year(), Month());
  BulkLoadUsedRegisters(months);
}

void TGraafikuteListDataSource::BulkLoadUsedRegisters(const std::vector<ILepingulisaKuuGraafik>& months) {
  // The qualifier is needed: inside the class the plain name finds this one-argument member, which
  // hides the namespace function.
  qor::BulkLoadUsedRegisters(DataManager(), months);
}

void TGraafikuteListDataSource::RefreshData() {
  if (rows_) {
    std::vector<IBOToolepinguLisa> annexes;
    annexes.reserve(std::size_t(rows_->GetCount()));
    for (int i = 0; i < rows_->GetCount(); ++i) annexes.push_back(rows_->GetItem(i));
    // The rows stay; only an annex another user deleted leaves them.
    if (const std::vector<IBOToolepinguLisa> gone = ReloadAnnexes(DataManager(), annexes); !gone.empty()) {
      // Neither the query nor the hiding options run again here. The remaining annexes keep their
      // order, but their positions shift, so the group texts are refilled.
      auto kept = vix::opf::BOListCast<TBOToolepinguLisa>(rows_->NewEmpty());
      for (const IBOToolepinguLisa& annex : annexes)
        if (std::find(gone.begin(), gone.end(), annex) == gone.end()) kept->Add(annex);
      rows_ = kept;
      FillGroupTexts();
    }
    // Reloaded annexes have forgotten their cached months, so these are loaded again in bulk
    // before the change is reported.
    LoadMonths();
  }
  ReportChanged();
}

// Hands out a copy, so adding to or removing from it leaves the grid's rows alone.
IAnyBOList TGraafikuteListDataSource::GetRows() { return rows_ ? rows_->Copy() : nullptr; }

void TGraafikuteListDataSource::SetGrouping(const IBOGrupp& grouping) {
  // A grouping made on the fly and never saved goes back to what the database holds (a stored
  // one is named; its row may be gone).
  if (grouping_ && grouping_->GetID() == 0 && grouping_->Name().isEmpty()) grouping_->Refresh();
  // Replaced only after the old grouping was dealt with, so if Refresh raises the old one stays
  // set. No change is reported from here.
  grouping_ = grouping;
  FillGroupTexts();
}

void TGraafikuteListDataSource::FillGroupTexts() {
  groupTexts_.clear();
  if (!grouping_ || !rows_) return;
  groupTexts_.reserve(std::size_t(rows_->GetCount()));
  // One text per row in row order, so the index equals the record number that EmployeeValue looks
  // up.
  for (int i = 0; i < rows_->GetCount(); ++i) groupTexts_.push_back(grouping_->GetAlamgrupiNimi(rows_->GetItem(i), {}));
}

}  // namespace qor
