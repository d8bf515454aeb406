#include "model/botnhmeetod.h"

#include "lib/exception.h"
#include "model/bodecl.h"
#include "model/bokalender.h"
#include "model/registers.h"
#include "schedule/botleplisa.h"

namespace qor {

using namespace vix::opf;
using vix::Currency;
using vix::NoDate;
using vix::TIntDate;

const TBOClass& TBONormtundideMeetod::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBONormtundideMeetod>(QStringLiteral("TBONormtundideMeetod"), &TBaseRegisterBO::StaticClass(),
                                            BOClassGUID(16))
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Kalender"), BOClassGUID(15), &TBONormtundideMeetod::Kalender,
                     bo::LoadTo(&TBONormtundideMeetod::kalender_), &TBONormtundideMeetod::SetKalender)
          .Enum(QStringLiteral("Meetod"), bo::EnumInfo<TNormHMeetod>(), &TBONormtundideMeetod::Meetod,
                bo::LoadTo(&TBONormtundideMeetod::meetod_), &TBONormtundideMeetod::SetMeetod)
          .Property(TPropType::Integer, QStringLiteral("Meetod_ORD"), &TBONormtundideMeetod::Meetod_ORD,
                    &TBONormtundideMeetod::SetMeetod_ORD, &TBONormtundideMeetod::SetMeetod_ORD)
          .Property(TPropType::Boolean, QStringLiteral("PyhaEelLyhendaAlati"),
                    &TBONormtundideMeetod::PyhaEelLyhendaAlati, bo::LoadTo(&TBONormtundideMeetod::pyhaEelLyhendaAlati_),
                    &TBONormtundideMeetod::SetPyhaEelLyhendaAlati)
          .Property(TPropType::Boolean, QStringLiteral("PyhaLyhMaxTooH"), &TBONormtundideMeetod::PyhaLyhMaxTooH,
                    bo::LoadTo(&TBONormtundideMeetod::pyhaLyhMaxTooH_), &TBONormtundideMeetod::SetPyhaLyhMaxTooH)
          .Property(TPropType::Integer, QStringLiteral("PuhkusePaevi"), &TBONormtundideMeetod::PuhkusePaevi,
                    bo::LoadTo(&TBONormtundideMeetod::puhkusePaevi_), &TBONormtundideMeetod::SetPuhkusePaevi)
          .TypeName(QStringLiteral("Word"))
          .Build();
  return cls;
}

void TBONormtundideMeetod::SetKalender(const IBOKalender& value) { SetBOField(kalender_, value); }

IBaseBO TBONormtundideMeetod::Clone() { return bo::CopyOwnProperties(TBaseRegisterBO::Clone(), *this, StaticClass()); }

void TBONormtundideMeetod::ClearData() {
  TBaseRegisterBO::ClearData();
  kalender_ = {};
  meetod_ = nhmPeatatud;
  pyhaEelLyhendaAlati_ = true;
  pyhaLyhMaxTooH_ = false;
  puhkusePaevi_ = 28;
}

void TBONormtundideMeetod::SetMeetod_ORD(std::int32_t value) {
  if (value < 0 || value > nhmFixGraafik) throw vix::Exception(QStringLiteral("Meetod ORD out of range"));
  meetod_ = static_cast<TNormHMeetod>(value);
}

const TBOClass& TBONormHMaarang::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBONormHMaarang>(QStringLiteral("TBONormHMaarang"), &vix::opf::TBasePersistentBO::StaticClass(),
                                       BOClassGUID(17))
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Tooleping"), BOClassGUID(3), &TBONormHMaarang::Tooleping,
                     bo::LoadWeak(&TBONormHMaarang::tooleping_), &TBONormHMaarang::SetTooleping)
          .Property(TPropType::Integer, QStringLiteral("NormH"), &TBONormHMaarang::NormH,
                    bo::LoadTo(&TBONormHMaarang::normH_), &TBONormHMaarang::SetNormH)
          .TypeName(QStringLiteral("Word"))
          .Property(TPropType::IntDate, QStringLiteral("Alates"), &TBONormHMaarang::Alates,
                    bo::LoadDate(&TBONormHMaarang::alates_), &TBONormHMaarang::SetAlates)
          .Property(TPropType::IntDate, QStringLiteral("Kuni"), &TBONormHMaarang::Kuni,
                    bo::LoadDate(&TBONormHMaarang::kuni_), &TBONormHMaarang::SetKuni)
          .Build();
  return cls;
}

void TBONormHMaarang::SetTooleping(const IBOToolepinguLisa& value) { bo::SetWeakRef(*this, tooleping_, value); }

IBaseBO TBONormHMaarang::Clone() {
  return bo::CopyOwnProperties(vix::opf::TBasePersistentBO::Clone(), *this, StaticClass());
}

void TBONormHMaarang::ClearData() {
  vix::opf::TBasePersistentBO::ClearData();
  tooleping_ = {};
  normH_ = 0;
  alates_ = vix::NoDate;
  kuni_ = vix::NoDate;
}

const TBOClass& TBOTootundideMeetod::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOTootundideMeetod>(QStringLiteral("TBOTootundideMeetod"), &TBaseRegisterBO::StaticClass(),
                                           BOClassGUID(18))
          .Declares(IID_IOwnerBO)
          .Creatable()
          .Lists()
          .Enum(QStringLiteral("TooajaKuuluvus"), bo::EnumInfo<TTooajaKuuluvus>(), &TBOTootundideMeetod::TooajaKuuluvus,
                bo::LoadTo(&TBOTootundideMeetod::tooajaKuuluvus_), &TBOTootundideMeetod::SetTooajaKuuluvus)
          .Property(TPropType::Boolean, QStringLiteral("TapsedPyhaTunnid"), &TBOTootundideMeetod::TapsedPyhaTunnid,
                    bo::LoadTo(&TBOTootundideMeetod::tapsedPyhaTunnid_), &TBOTootundideMeetod::SetTapsedPyhaTunnid)
          .Property(TPropType::Integer, QStringLiteral("Meetod_ORD"), &TBOTootundideMeetod::Meetod_ORD,
                    &TBOTootundideMeetod::SetMeetod_ORD, &TBOTootundideMeetod::SetMeetod_ORD)
          .Build();
  return cls;
}

IBaseBO TBOTootundideMeetod::Clone() { return bo::CopyOwnProperties(TBaseRegisterBO::Clone(), *this, StaticClass()); }

void TBOTootundideMeetod::ClearData() {
  TBaseRegisterBO::ClearData();
  tooajaKuuluvus_ = thkTapne;
  tapsedPyhaTunnid_ = false;
}

void TBOTootundideMeetod::SetMeetod_ORD(std::int32_t value) {
  if (value < 0 || value > thkLopp) throw vix::Exception(QStringLiteral("Meetod ORD out of range: %1").arg(value));
  tooajaKuuluvus_ = static_cast<TTooajaKuuluvus>(value);
}

const TBOClass& TBOTooHMaarang::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOTooHMaarang>(QStringLiteral("TBOTooHMaarang"), &vix::opf::TBasePersistentBO::StaticClass(),
                                      BOClassGUID(19))
          .Declares(IID_IOwnedBO)
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Meetod"), BOClassGUID(18), &TBOTooHMaarang::Meetod,
                     bo::LoadWeak(&TBOTooHMaarang::meetod_), &TBOTooHMaarang::SetMeetod)
          .Reference(QStringLiteral("Liik"), BOClassGUID(23), &TBOTooHMaarang::Liik, bo::LoadTo(&TBOTooHMaarang::liik_),
                     &TBOTooHMaarang::SetLiik)
          .Property(TPropType::Integer, QStringLiteral("AlgMinut"), &TBOTooHMaarang::AlgMinut,
                    bo::LoadTo(&TBOTooHMaarang::algMinut_), &TBOTooHMaarang::SetAlgMinut)
          .TypeName(QStringLiteral("TAlgMinut"))
          .Property(TPropType::Integer, QStringLiteral("Kestus"), &TBOTooHMaarang::Kestus,
                    bo::LoadTo(&TBOTooHMaarang::kestus_), &TBOTooHMaarang::SetKestus)
          .TypeName(QStringLiteral("TKestus"))
          .Property(TPropType::Integer, QStringLiteral("LopMinut"), &TBOTooHMaarang::LopMinut, nullptr, nullptr)
          .TypeName(QStringLiteral("TLopMinut"))
          .Build();
  return cls;
}

void TBOTooHMaarang::SetMeetod(const IBOTootundideMeetod& value) { bo::SetWeakRef(*this, meetod_, value); }

void TBOTooHMaarang::SetLiik(const IBOTootundideLiik& value) { SetBOField(liik_, value); }

IBaseBO TBOTooHMaarang::GetOwner() { return meetod_.lock(); }

void TBOTooHMaarang::SetOwner(const IBaseBO& owner) { meetod_ = std::dynamic_pointer_cast<TBOTootundideMeetod>(owner); }

IBaseBO TBOTooHMaarang::Clone() {
  return bo::CopyOwnProperties(vix::opf::TBasePersistentBO::Clone(), *this, StaticClass());
}

void TBOTooHMaarang::ClearData() {
  vix::opf::TBasePersistentBO::ClearData();
  meetod_ = {};
  liik_ = {};
  algMinut_ = -1;
  kestus_ = 0;
}

const TBOClass& TBOTootundideLiik::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOTootundideLiik>(QStringLiteral("TBOTootundideLiik"), &vix::opf::TBaseNamedExBO::StaticClass(),
                                         BOClassGUID(23))
          .Creatable()
          .Lists()
          .Build();
  return cls;
}

}  // namespace qor
