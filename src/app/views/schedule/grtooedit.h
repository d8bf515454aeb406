#pragma once
#include <functional>
#include <memory>

#include "model/bofwd.h"
#include "opf/bolist.h"
#include "views/base/editrunner.h"

// How a schedule item's edit runs (the schedule activity dialog's own EditBO and its edit
// of a new item made by an entry routine): the save takes the items the user agreed to
// delete along in the same transaction.
namespace qor {

// What the runners ask of the schedule activity dialog beside IBOEditDialog (found by a
// cast of the dialog): the overlapping items its last check on OK left for deletion
// (nullptr: none).
class IGrTooEditDialog {
 public:
  virtual ~IGrTooEditDialog() = default;
  virtual vix::opf::IBOList<TBOGraafikuItem> OverlapList() const = 0;
  // The routine item whose activity the new item is (asks the pay type, subunit and codes
  // after the first show); nullptr for none.
  virtual void SetRoutineItem(const IBOSisestusRutiiniToo& routineItem) = 0;
};

// Saves `item` after OK: with `overlap` one change list holding the overlapping items for
// deletion and `item`'s root shift (`item` itself with `itemOnly`), saved by the contract
// in one transaction that deletes first; else the root shift with its tree (or the item).
// Errors pass on; the database rolls back both the deletions and the save.
void SaveGrToo(const IBOGraafikuItem& item, const vix::opf::IBOList<TBOGraafikuItem>& overlap, bool itemOnly);

// The schedule activity dialog's EditBO: an object that is not a schedule item gives
// false; the dialog opens as OpenForEdit says (a loaded item is read again first; a lost
// connection opens none), and when the item's row is gone the contract's day is dropped
// (ResetPaev) and vix::opf::EOPFRowGoneError passes on, with no dialog. The save (SaveGrToo)
// runs on OK while the dialog is open, a refusal shown and the input kept (a refusal for a
// row that is gone raises EOPFRowGoneError, shown, once the dialog closed: TEditedRow).
// Afterwards the item is always read again. True when the dialog closed with OK.
bool EditGrToo(const TBOEditorClass& editor, const vix::opf::IBaseBO& bo, bool readOnly, const TEditContext& context);

// The edit of a new, unsaved item made by an entry routine (opened as OpenForEdit says):
// never read-only; OK writes,
// checks and saves the item itself (with its overlaps); the item is read again at the end.
// True on OK.
bool EditNewGrItem(const TBOEditorClass& editor, const IBOGraafikuItem& item, const IBOSisestusRutiiniToo& routineItem,
                   const TEditContext& context);

}  // namespace qor
