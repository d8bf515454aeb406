#include "opf/cache.h"

#include <vector>

namespace vix::opf {

bool TBOCacheDictonary::TryGet(TBOID id, IPersistentBO& bo) {
  auto it = items_.find(id);
  if (it == items_.end()) {
    bo.reset();
    return false;
  }
  bo = it->second;
  return true;
}

void TBOCacheDictonary::Add(const IPersistentBO& bo) { items_[bo->GetID()] = bo; }

void TBOCacheDictonary::Remove(const IPersistentBO& bo) {
  auto it = items_.find(bo->GetID());
  if (it != items_.end() && it->second == bo) items_.erase(it);
}

void TBOCacheDictonary::Sweep() {
  // Objects only the cache holds leave it; they are freed after the walk, so that their
  // destructors cannot disturb it.
  std::vector<IPersistentBO> dropped;
  std::vector<IPersistentBO> held;
  for (auto it = items_.begin(); it != items_.end();) {
    if (it->second.use_count() == 1) {
      dropped.push_back(std::move(it->second));
      it = items_.erase(it);
    } else {
      held.push_back(it->second);
      ++it;
    }
  }
  for (const IPersistentBO& bo : held) bo->Refresh();
}

}  // namespace vix::opf
