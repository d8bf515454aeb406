#pragma once
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "lib/types.h"
#include "model/bofwd.h"
#include "opf/bolist.h"
#include "opf/filter.h"
#include "schedule/graafikugaobjekt.h"
#include "schedule/kuugraafik.h"
#include "views/base/guitypes.h"
#include "views/monthgrid/grcelltext.h"

namespace vix::opf {
class IOPF;
}

// The common part of the month grid's data sources: the month, the employee filter and its
// query, the view kind and day-cell mode, the user's time-text options and the sum-column
// list; the refusal of every editing request; the notification of changed data. Window-free
// (Qt Core only): the grid model over it lives with the month window.
namespace qor {

class TBOSysUser;
class TUserRights;
class TGraafikuVahetus;
using IGraafikuVahetus = std::shared_ptr<TGraafikuVahetus>;

// Band Tags of the month grid: what the columns of a band show.
enum TGridBandTag : int {
  gbNone = 0,       // a column outside the bands
  gbEmployee = 1,   // employee data (column Tag: a TToolepinguAndmevali, or -1..-3)
  gbDays = 2,       // day columns (column Tag: the day of the month)
  gbSums = 3,       // sum columns
  gbShift = 4,      // the shift's properties; in the plan view the second plan
  gbFirstPlan = 5,  // the plan view's first plan
};

// A grid column as the data sources see it: its band's Tag, its own Tag and its place
// within the band (the sum columns of the schedules view are chosen by place).
struct TGridColumn {
  int BandTag = gbNone;
  int Tag = 0;
  int BandIndex = 0;
};

// What a row stands for: a business object (an annex; nullptr for none) or a shift row of
// the shift view.
using TRowObject = std::variant<vix::opf::IBaseBO, IGraafikuVahetus>;

// What a record's row stands for, the same for the same row after the rows were read again
// (ReloadRows, RefreshData): the month window finds its focused and selected rows by it.
struct TRowKey {
  vix::TBOID Object = 0;  // the row object's identity (an annex, a shift's work type)
  qint64 Part = 0;        // what tells the rows of one object apart (a saved plan, a shift, a day)
  friend bool operator==(const TRowKey&, const TRowKey&) = default;
};
inline size_t qHash(const TRowKey& key, size_t seed = 0) { return qHashMulti(seed, key.Object, key.Part); }

// The ownership flags of a day cell's hours: the items dated the day, with their part after
// midnight (14).
inline constexpr std::uint8_t kgfPaevaItemid = kgfPaeva | kgfPaevaSees | kgfYleKeskoo;

// The text of every refused editing request.
inline constexpr QStringView kMeetodKeelatud = u"Meetodi kasutamine keelatud";

// What the month window's "Värskenda" commands read again before the months (the schedules
// of the months, in bulk, then read their items again too): the contracts and their
// persons as the database holds them now, one bulk load per class (vix::opf::ReloadBOs).
// A contract read again forgets its annexes' cached months. Objects with unsaved changes
// or open in an editor keep what they hold; one whose row another user deleted stays
// unloaded. Answers the contracts whose rows are gone.
std::vector<IBOTooleping> ReloadContracts(vix::opf::IOPF& dm, const std::vector<IBOTooleping>& contracts);
// The same for annexes (first the annexes, forgetting their cached months, then their
// contracts with the persons); answers the annexes whose rows are gone.
std::vector<IBOToolepinguLisa> ReloadAnnexes(vix::opf::IOPF& dm, const std::vector<IBOToolepinguLisa>& annexes);

// The base of the month grid's data sources.
//
// Made with the data manager, which must outlive it; the current user (the data manager's)
// gives the time-text options (read once, see TimeTexts), the rights on employee fields and
// the options read at each reload. A source shows nothing until it has a month (SetMonth)
// and a filter (SetFilter). Record indexes outside 0..GetRecordCount()-1 give no value and
// no objects. Cell values are QVariants: an invalid QVariant is "no value" (an empty cell),
// an empty text is a value. Database errors of queries and loads pass to the caller.
class TBaseQORDataSource {
 public:
  // The record of OnChanged that stands for the whole data.
  static constexpr int kAllRecords = -1;

  // Raises vix::Exception "No current user" when the data manager has no current user.
  explicit TBaseQORDataSource(vix::opf::IOPF& dm);
  virtual ~TBaseQORDataSource();
  TBaseQORDataSource(const TBaseQORDataSource&) = delete;
  TBaseQORDataSource& operator=(const TBaseQORDataSource&) = delete;

  // -- The grid's questions
  virtual int GetRecordCount() = 0;
  // The value of a record and a column (see each source for what a band shows).
  virtual QVariant GetValue(int record, const TGridColumn& column) = 0;
  // The text a cell shows in place of its value's text (GridCellText); nullopt (every
  // column here): the value's.
  virtual std::optional<QString> GetDisplayText(int record, const TGridColumn& column);
  // The grid is read-only: each raises vix::Exception "Meetodi kasutamine keelatud".
  [[noreturn]] void AppendRecord();
  [[noreturn]] void InsertRecord(int record);
  [[noreturn]] void DeleteRecord(int record);
  [[noreturn]] void SetValue(int record, const TGridColumn& column, const QVariant& value);

  // -- Rows and cells
  virtual TRowObject GetRowObject(int record) = 0;
  // The schedule items shown in a day cell; nullptr when none.
  virtual vix::opf::IBOList<TBOGraafikuItem> GetCellItems(int record, const TGridColumn& column) = 0;
  // The date of a day column (column Tag + DayBefore); NoDate for other columns.
  virtual vix::TIntDate GetCellDate(int record, const TGridColumn& column) = 0;
  virtual vix::opf::IBaseBO GetRowBO(int record) = 0;
  virtual IGraafikugaObjektPtr GetRowGraafikugaObjekt(int record, const TGridColumn& column) = 0;
  // The record's row key: here the identity of its row object (GetRowBO).
  virtual TRowKey GetRowKey(int record);
  // Rebuilds the rows from the filter's query and the month, then reports the change.
  virtual void ReloadRows() = 0;
  // Reads the rows' data again from the database.
  virtual void RefreshData() = 0;

  // -- Month, filter, view
  // The month's days, first and last day and DayBefore, then SetFilter with the current
  // filter; the values the user gave the query's parameters are handed to the new query.
  // A month outside 1..12 raises as vix::lib::EncodeDate does and changes nothing.
  void SetMonth(int year, int month);
  // Keeps `filter` and makes its query for the month: the stored filter's runnable query
  // (TBOFilter::CreateFilter) selecting identities only and DISTINCT, for contracts and
  // annexes limited to those overlapping the month; then ReloadRows. nullptr (or a filter
  // without a condition): no query and no rows. Before a month is set there is no query.
  // When the query cannot be made its error passes on and the month, the filter, the
  // query and the rows stay as they were (SetMonth likewise).
  void SetFilter(const IBOFilter& filter);
  IBOFilter GetFilter() const { return filter_; }
  // The query's parameters, whose values the next ReloadRows uses; empty without a query.
  vix::opf::TFilterParameterList GetFilterParams();
  // Stores the view kind and day-cell mode, drops the kept sum list and reports the change.
  virtual void SetViewKind(TGraafikuVaade view, TGrDayInfo dayInfo);
  TGraafikuVaade GetViewKind() const { return viewKind_; }
  TGrDayInfo GetDayInfo() const { return dayInfo_; }

  // The calculated variables of the sum columns: asked of OnGetSumList with the view kind
  // when none is kept; a list it answers is kept until SetViewKind, nullptr is asked again
  // on the next call. nullptr without OnGetSumList.
  vix::opf::IAnyBOList GetSumList();
  std::function<vix::opf::IAnyBOList(TGraafikuVaade view)> OnGetSumList;

  // Called with a record index whose row changed, or kAllRecords when the whole data did.
  std::function<void(int record)> OnChanged;
  // Reports a change through OnChanged (the month window after an edit of a row).
  // kAllRecords also drops the index of RecordsOfContract: every change of the record list
  // is reported so.
  void ReportChanged(int record = kAllRecords);
  // The records whose row object (GetRowBO) is an annex of the contract `contractID`, in
  // record order; empty for none. Looked up in an index of the records built on the first
  // call after the record list changed.
  std::vector<int> RecordsOfContract(vix::TBOID contractID);

  // The time-text options of the day cells; the month window writes them when the user's
  // options change.
  TGrTimeTexts& TimeTexts() { return texts_; }
  // ItemCaptionsText and WorkTypeCodesText with the ItemSeparator.
  QString ItemCaptionsText(const vix::opf::IAnyBOList& list) const;
  QString WorkTypeCodesText(const vix::opf::IBOList<TBOGraafikuItem>& items) const;

  int DaysInMonth() const { return daysInMonth_; }
  int Year() const { return year_; }
  int Month() const { return month_; }
  // FirstDay - 1: a day column's date is its Tag plus DayBefore. NoDate before SetMonth.
  vix::TIntDate DayBefore() const { return dayBefore_; }
  vix::TIntDate FirstDay() const { return firstDay_; }
  vix::TIntDate LastDay() const { return lastDay_; }

 protected:
  vix::opf::IOPF& DataManager() const { return dm_; }
  TBOSysUser& User() const { return *user_; }
  const TUserRights& Rights() const { return *rights_; }
  // The month's query; nullptr without a filter or a month.
  const vix::opf::IFilterPtr& Query() const { return query_; }
  // The query's result as the annexes valid in the month (empty without a query is
  // nullptr).
  vix::opf::IBOList<TBOToolepinguLisa> QueryAnnexes();
  // Employee field `tag` (0..20) of the annex as the current user may see it, for the
  // grid: texts, numbers, days as QDate (an open end no value), the load as a double; no
  // value for a hidden field or a Tag outside 0..20.
  QVariant EmployeeFieldValue(TBOToolepinguLisa& annex, int tag) const;
  // A day cell of the annex on `date` under `plan` (nullptr: the live schedule) by the
  // day-cell mode: gdiATooH the minutes of the items dated that day (ownership flags
  // kgfTerved minus kgfEelnev), gdiTTooH the minutes falling on the date (all flags);
  // gdiCount the number of items dated that day, no value for none; gdiName
  // WorkTypeCodesText of them; gdiTime and gdiTime4 ScheduleTimesText (`joinAdjacent`) or
  // VersionsTimesText in tfShortTime and tfTime; other modes no value.
  QVariant DayCellValue(TBOToolepinguLisa& annex, vix::TIntDate date, const IBOSnapshotName& plan, bool joinAdjacent);
  // The sum column of place `index` (GetSumList; no value beyond its end) over `owner` and
  // the month, by the variable's kind: cvkNormH the norm minutes, cvkKuuYleH the month's
  // and cvkPerYleH the overtime period's total overtime (no value when none), cvkRaha a
  // double, cvkPuhkuseSaldo a double with `withBalance`, else no value; other kinds an
  // integer.
  QVariant SumColumnValue(IGraafikugaObjekt& owner, int index, bool withBalance);
  // Tag + DayBefore for a day column (band gbDays, Tag above 0); NoDate otherwise.
  vix::TIntDate DayColumnDate(const TGridColumn& column) const;

 private:
  // The filter's query for first..last with the parameter values of `terms`.
  static vix::opf::IFilterPtr MakeQuery(const IBOFilter& filter, vix::TIntDate first, vix::TIntDate last,
                                        const std::optional<vix::opf::TFilterTermList>& terms);

  vix::opf::IOPF& dm_;
  // RecordsOfContract's index by contract identity; none until asked for after a change.
  std::optional<QHash<vix::TBOID, std::vector<int>>> contractRecords_;
  std::shared_ptr<TBOSysUser> user_;
  std::unique_ptr<TUserRights> rights_;
  TGrTimeTexts texts_;
  int daysInMonth_ = 0;
  vix::opf::IAnyBOList sumList_;
  IBOFilter filter_;
  vix::opf::IFilterPtr query_;
  int year_ = 0;
  int month_ = 0;
  vix::TIntDate dayBefore_ = vix::NoDate;
  vix::TIntDate firstDay_ = vix::NoDate;
  vix::TIntDate lastDay_ = vix::NoDate;
  TGraafikuVaade viewKind_ = gvNone;
  TGrDayInfo dayInfo_ = gdiATooH;
};

}  // namespace qor
