#include "model/bogrupp.h"

#include "model/bodecl.h"
#include "model/registers.h"

namespace qor {

using namespace vix::opf;
using vix::Currency;
using vix::NoDate;
using vix::TIntDate;

const TBOClass& TBOGrupp::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOGrupp>(QStringLiteral("TBOGrupp"), &TBaseRegisterBO::StaticClass(), BOClassGUID(43))
          .Creatable()
          .Lists()
          .Property(TPropType::Integer, QStringLiteral("OwnerID"), &TBOGrupp::OwnerID, &TBOGrupp::SetOwnerID,
                    &TBOGrupp::SetOwnerID)
          .TypeName(QStringLiteral("TBOID"))
          .Build();
  return cls;
}

IBaseBO TBOGrupp::Clone() { return bo::CopyOwnProperties(TBaseRegisterBO::Clone(), *this, StaticClass()); }

const TBOClass& TBOAlamgrupp::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOAlamgrupp>(QStringLiteral("TBOAlamgrupp"), &TBaseRegisterBO::StaticClass(), BOClassGUID(44))
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Grupp"), BOClassGUID(43), &TBOAlamgrupp::Grupp)
          .Build();
  return cls;
}

IBaseBO TBOAlamgrupp::Clone() { return bo::CopyOwnProperties(TBaseRegisterBO::Clone(), *this, StaticClass()); }

}  // namespace qor
