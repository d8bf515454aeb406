// The register manager's own loads and saves: groupings of contract annexes with their
// subgroups and members (TAB_Grupp, TAB_GruppSub, TAB_GruppItem), and entry routines with
// their activities.
#include <algorithm>
#include <unordered_set>

#include "dm/managers.h"
#include "fb/statement.h"
#include "model/bogrupp.h"
#include "model/ids.h"
#include "opf/errors.h"
#include "opf/firebird/fbdm.h"
#include "opf/firebird/fbquery.h"
#include "schedule/borutiin.h"

namespace qor {

using namespace vix::opf;
using vix::TBOID;

namespace {

// Deletes the rows of `table` whose `column` is one of `stored` but not of `kept`, one
// bound statement per row ("DELETE FROM <table> WHERE <owner> = :O AND <column> = :K");
// table and column names are the program's own.
void DeleteOthers(TFBQuery& q, const QString& table, const QString& ownerColumn, TBOID owner, const QString& column,
                  const std::vector<TBOID>& stored, const std::vector<TBOID>& kept) {
  // Only ids in stored and missing from kept are deleted: stored 4, 7, 9 with kept 7 deletes 4 and
  // 9. An empty kept deletes every stored id, and an id found only in kept has no effect here.
  const std::unordered_set<TBOID> keep(kept.begin(), kept.end());
  for (TBOID id : stored) {
    if (keep.count(id)) continue;
    vix::fb::Statement& del = q.Prepare(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") +
                                        ownerColumn + QStringLiteral(" = :O AND ") + column + QStringLiteral(" = :K"));
    // The owner is bound beside the key, so a row of another owner stays even when its key value
    // is the same. LepLisa in TAB_GruppItem needs this, because a row there is identified by
    // subgroup and annex together.
    del.setInt(u"O", owner);
    del.setInt(u"K", id);
    del.execute();
  }
}

// The values of `column` of the rows of `table` whose `ownerColumn` is `owner`.
std::vector<TBOID> StoredIDs(TFBQuery& q, const QString& table, const QString& ownerColumn, TBOID owner,
                             const QString& column) {
  vix::fb::Statement& st = q.Prepare(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table +
                                     QStringLiteral(" WHERE ") + ownerColumn + QStringLiteral(" = :O"));
  st.setInt(u"O", owner);
  // The ids are gathered into a vector before the caller deletes anything, so DeleteOthers does
  // not remove rows from under an open cursor.
  std::vector<TBOID> ids;
  while (st.fetch()) ids.push_back(st.asInt(0));
  return ids;
}

// The identity of the connected user; 0 when there is none.
TBOID CurrentUserID(IOPFBOManagerService& service) {
  // The cast below is unchecked, so the service must answer a persistent object or null.
  // SaveTBOGrupp turns the 0 into a NULL owner, while SaveTBOSisestusRutiin loads it as it is.
  const IBaseBO user = service.GetCurrentUser();
  return user ? std::static_pointer_cast<TBasePersistentBO>(user)->GetID() : 0;
}

// Throws on an object of another class instead of answering null, so the callers use the result
// without a test. The operation text serves only the message.
std::shared_ptr<TBOAlamgrupp> AsAlamgrupp(const IPersistentBO& bo, const char* operation) {
  auto sub = std::dynamic_pointer_cast<TBOAlamgrupp>(bo);
  if (!sub) throw EOPFError(QStringLiteral("%1: %2 ei ole alamgrupp").arg(QLatin1String(operation), bo->ClassName()));
  return sub;
}

}  // namespace

// The handlers capture this manager's raw pointer, so they may be called only while the manager
// lives.
void TBOMRegistridFBUIB::PublishRegisterMethods() {
  Methods().Publish(QStringLiteral("LoadTBOAlamgrupp"),
                    [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { LoadTBOAlamgrupp(bo, info); });
  Methods().Publish(QStringLiteral("SaveTBOAlamgrupp"),
                    [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { SaveTBOAlamgrupp(bo, info); });
  Methods().Publish(QStringLiteral("SaveTBOGrupp"),
                    [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { SaveTBOGrupp(bo, info); });
  Methods().Publish(QStringLiteral("SaveTBOSisestusRutiin"),
                    [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { SaveTBOSisestusRutiin(bo, info); });
}

// The row and the member links are read in one read operation, the row first.
void TBOMRegistridFBUIB::LoadTBOAlamgrupp(const IPersistentBO& bo, TOPFBOInfoRec& info) {
  const std::shared_ptr<TBOAlamgrupp> sub = AsAlamgrupp(bo, "LoadTBOAlamgrupp");
  TFBQuery::Read(Database(), [&](TFBQuery& q) {
    LoadRow(q, bo, info);
    const IAnyBOList items = sub->ClearedItems();
    // Grupp in this table holds the subgroup's UID. Only the annex identity is read from the link;
    // the annex object itself comes from the service.
    vix::fb::Statement& st = q.Prepare(QStringLiteral("SELECT LepLisa FROM TAB_GruppItem WHERE Grupp=:OID"));
    st.setInt(u"OID", bo->GetID());
    while (st.fetch()) {
      IPersistentBO lisa;
      Service().GetPersistentBO(BOClassGUID(cid::IBOToolepinguLisa), st.asInt(0), lisa);
      // A link that yields no object is passed over, so no null gets into the list.
      // SaveAlamgruppInTrn dereferences each item without a test and depends on this.
      if (lisa) items->AddBO(lisa);
    }
  });
}

void TBOMRegistridFBUIB::SaveTBOAlamgrupp(const IPersistentBO& bo, TOPFBOInfoRec&) {
  const std::shared_ptr<TBOAlamgrupp> sub = AsAlamgrupp(bo, "SaveTBOAlamgrupp");
  const std::shared_ptr<TBOGrupp> grupp = sub->Grupp();
  // The subgroup's row names its grouping by UID, so a subgroup saved alone needs a grouping that
  // is already stored. SaveTBOGrupp has no such precondition, since it passes on the UID it has
  // just obtained.
  if (!grupp || grupp->GetID() == 0)
    throw EBOError(QStringLiteral("Alamgrupi \"%1\" grupp ei ole salvestatud").arg(sub->Name()));
  std::vector<IPersistentBO> created;
  TFBQuery::Write(Database(), [&](TFBQuery& q) { SaveAlamgruppInTrn(*sub, grupp->GetID(), q, created); });
}

// Writes one subgroup with its links in the caller's transaction and answers its UID. The wanted
// links are written first and the others deleted afterwards, so the stored links end equal to the
// item list. A new subgroup is added to created, which leaves the cache update to a caller that
// waits for the commit.
TBOID TBOMRegistridFBUIB::SaveAlamgruppInTrn(TBOAlamgrupp& sub, TBOID gruppID, TFBQuery& q,
                                             std::vector<IPersistentBO>& created) {
  const QString name = sub.Name();
  const IAnyBOList items = sub.Items();
  std::vector<TBOID> lisad;
  // All members are checked before the first statement, so an unsaved annex stops the save before
  // anything of this subgroup is written.
  for (int i = 0; i < items->GetCount(); ++i) {
    const TBOID id = std::static_pointer_cast<TBasePersistentBO>(items->GetItem(i))->GetID();
    if (id == 0) throw EBOError(QStringLiteral("Alamgrupi \"%1\" liige ei ole salvestatud").arg(name));
    lisad.push_back(id);
  }
  TBOID subID = sub.GetID();
  if (subID == 0) {
    // A new object takes over a row that already has this grouping and name. If grouping 5 already
    // has a subgroup of the same name with UID 12, that row is kept, 12 is returned, and the
    // former members missing from the list are removed further down.
    vix::fb::Statement& st =
        q.Prepare(QStringLiteral("UPDATE OR INSERT INTO TAB_GruppSub(Grupp,Name) VALUES(:Grupp, :GNimi) "
                                 "MATCHING(Grupp,Name) RETURNING UID"));
    st.setInt(u"Grupp", gruppID);
    st.setText(u"GNimi", name);
    st.execute();
    subID = st.asInt(0);
  } else {
    // a stored subgroup keeps its row when renamed
    q.CheckStoredRow(Service().InfoOf(BOClassGUID(cid::IBOAlamgrupp)), sub);
    vix::fb::Statement& st =
        q.Prepare(QStringLiteral("UPDATE TAB_GruppSub SET Grupp=:Grupp, Name=:GNimi WHERE UID=:U"));
    st.setInt(u"Grupp", gruppID);
    st.setText(u"GNimi", name);
    st.setInt(u"U", subID);
    st.execute();
  }
  for (TBOID lisa : lisad) {
    vix::fb::Statement& st = q.Prepare(QStringLiteral(
        "UPDATE OR INSERT INTO TAB_GruppItem(Grupp,LepLisa) VALUES(:Grupp, :Lep) MATCHING(Grupp,LepLisa)"));
    // In this table the owner is the subgroup, not the grouping as in TAB_GruppSub, so subID is
    // bound and not gruppID.
    st.setInt(u"Grupp", subID);
    st.setInt(u"Lep", lisa);
    st.execute();
  }
  const QString table = QStringLiteral("TAB_GruppItem"), owner = QStringLiteral("Grupp"),
                column = QStringLiteral("LepLisa");
  // StoredIDs runs after the upserts. With links 3 and 8 stored and a list of 8 and 10, it reads
  // 3, 8 and 10, and only 3 is deleted.
  DeleteOthers(q, table, owner, subID, column, StoredIDs(q, table, owner, subID, column), lisad);
  // The object is asked and not subID, which has been filled by now. The identity is given after
  // the last statement, so an error in any of them comes while the object still counts as new.
  if (sub.GetID() == 0) {
    q.GiveIdentity(sub, subID);
    created.push_back(sub.SharedThis());
  }
  return subID;
}

// Saves the grouping's row, then its subgroups with their members, then deletes the subgroups no
// longer listed, all in one transaction. The caches are touched only after it.
void TBOMRegistridFBUIB::SaveTBOGrupp(const IPersistentBO& bo, TOPFBOInfoRec& info) {
  auto grupp = std::dynamic_pointer_cast<TBOGrupp>(bo);
  if (!grupp) throw EOPFError(QStringLiteral("SaveTBOGrupp: %1 ei ole grupp").arg(bo->ClassName()));
  const TBOID userID = CurrentUserID(Service());
  const QString name = grupp->Name();
  // Read before the write: a stored grouping's subgroups and the data of each that holds
  // any. A subgroup only identified has nothing to write; its row stays as it is.
  const std::shared_ptr<TBOGrupp::TAlamgrupid> subs = grupp->Items();
  for (int i = 0; i < subs->GetCount(); ++i)
    if (subs->GetItem(i)->GetState() != boID) subs->GetItem(i)->Items();
  // Fixed before the write, because GiveIdentity changes the grouping's identity inside the body
  // and the cache step after it still has to know which case this was.
  const bool isNew = grupp->GetID() == 0;
  TFBSaved saved;
  TFBQuery::Write(Database(), [&](TFBQuery& q) {
    TBOID uid = grupp->GetID();
    if (!isNew) q.CheckStoredRow(info, *grupp);
    vix::fb::Statement& st =
        isNew ? q.Prepare(QStringLiteral("UPDATE OR INSERT INTO TAB_Grupp(Owner,Name) VALUES(:UserID, :GNimi) "
                                         "MATCHING(Owner,Name) RETURNING UID"))
              : q.Prepare(QStringLiteral("UPDATE TAB_Grupp SET Owner=:UserID, Name=:GNimi WHERE UID = :U"));
    // Without a connected user the owner is NULL. Firebird's MATCHING takes NULL as equal to NULL,
    // so a new grouping then matches an ownerless row of the same name.
    if (userID == 0)
      st.setNull(u"UserID");
    else
      st.setInt(u"UserID", userID);
    st.setText(u"GNimi", name);
    // The parameter U exists only in the UPDATE text; the upsert finds its row by owner and name.
    if (!isNew) st.setInt(u"U", uid);
    st.execute();
    if (isNew) uid = st.asInt(0);

    std::vector<TBOID> kept;
    for (int i = 0; i < subs->GetCount(); ++i) {
      const std::shared_ptr<TBOAlamgrupp> sub = subs->GetItem(i);
      // A subgroup that is only identified is not written, but its identity must be in kept or
      // DeleteOthers would delete its row. The others are written here, and a new one has a UID to
      // keep only once that is done.
      kept.push_back(sub->GetState() == boID ? sub->GetID() : SaveAlamgruppInTrn(*sub, uid, q, saved.Created));
    }
    const QString table = QStringLiteral("TAB_GruppSub"), owner = QStringLiteral("Grupp"),
                  column = QStringLiteral("UID");
    DeleteOthers(q, table, owner, uid, column, StoredIDs(q, table, owner, uid, column), kept);
    if (isNew) q.GiveIdentity(*grupp, uid);
  });
  // The upsert may have matched a stored grouping of the user: whatever the cache holds
  // under its identity gives way to the saved object.
  if (isNew) info.Cache->Remove(grupp);
  // Reached only when Write returned without an exception, so the subgroups of a failed save do
  // not enter the cache.
  saved.Apply(*Service().InfoOf(BOClassGUID(cid::IBOAlamgrupp)).Cache);
}

// A routine without an owner becomes the connected user's before it is saved; an owner already set
// stays. An object of another class is not refused here but goes on to the common save unchanged.
void TBOMRegistridFBUIB::SaveTBOSisestusRutiin(const IPersistentBO& bo, TOPFBOInfoRec& info) {
  if (auto routine = std::dynamic_pointer_cast<TBOSisestusRutiin>(bo); routine && routine->OwnerID.Raw() == 0)
    routine->OwnerID.Load(CurrentUserID(Service()));
  SaveOwnerInTrn(bo, info);
}

}  // namespace qor
