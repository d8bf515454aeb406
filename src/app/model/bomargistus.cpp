#include "model/bomargistus.h"

#include "model/bodecl.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "opf/errors.h"

namespace qor {

using namespace vix::opf;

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
  IBaseBO copy = bo::CopyOwnProperties(TBaseRegisterBO::Clone(), *this, StaticClass());
  if (auto marking = std::dynamic_pointer_cast<TBOMargistus>(copy); marking && condition_.HasTree())
    marking->BLR.Load(StreamForSave());
  return copy;
}

QString TBOMargistus::ConditionName() { return QStringLiteral("Margistus \"%1\" (ID %2)").arg(Name()).arg(GetID()); }

IFilterNodePtr TBOMargistus::FilterExpression() {
  EnsureLoaded();
  return condition_.Tree(BLR.Raw(), *GetDataManager(), ConditionName());
}

void TBOMargistus::SetFilterExpression(const IFilterNodePtr& node) {
  EnsureLoaded();
  CheckChangeable();
  BeforeChange();
  BLR.Load(QByteArray());
  condition_.SetTree(node);
  MarkChanged();
}

QByteArray TBOMargistus::StreamForSave() {
  return condition_.HasTree() ? condition_.Stream(BLR.Raw(), *GetDataManager(), ConditionName()) : BLR.Raw();
}

void TBOMargistus::Save() {
  if (condition_.HasTree()) BLR.Load(StreamForSave());
  TBaseRegisterBO::Save();
}

void TBOMargistus::ClearData() {
  TBaseRegisterBO::ClearData();
  condition_.Clear();
}

}  // namespace qor
