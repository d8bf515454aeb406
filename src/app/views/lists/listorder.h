#pragma once
#include <vector>

#include "opf/bolist.h"
#include "opf/dm.h"

// What the list-order dialog does to its list, without a window: the objects that may be
// added to it, and moves within it.
namespace qor {

// The objects of `classGUID` not in `current` and, when `allowed` has items, among them;
// by the data manager's order. Identities are bound, never written into the statement.
vix::opf::IAnyBOList ListOrderCandidates(vix::opf::IOPF& dm, const vix::opf::TGUID& classGUID,
                                         const vix::opf::IAnyBOList& current, const vix::opf::IAnyBOList& allowed);

// Moves the item at `index` to `target` (both within the list), the others keeping their
// order; false, nothing changed, when either is out of range.
bool MoveListItem(const vix::opf::IAnyBOList& list, int index, int target);
// Inserts `bo` at `index` (clamped to 0..count).
void InsertListItem(const vix::opf::IAnyBOList& list, int index, const vix::opf::IBaseBO& bo);

}  // namespace qor
