#pragma once
#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <memory>

#include "dm/dm.h"
#include "support/testdb.h"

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

// A session on the test program's database that `Db` answers, as the administrator or
// as `user`. A test file names its database and its session once:
//   vix::test::TestDatabase& Db() { static vix::test::TestDatabase db({seed}); return db; }
//   using Session = test::SessionOn<Db>;
template <vix::test::TestDatabase& (*Db)()>
struct SessionOn : DmSession {
  SessionOn() : DmSession(Db().params().database) {}
  explicit SessionOn(const QString& user) : DmSession(Db().params().database, user) {}
};

// The visibility filter "the annex's subunit is `subunit`" as a user's filter stream
// (opf_Filter).
QByteArray OnlySubunit(TDataMngrFireBirdUIB& dm, int subunit);

// The findings of an object's IsValid in order, one text each: kind, property and message
// with `separator` between them ("1|Parent|Element ei saa olla iseenda parentiks").
QStringList Findings(vix::opf::TBaseBO& bo, QChar separator = u'|');

}  // namespace qor::test
