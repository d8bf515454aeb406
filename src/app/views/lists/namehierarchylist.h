#pragma once
#include <QString>

#include "opf/bolist.h"

// Lists of name-hierarchy items (positions, subunits) in list windows: whether a list is one,
// its flat form, and the list window's switch between the tree and the flat list.
namespace qor {

// True when the list's first item is a name-hierarchy item; false for an empty list or none.
bool IsNameHierarchyList(const vix::opf::IAnyBOList& list);
// A flat list of a name hierarchy: each item of `list` followed by all items below it
// (children by name, depth first). A list whose first item is no name-hierarchy item, or
// an empty one, is answered as it is.
vix::opf::IAnyBOList FlattenNameHierarchy(const vix::opf::IAnyBOList& list);

// The switch between the tree and the flat list ("Näita nimekirjana"/"Näita struktuurina",
// in the list's pop-up menu and on a register's toolbar) for `list` shown as a tree or flat:
// it works only on a name hierarchy, so it is enabled exactly when the list's first item is a
// name-hierarchy item; checked in tree view, and captioned by what it turns the view into.
struct TTreeListSwitch {
  bool Enabled = false;
  bool Checked = false;
  QString Caption;
};
TTreeListSwitch TreeListSwitchOf(const vix::opf::IAnyBOList& list, bool treeView);

}  // namespace qor
