#include "schedule/botleplisa.h"

#include "model/bodecl.h"
#include "model/bopiirangud.h"
#include "model/botnhmeetod.h"
#include "model/registers.h"
#include "schedule/botooleping.h"

namespace qor {

using namespace vix::opf;
using vix::Currency;
using vix::NoDate;
using vix::TIntDate;

const TBOClass& TBOToolepinguLisa::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOToolepinguLisa>(QStringLiteral("TBOToolepinguLisa"),
                                         &vix::opf::TBasePersistentBO::StaticClass(), BOClassGUID(3))
          .Declares(IID_IOwnedBO)
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Tooleping"), BOClassGUID(2), &TBOToolepinguLisa::Tooleping,
                     bo::LoadWeak(&TBOToolepinguLisa::tooleping_), &TBOToolepinguLisa::SetTooleping)
          .Property(TPropType::String, QStringLiteral("Kood"), &TBOToolepinguLisa::Kood,
                    bo::LoadStr(&TBOToolepinguLisa::kood_), &TBOToolepinguLisa::SetKood)
          .Reference(QStringLiteral("Amet"), BOClassGUID(4), &TBOToolepinguLisa::Amet,
                     bo::LoadTo(&TBOToolepinguLisa::amet_), &TBOToolepinguLisa::SetAmet)
          .Reference(QStringLiteral("Allyksus"), BOClassGUID(5), &TBOToolepinguLisa::Allyksus,
                     bo::LoadTo(&TBOToolepinguLisa::allyksus_), &TBOToolepinguLisa::SetAllyksus)
          .Reference(QStringLiteral("Piirangud"), BOClassGUID(49), &TBOToolepinguLisa::Piirangud,
                     bo::LoadTo(&TBOToolepinguLisa::piirangud_), &TBOToolepinguLisa::SetPiirangud)
          .Reference(QStringLiteral("TooHMeetod"), BOClassGUID(18), &TBOToolepinguLisa::TooHMeetod,
                     bo::LoadTo(&TBOToolepinguLisa::tooHMeetod_), &TBOToolepinguLisa::SetTooHMeetod)
          .Reference(QStringLiteral("NormHMeetod"), BOClassGUID(16), &TBOToolepinguLisa::NormHMeetod,
                     bo::LoadTo(&TBOToolepinguLisa::normHMeetod_), &TBOToolepinguLisa::SetNormHMeetod)
          .Property(TPropType::Integer, QStringLiteral("NormpaevaH"), &TBOToolepinguLisa::NormpaevaH,
                    bo::LoadTo(&TBOToolepinguLisa::normpaevaH_), &TBOToolepinguLisa::SetNormpaevaH)
          .TypeName(QStringLiteral("Word"))
          .Property(TPropType::Currency, QStringLiteral("Koormus"), &TBOToolepinguLisa::Koormus,
                    bo::LoadTo(&TBOToolepinguLisa::koormus_), &TBOToolepinguLisa::SetKoormus)
          .Property(TPropType::Integer, QStringLiteral("YleHPeriood"), &TBOToolepinguLisa::YleHPeriood,
                    bo::LoadTo(&TBOToolepinguLisa::yleHPeriood_), &TBOToolepinguLisa::SetYleHPeriood)
          .TypeName(QStringLiteral("Word"))
          .Property(TPropType::Integer, QStringLiteral("YleHPerAlgkuu"), &TBOToolepinguLisa::YleHPerAlgkuu,
                    bo::LoadTo(&TBOToolepinguLisa::yleHPerAlgkuu_), &TBOToolepinguLisa::SetYleHPerAlgkuu)
          .TypeName(QStringLiteral("Word"))
          .Property(TPropType::IntDate, QStringLiteral("Alates"), &TBOToolepinguLisa::Alates,
                    bo::LoadDate(&TBOToolepinguLisa::alates_), &TBOToolepinguLisa::SetAlates)
          .Property(TPropType::IntDate, QStringLiteral("Kuni"), &TBOToolepinguLisa::Kuni,
                    bo::LoadDate(&TBOToolepinguLisa::kuni_), &TBOToolepinguLisa::SetKuni)
          .Build();
  return cls;
}

void TBOToolepinguLisa::SetTooleping(const IBOTooleping& value) { bo::SetWeakRef(*this, tooleping_, value); }

void TBOToolepinguLisa::SetAmet(const IBOAmet& value) { SetBOField(amet_, value); }

void TBOToolepinguLisa::SetAllyksus(const IBOAllyksus& value) { SetBOField(allyksus_, value); }

void TBOToolepinguLisa::SetPiirangud(const IBOPiirangud& value) { SetBOField(piirangud_, value); }

void TBOToolepinguLisa::SetTooHMeetod(const IBOTootundideMeetod& value) { SetBOField(tooHMeetod_, value); }

void TBOToolepinguLisa::SetNormHMeetod(const IBONormtundideMeetod& value) { SetBOField(normHMeetod_, value); }

IBaseBO TBOToolepinguLisa::GetOwner() { return tooleping_.lock(); }

void TBOToolepinguLisa::SetOwner(const IBaseBO& owner) { tooleping_ = std::dynamic_pointer_cast<TBOTooleping>(owner); }

IBaseBO TBOToolepinguLisa::Clone() {
  return bo::CopyOwnProperties(vix::opf::TBasePersistentBO::Clone(), *this, StaticClass());
}

void TBOToolepinguLisa::ClearData() {
  vix::opf::TBasePersistentBO::ClearData();
  tooleping_ = {};
  kood_.clear();
  amet_ = {};
  allyksus_ = {};
  piirangud_ = {};
  tooHMeetod_ = {};
  normHMeetod_ = {};
  normpaevaH_ = 0;
  koormus_ = {};
  yleHPeriood_ = 0;
  yleHPerAlgkuu_ = 0;
  alates_ = vix::NoDate;
  kuni_ = vix::NoDate;
}

}  // namespace qor
