#include "schedule/grplaan.h"

#include "lib/exception.h"
#include "lib/formatsettings.h"
#include "model/bodecl.h"
#include "model/registers.h"
#include "opf/validity.h"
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

void TBOGraafikuSnapshot::Setopf_Olek(std::int32_t value) {
  if (value < gsoKinnitatud || value > gsoStandalone)
    throw vix::Exception(QStringLiteral("Value out of range: ") + QString::number(value));
  olek_ = static_cast<TGraafikuSnapshotOlek>(value);
}

QString TBOGraafikuSnapshot::GetCaption() {
  const int kuu = Kuu();
  const QString kuuNimi =
      kuu >= 1 && kuu <= 12 ? vix::lib::FormatSettings().ShortMonthNames[static_cast<size_t>(kuu - 1)] : QString();
  const IBOSnapshotName nimi = Nimi();
  return kuuNimi + u' ' + QString::number(Aasta()) + u' ' + (nimi ? nimi->Name() : QString());
}

bool TBOGraafikuSnapshot::IsValid(IBOValidityInfoList& errors) {
  vix::opf::TBasePersistentBO::IsValid(errors);
  if (!Tooleping())
    errors->Add(ekRequired, QStringLiteral("Tööleping peab olema määratud"), QStringLiteral("Tooleping"), SharedThis());
  if (!Nimi())
    errors->Add(ekRequired, QStringLiteral("Nimi peab olema määratud"), QStringLiteral("Nimi"), SharedThis());
  if (Kuu() < 1 || Kuu() > 12)
    errors->Add(ekInvalid, QStringLiteral("Kuu peab olema vahemikus 1..12 (") + QString::number(Kuu()) + u')',
                QStringLiteral("Kuu"), SharedThis());
  if (Aasta() < 2000 || Aasta() > 2100)
    errors->Add(ekInvalid, QStringLiteral("Aasta peab olema vahemikus 2000..2100 (") + QString::number(Aasta()) + u')',
                QStringLiteral("Aasta"), SharedThis());
  return errors->GetCount() == 0;
}

void TBOGraafikuSnapshot::ClearData() {
  vix::opf::TBasePersistentBO::ClearData();
  next_.reset();
}

const std::shared_ptr<TBOGraafikuSnapshot>& TBOGraafikuSnapshot::NoSnapshot() {
  static const std::shared_ptr<TBOGraafikuSnapshot> none = std::make_shared<TBOGraafikuSnapshot>();
  return none;
}

std::shared_ptr<TBOGraafikuSnapshot> TBOGraafikuSnapshot::GetNextSnapshot() {
  if (next_) return next_;
  std::shared_ptr<TBOGraafikuSnapshot> next;
  const IBOTooleping leping = Tooleping();
  const IBOList<TBOGraafikuSnapshot> plaanid = leping ? leping->GetKuuPlaanid(Aasta(), Kuu()) : nullptr;
  const vix::TDateTime loodud = Loodud();
  const auto later = [](vix::TDateTime l1, vix::TBOID id1, vix::TDateTime l2, vix::TBOID id2) {
    return l1 > l2 || (l1 == l2 && id1 > id2);
  };
  for (int i = 0; plaanid && i < plaanid->GetCount(); ++i) {
    const IBOGraafikuSnapshot p = plaanid->GetItem(i);
    if (p.get() == this || (p->Olek() != gsoKinnitatud && p->Olek() != gsoMuudetud)) continue;
    if (!later(p->Loodud(), p->GetID(), loodud, GetID())) continue;
    if (!next || later(next->Loodud(), next->GetID(), p->Loodud(), p->GetID())) next = p;
  }
  next_ = next ? next : NoSnapshot();
  return next_;
}

std::shared_ptr<TLepingulisaGrPlaanItems> TBOGraafikuSnapshot::GetSnapshotKuuGraafik(const IBOToolepinguLisa& annex) {
  if (!annex || !annex->Tooleping() || !annex->Tooleping()->IsSameBO(Tooleping()) ||
      !annex->CoversMonth(Aasta(), Kuu()))
    return nullptr;
  const int aasta = Aasta(), kuu = Kuu();
  if (Olek() == gsoMuudetud || Olek() == gsoStandalone)
    return TLepingulisaGrPlaanItems::CreateForMonth(annex, aasta, kuu, Nimi());
  // A confirmed plan keeps no items of its own while nothing changed after it.
  const std::shared_ptr<TBOGraafikuSnapshot> next = GetNextSnapshot();
  TLepingulisaKuuGrItems::IItems items;
  if (next == NoSnapshot())
    items = annex->GetKuuGraafik(aasta, kuu);
  else
    items = next->GetSnapshotKuuGraafik(annex);
  return TLepingulisaGrPlaanItems::CreateForItems(annex, aasta, kuu, Nimi(), items);
}

}  // namespace qor
