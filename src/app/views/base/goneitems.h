#pragma once
#include <functional>

#include "lib/types.h"
#include "model/bofwd.h"

// Schedule items whose rows another user deleted while a month showed them: the command
// that meets one drops the day it was loaded for, so that what shows the day reads it again.
namespace qor {

// Runs `read` (a read of `item` that may find its row gone: an editor's open, a read before
// a command); a vix::opf::EOPFRowGoneError drops the day the item was loaded for from its
// contract (TBOTooleping::ResetPaev) and passes on.
void DroppingGoneDay(const IBOGraafikuItem& item, const std::function<void()>& read);
// The same for the day `kuupaev` of `leping` (nullptr or NoDate: none), noted before the item
// was refreshed.
void DroppingGoneDay(const IBOTooleping& leping, vix::TIntDate kuupaev, const std::function<void()>& read);

// Runs `save`, a save of `item`; when it fails and the item's stored contract has no row any
// more (another user deleted it), vix::opf::EOPFRowGoneError for the contract passes on in
// its place, so that the user reads why and what shows the contract drops it. The contract
// is read only after a failure.
void SavingForContract(const IBOGraafikuItem& item, const std::function<void()>& save);

// Before a command acts on a stored schedule item (a delete): the item read as the database
// holds it now (vix::opf::ReadForCommand), its day dropped as DroppingGoneDay says when its
// row is gone.
void ReadItemForCommand(const IBOGraafikuItem& item);

}  // namespace qor
