// The schedule manager's own loads and saves of work types: the row with its default
// analytics codes (link table TAB_TooliigiAnalyytika), and the bulk fill of many work types.
#include <unordered_map>

#include "dm/itemrows.h"
#include "dm/managers.h"
#include "fb/statement.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/tooajaanal.h"
#include "opf/errors.h"
#include "opf/firebird/fbbind.h"
#include "opf/firebird/fbdm.h"
#include "opf/firebird/fbquery.h"

namespace qor {

using namespace vix::opf;
using vix::TBOID;

void TBOMGraafikFBUIB::PublishTooliikMethods() {
  Methods().Publish(QStringLiteral("LoadTBOTooliik"),
                    [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { LoadTBOTooliik(bo, info); });
  Methods().Publish(QStringLiteral("SaveTBOTooliik"),
                    [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { SaveTBOTooliik(bo, info); });
}

void TBOMGraafikFBUIB::LoadTBOTooliik(const IPersistentBO& bo, TOPFBOInfoRec& info) {
  auto tooliik = std::dynamic_pointer_cast<TBOTooliik>(bo);
  if (!tooliik) throw EOPFError(QStringLiteral("LoadTBOTooliik: %1 ei ole tööliik").arg(bo->ClassName()));
  TFBQuery::Read(Database(), [&](TFBQuery& q) {
    // The object's own row comes first and its codes second, both through one query object inside
    // the same Read block.
    LoadRow(q, bo, info);
    ReadCodeRows(q, Service(), QStringLiteral("TAB_TooliigiAnalyytika"), QStringLiteral("Tooliik"), bo->GetID(),
                 *tooliik->Analyytika());
  });
}

void TBOMGraafikFBUIB::SaveTBOTooliik(const IPersistentBO& bo, TOPFBOInfoRec& info) {
  auto tooliik = std::dynamic_pointer_cast<TBOTooliik>(bo);
  if (!tooliik) throw EOPFError(QStringLiteral("SaveTBOTooliik: %1 ei ole tööliik").arg(bo->ClassName()));
  // The error passes as the database raised it.
  TFBQuery::Write(Database(), TFBFailureContext::None(), [&](TFBQuery& q) {
    // Must be read before GiveIdentity below, which replaces the 0 that marks a new work type.
    const bool isNew = bo->GetID() == 0;
    const TBOID uid = WriteObjectRow(q, info, *bo);
    if (isNew) q.GiveIdentity(*bo, uid);
    // Every save rewrites the full set of link rows, changed or not. A code taken off the list
    // disappears because it is deleted here and not inserted again; an emptied list leaves no
    // rows.
    vix::fb::Statement& clear = q.Prepare(QStringLiteral("DELETE FROM TAB_TooliigiAnalyytika WHERE(Tooliik = :TL)"));
    clear.setInt(u"TL", uid);
    clear.execute();
    const ITooajaItemAnalyytika codes = tooliik->Analyytika();
    if (codes->GetCount() > 0) {
      vix::fb::Statement& ins =
          q.Prepare(QStringLiteral("INSERT INTO TAB_TooliigiAnalyytika(Tooliik, AnalKood) VALUES(:TL, :AK)"));
      for (int i = 0; i < codes->GetCount(); ++i) {
        ins.setInt(u"TL", uid);
        ins.setInt(u"AK", codes->GetItem(i)->GetID());
        ins.execute();
      }
    }
  });
}

void TBOMGraafikFBUIB::BulkLoadTBOTooliik(const IAnyBOList& sorted, TOPFBOInfoRec& info) {
  BulkLoadWithCodes(sorted, info, QStringLiteral("TAB_TooliigiAnalyytika"), QStringLiteral("Tooliik"),
                    [](const IBaseBO& bo) -> ITooajaItemAnalyytika {
                      auto t = std::dynamic_pointer_cast<TBOTooliik>(bo);
                      // Null for an object of another class; BulkLoadWithCodes then drops the
                      // codes read for it.
                      return t ? t->Analyytika() : nullptr;
                    });
}

void TBOMGraafikFBUIB::BulkLoadWithCodes(const IAnyBOList& sorted, TOPFBOInfoRec& info, const QString& codesTable,
                                         const QString& ownerColumn, const TCodesOf& codesOf) {
  // Only the objects still unloaded are filled; they get their analytics codes as well.
  std::unordered_map<TBOID, IPersistentBO> unloaded;
  // The states must be noted before the bulk load, since afterwards a freshly filled object looks
  // like one that was loaded earlier, and its codes would be added a second time. Entries that are
  // not persistent objects are passed over, and emplace keeps the first object when an identity
  // repeats.
  for (const IBaseBO& bo : sorted->Items())
    if (auto p = std::dynamic_pointer_cast<TBasePersistentBO>(bo); p && p->GetState() == boID)
      unloaded.emplace(p->GetID(), p);
  TBulkLoader::Load(Database(), Service(), sorted, info);

  std::vector<TBOID> filled;
  // An object the loader did not bring to boData, for example one whose row was not found, gets no
  // codes.
  for (const auto& [id, p] : unloaded)
    if (p->GetState() == boData) filled.push_back(id);
  // The map yields identities in no defined order; sorting makes the chunks and their statement
  // text repeatable.
  std::sort(filled.begin(), filled.end());
  // Each pass puts at most kChunk identities into the IN list, keeping the statement's size
  // bounded. With 2 * kChunk + 1 identities there are three reads, the last for a single one; with
  // none filled, no query runs.
  for (std::size_t from = 0; from < filled.size(); from += kChunk) {
    TFBQuery::Read(Database(), [&](TFBQuery& q) {
      // Table and column names cannot be bound as SQL parameters, so they are joined into the text
      // and must come from code, as the literals in BulkLoadTBOTooliik do.
      vix::fb::Statement& st = q.Prepare(QStringLiteral("SELECT ") + ownerColumn + QStringLiteral(", AnalKood FROM ") +
                                         codesTable + QStringLiteral(" WHERE ") + ownerColumn + QStringLiteral(" in(") +
                                         JoinIDs(filled, from, std::min(filled.size(), from + kChunk)) +
                                         QStringLiteral(") ORDER BY ") + ownerColumn);
      // Column 0 is the owner and column 1 the code. The lookup with at() finds its object because
      // the query asks only for identities taken from that map. Codes that CodeOf cannot supply
      // are skipped.
      while (st.fetch())
        if (IBOAnalyytikaKood code = CodeOf(Service(), st.asInt(1)))
          if (const ITooajaItemAnalyytika codes = codesOf(unloaded.at(st.asInt(0)))) codes->AddLoaded(code);
    });
  }
}

}  // namespace qor
