#pragma once
#include <QModelIndex>
#include <QString>
#include <functional>

#include "opf/bo.h"

class QAbstractItemView;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

// Helpers over item views whose rows each hold one business object in the role BORole
// (QVariant::fromValue(IBaseBO)). "Tree order" is depth first over the rows the model has
// fetched; rows a lazy model has not fetched yet are not walked.
class QHeaderView;

namespace qor {

inline constexpr int BORole = Qt::UserRole + 0x100;

// The object of a row; nullptr for an invalid index or a row without one.
vix::opf::IBaseBO BOOfIndex(const QModelIndex& index);

// The first row under `parent` in tree order (children of collapsed rows too) for which
// `visit` answers true; invalid when none does.
QModelIndex FindNode(const QAbstractItemModel* model, const QModelIndex& parent,
                     const std::function<bool(const QModelIndex&)>& visit);

// The object of the current row, else of the first selected row, else nullptr.
vix::opf::IBaseBO GetFocusedBO(const QAbstractItemView* view);
// The first row in tree order whose object IsSameBO `bo`; invalid for nullptr or none.
QModelIndex FindNodeOfBO(const QAbstractItemView* view, const vix::opf::IBaseBO& bo);
// Clears the current row and the selection; a row that is not hidden (nor under a hidden
// row) then becomes current and selected, its parents are expanded and it is scrolled into
// view. An invalid or hidden row leaves nothing current and nothing selected.
void FocusNode(QAbstractItemView* view, const QModelIndex& index);
// Focuses the first row in tree order whose row number among its siblings is `row`.
void FocusNodeByIndex(QAbstractItemView* view, int row);
void FocusBO(QAbstractItemView* view, const vix::opf::IBaseBO& bo);

// The tool tip of each cell is its display text.
void InstallTextAsHint(QAbstractItemView* view);
// A click on a column header shows the wait cursor and sorts by that column: ascending the
// first time, the direction toggled when it already was the sort column.
void InstallHeaderClickSort(QTreeView* view);
// Gives header section `section` the width `width`, or more where its caption would not fit
// (the caption, the header's margins and the sort mark: CaptionWidth).
void ResizeSectionToFit(QHeaderView* header, int section, int width);
int CaptionWidth(const QHeaderView* header, int section);
// The width a column of `view` needs to show `sample` whole in its cells, as the style lays
// an item out (the text and its margins); each digit of the sample stands for any digit, so
// it is measured as the font's widest one. 0 for an empty sample.
int CellWidthToShow(const QAbstractItemView& view, const QString& sample);

// Space (or Select) on `view` ticks or clears a check box of the current row whatever column
// is current: the box of the current cell, else the row's first box (a cell of an enabled row
// whose check state role holds a state; hidden columns aside). `tick` changes a box as a click
// on it does; without it the box's opposite state is set on the model, as the view's delegate
// does, and only for a box the user may tick (ItemIsUserCheckable). A current cell whose box
// the delegate ticks itself is left to it, so that the box changes once; a row without a box
// keeps the view's own Space. In a row of several boxes, Left and Right move the current cell
// from box to box (a view that selects whole rows moves no cell by them), so that each box is
// reached by keyboard; such a view shows its current cell (allColumnsShowFocus off).
void InstallSpaceTick(QAbstractItemView* view, std::function<void(const QModelIndex& box)> tick = {});

// Shows on the top-level items of `list` what `show` sets on each (item i for row i of
// `rowCount`), in place: for a change made inside a signal of one of those items (a click
// or Space on its check box), where Qt still reads the item afterwards and the list must not
// delete it. `showing` is true meanwhile (the guard of the list's change handlers) and then
// as it was. A list whose items are not the rows (another count) is left as it is and
// `rebuild` runs once the event loop has left the signal (not when the list is gone).
void ShowOnItemsInPlace(QTreeWidget* list, int rowCount, bool& showing,
                        const std::function<void(QTreeWidgetItem* item, int row)>& show,
                        const std::function<void()>& rebuild);

}  // namespace qor
