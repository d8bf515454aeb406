#include "schedule/tooajaitem.h"

#include "model/bodecl.h"
#include "model/registers.h"

namespace qor {

using namespace vix::opf;
using vix::Currency;
using vix::NoDate;
using vix::TIntDate;

const TBOClass& TBaseTooajaItemBO::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBaseTooajaItemBO>(QStringLiteral("TBaseTooajaItemBO"),
                                         &vix::opf::TBasePersistentBO::StaticClass(), {})
          .Declares(IID_ITooajaItem)
          .Declares(IID_IHierarchyNode)
          .Declares(IID_IOwnerBO)
          .Reference(QStringLiteral("Tooliik"), BOClassGUID(7), &TBaseTooajaItemBO::Tooliik,
                     bo::LoadTo(&TBaseTooajaItemBO::tooliik_), &TBaseTooajaItemBO::SetTooliik)
          .Reference(QStringLiteral("Tasuliik"), BOClassGUID(6), &TBaseTooajaItemBO::Tasuliik,
                     bo::LoadTo(&TBaseTooajaItemBO::tasuliik_), &TBaseTooajaItemBO::SetTasuliik)
          .Reference(QStringLiteral("Allyksus"), BOClassGUID(5), &TBaseTooajaItemBO::Allyksus,
                     bo::LoadTo(&TBaseTooajaItemBO::allyksus_), &TBaseTooajaItemBO::SetAllyksus)
          .Property(TPropType::Integer, QStringLiteral("AlgMinut"), &TBaseTooajaItemBO::AlgMinut,
                    bo::LoadTo(&TBaseTooajaItemBO::algMinut_), &TBaseTooajaItemBO::SetAlgMinut)
          .TypeName(QStringLiteral("TAlgMinut"))
          .Property(TPropType::Integer, QStringLiteral("Kestus"), &TBaseTooajaItemBO::Kestus,
                    bo::LoadTo(&TBaseTooajaItemBO::kestus_), &TBaseTooajaItemBO::SetKestus)
          .TypeName(QStringLiteral("TKestus"))
          .Declares(IID_IOwnedBO)
          .Build();
  return cls;
}

void TBaseTooajaItemBO::SetTooliik(const IBOTooliik& value) { SetBOField(tooliik_, value); }

void TBaseTooajaItemBO::SetTasuliik(const IBOTasuliik& value) { SetBOField(tasuliik_, value); }

void TBaseTooajaItemBO::SetAllyksus(const IBOAllyksus& value) { SetBOField(allyksus_, value); }

IBaseBO TBaseTooajaItemBO::Clone() {
  return bo::CopyOwnProperties(vix::opf::TBasePersistentBO::Clone(), *this, StaticClass());
}

void TBaseTooajaItemBO::ClearData() {
  vix::opf::TBasePersistentBO::ClearData();
  tooliik_ = {};
  tasuliik_ = {};
  allyksus_ = {};
  algMinut_ = -1;
  kestus_ = 0;
  parent_.reset();
}

void TBaseTooajaItemBO::SetParentItem(const std::shared_ptr<TBaseTooajaItemBO>& value) {
  bo::SetWeakRef(*this, parent_, value);
}

void TBaseTooajaItemBO::SetOwner(const IBaseBO& owner) {
  parent_ = std::dynamic_pointer_cast<TBaseTooajaItemBO>(owner);
}

}  // namespace qor
