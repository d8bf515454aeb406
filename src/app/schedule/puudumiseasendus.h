#pragma once
#include "model/bofwd.h"
#include "opf/bolist.h"

// Which live schedule items a vacation or sick leave takes the place of when it is saved
// over days that hold work.
namespace qor {

class TBasePuudumineBO;

// The live shifts the absence replaces: in each of its person's contracts, the items
// without a parent dated on the absence's days (Alates..Kuni), except the items of the
// absence's own work type (its save keeps one as the absence's item of that day) and those
// that stand for another vacation or sick leave: an item of a tlPuhkus or tlHaigus work
// type on a day that a stored record of the person with that work type covers. A shift of
// the day before that runs into the first day is not one of them. In contract and date
// order; nullptr when there are none, and without a person or dates.
vix::opf::IBOList<TBOGraafikuItem> PuudumiseAsendatavad(TBasePuudumineBO& absence);

}  // namespace qor
