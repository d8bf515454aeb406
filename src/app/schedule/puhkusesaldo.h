#pragma once
#include <cstdint>
#include <memory>

#include "lib/types.h"
#include "model/bofwd.h"
#include "opf/bolist.h"

// The vacation balance of a contract on a date.
namespace qor {

// A balance in days (Currency, four decimals) on Kuupaev: the starting balance (the
// previous balance when there is one, else the recorded balance, else 0) plus the change
// of the days counted from Alates, with the vacation items met on them.
class TPuhkuseSaldo {
 public:
  TPuhkuseSaldo(std::shared_ptr<TPuhkuseSaldo> eelmine, IBOPuhkuseSaldo algSaldo, vix::TIntDate alates,
                vix::TIntDate kuupaev);
  // No change and no counted days yet.
  static std::shared_ptr<TPuhkuseSaldo> CreateForDate(std::shared_ptr<TPuhkuseSaldo> eelmine, IBOPuhkuseSaldo algSaldo,
                                                      vix::TIntDate alates, vix::TIntDate kuupaev);

  // The starting balance plus the change.
  vix::Currency GetSaldo() const;
  vix::TIntDate GetKuupaev() const { return kuupaev_; }
  const std::shared_ptr<TPuhkuseSaldo>& GetEelmineSaldo() const { return eelmine_; }
  const IBOPuhkuseSaldo& GetAlgSaldo() const { return algSaldo_; }
  std::int32_t GetPaevi() const { return paevi_; }
  // The vacation items of the counted periods in the order added; nullptr when none.
  const vix::opf::IBOList<TBOGraafikuItem>& GetPuhkused() const { return puhkused_; }
  vix::TIntDate GetAlates() const { return alates_; }
  vix::Currency GetMuutus() const { return muutus_; }

  // One counted period: its days, its vacation items (may be nullptr) and its change.
  void AddPeriood(std::int32_t paevi, const vix::opf::IBOList<TBOGraafikuItem>& puhkused, vix::Currency muutus);

 private:
  std::shared_ptr<TPuhkuseSaldo> eelmine_;
  IBOPuhkuseSaldo algSaldo_;
  vix::TIntDate alates_;
  vix::TIntDate kuupaev_;
  vix::Currency muutus_;
  std::int32_t paevi_ = 0;
  vix::opf::IBOList<TBOGraafikuItem> puhkused_;
};
using IPuhkuseSaldo = std::shared_ptr<TPuhkuseSaldo>;

}  // namespace qor
