/*
 * Looks up a band by Tag in a layout held as plain values; the mutable lookup reuses the const
 * one's linear search.
 */
#include "views/monthlayout.h"

#include <algorithm>
#include <utility>

namespace qor {

const TGridBandLayout* TMonthGridLayout::FindBand(int tag) const {
  const auto it = std::find_if(Bands.begin(), Bands.end(), [tag](const TGridBandLayout& b) { return b.Tag == tag; });
  return it == Bands.end() ? nullptr : &*it;
}

TGridBandLayout* TMonthGridLayout::FindBand(int tag) {
  return const_cast<TGridBandLayout*>(std::as_const(*this).FindBand(tag));
}

}  // namespace qor
