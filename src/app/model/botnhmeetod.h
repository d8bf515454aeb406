#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "model/registers.h"
#include "opf/childlist.h"

// Norm-hour and work-hour methods, day parts and hour kinds (the fixed norms of an annex
// are the schedule side's: schedule/normhmaarang.h).
namespace qor {

class ITootajaFilterMatcher;

// The captions of TNormHMeetod (seven) and TTooajaKuuluvus (three) in ordinal order, each
// with its ordinal, for pickers.
std::vector<std::pair<QString, int>> FillNormHMeetodStrings();
std::vector<std::pair<QString, int>> FillTooajaKuuluvusStrings();

// A norm-hours method (class 16). Meetod_ORD is Meetod as stored (column Tyyp).
class TBONormtundideMeetod : public TBaseRegisterBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TRefField<TBOKalender> Kalender{this};
  vix::opf::TField<TNormHMeetod> Meetod{this, nhmPeatatud};
  vix::opf::TField<bool> PyhaEelLyhendaAlati{this, true};
  vix::opf::TField<bool> PyhaLyhMaxTooH{this, false};
  vix::opf::TField<std::int32_t> PuhkusePaevi{this, 28};
  // Reading needs no load. Writing stores without marking the object changed and raises
  // vix::Exception "Meetod ORD out of range" outside 0..6.
  std::int32_t Meetod_ORD() const { return Meetod.Raw(); }
  void SetMeetod_ORD(std::int32_t value);

  // Working days of A..B (inclusive TIntDate days) for norm hours: nhmPeatatud 0, nhmFix
  // the calendar days, the other methods the calendar's ptToopaev and ptLyhendatud days
  // (weekend first). 0 without a calendar.
  int GetTooPaevi(vix::TIntDate a, vix::TIntDate b);
  // Shortened pre-holiday days of A..B: 0 for nhmPeatatud and nhmFix and without a
  // calendar, otherwise the calendar's ptLyhendatud days.
  int GetLyhendatudPaevi(vix::TIntDate a, vix::TIntDate b);
  // The shared matcher of the schedule items whose minutes reduce norm hours (work type 4
  // or 7, or a work type of class tlPeatatud), made by the schedule side
  // (ScheduleHooks().NormiVahendajad, model/schedulehooks.h); vix::Exception as
  // ScheduleHooks raises before the schedule side is installed.
  std::shared_ptr<ITootajaFilterMatcher> GetNormiVahendajad();

  // Kalender required.
  bool IsValid(vix::opf::IBOValidityInfoList& errors) override;
  // Another norm-hours method with the same Meetod and the same calendar; names aside.
  bool IsEqual(const vix::opf::IBaseBO& other) override;
  // "<Name> (<calendar's Name>, <caption of Meetod>)".
  QString GetCaption() override;
  // "Meetod" answers the caption of Meetod; other properties as usual.
  QString GetPropertyText(const QString& propName, const QString& format = {}) override;
  vix::opf::IBaseBO Clone() override;
};

class TTooHMaarangud;

// A work-hours method (class 18) and its day parts. Meetod_ORD is TooajaKuuluvus as stored
// (column THKuulub).
class TBOTootundideMeetod : public TBaseRegisterBO, public vix::opf::IOwnerBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TField<TTooajaKuuluvus> TooajaKuuluvus{this, thkTapne};
  vix::opf::TField<bool> TapsedPyhaTunnid{this, false};
  // Writing stores without marking the object changed and raises vix::Exception
  // "Meetod ORD out of range: <n>" outside 0..2.
  std::int32_t Meetod_ORD() const { return TooajaKuuluvus.Raw(); }
  void SetMeetod_ORD(std::int32_t value);

  // The day parts (the child list saved with the method), built on first use: loaded
  // for a stored method, empty for a new one. Database errors pass on.
  std::shared_ptr<TTooHMaarangud> GetPaevaOsad();

  // A day part changed: the method counts as changed.
  void ChildChanged() override { Modified(); }
  std::shared_ptr<vix::opf::IChildsBOList> GetChildList() override;
  // After the named-object rules, when the day parts are built: their lengths add up to
  // exactly 24 hours, and each part ends where another starts.
  bool IsValid(vix::opf::IBOValidityInfoList& errors) override;
  // The same TapsedPyhaTunnid and TooajaKuuluvus, and SameParts of the day parts.
  bool IsEqual(const vix::opf::IBaseBO& other) override;
  // "<Name> (<caption of TooajaKuuluvus>)".
  QString GetCaption() override;
  // Refreshes the loaded day parts, then the method (the list goes).
  void Refresh() override;
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  std::shared_ptr<TTooHMaarangud> paevaOsad_;
};

// A day part of a work-hours method (class 19): minutes from AlgMinut for Kestus count as
// the hour kind Liik. The method owns its parts; changing Meetod, Liik, AlgMinut or Kestus
// tells the method (ChildChanged), so that saving the method writes the part.
class TBOTooHMaarang : public vix::opf::TBasePersistentBO, public vix::opf::IOwnedBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  IBOTootundideMeetod Meetod() {
    EnsureLoaded();
    return meetod_.lock();
  }
  void SetMeetod(const IBOTootundideMeetod& value);
  IBOTootundideLiik Liik() {
    EnsureLoaded();
    return liik_;
  }
  void SetLiik(const IBOTootundideLiik& value);
  std::int32_t AlgMinut() {
    EnsureLoaded();
    return algMinut_;
  }
  void SetAlgMinut(std::int32_t value) { SetOwnField(algMinut_, value); }
  std::int32_t Kestus() {
    EnsureLoaded();
    return kestus_;
  }
  void SetKestus(std::int32_t value) { SetOwnField(kestus_, value); }
  // AlgMinut + Kestus as a 16-bit number; may pass 1439 for a part that runs past midnight.
  std::int32_t LopMinut() { return static_cast<std::int16_t>(AlgMinut() + Kestus()); }

  // Liik, Meetod, AlgMinut and Kestus required; Kestus at most 24 hours.
  bool IsValid(vix::opf::IBOValidityInfoList& errors) override;
  // The same AlgMinut and Kestus; the hour kind is not compared.
  bool IsEqual(const vix::opf::IBaseBO& other) override;
  // "<kind's Name> (h:mm .. h:mm)".
  QString GetCaption() override;

  // The owner is Meetod; setting it stores without loading or marking.
  vix::opf::IBaseBO GetOwner() override;
  void SetOwner(const vix::opf::IBaseBO& owner) override;
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  template <class V>
  void SetOwnField(V& field, const V& value) {
    const V old = field;
    SetField(field, value);
    if (!(old == field)) TellMeetod();
  }
  void TellMeetod();

  std::weak_ptr<TBOTootundideMeetod> meetod_;
  std::shared_ptr<TBOTootundideLiik> liik_;
  std::int32_t algMinut_ = -1;
  std::int32_t kestus_ = 0;
};

// The day parts of one work-hours method, by AlgMinut ascending.
class TTooHMaarangud : public vix::opf::TChildsBOList<TBOTooHMaarang> {
 public:
  // The list of `method`: its stored parts when it has an identity, else empty.
  static std::shared_ptr<TTooHMaarangud> Create(const std::shared_ptr<TBOTootundideMeetod>& method);
  using TChildsBOList::TChildsBOList;

  // Whether `other` describes the same day parts: with as many parts, every part of other
  // has an equal one here; one list empty and the other with a single part also counts.
  bool SameParts(TTooHMaarangud& other) const;
  // The first part whose hour kind is `liik`; -1 when none.
  int IndexOfLiik(const IBOTootundideLiik& liik) const;
  // The first part holding minute `minute` of a day (taken mod 1440, both ends of a part
  // inclusive, a part past midnight holding the next day's early minutes); -1 when none.
  int IndexOfMinute(int minute) const;
};

// An hour kind (class 23).
class TBOTootundideLiik : public vix::opf::TBaseNamedExBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }
  // After the named rules: Kood required.
  bool IsValid(vix::opf::IBOValidityInfoList& errors) override;
};

}  // namespace qor
