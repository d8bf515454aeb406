/*
 * Loads, saves and deletes business objects as table rows, with SQL built from the class record's
 * column map. GenericLoad, GenericSave, GenericDelete and SaveOwnerInTrn each open their own
 * TFBQuery::Read or Write and do their work inside it. LoadRow, WriteRow, SaveList and
 * SaveWithChildren take a query the caller has opened, so that several rows can share it.
 * Conversion of values is left to BindProperties and FillProperties, which rely on the parameters
 * being named after properties.
 */
#include "opf/firebird/fbbom.h"

#include "fb/statement.h"
#include "opf/childlist.h"
#include "opf/errors.h"
#include "opf/filter2sql.h"
#include "opf/firebird/fbbind.h"
#include "opf/firebird/fbdm.h"
#include "opf/firebird/fbquery.h"
#include "opf/progress.h"

namespace vix::opf {

fb::Attachment& TOPFBaseFireBirdBOM::Database() { return service_.GetDatabase(); }

bool TOPFBaseFireBirdBOM::ChecksStoredRows() const { return service_.ChecksStoredRows(); }

// The class record is given shared ownership of this manager, so the manager must itself already
// be held by a shared_ptr; otherwise shared_from_this throws.
std::unique_ptr<TOPFBOInfoRec> TOPFBaseFireBirdBOM::CreateInfo(const TBOClass& boClass, const QString& caption,
                                                               const QString& columnMap, const QString& table) {
  return NewBOInfo(shared_from_this(), boClass, caption, columnMap, table);
}

// Hands methods_ the generic routine for the requested kind, along with the class, and lets it
// settle the answer. The lambdas hold a plain this pointer, so the manager must outlive any method
// obtained here.
void TOPFBaseFireBirdBOM::GetMethod(const TBOClass& boClass, TBOMethodKind kind, TOPFBOMethod& method,
                                    bool& isGeneric) {
  TOPFBOMethod generic;
  switch (kind) {
    case bmkLoad:
      generic = [this](const IPersistentBO& b, TOPFBOInfoRec& i) { GenericLoad(b, i); };
      break;
    case bmkSave:
      generic = [this](const IPersistentBO& b, TOPFBOInfoRec& i) { GenericSave(b, i); };
      break;
    case bmkDelete:
      generic = [this](const IPersistentBO& b, TOPFBOInfoRec& i) { GenericDelete(b, i); };
      break;
  }
  methods_.GetMethod(boClass, kind, generic, method, isGeneric);
}

// For columns NAME and AGE mapped to Name and Age, the insert reads "INSERT INTO T(NAME,AGE)
// VALUES(:Name,:Age) RETURNING UID" and the update "UPDATE T SET NAME=:Name,AGE=:Age WHERE(UID =
// :ID)". A class without mapped columns is refused, as its lists would be empty and the SQL
// malformed.
QString TOPFBaseFireBirdBOM::InsertUpdateSQL(const TOPFBOInfoRec& info, bool isInsert) {
  if (info.Fields.empty()) throw EOPFError(QStringLiteral("%1: klassil puuduvad kaardistatud veerud").arg(info.Table));
  QString sql;
  if (isInsert) {
    QString cols, params;
    for (const TOPFBOFieldInfoRec& f : info.Fields) {
      cols += (cols.isEmpty() ? QString() : QStringLiteral(",")) + f.Column;
      params += (params.isEmpty() ? QStringLiteral(":") : QStringLiteral(",:")) + f.Property;
    }
    sql = QStringLiteral("INSERT INTO ") + info.Table + u'(' + cols + QStringLiteral(") VALUES(") + params +
          QStringLiteral(") RETURNING UID");
  } else {
    QString sets;
    for (const TOPFBOFieldInfoRec& f : info.Fields)
      sets += (sets.isEmpty() ? QString() : QStringLiteral(",")) + f.Column + QStringLiteral("=:") + f.Property;
    sql = QStringLiteral("UPDATE ") + info.Table + QStringLiteral(" SET ") + sets + QStringLiteral(" WHERE(UID = :ID)");
  }
  return sql;
}

// The statement returned belongs to the query and still stands on the fetched row, so a caller can
// read its extra columns while the query lives. The extra columns are appended straight to the
// select list and therefore need their own leading comma.
fb::Statement& TOPFBaseFireBirdBOM::LoadRow(TFBQuery& query, const IPersistentBO& bo, TOPFBOInfoRec& info,
                                            const QString& extraColumns, const QString& from) {
  const QString sql = QStringLiteral("SELECT ") + info.SelectList + extraColumns + QStringLiteral(" FROM ") +
                      (from.isEmpty() ? info.Table : from) + QStringLiteral(" WHERE UID=:OID");
  fb::Statement& st = info.KeepStatements ? query.PrepareKept(sql) : query.Prepare(sql);
  st.setInt(u"OID", bo->GetID());
  // Raised before any property is touched, so a missing row leaves the object's values as they
  // were.
  if (!st.fetch()) throw EOPFErrorUnknownBOID(bo->ClassName(), bo->GetID());
  FillProperties(st, FieldColumns(st, info), *bo, info, service_);
  return st;
}

void TOPFBaseFireBirdBOM::GenericLoad(const IPersistentBO& bo, TOPFBOInfoRec& info) {
  TFBQuery::Read(Database(), [&](TFBQuery& q) { LoadRow(q, bo, info); });
}

void TOPFBaseFireBirdBOM::WriteRow(TBasePersistentBO& bo, TOPFBOInfoRec& info, TFBQuery& query, bool readIdentity) {
  // Determined before the statement runs, because GiveIdentity changes the ID this test depends
  // on.
  const bool isNew = bo.GetID() == 0;
  const TFBQuery::TRow row = query.PrepareRow(info, isNew);
  BindProperties(row.St, row.Fields, bo);
  query.ExecuteRow(row, bo);
  // Column 0 is the UID from the insert's RETURNING clause; an update has no new identity to take
  // over.
  if (isNew && readIdentity && row.St.columnCount() > 0) query.GiveIdentity(bo, row.St.asInt(0));
}

void TOPFBaseFireBirdBOM::GenericSave(const IPersistentBO& bo, TOPFBOInfoRec& info) {
  TFBQuery::Write(Database(), [&](TFBQuery& q) { WriteRow(*bo, info, q, true); });
}

void TOPFBaseFireBirdBOM::GenericDelete(const IPersistentBO& bo, TOPFBOInfoRec& info) {
  const QString sql = QStringLiteral("DELETE FROM ") + info.Table + QStringLiteral(" WHERE UID = :OID");
  // A refused delete names the statement and the identity, not the parameter lines.
  const TFBFailureContext context{
      kContextSeparator, [&](const TFBQuery&) { return sql + QStringLiteral("\r\n(OID = %1)").arg(bo->GetID()); }};
  TFBQuery::Write(Database(), context, [&](TFBQuery& q) {
    fb::Statement& st = q.Prepare(sql);
    // Bound by position, :OID being the sole parameter.
    st.setInt(0, bo->GetID());
    st.execute();
  });
}

void TOPFBaseFireBirdBOM::SaveList(const std::vector<IPersistentBO>& list, TOPFBOInfoRec& info,
                                   IProgressIndicator* progress, TFBQuery& query) {
  for (const IPersistentBO& bo : list) {
    // Cancelling ends the loop without an error: rows written so far remain part of the caller's
    // query, and the rest are left unsaved.
    if (progress && progress->IsCancelled()) break;
    if (progress) progress->SetText(bo->GetCaption());
    WriteRow(*bo, info, query, true);
    if (progress) progress->Step();
  }
}

// The owner is written first, so that a new one has its ID before the children are bound; a child
// referring to an unsaved owner would store 0.
void TOPFBaseFireBirdBOM::SaveWithChildren(const IPersistentBO& bo, TOPFBOInfoRec& info, TFBQuery& query) {
  auto* owner = dynamic_cast<IOwnerBO*>(bo.get());
  if (!owner) throw EOPFError(QStringLiteral("%1 ei ole omanik-objekt").arg(bo->ClassName()));
  WriteRow(*bo, info, query, true);
  const std::shared_ptr<IChildsBOList> children = owner->GetChildList();
  if (!children) return;
  TOPFBOInfoRec& childInfo = service_.InfoOf(children->GetElementGUID());

  // Removed children go before the remaining ones are written, so a new child can take over a
  // value that a unique column still held. Those with ID 0 have no row and are passed over.
  if (const IAnyBOList deleted = children->GetDeletedList(); deleted && deleted->GetCount() > 0) {
    std::vector<qint64> ids;
    for (int i = 0; i < deleted->GetCount(); ++i)
      if (auto p = std::dynamic_pointer_cast<TBasePersistentBO>(deleted->GetItem(i)); p && p->GetID() != 0)
        ids.push_back(p->GetID());
    for (const QString& list : TOPFBaseFilterToSQLCompiler::InLists(ids))
      query.Prepare(QStringLiteral("DELETE FROM ") + childInfo.Table + QStringLiteral(" WHERE UID IN(") + list + u')')
          .execute();
  }
  // Tested after the deletions, so a list that has been emptied still gets its old rows deleted.
  // The lookup of child 0 below depends on it too.
  if (children->GetCount() == 0) return;
  const TOPFBOInTrnMethod* inTrn = methods_.FindInTrn(QStringLiteral("SaveInTrn") + childInfo.BOClass->ClassName());
  // The first child decides for the whole list, which is thus expected to hold one kind of object.
  const bool childrenOwn = dynamic_cast<IOwnerBO*>(children->GetChild(0).get()) != nullptr;
  for (int i = 0; i < children->GetCount(); ++i) {
    auto child = std::dynamic_pointer_cast<TBasePersistentBO>(children->GetChild(i));
    // Children in other states are skipped together with whatever lies below them.
    if (!child || (child->GetState() != boNew && child->GetState() != boChanged)) continue;
    // A method registered for the child class takes precedence over the recursion, and a plain row
    // write is the last choice.
    if (inTrn)
      (*inTrn)(child, childInfo, query);
    else if (childrenOwn)
      SaveWithChildren(child, childInfo, query);
    else
      WriteRow(*child, childInfo, query, true);
  }
}

// One query serves the owner and all levels of children, so an error at any level leaves through
// this single Write call.
void TOPFBaseFireBirdBOM::SaveOwnerInTrn(const IPersistentBO& bo, TOPFBOInfoRec& info) {
  TFBQuery::Write(Database(), [&](TFBQuery& q) { SaveWithChildren(bo, info, q); });
}

}  // namespace vix::opf
