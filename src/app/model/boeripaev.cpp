/*
 * Describes special days to the object framework, validates them and copies them. The class table
 * is built on first use, and Clone walks the same table, so a property added there with a setter
 * is copied without further code.
 */
#include "model/boeripaev.h"

#include "model/bodecl.h"
#include "opf/validity.h"

namespace qor {

using namespace vix::opf;
using vix::Currency;
using vix::NoDate;
using vix::TIntDate;

// TypeName applies to the property directly before it, so it has to be repeated after each colour.
const TBOClass& TBOEripaev::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOEripaev>(QStringLiteral("TBOEripaev"), &vix::opf::TBaseNamedBO::StaticClass(), BOClassGUID(54))
          .Creatable()
          .Lists()
          .Property(TPropType::IntDate, QStringLiteral("Kuupaev"), &TBOEripaev::Kuupaev)
          .Property(TPropType::Integer, QStringLiteral("BkColor"), &TBOEripaev::BkColor)
          .TypeName(QStringLiteral("TColor"))
          .Property(TPropType::Integer, QStringLiteral("TxtColor"), &TBOEripaev::TxtColor)
          .TypeName(QStringLiteral("TColor"))
          .Property(TPropType::Integer, QStringLiteral("HdrBkColor"), &TBOEripaev::HdrBkColor)
          .TypeName(QStringLiteral("TColor"))
          .Property(TPropType::Integer, QStringLiteral("HdrTxtColor"), &TBOEripaev::HdrTxtColor)
          .TypeName(QStringLiteral("TColor"))
          .Build();
  return cls;
}

bool TBOEripaev::IsValid(IBOValidityInfoList& errors) {
  vix::opf::TBaseNamedBO::IsValid(errors);
  if (Kuupaev() == NoDate)
    errors->Add(ekRequired, QStringLiteral("Kuupäev peab olema määratud"), QStringLiteral("Kuupaev"));
  // The answer covers the whole list, so an entry added by the base class's rules also makes it
  // false.
  return errors->GetCount() == 0;
}

IBaseBO TBOEripaev::Clone() { return bo::CopyOwnProperties(vix::opf::TBaseNamedBO::Clone(), *this, StaticClass()); }

}  // namespace qor
