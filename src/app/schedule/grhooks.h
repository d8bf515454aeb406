#pragma once
#include "lib/types.h"
#include "model/bofwd.h"
#include "model/schedulehooks.h"

// What schedule items and extra pays ask of their contract and of the contract's person.
//
// A contract (TBOTooleping) and a person (TBOIsik) answer these questions once they
// implement IGraafikuLeping and IGraafikuIsik (the person's seam, model/schedulehooks.h)
// beside their base class; the items find them with a dynamic_cast of the referenced
// object. An object that does not implement them gives the answers documented at each
// caller (no check, no reset), so the items stay usable while the contract and the
// person are built.
namespace qor {

// The contract's schedule services as items and extra pays use them. Dates are TIntDate.
class IGraafikuLeping {
 public:
  virtual ~IGraafikuLeping() = default;
  // True when the contract is in force on the day.
  virtual bool IsValidOn(vix::TIntDate kuupaev) = 0;
  // The contract annex valid on the day (the last one in date order), nullptr when none.
  virtual IBOToolepinguLisa GetLisaKuupaeval(vix::TIntDate kuupaev) = 0;
  // The schedule of the day changed: every annex valid on it drops its cached month
  // (and the next month's when the day is the last of its month); the contract drops its
  // cached vacation balance.
  virtual void ResetPaev(vix::TIntDate kuupaev) = 0;
  // The extra pays of the day changed: every annex valid on it drops its cached month
  // list of extra pays.
  virtual void ResetPaevaLisatasud(vix::TIntDate kuupaev) = 0;
};

// The contract's services, nullptr when the contract is not set or does not offer them.
IGraafikuLeping* GraafikuLeping(const IBOTooleping& leping);
// The person's services, nullptr likewise.
IGraafikuIsik* GraafikuIsik(const IBOIsik& isik);

}  // namespace qor
