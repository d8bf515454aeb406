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

namespace {

IBOAnalyytikaKood codeOf(IOPFBOManagerService& service, TBOID id) {
  IPersistentBO bo;
  service.GetPersistentBO(BOClassGUID(cid::IBOAnalyytikaKood), id, bo);
  return std::dynamic_pointer_cast<TBOAnalyytikaKood>(bo);
}

}  // namespace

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
    LoadRow(q, bo, info);
    vix::fb::Statement& codes =
        q.Prepare(QStringLiteral("SELECT AnalKood FROM TAB_TooliigiAnalyytika WHERE Tooliik = :TPI"));
    codes.setInt(u"TPI", bo->GetID());
    const ITooajaItemAnalyytika list = tooliik->Analyytika();
    while (codes.fetch())
      if (IBOAnalyytikaKood code = codeOf(Service(), codes.asInt(0))) list->AddLoaded(code);
  });
}

void TBOMGraafikFBUIB::SaveTBOTooliik(const IPersistentBO& bo, TOPFBOInfoRec& info) {
  auto tooliik = std::dynamic_pointer_cast<TBOTooliik>(bo);
  if (!tooliik) throw EOPFError(QStringLiteral("SaveTBOTooliik: %1 ei ole tööliik").arg(bo->ClassName()));
  // The error passes as the database raised it.
  TFBQuery::Write(Database(), TFBFailureContext::None(), [&](TFBQuery& q) {
    const bool isNew = bo->GetID() == 0;
    const TFBQuery::TRow prepared = q.PrepareRow(info, isNew);
    vix::fb::Statement& row = prepared.St;
    BindProperties(row, prepared.Fields, *bo);
    row.execute();
    if (isNew) q.GiveIdentity(*bo, row.asInt(0));
    const TBOID uid = bo->GetID();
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
  // Only the objects still unloaded are filled; they get their analytics codes as well.
  std::unordered_map<TBOID, std::shared_ptr<TBOTooliik>> unloaded;
  for (const IBaseBO& bo : sorted->Items())
    if (auto t = std::dynamic_pointer_cast<TBOTooliik>(bo); t && t->GetState() == boID) unloaded.emplace(t->GetID(), t);
  TBulkLoader::Load(Database(), Service(), sorted, info);

  std::vector<TBOID> filled;
  for (const auto& [id, t] : unloaded)
    if (t->GetState() == boData) filled.push_back(id);
  std::sort(filled.begin(), filled.end());
  for (std::size_t from = 0; from < filled.size(); from += kChunk) {
    TFBQuery::Read(Database(), [&](TFBQuery& q) {
      vix::fb::Statement& st = q.Prepare(QStringLiteral("SELECT Tooliik, AnalKood FROM TAB_TooliigiAnalyytika WHERE "
                                                        "Tooliik in(") +
                                         JoinIDs(filled, from, std::min(filled.size(), from + kChunk)) +
                                         QStringLiteral(") ORDER BY Tooliik"));
      while (st.fetch())
        if (IBOAnalyytikaKood code = codeOf(Service(), st.asInt(1)))
          unloaded.at(st.asInt(0))->Analyytika()->AddLoaded(code);
    });
  }
}

}  // namespace qor
