#pragma once
#include <QString>
#include <memory>

#include "dm/dm.h"

namespace qor::test {

// A connection and data manager of the application on a database file as `user`
// (embedded: no password); disconnects when it goes. Every session has caches of its
// own, so objects saved in one are read back from the database in the next.
struct DmSession {
  explicit DmSession(const QString& database, const QString& user = QStringLiteral("ZOVARERO"));
  ~DmSession();
  DmSession(const DmSession&) = delete;
  DmSession& operator=(const DmSession&) = delete;

  std::shared_ptr<TVIXFBUIBDB> conn;
  std::shared_ptr<TDataMngrFireBirdUIB> dm;
};

}  // namespace qor::test
