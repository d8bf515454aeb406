#include "model/bopiirangud.h"

#include "model/bodecl.h"
#include "model/registers.h"
#include "opf/validity.h"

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
                    &TBOPiirangud::MaxPerLubatudKeskmineTooH)
          .TypeName(QStringLiteral("Cardinal"))
          .Property(TPropType::Integer, QStringLiteral("MaxPerLKTHPerLen"), &TBOPiirangud::MaxPerLKTHPerLen)
          .TypeName(QStringLiteral("Cardinal"))
          .Property(TPropType::Integer, QStringLiteral("MaxPerLKTHPerDays"), &TBOPiirangud::MaxPerLKTHPerDays)
          .TypeName(QStringLiteral("Cardinal"))
          .Property(TPropType::Integer, QStringLiteral("NoutavPaus24h"), &TBOPiirangud::NoutavPaus24h)
          .TypeName(QStringLiteral("Cardinal"))
          .Property(TPropType::Integer, QStringLiteral("NoutavPaus7d"), &TBOPiirangud::NoutavPaus7d)
          .TypeName(QStringLiteral("Cardinal"))
          .Property(TPropType::Integer, QStringLiteral("MaxPidevToovahetus"), &TBOPiirangud::MaxPidevToovahetus)
          .TypeName(QStringLiteral("Cardinal"))
          .Property(TPropType::Integer, QStringLiteral("MaxPidevTooVahPaus"), &TBOPiirangud::MaxPidevTooVahPaus)
          .TypeName(QStringLiteral("Cardinal"))
          .Build();
  return cls;
}

bool TBOPiirangud::IsValid(IBOValidityInfoList& errors) {
  TBaseRegisterBO::IsValid(errors);
  const int period = (MaxPerLubatudKeskmineTooH() != 0) + (MaxPerLKTHPerLen() != 0) + (MaxPerLKTHPerDays() != 0);
  if (period != 0 && period != 3)
    errors->Add(ekInvalid, QStringLiteral("Perioodi keskmine tööaeg vigaselt defineeritud"),
                QStringLiteral("MaxPerLubatudKeskmineTooH"));
  if ((MaxPidevToovahetus() != 0) != (MaxPidevTooVahPaus() != 0))
    errors->Add(ekInvalid, QStringLiteral("Vahetuse järjestikune tööaeg vigaselt defineeritud"),
                QStringLiteral("MaxPidevToovahetus"));
  return errors->GetCount() == 0;
}

IBaseBO TBOPiirangud::Clone() { return bo::CopyOwnProperties(TBaseRegisterBO::Clone(), *this, StaticClass()); }

}  // namespace qor
