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
          .Reference(QStringLiteral("Category"), BOClassGUID(20), &TBOFilter::Category,
                     bo::LoadTo(&TBOFilter::category_), &TBOFilter::SetCategory)
          .Property(TPropType::Integer, QStringLiteral("BOClassID"), &TBOFilter::BOClassID,
                    bo::LoadTo(&TBOFilter::bOClassID_), &TBOFilter::SetBOClassID)
          .Property(TPropType::Boolean, QStringLiteral("IsStaticList"), &TBOFilter::IsStaticList,
                    bo::LoadTo(&TBOFilter::isStaticList_), &TBOFilter::SetIsStaticList)
          .Property(TPropType::Stream, QStringLiteral("BLR"), &TBOFilter::BLR, bo::LoadTo(&TBOFilter::bLR_), nullptr)
          .Property(TPropType::Integer, QStringLiteral("OwnerID"), &TBOFilter::OwnerID,
                    bo::LoadTo(&TBOFilter::ownerID_), &TBOFilter::SetOwnerID)
          .TypeName(QStringLiteral("TBOID"))
          .Build();
  return cls;
}

void TBOFilter::SetCategory(const IBOFilterCategory& value) { SetBOField(category_, value); }

IBaseBO TBOFilter::Clone() { return bo::CopyOwnProperties(TBaseRegisterBO::Clone(), *this, StaticClass()); }

void TBOFilter::ClearData() {
  TBaseRegisterBO::ClearData();
  category_ = {};
  bOClassID_ = 65535;
  isStaticList_ = false;
  bLR_.clear();
  ownerID_ = 0;
}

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
          .Reference(QStringLiteral("Filter"), BOClassGUID(0), &TBOStaticFilterItem::Filter,
                     bo::LoadWeak(&TBOStaticFilterItem::filter_), &TBOStaticFilterItem::SetFilter)
          .Property(TPropType::IntDate, QStringLiteral("Alates"), &TBOStaticFilterItem::Alates,
                    bo::LoadDate(&TBOStaticFilterItem::alates_), &TBOStaticFilterItem::SetAlates)
          .Property(TPropType::IntDate, QStringLiteral("Kuni"), &TBOStaticFilterItem::Kuni,
                    bo::LoadDate(&TBOStaticFilterItem::kuni_), &TBOStaticFilterItem::SetKuni)
          .Build();
  return cls;
}

void TBOStaticFilterItem::SetFilter(const IBOFilter& value) { bo::SetWeakRef(*this, filter_, value); }

IBaseBO TBOStaticFilterItem::Clone() {
  return bo::CopyOwnProperties(vix::opf::TBasePersistentBO::Clone(), *this, StaticClass());
}

void TBOStaticFilterItem::ClearData() {
  vix::opf::TBasePersistentBO::ClearData();
  filter_ = {};
  alates_ = vix::NoDate;
  kuni_ = vix::NoDate;
  item_.reset();
}

}  // namespace qor
