#include "schedule/botyypgr.h"

#include "model/bodecl.h"
#include "model/registers.h"
#include "schedule/tooajaitem.h"

namespace qor {

using namespace vix::opf;
using vix::Currency;
using vix::NoDate;
using vix::TIntDate;

const TBOClass& TBOTyypgraafik::StaticClass() {
  static const TBOClass cls = TBOClassBuilder<TBOTyypgraafik>(QStringLiteral("TBOTyypgraafik"),
                                                              &vix::opf::TBaseNamedBO::StaticClass(), BOClassGUID(26))
                                  .Declares(IID_IOwnerBO)
                                  .Creatable()
                                  .Lists()
                                  .Reference(QStringLiteral("Category"), BOClassGUID(32), &TBOTyypgraafik::Category,
                                             bo::LoadTo(&TBOTyypgraafik::category_), &TBOTyypgraafik::SetCategory)
                                  .Property(TPropType::Integer, QStringLiteral("Paevi"), &TBOTyypgraafik::Paevi,
                                            bo::LoadTo(&TBOTyypgraafik::paevi_), &TBOTyypgraafik::SetPaevi)
                                  .TypeName(QStringLiteral("Word"))
                                  .Property(TPropType::Integer, QStringLiteral("Flags"), &TBOTyypgraafik::Flags,
                                            &TBOTyypgraafik::SetFlags, &TBOTyypgraafik::SetFlags)
                                  .Build();
  return cls;
}

void TBOTyypgraafik::SetCategory(const IBOTyypgraafikuCategory& value) { SetBOField(category_, value); }

IBaseBO TBOTyypgraafik::Clone() { return bo::CopyOwnProperties(vix::opf::TBaseNamedBO::Clone(), *this, StaticClass()); }

void TBOTyypgraafik::ClearData() {
  vix::opf::TBaseNamedBO::ClearData();
  category_ = {};
  paevi_ = 0;
  options_ = {};
}

const TBOClass& TBOTyypgraafikuItem::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOTyypgraafikuItem>(QStringLiteral("TBOTyypgraafikuItem"), &TBaseTooajaItemBO::StaticClass(),
                                           BOClassGUID(27))
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Tyypgraafik"), BOClassGUID(26), &TBOTyypgraafikuItem::Tyypgraafik,
                     bo::LoadWeak(&TBOTyypgraafikuItem::tyypgraafik_), &TBOTyypgraafikuItem::SetTyypgraafik)
          .Property(TPropType::Integer, QStringLiteral("Paev"), &TBOTyypgraafikuItem::Paev,
                    bo::LoadTo(&TBOTyypgraafikuItem::paev_), &TBOTyypgraafikuItem::SetPaev)
          .TypeName(QStringLiteral("Word"))
          .Property(TPropType::Integer, QStringLiteral("Flags"), &TBOTyypgraafikuItem::Flags,
                    &TBOTyypgraafikuItem::SetFlags, &TBOTyypgraafikuItem::SetFlags)
          .Reference(QStringLiteral("Parent"), BOClassGUID(27), &TBOTyypgraafikuItem::Parent,
                     &TBOTyypgraafikuItem::LoadParent, &TBOTyypgraafikuItem::SetParent)
          .Build();
  return cls;
}

void TBOTyypgraafikuItem::SetTyypgraafik(const IBOTyypgraafik& value) { bo::SetWeakRef(*this, tyypgraafik_, value); }

IBaseBO TBOTyypgraafikuItem::Clone() { return bo::CopyOwnProperties(TBaseTooajaItemBO::Clone(), *this, StaticClass()); }

void TBOTyypgraafikuItem::ClearData() {
  TBaseTooajaItemBO::ClearData();
  tyypgraafik_ = {};
  paev_ = 0;
  options_ = {};
}

IBOTyypgraafikuItem TBOTyypgraafikuItem::Parent() {
  return std::static_pointer_cast<TBOTyypgraafikuItem>(ParentItem());
}

IBaseBO TBOTyypgraafikuItem::GetOwner() { return tyypgraafik_.lock(); }

void TBOTyypgraafikuItem::SetOwner(const IBaseBO& owner) {
  tyypgraafik_ = std::dynamic_pointer_cast<TBOTyypgraafik>(owner);
}

}  // namespace qor
