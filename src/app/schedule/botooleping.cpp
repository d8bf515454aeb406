#include "schedule/botooleping.h"

#include "model/bodecl.h"
#include "model/boisik.h"

namespace qor {

using namespace vix::opf;
using vix::Currency;
using vix::NoDate;
using vix::TIntDate;

const TBOClass& TBOTooleping::StaticClass() {
  static const TBOClass cls = TBOClassBuilder<TBOTooleping>(QStringLiteral("TBOTooleping"),
                                                            &vix::opf::TBasePersistentBO::StaticClass(), BOClassGUID(2))
                                  .Declares(IID_IOwnedBO)
                                  .Creatable()
                                  .Lists()
                                  .Reference(QStringLiteral("Isik"), BOClassGUID(1), &TBOTooleping::Isik,
                                             bo::LoadWeak(&TBOTooleping::isik_), &TBOTooleping::SetIsik)
                                  .Property(TPropType::IntDate, QStringLiteral("Alates"), &TBOTooleping::Alates,
                                            bo::LoadDate(&TBOTooleping::alates_), &TBOTooleping::SetAlates)
                                  .Property(TPropType::IntDate, QStringLiteral("Kuni"), &TBOTooleping::Kuni,
                                            bo::LoadDate(&TBOTooleping::kuni_), &TBOTooleping::SetKuni)
                                  .Property(TPropType::String, QStringLiteral("Kood"), &TBOTooleping::Kood,
                                            bo::LoadStr(&TBOTooleping::kood_), &TBOTooleping::SetKood)
                                  .Property(TPropType::String, QStringLiteral("Uksekood"), &TBOTooleping::Uksekood,
                                            bo::LoadStr(&TBOTooleping::uksekood_), &TBOTooleping::SetUksekood)
                                  .Build();
  return cls;
}

void TBOTooleping::SetIsik(const IBOIsik& value) { bo::SetWeakRef(*this, isik_, value); }

IBaseBO TBOTooleping::GetOwner() { return isik_.lock(); }

void TBOTooleping::SetOwner(const IBaseBO& owner) { isik_ = std::dynamic_pointer_cast<TBOIsik>(owner); }

IBaseBO TBOTooleping::Clone() {
  return bo::CopyOwnProperties(vix::opf::TBasePersistentBO::Clone(), *this, StaticClass());
}

void TBOTooleping::ClearData() {
  vix::opf::TBasePersistentBO::ClearData();
  isik_ = {};
  alates_ = vix::NoDate;
  kuni_ = vix::NoDate;
  kood_.clear();
  uksekood_.clear();
}

}  // namespace qor
