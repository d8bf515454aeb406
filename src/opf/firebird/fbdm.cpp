/*
 * Answers the reads of a Firebird data manager, above all filters and child lists. Both run one
 * SELECT inside TFBQuery::Read, take the identity from column 0, turn it into an object with
 * GetBOByInfo and hand that to the filter or list. A filter may also fill its objects, and those
 * they refer to, from the same rows; a child list takes identities only and leaves values to later
 * loads. The schema and each class's metadata are made on first request and then reused.
 */
#include "opf/firebird/fbdm.h"

#include <QIODevice>

#include "fb/connection.h"
#include "fb/dbfile.h"
#include "fb/script.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "opf/childlist.h"
#include "opf/errors.h"
#include "opf/filter.h"
#include "opf/firebird/fbbind.h"
#include "opf/firebird/fbconnection.h"
#include "opf/firebird/fbmeta.h"
#include "opf/firebird/fbquery.h"
#include "opf/firebird/sqlscript.h"

namespace vix::opf {

TOPFDMFireBirdUIB::TOPFDMFireBirdUIB(const std::shared_ptr<TOPFFireBirdDatabaseConnectionUIB>& connection)
    : TOPFBaseDataManager(connection),
      checksStoredRows_(connection && !fb::connectionHost(connection->GetDatabaseName()).isEmpty()) {}

fb::Attachment& TOPFDMFireBirdUIB::GetDatabase() {
  // The reference returned below points into the connection's attachment, which Disconnect and a
  // new Connect destroy, so take it afresh for each operation instead of keeping it.
  auto conn = std::dynamic_pointer_cast<TOPFFireBirdDatabaseConnectionUIB>(GetConnection());
  if (!conn) throw EOPFError(QStringLiteral("Andmebaas ei ole ühendatud"));
  return conn->GetDatabase();
}

const fb::Schema& TOPFDMFireBirdUIB::Schema() {
  if (!schema_) schema_ = fb::readSchema(GetDatabase());
  return *schema_;
}

IOPFBOMetadataPtr TOPFDMFireBirdUIB::GetMetadata(const TGUID& classGUID) {
  TOPFBOInfoRec& info = InfoOf(classGUID);
  // The metadata copies the table's description but refers to the class record, so a caller that
  // keeps the pointer must not use it after the record is gone.
  if (!info.Metadata) info.Metadata = std::make_shared<TBOMetadataFireBirdUIB>(Schema().table(info.Table), info);
  return info.Metadata;
}

int TOPFDMFireBirdUIB::GetConnectionCount() { return static_cast<int>(GetDatabase().attachedUsers().size()); }

void TOPFDMFireBirdUIB::RunSQLScript(QIODevice& stream, IProgressIndicator* log) {
  // Rewinds first, so a stream that was already read or just written runs from its beginning.
  stream.seek(0);
  const QString text = fb::decodeScript(stream.readAll());
  TScriptHooks hooks;
  hooks.log = log;
  hooks.questions = questions_;
  hooks.refresh = [this](const TGUID& guid) { RefreshClass(guid); };
  RunScriptWithCommands(GetDatabase(), text, hooks);
}

void TOPFDMFireBirdUIB::LoadFilter(IFilterInternal& filter) {
  TOPFBOInfo info = GetInfo(filter.GetBOClass());
  if (!info)
    throw EOPFError(QStringLiteral("Puudub BOOPFInfo antud objektile ") + GUIDToString(filter.GetBOClass()) +
                    QStringLiteral("!"));
  // A statement the filter brings itself runs as it is, so it must follow the compiled layout: the
  // identity in column 0 and, for full rows, the mapped columns from column 1 in the order of the
  // record's Fields.
  QString sql = filter.GetSQL();
  if (sql.isEmpty()) sql = CreateSQLCompiler(filter.GetBOClass())->Compile(filter, *info);
  const TFilterSQLParamsPtr params = filter.GetSQLParams();
  const bool fullRows = !filter.GetIDsOnly() && info->LoadIsGeneric;

  TFBQuery::Read(GetDatabase(), fb::TrMode::ReadOnly, {.Separator = QStringLiteral("\r\n")}, [&](TFBQuery& q) {
    fb::Statement& st = q.Prepare(sql);
    if (params) BindFilterParams(st, *params);
    // Pairs field k with column first + k, and gives -1 to fields past the end of the row. With
    // first = 1, three fields and a statement of three columns the result is 1, 2, -1.
    const auto columnsFrom = [&](int first, const TOPFBOInfoRec& of) {
      std::vector<int> columns(of.Fields.size());
      for (size_t k = 0; k < columns.size(); ++k) {
        const int c = first + static_cast<int>(k);
        columns[k] = c < st.columnCount() ? c : -1;
      }
      return columns;
    };
    std::vector<int> columns;
    // The objects the rows refer to, read with them (the filter's joined loads).
    struct TJoined {
      TOPFBOInfo info;
      int uid;
      std::vector<int> columns;
    };
    std::vector<TJoined> joined;
    if (fullRows) {
      columns = columnsFrom(1, *info);
      // A joined object's fields start right after its identity: with UIDColumn 5 they begin at
      // column 6. A join whose class has no record, or whose identity column the statement lacks,
      // is left out and the main rows still load.
      for (const IFilterInternal::TJoinedColumns& j : filter.GetJoinedColumns())
        if (TOPFBOInfo of = GetInfo(j.ClassGUID); of && j.UIDColumn < st.columnCount())
          joined.push_back({of, j.UIDColumn, columnsFrom(j.UIDColumn + 1, *of)});
    }
    while (st.fetch()) {
      IPersistentBO bo;
      GetBOByInfo(*info, st.asInt(0), bo);
      if (fullRows) FillUnloaded(st, columns, *bo, *info, *this);
      for (const TJoined& j : joined) {
        // A null identity means this row refers to no object of that class, so there is nothing to
        // look up or fill.
        if (st.isNull(j.uid)) continue;
        IPersistentBO referred;
        GetBOByInfo(*j.info, st.asInt(j.uid), referred);
        if (referred) FillUnloaded(st, j.columns, *referred, *j.info, *this);
      }
      filter.AddResult(bo);
    }
  });
}

void TOPFDMFireBirdUIB::LoadChildList(IChildsBOListInternal& list) {
  TOPFBOInfoRec& info = InfoOf(list.GetElementGUID());
  TOPFBOFieldInfo link = FindFieldInfo(info, list.GetLinkProperty());
  if (!link) throw EOPFError(QStringLiteral("%1: seoseväli \"%2\" puudub").arg(info.Table, list.GetLinkProperty()));
  IPersistentBO owner = list.GetOwner();
  // A list without an owner asks for link value 0 instead of failing.
  const TBOID ownerID = owner ? owner->GetID() : 0;
  QString sql = QStringLiteral("SELECT UID FROM ") + info.Table + QStringLiteral(" WHERE ") + link->Column +
                QStringLiteral("=") + QString::number(ownerID);
  if (!list.GetOrderProperty().isEmpty()) {
    TOPFBOFieldInfo order = FindFieldInfo(info, list.GetOrderProperty());
    if (!order)
      throw EOPFError(QStringLiteral("%1: järjestuse väli \"%2\" puudub").arg(info.Table, list.GetOrderProperty()));
    // Only the value 1 sorts descending; any other value gives ASC. Without an order property no
    // ORDER BY is added and the server chooses the order.
    sql += QStringLiteral(" ORDER BY ") + order->Column +
           (list.GetDescending() == 1 ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
  }
  // A text that failed to prepare is named as it is, without ErrorContext's blank line.
  const TFBFailureContext context{QStringLiteral("\r\n"), [&](const TFBQuery& q) {
                                    return q.Current() ? q.Context() : sql + QStringLiteral("\r\n");
                                  }};
  // An editor opening the owner shows its children as the database holds them now: the
  // children read before are read again (ReloadBOs), with those not read yet, in bulk.
  const bool forEdit = owner && owner->IsHeldForEdit();
  const auto children = std::make_shared<TBOList>(list.GetElementGUID());
  TFBQuery::Read(GetDatabase(), fb::TrMode::ReadOnly, context, [&](TFBQuery& q) {
    fb::Statement& st = q.Prepare(sql);
    while (st.fetch()) {
      IPersistentBO bo;
      GetBOByInfo(info, st.asInt(0), bo);
      list.AddLoaded(bo);
      if (forEdit) children->AddBO(bo);
    }
  });
  // Waits until the read above has committed and the list is complete, then passes the children on
  // in one batch; the reload therefore takes no part in that transaction.
  if (forEdit) ReloadBOs(*this, children);
}

}  // namespace vix::opf
