#include "model/botnhmeetod.h"

#include <algorithm>
#include <cmath>

#include "lib/exception.h"
#include "lib/formatdatetime.h"
#include "lib/intdate.h"
#include "lib/months.h"
#include "lib/numeric.h"
#include "lib/timefmt.h"
#include "model/bodecl.h"
#include "model/bokalender.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/schedulehooks.h"
#include "opf/dm.h"
#include "opf/validity.h"

namespace qor {

using namespace vix::opf;
using vix::Currency;
using vix::NoDate;
using vix::TIntDate;

namespace {

template <typename E>
std::vector<std::pair<QString, int>> CaptionsOf() {
  std::vector<std::pair<QString, int>> result;
  int ordinal = 0;
  for (QStringView caption : enumCaptions<E>()) result.emplace_back(caption.toString(), ordinal++);
  return result;
}

QString Hmm(int minutes) { return vix::lib::MinutesToText(minutes, vix::lib::tfTime); }

}  // namespace

std::vector<std::pair<QString, int>> FillNormHMeetodStrings() { return CaptionsOf<TNormHMeetod>(); }
std::vector<std::pair<QString, int>> FillTooajaKuuluvusStrings() { return CaptionsOf<TTooajaKuuluvus>(); }

const TBOClass& TBONormtundideMeetod::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBONormtundideMeetod>(QStringLiteral("TBONormtundideMeetod"), &TBaseRegisterBO::StaticClass(),
                                            BOClassGUID(16))
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Kalender"), BOClassGUID(15), &TBONormtundideMeetod::Kalender)
          .Enum(QStringLiteral("Meetod"), bo::EnumInfo<TNormHMeetod>(), &TBONormtundideMeetod::Meetod)
          .Property(TPropType::Integer, QStringLiteral("Meetod_ORD"), &TBONormtundideMeetod::Meetod_ORD,
                    &TBONormtundideMeetod::SetMeetod_ORD, &TBONormtundideMeetod::SetMeetod_ORD)
          .Property(TPropType::Boolean, QStringLiteral("PyhaEelLyhendaAlati"),
                    &TBONormtundideMeetod::PyhaEelLyhendaAlati)
          .Property(TPropType::Boolean, QStringLiteral("PyhaLyhMaxTooH"), &TBONormtundideMeetod::PyhaLyhMaxTooH)
          .Property(TPropType::Integer, QStringLiteral("PuhkusePaevi"), &TBONormtundideMeetod::PuhkusePaevi)
          .TypeName(QStringLiteral("Word"))
          .Build();
  return cls;
}

IBaseBO TBONormtundideMeetod::Clone() { return bo::CopyOwnProperties(TBaseRegisterBO::Clone(), *this, StaticClass()); }

void TBONormtundideMeetod::SetMeetod_ORD(std::int32_t value) {
  if (value < 0 || value > nhmFixGraafik) throw vix::Exception(QStringLiteral("Meetod ORD out of range"));
  Meetod.Raw() = static_cast<TNormHMeetod>(value);
}

int TBONormtundideMeetod::GetTooPaevi(TIntDate a, TIntDate b) {
  const IBOKalender k = Kalender();
  if (!k) return 0;
  switch (Meetod.Raw()) {
    case nhmPeatatud:
      return 0;
    case nhmFix:
      return b < a ? 0 : b - a + 1;
    case nhmGraafik:
    case nhmEkuniR:
    case nhmTooH:
    case nhmPlaanH:
    case nhmFixGraafik:
      return k->CountPaevad(a, b, (1u << ptToopaev) | (1u << ptLyhendatud));
  }
  return 0;
}

int TBONormtundideMeetod::GetLyhendatudPaevi(TIntDate a, TIntDate b) {
  const IBOKalender k = Kalender();
  if (!k) return 0;
  switch (Meetod.Raw()) {
    case nhmPeatatud:
    case nhmFix:
      return 0;
    case nhmGraafik:
    case nhmEkuniR:
    case nhmTooH:
    case nhmPlaanH:
    case nhmFixGraafik:
      return k->CountPaevad(a, b, 1u << ptLyhendatud);
  }
  return 0;
}

bool TBONormtundideMeetod::IsValid(IBOValidityInfoList& errors) {
  TBaseRegisterBO::IsValid(errors);
  if (!Kalender()) errors->Add(ekRequired, QStringLiteral("Kalender peab olema määratud"), QStringLiteral("Kalender"));
  return errors->GetCount() == 0;
}

bool TBONormtundideMeetod::IsEqual(const IBaseBO& other) {
  auto* o = dynamic_cast<TBONormtundideMeetod*>(other.get());
  if (!o || Meetod() != o->Meetod()) return false;
  const IBOKalender mine = Kalender();
  const IBOKalender theirs = o->Kalender();
  return mine ? mine->IsSameBO(theirs) : !theirs;
}

QString TBONormtundideMeetod::GetCaption() {
  const IBOKalender k = Kalender();
  return Name() + QStringLiteral(" (") + (k ? k->Name() : QString()) + QStringLiteral(", ") +
         enumCaption(Meetod()).toString() + u')';
}

QString TBONormtundideMeetod::GetPropertyText(const QString& propName, const QString& format) {
  if (propName.compare(QLatin1String("Meetod"), Qt::CaseInsensitive) == 0) return enumCaption(Meetod()).toString();
  return TBaseRegisterBO::GetPropertyText(propName, format);
}

std::shared_ptr<ITootajaFilterMatcher> TBONormtundideMeetod::GetNormiVahendajad() {
  return ScheduleHooks(u"TBONormtundideMeetod.GetNormiVahendajad").NormiVahendajad();
}

const TBOClass& TBOTootundideMeetod::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOTootundideMeetod>(QStringLiteral("TBOTootundideMeetod"), &TBaseRegisterBO::StaticClass(),
                                           BOClassGUID(18))
          .Declares(IID_IOwnerBO)
          .Creatable()
          .Lists()
          .Enum(QStringLiteral("TooajaKuuluvus"), bo::EnumInfo<TTooajaKuuluvus>(), &TBOTootundideMeetod::TooajaKuuluvus)
          .Property(TPropType::Boolean, QStringLiteral("TapsedPyhaTunnid"), &TBOTootundideMeetod::TapsedPyhaTunnid)
          .Property(TPropType::Integer, QStringLiteral("Meetod_ORD"), &TBOTootundideMeetod::Meetod_ORD,
                    &TBOTootundideMeetod::SetMeetod_ORD, &TBOTootundideMeetod::SetMeetod_ORD)
          .Build();
  return cls;
}

std::shared_ptr<TTooHMaarangud> TBOTootundideMeetod::GetPaevaOsad() {
  EnsureLoaded();
  if (!paevaOsad_) paevaOsad_ = TTooHMaarangud::Create(std::static_pointer_cast<TBOTootundideMeetod>(SharedThis()));
  return paevaOsad_;
}

std::shared_ptr<IChildsBOList> TBOTootundideMeetod::GetChildList() { return GetPaevaOsad(); }

bool TBOTootundideMeetod::IsValid(IBOValidityInfoList& errors) {
  TBaseRegisterBO::IsValid(errors);
  if (!paevaOsad_) return errors->GetCount() == 0;
  const TTooHMaarangud& parts = *paevaOsad_;
  int sum = 0;
  for (int i = 0; i < parts.GetCount(); ++i) sum += parts.GetItem(i)->Kestus();
  if (sum != 1440)
    errors->Add(ekInvalid,
                QStringLiteral("Päeva osade summaarne kestus peab olema täpselt 24 tundi aga on ") + Hmm(sum),
                QStringLiteral("PaevaOsad"));
  for (int i = 0; i < parts.GetCount(); ++i) {
    const IBOTooHMaarang part = parts.GetItem(i);
    int end = part->AlgMinut() + part->Kestus();
    if (end >= 1440) end -= 1440;
    bool found = false;
    for (int j = 0; j < parts.GetCount() && !found; ++j) found = parts.GetItem(j)->AlgMinut() == end;
    if (!found) {
      errors->Add(ekInvalid, QStringLiteral("Päeva osad peavad olema järjestikused"), QStringLiteral("PaevaOsad"));
      break;
    }
  }
  return errors->GetCount() == 0;
}

bool TBOTootundideMeetod::IsEqual(const IBaseBO& other) {
  auto o = std::dynamic_pointer_cast<TBOTootundideMeetod>(other);
  if (!o) return false;
  return TapsedPyhaTunnid() == o->TapsedPyhaTunnid() && TooajaKuuluvus() == o->TooajaKuuluvus() &&
         GetPaevaOsad()->SameParts(*o->GetPaevaOsad());
}

QString TBOTootundideMeetod::GetCaption() {
  return Name() + QStringLiteral(" (") + enumCaption(TooajaKuuluvus()).toString() + u')';
}

void TBOTootundideMeetod::Refresh() {
  if (paevaOsad_)
    for (int i = 0; i < paevaOsad_->GetCount(); ++i) paevaOsad_->GetItem(i)->Refresh();
  TBaseRegisterBO::Refresh();
}

IBaseBO TBOTootundideMeetod::Clone() { return bo::CopyOwnProperties(TBaseRegisterBO::Clone(), *this, StaticClass()); }

void TBOTootundideMeetod::ClearData() {
  TBaseRegisterBO::ClearData();
  paevaOsad_.reset();
}

void TBOTootundideMeetod::SetMeetod_ORD(std::int32_t value) {
  if (value < 0 || value > thkLopp) throw vix::Exception(QStringLiteral("Meetod ORD out of range: %1").arg(value));
  TooajaKuuluvus.Raw() = static_cast<TTooajaKuuluvus>(value);
}

const TBOClass& TBOTooHMaarang::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOTooHMaarang>(QStringLiteral("TBOTooHMaarang"), &vix::opf::TBasePersistentBO::StaticClass(),
                                      BOClassGUID(19))
          .Declares(IID_IOwnedBO)
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Meetod"), BOClassGUID(18), &TBOTooHMaarang::Meetod,
                     bo::LoadWeak(&TBOTooHMaarang::meetod_), &TBOTooHMaarang::SetMeetod)
          .Reference(QStringLiteral("Liik"), BOClassGUID(23), &TBOTooHMaarang::Liik, bo::LoadTo(&TBOTooHMaarang::liik_),
                     &TBOTooHMaarang::SetLiik)
          .Property(TPropType::Integer, QStringLiteral("AlgMinut"), &TBOTooHMaarang::AlgMinut,
                    bo::LoadTo(&TBOTooHMaarang::algMinut_), &TBOTooHMaarang::SetAlgMinut)
          .TypeName(QStringLiteral("TAlgMinut"))
          .Property(TPropType::Integer, QStringLiteral("Kestus"), &TBOTooHMaarang::Kestus,
                    bo::LoadTo(&TBOTooHMaarang::kestus_), &TBOTooHMaarang::SetKestus)
          .TypeName(QStringLiteral("TKestus"))
          .Property(TPropType::Integer, QStringLiteral("LopMinut"), &TBOTooHMaarang::LopMinut, nullptr, nullptr)
          .TypeName(QStringLiteral("TLopMinut"))
          .Build();
  return cls;
}

void TBOTooHMaarang::SetMeetod(const IBOTootundideMeetod& value) {
  const IBOTootundideMeetod old = meetod_.lock();
  bo::SetWeakRef(*this, meetod_, value);
  if (old != value) TellMeetod();
}

void TBOTooHMaarang::SetLiik(const IBOTootundideLiik& value) {
  const IBOTootundideLiik old = liik_;
  SetBOField(liik_, value);
  if (old != liik_) TellMeetod();
}

void TBOTooHMaarang::TellMeetod() {
  if (auto m = meetod_.lock()) m->ChildChanged();
}

bool TBOTooHMaarang::IsValid(IBOValidityInfoList& errors) {
  TBasePersistentBO::IsValid(errors);
  if (!Liik()) errors->Add(ekRequired, QStringLiteral("Liik peab olema määratud"), QStringLiteral("Liik"));
  if (!Meetod()) errors->Add(ekRequired, QStringLiteral("Meetod peab olema määratud"), QStringLiteral("Meetod"));
  if (algMinut_ == -1)
    errors->Add(ekRequired, QStringLiteral("AlgMinut peab olema määratud"), QStringLiteral("AlgMinut"));
  if (kestus_ == 0) errors->Add(ekRequired, QStringLiteral("Kestus peab olema määratud"), QStringLiteral("Kestus"));
  if (kestus_ > 1440)
    errors->Add(ekInvalid, QStringLiteral("Kestus ei saa olla pikem kui 24 tundi"), QStringLiteral("Kestus"));
  return errors->GetCount() == 0;
}

bool TBOTooHMaarang::IsEqual(const IBaseBO& other) {
  auto o = std::dynamic_pointer_cast<TBOTooHMaarang>(other);
  return o && AlgMinut() == o->AlgMinut() && Kestus() == o->Kestus();
}

QString TBOTooHMaarang::GetCaption() {
  const IBOTootundideLiik kind = Liik();
  return (kind ? kind->Name() : QString()) + QStringLiteral(" (") + Hmm(AlgMinut()) + QStringLiteral(" .. ") +
         Hmm(AlgMinut() + Kestus()) + u')';
}

std::shared_ptr<TTooHMaarangud> TTooHMaarangud::Create(const std::shared_ptr<TBOTootundideMeetod>& method) {
  const QString link = method->GetID() == 0 ? QString() : QStringLiteral("Meetod");
  auto list = std::make_shared<TTooHMaarangud>(method, 0, QStringLiteral("AlgMinut"), link);
  if (!link.isEmpty()) method->GetDataManager()->LoadChildList(*list);
  return list;
}

bool TTooHMaarangud::SameParts(TTooHMaarangud& other) const {
  const int n = GetCount();
  const int m = other.GetCount();
  if (n != m) return (n == 0 && m == 1) || (n == 1 && m == 0);
  for (int i = 0; i < m; ++i) {
    const IBaseBO theirs = other.GetItem(i);
    bool found = false;
    for (int j = 0; j < n && !found; ++j) found = GetItem(j)->IsEqual(theirs);
    if (!found) return false;
  }
  return true;
}

int TTooHMaarangud::IndexOfLiik(const IBOTootundideLiik& liik) const {
  for (int i = 0; i < GetCount(); ++i) {
    const IBOTootundideLiik kind = GetItem(i)->Liik();
    if (kind && kind->IsSameBO(liik)) return i;
  }
  return -1;
}

int TTooHMaarangud::IndexOfMinute(int minute) const {
  const int b = minute % 1440;
  for (int i = 0; i < GetCount(); ++i) {
    const IBOTooHMaarang part = GetItem(i);
    const int from = part->AlgMinut();
    const int until = part->LopMinut();
    if ((from <= b && b <= until) || (from <= b + 1440 && b + 1440 <= until)) return i;
  }
  return -1;
}

IBaseBO TBOTooHMaarang::GetOwner() { return meetod_.lock(); }

void TBOTooHMaarang::SetOwner(const IBaseBO& owner) { meetod_ = std::dynamic_pointer_cast<TBOTootundideMeetod>(owner); }

IBaseBO TBOTooHMaarang::Clone() {
  return bo::CopyOwnProperties(vix::opf::TBasePersistentBO::Clone(), *this, StaticClass());
}

void TBOTooHMaarang::ClearData() {
  vix::opf::TBasePersistentBO::ClearData();
  meetod_ = {};
  liik_ = {};
  algMinut_ = -1;
  kestus_ = 0;
}

bool TBOTootundideLiik::IsValid(IBOValidityInfoList& errors) {
  TBaseNamedExBO::IsValid(errors);
  bool reported = false;
  for (int i = 0; i < errors->GetCount() && !reported; ++i)
    reported =
        errors->GetItem(i)->GetPropName() == QLatin1String("Kood") && errors->GetItem(i)->GetKind() == ekRequired;
  if (Kood().isEmpty() && !reported)
    errors->Add(ekRequired, QStringLiteral("Kood peab olema määratud"), QStringLiteral("Kood"));
  return errors->GetCount() == 0;
}

const TBOClass& TBOTootundideLiik::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOTootundideLiik>(QStringLiteral("TBOTootundideLiik"), &vix::opf::TBaseNamedExBO::StaticClass(),
                                         BOClassGUID(23))
          .Creatable()
          .Lists()
          .Build();
  return cls;
}

}  // namespace qor
