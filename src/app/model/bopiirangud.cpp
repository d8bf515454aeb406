#include "model/bopiirangud.h"

#include "model/bodecl.h"
#include "model/registers.h"

namespace qor {

using namespace vix::opf;
using vix::Currency;
using vix::NoDate;
using vix::TIntDate;

const TBOClass& TBOPiirangud::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOPiirangud>(QStringLiteral("TBOPiirangud"), &TBaseRegisterBO::StaticClass(), BOClassGUID(49))
          .Creatable()
          .Lists()
          .Property(TPropType::Integer, QStringLiteral("MaxPerLubatudKeskmineTooH"),
                    &TBOPiirangud::MaxPerLubatudKeskmineTooH, bo::LoadTo(&TBOPiirangud::maxPerLubatudKeskmineTooH_),
                    &TBOPiirangud::SetMaxPerLubatudKeskmineTooH)
          .TypeName(QStringLiteral("Cardinal"))
          .Property(TPropType::Integer, QStringLiteral("MaxPerLKTHPerLen"), &TBOPiirangud::MaxPerLKTHPerLen,
                    bo::LoadTo(&TBOPiirangud::maxPerLKTHPerLen_), &TBOPiirangud::SetMaxPerLKTHPerLen)
          .TypeName(QStringLiteral("Cardinal"))
          .Property(TPropType::Integer, QStringLiteral("MaxPerLKTHPerDays"), &TBOPiirangud::MaxPerLKTHPerDays,
                    bo::LoadTo(&TBOPiirangud::maxPerLKTHPerDays_), &TBOPiirangud::SetMaxPerLKTHPerDays)
          .TypeName(QStringLiteral("Cardinal"))
          .Property(TPropType::Integer, QStringLiteral("NoutavPaus24h"), &TBOPiirangud::NoutavPaus24h,
                    bo::LoadTo(&TBOPiirangud::noutavPaus24h_), &TBOPiirangud::SetNoutavPaus24h)
          .TypeName(QStringLiteral("Cardinal"))
          .Property(TPropType::Integer, QStringLiteral("NoutavPaus7d"), &TBOPiirangud::NoutavPaus7d,
                    bo::LoadTo(&TBOPiirangud::noutavPaus7d_), &TBOPiirangud::SetNoutavPaus7d)
          .TypeName(QStringLiteral("Cardinal"))
          .Property(TPropType::Integer, QStringLiteral("MaxPidevToovahetus"), &TBOPiirangud::MaxPidevToovahetus,
                    bo::LoadTo(&TBOPiirangud::maxPidevToovahetus_), &TBOPiirangud::SetMaxPidevToovahetus)
          .TypeName(QStringLiteral("Cardinal"))
          .Property(TPropType::Integer, QStringLiteral("MaxPidevTooVahPaus"), &TBOPiirangud::MaxPidevTooVahPaus,
                    bo::LoadTo(&TBOPiirangud::maxPidevTooVahPaus_), &TBOPiirangud::SetMaxPidevTooVahPaus)
          .TypeName(QStringLiteral("Cardinal"))
          .Build();
  return cls;
}

IBaseBO TBOPiirangud::Clone() { return bo::CopyOwnProperties(TBaseRegisterBO::Clone(), *this, StaticClass()); }

void TBOPiirangud::ClearData() {
  TBaseRegisterBO::ClearData();
  maxPerLubatudKeskmineTooH_ = 0;
  maxPerLKTHPerLen_ = 0;
  maxPerLKTHPerDays_ = 0;
  noutavPaus24h_ = 0;
  noutavPaus7d_ = 0;
  maxPidevToovahetus_ = 0;
  maxPidevTooVahPaus_ = 0;
}

}  // namespace qor
