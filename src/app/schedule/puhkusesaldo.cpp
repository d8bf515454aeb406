/*
 * Keeps a vacation balance as a start plus accumulated changes, adding them up only when asked.
 */
#include "schedule/puhkusesaldo.h"

#include <utility>

#include "model/puudumised.h"
#include "schedule/bogritem.h"

namespace qor {

TPuhkuseSaldo::TPuhkuseSaldo(std::shared_ptr<TPuhkuseSaldo> eelmine, IBOPuhkuseSaldo algSaldo, vix::TIntDate alates,
                             vix::TIntDate kuupaev)
    : eelmine_(std::move(eelmine)), algSaldo_(std::move(algSaldo)), alates_(alates), kuupaev_(kuupaev) {}

std::shared_ptr<TPuhkuseSaldo> TPuhkuseSaldo::CreateForDate(std::shared_ptr<TPuhkuseSaldo> eelmine,
                                                            IBOPuhkuseSaldo algSaldo, vix::TIntDate alates,
                                                            vix::TIntDate kuupaev) {
  return std::make_shared<TPuhkuseSaldo>(std::move(eelmine), std::move(algSaldo), alates, kuupaev);
}

// Follows the chain of previous balances back to one without a predecessor and adds each change on
// the way; the recorded balance counts only where no previous one exists.
vix::Currency TPuhkuseSaldo::GetSaldo() const {
  vix::Currency start;
  if (eelmine_)
    start = eelmine_->GetSaldo();
  else if (algSaldo_)
    start = algSaldo_->Saldo();
  return start + muutus_;
}

void TPuhkuseSaldo::AddPeriood(std::int32_t paevi, const vix::opf::IBOList<TBOGraafikuItem>& puhkused,
                               vix::Currency muutus) {
  muutus_ += muutus;
  paevi_ += paevi;
  // The days and the change are already added, so a period without vacation items still counts.
  // The list is made only for the first real items, which keeps nullptr meaning none.
  if (!puhkused || puhkused->GetCount() == 0) return;
  if (!puhkused_) puhkused_ = std::make_shared<vix::opf::TBaseBOList<TBOGraafikuItem>>();
  puhkused_->AddList(puhkused);
}

}  // namespace qor
