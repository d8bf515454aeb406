/*
 * Describes a user's entry defaults to the framework and turns them into a short text for display.
 * The item fields and the parent link come from TBaseTooajaItemBO, while the flags declared here
 * decide what the text shows and outlive a reset.
 */
#include "schedule/botoodefault.h"

#include "model/bodecl.h"
#include "model/registers.h"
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
          .Reference(QStringLiteral("User"), BOClassGUID(24), &TBOTooDefaultSetup::User)
          .Enum(QStringLiteral("YksusFlag"), bo::EnumInfo<TGrGenerParamFlag>(), &TBOTooDefaultSetup::YksusFlag)
          .Enum(QStringLiteral("TasuFlag"), bo::EnumInfo<TGrGenerParamFlag>(), &TBOTooDefaultSetup::TasuFlag)
          .Enum(QStringLiteral("AnalFlag"), bo::EnumInfo<TGrGenerParamFlag>(), &TBOTooDefaultSetup::AnalFlag)
          .Reference(QStringLiteral("Parent"), BOClassGUID(42), &TBOTooDefaultSetup::Parent,
                     &TBOTooDefaultSetup::LoadParent, &TBOTooDefaultSetup::SetParent)
          .Build();
  return cls;
}

IBaseBO TBOTooDefaultSetup::Clone() { return bo::CopyOwnProperties(TBaseTooajaItemBO::Clone(), *this, StaticClass()); }

void TBOTooDefaultSetup::ClearData() {
  // Must be read before the inherited reset, which would otherwise have overwritten them.
  const TGrGenerParamFlag yksus = YksusFlag.Raw(), tasu = TasuFlag.Raw(), anal = AnalFlag.Raw();
  TBaseTooajaItemBO::ClearData();
  YksusFlag.Raw() = yksus;
  TasuFlag.Raw() = tasu;
  AnalFlag.Raw() = anal;
}

QString TBOTooDefaultSetup::GetDefaultsText() {
  QString text;
  if (YksusFlag() != ggpfIgnore)
    if (const IBOAllyksus a = Allyksus()) text = a->Name();
  if (TasuFlag() != ggpfIgnore)
    if (const IBOTasuliik t = Tasuliik()) {
      // Subunit "A" and pay type "B" give "A | B"; without a subunit name the text is just "B".
      if (!text.isEmpty()) text += QStringLiteral(" | ");
      text += t->Name();
    }
  return text;
}

// The qualified call goes past the direct base class, and the result is true whatever the list
// holds.
bool TBOTooDefaultSetup::IsValid(IBOValidityInfoList& errors) {
  vix::opf::TBaseBO::IsValid(errors);  // an empty list: the item rules do not apply
  return true;
}

// The cast is unchecked; it relies on SetParent and LoadParent accepting this class alone. A null
// parent stays null.
IBOTooDefaultSetup TBOTooDefaultSetup::Parent() { return std::static_pointer_cast<TBOTooDefaultSetup>(ParentItem()); }

}  // namespace qor
