// The schedule manager's saves and deletes of absences: the database procedures
// SalvestaPuudumine and KustutaPuudumine write the record together with its whole-day
// schedule items in the operation's one transaction, a save that replaces schedule items
// deleting them first in the same transaction.
#include "dm/absencerows.h"
#include "dm/itemrows.h"
#include "dm/managers.h"
#include "model/ids.h"
#include "model/puudumised.h"
#include "opf/dm.h"
#include "opf/errors.h"
#include "opf/firebird/fbdm.h"
#include "opf/firebird/fbquery.h"
#include "opf/guid.h"

namespace qor {

using namespace vix::opf;

void TBOMGraafikFBUIB::PublishPuudumineMethods() {
  Methods().Publish(QStringLiteral("SaveTBOPuhkus"),
                    [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { SavePuudumine(bo, info); });
  Methods().Publish(QStringLiteral("SaveTBOHaigusleht"),
                    [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { SavePuudumine(bo, info); });
  Methods().Publish(QStringLiteral("DeleteTBOPuhkus"),
                    [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { DeletePuudumine(bo, info); });
  Methods().Publish(QStringLiteral("DeleteTBOHaigusleht"),
                    [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { DeletePuudumine(bo, info); });
}

void TBOMGraafikFBUIB::SavePuudumine(const IPersistentBO& bo, TOPFBOInfoRec& info) {
  auto puudumine = std::dynamic_pointer_cast<TBasePuudumineBO>(bo);
  if (!puudumine) throw EOPFError(QStringLiteral("SalvestaPuudumine: %1 ei ole puudumine").arg(bo->ClassName()));
  const IBOList<TBOGraafikuItem>& replaced = puudumine->ReplacedItems();
  TOPFBOInfoRec* items = replaced ? &Service().InfoOf(BOClassGUID(cid::IBOGraafikuItem)) : nullptr;
  TFBSaved saved;
  saved.Deleted = replaced;
  TFBQuery::Write(Database(), [&](TFBQuery& q) {
    q.CheckStoredRow(info, *bo);  // the procedure writes the row
    if (items) DeleteStored(q, items->Table, replaced);
    const vix::TBOID id = SalvestaPuudumine(q, *puudumine);
    if (bo->GetID() == 0) q.GiveIdentity(*bo, id);
  });
  if (items) saved.Apply(*items->Cache);
}

void TBOMGraafikFBUIB::DeletePuudumine(const IPersistentBO& bo, TOPFBOInfoRec&) {
  auto puudumine = std::dynamic_pointer_cast<TBasePuudumineBO>(bo);
  if (!puudumine) throw EOPFError(QStringLiteral("KustutaPuudumine: %1 ei ole puudumine").arg(bo->ClassName()));
  TFBQuery::Write(Database(), [&](TFBQuery& q) { KustutaPuudumine(PrepareKustutaPuudumine(q), *puudumine); });
}

}  // namespace qor
