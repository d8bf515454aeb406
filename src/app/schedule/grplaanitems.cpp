#include "schedule/grplaanitems.h"

namespace qor {

TLepingulisaGrPlaanItems::TLepingulisaGrPlaanItems(const IBOToolepinguLisa& annex, int aasta, int kuu,
                                                   const IBOSnapshotName& plan)
    : TLepingulisaKuuGrItems(annex, aasta, kuu), plan_(plan) {}

std::shared_ptr<TLepingulisaGrPlaanItems> TLepingulisaGrPlaanItems::CreateForMonth(const IBOToolepinguLisa& annex,
                                                                                   int aasta, int kuu,
                                                                                   const IBOSnapshotName& plan) {
  auto list = std::make_shared<TLepingulisaGrPlaanItems>(annex, aasta, kuu, plan);
  list->LoadMonth(annex);
  return list;
}

std::shared_ptr<TLepingulisaGrPlaanItems> TLepingulisaGrPlaanItems::CreateForItems(const IBOToolepinguLisa& annex,
                                                                                   int aasta, int kuu,
                                                                                   const IBOSnapshotName& plan,
                                                                                   const IItems& items) {
  auto list = std::make_shared<TLepingulisaGrPlaanItems>(annex, aasta, kuu, plan);
  list->AddItems(items);
  list->SetPaevaOsad(PaevaOsadOf(annex));
  return list;
}

}  // namespace qor
