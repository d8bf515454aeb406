/*
 * Runs reads and saves of schedule items as callbacks and acts only when one throws: a gone row
 * resets the contract's day, and a failed save leads to a look at the contract's own row. The
 * failure still reaches the caller in either case.
 */
#include "views/base/goneitems.h"

#include "lib/exception.h"
#include "lib/types.h"
#include "opf/rowgone.h"
#include "schedule/bogritem.h"
#include "schedule/botooleping.h"

namespace qor {

void DroppingGoneDay(const IBOGraafikuItem& item, const std::function<void()>& read) {
  IBOTooleping leping;
  vix::TIntDate kuupaev = vix::NoDate;
  if (item && item->GetState() == vix::opf::boData) {  // what it was loaded for, while it tells
    leping = item->Tooleping();
    kuupaev = item->Kuupaev();
  }
  DroppingGoneDay(leping, kuupaev, read);
}

void DroppingGoneDay(const IBOTooleping& leping, vix::TIntDate kuupaev, const std::function<void()>& read) {
  try {
    read();
  } catch (const vix::opf::EOPFRowGoneError&) {
    if (leping && kuupaev != vix::NoDate) leping->ResetPaev(kuupaev);
    throw;
  }
}

void SavingForContract(const IBOGraafikuItem& item, const std::function<void()>& save) {
  // Taken before the save, so the check after a failure does not depend on the state the item is
  // left in.
  const IBOTooleping leping = item ? item->Tooleping() : nullptr;
  try {
    save();
  } catch (const vix::opf::EOPFRowGoneError&) {
    // Passed on as it is, since it already tells whose row is gone.
    throw;
  } catch (const vix::Exception&) {
    if (leping && vix::opf::IsRowGone(*leping))
      throw vix::opf::EOPFRowGoneError(leping, vix::opf::NameForMessage(*leping));
    throw;
  }
}

void ReadItemForCommand(const IBOGraafikuItem& item) {
  DroppingGoneDay(item, [&] { vix::opf::ReadForCommand(item); });
}

}  // namespace qor
