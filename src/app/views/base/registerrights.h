#pragma once
#include <cstdint>

#include "lib/types.h"
#include "opf/bolist.h"
#include "schedule/userrights.h"

namespace vix::opf {
class IOPF;
}

// What the register windows and pickers allow the logged-in user, without a window: the
// rights by operation (TRightOp) and class, and the analytics codes the user may pick.
namespace qor {

// Whether `rights` allow operation `op` on the class `classId`; nullptr: the administrator's
// rights (every right).
bool RegisterRightAllows(const TUserRights* rights, std::uint8_t op, int classId);
// Whether `rights` let the user see extra pays (LisatasudeNagemine); nullptr: the
// administrator's rights.
bool SeesExtraPays(const TUserRights* rights);

// The analytics codes the user may pick, `allowedClasses` the classes the user may enter
// codes of (nullptr: every class). `date` vix::NoDate: every allowed code
// (TUserRights::AllowedAnalyticsCodes); otherwise the allowed codes valid on the day,
// by name. nullptr when nothing is allowed.
vix::opf::IAnyBOList AnalyticsCodesToPick(vix::opf::IOPF& dm, const vix::opf::IAnyBOList& allowedClasses,
                                          vix::TIntDate date);

}  // namespace qor
