#pragma once
#include <QString>
#include <memory>
#include <vector>

#include "views/monthgrid/dsbase.h"

// The data source of the month grid's main view (gvVahetus): one row per contract annex of
// the filter valid in the month.
namespace qor {

class TLepingulisaKuuGrItems;
using ILepingulisaKuuGraafik = std::shared_ptr<TLepingulisaKuuGrItems>;

class TBOGrupp;
using IBOGrupp = std::shared_ptr<TBOGrupp>;

// Rows: the annexes the filter's query selects, converted to the annexes valid in the
// month (persons, contracts or annexes alike), without the suspended annexes when the
// user's option "AutoHideNHM" is on (the default) and without those absent for the whole
// month when "AutoHidePH" is on. Showing a month reads in a fixed number of requests
// whatever the row count: the query, the conversion's bulk loads, the contracts' persons,
// the work types and pay types the month's items use, the norm-hours methods, the
// persons' absences (with "AutoHidePH") and the rows' live months together.
//
// Cell values by band (see GetValue); record index = row index.
class TGraafikuteListDataSource : public TBaseQORDataSource {
 public:
  explicit TGraafikuteListDataSource(vix::opf::IOPF& dm);
  // Lets go of the grouping as SetGrouping(nullptr) does.
  ~TGraafikuteListDataSource() override;

  int GetRecordCount() override;
  // Band gbEmployee by column Tag: -3 no value (the running number within the row's data
  // group is the grid model's, which knows the display order and the groups); -2 the plan
  // state of the month under the current plan (identity 1): "Kinnitatud" for
  // kpoKinnitatud, "Muudetud" for kpoMuudetud, else an empty text; -1 the row's group text;
  // 0..20 the TToolepinguAndmevali as the current user may see it (texts; day fields as
  // QDate, an open end no value; numbers; the load as a double; a hidden field no value).
  // Band gbDays (date = Tag + DayBefore; a Tag outside the month's days no value) by the
  // day-cell mode: gdiATooH the minutes of the
  // items dated that day (ownership flags kgfTerved minus kgfEelnev: their part after
  // midnight too), gdiTTooH the minutes falling on the date (all flags); gdiCount the number
  // of items dated that day, no value for none; gdiName WorkTypeCodesText of them; gdiTime
  // and gdiTime4 ScheduleTimesText in tfShortTime and tfTime; gdiTH_Time no value (the
  // window draws it). Band gbSums: the column's BandIndex-th variable of GetSumList (no
  // value beyond its end) over the row's annex and the month, by the variable's kind:
  // cvkNormH the norm minutes, cvkKuuYleH the month's and cvkPerYleH the overtime period's
  // total overtime (no value when none), cvkRaha and cvkPuhkuseSaldo a double, other kinds
  // an integer. Other bands: no value.
  QVariant GetValue(int record, const TGridColumn& column) override;

  // The row's annex.
  TRowObject GetRowObject(int record) override { return GetRowBO(record); }
  vix::opf::IBaseBO GetRowBO(int record) override;
  // The row's annex (the column is not looked at).
  IGraafikugaObjektPtr GetRowGraafikugaObjekt(int record, const TGridColumn& column) override;
  // The annex's items dated on the column's Tag + DayBefore (TBOToolepinguLisa::
  // GetPaevaItemid of the live schedule); nullptr outside the rows, for a Tag outside the
  // month's days, or without items.
  vix::opf::IBOList<TBOGraafikuItem> GetCellItems(int record, const TGridColumn& column) override;
  vix::TIntDate GetCellDate(int, const TGridColumn& column) override { return DayColumnDate(column); }

  // The rows anew: query, conversion, the persons in bulk, the hiding options, the live
  // months together and the registers their items use, the group texts; then the change is reported. Without a query
  // the rows are nullptr.
  void ReloadRows() override;
  // Every row annex refreshed (read again on next use), their data read in one request and
  // their live months together; the change is reported. The rows are not rebuilt.
  void RefreshData() override;

  // A copy of the rows; nullptr without rows.
  vix::opf::IAnyBOList GetRows();
  // Takes the named grouping (nullptr: none). A previous grouping without a name, made on
  // the fly and never saved, is refreshed from the database first (its unsaved changes are
  // dropped). Then the group texts are filled anew.
  void SetGrouping(const IBOGrupp& grouping);
  IBOGrupp GetGrouping() const { return grouping_; }
  // The rows' group texts anew from the grouping (after a row moved to another subgroup).
  void FillGroupTexts();

  // The schedule's BulkLoadUsedRegisters (schedule/kuugraafik.h) over the data manager.
  void BulkLoadUsedRegisters(const std::vector<ILepingulisaKuuGraafik>& months);

 private:
  IBOToolepinguLisa RowAnnex(int record);
  // The rows' contracts and persons, in bulk.
  void LoadRowData();
  // The rows' live months together, then the registers their items use.
  void LoadMonths();
  QVariant EmployeeValue(int record, TBOToolepinguLisa& annex, int tag);
  QVariant DayValue(TBOToolepinguLisa& annex, vix::TIntDate date);
  QVariant SumValue(TBOToolepinguLisa& annex, int index);

  vix::opf::IBOList<TBOToolepinguLisa> rows_;
  std::vector<QString> groupTexts_;
  IBOGrupp grouping_;
};

}  // namespace qor
