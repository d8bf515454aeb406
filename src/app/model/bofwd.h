#pragma once
#include <memory>

// Forward declarations of the business-object classes and their handles. An interface
// that one class hierarchy implements is a std::shared_ptr to that class (IBOIsik is a
// shared TBOIsik); ids 36 and 52 have no interface of their own and no handle alias.
// The classes of the schedule side (src/app/schedule) are declared here too, so that model
// classes can hold and pass their handles; the model never includes their headers.
// The report framework's catalogue classes, the bases of ids 33 to 36.
namespace vix::rep {
class TBaseReportingBO;
class TBOReportCategory;
class TBOReportItem;
class TBOReport;
class TBOReportSetup;
}  // namespace vix::rep

namespace qor {

// The classes of ids 0..58, in id order.
class TBOFilter;
class TBOIsik;
class TBOTooleping;
class TBOToolepinguLisa;
class TBOAmet;
class TBOAllyksus;
class TBOTasuliik;
class TBOTooliik;
class TBOGraafikuItem;
class TBOTyypaevaKategooria;
class TBOTyyppaevaItem;
class TBOTyyppaev;
class TBOPlaneeringuItem;
class TBOPyhaLiik;
class TBOPyha;
class TBOKalender;
class TBONormtundideMeetod;
class TBONormHMaarang;
class TBOTootundideMeetod;
class TBOTooHMaarang;
class TBOFilterCategory;
class TBOAnalyytikaKood;
class TBOGrItemExtraData;
class TBOTootundideLiik;
class TBOSysUser;
class TBOCalcVar;
class TBOTyypgraafik;
class TBOTyypgraafikuItem;
class TBOLisatasuLiik;
class TBOLisatasu;
class TBOSysUserRole;
class TBOAnalyytikaKlass;
class TBOTyypgraafikuCategory;
class TBONOXReportCategory;
class TBONOXReportItem;
class TBONOXReport;
class TBONOXReportSetup;
class TBOSysSetup;
class TBOTyyppaevaLisatasu;
class TBOToolepinguReziim;
class TBOPuhkus;
class TBOHaigusleht;
class TBOTooDefaultSetup;
class TBOGrupp;
class TBOAlamgrupp;
class TBOMargistus;
class TBOSisestusRutiin;
class TBOSisestusRutiiniToo;
class TBOPuhkuseSaldo;
class TBOPiirangud;
class TBOSnapshotName;
class TBOGraafikuSnapshot;
class TBOPlaanGrItemExtraData;
class TBOStaticFilterItem;
class TBOEripaev;
class TBOGrSynthesisRule;
class TBOSynteesitavToo;
class TBOMergeMatchRule;
class TBOSynteesitavTooNoMatch;

using IBOFilter = std::shared_ptr<TBOFilter>;
using IBOIsik = std::shared_ptr<TBOIsik>;
using IBOTooleping = std::shared_ptr<TBOTooleping>;
using IBOToolepinguLisa = std::shared_ptr<TBOToolepinguLisa>;
using IBOAmet = std::shared_ptr<TBOAmet>;
using IBOAllyksus = std::shared_ptr<TBOAllyksus>;
using IBOTasuliik = std::shared_ptr<TBOTasuliik>;
using IBOTooliik = std::shared_ptr<TBOTooliik>;
using IBOGraafikuItem = std::shared_ptr<TBOGraafikuItem>;
using IBOTyypaevaKategooria = std::shared_ptr<TBOTyypaevaKategooria>;
using IBOTyyppaevaItem = std::shared_ptr<TBOTyyppaevaItem>;
using IBOTyyppaev = std::shared_ptr<TBOTyyppaev>;
using IBOPlaneeringuItem = std::shared_ptr<TBOPlaneeringuItem>;
using IBOPyhaLiik = std::shared_ptr<TBOPyhaLiik>;
using IBOPyha = std::shared_ptr<TBOPyha>;
using IBOKalender = std::shared_ptr<TBOKalender>;
using IBONormtundideMeetod = std::shared_ptr<TBONormtundideMeetod>;
using IBONormHMaarang = std::shared_ptr<TBONormHMaarang>;
using IBOTootundideMeetod = std::shared_ptr<TBOTootundideMeetod>;
using IBOTooHMaarang = std::shared_ptr<TBOTooHMaarang>;
using IBOFilterCategory = std::shared_ptr<TBOFilterCategory>;
using IBOAnalyytikaKood = std::shared_ptr<TBOAnalyytikaKood>;
using IBOGrItemExtraData = std::shared_ptr<TBOGrItemExtraData>;
using IBOTootundideLiik = std::shared_ptr<TBOTootundideLiik>;
using IBOSystemUser = std::shared_ptr<TBOSysUser>;
using IBOCalcVariable = std::shared_ptr<TBOCalcVar>;
using IBOTyypgraafik = std::shared_ptr<TBOTyypgraafik>;
using IBOTyypgraafikuItem = std::shared_ptr<TBOTyypgraafikuItem>;
using IBOLisatasuLiik = std::shared_ptr<TBOLisatasuLiik>;
using IBOLisatasu = std::shared_ptr<TBOLisatasu>;
using IBOSystemRole = std::shared_ptr<TBOSysUserRole>;
using IBOAnalyytikaKlass = std::shared_ptr<TBOAnalyytikaKlass>;
using IBOTyypgraafikuCategory = std::shared_ptr<TBOTyypgraafikuCategory>;
using IBOReportCategory = std::shared_ptr<TBONOXReportCategory>;
using IBOReportItem = std::shared_ptr<TBONOXReportItem>;
using IBOReport = std::shared_ptr<TBONOXReport>;
using IBOSystemSetup = std::shared_ptr<TBOSysSetup>;
using IBOTyyppaevaLisatasu = std::shared_ptr<TBOTyyppaevaLisatasu>;
using IBOToolepinguReziim = std::shared_ptr<TBOToolepinguReziim>;
using IBOPuhkus = std::shared_ptr<TBOPuhkus>;
using IBOHaigusleht = std::shared_ptr<TBOHaigusleht>;
using IBOTooDefaultSetup = std::shared_ptr<TBOTooDefaultSetup>;
using IBOGrupp = std::shared_ptr<TBOGrupp>;
using IBOAlamgrupp = std::shared_ptr<TBOAlamgrupp>;
using IBOMargistus = std::shared_ptr<TBOMargistus>;
using IBOSisestusRutiin = std::shared_ptr<TBOSisestusRutiin>;
using IBOSisestusRutiiniToo = std::shared_ptr<TBOSisestusRutiiniToo>;
using IBOPuhkuseSaldo = std::shared_ptr<TBOPuhkuseSaldo>;
using IBOPiirangud = std::shared_ptr<TBOPiirangud>;
using IBOSnapshotName = std::shared_ptr<TBOSnapshotName>;
using IBOGraafikuSnapshot = std::shared_ptr<TBOGraafikuSnapshot>;
using IBOStaticFilterItem = std::shared_ptr<TBOStaticFilterItem>;
using IBOEripaev = std::shared_ptr<TBOEripaev>;
using IBOGrSynthesisRule = std::shared_ptr<TBOGrSynthesisRule>;
using IBOSynteesitavToo = std::shared_ptr<TBOSynteesitavToo>;
using IBOMergeMatchRule = std::shared_ptr<TBOMergeMatchRule>;
using IBOSynteesitavTooNoMatch = std::shared_ptr<TBOSynteesitavTooNoMatch>;

// Bases shared by several classes, with the interface each stands for.
class TBaseRegisterBO;
class TBaseCategoryBO;
class TNameHierarchy;
class TBaseDateRngBO;
class TBasePuudumineBO;
class TBaseTooajaItemBO;
class TBaseQORBO;
class TBaseLisatasuBO;
class TBaseSynteesitavTooBO;
class TSysBOSysUser;
class TSysBOSysRole;
class TSysBOSysSetup;
using vix::rep::TBaseReportingBO;
using vix::rep::TBOReport;
using vix::rep::TBOReportCategory;
using vix::rep::TBOReportItem;
using vix::rep::TBOReportSetup;
using ICategory = std::shared_ptr<TBaseCategoryBO>;
using IHierarchicalBO = std::shared_ptr<TNameHierarchy>;
using IPuudumine = std::shared_ptr<TBasePuudumineBO>;
using ITooajaItem = std::shared_ptr<TBaseTooajaItemBO>;
using IBaseLisatasuBO = std::shared_ptr<TBaseLisatasuBO>;
using ISynteesitavToo = std::shared_ptr<TBaseSynteesitavTooBO>;
using ISystemUser = std::shared_ptr<TSysBOSysUser>;
using ISystemRole = std::shared_ptr<TSysBOSysRole>;
using ISystemSetup = std::shared_ptr<TSysBOSysSetup>;
using IReportCategory = std::shared_ptr<TBOReportCategory>;
using IReportItem = std::shared_ptr<TBOReportItem>;
using IReport = std::shared_ptr<TBOReport>;
using IReportSetup = std::shared_ptr<TBOReportSetup>;

}  // namespace qor
