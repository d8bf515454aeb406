#include "dm/itemrows.h"

#include <algorithm>

#include "fb/statement.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/tooajaanal.h"
#include "opf/dm.h"
#include "opf/firebird/fbbind.h"
#include "opf/firebird/fbquery.h"
#include "schedule/bogritem.h"

namespace qor {

using vix::TBOID;

int FlagsOf(const vix::fb::Statement& st, int column) {
  if (st.isNull(column)) return 0;
  const QString text = st.asText(column);
  return text.isEmpty() ? 0 : text.at(0).unicode() & 0xFF;
}

QString JoinIDs(const std::vector<TBOID>& ids, size_t from, size_t to) {
  QString list;
  for (size_t k = from; k < to; ++k) list += (k == from ? QString() : QStringLiteral(",")) + QString::number(ids[k]);
  return list;
}

void DeleteStored(vix::opf::TFBQuery& query, const QString& table, const vix::opf::IBOList<TBOGraafikuItem>& items) {
  if (!items) return;
  std::vector<TBOID> ids;
  for (int i = 0; i < items->GetCount(); ++i)
    if (const TBOID id = items->GetItem(i)->GetID(); id != 0) ids.push_back(id);
  for (size_t from = 0; from < ids.size(); from += kChunk)
    query
        .Prepare(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE UID IN(") +
                 JoinIDs(ids, from, std::min(ids.size(), from + kChunk)) + u')')
        .execute();
}

std::shared_ptr<TBOGraafikuItem> AsItem(const std::shared_ptr<vix::opf::TBaseBO>& bo) {
  return std::dynamic_pointer_cast<TBOGraafikuItem>(bo);
}

TBOID WriteObjectRow(vix::opf::TFBQuery& query, const vix::opf::TOPFBOInfoRec& info, vix::opf::TBasePersistentBO& bo) {
  const bool isNew = bo.GetID() == 0;
  const vix::opf::TFBQuery::TRow prepared = query.PrepareRow(info, isNew);
  vix::opf::BindProperties(prepared.St, prepared.Fields, bo);
  query.ExecuteRow(prepared, bo);
  return isNew ? prepared.St.asInt(0) : bo.GetID();
}

IBOAnalyytikaKood CodeOf(vix::opf::IOPFBOManagerService& service, TBOID id) {
  vix::opf::IPersistentBO bo;
  service.GetPersistentBO(vix::opf::BOClassGUID(cid::IBOAnalyytikaKood), id, bo);
  return std::dynamic_pointer_cast<TBOAnalyytikaKood>(bo);
}

void ReadCodeRows(vix::opf::TFBQuery& query, vix::opf::IOPFBOManagerService& service, const QString& table,
                  const QString& ownerColumn, TBOID uid, TTooHItemAnalyytika& codes) {
  vix::fb::Statement& st = query.Prepare(QStringLiteral("SELECT AnalKood FROM ") + table + QStringLiteral(" WHERE ") +
                                         ownerColumn + QStringLiteral(" = :TPI"));
  st.setInt(u"TPI", uid);
  while (st.fetch())
    if (IBOAnalyytikaKood code = CodeOf(service, st.asInt(0))) codes.AddLoaded(code);
}

void WriteCodeRows(vix::opf::TFBQuery& query, const QString& table, const QString& ownerColumn, TBOID uid,
                   const TTooHItemAnalyytika* list, bool inserted) {
  std::vector<TBOID> codes;
  if (list && list->GetCount() > 0) {
    // one statement for every owner: the owner and the code are bound; prepared only for
    // an owner with codes (preparing costs the engine far more than a row)
    vix::fb::Statement& ins = query.Prepare(QStringLiteral("UPDATE OR INSERT INTO ") + table + QStringLiteral(" (") +
                                            ownerColumn + QStringLiteral(",AnalKood) VALUES(:GI,:AK)"));
    for (int i = 0; i < list->GetCount(); ++i) {
      const TBOID code = list->GetItem(i)->GetID();
      ins.setInt(u"GI", uid);
      ins.setInt(u"AK", code);
      ins.execute();
      codes.push_back(code);
    }
  }
  if (!inserted) {
    // the codes the owner no longer has, one bound statement each
    vix::fb::Statement& stored = query.Prepare(QStringLiteral("SELECT AnalKood FROM ") + table +
                                               QStringLiteral(" WHERE ") + ownerColumn + QStringLiteral(" = :GI"));
    stored.setInt(u"GI", uid);
    std::vector<TBOID> gone;
    while (stored.fetch())
      if (const TBOID code = stored.asInt(0); std::find(codes.begin(), codes.end(), code) == codes.end())
        gone.push_back(code);
    stored.close();
    if (!gone.empty()) {
      vix::fb::Statement& remove = query.Prepare(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") +
                                                 ownerColumn + QStringLiteral(" = :GI AND AnalKood = :AK"));
      for (const TBOID code : gone) {
        remove.setInt(u"GI", uid);
        remove.setInt(u"AK", code);
        remove.execute();
      }
    }
  }
}

namespace {

// Before the item's extra data is written over its stored row: the row as it was read
// (its colour, and its remarks when they were read), or the item's save is refused as a
// changed row is; locked until the save ends. The extra data's record is dropped: what is
// written becomes known at its next read.
void CheckExtraRow(vix::opf::TFBQuery& query, TBOGraafikuItem& item, TBOGrItemExtraData& extra, TBOID uid,
                   const QString& extraTable) {
  vix::fb::Statement& st = query.Prepare(QStringLiteral("SELECT BkColor, Markused FROM ") + extraTable +
                                         QStringLiteral(" WHERE GrItem = :GIID WITH LOCK"));
  st.setInt(u"GIID", uid);
  query.CheckReadRow(st, extra, 0, item);
}

}  // namespace

void WriteItemRows(vix::opf::TFBQuery& query, TBOGraafikuItem& item, TBOID uid, bool inserted,
                   const QString& codesTable, const QString& extraTable) {
  WriteCodeRows(query, codesTable, QStringLiteral("GrItem"), uid, item.GetItemAnalyytika().get(), inserted);

  if (const auto& extra = item.ExtraData()) {
    const std::int32_t color = extra->BkColor();  // loads a stored object
    if (extra->ReadRow().Known()) CheckExtraRow(query, item, *extra, uid, extraTable);
    const QString markused = extra->Markused();
    // Stored extra data read for its colour alone holds no remarks: empty remarks then
    // say nothing while the item's flags tell of stored ones, which stay as they are.
    // Remarks the program cleared have cleared that flag.
    const bool remarksKnown = extra->GetState() == vix::opf::boNew || extra->LoadMarkused() || !markused.isEmpty() ||
                              !(item.Flags() & gifMarkused);
    vix::fb::Statement& ext = query.Prepare(
        QStringLiteral("UPDATE OR INSERT INTO ") + extraTable +
        (remarksKnown ? QStringLiteral(" (GrItem,BkColor,ImgIdx,Markused)VALUES(:GIID, :Color, :IIdx, :Markus)")
                      : QStringLiteral(" (GrItem,BkColor,ImgIdx)VALUES(:GIID, :Color, :IIdx)")));
    ext.setInt(u"GIID", uid);
    ext.setInt(u"Color", color);
    ext.setInt(u"IIdx", -1);
    if (remarksKnown) {
      if (markused.isEmpty())
        ext.setNull(u"Markus");
      else
        ext.setBlob(u"Markus", markused.toUtf8());
    }
    ext.execute();
  }
  if (query.Current()) query.Current()->close();
}

}  // namespace qor
