#pragma once
// Schedule items of the tests over a database, and the hours the schedule questions answer.
#include <initializer_list>
#include <utility>
#include <vector>

#include "dm/dm.h"
#include "lib/types.h"
#include "schedule/bogritem.h"
#include "schedule/tootunnid.h"

namespace qor::test {

// A new item (boNew) of contract `leping` (none when 0) on `day`, from `alg` minutes for
// `kestus` minutes, of work type `tooliik`. With a `parent` the item becomes the parent's
// child and `alg` counts from the parent's start; a root's `alg` counts from midnight.
IBOGraafikuItem NewItem(TDataMngrFireBirdUIB& dm, int leping, vix::TIntDate day, int alg, int kestus, int tooliik,
                        const IBOGraafikuItem& parent = nullptr);

// A list holding the items in order.
vix::opf::IBOList<TBOGraafikuItem> ListOf(std::initializer_list<IBOGraafikuItem> items);

// Minutes by hour kind: (hour kind identity, minutes) in the order the sum holds them.
using Hours = std::vector<std::pair<int, int>>;
// The minutes of a sum; none for nullptr.
Hours HoursOf(const ITootunnid& t);

}  // namespace qor::test
