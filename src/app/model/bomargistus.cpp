#include "model/bomargistus.h"

#include "model/bodecl.h"
#include "model/registers.h"

namespace qor {

using namespace vix::opf;
using vix::Currency;
using vix::NoDate;
using vix::TIntDate;

const TBOClass& TBOMargistus::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOMargistus>(QStringLiteral("TBOMargistus"), &TBaseRegisterBO::StaticClass(), BOClassGUID(45))
          .Creatable()
          .Lists()
          .Property(TPropType::Integer, QStringLiteral("ColorTxt"), &TBOMargistus::ColorTxt,
                    bo::LoadTo(&TBOMargistus::colorTxt_), &TBOMargistus::SetColorTxt)
          .TypeName(QStringLiteral("TColor"))
          .Property(TPropType::Integer, QStringLiteral("ColorBck"), &TBOMargistus::ColorBck,
                    bo::LoadTo(&TBOMargistus::colorBck_), &TBOMargistus::SetColorBck)
          .TypeName(QStringLiteral("TColor"))
          .Property(TPropType::String, QStringLiteral("Veerg"), &TBOMargistus::Veerg,
                    bo::LoadStr(&TBOMargistus::veerg_), &TBOMargistus::SetVeerg)
          .Property(TPropType::Stream, QStringLiteral("BLR"), &TBOMargistus::BLR, bo::LoadTo(&TBOMargistus::bLR_),
                    &TBOMargistus::SetBLR)
          .Property(TPropType::Integer, QStringLiteral("OwnerID"), &TBOMargistus::OwnerID,
                    bo::LoadTo(&TBOMargistus::ownerID_), &TBOMargistus::SetOwnerID)
          .TypeName(QStringLiteral("TBOID"))
          .Property(TPropType::Integer, QStringLiteral("BOClass"), &TBOMargistus::BOClass,
                    bo::LoadTo(&TBOMargistus::bOClass_), &TBOMargistus::SetBOClass)
          .Build();
  return cls;
}

IBaseBO TBOMargistus::Clone() { return bo::CopyOwnProperties(TBaseRegisterBO::Clone(), *this, StaticClass()); }

void TBOMargistus::ClearData() {
  TBaseRegisterBO::ClearData();
  colorTxt_ = 0x1FFFFFFF;
  colorBck_ = 0x1FFFFFFF;
  veerg_.clear();
  bLR_.clear();
  ownerID_ = 0;
  bOClass_ = 0;
}

}  // namespace qor
