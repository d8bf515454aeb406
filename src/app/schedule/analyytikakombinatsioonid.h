#pragma once
#include <memory>

#include "model/bofwd.h"
#include "opf/bolist.h"
#include "schedule/graafikugaobjekt.h"

// What the schedule-bearing objects feed into a combination tree: the root that groups
// schedule items or extra pays by an ordered list of levels (subunit, pay type, work
// type, weekday, analytics). The tree holds the distinct combinations the added items
// show, not the items.
namespace qor {

// The root of a combination tree, as the annexes and contracts use it: the items are
// added one by one (an item with its activities), then NormalizeItems runs once.
class IAnalyytikaKombinatsioonid {
 public:
  virtual ~IAnalyytikaKombinatsioonid() = default;
  // Adds a schedule item and its activities (each grouped by its own values).
  virtual void AddGrItem(const IBOGraafikuItem& item) = 0;
  // Adds an extra pay.
  virtual void AddLisatasu(const IBOLisatasu& lisatasu) = 0;
  // Splits the list levels into single values and sorts the tree; once after the last add.
  virtual void NormalizeItems() = 0;
};

// A new empty root grouping by `levels` (TRootAnalyytikaKombinatsioon::CreateWithLevels).
// The combination trees are not built yet: raises vix::Exception "<caller>: waits on the
// analytics combinations (a new combination root); pass a root" so that no caller gets
// an empty answer in place of a tree.
IAnalyytikaKombinatsioonidPtr CreateRootAnalyytikaKombinatsioon(const TOrderOfGrAnalyysLevels& levels,
                                                                const char* caller);

}  // namespace qor
