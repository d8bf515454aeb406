/*
 * Groups the month's schedule items of the queried annexes into rows, one per distinct shift, and
 * answers the grid's questions about values, keys, items and colours from those rows. ReloadRows
 * does the grouping and ends by reporting the change; RefreshData has the annexes read again and
 * then runs it. The lookups by record go through Row, so a record outside the rows gives an empty
 * answer. The day-cell mode is held by each row as well as by the base, and SetViewKind keeps the
 * two in step.
 */
#include "views/monthgrid/dsvahlist.h"

#include <QHash>
#include <QSet>

#include "model/registers.h"
#include "opf/dm.h"
#include "opf/persistentbo.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"

namespace qor {

IGraafikuVahetus TVahetusteListDataSource::Row(int record) const {
  return record >= 0 && record < int(rows_.size()) ? rows_[std::size_t(record)] : nullptr;
}

vix::opf::IBOList<TBOGraafikuItem> TVahetusteListDataSource::GetCellItems(int record, const TGridColumn& column) {
  const IGraafikuVahetus row = Row(record);
  return row && column.BandTag == gbDays && column.Tag > 0 ? row->GetDayItems(column.Tag) : nullptr;
}

TRowKey TVahetusteListDataSource::GetRowKey(int record) {
  const IGraafikuVahetus row = Row(record);
  if (!row) return {};
  // The start fills the upper 32 bits and the duration the lower ones, so 8:00 for 240 minutes
  // gives (480 << 32) | 240. The unsigned cast stops a negative duration from spreading its sign
  // over the start.
  return {vix::opf::IdOf(row->GetTooliik()), (qint64(row->GetAlgMinut()) << 32) | std::uint32_t(row->GetKestus())};
}

std::optional<std::int32_t> TVahetusteListDataSource::GetRowStyle(int record) {
  const IGraafikuVahetus row = Row(record);
  return row ? row->GetStyle() : std::nullopt;
}

void TVahetusteListDataSource::SetViewKind(TGraafikuVaade view, TGrDayInfo dayInfo) {
  // A row gets its mode when it is built, so a later change has to be handed to the rows that
  // already exist.
  for (const IGraafikuVahetus& row : rows_) row->SetDayInfo(dayInfo);
  TBaseQORDataSource::SetViewKind(view, dayInfo);
}

QVariant TVahetusteListDataSource::GetValue(int record, const TGridColumn& column) {
  const IGraafikuVahetus row = Row(record);
  if (!row) return {};
  switch (column.BandTag) {
    case gbDays: {
      if (column.Tag <= 0) return {};
      const int value = row->GetDayValue(column.Tag, GetDayInfo());
      const auto items = row->GetDayItems(column.Tag);
      if (value < 0 || (value == 0 && !items)) return {};
      return value;
    }
    case gbSums:
      if (column.Tag < vrsTooH || column.Tag > vrsUniqueItems) return {};
      return row->GetRowSum(static_cast<TVahetuseReaSumma>(column.Tag));
    case gbShift:
      switch (column.Tag) {
        case vcolAlgKell:
          return row->GetAlgMinut();
        case vcolLopKell:
          // A shift past midnight wraps: 22:00 for eight hours is (1320 + 480) % 1440 = 360, that
          // is 6:00.
          return (row->GetAlgMinut() + row->GetKestus()) % 1440;
        case vcolKestus:
          return row->GetKestus();
        case vcolTahis:
        case vcolNimi:
        case vcolTooH:
        case vcolNormH:
        case vcolLiik:
          return row->GetPropertyText(static_cast<TVahetuseProperty>(column.Tag));
        default:
          return {};
      }
    default:
      return {};
  }
}

namespace {

// A shift's key: its work type (the object), start and duration.
struct TShiftKey {
  const TBOTooliik* tooliik;
  std::int32_t algMinut;
  std::int32_t kestus;
  friend bool operator==(const TShiftKey&, const TShiftKey&) = default;
};
// Must hash the same fields that equality compares. Items without a work type have a null pointer
// here and so share a row when start and duration agree.
size_t qHash(const TShiftKey& key, size_t seed = 0) { return qHashMulti(seed, key.tooliik, key.algMinut, key.kestus); }

}  // namespace

void TVahetusteListDataSource::ReloadRows() {
  // The rows go even when there is no query; the change is still reported at the end, with an
  // empty grid.
  rows_.clear();
  annexes_ = QueryAnnexes();
  if (annexes_) {
    std::vector<IBOToolepinguLisa> annexes(annexes_->GetCount());
    for (int i = 0; i < annexes_->GetCount(); ++i) annexes[std::size_t(i)] = annexes_->GetItem(i);
    TBOToolepinguLisa::GetKuuGraafikud(annexes, Year(), Month());
    QHash<TShiftKey, std::size_t> found;
    QSet<const TBOGraafikuItem*> seen;
    auto workTypes = std::make_shared<vix::opf::TBaseBOList<TBOTooliik>>();
    for (const IBOToolepinguLisa& annex : annexes) {
      const auto items = annex->GetKuuItemid(Year(), Month());
      for (int i = 0; items && i < items->GetCount(); ++i) {
        const IBOGraafikuItem item = items->GetItem(i);
        if (seen.contains(item.get())) continue;
        seen.insert(item.get());
        const IBOTooliik tooliik = item->Tooliik();
        const TShiftKey key{tooliik.get(), item->AlgMinut(), item->Kestus()};
        auto at = found.constFind(key);
        if (at == found.cend()) {
          // The size is read before push_back, so it is the new row's index. Indexes stay valid
          // when the vector grows.
          at = found.insert(key, rows_.size());
          rows_.push_back(
              std::make_shared<TGraafikuVahetus>(DayBefore(), tooliik, item->AlgMinut(), item->Kestus(), GetDayInfo()));
          if (tooliik && tooliik->GetState() == vix::opf::boID) workTypes->Add(tooliik);
        }
        rows_[*at]->Add(item);
      }
    }
    // The rows' work types in one request (their colours, kinds and hours are read next).
    if (workTypes->GetCount() > 1) DataManager().LoadBOData(workTypes);
  }
  ReportChanged();
}

void TVahetusteListDataSource::RefreshData() {
  std::vector<IBOToolepinguLisa> annexes;
  // The list is copied out first because ReloadRows replaces annexes_. Without an earlier query
  // the copy is empty.
  for (int i = 0; annexes_ && i < annexes_->GetCount(); ++i) annexes.push_back(annexes_->GetItem(i));
  ReloadAnnexes(DataManager(), annexes);
  ReloadRows();
}

}  // namespace qor
