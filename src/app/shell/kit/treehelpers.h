#pragma once
#include <QModelIndex>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "opf/bo.h"
#include "views/lists/keptrow.h"  // IsSameRow

class QAbstractItemView;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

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
// Keeps the row a list shows highlighted and the row its commands act on (the current row)
// one, whatever moved either: keys, the mouse, the focus coming into the list (which makes
// a row current without highlighting it), a removed row's neighbour taking its place, a
// program's call. Once the change is done (the event loop's next turn), a current row that
// is not selected is selected (in a list of one selected row, SingleSelection, as the only
// one; a list that selects several rows keeps them and adds it); a selection without a
// current row makes its first row current. A row that cannot be selected and a list that selects nothing
// (NoSelection) are left as they are. The guard follows the selection model that a new model
// brings (setModel). Once per view; the view owns it.
void InstallCurrentRowGuard(QAbstractItemView* view);
// InstallCurrentRowGuard on every tree and list view inside `window` (not on the views of
// pop-ups of their own, as a combo box's list).
void InstallCurrentRowGuards(QWidget* window);
// The first row in tree order whose object IsSameRow `bo`; invalid for nullptr or none.
QModelIndex FindNodeOfBO(const QAbstractItemView* view, const vix::opf::IBaseBO& bo);
// Clears the current row and the selection; a row that is not hidden (nor under a hidden
// row) then becomes current and selected, its parents are expanded and it is scrolled into
// view. An invalid or hidden row leaves nothing current and nothing selected. The current
// cell is the index's, or the first shown column's when the index's column is hidden (a
// current cell in a hidden column has no place on the screen: keys would move from none).
void FocusNode(QAbstractItemView* view, const QModelIndex& index);
// Where the current row stands: its row number under each of its parents, top down; empty
// when no row is current. For a list read again, where the rows are new.
std::vector<int> PlaceOfCurrent(const QAbstractItemView* view);
// Focuses the row standing at `place`, or the nearest: the last row under its parent when
// there are fewer rows there now (the row after a deleted one takes its place, or the one
// before the deleted last), else that parent; a row found so that is not shown (a category
// hidden once its last member went) gives way to the first shown row after it in tree
// order, else the last one before it. Nothing for an empty place or an empty list.
void FocusPlace(QAbstractItemView* view, const std::vector<int>& place);
// Focuses the first row in tree order whose row number among its siblings is `row`.
void FocusNodeByIndex(QAbstractItemView* view, int row);
// A list with rows and no current row: its first top row that is shown and enabled becomes
// current and selected (FocusNode), as the focus coming into the list makes it. A list with a
// current row is left as it is.
void FocusFirstRow(QAbstractItemView* view);
void FocusBO(QAbstractItemView* view, const vix::opf::IBaseBO& bo);
// The current row of a list whose rows are no objects, over a fill of its rows anew (a sort
// that builds its items again): the texts of the row's cells, after those of its parents'
// first cells, top down; empty when no row is current.
std::vector<QStringList> RowTextsOfCurrent(const QAbstractItemView* view);
// Makes current (FocusNode) the first row in tree order whose cells and whose parents' first
// cells read `texts`; nothing for empty texts or when no row reads them.
void FocusRowWithTexts(QAbstractItemView* view, const std::vector<QStringList>& texts);

// The tool tip of each cell is its display text.
void InstallTextAsHint(QAbstractItemView* view);
// A click on a column header shows the wait cursor and sorts by that column: ascending the
// first time, the direction toggled when it already was the sort column. The model sorts
// its rows as a layout change (QAbstractItemModel::sort), so the current row stays current
// and highlighted; it is scrolled into view. A model that reads its rows again keeps the
// order the header's mark shows (TBOListModel, TCategorisedBOModel do it themselves).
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
