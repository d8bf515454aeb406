#pragma once
#include <cstdint>
#include <vector>

#include "lib/types.h"
#include "model/bofwd.h"
#include "opf/bolist.h"

// Pieces of shifts: flattening a shift into the spans its activities cover, slicing a
// schedule item to a time window, and the overlaps between two item lists.
namespace qor {

// One piece of a flattened shift: the shift's day, the start in minutes from that day's
// midnight (1440 and more after midnight), the length in minutes, and the item that covers
// the piece (an activity, or the shift itself for a gap between its activities).
struct TTooInfo {
  vix::TIntDate day = vix::NoDate;
  std::int16_t start = 0;
  std::int16_t length = 0;
  IBOGraafikuItem item;
};
using TTooInfoArray = std::vector<TTooInfo>;

// The pieces of `item` in time order: an item without children is one piece; an item with
// children gives, around each child's own pieces, the gaps before, between and after them
// as pieces of the item itself. Children are taken in their list order.
TTooInfoArray FlattenShift(const IBOGraafikuItem& item);

// A new, unsaved copy of the part of `item` that starts `offset` minutes after the item's
// start and lasts at most `length` minutes; nullptr for an item whose work type is an
// absence (tlPuhkus, tlHaigus, tlPeatatud, tlPuudumine) or for an offset at or past its
// Kestus. The copy (Clone: contract, day, work type, pay type, subunit, codes; no
// children) gets, for a shift work type (tlVahetus), `workedShiftType` when the item's
// work type gives worked hours, else `otherShiftType`; its Kuupaev grows by
// (AlgMinut + offset) div 1440 and AlgMinut becomes (AlgMinut + offset) mod 1440; its
// Kestus is min(length, Kestus - offset). Then SliceChildItems(item, copy). `item` is
// not changed.
IBOGraafikuItem SliceItem(const IBOGraafikuItem& item, std::int16_t offset, std::uint16_t length,
                          const IBOTooliik& workedShiftType, const IBOTooliik& otherShiftType);

// Copies into `target` (a slice of `source`) each child of `source`, in their order, that
// shares minutes with the target's span, clipped to it and placed relative to
// the target's start; each copy gets the same treatment one level down. Distances count
// whole days between the shifts' days times 1440 plus the difference of the starts.
void SliceChildItems(const IBOGraafikuItem& source, const IBOGraafikuItem& target);

// The items of `a` that overlap at least one item of `b` (the schedule item's overlap
// test), each once, in the order of `a`; a new list. O(|a| * |b|).
vix::opf::IBOList<TBOGraafikuItem> CollectOverlappingItems(const vix::opf::IBOList<TBOGraafikuItem>& a,
                                                           const vix::opf::IBOList<TBOGraafikuItem>& b);

}  // namespace qor
