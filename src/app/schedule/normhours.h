#pragma once
// Norm hours, public-holiday hours and current-plan hours of a contract annex.
#include <functional>

#include "lib/types.h"
#include "model/bofwd.h"
#include "schedule/normtunnid.h"
#include "schedule/tootunnid.h"

namespace qor {

class TBOToolepinguLisa;
class ITootajaFilterMatcher;

// Where the norm and holiday computations read an annex's schedule from: the live
// schedule (the default), or a saved plan inside its plan range Alates..Kuni and the live
// schedule outside it (a plan view).
struct TGraafikuAllikas {
  IBOSnapshotName Plan;  // nullptr: the live schedule on every day
  vix::TIntDate Alates = 0;
  vix::TIntDate Kuni = -1;
  // The worked minutes of a range by a matcher (nullptr: the default matcher) as this
  // source answers them; empty: the annex's own GetTootunnid.
  std::function<ITootunnid(vix::TIntDate, vix::TIntDate, ITootajaFilterMatcher*)> Tootunnid;

  // The plan that answers `day`: Plan inside Alates..Kuni, else nullptr (live).
  IBOSnapshotName PlanOn(vix::TIntDate day) const;
  // Calls f(p1, p2, plan) for the pieces of a..b cut at the plan range, in date order:
  // the days before Alates and after Kuni with nullptr, those inside with Plan. Nothing
  // for an empty a..b.
  void ForEachPiece(vix::TIntDate a, vix::TIntDate b,
                    const std::function<void(vix::TIntDate, vix::TIntDate, const IBOSnapshotName&)>& f) const;
};

// The norm (minutes) of the annex over alates..kuni by its norm-hours method, with its
// parts; all zero when the range misses the annex. The fixed methods read the annex's kept
// norms (GetNormHMaarangud). Raises vix::Exception
// "Tundmatu normtundide meetod: <member name>" for a method value it does not know.
// Read from `allikas`: the worked minutes (nhmTooH, the worked months of nhmPlaanH, the
// norm-reducing work), the days before holidays and the absence items; the current plan's
// states and months stay those of plan 1.
INormtunnid ArvutaNormtooaeg(TBOToolepinguLisa& lisa, vix::TIntDate alates, vix::TIntDate kuni,
                             const TGraafikuAllikas& allikas = {});

// Minutes worked on the public holidays of the norm-hours method's calendar in
// alates..kuni, by hour kind; nullptr when nothing. Every month's part of a run of
// holidays is counted on that month's own schedule: from `allikas`, the schedule of the
// run's first day (for the days next to the range, of the day counted).
ITootunnid ArvutaPyhadeTunnid(TBOToolepinguLisa& lisa, vix::TIntDate alates, vix::TIntDate kuni,
                              ITootajaFilterMatcher* matcher, const TGraafikuAllikas& allikas = {});

// Minutes of the current plan (plan 1) over alates..kuni by hour kind; nullptr when nothing.
ITootunnid ArvutaPlaneeritudTunnid(TBOToolepinguLisa& lisa, vix::TIntDate alates, vix::TIntDate kuni,
                                   ITootajaFilterMatcher* matcher);

}  // namespace qor
