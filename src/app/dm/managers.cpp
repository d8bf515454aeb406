#include "dm/managers.h"

#include "dm/dm.h"
#include "dm/itemrows.h"
#include "fb/error.h"
#include "fb/statement.h"
#include "model/ids.h"
#include "model/sysbo.h"
#include "opf/errors.h"
#include "opf/firebird/fbbind.h"
#include "opf/firebird/fbquery.h"
#include "schedule/registerclasses.h"

namespace qor {

using namespace vix::opf;
using vix::TBOID;

void TBOMSystemFBUIB::RegisterClasses(IOPFBOManagerService& service) {
  PublishSysMethods();  // before the records: each fixes its methods when made
  PublishReportMethods();
  qor::RegisterClasses(BOManager::System, shared_from_this(), service);
}

std::vector<TBOID> TBOMSystemFBUIB::FoldedAccountRows() {
  // The rule of VIEW_User_Self, for a database whose view still finds only the row
  // spelled as the account: its administrator (who is to bring the structure up to date)
  // reads SYS_User and is found; anyone else may not read the table and gets no row.
  constexpr std::intptr_t kNoPermission = 335544352;  // isc_no_priv
  std::vector<TBOID> rows;
  try {
    TFBQuery::Read(Database(), [&](TFBQuery& q) {
      vix::fb::Statement& st = q.Prepare(
          QStringLiteral("SELECT u.UID FROM SYS_User u WHERE UPPER(TRIM(u.UserName)) = CURRENT_USER\r\n"
                         "AND CURRENT_USER = UPPER(CURRENT_USER) AND EXISTS(SELECT 1 FROM RDB$USER_PRIVILEGES p\r\n"
                         "WHERE(p.RDB$USER = CURRENT_USER)AND(p.RDB$USER_TYPE = 8)AND(p.RDB$PRIVILEGE = 'M')\r\n"
                         "AND(p.RDB$RELATION_NAME STARTING WITH 'QOR_ROLE_'))"));
      while (rows.size() < 2 && st.fetch()) rows.push_back(st.asInt(0));
    });
  } catch (const vix::fb::Error& e) {
    if (!e.hasGdsCode(kNoPermission)) throw;
  }
  return rows;
}

std::shared_ptr<TBOSysUser> TBOMSystemFBUIB::GetCurrentUser() {
  if (currentUser_) return currentUser_;
  std::vector<TBOID> rows;
  TFBQuery::Read(Database(), [&](TFBQuery& q) {
    // The view holds the connected user's row: the name as the server spells the account,
    // or for an account kept in upper case that holds a program role the row spelled
    // otherwise.
    vix::fb::Statement& st = q.Prepare(QStringLiteral("SELECT UID FROM ") + QString::fromUtf16(CurrentUserView));
    while (rows.size() < 2 && st.fetch()) rows.push_back(st.asInt(0));
  });
  if (rows.empty()) {
    rows = FoldedAccountRows();
    ownRowInView_ = false;  // read from the table as the administrator reads any row
  }
  if (rows.empty()) throw EOPFError(QStringLiteral("Ei ole selle kasutaja objekti!"));
  if (rows.size() > 1) throw EOPFError(QStringLiteral("Andmebaasi kasutajale vastab mitu programmi kasutajat!"));
  const TBOID id = rows.front();
  currentUserID_ = id;
  IPersistentBO bo;
  Service().GetPersistentBO(BOClassGUID(cid::IBOSystemUser), id, bo);
  currentUser_ = std::dynamic_pointer_cast<TBOSysUser>(bo);
  return currentUser_;
}

std::shared_ptr<TBOSysSetup> TBOMSystemFBUIB::GetSystemSetup() {
  if (!systemSetup_) {
    IPersistentBO bo;
    Service().GetPersistentBO(BOClassGUID(cid::IBOSystemSetup), 1, bo);
    systemSetup_ = std::dynamic_pointer_cast<TBOSysSetup>(bo);
  }
  return systemSetup_;
}

namespace {

// The walk of TBulkLoader: one statement per kChunk identities, rows and the sorted list
// taken together; `prepared` is called once per statement, `fill` per object with a row.
// In a long list a run of nearby identities (NearbyRunEnd) is read as one range of them,
// the rows between skipped: Firebird prepares and tests an IN list in time growing with
// the square of its length, a range in constant time.
void bulkWalk(vix::fb::Attachment& db, const IAnyBOList& sorted, const QString& columns, const QString& table,
              const std::function<void(const vix::fb::Statement&)>& prepared,
              const std::function<void(const vix::fb::Statement&, TBasePersistentBO&)>& fill) {
  const size_t n = static_cast<size_t>(sorted->GetCount());
  std::vector<TBOID> ids(n);
  for (size_t i = 0; i < n; ++i)
    ids[i] = std::static_pointer_cast<TBasePersistentBO>(sorted->GetItem(static_cast<int>(i)))->GetID();
  const auto identity = [](TBOID id) { return id; };
  const bool ranged = n > static_cast<size_t>(kRangedBulkSize);
  const auto rangeEnd = [&](size_t from) {
    const size_t to = ranged ? NearbyRunEnd(ids, from, identity) : from;
    return to - from >= static_cast<size_t>(kBulkRangeLength) ? to : from;
  };
  const QString head = QStringLiteral("SELECT UID,") + columns + QStringLiteral(" FROM ") + table;
  for (size_t from = 0; from < n;) {
    size_t to = rangeEnd(from);
    const bool range = to > from;
    if (!range) {
      to = from + 1;
      while (to < n && to - from < static_cast<size_t>(kChunk) && rangeEnd(to) == to) ++to;
    }
    TFBQuery::Read(db, [&](TFBQuery& q) {
      vix::fb::Statement& st =
          range ? q.PrepareKept(head + QStringLiteral(" WHERE UID BETWEEN :LO AND :HI ORDER BY UID ASC"))
                : q.Prepare(head + QStringLiteral(" WHERE UID in(") + JoinIDs(ids, from, to) +
                            QStringLiteral(") ORDER BY UID ASC"));
      if (range) {
        st.setInt(u"LO", ids[from]);
        st.setInt(u"HI", ids[to - 1]);
      }
      if (prepared) prepared(st);
      size_t i = from;
      bool row = st.fetch();
      while (row && i < to) {
        auto bo = std::static_pointer_cast<TBasePersistentBO>(sorted->GetItem(static_cast<int>(i)));
        const TBOID rowID = st.asInt(0);
        if (rowID == bo->GetID()) {
          fill(st, *bo);
          ++i;
          row = st.fetch();
        } else if (rowID < bo->GetID()) {
          row = st.fetch();
        } else {
          ++i;
        }
      }
    });
    from = to;
  }
}

}  // namespace

void TBulkLoader::Load(vix::fb::Attachment& db, IOPFBOManagerService& service, const IAnyBOList& sorted,
                       TOPFBOInfoRec& info) {
  std::vector<int> columns;
  bulkWalk(
      db, sorted, info.SelectList, info.Table, [&](const vix::fb::Statement& st) { columns = FieldColumns(st, info); },
      [&](const vix::fb::Statement& st, TBasePersistentBO& bo) { FillUnloaded(st, columns, bo, info, service); });
}

void TBulkLoader::Load(vix::fb::Attachment& db, const IAnyBOList& sorted, const QString& columns, const QString& table,
                       const TFill& fill) {
  bulkWalk(db, sorted, columns, table, nullptr, [&](const vix::fb::Statement& st, TBasePersistentBO& bo) {
    if (bo.GetState() != boID) return;
    try {
      fill(st, bo);
    } catch (...) {
      bo.Refresh();  // back to boID with nothing half-filled
      throw;
    }
    bo.SetLoaded();
  });
}

void TBOMRegistridFBUIB::RegisterClasses(IOPFBOManagerService& service) {
  PublishIsikMethods();  // before the records: each fixes its methods when made
  PublishKalendrid();
  PublishRegisterMethods();
  PublishFilterMethods();
  qor::RegisterClasses(BOManager::Registers, shared_from_this(), service);
}

void TBOMRegistridFBUIB::BulkLoad(const IAnyBOList& sorted, TOPFBOInfoRec& info) {
  TBulkLoader::Load(Database(), Service(), sorted, info);
}

void TBOMGraafikFBUIB::RegisterClasses(IOPFBOManagerService& service) {
  PublishTooliikMethods();  // before the records: each fixes its load method when made
  PublishScheduleMethods();
  PublishLisatasuMethods();
  PublishPuudumineMethods();
  PublishTooDefaultMethods();
  PublishTyypMethods();
  PublishSyntMethods();
  qor::RegisterClasses(BOManager::Schedule, shared_from_this(), service);
}

}  // namespace qor
