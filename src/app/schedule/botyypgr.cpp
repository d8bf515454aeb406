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
                                  .Reference(QStringLiteral("Category"), BOClassGUID(32), &TBOTyypgraafik::Category)
                                  .Property(TPropType::Integer, QStringLiteral("Paevi"), &TBOTyypgraafik::Paevi)
                                  .TypeName(QStringLiteral("Word"))
                                  .Property(TPropType::Integer, QStringLiteral("Flags"), &TBOTyypgraafik::Flags,
                                            &TBOTyypgraafik::SetFlags, &TBOTyypgraafik::SetFlags)
                                  .Build();
  return cls;
}

IBaseBO TBOTyypgraafik::Clone() { return bo::CopyOwnProperties(vix::opf::TBaseNamedBO::Clone(), *this, StaticClass()); }

void TBOTyypgraafik::ClearData() {
  vix::opf::TBaseNamedBO::ClearData();
  Options.Reset();
}

const TBOClass& TBOTyypgraafikuItem::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOTyypgraafikuItem>(QStringLiteral("TBOTyypgraafikuItem"), &TBaseTooajaItemBO::StaticClass(),
                                           BOClassGUID(27))
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Tyypgraafik"), BOClassGUID(26), &TBOTyypgraafikuItem::Tyypgraafik)
          .Property(TPropType::Integer, QStringLiteral("Paev"), &TBOTyypgraafikuItem::Paev)
          .TypeName(QStringLiteral("Word"))
          .Property(TPropType::Integer, QStringLiteral("Flags"), &TBOTyypgraafikuItem::Flags,
                    &TBOTyypgraafikuItem::SetFlags, &TBOTyypgraafikuItem::SetFlags)
          .Reference(QStringLiteral("Parent"), BOClassGUID(27), &TBOTyypgraafikuItem::Parent,
                     &TBOTyypgraafikuItem::LoadParent, &TBOTyypgraafikuItem::SetParent)
          .Build();
  return cls;
}

IBaseBO TBOTyypgraafikuItem::Clone() { return bo::CopyOwnProperties(TBaseTooajaItemBO::Clone(), *this, StaticClass()); }

void TBOTyypgraafikuItem::ClearData() {
  TBaseTooajaItemBO::ClearData();
  Options.Reset();
}

IBOTyypgraafikuItem TBOTyypgraafikuItem::Parent() {
  return std::static_pointer_cast<TBOTyypgraafikuItem>(ParentItem());
}

IBaseBO TBOTyypgraafikuItem::GetOwner() { return Tyypgraafik.Raw().lock(); }

void TBOTyypgraafikuItem::SetOwner(const IBaseBO& owner) {
  Tyypgraafik.Raw() = std::dynamic_pointer_cast<TBOTyypgraafik>(owner);
}

}  // namespace qor
