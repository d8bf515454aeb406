#include "views/filters/buildfilter.h"

#include <initializer_list>

#include "lib/exception.h"
#include "opf/filternode.h"

namespace qor {

using namespace vix::opf;

QStringList BuildFilterItemOpCaptions() {
  return {QStringLiteral("kõik loetletud tingimused"), QStringLiteral("vähemalt üks loetletud tingimus")};
}

IFilterNodePtr CopyFilterTree(const IFilterNodePtr& node) {
  if (!node) return nullptr;
  auto internal = std::dynamic_pointer_cast<IFilterNodeInternal>(node);
  if (!internal) throw vix::Exception(QStringLiteral("Not a filter tree node"));
  IFilterNodeInternalPtr copy = internal->Clone();
  if (auto base = std::dynamic_pointer_cast<TBaseFilterNode>(copy); base && !base->Children().empty()) {
    TFilterNodeList children;
    for (const IFilterNodeInternalPtr& child : base->Children())
      children.push_back(std::dynamic_pointer_cast<IFilterNodeInternal>(CopyFilterTree(child)));
    base->SetChildren(std::move(children));
  }
  return copy;
}

IFilterNodePtr TBuildFilterModel::NodeAt(const TBuildFilterPath& path) const {
  if (path.empty() || path[0] < 0 || path[0] >= Count()) return nullptr;
  IFilterNodePtr node = items_[path[0]];
  for (size_t level = 1; level < path.size(); ++level) {
    if (!node || path[level] < 0 || path[level] >= node->GetCount()) return nullptr;
    node = node->GetChild(path[level]);
  }
  return node;
}

void TBuildFilterModel::LoadExpression(const IFilterNodePtr& loaded) {
  items_.clear();
  noConditions_.reset();
  if (!loaded) return;
  if (loaded->GetKind() > fnkOR && loaded->GetKind() != fnkRoot)
    throw vix::Exception(QStringLiteral("Unknown node type: ") + FilterNodeKindName(loaded->GetKind()));
  const IFilterNodePtr node = CopyFilterTree(loaded);
  if (node->GetKind() == fnkRoot && node->GetCount() == 0) {
    noConditions_ = node;
    ItemOp = bfoAll;
    return;
  }
  switch (node->GetKind()) {
    case fnkTerm:
    case fnkNOT:
    case fnkRoot:
      items_.push_back(node);
      ItemOp = bfoAll;
      return;
    case fnkAND:
    case fnkOR:
      for (int i = 0; i < node->GetCount(); ++i) items_.push_back(node->GetChild(i));
      ItemOp = node->GetKind() == fnkAND ? bfoAll : bfoAny;
      return;
    default:
      throw vix::Exception(QStringLiteral("Unknown node type: ") + FilterNodeKindName(node->GetKind()));
  }
}

IFilterNodePtr TBuildFilterModel::BuildExpression() const {
  if (items_.empty()) return CopyFilterTree(noConditions_);
  IFilterNodePtr result = CopyFilterTree(items_.front());
  for (size_t i = 1; i < items_.size(); ++i) {
    if (ItemOp == bfoAny)
      result->AddOR(CopyFilterTree(items_[i]));
    else
      result->AddAND(CopyFilterTree(items_[i]));
  }
  return result;
}

int TBuildFilterModel::Add(const IFilterNodePtr& node) {
  items_.push_back(node);
  return Count() - 1;
}

bool TBuildFilterModel::CanEdit(const TBuildFilterPath& path) const {
  const IFilterNodePtr node = NodeAt(path);
  return node && (node->GetKind() == fnkAND || node->GetKind() == fnkOR);
}

void TBuildFilterModel::Delete(const TBuildFilterPath& path) {
  if (CanDelete(path)) items_.erase(items_.begin() + path[0]);
}

void TBuildFilterModel::Replace(const TBuildFilterPath& path, const IFilterNodePtr& node) {
  if (!NodeAt(path) || !node) return;
  if (path.size() == 1) {
    items_[path[0]] = node;
    return;
  }
  const TBuildFilterPath parentPath(path.begin(), path.end() - 1);
  auto parent = std::dynamic_pointer_cast<TBaseFilterNode>(NodeAt(parentPath));
  auto child = std::dynamic_pointer_cast<IFilterNodeInternal>(node);
  if (!parent || !child) throw vix::Exception(QStringLiteral("Not a filter tree node"));
  TFilterNodeList children = parent->Children();
  children[path.back()] = child;
  parent->SetChildren(std::move(children));
}

namespace {

constexpr std::uint32_t props(std::initializer_list<int> members) {
  std::uint32_t m = 0;
  for (int p : members) m |= 1u << p;
  return m;
}

}  // namespace

TFilterMainObjects UserFilterMainObjects() { return (1u << fmoIsik) | (1u << fmoTooleping) | (1u << fmoLepLisa); }

TFilterObjProperties UserFilterProperties(TFilterMainObject mo) {
  switch (mo) {
    case fmoIsik:
      return props({fopIsik, fopNimi_1, fopNimi_2, fopIsikukood, fopKood, fopNimekiri});
    case fmoTooleping:
      return props({fopKood, fopAlates, fopKuni, fopNimekiri});
    case fmoLepLisa:
      return props({fopKood, fopAlates, fopKuni, fopAmet, fopAllyksus, fopTooHMeetod, fopNormHMeetod, fopKoormus,
                    fopNormPH, fopYleHPerLen, fopNimekiri});
    default:
      return 0;
  }
}

}  // namespace qor
