/*
 * Presents the data source's records to Qt as a flat table of group rows, record rows and group
 * footers, with cell answers kept per record until something changes. Bands, grouping, sort,
 * expansion and the footer switch are the inputs; Reset applies a change of them, drops the kept
 * answers and builds the rows anew between Qt's reset notices. A change of one record arrives
 * through the source's OnChanged and drops just that record's answers and the sums that include
 * it. Reading is lazy: const methods fill the cell cache, the footer sums and the group sums on
 * demand, so stale answers must be dropped before views are told to read again.
 */
#include "views/monthgrid/monthgridmodel.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "lib/format.h"
#include "model/useroptions.h"

namespace qor {

// An invalid value sorts before a valid one, and two invalid ones are equal. Texts compare without
// regard to case; pairs that QVariant cannot order count as equal and so keep their earlier order
// in the stable sort.
int CompareGridValues(const QVariant& a, const QVariant& b) {
  if (!a.isValid() || !b.isValid()) return int(a.isValid()) - int(b.isValid());
  if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
  const QPartialOrdering order = QVariant::compare(a, b);
  if (order == QPartialOrdering::Less) return -1;
  if (order == QPartialOrdering::Greater) return 1;
  return 0;
}

namespace {

// Left, scrolling, right: the order in which SetBands lays the bands out.
int FixedRank(TBandFixed f) { return f == bfLeft ? 0 : f == bfNone ? 1 : 2; }

}  // namespace

TMonthGridModel::TMonthGridModel(QObject* parent) : QAbstractTableModel(parent) {}

TMonthGridModel::~TMonthGridModel() {
  // The callback holds `this`, so it must go before the model does. The source therefore has to
  // outlive the model or be replaced through SetSource first.
  if (source_) source_->OnChanged = nullptr;
}

void TMonthGridModel::SetSource(TBaseQORDataSource* source) {
  if (source_ == source) return;
  if (source_) source_->OnChanged = nullptr;
  Reset([&] { source_ = source; });
  // Hooked up after the reset, so the rows already belong to the new source when its first notice
  // arrives.
  if (source_) source_->OnChanged = [this](int record) { SourceChanged(record); };
}

void TMonthGridModel::SetBands(TGridBands bands) {
  // The stable sort keeps the given order among bands fixed at the same place. Band indexes passed
  // to the other methods count in this sorted order, not in the order of the caller's list.
  std::stable_sort(bands.begin(), bands.end(), [](const TGridBandDef& a, const TGridBandDef& b) {
    return FixedRank(a.Fixed) < FixedRank(b.Fixed);
  });
  Reset([&] {
    bands_ = std::move(bands);
    // Sort keys and grouping Tags whose column is gone are removed before the columns and rows are
    // built, since RebuildRows would otherwise ask the source for columns the new bands do not
    // have.
    std::erase_if(sort_, [&](const TGridSortKey& k) { return !HasColumn(k.BandTag, k.ColumnTag); });
    std::erase_if(grouping_, [&](int tag) { return !HasColumn(gbEmployee, tag); });
    RebuildColumns();
  });
}

void TMonthGridModel::SetDayInfo(TGrDayInfo dayInfo) {
  Reset([&] { dayInfo_ = dayInfo; });
}

// The format changes neither the order nor the grouping, so the rows stay and the answers are
// dropped, because they hold finished texts.
void TMonthGridModel::SetTimeFormat(vix::lib::TTimeFormatKind format) {
  timeFormat_ = format;
  Redraw();
}

void TMonthGridModel::SetStyles(const TMonthGridStyles& styles) {
  styles_ = styles;
  Redraw();
}

void TMonthGridModel::SetCellContext(TMonthCellContext context) {
  context_ = std::move(context);
  Redraw();
}

void TMonthGridModel::Redraw() {
  DropAll();
  // With a reset pending the views read everything again at its end. An empty table has no valid
  // corner indexes to report.
  if (!ResetPending() && !rows_.empty() && !columns_.empty())
    Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// Out of range gives a default reference; callers recognise it by a negative Band.
TMonthGridModel::TColumnRef TMonthGridModel::ColumnAt(int column) const {
  return column >= 0 && column < int(columns_.size()) ? columns_[std::size_t(column)] : TColumnRef{};
}

// `column` must be a shown column, as there is no range test. The reference points into bands_ and
// ends with the next change of the bands.
const TGridColumnDef& TMonthGridModel::ColumnDefAt(int column) const {
  const TColumnRef r = ColumnAt(column);
  return bands_[std::size_t(r.Band)].Columns[std::size_t(r.Index)];
}

// Searches the shown columns, so a hidden column or one used for grouping gives -1. HasColumn is
// the test that counts those too.
int TMonthGridModel::ColumnOf(int bandTag, int tag) const {
  for (std::size_t c = 0; c < columns_.size(); ++c)
    if (bands_[std::size_t(columns_[c].Band)].Tag == bandTag && ColumnDefAt(int(c)).Tag == tag) return int(c);
  return -1;
}

Qt::Alignment TMonthGridModel::CellAlignment(int column) const {
  const TGridColumnDef& def = ColumnDefAt(column);
  const Qt::Alignment h = def.RightAligned ? Qt::AlignRight : def.LeftAligned ? Qt::AlignLeft : Qt::AlignHCenter;
  return h | Qt::AlignVCenter;
}

// The last field is the column's place among all columns of its band, hidden ones included.
TGridColumn TMonthGridModel::GridColumnAt(int column) const {
  const TColumnRef r = ColumnAt(column);
  if (r.Band < 0) return {};
  const TGridBandDef& band = bands_[std::size_t(r.Band)];
  return TGridColumn{band.Tag, band.Columns[std::size_t(r.Index)].Tag, r.Index};
}

// `band` is an index into bands_, not a Tag; an index out of range raises.
void TMonthGridModel::SetColumnVisible(int band, int tag, bool visible) {
  Reset([&] {
    for (TGridColumnDef& c : bands_.at(std::size_t(band)).Columns)
      if (c.Tag == tag) c.Visible = visible;
    RebuildColumns();
  });
}

// `position` counts hidden columns too and applies after the column has been taken out. Moving A
// to 2 in A B C D leaves B C D and then gives B C A D.
void TMonthGridModel::MoveColumn(int band, int tag, int position) {
  auto& cols = bands_.at(std::size_t(band)).Columns;
  const auto at = std::find_if(cols.begin(), cols.end(), [&](const TGridColumnDef& c) { return c.Tag == tag; });
  if (at == cols.end() || !at->Movable) return;
  Reset([&] {
    // Copied first because erasing invalidates the iterator.
    TGridColumnDef moved = *at;
    cols.erase(at);
    cols.insert(cols.begin() + std::clamp(position, 0, int(cols.size())), moved);
    RebuildColumns();
  });
}

// A width touches neither rows nor answers, so a header notice is enough and the cache stays.
void TMonthGridModel::SetColumnWidth(int column, int width) {
  const TColumnRef r = ColumnAt(column);
  if (r.Band < 0) return;
  bands_[std::size_t(r.Band)].Columns[std::size_t(r.Index)].Width = width;
  if (!ResetPending()) Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

// Goes through SetBands because the place decides the band order; the band may have another index
// afterwards.
void TMonthGridModel::SetBandFixed(int band, TBandFixed fixed) {
  TGridBands bands = bands_;
  bands.at(std::size_t(band)).Fixed = fixed;
  SetBands(std::move(bands));
}

// Bands are paired by position and columns by Tag, so `bands` must be in the order of bands_, with
// the left-fixed ones first. Columns without a partner keep their style.
void TMonthGridModel::SetHeaderStyles(const TGridBands& bands) {
  for (std::size_t b = 0; b < bands_.size() && b < bands.size(); ++b)
    for (TGridColumnDef& c : bands_[b].Columns)
      for (const TGridColumnDef& from : bands[b].Columns)
        if (from.Tag == c.Tag) c.HeaderStyle = from.HeaderStyle;
  if (!ResetPending() && !columns_.empty()) Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void TMonthGridModel::SetSort(std::vector<TGridSortKey> sort) {
  Reset([&] { sort_ = std::move(sort); });
}

// The columns are rebuilt too, since a grouping column leaves the shown columns and appears as
// group rows instead.
void TMonthGridModel::SetGrouping(std::vector<int> tags) {
  Reset([&] {
    grouping_ = std::move(tags);
    RebuildColumns();
  });
}

void TMonthGridModel::ExpandAll() {
  // Groups inside collapsed groups have no rows yet: the rebuild expands each group as it
  // meets it, so every level opens in one pass.
  struct TOff {
    bool& flag;
    // The flag is cleared on every way out, also when the source raises during the rebuild. Left
    // on, it would make later rebuilds open groups the user had closed.
    ~TOff() { flag = false; }
  } off{expandingAll_};
  Reset([&] { expandingAll_ = true; });
}

void TMonthGridModel::CollapseAll() {
  Reset([&] { expanded_.clear(); });
}

// Expansion is remembered by the group's text alone, so groups with the same text under different
// parents open and close together.
void TMonthGridModel::SetExpanded(const QString& groupText, bool expanded) {
  Reset([&] {
    if (expanded)
      expanded_.insert(groupText);
    else
      expanded_.remove(groupText);
  });
}

QStringList TMonthGridModel::ExpandedGroups() const {
  // In row order, each once; the versions view has a group per annex, so repeats are found
  // in a set, not by scanning the answer.
  QStringList out;
  QSet<QString> listed;  // a text can head groups at several levels: listed once
  // Walks the present rows, so an expanded group hidden inside a collapsed one is not listed
  // although expanded_ still holds it.
  for (const TRow& r : rows_)
    if (r.Record == -1 && expanded_.contains(r.GroupText) && !listed.contains(r.GroupText)) {
      listed.insert(r.GroupText);
      out << r.GroupText;
    }
  return out;
}

bool TMonthGridModel::IsGroupRow(int row) const {
  return row >= 0 && row < int(rows_.size()) && rows_[std::size_t(row)].Record == -1;
}

bool TMonthGridModel::IsGroupFooter(int row) const {
  return row >= 0 && row < int(rows_.size()) && rows_[std::size_t(row)].Record == kFooterRow;
}

// The max folds the footer rows' marker into -1, the answer for any row without a record.
int TMonthGridModel::RecordOf(int row) const {
  return row >= 0 && row < int(rows_.size()) ? std::max(rows_[std::size_t(row)].Record, -1) : -1;
}

// -1 also for a record whose row is hidden by a collapsed group.
int TMonthGridModel::RowOfRecord(int record) const {
  return record >= 0 && record < int(rowOfRecord_.size()) ? rowOfRecord_[std::size_t(record)] : -1;
}

// Numbers start again at 1 in each innermost group, as RebuildRows gives them out; a record
// without a row has none.
std::optional<int> TMonthGridModel::RunningNumber(int record) const {
  const int row = RowOfRecord(record);
  return row >= 0 ? std::optional<int>(rows_[std::size_t(row)].Number) : std::nullopt;
}

QStringList TMonthGridModel::GroupPathAt(int row) const {
  if (!IsGroupRow(row)) return {};
  QStringList path;
  for (int r : groupRows_) {
    if (r > row) break;
    const TRow& group = rows_[std::size_t(r)];
    // Cutting the path to the row's level drops the previous siblings and their children. After A
    // and A1, a level 1 row A2 cuts the path to A and makes it A, A2.
    path.resize(group.Level);
    path << group.GroupText;
  }
  return path;
}

// Reads the source instead of the rows, so it works for records in collapsed groups. An invalid
// value becomes an empty text as in RebuildRows; otherwise the path would not match GroupRowOf.
QStringList TMonthGridModel::GroupPathOf(int record) const {
  QStringList path;
  for (int tag : grouping_) {
    const QVariant v = EmployeeValue(record, tag);
    path << (v.isValid() ? v.toString() : QString());
  }
  return path;
}

int TMonthGridModel::GroupRowOf(const QStringList& path) const {
  QStringList at;
  for (int r : groupRows_) {
    const TRow& group = rows_[std::size_t(r)];
    at.resize(group.Level);
    at << group.GroupText;
    // Group rows hidden by a collapsed parent do not exist, so the path of such a group ends in
    // -1.
    if (at == path) return r;
  }
  return -1;
}

void TMonthGridModel::SetExpandedGroups(const QStringList& groups) {
  Reset([&] { expanded_ = QSet<QString>(groups.begin(), groups.end()); });
}

QString TMonthGridModel::GroupRowText(int row) const {
  if (!IsGroupRow(row)) return {};
  const TRow& r = rows_[std::size_t(row)];
  const int tag = grouping_[std::size_t(r.Level)];
  QString caption;
  // The caption is looked up in bands_ because a grouping column is not among the shown columns.
  for (const TGridBandDef& b : bands_)
    if (b.Tag == gbEmployee)
      for (const TGridColumnDef& c : b.Columns)
        if (c.Tag == tag) caption = c.Caption;
  const QString value = OnGetGroupText ? OnGetGroupText(tag, r.GroupText) : r.GroupText;
  return caption.isEmpty() ? value : caption + QStringLiteral(": ") + value;
}

TMonthGridLayout TMonthGridModel::Layout() const {
  TMonthGridLayout out;
  for (const TGridBandDef& band : bands_) {
    TGridBandLayout lb{band.Tag, band.Fixed == bfLeft ? gbfLeft : band.Fixed == bfRight ? gbfRight : gbfNone, {}};
    for (const TGridColumnDef& c : band.Columns)
      if (c.Visible) {
        lb.Columns.push_back({c.Tag, c.Width});
        if (band.Tag == gbEmployee && c.Tag == -2) out.PlanChecked = true;
        if (band.Tag == gbEmployee && c.Tag == -3) out.RowNumberChecked = true;
      }
    out.Bands.push_back(std::move(lb));
  }
  out.Sort = sort_;
  out.GroupBy = grouping_;
  out.ExpandedGroups = ExpandedGroups();
  return out;
}

void TMonthGridModel::ApplyLayout(const TMonthGridLayout& layout) {
  TGridBands bands = bands_;
  std::map<int, int> seen;  // occurrences of each Tag in the layout so far
  for (const TGridBandLayout& lb : layout.Bands) {
    // Bands that share a Tag are paired by their order of appearance: the second layout band with
    // Tag 2 goes to the model's second band with Tag 2. This matters for the week bands, which all
    // have the same Tag.
    const int occurrence = seen[lb.Tag]++;
    int found = -1;
    for (std::size_t b = 0, n = 0; b < bands.size() && found < 0; ++b)
      if (bands[b].Tag == lb.Tag && int(n++) == occurrence) found = int(b);
    if (found < 0) continue;
    auto& cols = bands[std::size_t(found)].Columns;
    std::vector<TGridColumnDef> ordered;
    for (const TGridColumnLayout& lc : lb.Columns) {
      const auto at = std::find_if(cols.begin(), cols.end(), [&](const TGridColumnDef& c) { return c.Tag == lc.Tag; });
      if (at == cols.end()) continue;
      ordered.push_back(*at);
      ordered.back().Visible = true;
      if (lc.Width > 0) ordered.back().Width = lc.Width;
      // Taken out once placed, so a column named twice in the layout counts once and what is left
      // in `cols` is what the layout did not name.
      cols.erase(at);
    }
    // Columns the layout does not name follow in their present order and keep their Visible flag.
    ordered.insert(ordered.end(), cols.begin(), cols.end());
    cols = std::move(ordered);
  }
  // The bands go in first because the sort keys below are checked against them. Outside a
  // BeginUpdate span this method makes two resets.
  SetBands(std::move(bands));
  Reset([&] {
    grouping_ = layout.GroupBy;
    RebuildColumns();
    // Grouping, expansion and sort are all set before Reset builds the rows, so one rebuild sees
    // them together.
    expanded_ = QSet<QString>(layout.ExpandedGroups.begin(), layout.ExpandedGroups.end());
    sort_.clear();
    for (const TGridSortKey& k : layout.Sort)
      if (HasColumn(k.BandTag, k.ColumnTag)) sort_.push_back(k);
  });
}

bool TMonthGridModel::HasColumn(int bandTag, int tag) const {
  for (const TGridBandDef& b : bands_)
    if (b.Tag == bandTag &&
        std::any_of(b.Columns.begin(), b.Columns.end(), [&](const TGridColumnDef& c) { return c.Tag == tag; }))
      return true;
  return false;
}

std::vector<int> TMonthGridModel::DropRecord(int record) {
  if (record < 0) return {};
  // The order matters: the footer subtracts the record's old values, which are gone once its cells
  // are dropped.
  TakeOutOfFooter(record);
  std::vector<int> footers = GroupFootersOf(record);
  for (int row : footers) rows_[std::size_t(row)].Sums.clear();
  if (record < int(cells_.size())) cells_[std::size_t(record)].reset();
  return footers;
}

// With several grouping levels a record can be in one footer per level, so all of them are
// returned.
std::vector<int> TMonthGridModel::GroupFootersOf(int record) const {
  std::vector<int> out;
  for (std::size_t r = 0; r < rows_.size(); ++r)
    if (rows_[r].Record == kFooterRow &&
        std::find(rows_[r].Records.begin(), rows_[r].Records.end(), record) != rows_[r].Records.end())
      out.push_back(int(r));
  return out;
}

void TMonthGridModel::DropAll() {
  cells_.clear();
  failureLogged_ = false;
  // An empty list makes the next FooterText call sum every column anew.
  footerTexts_.clear();
  for (const TRow& r : rows_) r.Sums.clear();
}

// A table has no children, so Qt expects 0 under a valid parent.
int TMonthGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int TMonthGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(columns_.size());
}

QVariant TMonthGridModel::EmployeeValue(int record, int tag) const {
  return source_ ? source_->GetValue(record, TGridColumn{gbEmployee, tag, 0}) : QVariant();
}

// Each row is held by pointer, so growing the list does not move it and references to its cells
// stay valid until the record is dropped. `record` must not be negative.
TMonthRowCells& TMonthGridModel::RowCells(int record) const {
  if (cells_.size() <= std::size_t(record)) cells_.resize(std::size_t(record) + 1);
  std::unique_ptr<TMonthRowCells>& row = cells_[std::size_t(record)];
  if (!row) row = std::make_unique<TMonthRowCells>(*this, record, computed_);
  return *row;
}

// An error raised by the source turns into the cell's failure mark here instead of reaching the
// painter. The returned reference lasts until the record's answers are dropped.
const TMonthCell& TMonthGridModel::Cell(int record, int column) const {
  TMonthRowCells& row = RowCells(record);
  try {
    return row.Cell(column);
  } catch (const std::exception& failure) {
    CellFailed(record, column, failure);
    return row.Fail(column);
  }
}

const TMonthCell& TMonthGridModel::DrawnCell(int record, int column) const {
  TMonthRowCells& row = RowCells(record);
  try {
    return row.Drawn(column);
  } catch (const std::exception& failure) {
    CellFailed(record, column, failure);
    return row.Fail(column);
  }
}

const TDayCellLook* TMonthGridModel::DayLook(int record, int day) const {
  if (!source_ || record < 0 || record >= source_->GetRecordCount()) return nullptr;
  // A shown day goes through DrawnCell, so a failure marks its cell. For a day without a column
  // the row is asked directly, and a failure is logged without a caption and gives nullptr.
  if (const int column = DayColumn(day); column >= 0) return DrawnCell(record, column).Look;
  try {
    return RowCells(record).DayLook(day);
  } catch (const std::exception& failure) {
    CellFailed(record, -1, failure);
    return nullptr;
  }
}

// Painting goes on over a failed cell (it shows the failure's mark); the log gets the first
// failure since everything was last dropped, so a page of failing cells repainted again and
// again writes one line per refresh.
void TMonthGridModel::CellFailed(int record, int column, const std::exception& failure) const {
  if (failureLogged_) return;
  failureLogged_ = true;
  const QString caption = column >= 0 ? ColumnDefAt(column).Caption : QString();
  qWarning("Kuugraafiku lahter (kirje %d, veerg \"%s\"): %s", record, qUtf8Printable(caption), failure.what());
}

QVariant TMonthGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !source_ || index.row() >= int(rows_.size()) || index.column() >= int(columns_.size()))
    return {};
  const TRow& row = rows_[std::size_t(index.row())];
  // Placed before the footer and group branches, which would answer an invalid value for the
  // colour roles instead of kColorNone.
  if (row.Record < 0 && (role == TextColorRole || role == BackColorRole)) return kColorNone;
  if (row.Record == kFooterRow) {
    if (role == Qt::DisplayRole) return GroupFooterText(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role == GroupFooterRole) return true;
    return {};
  }
  if (row.Record < 0) {
    if (role == GroupRowRole) return true;
    // The group text stands in the first column alone, whichever column that is.
    if (role == Qt::DisplayRole && index.column() == 0) return GroupRowText(index.row());
    return {};
  }
  switch (role) {
    case Qt::DisplayRole:
      return Cell(row.Record, index.column()).Text;
    case ValueRole:
      return Cell(row.Record, index.column()).Value;
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(CellAlignment(index.column()));
    case TextColorRole:
    case BackColorRole: {
      const TGridColors& colors = Cell(row.Record, index.column()).Colors;
      return role == TextColorRole ? colors.Text : colors.Back;
    }
    case GroupRowRole:
      return false;
    default:
      return {};
  }
}

QVariant TMonthGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical) return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
  if (section < 0 || section >= int(columns_.size())) return {};
  const TGridColumnDef& def = ColumnDefAt(section);
  switch (role) {
    case Qt::DisplayRole:
      return def.Caption;
    case Qt::TextAlignmentRole:
      return QVariant::fromValue((def.HeaderCentred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    case BandIndexRole:
      return columns_[std::size_t(section)].Band;
    case HeaderTextColorRole:
      return def.HeaderStyle.Text;
    case HeaderBackColorRole:
      return def.HeaderStyle.Back;
    default:
      return {};
  }
}

Qt::ItemFlags TMonthGridModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// Read-only: the source refuses each change by raising.
bool TMonthGridModel::setData(const QModelIndex& index, const QVariant& value, int) {
  if (source_) source_->SetValue(RecordOf(index.row()), GridColumnAt(index.column()), value);
  return false;
}

bool TMonthGridModel::insertRows(int row, int, const QModelIndex&) {
  if (source_) source_->InsertRecord(RecordOf(row));
  return false;
}

bool TMonthGridModel::removeRows(int row, int, const QModelIndex&) {
  if (source_) source_->DeleteRecord(RecordOf(row));
  return false;
}

void TMonthGridModel::Reset(const std::function<void()>& change) {
  if (updates_ > 0) {
    // In a BeginUpdate span Qt hears of the reset once, at the first change, and EndUpdate closes
    // it. The rows are still rebuilt after each change, so the next step in the span works on
    // current ones.
    if (!resetBegun_) beginResetModel();
    resetBegun_ = true;
    change();
    DropAll();
    RebuildRows();
    return;
  }
  beginResetModel();
  change();
  DropAll();
  RebuildRows();
  endResetModel();
  // Runs after endResetModel, so the handler sees the finished model.
  if (OnReset) OnReset();
}

void TMonthGridModel::BeginUpdate() { ++updates_; }

void TMonthGridModel::EndUpdate() {
  // Spans may nest: just the outermost end closes the reset, and a span in which none began ends
  // without a notice.
  if (--updates_ > 0 || !resetBegun_) return;
  resetBegun_ = false;
  endResetModel();
  if (OnReset) OnReset();
}

// A changed record keeps its row: order and groups are worked out again only for kAllRecords. Its
// group footers get their own notices because their sums include the record.
void TMonthGridModel::SourceChanged(int record) {
  if (record == TBaseQORDataSource::kAllRecords) {
    Reset([] {});
    return;
  }
  const std::vector<int> footers = DropRecord(record);
  if (ResetPending() || columns_.empty()) return;
  const int row = RowOfRecord(record);
  if (row >= 0) Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
  for (int footer : footers) Q_EMIT dataChanged(index(footer, 0), index(footer, columnCount() - 1));
}

// Maps each model column to its band and place there, leaving out hidden and grouping columns.
// dayColumns_ is the reverse for days: the entry at a day's Tag is its model column, or -1 when it
// is not shown.
void TMonthGridModel::RebuildColumns() {
  columns_.clear();
  dayColumns_.clear();
  for (std::size_t b = 0; b < bands_.size(); ++b)
    for (std::size_t c = 0; c < bands_[b].Columns.size(); ++c)
      if (bands_[b].Columns[c].Visible && !Grouped(int(b), bands_[b].Columns[c].Tag)) {
        const int tag = bands_[b].Columns[c].Tag;
        if (bands_[b].Tag == gbDays && tag >= 0) {
          if (dayColumns_.size() <= std::size_t(tag)) dayColumns_.resize(std::size_t(tag) + 1, -1);
          // The first column with a day's Tag wins if the bands hold several.
          if (dayColumns_[std::size_t(tag)] < 0) dayColumns_[std::size_t(tag)] = int(columns_.size());
        }
        columns_.push_back({int(b), int(c)});
      }
}

bool TMonthGridModel::Grouped(int band, int tag) const {
  return bands_[std::size_t(band)].Tag == gbEmployee &&
         std::find(grouping_.begin(), grouping_.end(), tag) != grouping_.end();
}

// Fetches the keys, sorts the record numbers, then walks them in order and opens and closes groups
// where a group text changes. The row, record and group row indexes are filled in the same walk,
// so they agree with each other.
void TMonthGridModel::RebuildRows() {
  rows_.clear();
  rowOfRecord_.clear();
  groupRows_.clear();
  const int count = source_ ? source_->GetRecordCount() : 0;
  if (count <= 0) return;
  rowOfRecord_.assign(std::size_t(count), -1);
  // The keys of every record once: grouping columns first, then the sort pairs.
  std::vector<std::vector<QVariant>> keys(static_cast<std::size_t>(count));
  for (int r = 0; r < count; ++r) {
    auto& k = keys[std::size_t(r)];
    for (int tag : grouping_) k.push_back(EmployeeValue(r, tag));
    for (const TGridSortKey& s : sort_) k.push_back(source_->GetValue(r, TGridColumn{s.BandTag, s.ColumnTag, 0}));
  }
  std::vector<int> order(static_cast<std::size_t>(count));
  for (int r = 0; r < count; ++r) order[std::size_t(r)] = r;
  const std::size_t groups = grouping_.size();
  // Being stable, it leaves records with equal keys in the source's order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const auto& ka = keys[std::size_t(a)];
    const auto& kb = keys[std::size_t(b)];
    for (std::size_t i = 0; i < ka.size(); ++i) {
      int c = 0;
      if (OnCompareValues)
        c = OnCompareValues(i < groups ? TGridColumn{gbEmployee, grouping_[i], 0}
                                       : TGridColumn{sort_[i - groups].BandTag, sort_[i - groups].ColumnTag, 0},
                            ka[i], kb[i]);
      else
        c = CompareGridValues(ka[i], kb[i]);
      // Descending applies to the sort pairs; the grouping keys in front of them have no direction
      // of their own.
      if (i >= groups && sort_[i - groups].Order == gsoDescending) c = -c;
      if (c != 0) return c < 0;
    }
    return false;
  });
  const auto text = [&](int i, std::size_t level) {
    const QVariant& v = keys[std::size_t(order[std::size_t(i)])][level];
    return v.isValid() ? v.toString() : QString();
  };
  // shown[l]: the rows of level l are shown (every group above them expanded).
  std::vector<bool> shown(groups + 1, true);
  // The open groups' records and whether their footers show, by level.
  std::vector<std::vector<int>> members(groups);
  std::vector<bool> footed(groups, false);
  const auto close = [&](std::size_t from) {
    // Runs from the innermost level outwards, so an inner group's footer stands above the footer
    // of the group around it.
    for (std::size_t level = groups; level-- > from;) {
      if (footed[level]) rows_.push_back(TRow{kFooterRow, int(level), QString(), 0, std::move(members[level]), {}});
      members[level].clear();
      footed[level] = false;
    }
  };
  int number = 0;
  for (int i = 0; i < count; ++i) {
    // Finds the outermost level whose text differs from the previous record; it stays at `groups`
    // when none does. From (A, x) to (B, x) it is 0, so level 1 opens anew as well although its
    // text is the same.
    std::size_t changed = groups;
    for (std::size_t level = 0; level < groups && changed == groups; ++level)
      if (i == 0 || text(i, level) != text(i - 1, level)) changed = level;
    // The old groups close before the record joins the member lists; otherwise it would be summed
    // in the footer of the group it does not belong to.
    if (i > 0) close(changed);
    // Records are collected whether or not they are shown, so an outer footer also covers the
    // records of collapsed groups inside it.
    for (std::size_t level = 0; level < groups; ++level) members[level].push_back(order[std::size_t(i)]);
    for (std::size_t level = changed; level < groups; ++level) {
      const QString t = text(i, level);
      if (shown[level]) {
        groupRows_.push_back(int(rows_.size()));
        rows_.push_back(TRow{-1, int(level), t, 0, {}, {}});
        // Must come before the next line reads expanded_, so that the level below is opened in the
        // same walk.
        if (expandingAll_) expanded_.insert(t);
      }
      shown[level + 1] = shown[level] && expanded_.contains(t);
      // A collapsed group has no footer, even when group footers are on.
      footed[level] = footer_ && shown[level + 1];
      number = 0;
    }
    if (shown[groups]) {
      rowOfRecord_[std::size_t(order[std::size_t(i)])] = int(rows_.size());
      rows_.push_back(TRow{order[std::size_t(i)], int(groups), QString(), ++number, {}, {}});
    }
  }
  // The groups still open after the last record get their footers here.
  close(0);
}

void TMonthGridModel::SetFooter(bool on) {
  if (on == footer_) return;
  Reset([&] { footer_ = on; });
}

TMonthGridModel::TSumKind TMonthGridModel::SumKindOf(int column) const {
  const TGridColumnDef& def = ColumnDefAt(column);
  switch (def.Show) {
    case csDay:
      // Day cells add up as minutes in the hour modes and as counts in gdiCount; in the other
      // modes they have no sum.
      return IsHourMode(dayInfo_) ? skHours : dayInfo_ == gdiCount ? skWhole : skNone;
    case csSum:
      switch (def.SumKind) {
        case cvkItemCount:
        case cvkRootCount:
        case cvkDateCount:
          return skWhole;
        case cvkRaha:
        case cvkPuhkuseSaldo:
          return skNumber;
        // The sum kinds not named above are summed as minutes.
        default:
          return skHours;
      }
    case csHours:
    case csHoursNZ:
      // Contract fields such as the normal day also use csHours, but adding them over employees is
      // not wanted, so the band decides.
      return GridColumnAt(column).BandTag == gbSums ? skHours : skNone;
    case csInteger:
      return GridColumnAt(column).BandTag == gbSums ? skWhole : skNone;
    default:
      return skNone;
  }
}

// A kept value as a summand; texts and empty values count nothing.
std::optional<double> TMonthGridModel::Summand(int record, int column) const {
  // Reads through the cell cache, so summing answers cells that may never have been painted.
  const QVariant& v = Cell(record, column).Value;
  if (!v.isValid() || v.isNull() || v.typeId() == QMetaType::QString) return std::nullopt;
  return v.toDouble();
}

QString TMonthGridModel::SumText(TSumKind kind, double sum) const {
  switch (kind) {
    case skHours:
      return vix::lib::MinutesToText(int(std::llround(sum)), timeFormat_);
    case skWhole:
      return QString::number(std::llround(sum));
    case skNumber:
      return vix::lib::FloatToStr(sum);
    default:
      return {};
  }
}

// Sums the given records afresh on each call; GroupFooterText keeps the result.
QString TMonthGridModel::SummaryText(int column, const std::vector<int>& records) const {
  if (!source_ || column < 0 || column >= int(columns_.size())) return {};
  const TSumKind kind = SumKindOf(column);
  if (kind == skNone) return {};
  double sum = 0;
  for (int record : records)
    if (const std::optional<double> v = Summand(record, column)) sum += *v;
  return SumText(kind, sum);
}

namespace {

// Whole numbers of this size add up exactly in any order (a grid holds far fewer than 2^21
// rows), so a footer sum they make can take a row's values out and in again.
bool AddsExactly(double v) { return std::trunc(v) == v && std::fabs(v) < 2147483648.0; }

}  // namespace

void TMonthGridModel::SumFooterColumn(int column) const {
  TFooterSum& f = footerSums_[std::size_t(column)];
  f.Sum = 0;
  f.Exact = true;
  for (int r = 0; r < source_->GetRecordCount(); ++r)
    if (const std::optional<double> v = Summand(r, column)) {
      f.Sum += *v;
      // One value that does not add exactly marks the whole column until it is summed from
      // scratch.
      f.Exact = f.Exact && AddsExactly(*v);
    }
  footerTexts_[std::size_t(column)] = SumText(f.Kind, f.Sum);
}

// A record's kept values leave the footer's sums before they are dropped; its new values
// join them when the footer is read. Sums that met other than whole numbers are summed
// again over every record, as the order of adding changes their result.
void TMonthGridModel::TakeOutOfFooter(int record) const {
  // Nothing to take out when no sums are kept, and a record already out must not be subtracted
  // twice.
  if (footerTexts_.empty() || std::find(footerOut_.begin(), footerOut_.end(), record) != footerOut_.end()) return;
  const TMonthRowCells* row = record < int(cells_.size()) ? cells_[std::size_t(record)].get() : nullptr;
  for (std::size_t c = 0; c < footerSums_.size(); ++c) {
    if (footerSums_[c].Kind == skNone) continue;
    // All columns are checked before any is changed, so the sums are never left with the record
    // removed from some columns and not from others.
    if (!row || !row->Has(int(c))) {
      footerTexts_.clear();  // values the sums hold are gone: summed again when read
      return;
    }
  }
  // Each cell read here was already answered, so these are the old values the sums contain and the
  // source is not asked.
  for (std::size_t c = 0; c < footerSums_.size(); ++c)
    if (footerSums_[c].Kind != skNone)
      if (const std::optional<double> v = Summand(record, int(c))) footerSums_[c].Sum -= *v;
  footerOut_.push_back(record);
}

QString TMonthGridModel::FooterText(int column) const {
  if (!footer_ || !source_ || column < 0 || column >= int(columns_.size())) return {};
  // A size mismatch means nothing usable is kept, so every column is summed over all records.
  if (footerTexts_.size() != columns_.size()) {
    footerTexts_.assign(columns_.size(), QString());
    footerSums_.assign(columns_.size(), TFooterSum{});
    footerOut_.clear();
    for (int c = 0; c < int(columns_.size()); ++c) {
      // The first column shows the number of records and is not summed.
      footerSums_[std::size_t(c)].Kind = c == 0 ? skNone : SumKindOf(c);
      if (footerSums_[std::size_t(c)].Kind != skNone) SumFooterColumn(c);
    }
    footerTexts_[0] = QString::number(source_->GetRecordCount()) + QStringLiteral(" rida");
  } else if (!footerOut_.empty()) {
    for (std::size_t c = 0; c < footerSums_.size(); ++c) {
      TFooterSum& f = footerSums_[c];
      if (f.Kind == skNone) continue;
      // The records taken out join again with their new values. If 480 and 450 made 930 and the
      // 450 becomes 500, taking out left 480 and joining gives 980.
      for (int record : footerOut_)
        if (const std::optional<double> v = Summand(record, int(c))) {
          f.Sum += *v;
          f.Exact = f.Exact && AddsExactly(*v);
        }
      if (f.Exact)
        footerTexts_[c] = SumText(f.Kind, f.Sum);
      else
        SumFooterColumn(int(c));
    }
    footerOut_.clear();
  }
  return footerTexts_[std::size_t(column)];
}

QString TMonthGridModel::GroupFooterText(int row, int column) const {
  if (!IsGroupFooter(row)) return {};
  const TRow& r = rows_[std::size_t(row)];
  const TColumnRef ref = ColumnAt(column);
  // The name column shows how many records the group has instead of a sum.
  if (ref.Band >= 0 && bands_[std::size_t(ref.Band)].Tag == gbEmployee && ColumnDefAt(column).Tag == coltNimi)
    return QStringLiteral("Kokku ") + QString::number(r.Records.size());
  if (r.Sums.size() != columns_.size()) r.Sums.assign(columns_.size(), std::nullopt);
  std::optional<QString>& kept = r.Sums[std::size_t(column)];
  // The optional tells a sum not yet made from one whose text is empty, so columns without a sum
  // are not worked out again at each paint.
  if (!kept) kept = SummaryText(column, r.Records);
  return *kept;
}

}  // namespace qor
