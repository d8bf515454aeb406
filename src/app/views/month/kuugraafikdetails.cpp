// How the month window's details panel follows the grid's focus and a new grid
// (TKuuGraafikWndModel, views/month/kuugraafikwndmodel.h).
#include "views/month/kuugraafikwndmodel.h"

namespace qor {

TKuuGraafikWndModel::TFocusMove TKuuGraafikWndModel::MoveFocus(int row, int column) {
  TFocusMove move;
  move.OldRow = focusedRow_;
  // The cell handed to the widget coming back: nothing moved.
  if (row == focusedRow_ && column == focusedColumn_) return move;
  move.NewRecord = row != focusedRow_;
  const bool newColumn = column != focusedColumn_;
  SetFocusedCell(row, column);
  if (newColumn) {
    const int band = GetFocusedBandKind();
    move.Details.ShowView = true;
    move.Details.Tab = band;
    // In the plan view a band change shows the other plan's items.
    move.Details.Refresh = view_ == gvPlaan && band != detailsBand_;
    detailsBand_ = band;
  }
  move.Details.Refresh = move.Details.Refresh || move.NewRecord;
  return move;
}

TKuuGraafikWndModel::TDetailsFollow TKuuGraafikWndModel::DetailsAfterGridChange() {
  const int band = GetFocusedBandKind();
  const bool shown = view_ == detailsView_ && band == detailsBand_;
  detailsView_ = view_;
  detailsBand_ = band;
  return {!shown, band != gbNone ? band : int(gbDays), true};
}

}  // namespace qor
