#pragma once
#include "views/lists/keptrow.h"

class QAbstractItemView;

// A list view's current row kept over a read of its list again (views/lists/keptrow.h): taken
// before the read, shown again after it. For views whose rows hold their objects in BORole
// (shell/kit/treehelpers.h).
namespace qor {

// The current row's object, the objects of the shown rows below and above it, and its place;
// empty when no row is current. Reads no row's data beyond those three objects.
TKeptRow KeepCurrentRow(const QAbstractItemView* view);

// Makes the kept row current again (FocusNode): the row of the kept object wherever it now
// stands; when that object is gone, the row of the object below it, else of the one above
// it, else the row at the kept place (FocusPlace). A view whose current row already holds the
// kept object is left as it is; an empty kept row changes nothing. One pass over the rows the
// model has fetched (no row is loaded).
void FocusKeptRow(QAbstractItemView* view, const TKeptRow& kept);

}  // namespace qor
