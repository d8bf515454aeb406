#pragma once
#include <functional>

#include "model/bofwd.h"
#include "opf/bolist.h"
#include "schedule/graafikugaobjekt.h"

// The vacation balance computation, shared by a contract and its plan views.
namespace qor {

class TBOGraafikuItem;

// Where a balance computation takes what it does not compute itself.
struct TPuhkuseSaldoAllikas {
  // The balance on 31 December of the year before (the recursion's step back).
  std::function<IPuhkuseSaldo(vix::TIntDate)> Eelmine;
  // The items of the annex in b..d.
  std::function<vix::opf::IBOList<TBOGraafikuItem>(const IBOToolepinguLisa&, vix::TIntDate, vix::TIntDate)> Items;
};

// The contract's balance on `kuupaev` from `algSaldo` (the person's latest recorded
// balance up to that date, or nullptr) and what `allikas` answers; nothing is kept.
// Raises as TBOTooleping::GetPuhkuseSaldo.
IPuhkuseSaldo ArvutaPuhkuseSaldo(TBOTooleping& leping, vix::TIntDate kuupaev, IBOPuhkuseSaldo algSaldo,
                                 const TPuhkuseSaldoAllikas& allikas);

}  // namespace qor
