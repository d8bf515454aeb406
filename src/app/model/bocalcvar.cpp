#include "model/bocalcvar.h"

#include "model/bodecl.h"
#include "model/botnhmeetod.h"

namespace qor {

using namespace vix::opf;
using vix::Currency;
using vix::NoDate;
using vix::TIntDate;

const TBOClass& TBOCalcVar::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOCalcVar>(QStringLiteral("TBOCalcVar"), &vix::opf::TBaseNamedExBO::StaticClass(),
                                  BOClassGUID(25))
          .Creatable()
          .Lists()
          .Enum(QStringLiteral("Liik"), bo::EnumInfo<TCalcVarKind>(), &TBOCalcVar::Liik, bo::LoadTo(&TBOCalcVar::liik_),
                &TBOCalcVar::SetLiik)
          .Enum(QStringLiteral("Source"), bo::EnumInfo<TCalcVarSource>(), &TBOCalcVar::Source,
                bo::LoadTo(&TBOCalcVar::source_), &TBOCalcVar::SetSource)
          .Reference(QStringLiteral("TooHLiik"), BOClassGUID(23), &TBOCalcVar::TooHLiik,
                     bo::LoadTo(&TBOCalcVar::tooHLiik_), &TBOCalcVar::SetTooHLiik)
          .Property(TPropType::Stream, QStringLiteral("BLR"), &TBOCalcVar::BLR, bo::LoadTo(&TBOCalcVar::bLR_), nullptr)
          .Property(TPropType::Integer, QStringLiteral("Liik_ORD"), &TBOCalcVar::Liik_ORD, &TBOCalcVar::SetLiik_ORD,
                    &TBOCalcVar::SetLiik_ORD)
          .Property(TPropType::Integer, QStringLiteral("Flags_ORD"), &TBOCalcVar::Flags_ORD, &TBOCalcVar::SetFlags_ORD,
                    &TBOCalcVar::SetFlags_ORD)
          .TypeName(QStringLiteral("Byte"))
          .Build();
  return cls;
}

void TBOCalcVar::SetTooHLiik(const IBOTootundideLiik& value) { SetBOField(tooHLiik_, value); }

IBaseBO TBOCalcVar::Clone() { return bo::CopyOwnProperties(vix::opf::TBaseNamedExBO::Clone(), *this, StaticClass()); }

void TBOCalcVar::ClearData() {
  vix::opf::TBaseNamedExBO::ClearData();
  liik_ = cvkMinutes;
  source_ = cvsGraafik;
  tooHLiik_ = {};
  bLR_.clear();
  flags_ = {};
}

}  // namespace qor
