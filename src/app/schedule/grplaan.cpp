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
          .Reference(QStringLiteral("Tooleping"), BOClassGUID(2), &TBOGraafikuSnapshot::Tooleping,
                     bo::LoadTo(&TBOGraafikuSnapshot::tooleping_), &TBOGraafikuSnapshot::SetTooleping)
          .Reference(QStringLiteral("Nimi"), BOClassGUID(50), &TBOGraafikuSnapshot::Nimi,
                     bo::LoadTo(&TBOGraafikuSnapshot::nimi_), &TBOGraafikuSnapshot::SetNimi)
          .Property(TPropType::Integer, QStringLiteral("Aasta"), &TBOGraafikuSnapshot::Aasta,
                    bo::LoadTo(&TBOGraafikuSnapshot::aasta_), &TBOGraafikuSnapshot::SetAasta)
          .TypeName(QStringLiteral("Word"))
          .Property(TPropType::Integer, QStringLiteral("Kuu"), &TBOGraafikuSnapshot::Kuu,
                    bo::LoadTo(&TBOGraafikuSnapshot::kuu_), &TBOGraafikuSnapshot::SetKuu)
          .TypeName(QStringLiteral("Word"))
          .Property(TPropType::DateTime, QStringLiteral("Loodud"), &TBOGraafikuSnapshot::Loodud,
                    bo::LoadTo(&TBOGraafikuSnapshot::loodud_), &TBOGraafikuSnapshot::SetLoodud)
          .Enum(QStringLiteral("Olek"), bo::EnumInfo<TGraafikuSnapshotOlek>(), &TBOGraafikuSnapshot::Olek, nullptr,
                nullptr)
          .Property(TPropType::Integer, QStringLiteral("opf_Olek"), &TBOGraafikuSnapshot::opf_Olek,
                    &TBOGraafikuSnapshot::Setopf_Olek, &TBOGraafikuSnapshot::Setopf_Olek)
          .Build();
  return cls;
}

void TBOGraafikuSnapshot::SetTooleping(const IBOTooleping& value) { SetBOField(tooleping_, value); }

void TBOGraafikuSnapshot::SetNimi(const IBOSnapshotName& value) { SetBOField(nimi_, value); }

IBaseBO TBOGraafikuSnapshot::Clone() {
  return bo::CopyOwnProperties(vix::opf::TBasePersistentBO::Clone(), *this, StaticClass());
}

std::shared_ptr<TLepingulisaGrPlaanItems> TBOGraafikuSnapshot::GetSnapshotKuuGraafik(const IBOToolepinguLisa& annex) {
  if (!annex || !annex->Tooleping() || !annex->Tooleping()->IsSameBO(Tooleping()) || !annex->CoversMonth(Aasta(), Kuu()))
    return nullptr;
  return TLepingulisaGrPlaanItems::CreateForMonth(annex, Aasta(), Kuu(), Nimi());
}

void TBOGraafikuSnapshot::ClearData() {
  vix::opf::TBasePersistentBO::ClearData();
  tooleping_ = {};
  nimi_ = {};
  aasta_ = 0;
  kuu_ = 0;
  loodud_ = -693594;
}

}  // namespace qor
