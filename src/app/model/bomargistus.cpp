/*
 * Registers the marking class with its stored properties and copies markings. The condition
 * travels as the BLR stream among the properties, while the copy gets its condition through the
 * base's WithCondition.
 */
#include "model/bomargistus.h"

#include "model/bodecl.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "opf/errors.h"

namespace qor {

using namespace vix::opf;

// The properties are given as public fields with no separate loader or setter, unlike the holiday
// rule, because a marking has no owner object to tell of a change.
const TBOClass& TBOMargistus::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOMargistus>(QStringLiteral("TBOMargistus"), &TBaseRegisterBO::StaticClass(), BOClassGUID(45))
          .Creatable()
          .Lists()
          .Property(TPropType::Integer, QStringLiteral("ColorTxt"), &TBOMargistus::ColorTxt)
          .TypeName(QStringLiteral("TColor"))
          .Property(TPropType::Integer, QStringLiteral("ColorBck"), &TBOMargistus::ColorBck)
          .TypeName(QStringLiteral("TColor"))
          .Enum(QStringLiteral("Veerg"), bo::EnumInfo<TToolepinguAndmevali>(), &TBOMargistus::Veerg)
          .Property(TPropType::Stream, QStringLiteral("BLR"), &TBOMargistus::BLR)
          .Property(TPropType::Integer, QStringLiteral("OwnerID"), &TBOMargistus::OwnerID)
          .TypeName(QStringLiteral("TBOID"))
          .Property(TPropType::Integer, QStringLiteral("BOClass"), &TBOMargistus::BOClass)
          .Build();
  return cls;
}

IBaseBO TBOMargistus::Clone() {
  // The order matters: the base clone is made first, then this class's properties are copied onto
  // it, and WithCondition receives the filled copy last.
  return WithCondition(bo::CopyOwnProperties(TBaseRegisterBO::Clone(), *this, StaticClass()));
}

}  // namespace qor
