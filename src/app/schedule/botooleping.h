#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "model/bofwd.h"
#include "model/enums.h"
#include "opf/bolist.h"
#include "opf/persistentbo.h"
#include "schedule/graafikugaobjekt.h"
#include "schedule/grhooks.h"

namespace vix::opf {
template <class T>
class TChildsBOList;
}

// Employment contracts.
namespace qor {

class ITootajaFilterMatcher;

// An employment contract (class 2) of a person from Alates to Kuni (NoDate: open-ended),
// with its external code and door code. The person owns its contracts and is held without
// a count. The contract owns its annexes (a child list ordered by Alates, saved with the
// contract).
class TBOTooleping : public vix::opf::TBasePersistentBO,
                     public vix::opf::IOwnedBO,
                     public vix::opf::IOwnerBO,
                     public IGraafikuLeping,
                     public IIsikuLeping,
                     public IGraafikugaObjekt {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TWeakRefField<TBOIsik> Isik{this};
  vix::opf::TDayField Alates{this};
  vix::opf::TDayField Kuni{this};
  vix::opf::TTextField Kood{this};
  vix::opf::TTextField Uksekood{this};

  // The owner is Isik; setting it stores without loading or marking.
  vix::opf::IBaseBO GetOwner() override;
  void SetOwner(const vix::opf::IBaseBO& owner) override;
  vix::opf::IBaseBO Clone() override;

  // The annexes once they were asked for (nullptr before: nothing of them to save).
  std::shared_ptr<vix::opf::IChildsBOList> GetChildList() override;
  void ChildChanged() override { Modified(); }

  // The annexes ordered by Alates, read on first request (a new contract starts with an
  // empty list) and again after Refresh. Database errors pass on.
  vix::opf::IBOList<TBOToolepinguLisa> GetLisad();
  // Whether the annex list was read (or made) since the last load.
  bool HasLisad() const { return lisad_ != nullptr; }
  // The bulk loaders' way in: `list` (a child list of this contract's annexes, filled
  // without telling the contract) becomes the annex list when none was read yet.
  void AdoptLisad(const std::shared_ptr<vix::opf::TChildsBOList<TBOToolepinguLisa>>& list) {
    if (!lisad_) lisad_ = list;
  }
  IBOToolepinguLisa GetLisa(int index);
  int LisadeArv();
  // The last annex valid on the date; nullptr when none.
  IBOToolepinguLisa GetLisaKuupaeval(vix::TIntDate kuupaev) override;

  // Kood, " kehtib alates dd.mm.yyyy" and " kuni dd.mm.yyyy" when Kuni is set.
  QString GetCaption() override;
  // Findings: the person, Alates (without it nothing more is checked), an annex starting
  // earlier, schedule items dated before Alates, Kuni before Alates, an annex ending later
  // or open-ended while the contract ends.
  bool IsValid(vix::opf::IBOValidityInfoList& errors) override;
  // A new contract refreshes its stored person after the save (the person reads its
  // contracts again).
  void Save() override;

  // coltLepAlates, coltLepKuni, coltLepKood and coltUksekood for the fields that differ.
  TToolepinguAndmevaljad GetErinevused(const IBOTooleping& other);
  // The annex rules over the contract's Alates and Kuni.
  bool IsValidOn(vix::TIntDate kuupaev) override;
  bool CoversMonth(int aasta, int kuu);
  bool OverlapsRange(vix::TIntDate alates, vix::TIntDate kuni) override;

  // The overtime period that contains aasta/kuu, taken from the annex that accounts for
  // the month (annexes with nhmPeatatud skipped); NoDate for both when none does.
  void GetYleHPerioodiPiirid(int aasta, int kuu, vix::TIntDate& alates, vix::TIntDate& kuni) override;
  // The period of the date's month from the annex valid on the date; NoDate for both
  // when none is.
  void GetYleHPerioodiPiiridKuupaeval(vix::TIntDate kuupaev, vix::TIntDate& alates, vix::TIntDate& kuni);

  // A schedule change of a month or a day: drops the vacation balance kept, empties the
  // month caches of every annex that covers the month / is valid on the day and has the
  // loaded saved plans of the (day's) month read again (changed ones keep their edits).
  void ResetKuu(int aasta, int kuu) override;
  void ResetPaev(vix::TIntDate kuupaev) override;
  void ResetPaevaLisatasud(vix::TIntDate kuupaev) override;

  // Calls `f` (annex, c1, c2) for each annex, in list order, that overlaps the range
  // clipped to the contract (c1 = max(alates, Alates), c2 = min(kuni, Kuni when set));
  // nothing when the clipped range is empty.
  void ForEachLisa(vix::TIntDate alates, vix::TIntDate kuni,
                   const std::function<void(const IBOToolepinguLisa&, vix::TIntDate, vix::TIntDate)>& f);
  // The items reaching the day in the plan's schedule, from the first annex valid on
  // it; nullptr when none.
  vix::opf::IBOList<TBOGraafikuItem> GetPaevaGraafik(vix::TIntDate kuupaev, const IBOSnapshotName& plan);
  // The top-level items dated on the day in the plan's schedule (nullptr: the live one),
  // from the first annex valid on it; nullptr when none (a night shift of the day before
  // is not among them).
  vix::opf::IBOList<TBOGraafikuItem> GetPaevaItems(vix::TIntDate kuupaev, const IBOSnapshotName& plan);
  // The live items of the annexes overlapping the range (see ForEachLisa), each annex's
  // list appended in annex order; nullptr when none.
  vix::opf::IBOList<TBOGraafikuItem> GetGraafik(vix::TIntDate alates, vix::TIntDate kuni,
                                                ITootajaFilterMatcher* matcher) override;
  // True when no live item overlaps kuupaev + algMinut for kestus minutes (the items of
  // every day the time reaches, so a time past midnight meets the next day's items).
  bool IsAegVaba(vix::TIntDate kuupaev, std::int32_t algMinut, std::int32_t kestus) override;
  // Whether `item` may stand in the plan's schedule of this contract: every other item
  // overlapping it (of the day, or of the days it spans when it runs past midnight) is a
  // forbidden overlap, except a work item (tlToo, tlVahetus) of the day before that ends
  // on the other's day against an absence (tlPuhkus, tlHaigus, tlPeatatud), either way
  // round. True when no forbidden overlap is met; `conflicting` is the overlapping item
  // last met (the forbidden one after False), nullptr when none. Against a saved plan the
  // plan's items are met (none where the contract saved no such plan).
  bool IsItemVaba(const IBOGraafikuItem& item, const IBOSnapshotName& plan, IBOGraafikuItem& conflicting) override;

  // Saves a schedule change list: the items to write and the stored items to delete, in
  // one transaction of the data manager's month-schedule save. Nothing happens when both
  // are empty (a list of deletions alone is saved). Items of another contract are given
  // this one first. After the save every month of the written and of the deleted items is
  // reset (and the next month for an item of a month's last day running past midnight).
  // A generated schedule given as `items` keeps its regime: it is recorded with the save.
  // A failing save passes on and resets nothing; EOPFError when the data manager saves no
  // month schedules.
  void SaveGraafik(const vix::opf::IBOList<TBOGraafikuItem>& items,
                   const vix::opf::IBOList<TBOGraafikuItem>& kustutatud = nullptr);

  // Saves the items into the plan's months, in one transaction (nullptr and the plan of
  // identity 2: the live schedule, as SaveGraafik does): items without a contract get
  // this one; a change list (IGraafikuMuudatused) deletes its delete list's items in the
  // same save, which for a saved plan must be the plan's own stored items (see
  // GetMaterialiseeritudGraafik); an item of another contract, to write or to delete,
  // refuses the whole list with EBOError "Listis peavad kõik elemendid olema sama
  // töölepingu omad!\r\n" + the caption, before anything is written. After the save every
  // month of the written and deleted items is reset. Nothing happens for a list without
  // items and deletions.
  void SavePlaaniGraafik(const vix::opf::IBOList<TBOGraafikuItem>& items, const IBOSnapshotName& plan);
  // Makes the plan's months of alates..kuni clipped to the contract stand-alone (each
  // keeps the items it shows now as its own; a month without the plan gets an empty
  // stand-alone one), resets those months and answers the plan's items of the range from
  // the annexes overlapping it; nullptr when none. For nullptr and the plan of identity
  // 2 the live items, nothing stored.
  vix::opf::IBOList<TBOGraafikuItem> GetMaterialiseeritudGraafik(const IBOSnapshotName& plan, vix::TIntDate alates,
                                                                 vix::TIntDate kuni);
  // The contract's saved plans of the month, newest (Loodud) first; nullptr when none.
  // RefreshKuuPlaanid has the loaded ones read again.
  vix::opf::IBOList<TBOGraafikuSnapshot> GetKuuPlaanid(int aasta, int kuu);
  void RefreshKuuPlaanid(int aasta, int kuu);
  // RefreshKuuPlaanid of many contracts (nullptr and new ones skipped) in one query.
  static void RefreshKuuPlaanid(const std::vector<IBOTooleping>& lepingud, int aasta, int kuu);
  // The state of the plan's month (nullptr: the current plan, identity 1), read from the
  // database on every call: kpoKinnitamata, kpoKinnitatud or kpoMuudetud.
  TKuuPlaaniOlek GetKuuPlaaniOlek(int aasta, int kuu, const IBOSnapshotName& plan);
  // Changes the plan's month (nullptr: the current plan): kpmTyhista removes the
  // confirmation, kpmKinnita confirms the month as it stands, kpmTaasta puts the plan's
  // month back as the live schedule (its shifts replace the live ones; absences follow
  // their records); then ResetKuu. Other values raise EOPFError; database refusals pass
  // on and reset nothing.
  void SetKuuPlaaniOlek(TKuuPlaaniMuutus muutus, int aasta, int kuu, const IBOSnapshotName& plan);
  // The fixed norm of kuupaev..kuni through the annex valid on kuupaev; vix::Exception
  // "Puudub kehtiv lepingulisa kuupäeval <d. mmmm yyyy>" when none is.
  void SetNormH(vix::TIntDate kuupaev, vix::TIntDate kuni, int normH);
  // The fixed norms of the annexes counting by nhmFix or nhmFixGraafik that meet the range
  // clipped to the contract, in annex and date order; nullptr when none.
  vix::opf::IBOList<TBONormHMaarang> GetNormtundideMaarangud(vix::TIntDate alates, vix::TIntDate kuni);
  // The template-schedule continuation dated last on or before kuupaev; nullptr when none.
  IBOToolepinguReziim GetReziim(vix::TIntDate kuupaev);
  // A new list of the extra pays dated in the range (clipped to the contract and to each
  // overlapping annex), in annex and month order, each kept when `matcher` (may be
  // nullptr) accepts it; an empty list when none.
  vix::opf::IBOList<TBOLisatasu> GetLisatasud(vix::TIntDate alates, vix::TIntDate kuni, ITootajaFilterMatcher* matcher);
  // The person's vacation (for an item of class tlPuhkus) or sick leave (tlHaigus) whose
  // period contains the item's day; nullptr otherwise.
  IPuudumine GetPuudumine(const IBOGraafikuItem& item);
  // The last vacation balance computed, kept until a schedule change of the contract
  // (ResetKuu, ResetPaev) or ClearData.
  IPuhkuseSaldo GetPuhkuseSaldoCache() const { return puhkuseSaldoCache_; }
  void SetPuhkuseSaldoCache(const IPuhkuseSaldo& saldo) {
    puhkuseSaldoCache_ = saldo;
    puhkuseSaldoAlus_ = {};
  }
  // Drops the kept balance and the kept balances of 31 December (ResetKuu, ResetPaev and
  // ClearData call it).
  void ResetPuhkuseSaldod();

  // -- Schedule questions (lisatunnid.cpp), answered by the annexes that overlap the
  // range clipped to the contract (ForEachLisa), in list order.
  // The first non-nullptr annex answer, the further ones added into it.
  ITootunnid GetTootunnid(vix::TIntDate alates, vix::TIntDate kuni, ITootajaFilterMatcher* matcher) override;
  ITootunnid GetTooluusiTunnid(vix::TIntDate alates, vix::TIntDate kuni) override;
  ITootunnid GetPyhadeTunnid(vix::TIntDate alates, vix::TIntDate kuni, ITootajaFilterMatcher* matcher) override;
  ITootunnid GetPlaneeritudTunnid(vix::TIntDate alates, vix::TIntDate kuni, ITootajaFilterMatcher* matcher) override;
  // The first overlapping annex's norm, then the sum with each further annex's; nullptr
  // when no annex overlaps.
  INormtunnid GetNormtooaeg(vix::TIntDate alates, vix::TIntDate kuni) override;
  // The annexes' counts added up.
  int CountGrItems(int kind, vix::TIntDate alates, vix::TIntDate kuni, ITootajaFilterMatcher* matcher) override;
  // The first non-nullptr annex answer, the further ones merged into it.
  ILisatasudeSumma GetLisatatasudeSumma(vix::TIntDate alates, vix::TIntDate kuni,
                                        ITootajaFilterMatcher* matcher) override;
  // The annexes' money added up.
  vix::Currency GetLisatatasudRahas(vix::TIntDate alates, vix::TIntDate kuni, ITootajaFilterMatcher* matcher);
  // The contract itself for nullptr and the live-schedule plan; for another plan a new plan
  // view (TToolepinguGraafikuSnapshot, grsnapshot.h) with the plan range alates..kuni.
  IGraafikugaObjektPtr GetGraafikugaObjekt(const IBOSnapshotName& plan, vix::TIntDate alates,
                                           vix::TIntDate kuni) override;
  IPerioodiSummad GetPerioodiSummad(vix::TIntDate alates, vix::TIntDate kuni) override;
  // -- Overtime (yletunnid.cpp)
  // The overtime of alates..kuni clipped to the contract against `norm`: the norm is
  // counted down through the overlapping annexes in order (CountdownMinutes over the
  // items without an overtime pay type); the rest as the annex's GetYletunnid, with the
  // contract's downtime and overtime-pay-type hours. A TPerioodiYletundideInfo of the
  // clipped range; nullptr for an empty range or without a norm.
  IYletunnid GetYletunnid(vix::TIntDate alates, vix::TIntDate kuni, const INormtunnid& norm) override;
  // GetYletunnid over the overtime period containing aasta/kuu (GetYleHPerioodiPiirid)
  // against the contract's norm of the period; nullptr when no annex accounts for the
  // month.
  IPerioodiYletunnid GetPerioodiYletunnid(int aasta, int kuu) override;
  // -- The vacation balance (puhkusesaldoarvutus.cpp)
  // The balance on kuupaev; nullptr outside the validity. It starts from the person's
  // latest recorded balance dated this year on or before kuupaev (the days from its date
  // on are counted), else, for a contract that began before this year, from this
  // contract's balance on 31 December of the year before (computed the same way, one
  // year at a time), else from 0 at Alates. Each annex that is not suspended
  // (nhmPeatatud) adds its method's PuhkusePaevi for its counted days (days less its
  // norm-reducing items) over the days of kuupaev's year (365 or 366), in 1/10000 days
  // rounded half to even, less one day for every vacation item: the items the condition
  // of calculated variable 102 accepts. The answer is kept in PuhkuseSaldoCache and
  // given again for the same date, and the balances of 31 December met on the way are
  // kept for later questions, each while the person's latest recorded balance on or
  // before its date is still the same record with the same date and days; a schedule
  // change drops them all (ResetPuhkuseSaldod). Raises when variable 102 is missing (the data
  // manager's load error), has no condition, or its condition cannot be had yet
  // (CalcVarFilter, calcvarfilter.h); database errors pass on.
  IPuhkuseSaldo GetPuhkuseSaldo(vix::TIntDate kuupaev) override;
  // -- Combination trees (kombinatsioonid.cpp)
  // Every overlapping annex adds its schedule items / extra pays of the range into one
  // root (`root`, else the root the first annex makes with `levels`), which is then
  // normalised once; nullptr when no root was given and no annex overlaps.
  IAnalyytikaKombinatsioonidPtr GetAnalyytikaKombinatsioonid(vix::TIntDate alates, vix::TIntDate kuni,
                                                             const TOrderOfGrAnalyysLevels& levels,
                                                             const IAnalyytikaKombinatsioonidPtr& root) override;
  IAnalyytikaKombinatsioonidPtr GetLisatasuKombinatsioonid(vix::TIntDate alates, vix::TIntDate kuni,
                                                           const TOrderOfGrAnalyysLevels& levels,
                                                           const IAnalyytikaKombinatsioonidPtr& root) override;

 protected:
  void ClearData() override;

 private:
  // The lists `ask` answers for the annexes of ForEachLisa, the first one with the further
  // ones appended to it; nullptr when none answers.
  vix::opf::IBOList<TBOGraafikuItem> JoinLisadeItems(
      vix::TIntDate alates, vix::TIntDate kuni,
      const std::function<vix::opf::IBOList<TBOGraafikuItem>(const IBOToolepinguLisa&, vix::TIntDate, vix::TIntDate)>&
          ask);

  std::shared_ptr<vix::opf::TChildsBOList<TBOToolepinguLisa>> lisad_;
  IPuhkuseSaldo puhkuseSaldoCache_;
  // What a kept balance was computed from: the person's latest recorded balance on or
  // before its date (identity 0 when none), its date and days. A kept balance answers
  // again only while the person's records give the same.
  struct TSaldoAlus {
    vix::TBOID id = 0;
    vix::TIntDate kuupaev = vix::NoDate;
    vix::Currency saldo;
    friend bool operator==(const TSaldoAlus&, const TSaldoAlus&) = default;
  };
  TSaldoAlus puhkuseSaldoAlus_;
  // The balances of 31 December computed on the way back through the years, by date.
  std::map<vix::TIntDate, std::pair<IPuhkuseSaldo, TSaldoAlus>> aastaLopuSaldod_;
};

}  // namespace qor
