#include <QString>
#include <cstdint>

#include "dm/dm.h"
#include "fb/connection.h"
#include "fb/error.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "opf/firebird/fbquery.h"

namespace qor {

namespace {

// True for a connection that sees every attachment of the database in the monitoring
// tables: SYSDBA, the database's owner and a login with the role RDB$ADMIN. Any other login
// sees there only the attachments of its own user name (whatever their role).
constexpr char kSeesEveryAttachment[] =
    "(CURRENT_USER = 'SYSDBA' OR CURRENT_ROLE = 'RDB$ADMIN' OR EXISTS(SELECT 1 FROM RDB$RELATIONS r\r\n"
    "WHERE(r.RDB$RELATION_NAME = 'RDB$DATABASE')AND(r.RDB$OWNER_NAME = CURRENT_USER)))";

// The row c of SYS_Connection names no live attachment.
constexpr char kRowNotLive[] = "NOT EXISTS(SELECT 1 FROM MON$ATTACHMENTS a WHERE a.MON$ATTACHMENT_ID = c.AttID)";

// A connection that may not delete rows of SYS_Connection (no program role but the
// administrator's is given the right) is refused with it.
constexpr std::intptr_t kNoPermission = 335544352;  // isc_no_priv

}  // namespace

void TDataMngrFireBirdUIB::RemoveGoneConnections() {
  // In a snapshot the rows are those committed before the monitoring tables were read (on
  // their first use, later), so a connection made meanwhile is never taken for one gone. A
  // row that another connection removes or is removing at the same time is left to it.
  const QString sql = QStringLiteral(
                          "EXECUTE BLOCK AS\r\n"
                          "DECLARE id BIGINT;\r\n"
                          "BEGIN\r\n"
                          "  FOR SELECT c.AttID FROM SYS_Connection c WHERE %1\r\n"
                          "    AND(c.UserName = CURRENT_USER OR %2) INTO :id DO\r\n"
                          "  BEGIN\r\n"
                          "    DELETE FROM SYS_Connection WHERE AttID = :id;\r\n"
                          "    WHEN GDSCODE lock_conflict, GDSCODE update_conflict, GDSCODE deadlock DO\r\n"
                          "    BEGIN\r\n"
                          "    END\r\n"
                          "  END\r\n"
                          "END")
                          .arg(QLatin1String(kRowNotLive), QLatin1String(kSeesEveryAttachment));
  try {
    vix::fb::Transaction tr(GetDatabase(), vix::fb::TrMode::Snapshot);
    vix::fb::Statement(tr, sql).execute();
    tr.commit();
  } catch (const vix::fb::Error& e) {
    if (!e.hasGdsCode(kNoPermission)) throw;
  }
}

int TDataMngrFireBirdUIB::GetConnectionCount() {
  RemoveGoneConnections();
  // Every live attachment the monitoring tables show this connection, and the rows of the
  // attachments they do not show it whose end it cannot tell: another user's, to a login
  // that sees only its own user's attachments.
  const QString sql = QStringLiteral(
                          "SELECT (SELECT COUNT(*) FROM MON$ATTACHMENTS a WHERE a.MON$SYSTEM_FLAG = 0)\r\n"
                          "+ (SELECT COUNT(*) FROM SYS_Connection c WHERE %1\r\n"
                          "   AND(c.UserName IS DISTINCT FROM CURRENT_USER)AND NOT %2)\r\n"
                          "FROM RDB$DATABASE")
                          .arg(QLatin1String(kRowNotLive), QLatin1String(kSeesEveryAttachment));
  int count = 0;
  vix::opf::TFBQuery::Read(GetDatabase(), vix::fb::TrMode::ReadOnlySnapshot, {}, [&](vix::opf::TFBQuery& q) {
    vix::fb::Statement& st = q.Prepare(sql);
    if (st.fetch()) count = st.asInt(0);
  });
  return count;
}

QString ExclusiveAccessText(int connections) {
  return QStringLiteral(
             "SQL skriptide käivitamiseks peab omama andmebaasile eksklusiivset juurdepääsu, kuid hetkel on "
             "süsteemis %1 kasutajat!")
      .arg(connections);
}

}  // namespace qor
