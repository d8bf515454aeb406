#include "model/bokalender.h"

#include "model/bodecl.h"

namespace qor {

using namespace vix::opf;
using vix::Currency;
using vix::NoDate;
using vix::TIntDate;

const TBOClass& TBOPyhaLiik::StaticClass() {
  static const TBOClass cls = TBOClassBuilder<TBOPyhaLiik>(QStringLiteral("TBOPyhaLiik"),
                                                           &vix::opf::TBaseNamedBO::StaticClass(), BOClassGUID(13))
                                  .Creatable()
                                  .Lists()
                                  .Property(TPropType::Integer, QStringLiteral("BkColor"), &TBOPyhaLiik::BkColor,
                                            bo::LoadTo(&TBOPyhaLiik::bkColor_), &TBOPyhaLiik::SetBkColor)
                                  .TypeName(QStringLiteral("TColor"))
                                  .Build();
  return cls;
}

IBaseBO TBOPyhaLiik::Clone() { return bo::CopyOwnProperties(vix::opf::TBaseNamedBO::Clone(), *this, StaticClass()); }

void TBOPyhaLiik::ClearData() {
  vix::opf::TBaseNamedBO::ClearData();
  bkColor_ = 0x1FFFFFFF;
}

const TBOClass& TBOPyha::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOPyha>(QStringLiteral("TBOPyha"), &vix::opf::TBaseNamedBO::StaticClass(), BOClassGUID(14))
          .Declares(IID_IOwnedBO)
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Kalender"), BOClassGUID(15), &TBOPyha::Kalender, bo::LoadWeak(&TBOPyha::kalender_),
                     &TBOPyha::SetKalender)
          .Reference(QStringLiteral("Liik"), BOClassGUID(13), &TBOPyha::Liik, bo::LoadTo(&TBOPyha::liik_),
                     &TBOPyha::SetLiik)
          .Enum(QStringLiteral("CalcAlgo"), bo::EnumInfo<TCalcAlgoLiik>(), &TBOPyha::CalcAlgo,
                bo::LoadTo(&TBOPyha::calcAlgo_), &TBOPyha::SetCalcAlgo)
          .Property(TPropType::Integer, QStringLiteral("Kuu"), &TBOPyha::Kuu, bo::LoadTo(&TBOPyha::kuu_),
                    &TBOPyha::SetKuu)
          .TypeName(QStringLiteral("Word"))
          .Property(TPropType::Integer, QStringLiteral("Paev"), &TBOPyha::Paev, bo::LoadTo(&TBOPyha::paev_),
                    &TBOPyha::SetPaev)
          .TypeName(QStringLiteral("Word"))
          .Property(TPropType::Integer, QStringLiteral("AlgAasta"), &TBOPyha::AlgAasta, bo::LoadTo(&TBOPyha::algAasta_),
                    &TBOPyha::SetAlgAasta)
          .TypeName(QStringLiteral("Word"))
          .Property(TPropType::Integer, QStringLiteral("LopAasta"), &TBOPyha::LopAasta, bo::LoadTo(&TBOPyha::lopAasta_),
                    &TBOPyha::SetLopAasta)
          .TypeName(QStringLiteral("Word"))
          .Property(TPropType::Integer, QStringLiteral("Lyhendus"), &TBOPyha::Lyhendus, bo::LoadTo(&TBOPyha::lyhendus_),
                    &TBOPyha::SetLyhendus)
          .TypeName(QStringLiteral("Word"))
          .Property(TPropType::Integer, QStringLiteral("Param"), &TBOPyha::Param, bo::LoadTo(&TBOPyha::param_),
                    &TBOPyha::SetParam)
          .Build();
  return cls;
}

void TBOPyha::SetKalender(const IBOKalender& value) { bo::SetWeakRef(*this, kalender_, value); }

void TBOPyha::SetLiik(const IBOPyhaLiik& value) { SetBOField(liik_, value); }

IBaseBO TBOPyha::GetOwner() { return kalender_.lock(); }

void TBOPyha::SetOwner(const IBaseBO& owner) { kalender_ = std::dynamic_pointer_cast<TBOKalender>(owner); }

IBaseBO TBOPyha::Clone() { return bo::CopyOwnProperties(vix::opf::TBaseNamedBO::Clone(), *this, StaticClass()); }

void TBOPyha::ClearData() {
  vix::opf::TBaseNamedBO::ClearData();
  kalender_ = {};
  liik_ = {};
  calcAlgo_ = calUnknown;
  kuu_ = 0;
  paev_ = 0;
  algAasta_ = 0;
  lopAasta_ = 0;
  lyhendus_ = 0;
  param_ = 0;
}

const TBOClass& TBOKalender::StaticClass() {
  static const TBOClass cls = TBOClassBuilder<TBOKalender>(QStringLiteral("TBOKalender"),
                                                           &vix::opf::TBaseNamedBO::StaticClass(), BOClassGUID(15))
                                  .Creatable()
                                  .Lists()
                                  .Build();
  return cls;
}

}  // namespace qor
