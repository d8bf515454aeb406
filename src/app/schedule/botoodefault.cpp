#include "schedule/botoodefault.h"

#include "model/bodecl.h"
#include "model/sysbo.h"
#include "schedule/tooajaitem.h"

namespace qor {

using namespace vix::opf;
using vix::Currency;
using vix::NoDate;
using vix::TIntDate;

const TBOClass& TBOTooDefaultSetup::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOTooDefaultSetup>(QStringLiteral("TBOTooDefaultSetup"), &TBaseTooajaItemBO::StaticClass(),
                                          BOClassGUID(42))
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("User"), BOClassGUID(24), &TBOTooDefaultSetup::User,
                     bo::LoadTo(&TBOTooDefaultSetup::user_), &TBOTooDefaultSetup::SetUser)
          .Enum(QStringLiteral("YksusFlag"), bo::EnumInfo<TGrGenerParamFlag>(), &TBOTooDefaultSetup::YksusFlag,
                bo::LoadTo(&TBOTooDefaultSetup::yksusFlag_), &TBOTooDefaultSetup::SetYksusFlag)
          .Enum(QStringLiteral("TasuFlag"), bo::EnumInfo<TGrGenerParamFlag>(), &TBOTooDefaultSetup::TasuFlag,
                bo::LoadTo(&TBOTooDefaultSetup::tasuFlag_), &TBOTooDefaultSetup::SetTasuFlag)
          .Enum(QStringLiteral("AnalFlag"), bo::EnumInfo<TGrGenerParamFlag>(), &TBOTooDefaultSetup::AnalFlag,
                bo::LoadTo(&TBOTooDefaultSetup::analFlag_), &TBOTooDefaultSetup::SetAnalFlag)
          .Reference(QStringLiteral("Parent"), BOClassGUID(42), &TBOTooDefaultSetup::Parent,
                     &TBOTooDefaultSetup::LoadParent, &TBOTooDefaultSetup::SetParent)
          .Build();
  return cls;
}

void TBOTooDefaultSetup::SetUser(const IBOSystemUser& value) { SetBOField(user_, value); }

IBaseBO TBOTooDefaultSetup::Clone() { return bo::CopyOwnProperties(TBaseTooajaItemBO::Clone(), *this, StaticClass()); }

void TBOTooDefaultSetup::ClearData() {
  TBaseTooajaItemBO::ClearData();
  user_ = {};
}

IBOTooDefaultSetup TBOTooDefaultSetup::Parent() { return std::static_pointer_cast<TBOTooDefaultSetup>(ParentItem()); }

}  // namespace qor
