#pragma once
#include <vector>

#include "opf/filter.h"
#include "views/filters/filtertingimus.h"

// The compound condition "Komplekstingimus" without a window: the listed items (one filter
// node each: a condition, or a compound item whose AND or OR node has its children below it),
// whether all of them or at least one must hold, and the expression they load from and build
// into. The widget (shell/filters/dlgbuildfilter.h) shows the items as a tree and hands each
// command to this class. Also the user filter's choice of main objects and properties.
namespace qor {

// "kõik loetletud tingimused" (0) and "vähemalt üks loetletud tingimus" (1).
enum TBuildFilterItemOp : int { bfoAll = 0, bfoAny = 1 };
QStringList BuildFilterItemOpCaptions();

// A copy of the tree below `node` in which no node is shared with the original (the nodes'
// own Clone keeps the children); nullptr for nullptr. A node that is no tree node raises
// vix::Exception "Not a filter tree node".
vix::opf::IFilterNodePtr CopyFilterTree(const vix::opf::IFilterNodePtr& node);

// A row of the tree: the index of its top-level item, then the child index on each level.
using TBuildFilterPath = std::vector<int>;

class TBuildFilterModel {
 public:
  // The chosen combination, -1 for none.
  int ItemOp = bfoAll;

  const std::vector<vix::opf::IFilterNodePtr>& Items() const { return items_; }
  // The node of a row; nullptr for a path that names no row.
  vix::opf::IFilterNodePtr NodeAt(const TBuildFilterPath& path) const;

  // Empties the list and lists a copy of `node` (CopyFilterTree: the caller's tree never
  // changes here); nullptr leaves it empty. A tree without conditions (a root without
  // children) lists nothing with "all" and is kept: the list holds conditions only. A term
  // or NOT node becomes the single item with "all"; an AND node's children become the items
  // with "all", an OR node's with "at least one". Another kind raises vix::Exception
  // "Unknown node type: <kind name>" and leaves the list empty.
  void LoadExpression(const vix::opf::IFilterNodePtr& node);
  // With an empty list a copy of the tree without conditions that was loaded (so such a
  // filter stays what it was), else nullptr. Otherwise a copy (CopyFilterTree) of the first
  // item to which each further item is joined in list order, by AND for "all" and by OR for
  // "at least one" (the node's own joins: an AND joined by AND gains a child, any other node
  // becomes a node of the join over a copy of itself), each joined item copied too. The items
  // themselves are left as they are. A join on a node of an unexpected kind raises the
  // node's vix::Exception "Unknown NodeKind: <kind>".
  vix::opf::IFilterNodePtr BuildExpression() const;

  // Appends a top-level item; answers its index.
  int Add(const vix::opf::IFilterNodePtr& node);
  // A compound item (an AND or OR node) may be edited, on any level.
  bool CanEdit(const TBuildFilterPath& path) const;
  // Only top-level items may be deleted.
  bool CanDelete(const TBuildFilterPath& path) const { return path.size() == 1 && path[0] >= 0 && path[0] < Count(); }
  void Delete(const TBuildFilterPath& path);
  // Puts `node` in the place of the row's node: a top-level item is replaced, a row below the
  // top level is replaced in its enclosing node too, so the built expression holds what the
  // tree shows. A path that names no row changes nothing.
  void Replace(const TBuildFilterPath& path, const vix::opf::IFilterNodePtr& node);
  int Count() const { return static_cast<int>(items_.size()); }

  // OK needs at least one item, or a loaded tree without conditions, and a combination.
  bool OKAllowed() const { return (!items_.empty() || noConditions_) && (ItemOp == bfoAll || ItemOp == bfoAny); }
  // A nested compound item starts with the other combination.
  static int OtherItemOp(int op) { return op == bfoAny ? bfoAll : bfoAny; }

 private:
  std::vector<vix::opf::IFilterNodePtr> items_;
  vix::opf::IFilterNodePtr noConditions_;  // the loaded tree without conditions, if that was it
};

// The user filter ("Kautaja filter"): persons, contracts and annexes, and per main object
// the properties a user's visibility may be limited by.
TFilterMainObjects UserFilterMainObjects();
TFilterObjProperties UserFilterProperties(TFilterMainObject mo);

}  // namespace qor
