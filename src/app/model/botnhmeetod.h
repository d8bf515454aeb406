#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "model/registers.h"

// Norm-hour and work-hour methods, fixed norms of an annex, day parts and hour kinds.
namespace qor {

// A norm-hours method (class 16). Meetod_ORD is Meetod as stored (column Tyyp).
class TBONormtundideMeetod : public TBaseRegisterBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  IBOKalender Kalender() {
    EnsureLoaded();
    return kalender_;
  }
  void SetKalender(const IBOKalender& value);
  TNormHMeetod Meetod() {
    EnsureLoaded();
    return meetod_;
  }
  void SetMeetod(TNormHMeetod value) { SetField(meetod_, value); }
  bool PyhaEelLyhendaAlati() {
    EnsureLoaded();
    return pyhaEelLyhendaAlati_;
  }
  void SetPyhaEelLyhendaAlati(bool value) { SetField(pyhaEelLyhendaAlati_, value); }
  bool PyhaLyhMaxTooH() {
    EnsureLoaded();
    return pyhaLyhMaxTooH_;
  }
  void SetPyhaLyhMaxTooH(bool value) { SetField(pyhaLyhMaxTooH_, value); }
  std::int32_t PuhkusePaevi() {
    EnsureLoaded();
    return puhkusePaevi_;
  }
  void SetPuhkusePaevi(std::int32_t value) { SetField(puhkusePaevi_, value); }
  // Reading needs no load. Writing stores without marking the object changed and raises
  // vix::Exception "Meetod ORD out of range" outside 0..6.
  std::int32_t Meetod_ORD() const { return meetod_; }
  void SetMeetod_ORD(std::int32_t value);
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  std::shared_ptr<TBOKalender> kalender_;
  TNormHMeetod meetod_ = nhmPeatatud;
  bool pyhaEelLyhendaAlati_ = true;
  bool pyhaLyhMaxTooH_ = false;
  std::int32_t puhkusePaevi_ = 28;
};

// A fixed norm (NormH minutes) of one period of a contract annex (class 17; column
// LepLisa). The annex keeps its assignments, so it is held without a count.
class TBONormHMaarang : public vix::opf::TBasePersistentBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  IBOToolepinguLisa Tooleping() {
    EnsureLoaded();
    return tooleping_.lock();
  }
  void SetTooleping(const IBOToolepinguLisa& value);
  std::int32_t NormH() {
    EnsureLoaded();
    return normH_;
  }
  void SetNormH(std::int32_t value) { SetField(normH_, value); }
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
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  std::weak_ptr<TBOToolepinguLisa> tooleping_;
  std::int32_t normH_ = 0;
  vix::TIntDate alates_ = vix::NoDate;
  vix::TIntDate kuni_ = vix::NoDate;
};

// A work-hours method (class 18) and its day parts. Meetod_ORD is TooajaKuuluvus as stored
// (column THKuulub).
class TBOTootundideMeetod : public TBaseRegisterBO, public vix::opf::IOwnerBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  TTooajaKuuluvus TooajaKuuluvus() {
    EnsureLoaded();
    return tooajaKuuluvus_;
  }
  void SetTooajaKuuluvus(TTooajaKuuluvus value) { SetField(tooajaKuuluvus_, value); }
  bool TapsedPyhaTunnid() {
    EnsureLoaded();
    return tapsedPyhaTunnid_;
  }
  void SetTapsedPyhaTunnid(bool value) { SetField(tapsedPyhaTunnid_, value); }
  // Writing stores without marking the object changed and raises vix::Exception
  // "Meetod ORD out of range: <n>" outside 0..2.
  std::int32_t Meetod_ORD() const { return tooajaKuuluvus_; }
  void SetMeetod_ORD(std::int32_t value);

  // A child changed: the object counts as changed. The child list itself comes with
  // the behaviour of the class; until then GetChildList answers nullptr.
  void ChildChanged() override { Modified(); }
  std::shared_ptr<vix::opf::IChildsBOList> GetChildList() override { return nullptr; }
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  TTooajaKuuluvus tooajaKuuluvus_ = thkTapne;
  bool tapsedPyhaTunnid_ = false;
};

// A day part of a work-hours method (class 19): minutes from AlgMinut for Kestus count as
// the hour kind Liik. The method owns its parts.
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
  void SetAlgMinut(std::int32_t value) { SetField(algMinut_, value); }
  std::int32_t Kestus() {
    EnsureLoaded();
    return kestus_;
  }
  void SetKestus(std::int32_t value) { SetField(kestus_, value); }
  // AlgMinut + Kestus as a 16-bit number; may pass 1439 for a part that runs past midnight.
  std::int32_t LopMinut() { return static_cast<std::int16_t>(AlgMinut() + Kestus()); }

  // The owner is Meetod; setting it stores without loading or marking.
  vix::opf::IBaseBO GetOwner() override;
  void SetOwner(const vix::opf::IBaseBO& owner) override;
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  std::weak_ptr<TBOTootundideMeetod> meetod_;
  std::shared_ptr<TBOTootundideLiik> liik_;
  std::int32_t algMinut_ = -1;
  std::int32_t kestus_ = 0;
};

// An hour kind (class 23).
class TBOTootundideLiik : public vix::opf::TBaseNamedExBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }
};

}  // namespace qor
