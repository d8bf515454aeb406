// The system manager's loads and saves of reports with their parts (SYS_REP_ITEMS) and of
// the connected user's report settings (VIEW_User_Rep_Params).
#include "dm/managers.h"
#include "fb/statement.h"
#include "model/boreport.h"
#include "model/ids.h"
#include "opf/errors.h"
#include "opf/filter2sql.h"
#include "opf/firebird/fbbind.h"
#include "opf/firebird/fbdm.h"
#include "opf/firebird/fbquery.h"

namespace qor {

using namespace vix::opf;
using vix::TBOID;

void TBOMSystemFBUIB::PublishReportMethods() {
  Methods().Publish(QStringLiteral("LoadTBONOXReport"),
                    [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { LoadTBONOXReport(bo, info); });
  Methods().Publish(QStringLiteral("SaveTBONOXReport"),
                    [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { SaveTBONOXReport(bo, info); });
  Methods().Publish(QStringLiteral("LoadTBONOXReportSetup"),
                    [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { LoadTBONOXReportSetup(bo, info); });
  Methods().Publish(QStringLiteral("SaveTBONOXReportSetup"),
                    [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { SaveTBONOXReportSetup(bo, info); });
}

// Fills the report from its own row and then from its link rows, both in one read operation.
void TBOMSystemFBUIB::LoadTBONOXReport(const IPersistentBO& bo, TOPFBOInfoRec& info) {
  auto report = std::dynamic_pointer_cast<TBOReport>(bo);
  if (!report) throw EOPFError(QStringLiteral("LoadTBONOXReport: %1 ei ole aruanne").arg(bo->ClassName()));
  TFBQuery::Read(Database(), [&](TFBQuery& q) {
    // The result of the report's row is closed before the links are read, as nothing more is
    // needed from it.
    LoadRow(q, bo, info).close();
    // The flags belong to the report's link of the item; the item object carries them.
    vix::fb::Statement& st = q.Prepare(QStringLiteral("SELECT Item, Flags FROM SYS_REP_ITEMS WHERE Report = :R"));
    st.setInt(u"R", bo->GetID());
    while (st.fetch()) {
      IPersistentBO part;
      Service().GetPersistentBO(BOClassGUID(cid::IBOReportItem), st.asInt(0), part);
      auto item = std::dynamic_pointer_cast<TBOReportItem>(part);
      // A link whose object is not found or is of another class is left out of the report and does
      // not fail the load.
      if (!item) continue;
      // A NULL in the link's Flags column reads as 0, so the value an item carried before does not
      // remain.
      item->Flags.Load(st.isNull(1) ? 0 : st.asInt(1));
      report->AddLoadedItem(item);
    }
  });
}

// Writes the report's row, its new and changed parts and its links in one transaction, and then
// deletes the links to parts the report no longer has.
void TBOMSystemFBUIB::SaveTBONOXReport(const IPersistentBO& bo, TOPFBOInfoRec& info) {
  auto report = std::dynamic_pointer_cast<TBOReport>(bo);
  if (!report) throw EOPFError(QStringLiteral("SaveTBONOXReport: %1 ei ole aruanne").arg(bo->ClassName()));
  // The report's row names its category, so a category with unsaved data is saved first. This
  // happens before the transaction below is opened, not as a part of it.
  if (const auto category = report->Category(); category && category->GetState() != boData) category->Save();

  TOPFBOInfoRec& partInfo = Service().InfoOf(BOClassGUID(cid::IBOReportItem));
  std::vector<std::shared_ptr<TBOReportItem>> parts;
  for (int i = 0; i < report->ItemCount(); ++i) parts.push_back(report->ItemAt(i));
  TFBSaved saved;  // the parts written: new ones enter the cache, changed ones read as loaded
  TFBQuery::Write(Database(), [&](TFBQuery& q) {
    // A new report draws its identity and is inserted (a row of that identity is an error,
    // never overwritten); a report of a given identity is written under it, inserted when
    // there is none (the database moves the generator past every identity inserted so).
    const bool isNew = bo->GetID() == 0;
    if (!isNew) q.CheckStoredRow(info, *bo);
    vix::fb::Statement& row =
        q.Prepare(isNew ? QStringLiteral("INSERT INTO SYS_REP_Aruanne (UID,Name,Kateg,Setup) VALUES (NEXT VALUE FOR "
                                         "GEN_SYS_REP_Aruanne, :Name,:Category,:SetupData) RETURNING UID")
                        : QStringLiteral("UPDATE OR INSERT INTO SYS_REP_Aruanne (UID,Name,Kateg,Setup) VALUES (:ID, "
                                         ":Name,:Category,:SetupData) MATCHING (UID) RETURNING UID"));
    BindProperties(row, ParamFields(row, info), *bo);
    row.execute();
    // RETURNING delivers the UID in both cases. The links below use this value, because a new
    // report still answers 0 from GetID() until the end of the body.
    const TBOID uid = row.asInt(0);
    row.close();

    std::vector<qint64> ids;
    if (!parts.empty()) {
      vix::fb::Statement& link =
          q.Prepare(QStringLiteral("UPDATE OR INSERT INTO SYS_REP_ITEMS (REPORT, ITEM, Flags) VALUES (:RepID, "
                                   ":ItmID, :Flags) MATCHING (REPORT, ITEM)"));
      for (const auto& part : parts) {
        // The state is taken once, before anything is written, and decides the part's path. A new
        // part is saved before its link, a changed one after it, and a part in another state gets
        // only its link row.
        const TBOState state = part->GetState();
        if (state == boNew) {
          // The link needs the part's identity, so this save must have given it one by the time
          // GetID() is bound below.
          SaveList({part}, partInfo, nullptr, q);
          saved.Created.push_back(part);
        }
        link.setInt(u"RepID", uid);
        link.setInt(u"ItmID", part->GetID());
        // The flags are written for every part whatever its state, because they are stored in the
        // link and not through the part's own save.
        link.setInt(u"Flags", part->Flags.Raw());
        link.execute();
        ids.push_back(part->GetID());
        if (state == boChanged) {
          SaveList({part}, partInfo, nullptr, q);
          saved.Written.push_back(part);
        }
      }
    }
    // Each chunk of identities adds one more NOT IN joined by AND, so a link goes only when its
    // item is in none of them. With chunks of 1, 2 and of 3, item 3 fails the second condition and
    // stays, while item 9 passes both and is deleted. With no chunk, just the report condition
    // remains and all its links go.
    QString del = QStringLiteral("DELETE FROM SYS_REP_ITEMS WHERE(REPORT = :RepID)");
    for (const QString& chunk : TOPFBaseFilterToSQLCompiler::InLists(ids))
      del += QStringLiteral("\r\nAND(Item NOT IN(") + chunk + QStringLiteral("))");
    vix::fb::Statement& st = q.Prepare(del);
    st.setInt(u"RepID", uid);
    st.execute();
    // Comes after the last statement, so an error before this point leaves the report without an
    // identity and it is still inserted as new next time.
    if (isNew) q.GiveIdentity(*bo, uid);
  });
  saved.Apply(*partInfo.Cache);
}

void TBOMSystemFBUIB::LoadTBONOXReportSetup(const IPersistentBO& bo, TOPFBOInfoRec& info) {
  auto setup = std::dynamic_pointer_cast<TBOReportSetup>(bo);
  if (!setup) throw EOPFError(QStringLiteral("LoadTBONOXReportSetup: %1 ei ole aruande seaded").arg(bo->ClassName()));
  TFBQuery::Read(Database(), [&](TFBQuery& q) {
    vix::fb::Statement& st =
        q.Prepare(QStringLiteral("SELECT Setup FROM ") + info.Table + QStringLiteral(" WHERE Report = :OID"));
    // The setup has no key of its own here: its identity is that of the report it belongs to.
    st.setInt(u"OID", bo->GetID());
    // Without a row the setup keeps what it holds. A row with a NULL Setup loads an empty stream.
    if (st.fetch()) setup->LoadDataStream(st.isNull(0) ? QByteArray() : st.asBlob(0));
  });
}

void TBOMSystemFBUIB::SaveTBONOXReportSetup(const IPersistentBO& bo, TOPFBOInfoRec& info) {
  auto setup = std::dynamic_pointer_cast<TBOReportSetup>(bo);
  if (!setup) throw EOPFError(QStringLiteral("SaveTBONOXReportSetup: %1 ei ole aruande seaded").arg(bo->ClassName()));
  // As the setup is stored under its report's identity, 0 means there is no report to attach it
  // to. It is refused before a transaction starts.
  if (bo->GetID() == 0) throw EOPFError(QStringLiteral("Aruande seadetel puudub aruanne"));
  const QByteArray data = setup->GetDataStream();
  TFBQuery::Write(Database(), [&](TFBQuery& q) {
    vix::fb::Statement& st =
        q.Prepare(QStringLiteral("INSERT INTO ") + info.Table + QStringLiteral(" (Report,Setup) VALUES(:RepID,:Data)"));
    st.setInt(u"RepID", bo->GetID());
    // An empty stream is stored as NULL, which LoadTBONOXReportSetup turns back into an empty
    // stream.
    if (data.isEmpty())
      st.setNull(u"Data");
    else
      st.setBlob(u"Data", data);
    st.execute();
  });
}

}  // namespace qor
