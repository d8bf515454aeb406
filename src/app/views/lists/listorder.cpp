/*
 * Finds the objects that may still be added to an ordered list, and moves or inserts items in it.
 * A move or an insert rearranges a copy of the items and refills the same list object from it, so
 * references to the list held elsewhere see the new order.
 */
#include "views/lists/listorder.h"

#include <algorithm>

#include "model/useroptions.h"
#include "opf/filter.h"
#include "opf/persistentbo.h"

namespace qor {

using vix::opf::IAnyBOList;
using vix::opf::IBaseBO;

namespace {

// Puts the items back in `items`' order.
void Refill(const IAnyBOList& list, const std::vector<IBaseBO>& items) {
  // `items` has to be separate from the list's own storage, because Clear empties the list before
  // it is filled.
  list->Clear();
  for (const IBaseBO& bo : items) list->AddBO(bo);
}

}  // namespace

IAnyBOList ListOrderCandidates(vix::opf::IOPF& dm, const vix::opf::TGUID& classGUID, const IAnyBOList& current,
                               const IAnyBOList& allowed) {
  auto filter = dm.CreateFilterFor(classGUID);
  auto root = filter->GetRoot();
  // An empty list adds no term, so an empty `allowed` means no restriction, not no candidates.
  if (current && current->GetCount() > 0)
    root->AddTermAND(classGUID, QStringLiteral("ID"), vix::opf::ftoNotIN, IdentityArray(current));
  if (allowed && allowed->GetCount() > 0)
    root->AddTermAND(classGUID, QStringLiteral("ID"), vix::opf::ftoIN, IdentityArray(allowed));
  return filter->Execute();
}

bool MoveListItem(const IAnyBOList& list, int index, int target) {
  const int count = list ? list->GetCount() : 0;
  if (index < 0 || index >= count || target < 0 || target >= count) return false;
  std::vector<IBaseBO> items = list->Items();
  const IBaseBO moved = items[static_cast<std::size_t>(index)];
  items.erase(items.begin() + index);
  // `target` counts after the removal and is thus the final index: moving 0 to 2 in A B C D gives
  // B C A D.
  items.insert(items.begin() + target, moved);
  Refill(list, items);
  return true;
}

void InsertListItem(const IAnyBOList& list, int index, const IBaseBO& bo) {
  std::vector<IBaseBO> items = list->Items();
  index = std::clamp(index, 0, static_cast<int>(items.size()));
  items.insert(items.begin() + index, bo);
  Refill(list, items);
}

}  // namespace qor
