#include "schedule/bolisatasu.h"

#include "model/bodecl.h"
#include "model/registers.h"
#include "lib/format.h"
#include "lib/formatdatetime.h"
#include "model/botnhmeetod.h"
#include "opf/validity.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/grhooks.h"
#include "schedule/kehtivus.h"
#include "model/tooajaanal.h"

namespace qor {

using namespace vix::opf;
using vix::Currency;
using vix::NoDate;
using vix::TIntDate;

const TBOClass& TBaseQORBO::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBaseQORBO>(QStringLiteral("TBaseQORBO"), &vix::opf::TBasePersistentBO::StaticClass(), {})
          .Build();
  return cls;
}

const TBOClass& TBaseLisatasuBO::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBaseLisatasuBO>(QStringLiteral("TBaseLisatasuBO"), &TBaseQORBO::StaticClass(), {})
          .Declares(IID_IBaseLisatasuBO)
          .Declares(IID_IOwnerBO)
          .Reference(QStringLiteral("Tasuliik"), BOClassGUID(28), &TBaseLisatasuBO::Tasuliik,
                     bo::LoadTo(&TBaseLisatasuBO::tasuliik_), &TBaseLisatasuBO::SetTasuliik)
          .Reference(QStringLiteral("Allyksus"), BOClassGUID(5), &TBaseLisatasuBO::Allyksus,
                     bo::LoadTo(&TBaseLisatasuBO::allyksus_), &TBaseLisatasuBO::SetAllyksus)
          .Property(TPropType::Currency, QStringLiteral("Summa"), &TBaseLisatasuBO::Summa,
                    bo::LoadTo(&TBaseLisatasuBO::summa_), &TBaseLisatasuBO::SetSumma)
          .Property(TPropType::Integer, QStringLiteral("Tunnid"), &TBaseLisatasuBO::Tunnid,
                    bo::LoadTo(&TBaseLisatasuBO::tunnid_), &TBaseLisatasuBO::SetTunnid)
          .Build();
  return cls;
}

void TBaseLisatasuBO::SetTasuliik(const IBOLisatasuLiik& value) { SetBOField(tasuliik_, value); }

void TBaseLisatasuBO::SetAllyksus(const IBOAllyksus& value) { SetBOField(allyksus_, value); }

IBaseBO TBaseLisatasuBO::Clone() { return bo::CopyOwnProperties(TBaseQORBO::Clone(), *this, StaticClass()); }

std::shared_ptr<TTooHItemAnalyytika> TBaseLisatasuBO::Analyytika() {
  EnsureLoaded();
  if (!analyytika_) analyytika_ = std::make_shared<TTooHItemAnalyytika>(SharedThis());
  return analyytika_;
}

void TBaseLisatasuBO::AssignFrom(const IBaseLisatasuBO& other) {
  EnsureLoaded();
  tasuliik_ = other->Tasuliik();
  allyksus_ = other->Allyksus();
  summa_ = other->Summa();
  tunnid_ = other->Tunnid();
  auto own = Analyytika();
  own->Clear();
  own->AddList(other->Analyytika());
}

QString TBaseLisatasuBO::GetCaption() {
  auto liik = Tasuliik();
  return (liik ? liik->Name() : QString()) + vix::lib::Format(QStringLiteral(" %f"), Summa());
}

bool TBaseLisatasuBO::IsValid(IBOValidityInfoList& errors) {
  EnsureLoaded();
  TBaseQORBO::IsValid(errors);
  if (!tasuliik_)
    errors->Add(ekRequired, QStringLiteral("Lisatasu liik peab olema määratud"), QStringLiteral("Tasuliik"));
  return errors->GetCount() == 0;
}

void TBaseLisatasuBO::ClearData() {
  TBaseQORBO::ClearData();
  analyytika_.reset();
  tasuliik_ = {};
  allyksus_ = {};
  summa_ = {};
  tunnid_ = 0;
}

const TBOClass& TBOLisatasu::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOLisatasu>(QStringLiteral("TBOLisatasu"), &TBaseLisatasuBO::StaticClass(), BOClassGUID(29))
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Tooleping"), BOClassGUID(2), &TBOLisatasu::Tooleping,
                     bo::LoadTo(&TBOLisatasu::tooleping_), &TBOLisatasu::SetTooleping)
          .Property(TPropType::IntDate, QStringLiteral("Kuupaev"), &TBOLisatasu::Kuupaev,
                    bo::LoadDate(&TBOLisatasu::kuupaev_), &TBOLisatasu::SetKuupaev)
          .Property(TPropType::String, QStringLiteral("Markused"), &TBOLisatasu::Markused,
                    bo::LoadStr(&TBOLisatasu::markused_), &TBOLisatasu::SetMarkused)
          .Build();
  return cls;
}

void TBOLisatasu::rememberStored() {
  const TBOState state = GetState();
  if (stored_ || GetID() == 0 || (state != boData && state != boChanged)) return;
  stored_ = true;
  storedLeping_ = tooleping_;
  storedKuupaev_ = kuupaev_;
}

void TBOLisatasu::SetTooleping(const IBOTooleping& value) {
  if (GetState() == boID) EnsureLoaded();
  if (BOsDiffer(tooleping_, value)) rememberStored();
  SetBOField(tooleping_, value);
}

void TBOLisatasu::SetKuupaev(TIntDate value) {
  if (GetState() == boID) EnsureLoaded();
  if ((value == 0 ? NoDate : value) != kuupaev_) rememberStored();
  SetDateField(kuupaev_, value);
}

QString TBOLisatasu::GetCaption() {
  auto liik = Tasuliik();
  return vix::lib::FormatIntDate(QStringLiteral("dd.mm.yyyy "), Kuupaev()) + (liik ? liik->Name() : QString()) +
         vix::lib::Format(QStringLiteral(" %f"), Summa());
}

bool TBOLisatasu::IsValid(IBOValidityInfoList& errors) {
  TBaseLisatasuBO::IsValid(errors);
  if (!tooleping_)
    errors->Add(ekRequired, QStringLiteral("Tööleping peab olema määratud"), QStringLiteral("Tooleping"));
  if (kuupaev_ == NoDate) {
    errors->Add(ekRequired, QStringLiteral("Kuupäev peab olema määratud"), QStringLiteral("Kuupaev"));
    return errors->GetCount() == 0;
  }
  if (IGraafikuLeping* hook = GraafikuLeping(tooleping_)) {
    IBOToolepinguLisa lisa = hook->GetLisaKuupaeval(kuupaev_);
    if (!lisa || lisa->IsPeatatud())
      errors->Add(ekInvalid, QStringLiteral("Töölepingul puudub kehtiv lepingulisa sellel kuupäeval"),
                  QStringLiteral("Kuupaev"));
  }
  if (auto allyksus = Allyksus()) {
    if (!ValidOnDay(allyksus->Alates(), allyksus->Kuni(), kuupaev_))
      errors->Add(ekInvalid,
                  QStringLiteral("Allüksus \"") + allyksus->Name() +
                      QStringLiteral("\" ei ole sellel kuupäeval aktiivne"),
                  QStringLiteral("Kuupaev"));
  }
  return errors->GetCount() == 0;
}

void TBOLisatasu::resetStored(const IBOTooleping& leping, TIntDate kuupaev) {
  if (IGraafikuLeping* hook = GraafikuLeping(leping)) hook->ResetPaevaLisatasud(kuupaev);
}

void TBOLisatasu::storeAndReset(const std::function<void()>& store) {
  const IBOTooleping leping = Tooleping();
  const TIntDate kuupaev = Kuupaev();
  const bool moved = stored_ && (BOsDiffer(storedLeping_, leping) || storedKuupaev_ != kuupaev);
  const IBOTooleping oldLeping = storedLeping_;
  const TIntDate oldKuupaev = storedKuupaev_;
  store();
  resetStored(leping, kuupaev);
  if (moved) resetStored(oldLeping, oldKuupaev);
}

void TBOLisatasu::Save() {
  storeAndReset([this] { TBaseLisatasuBO::Save(); });
}

void TBOLisatasu::Delete() {
  storeAndReset([this] { TBaseLisatasuBO::Delete(); });
}

IBaseBO TBOLisatasu::Clone() { return bo::CopyOwnProperties(TBaseLisatasuBO::Clone(), *this, StaticClass()); }

void TBOLisatasu::ClearData() {
  TBaseLisatasuBO::ClearData();
  tooleping_ = {};
  kuupaev_ = vix::NoDate;
  markused_.clear();
  stored_ = false;
  storedLeping_.reset();
  storedKuupaev_ = vix::NoDate;
}

}  // namespace qor
