#include "schedule/bolisatasu.h"

#include "model/bodecl.h"
#include "model/registers.h"
#include "schedule/botooleping.h"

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

void TBaseLisatasuBO::ClearData() {
  TBaseQORBO::ClearData();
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

void TBOLisatasu::SetTooleping(const IBOTooleping& value) { SetBOField(tooleping_, value); }

IBaseBO TBOLisatasu::Clone() { return bo::CopyOwnProperties(TBaseLisatasuBO::Clone(), *this, StaticClass()); }

void TBOLisatasu::ClearData() {
  TBaseLisatasuBO::ClearData();
  tooleping_ = {};
  kuupaev_ = vix::NoDate;
  markused_.clear();
}

}  // namespace qor
