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
  IBaseBO copy = bo::CopyOwnProperties(vix::opf::TBaseNamedExBO::Clone(), *this, StaticClass());
  // The copy's stream is this variable's condition as it stands.
  if (auto variable = std::dynamic_pointer_cast<TBOCalcVar>(copy); variable && condition_.HasTree())
    variable->BLR.Load(StreamForSave());
  return copy;
}

QString TBOCalcVar::ConditionName() { return QStringLiteral("CalcVar \"%1\" (ID %2)").arg(Name()).arg(GetID()); }

IFilterNodePtr TBOCalcVar::Expression() {
  EnsureLoaded();
  return condition_.Tree(BLR.Raw(), *GetDataManager(), ConditionName());
}

void TBOCalcVar::SetExpression(const IFilterNodePtr& node) {
  EnsureLoaded();
  CheckChangeable();
  BeforeChange();
  BLR.Load(QByteArray());
  condition_.SetTree(node);
  MarkChanged();
}

QByteArray TBOCalcVar::StreamForSave() {
  return condition_.HasTree() ? condition_.Stream(BLR.Raw(), *GetDataManager(), ConditionName()) : BLR.Raw();
}

void TBOCalcVar::Save() {
  if (condition_.HasTree()) BLR.Load(StreamForSave());
  vix::opf::TBaseNamedExBO::Save();
}

void TBOCalcVar::ClearData() {
  vix::opf::TBaseNamedExBO::ClearData();
  Flags.Reset();
  condition_.Clear();
}

}  // namespace qor
