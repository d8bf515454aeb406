#pragma once
#include "lib/intdate.h"
#include "model/bofwd.h"
#include "views/base/editrunner.h"

// The schedule-item edits that the month grid and its details panel share: a new activity
// for a contract and day, and the extension of a shift by an activity at its end. Window-free:
// the editors come from the editor registry (views/base/editrunner.h).
namespace qor {

class IAutoCompleteGraafik;

// The add-activity command: a new item of `contract` on `date` from the auto-completer
// (NewGrItem) edited by the editor of schedule items (not read-only; its OK saves). Then,
// also when the editor fails, `changed` (the row and the item's day, may be empty) runs and
// the item is read again. The item, or nullptr when the class has no editor or the
// auto-completer made none. `ok` tells whether the dialog closed with OK.
IBOGraafikuItem AddGrItem(IAutoCompleteGraafik& autoComplete, const IBOTooleping& contract, vix::TIntDate date,
                          const TEditContext& context, const std::function<void(vix::TIntDate)>& changed, bool& ok);

// Whether a shift of this work type can be extended: its kind is tlToo or tlVahetus.
bool CanExtendShift(const IBOGraafikuItem& shift);

// Extends `shift` (a root item) by a new activity starting where the shift ends, edited by
// the editor of schedule items without saving (EditBOEx). On OK an activity that left the
// shift is put back into it, its start counted from the shift's start; the shift is
// lengthened to hold it (Kestus = max(Kestus, the activity's end - the shift's start)), the
// activity added to it and the shift saved with its tree. Finally, also on failure, the
// shift and the activity are read again (errors pass on). Nothing happens, and false is
// answered, without the editor or for a shift that CanExtendShift refuses; true on OK.
bool PikendaVahetust(const IBOGraafikuItem& shift, vix::opf::IOPF& dm);

}  // namespace qor
