#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/bofwd.h"
#include "model/enums.h"
#include "opf/persistentbo.h"

// Contract annexes.
namespace qor {

// One invalidation of an annex's month cache, as the annex records it: the month
// schedules of Aasta/Kuu (rkKuu, rkPaev with the day in Paev), the extra pays of a month
// or a day, or the whole cache (rkKogu, Aasta and Kuu 0).
struct TLisaCacheReset {
  enum TKind : std::uint8_t { rkKuu, rkPaev, rkKuuLisatasud, rkPaevaLisatasud, rkKogu };
  TKind Kind;
  int Aasta;
  int Kuu;
  vix::TIntDate Paev;
  friend bool operator==(const TLisaCacheReset&, const TLisaCacheReset&) = default;
};

// Day-minute ownership flags (a byte) that ClipPeriod works out for the minute counters:
// 1 items of the previous day running into the range, 2 the range's own items, 4 items
// ending by midnight, 8 items running past midnight, 16 no lead-in before the first day,
// 32 no tail after the last day.
enum : std::uint8_t {
  ofEelmiselt = 1,
  ofOmad = 2,
  ofKeskooni = 4,
  ofYleKeskoo = 8,
  ofAlgusest = 16,
  ofLopuni = 32,
};

// A contract annex (class 3): position, subunit, restrictions, methods, norm day (minutes;
// for the fixed-norm methods the month's norm), load (Koormus, 1 = full time), overtime
// period (months) and its first month, valid from Alates to Kuni. The contract owns its
// annexes and is held without a count.
class TBOToolepinguLisa : public vix::opf::TBasePersistentBO, public vix::opf::IOwnedBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  IBOTooleping Tooleping() {
    EnsureLoaded();
    return tooleping_.lock();
  }
  void SetTooleping(const IBOTooleping& value);
  QString Kood() {
    EnsureLoaded();
    return kood_;
  }
  void SetKood(const QString& value) { SetStrField(kood_, value); }
  IBOAmet Amet() {
    EnsureLoaded();
    return amet_;
  }
  void SetAmet(const IBOAmet& value);
  IBOAllyksus Allyksus() {
    EnsureLoaded();
    return allyksus_;
  }
  void SetAllyksus(const IBOAllyksus& value);
  IBOPiirangud Piirangud() {
    EnsureLoaded();
    return piirangud_;
  }
  void SetPiirangud(const IBOPiirangud& value);
  IBOTootundideMeetod TooHMeetod() {
    EnsureLoaded();
    return tooHMeetod_;
  }
  void SetTooHMeetod(const IBOTootundideMeetod& value);
  IBONormtundideMeetod NormHMeetod() {
    EnsureLoaded();
    return normHMeetod_;
  }
  void SetNormHMeetod(const IBONormtundideMeetod& value);
  std::int32_t NormpaevaH() {
    EnsureLoaded();
    return normpaevaH_;
  }
  void SetNormpaevaH(std::int32_t value) { SetField(normpaevaH_, value); }
  vix::Currency Koormus() {
    EnsureLoaded();
    return koormus_;
  }
  void SetKoormus(const vix::Currency& value) { SetField(koormus_, value); }
  std::int32_t YleHPeriood() {
    EnsureLoaded();
    return yleHPeriood_;
  }
  void SetYleHPeriood(std::int32_t value) { SetField(yleHPeriood_, value); }
  std::int32_t YleHPerAlgkuu() {
    EnsureLoaded();
    return yleHPerAlgkuu_;
  }
  void SetYleHPerAlgkuu(std::int32_t value) { SetField(yleHPerAlgkuu_, value); }
  vix::TIntDate Alates() {
    EnsureLoaded();
    return alates_;
  }
  void SetAlates(vix::TIntDate value) { SetDateField(alates_, value); }
  vix::TIntDate Kuni() {
    EnsureLoaded();
    return kuni_;
  }
  void SetKuni(vix::TIntDate value) { SetDateField(kuni_, value); }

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
  // to see) and answers the ownership flags for it: 30, 63 or 39 for the work-hours
  // method's thkAlgus, thkTapne, thkLopp (an annex without the method counts as
  // thkTapne), without ofEelmiselt at a start that follows an annex of another kind, and
  // at an end that no annex of the same kind continues: thkTapne without ofLopuni,
  // thkLopp without ofLopuni and with ofYleKeskoo.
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
  void GetYleHPerioodiPiirid(int aasta, int kuu, vix::TIntDate& alates, vix::TIntDate& kuni);

  // Whether one of the person's vacations, else one of the sick leaves, overlaps
  // alates..kuni clipped to the validity. Reads both lists from the database.
  bool HasPuudumine(vix::TIntDate alates, vix::TIntDate kuni);

  // Invalidation of the month cache. ResetKuu empties the month schedules of the month,
  // ResetPaev those of the day's month and, on the last day of a month, of the next
  // month too; the Lisatasud resets drop a month's extra pays; ResetCache(0, 0) drops
  // everything. The window is never moved. Until the month cache joins the annex they
  // only record the invalidation (CacheResets).
  void ResetKuu(int aasta, int kuu);
  void ResetPaev(vix::TIntDate kuupaev);
  void ResetKuuLisatasud(int aasta, int kuu);
  void ResetPaevaLisatasud(vix::TIntDate kuupaev);
  void ResetCache(int aasta, int kuu);
  const std::vector<TLisaCacheReset>& CacheResets() const { return resets_; }
  void ForgetCacheResets() { resets_.clear(); }

 protected:
  // Empties the fields and the month cache (ResetCache(0, 0)).
  void ClearData() override;

 private:
  std::weak_ptr<TBOTooleping> tooleping_;
  QString kood_;
  std::shared_ptr<TBOAmet> amet_;
  std::shared_ptr<TBOAllyksus> allyksus_;
  std::shared_ptr<TBOPiirangud> piirangud_;
  std::shared_ptr<TBOTootundideMeetod> tooHMeetod_;
  std::shared_ptr<TBONormtundideMeetod> normHMeetod_;
  std::int32_t normpaevaH_ = 0;
  vix::Currency koormus_;
  std::int32_t yleHPeriood_ = 0;
  std::int32_t yleHPerAlgkuu_ = 0;
  vix::TIntDate alates_ = vix::NoDate;
  vix::TIntDate kuni_ = vix::NoDate;
  std::vector<TLisaCacheReset> resets_;
};

}  // namespace qor
