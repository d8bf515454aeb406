#include "schedule/grplaan.h"

#include "model/bodecl.h"
#include "model/registers.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/grplaanitems.h"

namespace qor {

using namespace vix::opf;
using vix::Currency;
using vix::NoDate;
using vix::TIntDate;

const TBOClass& TBOGraafikuSnapshot::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOGraafikuSnapshot>(QStringLiteral("TBOGraafikuSnapshot"),
                                           &vix::opf::TBasePersistentBO::StaticClass(), BOClassGUID(51))
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Tooleping"), BOClassGUID(2), &TBOGraafikuSnapshot::Tooleping)
          .Reference(QStringLiteral("Nimi"), BOClassGUID(50), &TBOGraafikuSnapshot::Nimi)
          .Property(TPropType::Integer, QStringLiteral("Aasta"), &TBOGraafikuSnapshot::Aasta)
          .TypeName(QStringLiteral("Word"))
          .Property(TPropType::Integer, QStringLiteral("Kuu"), &TBOGraafikuSnapshot::Kuu)
          .TypeName(QStringLiteral("Word"))
          .Property(TPropType::DateTime, QStringLiteral("Loodud"), &TBOGraafikuSnapshot::Loodud)
          .Enum(QStringLiteral("Olek"), bo::EnumInfo<TGraafikuSnapshotOlek>(), &TBOGraafikuSnapshot::Olek, nullptr,
                nullptr)
          .Property(TPropType::Integer, QStringLiteral("opf_Olek"), &TBOGraafikuSnapshot::opf_Olek,
                    &TBOGraafikuSnapshot::Setopf_Olek, &TBOGraafikuSnapshot::Setopf_Olek)
          .Build();
  return cls;
}

IBaseBO TBOGraafikuSnapshot::Clone() {
  return bo::CopyOwnProperties(vix::opf::TBasePersistentBO::Clone(), *this, StaticClass());
}

std::shared_ptr<TLepingulisaGrPlaanItems> TBOGraafikuSnapshot::GetSnapshotKuuGraafik(const IBOToolepinguLisa& annex) {
  if (!annex || !annex->Tooleping() || !annex->Tooleping()->IsSameBO(Tooleping()) ||
      !annex->CoversMonth(Aasta(), Kuu()))
    return nullptr;
  return TLepingulisaGrPlaanItems::CreateForMonth(annex, Aasta(), Kuu(), Nimi());
}

}  // namespace qor
