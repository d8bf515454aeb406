#include "model/boeripaev.h"

#include "model/bodecl.h"

namespace qor {

using namespace vix::opf;
using vix::Currency;
using vix::NoDate;
using vix::TIntDate;

const TBOClass& TBOEripaev::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOEripaev>(QStringLiteral("TBOEripaev"), &vix::opf::TBaseNamedBO::StaticClass(), BOClassGUID(54))
          .Creatable()
          .Lists()
          .Property(TPropType::IntDate, QStringLiteral("Kuupaev"), &TBOEripaev::Kuupaev,
                    bo::LoadDate(&TBOEripaev::kuupaev_), &TBOEripaev::SetKuupaev)
          .Property(TPropType::Integer, QStringLiteral("BkColor"), &TBOEripaev::BkColor,
                    bo::LoadTo(&TBOEripaev::bkColor_), &TBOEripaev::SetBkColor)
          .TypeName(QStringLiteral("TColor"))
          .Property(TPropType::Integer, QStringLiteral("TxtColor"), &TBOEripaev::TxtColor,
                    bo::LoadTo(&TBOEripaev::txtColor_), &TBOEripaev::SetTxtColor)
          .TypeName(QStringLiteral("TColor"))
          .Property(TPropType::Integer, QStringLiteral("HdrBkColor"), &TBOEripaev::HdrBkColor,
                    bo::LoadTo(&TBOEripaev::hdrBkColor_), &TBOEripaev::SetHdrBkColor)
          .TypeName(QStringLiteral("TColor"))
          .Property(TPropType::Integer, QStringLiteral("HdrTxtColor"), &TBOEripaev::HdrTxtColor,
                    bo::LoadTo(&TBOEripaev::hdrTxtColor_), &TBOEripaev::SetHdrTxtColor)
          .TypeName(QStringLiteral("TColor"))
          .Build();
  return cls;
}

IBaseBO TBOEripaev::Clone() { return bo::CopyOwnProperties(vix::opf::TBaseNamedBO::Clone(), *this, StaticClass()); }

void TBOEripaev::ClearData() {
  vix::opf::TBaseNamedBO::ClearData();
  kuupaev_ = vix::NoDate;
  bkColor_ = 0x1FFFFFFF;
  txtColor_ = 0x1FFFFFFF;
  hdrBkColor_ = 0x1FFFFFFF;
  hdrTxtColor_ = 0x1FFFFFFF;
}

}  // namespace qor
