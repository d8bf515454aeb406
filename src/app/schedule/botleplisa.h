#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "model/bofwd.h"
#include "model/enums.h"
#include "opf/bolist.h"
#include "opf/persistentbo.h"
#include "schedule/graafikugaobjekt.h"

// Contract annexes.
namespace qor {

class TLepingulisaKuuGrItems;
using ILepingulisaKuuGraafik = std::shared_ptr<TLepingulisaKuuGrItems>;
class ITootajaFilterMatcher;
class TNormHMaarangud;

// A contract annex (class 3): position, subunit, restrictions, methods, norm day (minutes;
// for the fixed-norm methods the month's norm), load (Koormus, 1 = full time), overtime
// period (months) and its first month, valid from Alates to Kuni. The contract owns its
// annexes and is held without a count.
class TBOToolepinguLisa : public vix::opf::TBasePersistentBO, public vix::opf::IOwnedBO, public IGraafikugaObjekt {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }
  TBOToolepinguLisa();
  ~TBOToolepinguLisa() override;

  vix::opf::TWeakRefField<TBOTooleping> Tooleping{this};
  vix::opf::TTextField Kood{this};
  vix::opf::TRefField<TBOAmet> Amet{this};
  vix::opf::TRefField<TBOAllyksus> Allyksus{this};
  vix::opf::TRefField<TBOPiirangud> Piirangud{this};
  vix::opf::TRefField<TBOTootundideMeetod> TooHMeetod{this};
  vix::opf::TRefField<TBONormtundideMeetod> NormHMeetod{this};
  vix::opf::TField<std::int32_t> NormpaevaH{this, 0};
  vix::opf::TField<vix::Currency> Koormus{this};
  vix::opf::TField<std::int32_t> YleHPeriood{this, 0};
  vix::opf::TField<std::int32_t> YleHPerAlgkuu{this, 0};
  vix::opf::TDayField Alates{this};
  vix::opf::TDayField Kuni{this};

  // The owner is Tooleping; setting it stores without loading or marking.
  vix::opf::IBaseBO GetOwner() override;
  void SetOwner(const vix::opf::IBaseBO& owner) override;
  // A new annex with the same contract, references, dates and numbers.
  vix::opf::IBaseBO Clone() override;

  // "[Kood] " when set, position and subunit names each followed by ", ", the load and the
  // norm day ("1/8:00"), " kehtib alates dd.mm.yyyy" and " kuni dd.mm.yyyy" when Kuni is set.
  QString GetCaption() override;
  // Findings in the order: contract, dates, dates against the contract and the contract's
  // other annexes (kind 3 with the overlapping annex as source), the subunit's period of
  // use, methods, load, norm day, overtime period and its first month.
  bool IsValid(vix::opf::IBOValidityInfoList& errors) override;
  // A new annex refreshes its contract after the save (the contract reads its annexes
  // again); a stored one empties its month cache. A refused save changes nothing.
  void Save() override;

  // The members of TToolepinguAndmevali whose values differ from `other`'s (references
  // differ when exactly one is nullptr or they are not the same object).
  TToolepinguAndmevaljad GetErinevused(const IBOToolepinguLisa& other);

  // Alates <= kuupaev and (Kuni open or kuupaev <= Kuni).
  bool IsValidOn(vix::TIntDate kuupaev);
  // The month lies from Alates's month on and, when Kuni is set, up to Kuni's month.
  bool CoversMonth(int aasta, int kuu);
  // alates >= Alates and, when Kuni is set, alates and kuni <= Kuni.
  bool CoversRange(vix::TIntDate alates, vix::TIntDate kuni);
  // Whether alates..kuni (either end may be NoDate: open) overlaps the validity.
  bool OverlapsRange(vix::TIntDate alates, vix::TIntDate kuni);

  // The nearest annexes of the contract starting before / after this one (the contract
  // keeps them ordered by Alates); nullptr without a contract or such an annex.
  IBOToolepinguLisa GetEelmineLisa();
  IBOToolepinguLisa GetJargmineLisa();

  // Clips alates..kuni to the validity (an empty result, kuni < alates, is the caller's
  // to see) and answers the day-part ownership flags for it (kgf*, kuugraafik.h):
  // KuuluvuseFlags of the work-hours method's TooajaKuuluvus (an annex without the method
  // counts as thkTapne), without kgfEelnev at a start that follows an annex of another
  // kind, and at an end that no annex of the same kind continues: thkTapne without
  // kgfLopuni, thkLopp without kgfLopuni and with kgfYleKeskoo.
  void ClipPeriod(vix::TIntDate& alates, vix::TIntDate& kuni, std::uint8_t& flags);

  // The overtime period of this annex alone that contains aasta/kuu, from the first day
  // of its first month to the last day of its last month. Periods of 2, 3, 4, 6 and 12
  // months are aligned to the year by YleHPerAlgkuu, the other lengths count from the
  // month YleHPerAlgkuu - 1 months after Alates's month. With YleHPeriood outside 1..12
  // (or, for the counted lengths, without Alates) alates and kuni are left as they are.
  void ArvutaYleHPeriood(int aasta, int kuu, vix::TIntDate& alates, vix::TIntDate& kuni);
  // Whether the periods of `other` do not continue this annex's periods.
  bool ErinebYleHPeriood(const IBOToolepinguLisa& other);
  // The overtime period containing aasta/kuu joined across the neighbouring annexes that
  // continue the same periods; NoDate for both when the annex has no period.
  void GetYleHPerioodiPiirid(int aasta, int kuu, vix::TIntDate& alates, vix::TIntDate& kuni) override;

  // Whether one of the person's vacations, else one of the sick leaves, overlaps
  // alates..kuni clipped to the validity. Reads both lists from the database.
  bool HasPuudumine(vix::TIntDate alates, vix::TIntDate kuni);

  // -- The month cache (lisacache.cpp)
  // The annex keeps the live month schedules, the months' extra pays and their state in a
  // window of 3 x YleHPeriood months that starts one overtime period before the period of
  // the month first asked for (not before Alates's month, not past Kuni's month). An
  // annex without a usable period (YleHPeriood outside 1..12, or a counted period without
  // Alates) keeps a window of the month asked for alone. A covered month outside the
  // window moves the window there, dropping every cached month; a month the annex does
  // not cover answers nullptr and keeps the cache. Years outside 1900..2100 answer
  // nullptr. A request rebuilds the window at most once: when the rebuilt window still
  // misses the month, the month is loaded without the cache.
  //
  // The cache is the annex's own: it is dropped by ResetCache(0, 0), by ClearData (a
  // Refresh, and so the data manager's cache sweep) and after saving a stored annex. The
  // month schedules hold the annex without a count.
  //
  // Beside the window the annex keeps the months of its last read-ahead (ReadAhead) that
  // the window does not hold: a question over a range of months reads the range once, and
  // so do the questions after it over the same range (an overtime against the norm of the
  // same months), however the window lies. The next read-ahead keeps those of its own
  // range and drops the others; a moved window takes over the months it holds; the resets
  // below drop them as they drop the window's.

  // Has the live months alates..kuni of the annexes (those each annex covers) and, with
  // `plaaniOlekud`, their current-plan states read where neither the window nor the
  // read-ahead months hold them: the months together (TLepingulisaKuuGrItems::
  // CreateForAnnexMonths, one statement per run of contracts), the states together (one
  // statement per chunk of contracts),
  // kept in the window where it holds them, else as the annex's read-ahead months. The
  // questions over a range call it first; month views and reports call it for all their
  // annexes before they ask each one. Database errors pass on and leave the months unread.
  static void ReadAhead(const std::vector<IBOToolepinguLisa>& annexes, vix::TIntDate alates, vix::TIntDate kuni,
                        bool plaaniOlekud = true);
  // ReadAhead of this annex alone for a range of several months; a range inside one month
  // is read as its questions ask it.
  void ReadAheadRange(vix::TIntDate alates, vix::TIntDate kuni, bool plaaniOlekud);

  // The live month schedule; nullptr when the annex does not cover the month. Database
  // errors pass on and leave the month uncached.
  ILepingulisaKuuGraafik GetKuuGraafik(int aasta, int kuu);
  // The month schedule of a plan: nullptr or the plan of identity 2 give the live month;
  // for another plan name the month of the contract's newest saved plan of that name
  // (GetKuuPlaanid), kept in the month cache; nullptr when the contract saved no such
  // plan for the month (also kept, so the plans are not read again for it) or the annex
  // does not cover it.
  ILepingulisaKuuGraafik GetPlaaniKuuGraafik(int aasta, int kuu, const IBOSnapshotName& plan);
  // The month schedules of many annexes (month views, sums over a filter's annexes,
  // reports), in the annexes' order, each what GetPlaaniKuuGraafik answers for it. The
  // live months not cached yet are loaded together (TLepingulisaKuuGrItems::
  // CreateForMonths: a few statements in one read-only transaction) and kept in each
  // annex's month cache as GetKuuGraafik keeps them; a cached month keeps its object.
  // Another plan's months likewise: the contracts keeping a month of the plan found by one
  // filter over the plan rows; the months of changed and stand-alone plans read together,
  // confirmed plans resolved as TBOGraafikuSnapshot::GetSnapshotKuuGraafik resolves them;
  // kept as GetPlaaniKuuGraafik keeps them, and the missing plan remembered. Database errors pass on and leave the
  // months of the failed load uncached.
  static std::vector<ILepingulisaKuuGraafik> GetKuuGraafikud(const std::vector<IBOToolepinguLisa>& annexes, int aasta,
                                                             int kuu, const IBOSnapshotName& plan = nullptr);
  // The months a computation over many annexes will read, read for all of them before it
  // asks each one: for each month of `months` (vix::lib::MonthNumber), in the given order,
  // GetKuuGraafikud of the annexes for `plan` (the order matters: an annex's window keeps
  // a few months, so a far month read early would be dropped again by a later one); with
  // `lisatasud` also the months' extra pays (GetKuuLisatasud of the list); then the work
  // types and pay types the months' items use (BulkLoadUsedRegisters), and the fixed norms
  // of the annexes counting them (LoadNormHMaarangud). A few statements per month whatever
  // the number of annexes; database errors pass on.
  static void LoadMonthsTogether(const std::vector<IBOToolepinguLisa>& annexes, const std::vector<int>& months,
                                 const IBOSnapshotName& plan, bool lisatasud);
  // The same for several plans (nullptr: the live schedule): each month read for each plan
  // in turn, its extra pays once; the registers and the fixed norms once for them all.
  static void LoadMonthsOfPlansTogether(const std::vector<IBOToolepinguLisa>& annexes, const std::vector<int>& months,
                                        const std::vector<IBOSnapshotName>& plans, bool lisatasud);
  // The contract's extra pays of the month inside the validity, loaded once per cached
  // month (an empty list when none); nullptr when the annex does not cover the month.
  vix::opf::IBOList<TBOLisatasu> GetKuuLisatasud(int aasta, int kuu);
  // GetKuuLisatasud of many annexes, in their order: the months not cached yet are read by
  // one filter over the annexes' contracts and the month (identities in chunks of at most
  // 1000, one statement), split per annex by its validity and kept as GetKuuLisatasud keeps
  // them, so that later questions answer from the cache.
  static std::vector<vix::opf::IBOList<TBOLisatasu>> GetKuuLisatasud(const std::vector<IBOToolepinguLisa>& annexes,
                                                                     int aasta, int kuu);
  // The extra pays dated kuupaev, in the month list's order; nullptr when none, when the
  // norm-hours method is nhmPeatatud or the annex is not valid on the day.
  vix::opf::IBOList<TBOLisatasu> GetPaevaLisatasud(vix::TIntDate kuupaev);

  // The state of the plan's month (the contract's GetKuuPlaaniOlek), kept in the month
  // cache for nullptr and the plan of identity 1 (the current plan). Other plans ask the
  // contract every time. kpoPuudub when the annex does not cover the month.
  TKuuPlaaniOlek GetKuuPlaaniOlek(int aasta, int kuu, const IBOSnapshotName& plan);
  // The month schedule of the current plan (identity 1).
  ILepingulisaKuuGraafik GetJooksvaPlaaniKuuGraafik(int aasta, int kuu);
  // GetGraafik's range rule over the plan's month schedules (nullptr and the plan of
  // identity 2: the live ones); nullptr when kuni < alates or nothing is found.
  vix::opf::IBOList<TBOGraafikuItem> GetPlaaniGraafik(const IBOSnapshotName& plan, vix::TIntDate alates,
                                                      vix::TIntDate kuni, ITootajaFilterMatcher* matcher);

  // The fixed norms of the annex, read on first request and kept until SetNormH,
  // ClearData or the annex's first save. Raises as TNormHMaarangud::Create does for a method that is not fixed.
  std::shared_ptr<TNormHMaarangud> GetNormHMaarangud();
  // GetNormHMaarangud of many annexes read together: of the stored annexes counting a fixed
  // norm that keep none yet, the assignments are read by one filter (identities in chunks
  // of at most 1000) and kept as GetNormHMaarangud keeps them. Others are left alone.
  static void LoadNormHMaarangud(const std::vector<IBOToolepinguLisa>& annexes);
  // Stores the fixed norm of alates..kuni (TNormHMaarangud::SetNormH) and drops the kept
  // norms. vix::Exception "Lepingulisa ei kethi etteantud kuupäevade vahemikus (dd.mm.yyyy
  // .. dd.mm.yyyy)" unless the annex covers the range.
  void SetNormH(vix::TIntDate alates, vix::TIntDate kuni, int normH);
  // Whether the annex's norm-hours method is nhmPeatatud (the contract is suspended).
  bool IsPeatatud();
  // The norm of one day in minutes: 0 for nhmPeatatud, an unknown method or none; for
  // nhmFix and nhmFixGraafik the month's norm (NormpaevaH) divided by the method's
  // working days of alates..kuni, rounded half to even (0 without working days); the
  // others NormpaevaH.
  int GetPaevaNorm(vix::TIntDate alates, vix::TIntDate kuni);

  // Minutes of the day in the plan's month schedule counted under `flags` (from
  // ClipPeriod) by `matcher` (nullptr: SharedTootunnidFilter); 0 when there is no month.
  int GetPaevaMinutid(vix::TIntDate kuupaev, std::uint8_t flags, ITootajaFilterMatcher* matcher,
                      const IBOSnapshotName& plan);
  // A new list of the live items: for alates == kuni the roots reaching that day, else
  // the roots dated alates..kuni month by month, each kept when `matcher` (may be nullptr)
  // accepts it; a range of several months is read ahead first (without plan states). Not
  // clipped to the validity; nullptr when empty.
  vix::opf::IBOList<TBOGraafikuItem> GetGraafik(vix::TIntDate alates, vix::TIntDate kuni,
                                                ITootajaFilterMatcher* matcher) override;
  // Every root of the live month; nullptr when the annex does not cover the month. A
  // month outside 1..12 raises vix::Exception "Vigane kuu index: <kuu>".
  vix::opf::IBOList<TBOGraafikuItem> GetKuuItemid(int aasta, int kuu);
  // The roots dated kuupaev / the roots reaching kuupaev in the plan's month; nullptr when
  // none, when the method is nhmPeatatud or the annex is not valid on the day.
  vix::opf::IBOList<TBOGraafikuItem> GetPaevaItemid(vix::TIntDate kuupaev, const IBOSnapshotName& plan);
  vix::opf::IBOList<TBOGraafikuItem> GetGraafikuPaev(vix::TIntDate kuupaev, const IBOSnapshotName& plan);
  // GetPaevaItemid (exact) or GetGraafikuPaev of the current plan (identity 1).
  vix::opf::IBOList<TBOGraafikuItem> GetJooksvaPlaaniPaev(vix::TIntDate kuupaev, bool exact);
  // Deletes every item of the live month, the last first (each item resets its days).
  void DeleteKuuGraafik(int aasta, int kuu);

  // Invalidation; none of them moves the window. ResetKuu empties the month schedule, the
  // saved plans' months (and the plans found missing) and the plan state of the month,
  // ResetPaev those of the day's month and, on the last day of a month, of the next month
  // too (a shift may run into it); the Lisatasud resets drop a month's extra pays only.
  // ResetCache drops the whole cache (the read-ahead months too) and, for a year in
  // 1900..2100 and a month in 1..12,
  // lays the window out around that month and has the contract's loaded plans of that
  // month read again (ResetCache(0, 0) only drops). The contract's ResetKuu and ResetPaev
  // refresh its plans of the month once for all annexes.
  void ResetKuu(int aasta, int kuu);
  void ResetPaev(vix::TIntDate kuupaev) override;
  void ResetKuuLisatasud(int aasta, int kuu);
  void ResetPaevaLisatasud(vix::TIntDate kuupaev);
  void ResetCache(int aasta, int kuu);

  // What the cache holds, for the windows' status and the tests: the window as its first
  // month number (vix::lib::MonthNumber) and length (false when there is no window), and
  // whether the live schedule / the extra pays of a month are held.
  bool GetCacheWindow(int& firstMonth, int& length) const;
  bool IsKuuCached(int aasta, int kuu) const;
  bool IsKuuLisatasudCached(int aasta, int kuu) const;

  // -- Schedule questions (lisatunnid.cpp)
  // Each clips the range to the validity (ClipPeriod; the extra pays by the dates alone)
  // and walks it month by month over the live month schedules: nullptr (0 for the counts
  // and the money) when the clipped range is empty. The default matcher of the hour
  // counts is SharedTootunnidFilter; extra pays are all taken without a matcher.
  // Worked minutes by the hour kinds of the work-hours method; nullptr when no month
  // answers any.
  ITootunnid GetTootunnid(vix::TIntDate alates, vix::TIntDate kuni, ITootajaFilterMatcher* matcher) override;
  // GetTootunnid of the downtime work types (SharedTooluusFilter).
  ITootunnid GetTooluusiTunnid(vix::TIntDate alates, vix::TIntDate kuni) override;
  // The months' CountItems, CountRootItems or CountItemDays (kind 0, 1, 2) added up.
  int CountGrItems(int kind, vix::TIntDate alates, vix::TIntDate kuni, ITootajaFilterMatcher* matcher) override;
  // The month lists' extra pays dated in the range that the matcher's extra-pay test
  // accepts, summed by kind (an empty object when none).
  ILisatasudeSumma GetLisatatasudeSumma(vix::TIntDate alates, vix::TIntDate kuni,
                                        ITootajaFilterMatcher* matcher) override;
  // The money of the same extra pays.
  vix::Currency GetLisatatasudRahas(vix::TIntDate alates, vix::TIntDate kuni, ITootajaFilterMatcher* matcher);
  // Calls `f` with the same extra pays, month by month in list order; false when the
  // clipped range is empty.
  bool ForEachLisatasu(vix::TIntDate alates, vix::TIntDate kuni, ITootajaFilterMatcher* matcher,
                       const std::function<void(const IBOLisatasu&)>& f);
  // The annex itself for nullptr and the live-schedule plan; for another plan a new plan
  // view (TLepingulisaGraafikuSnapshot, grsnapshot.h) with the plan range alates..kuni.
  IGraafikugaObjektPtr GetGraafikugaObjekt(const IBOSnapshotName& plan, vix::TIntDate alates,
                                           vix::TIntDate kuni) override;

  // -- Overtime (yletunnid.cpp)
  // Uses up `remaining` (minutes of norm) on the minutes `matcher` accepts (nullptr: the
  // work type gives hours) in time order over the live month schedules of alates..kuni
  // clipped to the validity, each month part counted under its own ownership flags
  // (ClipPeriod of the part). Answers by hour kind the minutes after the norm was used
  // up, nullptr when none; what is not used up stays in `remaining`.
  ITootunnid CountdownMinutes(std::uint32_t& remaining, vix::TIntDate alates, vix::TIntDate kuni,
                              ITootajaFilterMatcher* matcher);
  // The same over the plan's month schedules (GetPlaaniKuuGraafik; months without one
  // are skipped).
  ITootunnid CountdownMinutesSnapshot(std::uint32_t& remaining, vix::TIntDate alates, vix::TIntDate kuni,
                                      ITootajaFilterMatcher* matcher, const IBOSnapshotName& plan);
  // The moment (TDateTime) at which `remaining` runs out over the live month schedules of
  // alates..kuni clipped to the validity, every month counted under `flags`; NoDate when
  // it does not run out within the range.
  vix::TDateTime FindZeroPoint(std::uint32_t& remaining, vix::TIntDate alates, vix::TIntDate kuni, std::uint8_t flags,
                               ITootajaFilterMatcher* matcher);
  // The sums over the annex's contract (nullptr without a contract).
  IPerioodiSummad GetPerioodiSummad(vix::TIntDate alates, vix::TIntDate kuni) override;
  // The contract's answers (nullptr without a contract).
  IPerioodiYletunnid GetPerioodiYletunnid(int aasta, int kuu) override;
  IPuhkuseSaldo GetPuhkuseSaldo(vix::TIntDate kuupaev) override;
  INormtunnid GetNormtooaeg(vix::TIntDate alates, vix::TIntDate kuni) override;
  ITootunnid GetPyhadeTunnid(vix::TIntDate alates, vix::TIntDate kuni, ITootajaFilterMatcher* matcher) override;
  // The overtime of alates..kuni clipped to the validity against `norm` (a period's
  // TPerioodiYletundideInfo of the clipped range): the norm is counted down over the
  // items without an overtime pay type (CountdownMinutes), the minutes after it was used
  // up are the overtime. When none came and the norm was not used up, the downtime and
  // then the hours of overtime pay types lower the rest (not below 0). nullptr for an
  // empty range or without a norm; a negative norm counts as 0.
  IYletunnid GetYletunnid(vix::TIntDate alates, vix::TIntDate kuni, const INormtunnid& norm) override;
  ITootunnid GetPlaneeritudTunnid(vix::TIntDate alates, vix::TIntDate kuni, ITootajaFilterMatcher* matcher) override;
  // Combination trees (kombinatsioonid.cpp). The schedule items: nullptr when the range
  // clipped to the validity (ClipPeriod) is empty; else every root the live month parts
  // take in under the clip's flags (GetIndexRange), in list order, added to `root` (else
  // to a new root with `levels`), which is the answer. The extra pays: the month lists'
  // extra pays dated in the clipped range added to `root` (else a new root), which is the
  // answer even for an empty range. Neither normalises.
  IAnalyytikaKombinatsioonidPtr GetAnalyytikaKombinatsioonid(vix::TIntDate alates, vix::TIntDate kuni,
                                                             const TOrderOfGrAnalyysLevels& levels,
                                                             const IAnalyytikaKombinatsioonidPtr& root) override;
  IAnalyytikaKombinatsioonidPtr GetLisatasuKombinatsioonid(vix::TIntDate alates, vix::TIntDate kuni,
                                                           const TOrderOfGrAnalyysLevels& levels,
                                                           const IAnalyytikaKombinatsioonidPtr& root) override;

 protected:
  // After the inherited reset of the fields, drops the fixed norms and the month cache
  // (ResetCache(0, 0)).
  void ClearData() override;

 private:
  struct TCacheItem;
  struct TKuuCache;
  // The cache element of the month, laying out or moving the window as described above;
  // nullptr when the annex does not cover the month or the window cannot hold it.
  TCacheItem* CacheItem(int aasta, int kuu);
  // The element of the month in the current window or the read-ahead months, never moving
  // the window; nullptr when none.
  TCacheItem* HeldItem(int aasta, int kuu) const;
  // Lays the window out around the month (ResetCache without dropping the read-ahead
  // months, of which it takes over those it holds).
  void MoveWindow(int aasta, int kuu);
  std::unique_ptr<TKuuCache> cache_;
  std::unique_ptr<std::map<int, TCacheItem>> ahead_;  // the read-ahead months by month number
  std::shared_ptr<TNormHMaarangud> normHMaarangud_;
};

}  // namespace qor
