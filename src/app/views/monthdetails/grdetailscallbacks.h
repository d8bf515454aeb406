#pragma once
#include <functional>
#include <optional>
#include <utility>

#include "lib/types.h"
#include "model/bofwd.h"
#include "opf/bolist.h"
#include "schedule/graafikugaobjekt.h"
#include "views/monthgrid/dsbase.h"

// What the details panel beside the month grid asks of the month window: the nine callbacks
// the window hands it at construction, each with its answer when unset.
namespace qor {

struct TGrDetailsCallbacks {
  // The focused record's row object (the contract annex in gvVahetus); unset: nullptr.
  std::function<vix::opf::IBaseBO()> OnGetFocusedRow;
  // The band Tag of the focused column; unset: 0.
  std::function<int()> OnGetFocusedBandKind;
  // The date of the focused day cell; unset: NoDate.
  std::function<vix::TIntDate()> OnGetFocusedDate;
  // (row, date): the row's data changed; unset: nothing.
  std::function<void(const vix::opf::IBaseBO& row, vix::TIntDate date)> OnRefreshRow;
  // The focused cell's schedule items; unset: nullptr.
  std::function<vix::opf::IBOList<TBOGraafikuItem>()> OnGetFocusedDayItems;
  // The year and month shown; unset: none.
  std::function<std::pair<int, int>()> OnGetShownMonth;
  // The data source's row object of the focused record; unset: none.
  std::function<std::optional<TRowObject>()> OnGetFocusedRowObject;
  // The schedule owner of the focused record and column; unset: nullptr.
  std::function<IGraafikugaObjektPtr()> OnGetFocusedGraafikugaObjekt;
  // Whether `plan` (nullptr: the live schedule) is the one edited in the current view;
  // unset: false.
  std::function<bool(const IBOSnapshotName& plan)> OnIsEditablePlan;

  vix::opf::IBaseBO FocusedRow() const { return OnGetFocusedRow ? OnGetFocusedRow() : nullptr; }
  int FocusedBandKind() const { return OnGetFocusedBandKind ? OnGetFocusedBandKind() : 0; }
  vix::TIntDate FocusedDate() const { return OnGetFocusedDate ? OnGetFocusedDate() : vix::NoDate; }
  void RefreshRow(const vix::opf::IBaseBO& row, vix::TIntDate date) const {
    if (OnRefreshRow) OnRefreshRow(row, date);
  }
  vix::opf::IBOList<TBOGraafikuItem> FocusedDayItems() const {
    return OnGetFocusedDayItems ? OnGetFocusedDayItems() : nullptr;
  }
  // The shown month; none when unset or when the year is outside 1901..2099 or the month
  // outside 1..12.
  std::optional<std::pair<int, int>> ShownMonth() const {
    if (!OnGetShownMonth) return std::nullopt;
    const auto [year, month] = OnGetShownMonth();
    if (year < 1901 || year > 2099 || month < 1 || month > 12) return std::nullopt;
    return std::pair{year, month};
  }
  std::optional<TRowObject> FocusedRowObject() const {
    return OnGetFocusedRowObject ? OnGetFocusedRowObject() : std::nullopt;
  }
  IGraafikugaObjektPtr FocusedGraafikugaObjekt() const {
    return OnGetFocusedGraafikugaObjekt ? OnGetFocusedGraafikugaObjekt() : nullptr;
  }
  bool IsEditablePlan(const IBOSnapshotName& plan) const { return OnIsEditablePlan && OnIsEditablePlan(plan); }
};

}  // namespace qor
