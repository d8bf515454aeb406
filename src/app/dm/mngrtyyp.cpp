// The schedule manager's own loads and saves of typical days and template schedules: the
// items' and extra pays' analytics codes in their link tables, and an owner saved with the
// trees of its items (removed items of every level deleted) in one transaction.
#include <functional>
#include <vector>

#include "dm/itemrows.h"
#include "dm/managers.h"
#include "fb/statement.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/tooajaanal.h"
#include "opf/childlist.h"
#include "opf/errors.h"
#include "opf/firebird/fbbind.h"
#include "opf/firebird/fbdm.h"
#include "opf/firebird/fbquery.h"
#include "schedule/botyypgr.h"
#include "schedule/botyyppaev.h"

namespace qor {

using namespace vix::opf;
using vix::TBOID;

namespace {

// How the items of one owner class are written: their class record, the link table of
// their codes, the parameter naming the owner, and their held child lists.
struct TItemRows {
  // A reference, so the record must outlive this struct; it supplies both the table for deletes
  // and the prepared item rows.
  TOPFBOInfoRec& Info;
  QString CodesTable;
  QString CodesColumn;
  QString OwnerParam;
  // Stays 0 until writeOwnerWithItems has written the owner's row. Items bind this value, so none
  // may be written earlier.
  TBOID Owner = 0;
  // May return null, which ends the walk down that branch.
  std::function<IAnyBOList(TBaseTooajaItemBO&)> HeldChildren;
};

// Gives items and extra pays one way to reach their codes. Null means the object is of neither
// kind, and the published load methods then read the row alone.
std::shared_ptr<TTooHItemAnalyytika> codesOf(TBasePersistentBO& bo) {
  if (auto* item = dynamic_cast<TBaseTooajaItemBO*>(&bo)) return item->GetItemAnalyytika();
  if (auto* pay = dynamic_cast<TBaseLisatasuBO*>(&bo)) return pay->Analyytika();
  return nullptr;
}

// Replaces the owner's link rows with `codes`.
void replaceCodes(TFBQuery& q, const QString& table, const QString& column, TBOID uid,
                  const std::shared_ptr<TTooHItemAnalyytika>& codes) {
  vix::fb::Statement& clear =
      q.Prepare(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE(") + column + QStringLiteral(" = :O)"));
  clear.setInt(u"O", uid);
  clear.execute();
  // This check follows the delete on purpose: a null or empty list still clears the stored links.
  if (!codes || codes->GetCount() == 0) return;
  vix::fb::Statement& ins =
      q.Prepare(QStringLiteral("INSERT INTO ") + table + u'(' + column + QStringLiteral(", AnalKood) VALUES(:O, :AK)"));
  for (int i = 0; i < codes->GetCount(); ++i) {
    ins.setInt(u"O", uid);
    ins.setInt(u"AK", codes->GetItem(i)->GetID());
    ins.execute();
  }
}

// Deletes the rows of the stored objects of `list` from `table` and notes them in `gone`.
void deleteRows(TFBQuery& q, const QString& table, const IAnyBOList& list, TBOList& gone) {
  std::vector<TBOID> ids;
  // A null list counts as empty. An object with identity 0 was never stored, so it has no row to
  // delete and is not reported in the deleted list either.
  for (int i = 0; list && i < list->GetCount(); ++i)
    if (auto p = std::dynamic_pointer_cast<TBasePersistentBO>(list->GetItem(i)); p && p->GetID() != 0) {
      ids.push_back(p->GetID());
      gone.AddBO(p);
    }
  // The IN list is split so that no statement names more than kChunk identities; an empty list
  // runs no statement.
  for (std::size_t from = 0; from < ids.size(); from += kChunk)
    q.Prepare(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE UID IN(") +
              JoinIDs(ids, from, std::min(ids.size(), from + kChunk)) + u')')
        .execute();
}

// The removed items of every held child list below `item`.
void deleteRemovedBelow(TFBQuery& q, const TItemRows& rows, TBaseTooajaItemBO& item, TBOList& gone) {
  // Null both when the item has no held list and when that list does not track removals; either
  // way there is nothing to delete below it.
  const auto children = std::dynamic_pointer_cast<IChildsBOList>(rows.HeldChildren(item));
  if (!children) return;
  deleteRows(q, rows.Info.Table, children->GetDeletedList(), gone);
  for (int i = 0; i < children->GetCount(); ++i)
    deleteRemovedBelow(q, rows, *std::static_pointer_cast<TBaseTooajaItemBO>(children->GetChild(i)), gone);
}

// Writes the item when it is new or changed (Parent := parentID when not 0, the owner's
// identity into OwnerParam) with its codes, then its held children. A new item takes its
// UID after its children, so nothing reads it back while its row is uncommitted.
TBOID writeTree(TFBQuery& q, const TItemRows& rows, TBaseTooajaItemBO& item, TBOID parentID, TFBSaved& saved) {
  TBOID uid = item.GetID();
  const TBOState state = item.GetState();
  // An unchanged stored item skips only its own row and codes. Its children are still visited
  // below, because a change deeper in the tree does not show in this item's state.
  if (uid == 0 || state == boNew || state == boChanged) {
    const bool inserted = uid == 0;
    const TFBQuery::TRow row = q.PrepareRow(rows.Info, inserted);
    BindProperties(row.St, row.Fields, item);
    // A top-level shift arrives with parentID 0, so its Parent stays as BindProperties set it.
    // This and the owner parameter must be set after BindProperties, or the item's own values
    // would overwrite them.
    if (parentID != 0) row.St.setInt(u"Parent", parentID);
    row.St.setInt(rows.OwnerParam, rows.Owner);
    q.ExecuteRow(row, item);
    // The insert returns the new UID as its first column; an update keeps the identity the item
    // already had.
    if (inserted) uid = row.St.asInt(0);
    replaceCodes(q, rows.CodesTable, rows.CodesColumn, uid, item.GetItemAnalyytika());
    if (!inserted) saved.Written.push_back(item.SharedThis());
  }
  // Children receive the local uid, as a new item's GetID() is still 0 here. If a new shift is
  // inserted as 41, its child is written with Parent = 41 before the shift itself learns that
  // number.
  if (const IAnyBOList children = rows.HeldChildren(item))
    for (int i = 0; i < children->GetCount(); ++i)
      writeTree(q, rows, *std::static_pointer_cast<TBaseTooajaItemBO>(children->GetItem(i)), uid, saved);
  // True just for the items inserted above. They go to Created here, while updated ones went to
  // Written, so no item is listed twice.
  if (item.GetID() == 0) {
    q.GiveIdentity(item, uid);
    saved.Created.push_back(item.SharedThis());
  }
  return uid;
}

// The owner's row, then its shift list: removed items of every level deleted, every
// shift's tree written.
void writeOwnerWithItems(TFBQuery& q, TOPFBOInfoRec& info, TBasePersistentBO& owner,
                         const std::shared_ptr<IChildsBOList>& shifts, TItemRows& rows, TFBSaved& saved,
                         TBOList& gone) {
  const bool isNew = owner.GetID() == 0;
  const TBOID uid = WriteObjectRow(q, info, owner);
  // Unlike the items, the owner takes its identity straight after its row, before anything below
  // it is written.
  if (isNew) q.GiveIdentity(owner, uid);
  // Set before the null check because SaveTBOTyyppaev reads rows.Owner for its extra pays even
  // when there is no shift list.
  rows.Owner = uid;
  if (!shifts) return;
  // Removals at every level finish before the first tree is written, which is why the shifts are
  // walked in two separate loops.
  deleteRows(q, rows.Info.Table, shifts->GetDeletedList(), gone);
  for (int i = 0; i < shifts->GetCount(); ++i)
    deleteRemovedBelow(q, rows, *std::static_pointer_cast<TBaseTooajaItemBO>(shifts->GetChild(i)), gone);
  for (int i = 0; i < shifts->GetCount(); ++i)
    writeTree(q, rows, *std::static_pointer_cast<TBaseTooajaItemBO>(shifts->GetChild(i)), 0, saved);
}

}  // namespace

void TBOMGraafikFBUIB::PublishTyypMethods() {
  // Builds a load method for one link table. The names are captured by value, since the method is
  // called long after this function's arguments are gone.
  const auto withCodes = [this](const QString& table, const QString& column) -> TOPFBOMethod {
    return [this, table, column](const IPersistentBO& bo, TOPFBOInfoRec& info) {
      TFBQuery::Read(Database(), [&](TFBQuery& q) {
        LoadRow(q, bo, info);
        if (auto codes = codesOf(*bo)) ReadCodeRows(q, Service(), table, column, bo->GetID(), *codes);
      });
    };
  };
  Methods().Publish(QStringLiteral("LoadTBOTyyppaevaItem"),
                    withCodes(QStringLiteral("TAB_TyyppaevaAnal"), QStringLiteral("TyypPToo")));
  Methods().Publish(QStringLiteral("LoadTBOTyypgraafikuItem"),
                    withCodes(QStringLiteral("TAB_TyypGrAnal"), QStringLiteral("TyypGrToo")));
  Methods().Publish(QStringLiteral("LoadTBOTyyppaevaLisatasu"),
                    withCodes(QStringLiteral("TAB_TyyppaevaLisatasuAnal"), QStringLiteral("Lisatasu")));
  Methods().Publish(QStringLiteral("SaveTBOTyyppaev"),
                    [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { SaveTBOTyyppaev(bo, info); });
  Methods().Publish(QStringLiteral("SaveTBOTyypgraafik"),
                    [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { SaveTBOTyypgraafik(bo, info); });
}

void TBOMGraafikFBUIB::SaveTBOTyyppaev(const IPersistentBO& bo, TOPFBOInfoRec& info) {
  auto day = std::dynamic_pointer_cast<TBOTyyppaev>(bo);
  if (!day) throw EOPFError(QStringLiteral("SaveTBOTyyppaev: %1 ei ole tüüppäev").arg(bo->ClassName()));
  TOPFBOInfoRec& itemInfo = Service().InfoOf(BOClassGUID(cid::IBOTyyppaevaItem));
  TOPFBOInfoRec& payInfo = Service().InfoOf(BOClassGUID(cid::IBOTyyppaevaLisatasu));
  TItemRows rows{itemInfo,
                 QStringLiteral("TAB_TyyppaevaAnal"),
                 QStringLiteral("TyypPToo"),
                 QStringLiteral("Tyyppaev"),
                 0,
                 [](TBaseTooajaItemBO& item) {
                   auto* own = dynamic_cast<TBOTyyppaevaItem*>(&item);
                   // The null list for an item of another class makes the tree functions stop at
                   // that item.
                   return own ? own->HeldChildren() : IAnyBOList();
                 }};
  TFBSaved items, pays;
  // Both lists must exist before the write, which dereferences them to collect the removed
  // objects.
  items.Deleted = std::make_shared<TBaseBOList<TBOTyyppaevaItem>>();
  pays.Deleted = std::make_shared<TBaseBOList<TBOTyyppaevaLisatasu>>();
  // The day, its shifts, their codes and the extra pays share one Write block, so an error in any
  // of them ends the whole save.
  TFBQuery::Write(Database(), [&](TFBQuery& q) {
    writeOwnerWithItems(q, info, *day, day->HeldVahetused(), rows, items, *items.Deleted);
    const auto lisatasud = day->HeldLisatasud();
    // Returns from the lambda alone; the cache updates after the write still run.
    if (!lisatasud) return;
    deleteRows(q, payInfo.Table, lisatasud->GetDeletedList(), *pays.Deleted);
    // Extra pays are written on every save whatever their state, unlike items. The state only
    // decides what is reported: a new pay goes to Created, a changed one to Written and an
    // unchanged one to neither.
    for (int i = 0; i < lisatasud->GetCount(); ++i) {
      const IBOTyyppaevaLisatasu pay = lisatasud->GetItem(i);
      const bool isNew = pay->GetID() == 0;
      const TBOState state = pay->GetState();
      const TFBQuery::TRow row = q.PrepareRow(payInfo, isNew);
      BindProperties(row.St, row.Fields, *pay);
      // Bound after the properties so that the pay points to the saved day, including a day that
      // got its identity moments ago.
      row.St.setInt(u"Tyyppaev", rows.Owner);
      q.ExecuteRow(row, *pay);
      const TBOID uid = isNew ? row.St.asInt(0) : pay->GetID();
      replaceCodes(q, QStringLiteral("TAB_TyyppaevaLisatasuAnal"), QStringLiteral("Lisatasu"), uid, pay->Analyytika());
      if (isNew) {
        q.GiveIdentity(*pay, uid);
        pays.Created.push_back(pay);
      } else if (state == boChanged) {
        pays.Written.push_back(pay);
      }
    }
  });
  // Reached only when Write returns normally; if it throws, neither cache is told of rows that
  // were not saved.
  items.Apply(*itemInfo.Cache);
  pays.Apply(*payInfo.Cache);
}

void TBOMGraafikFBUIB::SaveTBOTyypgraafik(const IPersistentBO& bo, TOPFBOInfoRec& info) {
  auto template_ = std::dynamic_pointer_cast<TBOTyypgraafik>(bo);
  if (!template_) throw EOPFError(QStringLiteral("SaveTBOTyypgraafik: %1 ei ole tüüpgraafik").arg(bo->ClassName()));
  TOPFBOInfoRec& itemInfo = Service().InfoOf(BOClassGUID(cid::IBOTyypgraafikuItem));
  // The field order follows TItemRows. The 0 is a placeholder for the owner, filled in once the
  // template's row is written.
  TItemRows rows{itemInfo,
                 QStringLiteral("TAB_TyypGrAnal"),
                 QStringLiteral("TyypGrToo"),
                 QStringLiteral("Tyypgraafik"),
                 0,
                 [](TBaseTooajaItemBO& item) {
                   auto* own = dynamic_cast<TBOTyypgraafikuItem*>(&item);
                   return own ? own->HeldChildren() : IAnyBOList();
                 }};
  TFBSaved items;
  items.Deleted = std::make_shared<TBaseBOList<TBOTyypgraafikuItem>>();
  TFBQuery::Write(Database(), [&](TFBQuery& q) {
    // The same path as for typical days, with the template's own list and link table; there is no
    // second list to write after it.
    writeOwnerWithItems(q, info, *template_, template_->HeldPaevad(), rows, items, *items.Deleted);
  });
  // The item cache is updated after the write block, so it learns of created, written and deleted
  // items together.
  items.Apply(*itemInfo.Cache);
}

}  // namespace qor
