// The schedule manager's operations on saved month plans: one annex's month of a plan,
// lists of items saved into a plan, imported items saved into the importer's plan, and
// the states of a contract's plan months.
#include <algorithm>
#include <functional>
#include <map>
#include <optional>

#include "dm/errors.h"
#include "dm/itemrows.h"
#include "dm/managers.h"
#include "fb/statement.h"
#include "lib/intdate.h"
#include "lib/months.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/tooajaanal.h"
#include "opf/errors.h"
#include "opf/firebird/fbbind.h"
#include "opf/firebird/fbdm.h"
#include "opf/firebird/fbquery.h"
#include "opf/progress.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/grimportinfo.h"
#include "schedule/grplaanitems.h"
#include "schedule/grsavelist.h"

namespace qor {

using namespace vix::opf;
using vix::TBOID;

namespace {

const QString kPlanMonthSQL = QStringLiteral(
    "SELECT UID,Parent,Kuupaev,Tooliik,Tasuliik,Allyksus,AlgMinut,Kestus,Flags FROM "
    "ListSnapshotItems(:SSName, :Year, :Month, :LepLisa)");
const QString kPlanAnalSQL = QStringLiteral("SELECT AnalKood FROM TAB_GrSSGrAnal WHERE GrItem = :GID");
const QString kLiveAnalSQL = QStringLiteral("SELECT AnalKood FROM TAB_GrAnalyytika WHERE GrItem = :GID");
// Whether ListSnapshotItems answers the plan's month with the live schedule's rows: the
// plan is confirmed (state 0) and no later plan of the month is changed (state 1), as the
// database resolves it (SYS_PlaanAllikas).
const QString kPlanShowsLiveSQL = QStringLiteral(
    "SELECT COUNT(*) FROM TAB_GrSnapshot S JOIN TAB_ToolepLisa L ON L.Tooleping = S.Tooleping "
    "WHERE L.UID = :LepLisa AND S.Name = :SSName AND S.Aasta = :Year AND S.Kuu = :Month AND S.Olek = 0 "
    "AND NOT EXISTS (SELECT 1 FROM TAB_GrSnapshot N WHERE N.Tooleping = S.Tooleping AND N.Aasta = S.Aasta "
    "AND N.Kuu = S.Kuu AND N.Olek = 1 AND N.UID <> S.UID "
    "AND (N.Loodud > S.Loodud OR (N.Loodud = S.Loodud AND N.UID > S.UID)))");
const QString kPlanRowSQL = QStringLiteral(
    "UPDATE OR INSERT INTO TAB_GrSnapshot (Name,Aasta,Kuu,Tooleping,Olek,Loodud) "
    "VALUES(:Name,:Aasta,:Kuu,:Tooleping,:Olek,CURRENT_TIMESTAMP) MATCHING(Name,Aasta,Kuu,Tooleping) RETURNING UID");

// Upserts the plan's month row of the contract (none: NULL) as stand-alone (the stored
// ordinal of gsoStandalone) and answers its UID.
TBOID UpsertPlanRow(TFBQuery& query, TBOID plan, std::optional<TBOID> contract, int aasta, int kuu) {
  vix::fb::Statement& row = query.Prepare(kPlanRowSQL);
  row.setInt(u"Name", plan);
  row.setInt(u"Olek", gsoStandalone);
  row.setInt(u"Aasta", aasta);
  row.setInt(u"Kuu", kuu);
  if (contract)
    row.setInt(u"Tooleping", *contract);
  else
    row.setNull(u"Tooleping");
  row.execute();
  const TBOID uid = row.asInt(0);
  row.close();
  return uid;
}

// Deletes the rows of the stored items of `items` from the plan's rows of the contract
// (none: of no contract), kChunk identities per statement, in the caller's transaction: a
// row of another plan or contract, or a live item's identity that some plan row happens
// to have too, is left alone.
void DeletePlanItems(TFBQuery& query, TBOID plan, std::optional<TBOID> contract,
                     const IBOList<TBOGraafikuItem>& items) {
  if (!items) return;
  std::vector<TBOID> ids;
  for (int i = 0; i < items->GetCount(); ++i)
    if (const TBOID id = items->GetItem(i)->GetID(); id != 0) ids.push_back(id);
  for (size_t from = 0; from < ids.size(); from += kChunk) {
    vix::fb::Statement& st =
        query.Prepare(QStringLiteral("DELETE FROM TAB_GrSSGraafik WHERE UID IN(") +
                      JoinIDs(ids, from, std::min(ids.size(), from + kChunk)) +
                      QStringLiteral(") AND GrSShot IN(SELECT UID FROM TAB_GrSnapshot WHERE Name = :Name AND ") +
                      (contract ? QStringLiteral("Tooleping = :Tooleping)") : QStringLiteral("Tooleping IS NULL)")));
    st.setInt(u"Name", plan);
    if (contract) st.setInt(u"Tooleping", *contract);
    st.execute();
  }
}

void SetRef(vix::fb::Statement& st, int i, const IPersistentBO& bo) {
  if (bo)
    st.setInt(i, bo->GetID());
  else
    st.setNull(i);
}

// Binds the plan item statement of class 12 from an item of either class: the plan row
// and the parent are given, the rest are the properties both classes share.
void BindPlanItem(vix::fb::Statement& st, TBOGraafikuItem& item, TBOID uid, TBOID planUID, TBOID parentID) {
  for (int i = 0; i < st.paramCount(); ++i) {
    const QString name = st.paramName(i).toUpper();
    if (name == u"SNAPSHOT") {
      st.setInt(i, planUID);
    } else if (name == u"PARENT") {
      if (parentID != 0)
        st.setInt(i, parentID);
      else
        st.setNull(i);
    } else if (name == u"ID") {
      st.setInt(i, uid);
    } else if (name == u"TOOLIIK") {
      SetRef(st, i, item.Tooliik());
    } else if (name == u"TASULIIK") {
      SetRef(st, i, item.Tasuliik());
    } else if (name == u"ALLYKSUS") {
      SetRef(st, i, item.Allyksus());
    } else if (name == u"ALGMINUT") {
      st.setInt(i, item.AlgMinut());
    } else if (name == u"KESTUS") {
      st.setInt(i, item.Kestus());
    } else if (name == u"KUUPAEV") {
      if (item.Kuupaev() == vix::NoDate)
        st.setNull(i);
      else
        st.setInt(i, item.Kuupaev());
    } else {
      throw EOPFError(QStringLiteral("Objekti \"%1\" parameeter \"%2\" ei ole kaardistatud väli!")
                          .arg(item.ClassName(), st.paramName(i)));
    }
  }
}

}  // namespace

void TBOMGraafikFBUIB::PublishPlanMethods() {
  Methods().Publish(QStringLiteral("LoadTBOPlaanGrItemExtraData"),
                    [this](const IPersistentBO& bo, TOPFBOInfoRec& info) { LoadTBOGrItemExtraData(bo, info); });
}

// -- Plan month load -------------------------------------------------------------------------

void TBOMGraafikFBUIB::LoadPlaaniKuuGraafik(TLepingulisaGrPlaanItems& items) {
  TFBQuery::Read(Database(), vix::fb::TrMode::ReadOnlySnapshot, {},
                 [&](TFBQuery& q) { LoadPlaaniKuuGraafikIn(q, items); });
}

void TBOMGraafikFBUIB::LoadPlaaniKuuGraafikIn(TFBQuery& q, TLepingulisaGrPlaanItems& items) {
  const IBOToolepinguLisa annex = items.Annex();
  if (!annex) throw EOPFError(QStringLiteral("Kuu graafikul puudub lepingulisa"));
  const auto bind = [&](vix::fb::Statement& st) {
    st.setInt(u"SSName", items.PlanName() ? items.PlanName()->GetID() : 0);
    st.setInt(u"Year", items.Aasta());
    st.setInt(u"Month", items.Kuu());
    st.setInt(u"LepLisa", annex->GetID());
  };
  // Live rows are live items (class 8): under plan identities they would meet, and on a
  // save overwrite, unrelated plan items of the same UID.
  vix::fb::Statement& showsLive = q.Prepare(kPlanShowsLiveSQL);
  bind(showsLive);
  const bool live = showsLive.fetch() && showsLive.asInt(0) > 0;
  showsLive.close();
  vix::fb::Statement& anal = q.Prepare(live ? kLiveAnalSQL : kPlanAnalSQL);
  vix::fb::Statement& st = q.Prepare(kPlanMonthSQL);
  bind(st);
  BuildMonthTrees(st, anal, !live, [&](const vix::fb::Statement&, std::vector<TLepingulisaKuuGrItems*>& lists) {
    lists.push_back(&items);
  });
  items.UpdateKellTagasi();
}

// -- Plan saves ------------------------------------------------------------------------------

TBOID TBOMGraafikFBUIB::SavePlaaniItemTree(TBOGraafikuItem& item, TBOID planUID, TFBQuery& query, TOPFBOInfoRec& info,
                                           TBOID parentID, std::vector<IPersistentBO>& created) {
  // A live item is copied into the plan: it keeps its own identity.
  const bool isPlanItem = dynamic_cast<TBOPlaneeringuItem*>(&item) != nullptr;
  TBOID uid = isPlanItem ? item.GetID() : 0;
  const TBOState state = item.GetState();
  if (uid == 0 || state == boNew || state == boChanged || state == boSaving) {
    const bool inserted = uid == 0;
    const TFBQuery::TRow row = query.PrepareRow(info, inserted);
    vix::fb::Statement& st = row.St;
    BindPlanItem(st, item, uid, planUID, parentID);
    query.ExecuteRow(row, item);
    if (inserted) uid = st.asInt(0);

    WriteItemRows(query, item, uid, inserted, QStringLiteral("TAB_GrSSGrAnal"), QStringLiteral("TAB_GrSSGrExtData"));
  }
  for (int i = 0; i < item.ChildCount(); ++i) SavePlaaniItemTree(*item.GetChild(i), planUID, query, info, uid, created);
  if (isPlanItem && item.GetID() == 0) {
    query.GiveIdentity(item, uid);
    created.push_back(item.SharedThis());
  }
  return uid;
}

void TBOMGraafikFBUIB::SavePlaaniKuuGraafik(const IAnyBOList& items, const IBOSnapshotName& plan,
                                            IProgressIndicator* /*progress*/) {
  const int count = items ? items->GetCount() : 0;
  auto* changes = dynamic_cast<IGraafikuMuudatused*>(items.get());
  IBOList<TBOGraafikuItem> deleted = changes ? changes->GetKustutatavad() : nullptr;
  std::shared_ptr<TBOGraafikuItem> first;
  if (count > 0)
    first = AsItem(items->GetItem(0));
  else if (deleted && deleted->GetCount() > 0)
    first = deleted->GetItem(0);
  if (!first) return;
  if (!plan) throw EOPFError(QStringLiteral("Planeeringu nimi peab olema määratud"));

  const IBOTooleping leping = first->Tooleping();
  std::vector<std::shared_ptr<TBOGraafikuItem>> list;
  for (int i = 0; i < count; ++i) {
    auto item = AsItem(items->GetItem(i));
    if (!item) throw EOPFError(QStringLiteral("%1 ei ole graafiku item").arg(items->GetItem(i)->ClassName()));
    // The plan rows take the items: they must all be of one contract.
    if (BOsDiffer(std::static_pointer_cast<TBaseBO>(item->Tooleping()), std::static_pointer_cast<TBaseBO>(leping)))
      throw EOPFError(
          QStringLiteral("Planeeringusse salvestatakse ühe töölepingu graafik (%1)").arg(item->GetCaption()));
    list.push_back(item);
  }

  TOPFBOInfoRec& info = *Service().GetInfo(BOClassGUID(cid::IBOPlaneeringuItem));
  TFBSaved saved;  // written: the changed plan items of the trees
  saved.Deleted = deleted;
  std::function<void(const std::shared_ptr<TBOGraafikuItem>&)> collect = [&](const auto& item) {
    if (item->GetState() == boChanged && dynamic_cast<TBOPlaneeringuItem*>(item.get())) saved.Written.push_back(item);
    for (int i = 0; i < item->ChildCount(); ++i) collect(item->GetChild(i));
  };
  for (const auto& item : list) collect(item);
  TFBQuery::Write(Database(), [&](TFBQuery& q) {
    // The plan's month row of each month the items fall in, upserted once (a list of
    // deletions alone: the month of the first one).
    std::map<int, TBOID> planRows;
    const auto planRow = [&](vix::TIntDate day) {
      const int month = vix::lib::MonthNumber(day);
      auto found = planRows.find(month);
      if (found == planRows.end()) {
        int aasta = 0, kuu = 0;
        vix::lib::YearMonthOfNumber(month, aasta, kuu);
        found = planRows
                    .emplace(month, UpsertPlanRow(q, plan->GetID(),
                                                  leping ? std::optional(leping->GetID()) : std::nullopt, aasta, kuu))
                    .first;
      }
      return found->second;
    };
    if (list.empty()) planRow(first->Kuupaev());
    for (const auto& item : list) planRow(item->Kuupaev());

    DeletePlanItems(q, plan->GetID(), leping ? std::optional(leping->GetID()) : std::nullopt, deleted);
    for (const auto& item : list) SavePlaaniItemTree(*item, planRow(item->Kuupaev()), q, info, 0, saved.Created);
  });
  saved.Apply(*info.Cache);
}

void TBOMGraafikFBUIB::SaveImportPlaaniItems(const IGraafikImportInfo& importer, IProgressIndicator* progress) {
  TOPFBOInfoRec& info = *Service().GetInfo(BOClassGUID(importer.GetItemClassID()));
  const IBOSnapshotName plan = importer.GetPlanName();
  const IBOList<TBOGraafikuItem> items = importer.GetItems();
  const int count = items ? items->GetCount() : 0;
  if (count > 0 && !plan) throw EOPFError(QStringLiteral("Planeeringu nimi peab olema määratud"));
  // Plan rows of this import by (contract, month number): each is upserted once, in this
  // transaction, so later items of the month find it here.
  std::map<std::pair<TBOID, int>, TBOID> plans;
  TFBSaved saved;
  std::vector<std::pair<IBOTooleping, int>> months;  // (contract, month number) upserted
  TFBQuery::Write(Database(), [&](TFBQuery& q) {
    if (progress) progress->SetStepCount(count);
    for (int i = 0; i < count; ++i) {
      const auto item = items->GetItem(i);
      const IBOTooleping leping = item->Tooleping();
      const int month = vix::lib::MonthNumber(item->Kuupaev());
      const TBOID lepingID = leping ? leping->GetID() : 0;
      auto found = plans.find({lepingID, month});
      if (found == plans.end()) {
        const TBOID planUID = UpsertPlanRow(q, plan->GetID(), lepingID, vix::lib::YearOf(item->Kuupaev()),
                                            vix::lib::MonthOf(item->Kuupaev()));
        found = plans.emplace(std::pair{lepingID, month}, planUID).first;
        months.emplace_back(leping, month);
      }
      SavePlaaniItemTree(*item, found->second, q, info, 0, saved.Created);
      if (progress) progress->Step();
    }
  });
  saved.Apply(*info.Cache);
  for (const auto& [leping, month] : months) {
    int aasta = 0, kuu = 0;
    vix::lib::YearMonthOfNumber(month, aasta, kuu);
    if (leping) leping->ResetKuu(aasta, kuu);
  }
}

}  // namespace qor

namespace qor {

namespace {

// Binds the plan name, contract and month parameters shared by the plan-state statements.
void BindPlanMonth(vix::fb::Statement& st, TBOID plan, TBOID contract, int aasta, int kuu) {
  st.setInt(u"Plaan", plan);
  st.setInt(u"Tooleping", contract);
  st.setInt(u"Aasta", aasta);
  st.setInt(u"Kuu", kuu);
}

}  // namespace

TKuuPlaaniOlek TBOMGraafikFBUIB::GetGrPlaanOlek(TFBQuery& query, TBOID plan, TBOID contract, int aasta, int kuu) {
  bool kinnitatud = false, salvestatud = false;
  vix::fb::Statement& st = query.PrepareKept(
      QStringLiteral("SELECT Kinnitatud, Salvestatud FROM GetGrSnapshotOlek(:Plaan, :Tooleping, :Aasta, :Kuu)"));
  BindPlanMonth(st, plan, contract, aasta, kuu);
  if (st.fetch()) {
    kinnitatud = st.asText(0) == u"T";
    salvestatud = st.asText(1) == u"T";
  }
  st.close();
  if (!kinnitatud) return kpoKinnitamata;
  return salvestatud ? kpoMuudetud : kpoKinnitatud;
}

TKuuPlaaniOlek TBOMGraafikFBUIB::GetGrPlaanOlek(TBOID plan, TBOID contract, int aasta, int kuu) {
  TKuuPlaaniOlek olek = kpoKinnitamata;
  TFBQuery::Read(Database(), vix::fb::TrMode::ReadOnlySnapshot, {},
                 [&](TFBQuery& q) { olek = GetGrPlaanOlek(q, plan, contract, aasta, kuu); });
  return olek;
}

std::vector<TKuuPlaaniOlek> TBOMGraafikFBUIB::GetGrPlaanOlekud(TBOID plan, const std::vector<TBOID>& contracts,
                                                               int firstMonth, int lastMonth) {
  const int span = std::max(lastMonth - firstMonth + 1, 0);
  // GetGrSnapshotOlek's answer without a plan row
  std::vector<TKuuPlaaniOlek> states(contracts.size() * static_cast<size_t>(span), kpoKinnitamata);
  if (contracts.empty() || span == 0) return states;
  // The places of each contract (one may be asked twice), by identity.
  std::vector<std::pair<TBOID, size_t>> order;
  for (size_t k = 0; k < contracts.size(); ++k) order.emplace_back(contracts[k], k);
  std::sort(order.begin(), order.end());
  int firstYear = 0, lastYear = 0, kuu = 0;
  vix::lib::YearMonthOfNumber(firstMonth, firstYear, kuu);
  vix::lib::YearMonthOfNumber(lastMonth, lastYear, kuu);
  TFBQuery::Read(Database(), vix::fb::TrMode::ReadOnly, {}, [&](TFBQuery& q) {
    for (size_t from = 0, to = 0; from < order.size(); from = to) {
      to = NearbyRunEnd(order, from, [](const auto& entry) { return entry.first; });
      vix::fb::Statement& st = q.PrepareKept(QStringLiteral(
          "SELECT Tooleping, Aasta, Kuu, Olek FROM TAB_GrSnapshot WHERE Name = :Plaan AND Tooleping BETWEEN :LO AND "
          ":HI AND Aasta BETWEEN :Y1 AND :Y2"));
      st.setInt(u"Plaan", plan);
      st.setInt(u"LO", order[from].first);
      st.setInt(u"HI", order[to - 1].first);
      st.setInt(u"Y1", firstYear);
      st.setInt(u"Y2", lastYear);
      while (st.fetch()) {
        const int m = vix::lib::MonthNumber(st.asInt(1), st.asInt(2));
        if (m < firstMonth || m > lastMonth || st.isNull(3)) continue;
        // as GetGrPlaanOlek reads GetGrSnapshotOlek's flags of the stored state
        const int olek = st.asInt(3);
        const TKuuPlaaniOlek state = olek == 1 ? kpoMuudetud : olek == 0 ? kpoKinnitatud : kpoKinnitamata;
        const TBOID contract = st.asInt(0);
        for (auto it =
                 std::lower_bound(order.begin() + static_cast<std::ptrdiff_t>(from),
                                  order.begin() + static_cast<std::ptrdiff_t>(to), std::pair(contract, size_t{0}));
             it != order.begin() + static_cast<std::ptrdiff_t>(to) && it->first == contract; ++it)
          states[it->second * static_cast<size_t>(span) + static_cast<size_t>(m - firstMonth)] = state;
      }
    }
  });
  return states;
}

void TBOMGraafikFBUIB::SetGrPlaanOlek(TFBQuery& query, TBOID plan, TBOID contract, int aasta, int kuu,
                                      TKuuPlaaniMuutus operation) {
  const bool taasta = operation == kpmTaasta;
  vix::fb::Statement& st = query.Prepare(
      taasta ? QStringLiteral("EXECUTE PROCEDURE RestoreSnapshot(:Tooleping, :Plaan, :Aasta, :Kuu, 'T')")
             : QStringLiteral("EXECUTE PROCEDURE SetGrSnapshotOlek(:Plaan, :Tooleping, :Aasta, :Kuu, :Olek)"));
  BindPlanMonth(st, plan, contract, aasta, kuu);
  if (!taasta) st.setText(u"Olek", operation == kpmKinnita ? QStringLiteral("T") : QStringLiteral("F"));
  st.execute();
}

void TBOMGraafikFBUIB::SetGrPlaanOlek(TBOID plan, TBOID contract, int aasta, int kuu, TKuuPlaaniMuutus operation) {
  if (operation != kpmTyhista && operation != kpmKinnita && operation != kpmTaasta)
    throw EOPFError(QStringLiteral("Tundmatu planeeringu oleku muutmine: ") +
                    QString::number(static_cast<int>(operation)));
  try {
    TFBQuery::Write(Database(), [&](TFBQuery& q) { SetGrPlaanOlek(q, plan, contract, aasta, kuu, operation); });
  } catch (EQOROPFPlaaniOlekError& e) {
    // A refusal of the plan's own state says it all: no statement text.
    e.setMessage(e.exceptionText());
    throw;
  }
}

void TBOMGraafikFBUIB::MaterialiseeriGr(TBOID plan, TBOID contract, int aasta, int kuu) {
  TFBQuery::Write(Database(), [&](TFBQuery& q) { UpsertPlanRow(q, plan, contract, aasta, kuu); });
}

}  // namespace qor
