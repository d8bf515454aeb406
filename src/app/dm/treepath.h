#pragma once
#include <unordered_map>
#include <vector>

#include "lib/types.h"

namespace qor {

// Month loads read a tree of items depth first, each row naming its parent. `path` holds
// the items from the current root down; `loaded` every item of the load by identity.
// Leaves the row's parent at the end of `path`: the path is cut back to it, or, when the
// parent is not on it, the parent is looked up among the loaded items. Answers false when
// the parent was not loaded at all (the caller skips the row). No depth limit.
template <class Entry>
bool FindParentOnPath(std::vector<Entry>& path, const std::unordered_map<vix::TBOID, Entry>& loaded,
                      vix::TBOID parentID) {
  while (!path.empty() && path.back().item->GetID() != parentID) path.pop_back();
  if (!path.empty()) return true;
  const auto it = loaded.find(parentID);
  if (it == loaded.end()) return false;
  path.push_back(it->second);
  return true;
}

}  // namespace qor
