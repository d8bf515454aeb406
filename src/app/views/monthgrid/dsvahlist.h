#pragma once
#include <optional>
#include <vector>

#include "views/monthgrid/dsbase.h"
#include "views/monthgrid/grvahetus.h"

// The data source of the month grid's shift view (gvTootaja).
namespace qor {

// One row per distinct shift of the month: the root schedule items of the filter's
// annexes valid in the month that share a work type (the same object), a start and a
// duration make one row (TGraafikuVahetus), in the order the shifts were first met
// (annexes in the query's order, each annex's items in its month's order). An item that
// two annexes' months hold (a night shift from one annex's last day into the next's first)
// counts once. The annexes' live months are loaded together first and the rows' work
// types in one request. Record index = row index.
class TVahetusteListDataSource : public TBaseQORDataSource {
 public:
  explicit TVahetusteListDataSource(vix::opf::IOPF& dm) : TBaseQORDataSource(dm) {}

  int GetRecordCount() override { return int(rows_.size()); }
  // Band gbDays (column Tag = day): the row's GetDayValue for the day-cell mode; no value
  // for a 0 on a day without items (a day whose items give no hours shows 0) and for a mode
  // without day values. Band gbSums (column Tag = TVahetuseReaSumma): GetRowSum. Band
  // gbShift (column Tag = TVahetuseProperty): vcolTahis the code, vcolNimi the name,
  // vcolAlgKell the start, vcolLopKell (start + duration) mod 1440 and vcolKestus the
  // duration as numbers of minutes, vcolTooH and vcolNormH "Jah" or "Ei", vcolLiik the
  // caption of the work type's kind. Other bands: no value.
  QVariant GetValue(int record, const TGridColumn& column) override;

  // The row (nullptr outside the rows).
  TRowObject GetRowObject(int record) override { return Row(record); }
  // A row is no single employee: nullptr.
  vix::opf::IBaseBO GetRowBO(int) override { return nullptr; }
  IGraafikugaObjektPtr GetRowGraafikugaObjekt(int, const TGridColumn&) override { return nullptr; }
  // The shift's work type with its start and duration.
  TRowKey GetRowKey(int record) override;
  // A day column's items of the row; nullptr otherwise.
  vix::opf::IBOList<TBOGraafikuItem> GetCellItems(int record, const TGridColumn& column) override;
  vix::TIntDate GetCellDate(int, const TGridColumn& column) override { return DayColumnDate(column); }
  // The row's colour (TColor); none outside the rows or when the work type has none.
  std::optional<std::int32_t> GetRowStyle(int record);

  // Sets the mode on every row, then as the base.
  void SetViewKind(TGraafikuVaade view, TGrDayInfo dayInfo) override;
  // The rows anew from the query and the month; then the change is reported.
  void ReloadRows() override;
  // Every annex the rows were built from refreshed, then ReloadRows.
  void RefreshData() override;

  IGraafikuVahetus Row(int record) const;
  // The annexes the rows were built from; nullptr without a query.
  const vix::opf::IBOList<TBOToolepinguLisa>& Annexes() const { return annexes_; }

 private:
  std::vector<IGraafikuVahetus> rows_;
  vix::opf::IBOList<TBOToolepinguLisa> annexes_;
};

}  // namespace qor
