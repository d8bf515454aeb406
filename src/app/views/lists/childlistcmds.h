#pragma once
#include <functional>

#include "lib/timefmt.h"
#include "opf/bo.h"
#include "opf/bolist.h"

// The child-list commands of an owner's edit dialog (a person and its contracts, a
// work-hours method and its day parts, a typical day and its activities ...), without a
// window: add, clone, edit and delete of the owner's children, each child in its own editor.
//
// Two kinds of lists: a child list of the owner (opf/childlist.h, IChildsBOList) lives in
// memory until the owner is saved, so its additions and deletions wait for the owner's save
// (and vanish when the owner's dialog is cancelled); any other list is of objects saved on
// their own, so an addition or an edit confirmed is saved, and a delete runs, at once.
namespace qor {

class TChildListCommands {
 public:
  // Runs the child's editor (the dialogs call EditBOEx with the check on): true on OK, with
  // the child holding what was confirmed.
  using TEditChild = std::function<bool(const vix::opf::IBaseBO& child)>;

  // `list` answers the owner's children (nullptr: none yet); `edit` is the child editor
  // (empty: the class has none, and add, clone and edit do nothing).
  TChildListCommands(std::function<vix::opf::IAnyBOList()> list, TEditChild edit);

  // Set for owners whose child editors place the child into the owner's lists themselves
  // (nested time items): a confirmed new child then joins no list here.
  bool EditorPlacesChild = false;

  // Whether the children form a child list of the owner (saved with it).
  bool IsChildList() const;

  // Add: `child` (new) gets `owner` as its owner (when it is an owned object) and is edited;
  // on OK it joins the child list, or is saved at once for another list. True on OK; false
  // after Cancel or without an editor, with nothing added. A failed save passes on and
  // leaves the list as it was.
  bool AddChild(const vix::opf::IBaseBO& owner, const vix::opf::IBaseBO& child);
  // Clone: a copy of `focused` added as AddChild adds a new one. The copy when it was
  // confirmed, else nullptr.
  vix::opf::IBaseBO CloneChild(const vix::opf::IBaseBO& owner, const vix::opf::IBaseBO& focused);
  // Edit: on OK a child of another list is saved at once; on Cancel a stored child is read
  // again from the database, dropping what the dialog changed in it live (a child of a child
  // list with confirmed edits still waiting for the owner's save keeps them; a child not yet
  // stored is left as it is). True on OK.
  bool EditChild(const vix::opf::IBaseBO& child);
  // Delete, without a question: removed from the child list (the owner's save deletes it),
  // or deleted in the database at once for another list.
  void DeleteChild(const vix::opf::IBaseBO& child);

 private:
  std::function<vix::opf::IAnyBOList()> list_;
  TEditChild edit_;
};

// The row of a time item (a shift's, typical day's or template's item) in a child list:
// column 0 its start and 1 its end clock in the shift, 2 its work type's name, 3 its
// duration in `timeFormat`; empty for another object or column.
QString TimeItemRowText(const vix::opf::IBaseBO& child, int column, vix::lib::TTimeFormatKind timeFormat);
// The items nested in a time item; nullptr for another object.
vix::opf::IAnyBOList TimeItemChildren(const vix::opf::IBaseBO& child);

}  // namespace qor
