#pragma once
#include <vector>

#include "lib/types.h"
#include "model/bofwd.h"
#include "opf/bolist.h"

namespace vix::opf {
class IOPF;
}

namespace qor {

// For each annex of `annexes`, in list order, whether its person is absent for the whole of
// first..last clipped to the annex's validity (an open Kuni does not clip): the clipped
// range lies within one vacation or one sick leave of the person, an absence with an open
// end reaching on for ever. An annex whose clipped range is empty, or without a contract or
// person, is not absent. The persons' vacations and sick leaves overlapping first..last are
// read in one request per class (long person lists in IN lists the filter compiler splits),
// whatever the number of annexes; the annexes and their contracts are read as they are.
std::vector<bool> AbsentWholeRange(vix::opf::IOPF& dm, const vix::opf::IBOList<TBOToolepinguLisa>& annexes,
                                   vix::TIntDate first, vix::TIntDate last);

}  // namespace qor
