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
                                  .Property(TPropType::Integer, QStringLiteral("HotKey"), &TBOSisestusRutiin::HotKey)
                                  .TypeName(QStringLiteral("TShortCut"))
                                  .Property(TPropType::Integer, QStringLiteral("OwnerID"), &TBOSisestusRutiin::OwnerID)
                                  .TypeName(QStringLiteral("TBOID"))
                                  .Build();
  return cls;
}

IBaseBO TBOSisestusRutiin::Clone() { return bo::CopyOwnProperties(TBaseRegisterBO::Clone(), *this, StaticClass()); }

const TBOClass& TBOSisestusRutiiniToo::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOSisestusRutiiniToo>(QStringLiteral("TBOSisestusRutiiniToo"),
                                             &vix::opf::TBasePersistentBO::StaticClass(), BOClassGUID(47))
          .Declares(IID_IOwnedBO)
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Rutiin"), BOClassGUID(46), &TBOSisestusRutiiniToo::Rutiin)
          .Reference(QStringLiteral("Tooliik"), BOClassGUID(7), &TBOSisestusRutiiniToo::Tooliik)
          .Reference(QStringLiteral("Tasuliik"), BOClassGUID(6), &TBOSisestusRutiiniToo::Tasuliik)
          .Reference(QStringLiteral("Allyksus"), BOClassGUID(5), &TBOSisestusRutiiniToo::Allyksus)
          .Property(TPropType::Integer, QStringLiteral("AlgMinut"), &TBOSisestusRutiiniToo::AlgMinut)
          .TypeName(QStringLiteral("TAlgMinut"))
          .Property(TPropType::Integer, QStringLiteral("Kestus"), &TBOSisestusRutiiniToo::Kestus)
          .TypeName(QStringLiteral("TKestus"))
          .Property(TPropType::Integer, QStringLiteral("zOrder"), &TBOSisestusRutiiniToo::zOrder)
          .Property(TPropType::Integer, QStringLiteral("KysiAnalyytika"), &TBOSisestusRutiiniToo::KysiAnalyytika)
          .TypeName(QStringLiteral("Byte"))
          .Property(TPropType::Int64, QStringLiteral("Flags"), &TBOSisestusRutiiniToo::Flags)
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

IBaseBO TBOSisestusRutiiniToo::GetOwner() { return Rutiin.Raw().lock(); }

void TBOSisestusRutiiniToo::SetOwner(const IBaseBO& owner) {
  Rutiin.Raw() = std::dynamic_pointer_cast<TBOSisestusRutiin>(owner);
}

IBaseBO TBOSisestusRutiiniToo::Clone() {
  return bo::CopyOwnProperties(vix::opf::TBasePersistentBO::Clone(), *this, StaticClass());
}

}  // namespace qor
