#pragma once
#include <QString>
#include <memory>
#include <unordered_set>
#include <vector>

namespace qor {

// The path text of a hierarchy item `self`: the names (`nameOf`) of its ancestors, from
// `parent` up through `parentOf`, nearest first, each followed by `separator`; with
// `rootFirst` the top first, each preceded by it. An ancestor met again (a stored cycle)
// ends the path.
template <class Node, class ParentOf, class NameOf>
QString HierarchyPathText(const Node* self, std::shared_ptr<Node> parent, ParentOf parentOf, NameOf nameOf,
                          const QString& separator, bool rootFirst) {
  std::vector<std::shared_ptr<Node>> ancestors;
  std::unordered_set<const Node*> seen{self};
  for (auto p = std::move(parent); p && seen.insert(p.get()).second; p = parentOf(*p)) ancestors.push_back(p);
  QString text;
  if (rootFirst)
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) text += separator + nameOf(**it);
  else
    for (const auto& p : ancestors) text += nameOf(*p) + separator;
  return text;
}

}  // namespace qor
