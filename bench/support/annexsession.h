#pragma once
// A data manager session on a benchmark database, holding the contract annexes the
// benchmark asks.
#include <vector>

#include "schedule/botleplisa.h"
#include "support/dmsession.h"

namespace qor::bench {

// Connected as ZOVARERO; the annexes first .. first + count - 1 are read on start and
// held until the session ends (they go before the session disconnects).
struct AnnexSession : test::DmSession {
  AnnexSession(const QString& database, int first, int count) : DmSession(database) {
    for (int id = first; id < first + count; ++id) annexes.push_back(vix::opf::GetBOOf<TBOToolepinguLisa>(*dm, id));
  }

  std::vector<IBOToolepinguLisa> annexes;
};

}  // namespace qor::bench
