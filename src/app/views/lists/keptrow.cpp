/*
 * Finds the kept row again in one pass by ranking each offered object against the three kept ones,
 * a lower rank being a better match.
 */
#include "views/lists/keptrow.h"

#include "opf/persistentbo.h"

namespace qor {

using vix::opf::IBaseBO;

bool IsSameRow(const IBaseBO& a, const IBaseBO& b) {
  if (!a || !b) return false;
  if (a == b) return true;
  const auto* x = dynamic_cast<const vix::opf::TBasePersistentBO*>(a.get());
  const auto* y = dynamic_cast<const vix::opf::TBasePersistentBO*>(b.get());
  if (!x || !y) return a->IsSameBO(b);
  // An ID of 0 names no stored row, so such objects match only by being the same object.
  return x->GetID() != 0 && x->GetID() == y->GetID() && x->GetClassGUID() == y->GetClassGUID();
}

bool TKeptRowFinder::Offer(const IBaseBO& bo) {
  if (!bo || rank_ == 0) return false;
  int rank = kNone;
  if (IsSameRow(bo, kept_.Current))
    rank = 0;
  else if (IsSameRow(bo, kept_.Next))
    rank = 1;
  else if (IsSameRow(bo, kept_.Previous))
    rank = 2;
  // Only a strictly lower rank wins, so the first of several equal matches stays, and a non-match
  // (3) never passes.
  if (rank >= rank_) return false;
  rank_ = rank;
  return true;
}

}  // namespace qor
