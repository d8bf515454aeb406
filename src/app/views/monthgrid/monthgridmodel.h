#pragma once
#include <QAbstractTableModel>
#include <QSet>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "views/monthgrid/dsbase.h"
#include "views/monthgrid/monthcell.h"
#include "views/monthgrid/monthgridbands.h"
#include "views/monthgrid/monthlayout.h"

// The table model of the banded month grid over a month data source: the visible columns of
// the bands in band order, the records sorted on several columns and grouped into
// expandable group rows, each cell's answer (value, text, style and look: views/monthgrid/
// monthcell.h) kept until its row's data changes. Qt Core only: the banded grid control
// shows it, tests drive it without a window.
namespace qor {

// The grid's order of two values: no value first, texts without case, other values by
// QVariant's order (negative, 0, positive).
int CompareGridValues(const QVariant& a, const QVariant& b);

// Owns nothing but its cache: the data source (SetSource) must outlive it or be replaced
// first. The model is read-only: setData, insertRows and removeRows hand the request to the
// data source, which raises vix::Exception "Meetodi kasutamine keelatud".
//
// Rows: without grouping, one per record in sort order; with grouping, a group row before
// each run of records whose grouping values are equal (one level per grouping column), the
// records of a collapsed group left out. The cache: a cell's answer is computed once; a
// changed record (the source's OnChanged) drops that record's cells, the whole data
// (kAllRecords), a new band set, mode, source, hours' format, styles or cell context drops
// everything. A cell whose answer raises shows the failure's mark (kFailedCellText) until it
// is dropped, and the first such failure after each drop of everything is written to the
// log (qWarning).
class TMonthGridModel : public QAbstractTableModel {
 public:
  // Roles beside Qt::DisplayRole (the text) and Qt::TextAlignmentRole.
  enum Role {
    ValueRole = Qt::UserRole + 1,  // the source's value
    TextColorRole,                 // TColor of the value style (kColorNone: none)
    BackColorRole,                 // TColor of the background (kColorNone: none)
    GroupRowRole,                  // true on a group row
    GroupFooterRole,               // true on a group footer row
    BandIndexRole,                 // header: the column's band index
    HeaderTextColorRole,           // header: TColor of the header style
    HeaderBackColorRole,
  };

  explicit TMonthGridModel(QObject* parent = nullptr);
  ~TMonthGridModel() override;

  // The records' source (nullptr: no rows); its OnChanged is taken over.
  void SetSource(TBaseQORDataSource* source);
  TBaseQORDataSource* Source() const { return source_; }
  // The bands and their columns (fixed left bands are shown first, fixed right last, each
  // keeping its order); sorting and grouping on columns that no longer exist are dropped.
  void SetBands(TGridBands bands);
  const TGridBands& Bands() const { return bands_; }
  void SetDayInfo(TGrDayInfo dayInfo);
  TGrDayInfo DayInfo() const { return dayInfo_; }
  // The hours' format and the styles: each drops every kept cell and has the grid repaint,
  // without a reset.
  void SetTimeFormat(vix::lib::TTimeFormatKind format);
  vix::lib::TTimeFormatKind TimeFormat() const { return timeFormat_; }
  void SetStyles(const TMonthGridStyles& styles);
  const TMonthGridStyles& Styles() const { return styles_; }
  // What the cells take from the month window (day looks, special days, markings, export
  // mode); drops every kept cell and has the grid repaint.
  void SetCellContext(TMonthCellContext context);
  const TMonthCellContext& CellContext() const { return context_; }

  // -- Columns: model column <-> band and column
  struct TColumnRef {
    int Band = -1;
    int Index = -1;
  };
  TColumnRef ColumnAt(int column) const;
  const TGridBandDef& BandAt(int column) const { return bands_[std::size_t(ColumnAt(column).Band)]; }
  const TGridColumnDef& ColumnDefAt(int column) const;
  // The model column of a column by Tags (the first shown in a band of `bandTag`: day Tags
  // are unique over the week bands); -1 when it is not shown.
  int ColumnOf(int bandTag, int tag) const;
  // The data source's view of a model column.
  TGridColumn GridColumnAt(int column) const;
  // The model column of day `day` (the first shown in a band of gbDays); -1 when none.
  int DayColumn(int day) const {
    return day >= 0 && std::size_t(day) < dayColumns_.size() ? dayColumns_[std::size_t(day)] : -1;
  }
  // The text alignment of a model column's cells (vertically centred).
  Qt::Alignment CellAlignment(int column) const;
  void SetColumnVisible(int band, int tag, bool visible);
  // Moves a movable column to `position` within its band's columns.
  void MoveColumn(int band, int tag, int position);
  void SetColumnWidth(int column, int width);
  void SetBandFixed(int band, TBandFixed fixed);
  // Takes the header styles of `bands` (the same bands as Bands()) without a reset.
  void SetHeaderStyles(const TGridBands& bands);
  // -- Sort and grouping
  // Compares two values of a grouping or sort column (negative, 0, positive) in place of
  // the default order (no value first, texts without case); a descending sort still turns
  // its answer round. Set it before the grouping or sort it is to act on.
  std::function<int(const TGridColumn& column, const QVariant& a, const QVariant& b)> OnCompareValues;
  // The text a group row shows for its value (GroupRowText), in place of the value itself.
  std::function<QString(int tag, const QString& value)> OnGetGroupText;
  void SetSort(std::vector<TGridSortKey> sort);
  const std::vector<TGridSortKey>& Sort() const { return sort_; }
  // Group by employee band columns (Tags), outermost first; empty: no grouping. A column the
  // rows are grouped by is not shown, whatever its visibility, so that letting the grouping
  // go shows again the columns it hid (and only those).
  void SetGrouping(std::vector<int> tags);
  const std::vector<int>& Grouping() const { return grouping_; }
  void ExpandAll();
  void CollapseAll();
  void SetExpanded(const QString& groupText, bool expanded);
  QStringList ExpandedGroups() const;
  bool IsExpanded(const QString& groupText) const { return expanded_.contains(groupText); }
  bool IsGroupRow(int row) const;
  // The record a row shows; -1 for a group row or outside the rows.
  int RecordOf(int row) const;
  // The grid row of a record; -1 when it is not shown.
  int RowOfRecord(int record) const;
  // The running number of a shown record within its group (the -3 column's value);
  // nullopt when it is not shown.
  std::optional<int> RunningNumber(int record) const;
  // The group rows in ascending order.
  const std::vector<int>& GroupRows() const { return groupRows_; }
  // The value text of a group row, which ExpandedGroups and SetExpanded use; empty for
  // other rows.
  QString GroupKeyAt(int row) const { return IsGroupRow(row) ? rows_[std::size_t(row)].GroupText : QString(); }
  // The text of a group row ("<caption>: <value>", the value alone when the column has no
  // caption); empty for other rows.
  QString GroupRowText(int row) const;
  // A group row's value texts (GroupKeyAt) and those of the groups around it, outermost
  // first; empty for other rows.
  QStringList GroupPathAt(int row) const;
  // The value texts a record's groups have, outermost first (the record's group rows'
  // GroupPathAt whether they are shown or not); empty without grouping.
  QStringList GroupPathOf(int record) const;
  // The shown group row of that path; -1 when none.
  int GroupRowOf(const QStringList& path) const;
  // The expanded groups (their value texts) become `groups`, the others collapse.
  void SetExpandedGroups(const QStringList& groups);

  // -- Footer and group footers ("Kõik kokku rida"; summaries of grouped rows)
  // With grouping and the footer on, every expanded group ends in a group footer row.
  void SetFooter(bool on);
  bool Footer() const { return footer_; }
  // The footer's text of a model column: "<n> rida" in the first column (n: the records),
  // the sums of the other columns (SummaryText); empty with the footer off.
  QString FooterText(int column) const;
  bool IsGroupFooter(int row) const;
  // A group footer's text: "Kokku <n>" under the name column (Tag 0 of the employee band;
  // n: the group's records), the group's sums elsewhere; empty for other rows. Kept until
  // one of the group's records is dropped.
  QString GroupFooterText(int row, int column) const;
  // The summary of `records`' values of a model column: day columns sum in the hour modes
  // (hours text) and in gdiCount (a whole number); sum columns by their calculated
  // variable's kind (cvkMinutes and cvkNormH to cvkLuusH hours text, the count kinds whole
  // numbers, money and balance the number's text); hours and integer columns of the sum
  // band (the shift sums) as hours text and whole numbers; nothing elsewhere. Read from the
  // cell cache.
  QString SummaryText(int column, const std::vector<int>& records) const;

  // -- Layout (the contract of TMonthGridLayout, views/monthgrid/monthlayout.h)
  // Every band in display order with its visible columns (those the grouping hides among
  // them); the sort pairs; the grouping; the expanded groups' texts; "plaan" and "reanr"
  // checked when the employee band shows its -2 and -3 columns.
  TMonthGridLayout Layout() const;
  // Bands matched by Tag and occurrence: the named columns first in list order, shown,
  // with their widths when above 0, the others keeping their visibility behind them; the
  // fixed states stay. Then the grouping (its columns not shown while it lasts), the
  // expanded groups and the sort (keys of missing columns skipped).
  void ApplyLayout(const TMonthGridLayout& layout);

  // -- Cells of records: the kept answers (record 0..GetRecordCount()-1, model column)
  // The answer with its value, text and colours, computed on first need.
  const TMonthCell& Cell(int record, int column) const;
  // The same with its look decided (painting, the export).
  const TMonthCell& DrawnCell(int record, int column) const;
  QVariant CellValue(int record, int column) const { return Cell(record, column).Value; }
  QString CellText(int record, int column) const { return Cell(record, column).Text; }
  TGridColors CellColors(int record, int column) const { return Cell(record, column).Colors; }
  // Day `day`'s look of a record (its drawn cell's, or decided alone for a day the grid
  // does not show); nullptr without looks, for a failed cell and outside the month.
  const TDayCellLook* DayLook(int record, int day) const;

  // -- Updates
  // Changes made while an update is open (rows, columns, sort, grouping, source) take
  // effect in the model at once, but its views see them as one reset when the last update
  // closes, instead of laying out again after each change. Nestable; the reset is sent
  // also when the update ends by an exception.
  class TUpdate {
   public:
    explicit TUpdate(TMonthGridModel& model) : model_(model) { model_.BeginUpdate(); }
    ~TUpdate() { model_.EndUpdate(); }
    TUpdate(const TUpdate&) = delete;
    TUpdate& operator=(const TUpdate&) = delete;

   private:
    TMonthGridModel& model_;
  };

  // -- Cache
  // Drops the record's kept cells and its group footers' texts; answers those footer rows.
  std::vector<int> DropRecord(int record);
  void DropAll();
  // Drops every kept cell and has the grid repaint (colours, markings or options changed).
  void Redraw();
  // How many cells were computed from the source since the model was made.
  long long ComputedCells() const { return computed_; }

  // The text shown over an empty grid.
  QString EmptyText;
  // Called after every reset of the rows and columns has reached the views (each
  // endResetModel), once all of them took it.
  std::function<void()> OnReset;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  bool insertRows(int row, int count, const QModelIndex& parent = {}) override;
  bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

 private:
  struct TRow {
    int Record = -1;  // -1: a group row
    int Level = 0;
    QString GroupText;
    int Number = 0;            // the running number within the record's group
    std::vector<int> Records;  // a group footer: the group's records
    // A group footer's texts by model column, made on first need (empty: not yet).
    mutable std::vector<std::optional<QString>> Sums;
  };
  static constexpr int kFooterRow = -2;  // TRow::Record of a group footer
  enum TSumKind { skNone, skHours, skWhole, skNumber };
  struct TFooterSum {
    TSumKind Kind = skNone;
    double Sum = 0;
    bool Exact = true;  // only whole numbers added: values can leave the sum again
  };
  TSumKind SumKindOf(int column) const;
  std::optional<double> Summand(int record, int column) const;
  QString SumText(TSumKind kind, double sum) const;
  void SumFooterColumn(int column) const;
  void TakeOutOfFooter(int record) const;
  // The group footer rows whose groups hold `record`.
  std::vector<int> GroupFootersOf(int record) const;
  TMonthRowCells& RowCells(int record) const;
  void CellFailed(int record, int column, const std::exception& failure) const;
  QVariant EmployeeValue(int record, int tag) const;
  void Rebuild();
  void RebuildColumns();
  void RebuildRows();
  void Reset(const std::function<void()>& change);
  void BeginUpdate();
  void EndUpdate();
  // A reset was begun for the views and waits for the open update's end.
  bool ResetPending() const { return updates_ > 0 && resetBegun_; }
  bool HasColumn(int bandTag, int tag) const;
  // Whether the column `tag` of band index `band` is one the rows are grouped by.
  bool Grouped(int band, int tag) const;
  void SourceChanged(int record);

  TBaseQORDataSource* source_ = nullptr;
  TGridBands bands_;
  TGrDayInfo dayInfo_ = gdiATooH;
  vix::lib::TTimeFormatKind timeFormat_ = vix::lib::tfTime;
  TMonthGridStyles styles_;
  std::vector<TColumnRef> columns_;  // the visible columns in display order
  std::vector<TGridSortKey> sort_;
  std::vector<int> grouping_;
  QSet<QString> expanded_;
  std::vector<TRow> rows_;
  std::vector<int> rowOfRecord_;  // by record: its row, -1 when not shown
  std::vector<int> groupRows_;
  bool footer_ = false;
  mutable std::vector<QString> footerTexts_;    // by model column, made on first need
  mutable std::vector<TFooterSum> footerSums_;  // by model column, with footerTexts_
  mutable std::vector<int> footerOut_;          // records whose values the sums lack
  bool expandingAll_ = false;                   // RebuildRows expands every group it meets
  std::vector<int> dayColumns_;                 // by day: its model column, -1 none
  TMonthCellContext context_;
  mutable std::vector<std::unique_ptr<TMonthRowCells>> cells_;  // by record
  mutable long long computed_ = 0;
  mutable bool failureLogged_ = false;  // a cell's failure was logged since everything was dropped
  int updates_ = 0;                     // open updates
  bool resetBegun_ = false;             // beginResetModel sent within the open update
};

}  // namespace qor
