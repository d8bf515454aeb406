#pragma once
#include "opf/bolist.h"

namespace vix::opf {
class IOPF;
}

namespace qor {

// The calculated variables that may be added to an export sum list: identities above 10
// (the program's own variables are never offered); for schedule sums (`extraPay` false)
// those whose source is not extra pay, and for the per-annex list also not the vacation
// balance; for extra-pay sums those of extra pay; none already in `target`. By name.
vix::opf::IAnyBOList ExportSumCandidates(vix::opf::IOPF& dm, bool extraPay, bool perAnnex,
                                         const vix::opf::IAnyBOList& target);

}  // namespace qor
