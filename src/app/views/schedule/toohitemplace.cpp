/*
 * Moves an edited time item to its place in the item tree and rewrites its start relative to the
 * parent found there. PlaceTyypItem searches a root list handed in, NestGrItem searches roots it
 * collects from the contract's day. Both look for a covering item, detach the edited one through
 * DetachItem only when its place changes, set the start, attach the item and finally tell its
 * owner. The start they are given must count from midnight, not from the old parent.
 */
#include "views/schedule/toohitemplace.h"

#include "model/registers.h"
#include "opf/childlist.h"
#include "schedule/bogritem.h"
#include "schedule/botooleping.h"
#include "schedule/botyypgr.h"
#include "schedule/tooajaitem.h"
#include "views/schedule/toohitemrules.h"

namespace qor {

using vix::opf::IAnyBOList;
using vix::opf::IBaseBO;

namespace {

// Removes `bo` from `list` when it holds this very object.
void removeFrom(const IAnyBOList& list, const IBaseBO& bo) {
  if (list && list->ContainsObject(bo.get())) list->Remove(bo);
}

void tellOwner(const ITooajaItem& item) {
  if (auto owner = std::dynamic_pointer_cast<vix::opf::IOwnerBO>(item->GetOwner())) owner->ChildChanged();
}

}  // namespace

// Goes by the child's current ParentItem, so `roots` matters only for an item without a parent and
// may be null. The parent link is cleared last, after the parent's list and ChildChanged are done.
void DetachItem(const ITooajaItem& child, const IAnyBOList& roots) {
  if (const ITooajaItem parent = child->ParentItem()) {
    if (const IAnyBOList children = parent->ChildList()) removeFrom(children, child);
    parent->ChildChanged();
    child->ParentItem.Set(nullptr);
  } else {
    removeFrom(roots, child);
  }
}

ITooajaItem PlaceTyypItem(const ITooajaItem& item, const IAnyBOList& roots, const ITooajaItem& oldParent,
                          std::int32_t start, std::int32_t kestus) {
  ITooajaItem parent;
  for (int i = 0; roots && i < roots->GetCount() && !parent; ++i)
    if (auto root = std::dynamic_pointer_cast<TBaseTooajaItemBO>(roots->GetItem(i)))
      parent = root->FindCoveringItem(start, kestus, item);
  // A hit on the item itself would make it its own parent, so the old parent stands in; if that is
  // null, the item is handled as a root below.
  if (parent && parent->IsSameBO(item)) parent = oldParent;
  // Without a new parent the item counts as moved only if it had one before, so a root that stays
  // a root is not detached.
  const bool moved = parent ? !parent->IsSameBO(oldParent) : oldParent != nullptr;
  if (parent) {
    if (auto templateItem = std::dynamic_pointer_cast<TBOTyypgraafikuItem>(item))
      templateItem->SetPaev(std::static_pointer_cast<TBOTyypgraafikuItem>(parent)->Paev());
    if (moved) DetachItem(item, roots);
    // An item at 600 under a parent starting at 480 gets 120. The start is set before AddChild, so
    // the new parent receives the item with its relative start.
    item->AlgMinut.Set(start - parent->AlgMinutVahetusest());
    item->Kestus.Set(kestus);
    if (moved) parent->AddChild(item);
  } else {
    if (moved) DetachItem(item, roots);
    item->AlgMinut.Set(start);
    item->Kestus.Set(kestus);
    // Keeps a root that is already listed from being added twice.
    if (roots && !roots->ContainsObject(item.get())) {
      if (auto childList = std::dynamic_pointer_cast<vix::opf::IChildsBOList>(roots))
        childList->AddChild(item);
      else
        roots->AddBO(item);
    }
  }
  tellOwner(item);
  return parent;
}

// The "- 1" keeps an exact midnight on the earlier day: with a parent start of 1320, a relative
// start of 120 gives 1439 / 1440 = 0, while 121 gives 1440 / 1440 = 1, the next day.
vix::TIntDate NestedKuupaev(vix::TIntDate parentKuupaev, std::int32_t parentAlgMinut, std::int32_t algMinut) {
  return parentKuupaev + (parentAlgMinut + algMinut - 1) / MinutesPerDay;
}

bool IsNestedKind(const IBOTooliik& tooliik) {
  if (!tooliik) return false;
  const TTegevuseLiik liik = tooliik->Liik();
  return liik == tlToo || liik == tlLahetus || liik == tlTooluus;
}

namespace {

// The root items of the contract's live day.
IAnyBOList dayRoots(const IBOGraafikuItem& item) {
  const IBOTooleping leping = item->Tooleping();
  if (!leping || item->Kuupaev() == vix::NoDate) return nullptr;
  const auto items = leping->GetPaevaGraafik(item->Kuupaev(), nullptr);
  if (!items) return nullptr;
  // A list built for this search only, which is why NestGrItem passes no roots to DetachItem:
  // removing an item from it would change nothing stored.
  IAnyBOList roots = std::make_shared<vix::opf::TBaseBOList<TBOGraafikuItem>>();
  for (int i = 0; i < items->GetCount(); ++i)
    if (const IBOGraafikuItem root = items->GetItem(i); !root->Parent()) roots->AddBO(root);
  return roots;
}

// Places `child`, a child of `from`, under `item` with its start moment kept.
void takeOver(const IBOGraafikuItem& item, const IBOGraafikuItem& from, const IBOGraafikuItem& child) {
  // Read before the child is detached; the relative start is then rebuilt from it. A child
  // starting 60 minutes after `item` gets AlgMinut 60.
  const std::int64_t childStart = child->AlgMinutAbs();
  DetachItem(child, nullptr);
  item->AddChild(child);
  child->AlgMinut.Set(static_cast<std::int32_t>(childStart - item->AlgMinutAbs()));
  child->SetKuupaev(NestedKuupaev(item->Kuupaev(), item->AlgMinut(), child->AlgMinut()));
  from->ChildChanged();
}

}  // namespace

// An item of another kind, or one without a contract, date or day schedule, skips the search or
// finds no roots, so it leaves its parent at the end.
IBOGraafikuItem NestGrItem(const IBOGraafikuItem& item, const IBOGraafikuItem& oldParent) {
  IBOGraafikuItem parent;
  if (IsNestedKind(item->Tooliik())) {
    const IAnyBOList roots = dayRoots(item);
    // Moments in whole minutes: the item's start is still counted from its date's midnight.
    const std::int64_t s = static_cast<std::int64_t>(item->Kuupaev()) * MinutesPerDay + item->AlgMinut();
    // Moments are days with a fraction: minute 720 of a date is that date plus 0.5.
    const vix::TDateTime from = static_cast<double>(s) / MinutesPerDay;
    const vix::TDateTime till = static_cast<double>(s + item->Kestus()) / MinutesPerDay;
    for (int i = 0; roots && i < roots->GetCount() && !parent; ++i)
      parent = std::static_pointer_cast<TBOGraafikuItem>(roots->GetItem(i))->FindCoveringItemAt(item, from, till);
    if (parent && parent->IsSameBO(item)) parent = oldParent;
    if (parent) {
      const bool moved = !parent->IsSameBO(oldParent);
      if (moved) DetachItem(item, nullptr);
      item->AlgMinut.Set(static_cast<std::int32_t>(s - parent->AlgMinutAbs()));
      if (moved) parent->AddChild(item);
      item->SetKuupaev(NestedKuupaev(parent->Kuupaev(), parent->AlgMinut(), item->AlgMinut()));
      // Taken after the new start and date are set, so the span compared with the siblings is the
      // final one.
      const std::int64_t algus = item->AlgMinutAbs(), lopp = item->LopMinutAbs();
      // Runs backwards because takeOver removes the child from this same list; the indexes still
      // to visit stay valid.
      for (int i = parent->ChildCount() - 1; i >= 0; --i) {
        const IBOGraafikuItem child = parent->GetChild(i);
        // The item is now among the parent's children and encloses its own span, so it must be
        // skipped.
        if (child->IsSameBO(item)) continue;
        if (algus <= child->AlgMinutAbs() && lopp >= child->LopMinutAbs()) takeOver(item, parent, child);
      }
    }
  }
  // Its start already counts from its day's midnight.
  if (!parent && item->Parent()) DetachItem(item, nullptr);
  tellOwner(item);
  return parent;
}

}  // namespace qor
