#pragma once
#include <functional>
#include <optional>
#include <utility>

#include "lib/types.h"
#include "model/bofwd.h"
#include "opf/bolist.h"
#include "schedule/graafikugaobjekt.h"

// What a sub-detail pane under the details panel's list asks of the panel and the month grid:
// the seven callbacks the panel sets when it makes the pane, each with its answer when unset.
namespace qor {

struct TSubDetailsCallbacks {
  // The row object of the focused grid record (the contract annex in gvVahetus).
  std::function<vix::opf::IBaseBO()> OnGetFocusedRow;
  // The date of the focused day cell.
  std::function<vix::TIntDate()> OnGetFocusedDate;
  // The details panel's current schedule item.
  std::function<IBOGraafikuItem()> OnGetCurrentItem;
  // The calculated variable of the focused "Summad" node or of its parent.
  std::function<IBOCalcVariable()> OnGetFocusedCalcVar;
  // The year and month shown.
  std::function<std::pair<int, int>()> OnGetShownMonth;
  // The schedule owner of the focused record and column.
  std::function<IGraafikugaObjektPtr()> OnGetFocusedGraafikugaObjekt;
  // The hour kind of a focused child node of a worked-hours variable.
  std::function<IBOTootundideLiik()> OnGetFocusedHourKind;

  vix::opf::IBaseBO FocusedRow() const { return OnGetFocusedRow ? OnGetFocusedRow() : nullptr; }
  vix::TIntDate FocusedDate() const { return OnGetFocusedDate ? OnGetFocusedDate() : vix::NoDate; }
  IBOGraafikuItem CurrentItem() const { return OnGetCurrentItem ? OnGetCurrentItem() : nullptr; }
  IBOCalcVariable FocusedCalcVar() const { return OnGetFocusedCalcVar ? OnGetFocusedCalcVar() : nullptr; }
  // The shown month; none when unset or when the year is outside 1901..2099 or the month
  // outside 1..12.
  std::optional<std::pair<int, int>> ShownMonth() const {
    if (!OnGetShownMonth) return std::nullopt;
    const auto [year, month] = OnGetShownMonth();
    if (year < 1901 || year > 2099 || month < 1 || month > 12) return std::nullopt;
    return std::pair{year, month};
  }
  IGraafikugaObjektPtr FocusedGraafikugaObjekt() const {
    return OnGetFocusedGraafikugaObjekt ? OnGetFocusedGraafikugaObjekt() : nullptr;
  }
  IBOTootundideLiik FocusedHourKind() const { return OnGetFocusedHourKind ? OnGetFocusedHourKind() : nullptr; }
};

}  // namespace qor
