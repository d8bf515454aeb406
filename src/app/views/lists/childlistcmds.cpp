/*
 * Carries out add, clone, edit and delete on an owner's children through one editor callback, and
 * reads the cells and nested items of time items. The list is asked for anew in each command, and
 * a cast to IChildsBOList decides the path: a child list is changed in memory, while for anything
 * else the object itself is saved or deleted.
 */
#include "views/lists/childlistcmds.h"

#include "model/registers.h"
#include "opf/childlist.h"
#include "opf/persistentbo.h"
#include "schedule/tooajaitem.h"
#include "views/base/guitypes.h"

namespace qor {

using vix::opf::IBaseBO;

namespace {

std::shared_ptr<vix::opf::IChildsBOList> childListOf(const vix::opf::IAnyBOList& list) {
  return std::dynamic_pointer_cast<vix::opf::IChildsBOList>(list);
}

std::shared_ptr<vix::opf::TBasePersistentBO> persistent(const IBaseBO& bo) {
  return std::dynamic_pointer_cast<vix::opf::TBasePersistentBO>(bo);
}

}  // namespace

TChildListCommands::TChildListCommands(std::function<vix::opf::IAnyBOList()> list, TEditChild edit)
    : list_(std::move(list)), edit_(std::move(edit)) {}

// A missing list counts as no child list, so its children take the path of immediate saving.
bool TChildListCommands::IsChildList() const { return list_ && childListOf(list_()) != nullptr; }

bool TChildListCommands::AddChild(const IBaseBO& owner, const IBaseBO& child) {
  if (!child || !edit_) return false;
  // The owner is set before the editor runs, so the editor can already reach it through the child.
  if (auto owned = std::dynamic_pointer_cast<vix::opf::IOwnedBO>(child)) owned->SetOwner(owner);
  if (!edit_(child)) return false;
  if (EditorPlacesChild) return true;
  if (auto children = childListOf(list_ ? list_() : nullptr)) {
    children->AddChild(child);
  } else if (auto p = persistent(child)) {
    p->Save();
  }
  return true;
}

IBaseBO TChildListCommands::CloneChild(const IBaseBO& owner, const IBaseBO& focused) {
  if (!focused || !edit_) return nullptr;
  // The copy is made before the editor opens, so Cancel leaves the focused object untouched and
  // the copy is simply dropped.
  IBaseBO copy = focused->Clone();
  return AddChild(owner, copy) ? copy : nullptr;
}

bool TChildListCommands::EditChild(const IBaseBO& child) {
  if (!child || !edit_) return false;
  if (edit_(child)) {
    // A child list gets no save here; the confirmed values stay in the child until the owner is
    // saved.
    if (!IsChildList())
      if (auto p = persistent(child)) p->Save();
    return true;
  }
  // A child of a child list may hold confirmed edits that wait for the owner's save: only
  // an unchanged one is read again, so a later Cancel does not drop them.
  if (auto p = persistent(child); p && p->GetID() > 0 && (!IsChildList() || p->GetState() != vix::opf::boChanged))
    p->Refresh();
  return false;
}

void TChildListCommands::DeleteChild(const IBaseBO& child) {
  if (!child) return;
  if (auto children = childListOf(list_ ? list_() : nullptr)) {
    children->RemoveChild(child);
  } else if (auto p = persistent(child)) {
    p->Delete();
  }
}

QString TimeItemRowText(const vix::opf::IBaseBO& child, int column, vix::lib::TTimeFormatKind timeFormat) {
  auto item = std::dynamic_pointer_cast<TBaseTooajaItemBO>(child);
  if (!item) return {};
  switch (column) {
    case 0:
      return ClockText(item->AlgMinutVahetusest());
    case 1:
      return ClockText(item->LopMinutVahetusest());
    case 2:
      // An item without a work type shows an empty cell.
      return item->Tooliik() ? item->Tooliik()->Name() : QString();
    case 3:
      return vix::lib::MinutesToText(item->Kestus(), timeFormat);
    default:
      return {};
  }
}

vix::opf::IAnyBOList TimeItemChildren(const vix::opf::IBaseBO& child) {
  auto item = std::dynamic_pointer_cast<TBaseTooajaItemBO>(child);
  return item ? item->ChildList() : nullptr;
}

}  // namespace qor
