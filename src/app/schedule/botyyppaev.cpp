#include "schedule/botyyppaev.h"

#include "model/bodecl.h"
#include "model/registers.h"
#include "schedule/bolisatasu.h"
#include "schedule/tooajaitem.h"

namespace qor {

using namespace vix::opf;
using vix::Currency;
using vix::NoDate;
using vix::TIntDate;

const TBOClass& TBOTyypaevaKategooria::StaticClass() {
  static const TBOClass cls = TBOClassBuilder<TBOTyypaevaKategooria>(QStringLiteral("TBOTyypaevaKategooria"),
                                                                     &TBaseCategoryBO::StaticClass(), BOClassGUID(9))
                                  .Creatable()
                                  .Lists()
                                  .Build();
  return cls;
}

TGUID TBOTyypaevaKategooria::GetItemClassGUID() const { return BOClassGUID(11); }

const TBOClass& TBOTyyppaev::StaticClass() {
  static const TBOClass cls = TBOClassBuilder<TBOTyyppaev>(QStringLiteral("TBOTyyppaev"),
                                                           &vix::opf::TBaseNamedBO::StaticClass(), BOClassGUID(11))
                                  .Declares(IID_IOwnerBO)
                                  .Creatable()
                                  .Lists()
                                  .Reference(QStringLiteral("Category"), BOClassGUID(9), &TBOTyyppaev::Category)
                                  .Build();
  return cls;
}

IBaseBO TBOTyyppaev::Clone() { return bo::CopyOwnProperties(vix::opf::TBaseNamedBO::Clone(), *this, StaticClass()); }

const TBOClass& TBOTyyppaevaItem::StaticClass() {
  static const TBOClass cls = TBOClassBuilder<TBOTyyppaevaItem>(QStringLiteral("TBOTyyppaevaItem"),
                                                                &TBaseTooajaItemBO::StaticClass(), BOClassGUID(10))
                                  .Creatable()
                                  .Lists()
                                  .Reference(QStringLiteral("Tyyppaev"), BOClassGUID(11), &TBOTyyppaevaItem::Tyyppaev)
                                  .Reference(QStringLiteral("Parent"), BOClassGUID(10), &TBOTyyppaevaItem::Parent,
                                             &TBOTyyppaevaItem::LoadParent, &TBOTyyppaevaItem::SetParent)
                                  .Build();
  return cls;
}

IBaseBO TBOTyyppaevaItem::Clone() { return bo::CopyOwnProperties(TBaseTooajaItemBO::Clone(), *this, StaticClass()); }

IBOTyyppaevaItem TBOTyyppaevaItem::Parent() { return std::static_pointer_cast<TBOTyyppaevaItem>(ParentItem()); }

IBaseBO TBOTyyppaevaItem::GetOwner() { return Tyyppaev.Raw().lock(); }

void TBOTyyppaevaItem::SetOwner(const IBaseBO& owner) {
  Tyyppaev.Raw() = std::dynamic_pointer_cast<TBOTyyppaev>(owner);
}

const TBOClass& TBOTyyppaevaLisatasu::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOTyyppaevaLisatasu>(QStringLiteral("TBOTyyppaevaLisatasu"), &TBaseLisatasuBO::StaticClass(),
                                            BOClassGUID(38))
          .Declares(IID_IOwnedBO)
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Tyyppaev"), BOClassGUID(11), &TBOTyyppaevaLisatasu::Tyyppaev)
          .Build();
  return cls;
}

IBaseBO TBOTyyppaevaLisatasu::GetOwner() { return Tyyppaev.Raw().lock(); }

void TBOTyyppaevaLisatasu::SetOwner(const IBaseBO& owner) {
  Tyyppaev.Raw() = std::dynamic_pointer_cast<TBOTyyppaev>(owner);
}

IBaseBO TBOTyyppaevaLisatasu::Clone() { return bo::CopyOwnProperties(TBaseLisatasuBO::Clone(), *this, StaticClass()); }

}  // namespace qor
