// The registers manager's own loads and saves of saved employee filters and the members of
// static lists, and the filter classes of persons, contracts and annexes.
#include <QBuffer>

#include "dm/filtertl2sql.h"
#include "dm/managers.h"
#include "fb/statement.h"
#include "model/bofilter.h"
#include "model/boisik.h"
#include "model/ids.h"
#include "model/tootajatefilter.h"
#include "opf/basefilter.h"
#include "opf/errors.h"
#include "opf/filter2sql.h"
#include "opf/firebird/fbdm.h"
#include "opf/firebird/fbquery.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"

namespace qor {

using namespace vix::opf;
using vix::NoDate;
using vix::TBOID;
using vix::TIntDate;

namespace {

// Registers two factories under one class ID. T decides only which filter type is built; the SQL
// compiler is the same for every T, so a class registered here needs a filter which that compiler
// can handle.
template <class T>
void registerEmployeeFilter(TFilterFactories& factories, int classID) {
  factories.RegisterFilter(classID, [](std::weak_ptr<IOPFInternal> dm) -> IFilterPtr {
    // The filter receives a weak pointer, so holding a filter does not by itself keep the data
    // manager alive.
    return std::make_shared<TTootajateFilter<T>>(std::move(dm));
  });
  factories.RegisterCompiler(classID, [](IOPFBOManagerService& dm) -> IFilterSQLCompilerPtr {
    return std::make_shared<TOPFTootajaFilterToSQLCompiler>(dm);
  });
}

// The member column of a static list's class.
QString memberColumn(int classID) {
  // The result is spliced into SQL text as a column name, so it must come from this fixed set and
  // not from data. The error shows just the low byte of the class ID as two upper-case hex digits:
  // 10 gives "$0A", and 266 gives "$0A" too.
  switch (classID) {
    case cid::IBOIsik:
      return QStringLiteral("Isik");
    case cid::IBOTooleping:
      return QStringLiteral("Tooleping");
    case cid::IBOToolepinguLisa:
      return QStringLiteral("LepLisa");
    default:
      throw vix::Exception(QStringLiteral("Unknown BO class $") +
                           QStringLiteral("%1").arg(classID & 0xFF, 2, 16, QLatin1Char('0')).toUpper());
  }
}

// NoDate is stored as NULL, not as a number; fillMember relies on this when it skips null date
// columns.
void bindDay(vix::fb::Statement& st, QStringView name, TIntDate day) {
  if (day == NoDate)
    st.setNull(name);
  else
    st.setInt(name, day);
}

}  // namespace

void RegisterEmployeeFilters(TFilterFactories& factories) {
  registerEmployeeFilter<TBOIsik>(factories, cid::IBOIsik);
  registerEmployeeFilter<TBOTooleping>(factories, cid::IBOTooleping);
  registerEmployeeFilter<TBOToolepinguLisa>(factories, cid::IBOToolepinguLisa);
  // Every other class: the application's compiler with its join paths; the members of
  // static lists narrowed to the user's views.
  factories.SetDefaultCompiler([](IOPFBOManagerService& dm) -> IFilterSQLCompilerPtr {
    return std::make_shared<TOPFQORFilterToSQLCompiler>(dm);
  });
  factories.RegisterCompiler(cid::IBOStaticFilterItem, [](IOPFBOManagerService& dm) -> IFilterSQLCompilerPtr {
    return std::make_shared<TOPFStaticFilterItemToSQLCompiler>(dm);
  });
}

// The lambdas capture a raw this, so the published methods may be called only while this manager
// exists. The names are looked up as strings and have to match those the callers use.
void TBOMRegistridFBUIB::PublishFilterMethods() {
  Methods().Publish(QStringLiteral("SaveTBOFilter"),
                    [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { SaveTBOFilter(bo, info); });
  Methods().Publish(QStringLiteral("DeleteTBOFilter"),
                    [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { DeleteTBOFilter(bo, info); });
  Methods().Publish(QStringLiteral("LoadTBOStaticFilterItem"),
                    [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { LoadTBOStaticFilterItem(bo, info); });
}

// Works in three stages: everything that can be checked or computed in memory comes first, then
// the filter row and its member rows are written inside one Write call, and the cache and the
// deleted list are touched only after that call has returned.
void TBOMRegistridFBUIB::SaveTBOFilter(const IPersistentBO& bo, TOPFBOInfoRec& info) {
  auto filter = std::dynamic_pointer_cast<TBOFilter>(bo);
  if (!filter) throw EOPFError(QStringLiteral("SaveTBOFilter: %1 ei ole filter").arg(bo->ClassName()));
  const bool isStatic = filter->IsStaticList();
  const int classID = filter->BOClassID();
  // Called for static lists only, since memberColumn throws on classes that an ordinary filter may
  // well have. A static list of an unsupported class therefore fails here, before any SQL runs.
  const QString column = isStatic ? memberColumn(classID) : QString();
  const QByteArray blr = filter->StreamForSave();
  auto members = isStatic ? filter->HeldItems() : nullptr;
  // Members are checked before anything is written (their dates, duplicates, the item).
  std::vector<std::shared_ptr<TBOStaticFilterItem>> toWrite;
  // Null for a filter that is not a static list, or when HeldItems gives nothing; the member rows
  // are then left alone and only the filter row is saved.
  if (members) {
    for (int i = 0; i < members->GetCount(); ++i) {
      auto m = members->GetItem(i);
      if (m->GetState() != boNew && m->GetState() != boChanged) continue;
      m->CheckValid();
      auto item = m->Item();
      // The member row refers to its item by ID, and 0 means the item has no stored row yet, so
      // there would be nothing to refer to.
      if (!item || item->GetID() == 0)
        throw EBOError(QStringLiteral("Nimekirja \"%1\" liige \"%2\" ei ole salvestatud")
                           .arg(filter->Name(), item ? item->GetCaption() : QString()));
      toWrite.push_back(m);
    }
  }

  // Declared outside the lambda so that what was written can be applied to the cache afterwards.
  // If the write throws, the lines after it are skipped and the deleted list stays filled.
  TFBSaved saved;
  TFBQuery::Write(Database(), [&](TFBQuery& q) {
    const bool isNew = filter->GetID() == 0;
    if (!isNew) q.CheckStoredRow(info, *filter, false);
    // Both texts use the same parameter names, so the bindings below serve either one. Only :ID
    // belongs to the UPDATE alone and is bound in its own branch.
    vix::fb::Statement& st = q.Prepare(
        isNew ? QStringLiteral("INSERT INTO TAB_Filter(Category, Name, BOClass, BLR, IsStatic)"
                               "VALUES(:Category, :Name, :BOClassID, :BLR, :IsStaticList)RETURNING UID")
              // Changed through the view: a user who is not the administrator may not read the
              // table itself, and an UPDATE's condition reads.
              : QStringLiteral("UPDATE VIEW_User_Filters SET Category=:Category, Name=:Name, BOClass=:BOClassID, "
                               "BLR=:BLR, IsStatic=:IsStaticList WHERE(UID = :ID)"));
    if (auto category = filter->Category())
      st.setInt(u"Category", category->GetID());
    else
      st.setNull(u"Category");
    if (filter->Name().isEmpty())
      st.setNull(u"Name");
    else
      st.setText(u"Name", filter->Name());
    st.setInt(u"BOClassID", classID);
    if (blr.isEmpty())
      st.setNull(u"BLR");
    else
      st.setBlob(u"BLR", blr);
    st.setText(u"IsStaticList", isStatic ? QStringLiteral("T") : QStringLiteral("F"));
    TBOID uid = filter->GetID();
    if (isNew) {
      st.execute();
      // The new key is needed at once, as the FilterID of the member rows inserted below.
      uid = st.asInt(0);
    } else {
      st.setInt(u"ID", uid);
      st.execute();
      // A row the user may not see is no row to update (the database refuses the others).
      if (st.rowsAffected() == 0) throw EOPFErrorUnknownBOID(QStringLiteral("TBOFilter"), uid);
    }
    if (members) {
      // Removals go before inserts, so an item taken out and added again as a new member does not
      // have two rows in the list at the same time.
      if (const IAnyBOList deleted = members->GetDeletedList(); deleted && deleted->GetCount() > 0) {
        vix::fb::Statement& del =
            q.Prepare(QStringLiteral("DELETE FROM TAB_FilterItems WHERE(UID = :UID)AND(FilterID = :F)"));
        for (const IBaseBO& d : deleted->Items()) {
          del.setInt(u"UID", std::static_pointer_cast<TBasePersistentBO>(d)->GetID());
          del.setInt(u"F", uid);
          del.execute();
        }
        saved.Deleted = deleted;
      }
      for (const auto& m : toWrite) {
        // The ID, not the state, chooses between INSERT and UPDATE: a member marked boChanged with
        // ID 0 is still inserted.
        if (m->GetID() == 0) {
          vix::fb::Statement& ins =
              q.Prepare(QStringLiteral("INSERT INTO TAB_FilterItems(FilterID, ") + column +
                        QStringLiteral(", Alates, Kuni) VALUES(:F, :Item, :A, :K) RETURNING UID"));
          ins.setInt(u"F", uid);
          ins.setInt(u"Item", m->Item()->GetID());
          bindDay(ins, u"A", m->Alates());
          bindDay(ins, u"K", m->Kuni());
          ins.execute();
          q.GiveIdentity(*m, ins.asInt(0));
          saved.Created.push_back(m);
        } else {
          // The FilterID condition keeps the update to rows of this filter, even if a member
          // carries the UID of a row in another list.
          vix::fb::Statement& upd =
              q.Prepare(QStringLiteral("UPDATE TAB_FilterItems SET ") + column +
                        QStringLiteral("=:Item, Alates=:A, Kuni=:K WHERE(UID = :UID)AND(FilterID = :F)"));
          upd.setInt(u"Item", m->Item()->GetID());
          bindDay(upd, u"A", m->Alates());
          bindDay(upd, u"K", m->Kuni());
          upd.setInt(u"UID", m->GetID());
          upd.setInt(u"F", uid);
          upd.execute();
          saved.Written.push_back(m);
        }
      }
    }
    // The filter gets its ID last, after all member statements have run. Until then GetID() is
    // still 0 for a new filter, which is why the member rows use the local uid.
    if (isNew) q.GiveIdentity(*filter, uid);
  });
  // Apply must come before Clear: saved.Deleted refers to the members' own deleted list, and
  // clearing it first would leave Apply no removed members to see. Clearing it keeps the next save
  // from deleting the same rows again.
  saved.Apply(*Service().InfoOf(BOClassGUID(cid::IBOStaticFilterItem)).Cache);
  if (saved.Deleted) saved.Deleted->Clear();
}

// Only the object's ID is used, so its class is not checked here as it is in the save.
void TBOMRegistridFBUIB::DeleteTBOFilter(const IPersistentBO& bo, TOPFBOInfoRec&) {
  TFBQuery::Write(Database(), TFBFailureContext::None(), [&](TFBQuery& q) {
    // Through the view, as the save; a row the user may not see is not deleted, and says so.
    vix::fb::Statement& st = q.Prepare(QStringLiteral("DELETE FROM VIEW_User_Filters WHERE UID = :UID"));
    st.setInt(u"UID", bo->GetID());
    st.execute();
    if (st.rowsAffected() == 0) throw EOPFErrorUnknownBOID(QStringLiteral("TBOFilter"), bo->GetID());
  });
}

namespace {

// The columns of a member's row, in the order fillMember reads them.
const QString kMemberColumns = QStringLiteral("FilterID,Alates,Kuni,Tooleping,LepLisa,Isik");

// Turns a plain reference back into a shared pointer of the member type, throwing when the object
// is of another class. The method name serves only the error text.
std::shared_ptr<TBOStaticFilterItem> asMember(TBasePersistentBO& bo, const char* method) {
  auto member = std::dynamic_pointer_cast<TBOStaticFilterItem>(bo.SharedThis());
  if (!member)
    throw EOPFError(QStringLiteral("%1: %2 ei ole nimekirja liige").arg(QLatin1String(method), bo.ClassName()));
  return member;
}

// Fills `member` from the row's kMemberColumns, starting at column `at`: its filter, the
// dates from non-null columns, the item from the first non-null of Tooleping, LepLisa, Isik.
void fillMember(const vix::fb::Statement& st, int at, TBOStaticFilterItem& member, IOPFBOManagerService& service) {
  // With at = 0 the filter is column 0 and Isik column 5; with at = 1 they are columns 1 and 6.
  // Changing the order of kMemberColumns means changing these offsets as well.
  IPersistentBO filter;
  service.GetPersistentBO(BOClassGUID(cid::IBOFilter), st.isNull(at) ? 0 : st.asInt(at), filter);
  member.Filter.Load(std::dynamic_pointer_cast<TBOFilter>(filter));
  if (!st.isNull(at + 1)) member.Alates.Load(st.asInt(at + 1));
  if (!st.isNull(at + 2)) member.Kuni.Load(st.asInt(at + 2));
  IPersistentBO item;
  // The order decides when several columns are filled: with Tooleping null, LepLisa 7 and Isik 3,
  // the item is LepLisa 7. If all three are null, a null item is loaded.
  if (!st.isNull(at + 3))
    service.GetPersistentBO(BOClassGUID(cid::IBOTooleping), st.asInt(at + 3), item);
  else if (!st.isNull(at + 4))
    service.GetPersistentBO(BOClassGUID(cid::IBOToolepinguLisa), st.asInt(at + 4), item);
  else if (!st.isNull(at + 5))
    service.GetPersistentBO(BOClassGUID(cid::IBOIsik), st.asInt(at + 5), item);
  member.Item.Load(item);
}

}  // namespace

void TBOMRegistridFBUIB::LoadTBOStaticFilterItem(const IPersistentBO& bo, TOPFBOInfoRec& info) {
  // The class is checked before the query, so a wrong object fails without reaching the database.
  const auto member = asMember(*bo, "LoadTBOStaticFilterItem");
  TFBQuery::Read(Database(), [&](TFBQuery& q) {
    vix::fb::Statement& st = q.Prepare(QStringLiteral("SELECT ") + kMemberColumns + QStringLiteral(" FROM ") +
                                       info.Table + QStringLiteral(" WHERE UID=:OID"));
    st.setInt(u"OID", bo->GetID());
    if (!st.fetch()) throw EOPFErrorUnknownBOID(bo->ClassName(), bo->GetID());
    fillMember(st, 0, *member, Service());
  });
}

void TBOMRegistridFBUIB::BulkLoadStaticFilterItems(const IAnyBOList& sorted, TOPFBOInfoRec& info) {
  // Uses the same column list and fillMember as the single load, so both fill a member alike. The
  // offset is 1 because a bulk row has one column ahead of the listed ones.
  TBulkLoader::Load(Database(), sorted, kMemberColumns, info.Table,
                    [&](const vix::fb::Statement& row, TBasePersistentBO& bo) {
                      fillMember(row, 1, *asMember(bo, "BulkLoadStaticFilterItems"), Service());
                    });
}

}  // namespace qor
