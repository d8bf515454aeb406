#pragma once
// A data manager session on a benchmark database, holding the contract annexes the
// benchmark asks.
#include <memory>
#include <vector>

#include "dm/dm.h"
#include "opf/errors.h"
#include "schedule/botleplisa.h"

namespace qor::bench {

// Connected as ZOVARERO; the annexes first .. first + count - 1 are read on start and
// held until the session ends.
struct AnnexSession {
  AnnexSession(const QString& database, int first, int count) {
    conn = std::make_shared<TVIXFBUIBDB>(database);
    QString error;
    if (!conn->Connect(QStringLiteral("ZOVARERO"), QString(), error, QString())) throw vix::opf::EOPFError(error);
    dm = conn->DataManager();
    for (int id = first; id < first + count; ++id) annexes.push_back(vix::opf::GetBOOf<TBOToolepinguLisa>(*dm, id));
  }
  ~AnnexSession() {
    annexes.clear();
    conn->Disconnect();
  }
  AnnexSession(const AnnexSession&) = delete;
  AnnexSession& operator=(const AnnexSession&) = delete;

  std::shared_ptr<TVIXFBUIBDB> conn;
  std::shared_ptr<TDataMngrFireBirdUIB> dm;
  std::vector<IBOToolepinguLisa> annexes;
};

}  // namespace qor::bench
