#include "model/boisik.h"

#include "model/bodecl.h"
#include "model/ids.h"
#include "model/personaldata.h"
#include "model/puudumised.h"
#include "opf/basefilter.h"
#include "opf/childlist.h"
#include "opf/dm.h"
#include "opf/errors.h"
#include "opf/validity.h"

namespace qor {

using namespace vix::opf;
using vix::Currency;
using vix::NoDate;
using vix::TIntDate;

const TBOClass& TBOIsik::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOIsik>(QStringLiteral("TBOIsik"), &vix::opf::TBasePersistentBO::StaticClass(), BOClassGUID(1))
          .Declares(IID_IOwnerBO)
          .Creatable()
          .Lists()
          .Property(TPropType::String, QStringLiteral("Eesnimi"), &TBOIsik::Eesnimi)
          .Property(TPropType::String, QStringLiteral("Perenimi"), &TBOIsik::Perenimi)
          .Property(TPropType::String, QStringLiteral("Isikukood"), &TBOIsik::Isikukood)
          .Property(TPropType::String, QStringLiteral("Kood"), &TBOIsik::Kood)
          .Property(TPropType::String, QStringLiteral("Taisnimi"), &TBOIsik::Taisnimi, nullptr, nullptr)
          .Build();
  return cls;
}

IBaseBO TBOIsik::Clone() { return bo::CopyOwnProperties(vix::opf::TBasePersistentBO::Clone(), *this, StaticClass()); }

std::shared_ptr<IChildsBOList> TBOIsik::GetChildList() { return std::dynamic_pointer_cast<IChildsBOList>(lepingud_); }

QString TBOIsik::GetCaption() { return Eesnimi() + u' ' + Perenimi() + u' ' + Isikukood(); }

bool TBOIsik::IsEqual(const IBaseBO& other) {
  auto isik = std::dynamic_pointer_cast<TBOIsik>(other);
  if (!isik) return vix::opf::TBasePersistentBO::IsEqual(other);
  return Eesnimi().compare(isik->Eesnimi(), Qt::CaseInsensitive) == 0 &&
         Perenimi().compare(isik->Perenimi(), Qt::CaseInsensitive) == 0 &&
         Isikukood().compare(isik->Isikukood(), Qt::CaseInsensitive) == 0;
}

bool TBOIsik::IsValid(IBOValidityInfoList& errors) {
  vix::opf::TBasePersistentBO::IsValid(errors);
  // A saved person read by a user whose role hides a name or the personal code has it
  // empty; the database keeps the stored value when he saves.
  QStringList hidden;
  if (const auto dm = GetDataManager(); dm && GetID() != 0) hidden = HiddenFromConnectedUser(cid::IBOIsik, *dm);
  const auto required = [&](const QString& value, const QString& property) {
    return value.isEmpty() && !hidden.contains(property);
  };
  if (required(Eesnimi(), QStringLiteral("Eesnimi")))
    errors->Add(ekRequired, QStringLiteral("Eesimi peab olema määratud"), QStringLiteral("Eesnimi"), SharedThis());
  if (required(Perenimi(), QStringLiteral("Perenimi")))
    errors->Add(ekRequired, QStringLiteral("Perenimi peab olema määratud"), QStringLiteral("Perenimi"), SharedThis());
  if (required(Isikukood(), QStringLiteral("Isikukood")))
    errors->Add(ekRequired, QStringLiteral("Isikukood peab olema määratud"), QStringLiteral("Isikukood"), SharedThis());
  return errors->GetCount() == 0;
}

IAnyBOList TBOIsik::GetLepinguList() {
  EnsureLoaded();
  if (!lepingud_) lepingud_ = ScheduleHooks(u"TBOIsik.GetLepingud").NewLepingud(*this);
  return lepingud_;
}

int TBOIsik::LepinguteArv() { return GetLepinguList()->GetCount(); }

namespace {
template <class T>
IBOList<T> absences(TBOIsik& isik) {
  if (isik.GetID() == 0) return std::make_shared<TBaseBOList<T>>();
  return TChildsBOList<T>::Create(isik.SharedThis(), 1, QStringLiteral("Alates"), QStringLiteral("Isik"));
}
}  // namespace

IBOList<TBOPuhkus> TBOIsik::LoadPuhkused() { return absences<TBOPuhkus>(*this); }

IBOList<TBOHaigusleht> TBOIsik::LoadHaiguslehed() { return absences<TBOHaigusleht>(*this); }

IBOPuhkuseSaldo TBOIsik::GetViimaneSaldo(TIntDate kuupaev) {
  if (!saldod_) {
    if (GetID() == 0) return nullptr;
    const TGUID cls = BOClassGUID(48);
    IFilterPtr filter = GetDataManager()->CreateFilterFor(cls);
    filter->GetRoot()->AddTermAND(cls, QStringLiteral("Isik"), ftoEq, TVariant(IBaseBO(SharedThis())));
    filter->AddOrderBy(cls, QStringLiteral("Kuupaev"), true);
    saldod_ = BOListCast<TBOPuhkuseSaldo>(filter->Execute());
  }
  for (int i = 0; i < saldod_->GetCount(); ++i)
    if (IBOPuhkuseSaldo s = saldod_->GetItem(i); s->Kuupaev() <= kuupaev) return s;
  return nullptr;
}

void TBOIsik::ClearData() {
  vix::opf::TBasePersistentBO::ClearData();
  lepingud_.reset();
  saldod_.reset();
}

bool TBOIsik::IsAegVaba(vix::TIntDate kuupaev, std::int32_t algMinut, std::int32_t kestus) {
  const auto lepingud = GetLepinguList();
  for (int i = 0; i < lepingud->GetCount(); ++i)
    if (!IsikuLeping(*lepingud->GetItem(i)).IsAegVaba(kuupaev, algMinut, kestus)) return false;
  return true;
}

bool TBOIsik::IsItemVaba(const IBOGraafikuItem& item, const IBOSnapshotName& plan, IBOGraafikuItem& conflicting) {
  conflicting.reset();
  const auto lepingud = GetLepinguList();
  for (int i = 0; i < lepingud->GetCount(); ++i) {
    conflicting.reset();
    if (!IsikuLeping(*lepingud->GetItem(i)).IsItemVaba(item, plan, conflicting)) return false;
  }
  return true;
}

}  // namespace qor
