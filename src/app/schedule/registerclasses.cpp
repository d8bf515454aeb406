#include "schedule/registerclasses.h"

#include "model/bocalcvar.h"
#include "model/boeripaev.h"
#include "model/bofilter.h"
#include "model/bogrupp.h"
#include "model/boisik.h"
#include "model/bokalender.h"
#include "model/bomargistus.h"
#include "model/bopiirangud.h"
#include "model/boreport.h"
#include "model/botnhmeetod.h"
#include "model/ids.h"
#include "model/puudumised.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "opf/cache.h"
#include "opf/dm.h"
#include "opf/info.h"
#include "schedule/bogritem.h"
#include "schedule/bogrmerge.h"
#include "schedule/bolisatasu.h"
#include "schedule/borutiin.h"
#include "schedule/botleplisa.h"
#include "schedule/botlreziim.h"
#include "schedule/botoodefault.h"
#include "schedule/botooleping.h"
#include "schedule/botyypgr.h"
#include "schedule/botyyppaev.h"
#include "schedule/grplaan.h"
#include "schedule/modelhooks.h"
#include "schedule/normhmaarang.h"

namespace qor {

namespace {

using ClassRef = const vix::opf::TBOClass& (*)();

// In class id order (row i has id i).
constexpr ClassRef kClasses[] = {
    &TBOFilter::StaticClass,
    &TBOIsik::StaticClass,
    &TBOTooleping::StaticClass,
    &TBOToolepinguLisa::StaticClass,
    &TBOAmet::StaticClass,
    &TBOAllyksus::StaticClass,
    &TBOTasuliik::StaticClass,
    &TBOTooliik::StaticClass,
    &TBOGraafikuItem::StaticClass,
    &TBOTyypaevaKategooria::StaticClass,
    &TBOTyyppaevaItem::StaticClass,
    &TBOTyyppaev::StaticClass,
    &TBOPlaneeringuItem::StaticClass,
    &TBOPyhaLiik::StaticClass,
    &TBOPyha::StaticClass,
    &TBOKalender::StaticClass,
    &TBONormtundideMeetod::StaticClass,
    &TBONormHMaarang::StaticClass,
    &TBOTootundideMeetod::StaticClass,
    &TBOTooHMaarang::StaticClass,
    &TBOFilterCategory::StaticClass,
    &TBOAnalyytikaKood::StaticClass,
    &TBOGrItemExtraData::StaticClass,
    &TBOTootundideLiik::StaticClass,
    &TBOSysUser::StaticClass,
    &TBOCalcVar::StaticClass,
    &TBOTyypgraafik::StaticClass,
    &TBOTyypgraafikuItem::StaticClass,
    &TBOLisatasuLiik::StaticClass,
    &TBOLisatasu::StaticClass,
    &TBOSysUserRole::StaticClass,
    &TBOAnalyytikaKlass::StaticClass,
    &TBOTyypgraafikuCategory::StaticClass,
    &TBONOXReportCategory::StaticClass,
    &TBONOXReportItem::StaticClass,
    &TBONOXReport::StaticClass,
    &TBONOXReportSetup::StaticClass,
    &TBOSysSetup::StaticClass,
    &TBOTyyppaevaLisatasu::StaticClass,
    &TBOToolepinguReziim::StaticClass,
    &TBOPuhkus::StaticClass,
    &TBOHaigusleht::StaticClass,
    &TBOTooDefaultSetup::StaticClass,
    &TBOGrupp::StaticClass,
    &TBOAlamgrupp::StaticClass,
    &TBOMargistus::StaticClass,
    &TBOSisestusRutiin::StaticClass,
    &TBOSisestusRutiiniToo::StaticClass,
    &TBOPuhkuseSaldo::StaticClass,
    &TBOPiirangud::StaticClass,
    &TBOSnapshotName::StaticClass,
    &TBOGraafikuSnapshot::StaticClass,
    &TBOPlaanGrItemExtraData::StaticClass,
    &TBOStaticFilterItem::StaticClass,
    &TBOEripaev::StaticClass,
    &TBOGrSynthesisRule::StaticClass,
    &TBOSynteesitavToo::StaticClass,
    &TBOMergeMatchRule::StaticClass,
    &TBOSynteesitavTooNoMatch::StaticClass,
};
static_assert(std::size(kClasses) == MaxBOClassID + 1);

}  // namespace

const vix::opf::TBOClass* BOClassOf(int id) {
  if (id < 0 || id > MaxBOClassID) return nullptr;
  return &kClasses[id]();
}

void RegisterClasses(BOManager which, const std::shared_ptr<vix::opf::IOPFBOManager>& manager,
                     vix::opf::IOPFBOManagerService& service) {
  for (const int id : registrationOrder(which)) {
    const BOClassRecord& r = *findBOClass(id);
    const vix::opf::TBOClass& cls = *BOClassOf(id);
    auto info = vix::opf::NewBOInfo(manager, cls, r.caption.toString(), r.columnMap.toString(), r.table.toString());
    if (r.cache == BOCacheKind::None) info->Cache = std::make_unique<vix::opf::TBOCacheNOP>();
    service.RegisterBOClass(cls.GUID(), std::move(info));
  }
}

}  // namespace qor
