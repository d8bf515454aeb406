#include "schedule/borutiin.h"

#include "model/bodecl.h"
#include "model/registers.h"

namespace qor {

using namespace vix::opf;
using vix::Currency;
using vix::NoDate;
using vix::TIntDate;

const TBOClass& TBOSisestusRutiin::StaticClass() {
  static const TBOClass cls = TBOClassBuilder<TBOSisestusRutiin>(QStringLiteral("TBOSisestusRutiin"),
                                                                 &TBaseRegisterBO::StaticClass(), BOClassGUID(46))
                                  .Declares(IID_IOwnerBO)
                                  .Creatable()
                                  .Lists()
                                  .Property(TPropType::Integer, QStringLiteral("HotKey"), &TBOSisestusRutiin::HotKey,
                                            bo::LoadTo(&TBOSisestusRutiin::hotKey_), &TBOSisestusRutiin::SetHotKey)
                                  .TypeName(QStringLiteral("TShortCut"))
                                  .Property(TPropType::Integer, QStringLiteral("OwnerID"), &TBOSisestusRutiin::OwnerID,
                                            bo::LoadTo(&TBOSisestusRutiin::ownerID_), &TBOSisestusRutiin::SetOwnerID)
                                  .TypeName(QStringLiteral("TBOID"))
                                  .Build();
  return cls;
}

IBaseBO TBOSisestusRutiin::Clone() { return bo::CopyOwnProperties(TBaseRegisterBO::Clone(), *this, StaticClass()); }

void TBOSisestusRutiin::ClearData() {
  TBaseRegisterBO::ClearData();
  hotKey_ = 0;
  ownerID_ = 0;
}

const TBOClass& TBOSisestusRutiiniToo::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOSisestusRutiiniToo>(QStringLiteral("TBOSisestusRutiiniToo"),
                                             &vix::opf::TBasePersistentBO::StaticClass(), BOClassGUID(47))
          .Declares(IID_IOwnedBO)
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Rutiin"), BOClassGUID(46), &TBOSisestusRutiiniToo::Rutiin,
                     bo::LoadWeak(&TBOSisestusRutiiniToo::rutiin_), &TBOSisestusRutiiniToo::SetRutiin)
          .Reference(QStringLiteral("Tooliik"), BOClassGUID(7), &TBOSisestusRutiiniToo::Tooliik,
                     bo::LoadTo(&TBOSisestusRutiiniToo::tooliik_), &TBOSisestusRutiiniToo::SetTooliik)
          .Reference(QStringLiteral("Tasuliik"), BOClassGUID(6), &TBOSisestusRutiiniToo::Tasuliik,
                     bo::LoadTo(&TBOSisestusRutiiniToo::tasuliik_), &TBOSisestusRutiiniToo::SetTasuliik)
          .Reference(QStringLiteral("Allyksus"), BOClassGUID(5), &TBOSisestusRutiiniToo::Allyksus,
                     bo::LoadTo(&TBOSisestusRutiiniToo::allyksus_), &TBOSisestusRutiiniToo::SetAllyksus)
          .Property(TPropType::Integer, QStringLiteral("AlgMinut"), &TBOSisestusRutiiniToo::AlgMinut,
                    bo::LoadTo(&TBOSisestusRutiiniToo::algMinut_), &TBOSisestusRutiiniToo::SetAlgMinut)
          .TypeName(QStringLiteral("TAlgMinut"))
          .Property(TPropType::Integer, QStringLiteral("Kestus"), &TBOSisestusRutiiniToo::Kestus,
                    bo::LoadTo(&TBOSisestusRutiiniToo::kestus_), &TBOSisestusRutiiniToo::SetKestus)
          .TypeName(QStringLiteral("TKestus"))
          .Property(TPropType::Integer, QStringLiteral("zOrder"), &TBOSisestusRutiiniToo::zOrder,
                    bo::LoadTo(&TBOSisestusRutiiniToo::zOrder_), &TBOSisestusRutiiniToo::SetzOrder)
          .Property(TPropType::Integer, QStringLiteral("KysiAnalyytika"), &TBOSisestusRutiiniToo::KysiAnalyytika,
                    bo::LoadTo(&TBOSisestusRutiiniToo::kysiAnalyytika_), &TBOSisestusRutiiniToo::SetKysiAnalyytika)
          .TypeName(QStringLiteral("Byte"))
          .Property(TPropType::Int64, QStringLiteral("Flags"), &TBOSisestusRutiiniToo::Flags,
                    bo::LoadTo(&TBOSisestusRutiiniToo::flags_), &TBOSisestusRutiiniToo::SetFlags)
          .TypeName(QStringLiteral("Cardinal"))
          .Enum(QStringLiteral("AlguseLiik"), bo::EnumInfo<TRutiiniTooAlgus>(), &TBOSisestusRutiiniToo::AlguseLiik,
                nullptr, &TBOSisestusRutiiniToo::SetAlguseLiik)
          .Enum(QStringLiteral("LopuLiik"), bo::EnumInfo<TRutiiniTooLopp>(), &TBOSisestusRutiiniToo::LopuLiik, nullptr,
                &TBOSisestusRutiiniToo::SetLopuLiik)
          .Property(TPropType::Boolean, QStringLiteral("KysiAllyksus"), &TBOSisestusRutiiniToo::KysiAllyksus, nullptr,
                    &TBOSisestusRutiiniToo::SetKysiAllyksus)
          .Property(TPropType::Boolean, QStringLiteral("KysiTasuliik"), &TBOSisestusRutiiniToo::KysiTasuliik, nullptr,
                    &TBOSisestusRutiiniToo::SetKysiTasuliik)
          .Build();
  return cls;
}

void TBOSisestusRutiiniToo::SetRutiin(const IBOSisestusRutiin& value) { bo::SetWeakRef(*this, rutiin_, value); }

void TBOSisestusRutiiniToo::SetTooliik(const IBOTooliik& value) { SetBOField(tooliik_, value); }

void TBOSisestusRutiiniToo::SetTasuliik(const IBOTasuliik& value) { SetBOField(tasuliik_, value); }

void TBOSisestusRutiiniToo::SetAllyksus(const IBOAllyksus& value) { SetBOField(allyksus_, value); }

IBaseBO TBOSisestusRutiiniToo::GetOwner() { return rutiin_.lock(); }

void TBOSisestusRutiiniToo::SetOwner(const IBaseBO& owner) {
  rutiin_ = std::dynamic_pointer_cast<TBOSisestusRutiin>(owner);
}

IBaseBO TBOSisestusRutiiniToo::Clone() {
  return bo::CopyOwnProperties(vix::opf::TBasePersistentBO::Clone(), *this, StaticClass());
}

void TBOSisestusRutiiniToo::ClearData() {
  vix::opf::TBasePersistentBO::ClearData();
  rutiin_ = {};
  tooliik_ = {};
  tasuliik_ = {};
  allyksus_ = {};
  algMinut_ = -1;
  kestus_ = 0;
  zOrder_ = 0;
  kysiAnalyytika_ = 0;
  flags_ = 0;
}

}  // namespace qor
