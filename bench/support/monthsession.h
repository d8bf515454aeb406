#pragma once
// The month benchmarks' session on their database, the saved filter of all its annexes,
// and the emptying of the caches a month view reads from.
#include "dm/dm.h"
#include "model/ids.h"
#include "opf/persistentbo.h"
#include "support/annexfilter.h"
#include "support/annexsession.h"
#include "support/monthdb.h"

namespace qor::bench {

// The session holding every annex of the month database, made on the first call.
inline AnnexSession& MonthSession() {
  static AnnexSession s(MonthDatabase().params().database, kMonthFirstID, MonthAnnexes());
  return s;
}

// The saved filter of every annex ("Lisad" in category "Kuu"), saved on the first call.
inline IBOFilter AllMonthAnnexesFilter() {
  static IBOFilter filter = SaveAllAnnexesFilter(*MonthSession().dm, QStringLiteral("Kuu"), QStringLiteral("Lisad"));
  return filter;
}

// Empties the identity caches a month view reads from (objects held elsewhere, the
// annexes with their month caches, are refreshed and read again), and those of `more`.
inline void ColdMonthCaches(AnnexSession& s, std::initializer_list<int> more = {}) {
  for (int id : {cid::IBOIsik, cid::IBOTooleping, cid::IBOToolepinguLisa, cid::IBOTooliik, cid::IBOTasuliik,
                 cid::IBOGraafikuItem, cid::IBONormtundideMeetod})
    s.dm->RefreshClass(vix::opf::BOClassGUID(id));
  for (int id : more) s.dm->RefreshClass(vix::opf::BOClassGUID(id));
}

}  // namespace qor::bench
