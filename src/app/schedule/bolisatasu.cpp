/*
 * Implements extra pay: a shared base holds kind, subunit, amount, minutes and a list of analytics
 * codes, and the dated item adds the contract and day. Checks run from base to derived class and
 * gather in one error list. The first change of a stored item remembers its contract and day, and
 * saving or deleting uses that memory to tell the contract about both the old and the new day.
 * Clearing the data drops the codes and the memory together.
 */
#include "schedule/bolisatasu.h"

#include "lib/format.h"
#include "lib/formatdatetime.h"
#include "model/bodecl.h"
#include "model/botnhmeetod.h"
#include "model/registers.h"
#include "model/tooajaanal.h"
#include "opf/validity.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/grhooks.h"
#include "schedule/kehtivus.h"

namespace qor {

using namespace vix::opf;
using vix::Currency;
using vix::NoDate;
using vix::TIntDate;

// The descriptor is a local static, built on the first call; naming the parent's StaticClass here
// makes the parent descriptor exist first.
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
          .Reference(QStringLiteral("Tasuliik"), BOClassGUID(28), &TBaseLisatasuBO::Tasuliik)
          .Reference(QStringLiteral("Allyksus"), BOClassGUID(5), &TBaseLisatasuBO::Allyksus)
          .Property(TPropType::Currency, QStringLiteral("Summa"), &TBaseLisatasuBO::Summa)
          .Property(TPropType::Integer, QStringLiteral("Tunnid"), &TBaseLisatasuBO::Tunnid)
          .Build();
  return cls;
}

IBaseBO TBaseLisatasuBO::Clone() { return bo::CopyOwnProperties(TBaseQORBO::Clone(), *this, StaticClass()); }

// The list gets this object as its owner, which is how a change of a code reaches ChildChanged.
// The same list is returned until ClearData drops it.
std::shared_ptr<TTooHItemAnalyytika> TBaseLisatasuBO::Analyytika() {
  EnsureLoaded();
  if (!analyytika_) analyytika_ = std::make_shared<TTooHItemAnalyytika>(SharedThis());
  return analyytika_;
}

void TBaseLisatasuBO::AssignFrom(const IBaseLisatasuBO& other) {
  // Loading comes first so that a later load cannot overwrite the values written straight into the
  // fields below.
  EnsureLoaded();
  Tasuliik.Raw() = other->Tasuliik();
  Allyksus.Raw() = other->Allyksus();
  Summa.Raw() = other->Summa();
  Tunnid.Raw() = other->Tunnid();
  auto own = Analyytika();
  own->Clear();
  own->AddList(other->Analyytika());
}

// Without a kind the caption is just a space and the amount.
QString TBaseLisatasuBO::GetCaption() {
  auto liik = Tasuliik();
  return (liik ? liik->Name() : QString()) + vix::lib::Format(QStringLiteral(" %f"), Summa());
}

bool TBaseLisatasuBO::IsValid(IBOValidityInfoList& errors) {
  EnsureLoaded();
  TBaseQORBO::IsValid(errors);
  if (!Tasuliik.Raw())
    errors->Add(ekRequired, QStringLiteral("Lisatasu liik peab olema määratud"), QStringLiteral("Tasuliik"));
  // The answer covers the whole list, so errors the caller had already collected also make it
  // false.
  return errors->GetCount() == 0;
}

void TBaseLisatasuBO::ClearData() {
  TBaseQORBO::ClearData();
  analyytika_.reset();
}

const TBOClass& TBOLisatasu::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOLisatasu>(QStringLiteral("TBOLisatasu"), &TBaseLisatasuBO::StaticClass(), BOClassGUID(29))
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Tooleping"), BOClassGUID(2), &TBOLisatasu::Tooleping)
          .Property(TPropType::IntDate, QStringLiteral("Kuupaev"), &TBOLisatasu::Kuupaev)
          .Property(TPropType::String, QStringLiteral("Markused"), &TBOLisatasu::Markused)
          .Build();
  return cls;
}

void TBOLisatasu::BeforeChange() {
  const TBOState state = GetState();
  // Only the first change of a stored object counts: a later one would record an already edited
  // contract or day. A new object, with identity 0, has no earlier day to report.
  if (stored_ || GetID() == 0 || (state != boData && state != boChanged)) return;
  stored_ = true;
  storedLeping_ = Tooleping.Raw();
  storedKuupaev_ = Kuupaev.Raw();
}

QString TBOLisatasu::GetCaption() {
  auto liik = Tasuliik();
  return vix::lib::FormatIntDate(QStringLiteral("dd.mm.yyyy "), Kuupaev()) + (liik ? liik->Name() : QString()) +
         vix::lib::Format(QStringLiteral(" %f"), Summa());
}

bool TBOLisatasu::IsValid(IBOValidityInfoList& errors) {
  TBaseLisatasuBO::IsValid(errors);
  if (!Tooleping.Raw())
    errors->Add(ekRequired, QStringLiteral("Tööleping peab olema määratud"), QStringLiteral("Tooleping"));
  // The remaining checks compare against the day, so a missing date ends the validation here.
  if (Kuupaev.Raw() == NoDate) {
    errors->Add(ekRequired, QStringLiteral("Kuupäev peab olema määratud"), QStringLiteral("Kuupaev"));
    return errors->GetCount() == 0;
  }
  if (IGraafikuLeping* hook = GraafikuLeping(Tooleping.Raw())) {
    IBOToolepinguLisa lisa = hook->GetLisaKuupaeval(Kuupaev.Raw());
    if (!lisa || lisa->IsPeatatud())
      errors->Add(ekInvalid, QStringLiteral("Töölepingul puudub kehtiv lepingulisa sellel kuupäeval"),
                  QStringLiteral("Kuupaev"));
  }
  // The subunit is optional; its period is checked only when one is set.
  if (auto allyksus = Allyksus()) {
    if (!ValidOnDay(allyksus->Alates(), allyksus->Kuni(), Kuupaev.Raw()))
      errors->Add(
          ekInvalid,
          QStringLiteral("Allüksus \"") + allyksus->Name() + QStringLiteral("\" ei ole sellel kuupäeval aktiivne"),
          QStringLiteral("Kuupaev"));
  }
  return errors->GetCount() == 0;
}

void TBOLisatasu::resetStored(const IBOTooleping& leping, TIntDate kuupaev) {
  if (IGraafikuLeping* hook = GraafikuLeping(leping)) hook->ResetPaevaLisatasud(kuupaev);
}

// For an item moved from 3 May to 5 May, the store runs first, then 5 May is reset, then 3 May. If
// the store throws, neither day is reset.
void TBOLisatasu::storeAndReset(const std::function<void()>& store) {
  const IBOTooleping leping = Tooleping();
  const TIntDate kuupaev = Kuupaev();
  const bool moved = stored_ && (BOsDiffer(storedLeping_, leping) || storedKuupaev_ != kuupaev);
  // Copied before the store, because saving or refreshing may clear the remembered values through
  // ClearData.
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

// Forgetting the remembered pair lets the next change record the contract and day of the newly
// loaded data.
void TBOLisatasu::ClearData() {
  TBaseLisatasuBO::ClearData();
  stored_ = false;
  storedLeping_.reset();
  storedKuupaev_ = vix::NoDate;
}

}  // namespace qor
