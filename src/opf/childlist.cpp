/*
 * Does the untyped work of a child list on the TBOList handed to each call; between calls the core
 * keeps only the weak owner, the load settings and the removed children.
 */
#include "opf/childlist.h"

#include "opf/dm.h"

namespace vix::opf {

namespace {
// Passes over an owner that is already destroyed or is no IOwnerBO.
void notifyOwner(const std::weak_ptr<TBasePersistentBO>& owner) {
  if (auto o = std::dynamic_pointer_cast<IOwnerBO>(owner.lock())) o->ChildChanged();
}
}  // namespace

void TChildListCore::AddChild(TBOList& list, const IBaseBO& bo) {
  if (!bo || !list.Accepts(*bo) || list.ContainsObject(bo.get())) return;
  list.AddBO(bo);
  notifyOwner(owner_);
}

void TChildListCore::RemoveChild(TBOList& list, const IBaseBO& bo) {
  if (!bo || !list.Accepts(*bo)) throw EBOListError(QStringLiteral("Object doesn't support child interface"));
  if (!list.ContainsObject(bo.get()))
    throw EBOListError(QStringLiteral("Alamobjekt \"") + bo->GetCaption() +
                       QStringLiteral("\" ei kuulu antud nimekirja"));
  const auto* persistent = dynamic_cast<const TBasePersistentBO*>(bo.get());
  if (persistent && persistent->GetID() != 0) {
    if (!deleted_) deleted_ = list.NewEmpty();
    deleted_->AddBO(bo);
    notifyOwner(owner_);
  }
  // Comes after the notification, so during ChildChanged a stored child is still in the list as
  // well as in deleted_.
  list.Remove(bo);
}

void TChildListCore::Load(IChildsBOListInternal& list) const {
  if (linkProperty_.isEmpty()) return;
  if (auto owner = owner_.lock()) owner->GetDataManager()->LoadChildList(list);
}

}  // namespace vix::opf
