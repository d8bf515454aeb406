#include "model/bofilter.h"

#include "model/bodecl.h"
#include "model/registers.h"

namespace qor {

using namespace vix::opf;
using vix::Currency;
using vix::NoDate;
using vix::TIntDate;

const TBOClass& TBOFilter::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOFilter>(QStringLiteral("TBOFilter"), &TBaseRegisterBO::StaticClass(), BOClassGUID(0))
          .Declares(IID_IOwnerBO)
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Category"), BOClassGUID(20), &TBOFilter::Category)
          .Property(TPropType::Integer, QStringLiteral("BOClassID"), &TBOFilter::BOClassID)
          .Property(TPropType::Boolean, QStringLiteral("IsStaticList"), &TBOFilter::IsStaticList)
          .Property(TPropType::Stream, QStringLiteral("BLR"), &TBOFilter::BLR)
          .ReadOnly()
          .Property(TPropType::Integer, QStringLiteral("OwnerID"), &TBOFilter::OwnerID)
          .TypeName(QStringLiteral("TBOID"))
          .Build();
  return cls;
}

IBaseBO TBOFilter::Clone() { return bo::CopyOwnProperties(TBaseRegisterBO::Clone(), *this, StaticClass()); }

const TBOClass& TBOFilterCategory::StaticClass() {
  static const TBOClass cls = TBOClassBuilder<TBOFilterCategory>(QStringLiteral("TBOFilterCategory"),
                                                                 &TBaseCategoryBO::StaticClass(), BOClassGUID(20))
                                  .Creatable()
                                  .Lists()
                                  .Build();
  return cls;
}

TGUID TBOFilterCategory::GetItemClassGUID() const { return BOClassGUID(0); }

const TBOClass& TBOStaticFilterItem::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOStaticFilterItem>(QStringLiteral("TBOStaticFilterItem"),
                                           &vix::opf::TBasePersistentBO::StaticClass(), BOClassGUID(53))
          .Declares(IID_IDateRange)
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Filter"), BOClassGUID(0), &TBOStaticFilterItem::Filter)
          .Property(TPropType::IntDate, QStringLiteral("Alates"), &TBOStaticFilterItem::Alates)
          .Property(TPropType::IntDate, QStringLiteral("Kuni"), &TBOStaticFilterItem::Kuni)
          .Build();
  return cls;
}

IBaseBO TBOStaticFilterItem::Clone() {
  return bo::CopyOwnProperties(vix::opf::TBasePersistentBO::Clone(), *this, StaticClass());
}

void TBOStaticFilterItem::ClearData() {
  vix::opf::TBasePersistentBO::ClearData();
  Item.Reset();
}

}  // namespace qor
