#include "schedule/grplaanitems.h"

#include "opf/errors.h"
#include "opf/dm.h"
#include "schedule/botleplisa.h"

namespace qor {

TLepingulisaGrPlaanItems::TLepingulisaGrPlaanItems(const IBOToolepinguLisa& annex, int aasta, int kuu,
                                                   const IBOSnapshotName& plan)
    : TLepingulisaKuuGrItems(annex, aasta, kuu), plan_(plan) {}

std::shared_ptr<TLepingulisaGrPlaanItems> TLepingulisaGrPlaanItems::CreateForMonth(const IBOToolepinguLisa& annex,
                                                                                   int aasta, int kuu,
                                                                                   const IBOSnapshotName& plan) {
  auto list = std::make_shared<TLepingulisaGrPlaanItems>(annex, aasta, kuu, plan);
  auto* dm = annex ? dynamic_cast<IOPFScheduleInternal*>(annex->GetDataManager().get()) : nullptr;
  if (!dm) throw vix::opf::EOPFError(QStringLiteral("Kuu graafikut ei saa laadida: puudub andmehaldur"));
  dm->LoadMonthSchedule(*list);
  list->UpdateKellTagasi();
  list->SetPaevaOsad(PaevaOsadOf(annex));
  return list;
}

std::shared_ptr<TLepingulisaGrPlaanItems> TLepingulisaGrPlaanItems::CreateForItems(const IBOToolepinguLisa& annex,
                                                                                   const IBOSnapshotName& plan,
                                                                                   const IItems& items) {
  auto list = std::make_shared<TLepingulisaGrPlaanItems>(annex, 0, 0, plan);
  if (items)
    for (int i = 0; i < items->GetCount(); ++i) list->Add(items->GetItem(i));
  list->UpdateKellTagasi();
  return list;
}

}  // namespace qor
