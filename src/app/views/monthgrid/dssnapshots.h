#pragma once
#include <QChar>
#include <QString>
#include <vector>

#include "views/monthgrid/dsbase.h"

// The data source of the versions view (gvSnapshots): for every annex of the filter one
// row per saved plan of its contract's month, then the row of the live schedule.
namespace qor {

// Employee data fields in the order of a key or of a display text.
using TOrderOfToolepinguAndmevaljad = std::vector<TToolepinguAndmevali>;

// Record index = row index. Showing a month reads in a fixed number of requests whatever
// the row count: the query and its conversion to the annexes valid in the month, the
// contracts' saved plans of the month (one query per 1000 contracts), the live months and
// each plan name's months together (GetKuuGraafikud).
//
// A row's key text (column -4's value, by which the rows are grouped by contract and
// sorted) is the texts of the key order's fields, each followed by kKeySeparator, a
// character no field text holds (it is taken out of the texts), so two annexes whose texts
// run together alike never share a key. The grid shows EmployeeText for it (GetDisplayText).
class TSnapshotsDataSource : public TBaseQORDataSource {
 public:
  // Ends each field text of a key.
  static constexpr QChar kKeySeparator = QChar(0x1F);

  struct TRowItems {
    IBOToolepinguLisa Annex;
    IBOGraafikuSnapshot Snapshot;  // nullptr: the live row
    IGraafikugaObjektPtr Owner;    // the annex's schedule under the row's plan
    QString Key;
  };

  explicit TSnapshotsDataSource(vix::opf::IOPF& dm);

  int GetRecordCount() override { return int(rows_.size()); }
  // Band gbEmployee by column Tag: -6 the saved plan's Loodud as a QDateTime (no value for
  // the live row); -5 the plan name's name (plan name 2's for the live row); -4 the key
  // text; -2 the saved plan's state "Kinnitatud", "Muudetud" or "Planeering", for the live
  // row the month's state under plan name 1: "Kinnitatud", "Muudetud", else no value;
  // 0..20 the field as the current user may see it. Band gbDays (date = Tag + DayBefore),
  // only where the annex is valid on the date, under the row's plan: gdiATooH, gdiTTooH the
  // minutes (ownership flags 14 and 63), gdiCount the number of items dated the date (no
  // value for none), gdiName their codes, gdiTime and gdiTime4 VersionsTimesText in
  // tfShortTime and tfTime. Band gbSums: the sums over the row's owner; cvkPuhkuseSaldo no
  // value. No value outside the rows.
  QVariant GetValue(int record, const TGridColumn& column) override;
  // The key column (-4 of gbEmployee) shows EmployeeText; other columns their values.
  std::optional<QString> GetDisplayText(int record, const TGridColumn& column) override;

  TRowObject GetRowObject(int record) override { return GetRowBO(record); }
  // The row's annex.
  vix::opf::IBaseBO GetRowBO(int record) override;
  IGraafikugaObjektPtr GetRowGraafikugaObjekt(int record, const TGridColumn&) override;
  // The annex with the identity of the row's saved plan (0 for the live row).
  TRowKey GetRowKey(int record) override;
  // The annex's items dated Tag + DayBefore under the row's plan; nullptr when none.
  vix::opf::IBOList<TBOGraafikuItem> GetCellItems(int record, const TGridColumn& column) override;
  vix::TIntDate GetCellDate(int, const TGridColumn& column) override { return DayColumnDate(column); }
  // The rows anew from the query (see the class comment); the change is reported.
  void ReloadRows() override;
  // Every row's annex read again, then ReloadRows.
  void RefreshData() override;

  // The row's saved plan; nullptr for the live row and outside the rows.
  IBOGraafikuSnapshot GetRowSnapshot(int record) const;
  // -5 (the plan column) when grouped by plan, else -4 (the key column).
  static int GroupColumnTag(bool byPlan) { return byPlan ? -5 : -4; }
  // The texts of the display order's fields of the row's annex as the current user sees
  // them, empty ones left out, joined by " ; ".
  QString EmployeeText(int record);
  // EmployeeText of the first row whose key is `key`; the key itself when none is.
  QString EmployeeTextOfKey(const QString& key);
  const TOrderOfToolepinguAndmevaljad& GetDisplayOrder() const { return displayOrder_; }
  // Stores the order and reports the change.
  void SetDisplayOrder(const TOrderOfToolepinguAndmevaljad& order);
  // The key order as set (empty before the first rows: the default order is taken then).
  const TOrderOfToolepinguAndmevaljad& GetKeyOrder() const { return chosenKeyOrder_; }
  // Nothing when equal to the order set before; otherwise the order is kept, coltIsikukood,
  // coltIsikExtID, coltLepKood and coltLisaKood appended where missing, every row's key
  // computed anew and the change reported.
  void SetKeyOrder(const TOrderOfToolepinguAndmevaljad& order);
  // The key of `annex` over the key order in use.
  QString RowKeyText(TBOToolepinguLisa& annex) const;
  const std::vector<TRowItems>& Rows() const { return rows_; }

 private:
  const TRowItems* Row(int record) const;
  void BuildRows(const vix::opf::IBOList<TBOToolepinguLisa>& annexes);
  QVariant EmployeeValue(const TRowItems& row, int tag);
  QVariant DayValue(const TRowItems& row, vix::TIntDate date);

  std::vector<TRowItems> rows_;
  TOrderOfToolepinguAndmevaljad displayOrder_;
  TOrderOfToolepinguAndmevaljad chosenKeyOrder_;
  TOrderOfToolepinguAndmevaljad keyOrder_;
  IBOSnapshotName livePlan_;
  IBOSnapshotName statePlan_;
};

}  // namespace qor
