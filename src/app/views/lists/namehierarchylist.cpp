/*
 * Recognises a name-hierarchy list by its first item, flattens it, and describes the switch
 * between tree and flat view.
 */
#include "views/lists/namehierarchylist.h"

#include "model/registers.h"

namespace qor {

using vix::opf::IAnyBOList;

namespace {

std::shared_ptr<TNameHierarchy> hierarchyItem(const vix::opf::IBaseBO& bo) {
  return std::dynamic_pointer_cast<TNameHierarchy>(bo);
}

}  // namespace

bool IsNameHierarchyList(const IAnyBOList& list) {
  return list && list->GetCount() > 0 && hierarchyItem(list->GetItem(0));
}

IAnyBOList FlattenNameHierarchy(const IAnyBOList& list) {
  if (!IsNameHierarchyList(list)) return list;
  // The first item's subtree becomes the result list and the later items append theirs to it; a
  // later item that is no name-hierarchy item is skipped.
  IAnyBOList flat = hierarchyItem(list->GetItem(0))->GetSubtree();
  for (int i = 1; i < list->GetCount(); ++i)
    if (auto item = hierarchyItem(list->GetItem(i))) item->CollectItems(flat);
  return flat;
}

TTreeListSwitch TreeListSwitchOf(const IAnyBOList& list, bool treeView) {
  return {IsNameHierarchyList(list), treeView,
          treeView ? QStringLiteral("Näita nimekirjana") : QStringLiteral("Näita struktuurina")};
}

}  // namespace qor
