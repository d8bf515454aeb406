#include "model/puudumised.h"

#include "model/bodecl.h"
#include "model/boisik.h"
#include "model/registers.h"

namespace qor {

using namespace vix::opf;
using vix::Currency;
using vix::NoDate;
using vix::TIntDate;

const TBOClass& TBasePuudumineBO::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBasePuudumineBO>(QStringLiteral("TBasePuudumineBO"), &TBaseDateRngBO::StaticClass(), {})
          .Declares(IID_IPuudumine)
          .Reference(QStringLiteral("Isik"), BOClassGUID(1), &TBasePuudumineBO::Isik,
                     bo::LoadTo(&TBasePuudumineBO::isik_), &TBasePuudumineBO::SetIsik)
          .Reference(QStringLiteral("Tooliik"), BOClassGUID(7), &TBasePuudumineBO::Tooliik,
                     bo::LoadTo(&TBasePuudumineBO::tooliik_), &TBasePuudumineBO::SetTooliik)
          .Property(TPropType::String, QStringLiteral("Kood"), &TBasePuudumineBO::Kood,
                    bo::LoadStr(&TBasePuudumineBO::kood_), &TBasePuudumineBO::SetKood)
          .Build();
  return cls;
}

void TBasePuudumineBO::SetIsik(const IBOIsik& value) { SetBOField(isik_, value); }

void TBasePuudumineBO::SetTooliik(const IBOTooliik& value) { SetBOField(tooliik_, value); }

IBaseBO TBasePuudumineBO::Clone() { return bo::CopyOwnProperties(TBaseDateRngBO::Clone(), *this, StaticClass()); }

void TBasePuudumineBO::ClearData() {
  TBaseDateRngBO::ClearData();
  isik_ = {};
  tooliik_ = {};
  kood_.clear();
}

const TBOClass& TBOPuhkus::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOPuhkus>(QStringLiteral("TBOPuhkus"), &TBasePuudumineBO::StaticClass(), BOClassGUID(40))
          .Creatable()
          .Lists()
          .Build();
  return cls;
}

const TBOClass& TBOHaigusleht::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOHaigusleht>(QStringLiteral("TBOHaigusleht"), &TBasePuudumineBO::StaticClass(), BOClassGUID(41))
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Eelmine"), BOClassGUID(41), &TBOHaigusleht::Eelmine,
                     bo::LoadTo(&TBOHaigusleht::eelmine_), &TBOHaigusleht::SetEelmine)
          .Build();
  return cls;
}

void TBOHaigusleht::SetEelmine(const IBOHaigusleht& value) { SetBOField(eelmine_, value); }

IBaseBO TBOHaigusleht::Clone() { return bo::CopyOwnProperties(TBasePuudumineBO::Clone(), *this, StaticClass()); }

void TBOHaigusleht::ClearData() {
  TBasePuudumineBO::ClearData();
  eelmine_ = {};
}

const TBOClass& TBOPuhkuseSaldo::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOPuhkuseSaldo>(QStringLiteral("TBOPuhkuseSaldo"), &vix::opf::TBasePersistentBO::StaticClass(),
                                       BOClassGUID(48))
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Isik"), BOClassGUID(1), &TBOPuhkuseSaldo::Isik,
                     bo::LoadWeak(&TBOPuhkuseSaldo::isik_), &TBOPuhkuseSaldo::SetIsik)
          .Property(TPropType::IntDate, QStringLiteral("Kuupaev"), &TBOPuhkuseSaldo::Kuupaev,
                    bo::LoadDate(&TBOPuhkuseSaldo::kuupaev_), &TBOPuhkuseSaldo::SetKuupaev)
          .Property(TPropType::Currency, QStringLiteral("Saldo"), &TBOPuhkuseSaldo::Saldo,
                    bo::LoadTo(&TBOPuhkuseSaldo::saldo_), &TBOPuhkuseSaldo::SetSaldo)
          .Build();
  return cls;
}

void TBOPuhkuseSaldo::SetIsik(const IBOIsik& value) { bo::SetWeakRef(*this, isik_, value); }

IBaseBO TBOPuhkuseSaldo::Clone() {
  return bo::CopyOwnProperties(vix::opf::TBasePersistentBO::Clone(), *this, StaticClass());
}

void TBOPuhkuseSaldo::ClearData() {
  vix::opf::TBasePersistentBO::ClearData();
  isik_ = {};
  kuupaev_ = vix::NoDate;
  saldo_ = {};
}

}  // namespace qor
