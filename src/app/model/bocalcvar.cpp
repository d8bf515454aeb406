/*
 * Describes calculated variables to the object framework and defines how they are copied and
 * reset. The class table drives the copying: each property declared here with a setter is carried
 * over by Clone. Flags is not in the table itself, so it reaches the copy through Flags_ORD.
 */
#include "model/bocalcvar.h"

#include "model/bodecl.h"
#include "model/botnhmeetod.h"
#include "model/ids.h"
#include "opf/dm.h"
#include "opf/errors.h"

namespace qor {

using namespace vix::opf;
using vix::Currency;
using vix::NoDate;
using vix::TIntDate;

const TBOClass& TBOCalcVar::StaticClass() {
  // Built once, on the first call. ReadOnly and TypeName act on the property declared just before
  // them, so their place in the chain matters.
  static const TBOClass cls = TBOClassBuilder<TBOCalcVar>(QStringLiteral("TBOCalcVar"),
                                                          &vix::opf::TBaseNamedExBO::StaticClass(), BOClassGUID(25))
                                  .Creatable()
                                  .Lists()
                                  .Enum(QStringLiteral("Liik"), bo::EnumInfo<TCalcVarKind>(), &TBOCalcVar::Liik)
                                  .Enum(QStringLiteral("Source"), bo::EnumInfo<TCalcVarSource>(), &TBOCalcVar::Source)
                                  .Reference(QStringLiteral("TooHLiik"), BOClassGUID(23), &TBOCalcVar::TooHLiik)
                                  .Property(TPropType::Stream, QStringLiteral("BLR"), &TBOCalcVar::BLR)
                                  .ReadOnly()
                                  .Property(TPropType::Integer, QStringLiteral("Liik_ORD"), &TBOCalcVar::Liik_ORD,
                                            &TBOCalcVar::SetLiik_ORD, &TBOCalcVar::SetLiik_ORD)
                                  .Property(TPropType::Integer, QStringLiteral("Flags_ORD"), &TBOCalcVar::Flags_ORD,
                                            &TBOCalcVar::SetFlags_ORD, &TBOCalcVar::SetFlags_ORD)
                                  .TypeName(QStringLiteral("Byte"))
                                  .Build();
  return cls;
}

IBaseBO TBOCalcVar::Clone() {
  // BLR is read-only and therefore skipped by the property copy, which is why WithCondition has to
  // follow for the condition.
  return WithCondition(bo::CopyOwnProperties(vix::opf::TBaseNamedExBO::Clone(), *this, StaticClass()));
}

void TBOCalcVar::ClearData() {
  TConditionBO::ClearData();
  Flags.Reset();
}

}  // namespace qor
