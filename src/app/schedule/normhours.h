#pragma once
// Norm hours, public-holiday hours and current-plan hours of a contract annex.
#include "lib/types.h"
#include "schedule/normtunnid.h"
#include "schedule/tootunnid.h"

namespace qor {

class TBOToolepinguLisa;
class ITootajaFilterMatcher;

// The norm (minutes) of the annex over alates..kuni by its norm-hours method, with its
// parts; all zero when the range misses the annex. The fixed methods read the annex's kept
// norms (GetNormHMaarangud). Raises vix::Exception
// "Tundmatu normtundide meetod: <member name>" for a method value it does not know.
INormtunnid ArvutaNormtooaeg(TBOToolepinguLisa& lisa, vix::TIntDate alates, vix::TIntDate kuni);

// Minutes worked on the public holidays of the norm-hours method's calendar in
// alates..kuni, by hour kind; nullptr when nothing. Every month's part of a run of
// holidays is counted on that month's own schedule.
ITootunnid ArvutaPyhadeTunnid(TBOToolepinguLisa& lisa, vix::TIntDate alates, vix::TIntDate kuni,
                              ITootajaFilterMatcher* matcher);

// Minutes of the current plan (plan 1) over alates..kuni by hour kind; nullptr when nothing.
ITootunnid ArvutaPlaneeritudTunnid(TBOToolepinguLisa& lisa, vix::TIntDate alates, vix::TIntDate kuni,
                                   ITootajaFilterMatcher* matcher);

}  // namespace qor
