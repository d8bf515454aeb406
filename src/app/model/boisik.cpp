#include "model/boisik.h"

#include "model/bodecl.h"

namespace qor {

using namespace vix::opf;
using vix::Currency;
using vix::NoDate;
using vix::TIntDate;

const TBOClass& TBOIsik::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOIsik>(QStringLiteral("TBOIsik"), &vix::opf::TBasePersistentBO::StaticClass(), BOClassGUID(1))
          .Declares(IID_IOwnerBO)
          .Creatable()
          .Lists()
          .Property(TPropType::String, QStringLiteral("Eesnimi"), &TBOIsik::Eesnimi, bo::LoadStr(&TBOIsik::eesnimi_),
                    &TBOIsik::SetEesnimi)
          .Property(TPropType::String, QStringLiteral("Perenimi"), &TBOIsik::Perenimi, bo::LoadStr(&TBOIsik::perenimi_),
                    &TBOIsik::SetPerenimi)
          .Property(TPropType::String, QStringLiteral("Isikukood"), &TBOIsik::Isikukood,
                    bo::LoadStr(&TBOIsik::isikukood_), &TBOIsik::SetIsikukood)
          .Property(TPropType::String, QStringLiteral("Kood"), &TBOIsik::Kood, bo::LoadStr(&TBOIsik::kood_),
                    &TBOIsik::SetKood)
          .Property(TPropType::String, QStringLiteral("Taisnimi"), &TBOIsik::Taisnimi, nullptr, nullptr)
          .Build();
  return cls;
}

IBaseBO TBOIsik::Clone() { return bo::CopyOwnProperties(vix::opf::TBasePersistentBO::Clone(), *this, StaticClass()); }

void TBOIsik::ClearData() {
  vix::opf::TBasePersistentBO::ClearData();
  eesnimi_.clear();
  perenimi_.clear();
  isikukood_.clear();
  kood_.clear();
}

}  // namespace qor
