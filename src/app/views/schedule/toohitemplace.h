#pragma once
#include <cstdint>

#include "lib/intdate.h"
#include "model/bofwd.h"
#include "opf/bolist.h"

// Where an edited time item settles on OK: the shift or activity whose span encloses it
// becomes its parent, and a schedule activity takes over the activities it now encloses.
namespace qor {

// Takes `child` out of its parent's child list (or out of `roots` for a root) without
// putting it on any list of deletions: the item stays stored, it only moves within the
// tree. Nothing when neither holds it.
void DetachItem(const ITooajaItem& child, const vix::opf::IAnyBOList& roots);

// A typical-day or template-day activity, after the dialog wrote its times: `start` and
// `kestus` in minutes from the day's midnight. The first root of `roots` whose subtree has
// an item (the edited one and its subtree excluded) spanning start .. start + kestus, both
// ends inclusive, gives the parent, its innermost such item. With a parent the item's
// AlgMinut becomes relative to it and a new parent takes it among its children (it leaves
// `oldParent` or `roots`); a template-day item (class 27) takes the parent's Paev. Without
// one AlgMinut is `start` and the item joins `roots` unless they hold it (and leaves
// `oldParent`). The item's owner is told that a child changed. Answers the parent.
ITooajaItem PlaceTyypItem(const ITooajaItem& item, const vix::opf::IAnyBOList& roots, const ITooajaItem& oldParent,
                          std::int32_t start, std::int32_t kestus);

// The date of a nested schedule item from its parent's date and start and its own start
// relative to the parent: parentKuupaev + (parentAlgMinut + algMinut - 1) div 1440, the
// division truncating toward zero (an activity at the very start of a midnight shift stays
// on the shift's day).
vix::TIntDate NestedKuupaev(vix::TIntDate parentKuupaev, std::int32_t parentAlgMinut, std::int32_t algMinut);

// Work kinds that the schedule activity dialog nests into enclosing items: tlToo,
// tlLahetus and tlTooluus. Whole-day kinds, clock changes and shifts stay where they are.
bool IsNestedKind(const IBOTooliik& tooliik);

// A schedule item after the dialog wrote its times (AlgMinut from the midnight of
// Kuupaev): for a nested kind, among the root items of its contract's day (the live
// schedule of the annex valid on Kuupaev, the item and its subtree excluded) the first
// innermost item whose moments hold the item's start .. end (both ends inclusive) becomes
// the parent (the item itself: the old parent stays). With a parent the start becomes
// relative to it; a new parent takes the item among its children (it leaves `oldParent`),
// and every child of the parent that the item now encloses (last to first) moves under
// the item with its moments kept; the parent is told. Items of other kinds are never
// nested; without a parent the item becomes a root. The owner is told that a child changed.
// Answers the parent (nullptr: none).
IBOGraafikuItem NestGrItem(const IBOGraafikuItem& item, const IBOGraafikuItem& oldParent);

}  // namespace qor
