#include "model/classtable.h"

#include <QStringTokenizer>

namespace qor {

namespace {

using M = BOManager;
using C = BOCacheKind;

constexpr BOClassRecord kClasses[] = {
    {0, u"IBOFilter", u"INamedBO", u"TBOFilter", u"BOFilter", u"TBaseRegisterBO", M::Registers, u"VIEW_User_Filters",
     u"Filter", C::Identity,
     u"Name=Name,Category=Category,BOClass=BOClassID,BLR=BLR,Owner=OwnerID,IsStatic=IsStaticList"},
    {1, u"IBOIsik", u"IBaseBO", u"TBOIsik", u"BOIsik", u"TBasePersistentBO", M::Registers, u"TAB_Isik", u"Töötaja",
     C::Identity, u"Eesnimi=Eesnimi,Perenimi=Perenimi,Isikukood=Isikukood,ExtID=Kood"},
    {2, u"IBOTooleping", u"IBaseBO", u"TBOTooleping", u"BOTooleping", u"TBasePersistentBO", M::Registers,
     u"TAB_Tooleping", u"Tööleping", C::Identity, u"Isik=Isik,Alates=Alates,Kuni=Kuni,ExtID=Kood,Uksekood=Uksekood"},
    {3, u"IBOToolepinguLisa", u"IBaseBO", u"TBOToolepinguLisa", u"BOTLepLisa", u"TBasePersistentBO", M::Registers,
     u"TAB_ToolepLisa", u"Töölepingu lisa", C::Identity,
     u"Tooleping=Tooleping,Amet=Amet,Allyksus=Allyksus,Alates=Alates,Kuni=Kuni,YHPeriood=YleHPeriood,YHPAlgKuu="
     u"YleHPerAlgkuu,ExtID=Kood,THMeetod=TooHMeetod,NHMeetod=NormHMeetod,NormPH=NormpaevaH,Koormus=Koormus,Piirang="
     u"Piirangud"},
    {4, u"IBOAmet", u"INamedExBO", u"TBOAmet", u"Registrid", u"TNameHierarchy<IBOAmet>", M::Registers, u"TAB_Amet",
     u"Amet", C::Identity, u"Name=Name,ExtID=Kood,Parent=Parent"},
    {5, u"IBOAllyksus", u"INamedExBO", u"TBOAllyksus", u"Registrid", u"TNameHierarchy<IBOAllyksus>", M::Registers,
     u"TAB_Allyksus", u"Allüksus", C::Identity,
     u"Parent=Parent,Alates=Alates,Kuni=Kuni,Name=Name,ExtID=Kood,Rgt=ID_Right,Lft=ID_Left"},
    {6, u"IBOTasuliik", u"INamedExBO", u"TBOTasuliik", u"Registrid", u"TBaseNamedExBO", M::Registers, u"TAB_Tasuliik",
     u"Tasuliik", C::Identity, u"Name=Name,ExtID=Kood,Yletunnid=Yletunnid"},
    {7, u"IBOTooliik", u"INamedExBO", u"TBOTooliik", u"Registrid", u"TBaseNamedExBO", M::Schedule, u"TAB_Tooliik",
     u"Tööliik", C::Identity,
     u"Name=Name,Tahis=Kood,Tasuliik=Tasuliik,Liik=opfLiik,SysToo=Systeemne,TooH=AnnabTooH,NegNH=VahendabNormH,BkColor="
     u"Color,AlgMinut=AlgMinut,Kestus=Kestus"},
    {8, u"IBOGraafikuItem", u"ITooajaItem", u"TBOGraafikuItem", u"BOGrItem", u"TBaseTooajaItemBO<IBOGraafikuItem>",
     M::Schedule, u"TAB_Graafik", u"Tegevus", C::Identity,
     u"Parent=Parent,Tooliik=Tooliik,Tasuliik=Tasuliik,Allyksus=Allyksus,AlgMinut=AlgMinut,Kestus=Kestus,Tooleping="
     u"Tooleping,Kuupaev=Kuupaev"},
    {9, u"IBOTyypaevaKategooria", u"INamedBO", u"TBOTyypaevaKategooria", u"BOTyypPaev", u"TBaseCategoryBO", M::Schedule,
     u"TAB_TyypPCategory", u"Tüüppäeva kategooria", C::Identity, u"Name=Name"},
    {10, u"IBOTyyppaevaItem", u"ITooajaItem", u"TBOTyyppaevaItem", u"BOTyypPaev",
     u"TBaseTooajaItemBO<IBOTyyppaevaItem>", M::Schedule, u"TAB_TyyppaevaDef", u"Tüüppäeva tegevus", C::Identity,
     u"Parent=Parent,Tooliik=Tooliik,Tasuliik=Tasuliik,Allyksus=Allyksus,AlgMinut=AlgMinut,Kestus=Kestus,Tyyppaev="
     u"Tyyppaev"},
    {11, u"IBOTyyppaev", u"INamedBO", u"TBOTyyppaev", u"BOTyypPaev", u"TBaseNamedBO", M::Schedule, u"TAB_Tyyppaev",
     u"Tüüppäev", C::Identity, u"Name=Name,Category=Category"},
    {12, u"IBOPlaneeringuItem", u"IBOGraafikuItem", u"TBOPlaneeringuItem", u"BOGrItem", u"TBOGraafikuItem", M::Schedule,
     u"TAB_GrSSGraafik", u"Planeeringu tegevus", C::Identity,
     u"Parent=Parent,Tooliik=Tooliik,Tasuliik=Tasuliik,Allyksus=Allyksus,AlgMinut=AlgMinut,Kestus=Kestus,Kuupaev="
     u"Kuupaev,GrSShot=Snapshot"},
    {13, u"IBOPyhaLiik", u"INamedBO", u"TBOPyhaLiik", u"BOKalender", u"TBaseNamedBO", M::Registers, u"TAB_PyhaLiik",
     u"Püha liik", C::Identity, u"Name=Name,BkColor=BkColor"},
    {14, u"IBOPyha", u"INamedBO", u"TBOPyha", u"BOKalender", u"TBaseNamedBO", M::Registers, u"TAB_Pyhad", u"Püha",
     C::Identity,
     u"Name=Name,Kalender=Kalender,Liik=Liik,CalcAlgo=CalcAlgo,Param=Param,AlgAasta=AlgAasta,LopAasta=LopAasta,Kuu=Kuu,"
     u"Paev=Paev,Lyhendus=Lyhendus"},
    {15, u"IBOKalender", u"INamedBO", u"TBOKalender", u"BOKalender", u"TBaseNamedBO", M::Registers, u"TAB_Kalender",
     u"Kalender", C::Identity, u"Name=Name"},
    {16, u"IBONormtundideMeetod", u"INamedBO", u"TBONormtundideMeetod", u"BOTNHMeetod", u"TBaseRegisterBO",
     M::Registers, u"TAB_NrmHMeetod", u"Normtundide meetod", C::Identity,
     u"Name=Name,Kalender=Kalender,Tyyp=Meetod_ORD,LyhMode=PyhaEelLyhendaAlati,LyhMaxTH=PyhaLyhMaxTooH,PPuhkusP="
     u"PuhkusePaevi"},
    {17, u"IBONormHMaarang", u"IBaseBO", u"TBONormHMaarang", u"BOTNHMeetod", u"TBasePersistentBO", M::Registers,
     u"TAB_Normtunnid", u"Normtundide määrang", C::Identity, u"LepLisa=Tooleping,NormH=NormH,Alates=Alates,Kuni=Kuni"},
    {18, u"IBOTootundideMeetod", u"INamedBO", u"TBOTootundideMeetod", u"BOTNHMeetod", u"TBaseRegisterBO", M::Registers,
     u"TAB_TooHMeetod", u"Töötundide meetod", C::Identity, u"Name=Name,THKuulub=Meetod_ORD,PyhaHKoik=TapsedPyhaTunnid"},
    {19, u"IBOTooHMaarang", u"IBaseBO", u"TBOTooHMaarang", u"BOTNHMeetod", u"TBasePersistentBO", M::Registers,
     u"TAB_TooHOsaPaevast", u"Tööpäeva osa", C::Identity, u"Meetod=Meetod,Liik=Liik,AlgMinut=AlgMinut,Kestus=Kestus"},
    {20, u"IBOFilterCategory", u"INamedBO", u"TBOFilterCategory", u"BOFilter", u"TBaseCategoryBO", M::Registers,
     u"TAB_FilterCategory", u"Filtri kategooria", C::Identity, u"Name=Name"},
    {21, u"IBOAnalyytikaKood", u"INamedExBO", u"TBOAnalyytikaKood", u"Registrid", u"TBaseNamedExBO", M::Registers,
     u"TAB_AnalKood", u"Analüütikakood", C::Identity,
     u"Name=Name,ExtID=Kood,Category=Category,Alates=Alates,Kuni=Kuni"},
    {22, u"IBOGrItemExtraData", u"IBaseBO", u"TBOGrItemExtraData", u"BOGrItem", u"TBasePersistentBO", M::Schedule,
     u"TAB_GrExtData", u"Tegevuse lisaandmed", C::Identity, u"c=p"},
    {23, u"IBOTootundideLiik", u"INamedExBO", u"TBOTootundideLiik", u"BOTNHMeetod", u"TBaseNamedExBO", M::Registers,
     u"TAB_TooHLiik", u"Tööliik", C::Identity, u"Name=Name,ExtID=Kood"},
    {24, u"IBOSystemUser", u"ISystemUser", u"TBOSysUser", u"BOSysUser", u"TSysBOSysUser", M::System, u"SYS_User",
     u"Süsteemi kasutaja", C::Identity,
     u"UserName=UserName,Setup=opf_Seaded,UR=opf_Filter,URN=StaticFilterID,ACC=ConnectionCount"},
    {25, u"IBOCalcVariable", u"INamedExBO", u"TBOCalcVar", u"BOCalcVar", u"TBaseNamedExBO", M::System, u"TAB_CalcVar",
     u"Graafiku summa", C::Identity,
     u"Name=Name,ExtID=Kood,BLR=BLR,VarType=Liik_ORD,Flags=Flags_ORD,Source=Source,THLiik=TooHLiik"},
    {26, u"IBOTyypgraafik", u"INamedBO", u"TBOTyypgraafik", u"BOTyypGr", u"TBaseNamedBO", M::Schedule,
     u"TAB_Tyypgraafik", u"Tüüpgraafik", C::Identity, u"Nimi=Name,Category=Category,Paevi=Paevi,Flags=Flags"},
    {27, u"IBOTyypgraafikuItem", u"ITooajaItem", u"TBOTyypgraafikuItem", u"BOTyypGr",
     u"TBaseTooajaItemBO<IBOTyypgraafikuItem>", M::Schedule, u"TAB_TyypGrPaev", u"Tüüpgraafiku päev", C::Identity,
     u"Graafik=Tyypgraafik,Flags=Flags,Paev=Paev,Parent=Parent,Tooliik=Tooliik,Tasuliik=Tasuliik,Allyksus=Allyksus,"
     u"AlgMinut=AlgMinut,Kestus=Kestus"},
    {28, u"IBOLisatasuLiik", u"INamedExBO", u"TBOLisatasuLiik", u"Registrid", u"TBaseNamedExBO", M::Registers,
     u"TAB_LisatasuLiik", u"Lisatasu liik", C::Identity, u"Name=Name,ExtID=Kood"},
    {29, u"IBOLisatasu", u"IBaseLisatasuBO", u"TBOLisatasu", u"BOLisatasu", u"TBaseLisatasuBO", M::Schedule,
     u"TAB_Lisatasu", u"Lisatasu", C::Identity,
     u"Tooleping=Tooleping,Kuupaev=Kuupaev,Markused=Markused,Lisatasu=Tasuliik,Allyksus=Allyksus,TooH=Tunnid,Summa="
     u"Summa"},
    {30, u"IBOSystemRole", u"ISystemRole", u"TBOSysUserRole", u"BOSysRole", u"TSysBOSysRole", M::System, u"SYS_Role",
     u"Kasutaja roll", C::Identity, u"Name=Name,SysName=SysName,UR=opf_URFlags,TD=opf_Valjad,GED=GrEditDays"},
    {31, u"IBOAnalyytikaKlass", u"INamedBO", u"TBOAnalyytikaKlass", u"Registrid", u"TBaseCategoryBO", M::Registers,
     u"TAB_AnalKlass", u"Analüütika klass", C::Identity, u"Name=Name"},
    {32, u"IBOTyypgraafikuCategory", u"INamedBO", u"TBOTyypgraafikuCategory", u"Registrid", u"TBaseCategoryBO",
     M::Schedule, u"TAB_TyypGrCategory", u"Tüüpgraafiku kategooria", C::Identity, u"Name=Name"},
    {33, u"IBOReportCategory", u"IReportCategory", u"TBONOXReportCategory", u"BOReport", u"TBOReportCategory",
     M::System, u"SYS_REP_Kategooria", u"Aruande kategooria", C::Identity, u"Name=Name"},
    {34, u"IBOReportItem", u"IReportItem", u"TBONOXReportItem", u"BOReport", u"TBOReportItem", M::System,
     u"SYS_REP_Shared", u"Aruande osa", C::Identity, u"Name=Name,Data=Data"},
    {35, u"IBOReport", u"IReport", u"TBONOXReport", u"BOReport", u"TBOReport", M::System, u"SYS_REP_Aruanne",
     u"Aruanne", C::Identity, u"Name=Name,Kateg=Category,Setup=SetupData"},
    {36, u"", u"", u"TBONOXReportSetup", u"BOReport", u"TBOReportSetup", M::System, u"VIEW_User_Rep_Params",
     u"Aruande seaded", C::None, u"Setup=Data"},
    {37, u"IBOSystemSetup", u"ISystemSetup", u"TBOSysSetup", u"BOSysSetup", u"TSysBOSysSetup", M::System, u"SYS_Params",
     u"Süsteemi seaded", C::Identity, u""},
    {38, u"IBOTyyppaevaLisatasu", u"IBaseLisatasuBO", u"TBOTyyppaevaLisatasu", u"BOTyypPaev", u"TBaseLisatasuBO",
     M::Schedule, u"TAB_TyyppaevaLisatasu", u"Tüüppäeva lisatasu", C::Identity,
     u"Tyyppaev=Tyyppaev,Lisatasu=Tasuliik,Allyksus=Allyksus,TooH=Tunnid,Summa=Summa"},
    {39, u"IBOToolepinguReziim", u"IBaseBO", u"TBOToolepinguReziim", u"BOTLReziim", u"TBaseQORBO", M::Schedule,
     u"TAB_ToolepinguReziim", u"Töölepingu reziim", C::Identity,
     u"Tooleping=Tooleping,NextDay=Kuupaev,DayIdx=DayIndex,Reziim=Reziim,YksusFlag=YksusFlag,Allyksus=Allyksus"},
    {40, u"IBOPuhkus", u"IPuudumine", u"TBOPuhkus", u"Puudumised", u"TBasePuudumineBO", M::Schedule, u"TAB_Puhkused",
     u"Puhkus", C::Identity, u"Isik=Isik,Liik=Tooliik,Alates=Alates,Kuni=Kuni,ExtID=Kood"},
    {41, u"IBOHaigusleht", u"IPuudumine", u"TBOHaigusleht", u"Puudumised", u"TBasePuudumineBO", M::Schedule,
     u"TAB_Haigusleht", u"Haigusleht", C::Identity,
     u"Isik=Isik,Liik=Tooliik,Alates=Alates,Kuni=Kuni,ExtID=Kood,Jarg=Eelmine"},
    {42, u"IBOTooDefaultSetup", u"ITooajaItem", u"TBOTooDefaultSetup", u"qor.BOTooDefault",
     u"TBaseTooajaItemBO<IBOTooDefaultSetup>", M::Schedule, u"SYS_UserTooDefaults", u"Sisestamise vaikeseaded",
     C::Identity,
     u"UserID=User,AnalMode=AnalFlag,TasuMode=TasuFlag,YksusMode=YksusFlag,Parent=Parent,Tooliik=Tooliik,Tasuliik="
     u"Tasuliik,Allyksus=Allyksus,AlgMinut=AlgMinut,Kestus=Kestus"},
    {43, u"IBOGrupp", u"INamedBO", u"TBOGrupp", u"BOGrupp", u"TBaseRegisterBO", M::Registers, u"TAB_Grupp",
     u"Grupeering", C::Identity, u"Name=Name,Owner=OwnerID"},
    {44, u"IBOAlamgrupp", u"INamedBO", u"TBOAlamgrupp", u"BOGrupp", u"TBaseRegisterBO", M::Registers, u"TAB_GruppSub",
     u"Alamgrupp", C::Identity, u"Name=Name,Grupp=Grupp"},
    {45, u"IBOMargistus", u"INamedBO", u"TBOMargistus", u"BOMargistus", u"TBaseRegisterBO", M::Registers,
     u"TAB_Margistus", u"Märgistus", C::Identity,
     u"Name=Name,TxtColor=ColorTxt,BkColor=ColorBck,ColName=Veerg,FilterBLR=BLR,Owner=OwnerID,BOClass=BOClass"},
    {46, u"IBOSisestusRutiin", u"INamedBO", u"TBOSisestusRutiin", u"BORutiin", u"TBaseRegisterBO", M::Registers,
     u"TAB_SisestusRutiin", u"Sisestus rutiin", C::Identity, u"Hotkey=HotKey,Owner=OwnerID,Name=Name"},
    {47, u"IBOSisestusRutiiniToo", u"IBaseBO", u"TBOSisestusRutiiniToo", u"BORutiin", u"TBasePersistentBO",
     M::Registers, u"TAB_SisestusRutiiniItem", u"Rutiini tegevus", C::Identity,
     u"Rutiin=Rutiin,Tegevus=Tooliik,Tasuliik=Tasuliik,Allyksus=Allyksus,AlgMin=AlgMinut,Kestus=Kestus,Flags=Flags,"
     u"zOrd=zOrder,AnalCnt=KysiAnalyytika"},
    {48, u"IBOPuhkuseSaldo", u"IBaseBO", u"TBOPuhkuseSaldo", u"Puudumised", u"TBasePersistentBO", M::Schedule,
     u"TAB_PuhkuseSaldo", u"Puhkuse saldo", C::None, u"Isik=Isik,Kuupaev=Kuupaev,Saldo=Saldo"},
    {49, u"IBOPiirangud", u"INamedBO", u"TBOPiirangud", u"BOPiirangud", u"TBaseRegisterBO", M::Registers,
     u"TAB_Piirangud", u"Tööaja piirangud", C::Identity,
     u"Name=Name,PerAvTooH=MaxPerLubatudKeskmineTooH,PerAvPer=MaxPerLKTHPerLen,PerAvLen=MaxPerLKTHPerDays,MaxPidevTH="
     u"MaxPidevToovahetus,MaxPidevPL=MaxPidevTooVahPaus,Paus24h=NoutavPaus24h,Paus7d=NoutavPaus7d"},
    {50, u"IBOSnapshotName", u"INamedBO", u"TBOSnapshotName", u"Registrid", u"TBaseRegisterBO", M::Registers,
     u"TAB_GrSnapshotName", u"Planeeringu nimi", C::Identity, u"Name=Name"},
    {51, u"IBOGraafikuSnapshot", u"IBaseBO", u"TBOGraafikuSnapshot", u"GrPlaan", u"TBasePersistentBO", M::Schedule,
     u"TAB_GrSnapshot", u"Graafiku planeering", C::Identity,
     u"Name=Nimi,Aasta=Aasta,Kuu=Kuu,Tooleping=Tooleping,Loodud=Loodud,Olek=opf_Olek"},
    {52, u"", u"", u"TBOPlaanGrItemExtraData", u"BOGrItem", u"TBOGrItemExtraData", M::Schedule, u"TAB_GrSSGrExtData",
     u"Planeeritud tegevuse lisaandmed", C::Identity, u"c=p"},
    {53, u"IBOStaticFilterItem", u"IBaseBO", u"TBOStaticFilterItem", u"BOFilter", u"TBasePersistentBO", M::Registers,
     u"TAB_FilterItems", u"Nimekirja liige", C::Identity, u"FilterID=Filter,Alates=Alates,Kuni=Kuni"},
    {54, u"IBOEripaev", u"INamedBO", u"TBOEripaev", u"BOEripaev", u"TBaseNamedBO", M::Registers, u"TAB_Eripaev",
     u"Eripäev", C::Identity,
     u"Name=Name,Kuupaev=Kuupaev,BkColor=BkColor,TxtColor=TxtColor,HBkColor=HdrBkColor,HTxtColor=HdrTxtColor"},
    {55, u"IBOGrSynthesisRule", u"INamedBO", u"TBOGrSynthesisRule", u"BOGrMerge", u"TBaseNamedBO", M::Schedule,
     u"TAB_SynteesiDefinitsioon", u"Graafiku sünteesi reeglid", C::Identity,
     u"Name=Name,LogSplit=OPF_Flags,SplitFilter=SplitCalcVar,NoMatchToo=NoMatchToo"},
    {56, u"IBOSynteesitavToo", u"ISynteesitavToo", u"TBOSynteesitavToo", u"BOGrMerge", u"TBaseSynteesitavTooBO",
     M::Schedule, u"TAB_SynteesiReegliToo", u"Tegevuse sünteesi reegel", C::Identity,
     u"SynRule=Rule,zOrder=zOrder,Flags=OPF_Flags,Tasuliik=Tasuliik,Allyksus=Allyksus,Tooliik=Tooliik,AlgMinut="
     u"AlgMinut,Kestus=LopMinut,LopHFilter=LopHetkCalcVar"},
    {57, u"IBOMergeMatchRule", u"IBaseBO", u"TBOMergeMatchRule", u"BOGrMerge", u"TBasePersistentBO", M::Schedule,
     u"TAB_SynteesiReegel", u"Graafiku sünteesi reegel", C::Identity,
     u"SynDef=Rule,PlanFilter=PlanCalcVar,LogiFilter=LogiCalcVar,Flags=OPF_Flags,zOrder=zOrder"},
    {58, u"IBOSynteesitavTooNoMatch", u"ISynteesitavToo", u"TBOSynteesitavTooNoMatch", u"BOGrMerge",
     u"TBaseSynteesitavTooBO", M::Schedule, u"TAB_SynteesiReegelNMToo", u"Tegevuse sünteesi reegel", C::Identity,
     u"Flags=OPF_Flags,Tasuliik=Tasuliik,Allyksus=Allyksus,Tooliik=Tooliik,AlgMinut=AlgMinut,Kestus=LopMinut,"
     u"LopHFilter=LopHetkCalcVar"},
};
static_assert(std::size(kClasses) == 59);

// Each manager registers its classes in this order.
constexpr int kRegistersOrder[] = {4,  5,  1,  2, 3,  15, 13, 14, 6,  16, 17, 23, 18, 19,
                                   31, 21, 20, 0, 28, 44, 43, 45, 46, 47, 50, 53, 49, 54};
constexpr int kScheduleOrder[] = {7,  9,  11, 10, 38, 8,  22, 12, 26, 27, 29, 32,
                                  39, 40, 48, 41, 42, 51, 52, 55, 57, 56, 58};
constexpr int kSystemOrder[] = {37, 30, 24, 25, 35, 34, 33, 36};

constexpr OutsideMapRecord kOutside[] = {
    {OutsideKind::Column, u"TAB_Graafik", u"Flags",
     u"one character whose code is a bit set, kept by the database in step with the link table: value 2, the item has "
     u"analytics codes"},
    {OutsideKind::Column, u"TAB_GrSSGraafik", u"Flags", u"the same for a plan item"},
    {OutsideKind::Column, u"TAB_Lisatasu", u"Flags", u"value 2: the extra pay has analytics codes"},
    {OutsideKind::Table, u"TAB_GrExtData", u"GrItem,BkColor,ImgIdx,Markused", u"colour and remarks of a schedule item"},
    {OutsideKind::Table, u"TAB_GrSSGrExtData", u"GrItem,BkColor,ImgIdx,Markused", u"colour and remarks of a plan item"},
    {OutsideKind::Table, u"TAB_GrAnalyytika", u"GrItem,AnalKood", u"analytics codes of a schedule item"},
    {OutsideKind::Table, u"TAB_GrSSGrAnal", u"GrItem,AnalKood", u"analytics codes of a plan item"},
    {OutsideKind::Table, u"TAB_LisatasuAnalyytika", u"Lisatasu,AnalKood", u"analytics codes of an extra pay"},
    {OutsideKind::Table, u"TAB_TooliigiAnalyytika", u"Tooliik,AnalKood", u"analytics codes of a work type"},
    {OutsideKind::Table, u"TAB_TyypGrAnal", u"TyypGrToo,AnalKood", u"analytics codes of a template-schedule item"},
    {OutsideKind::Table, u"TAB_TyyppaevaAnal", u"TyypPToo,AnalKood", u"analytics codes of a typical-day item"},
    {OutsideKind::Table, u"TAB_TyyppaevaLisatasuAnal", u"Lisatasu,AnalKood",
     u"analytics codes of a typical-day extra pay"},
    {OutsideKind::Table, u"SYS_UserTooDefAnal", u"TooDef,AnalKood", u"analytics codes of an entry default"},
    {OutsideKind::Table, u"TAB_SynteesiReegliTooAnal", u"Owner,AnalKood", u"analytics codes of a synthesis work"},
    {OutsideKind::Table, u"TAB_SynteesiReegelNMTooAnal", u"Owner,AnalKood", u"analytics codes of a no-match work"},
    {OutsideKind::Table, u"TAB_GruppItem", u"Grupp,LepLisa", u"contract annexes of a subgroup"},
    {OutsideKind::Table, u"TAB_Filter", u"UID,Category,Name,BOClass,BLR,IsStatic",
     u"base table behind VIEW_User_Filters"},
    {OutsideKind::Table, u"TAB_FilterItems", u"FilterID,Isik,Tooleping,LepLisa,Alates,Kuni",
     u"members of a static list"},
    {OutsideKind::Procedure, u"ListSnapshotItems", u"", u"the items of one annex's month in a plan"},
    {OutsideKind::Procedure, u"SetGrSnapshotOlek, KustutaGraafik", u"",
     u"plan state of a contract's month; deleting a month's schedule"},
    {OutsideKind::Procedure, u"RestoreSnapshot", u"", u"a saved plan's month put back as the live schedule"},
    {OutsideKind::Procedure, u"SalvestaPuudumine", u"", u"writing a vacation or sick leave and its schedule items"},
};

}  // namespace

std::span<const BOClassRecord> ClassTable() { return kClasses; }

const BOClassRecord* findBOClass(int id) {
  return id >= 0 && id < static_cast<int>(std::size(kClasses)) ? &kClasses[id] : nullptr;
}

std::span<const int> registrationOrder(BOManager manager) {
  switch (manager) {
    case BOManager::Registers:
      return kRegistersOrder;
    case BOManager::Schedule:
      return kScheduleOrder;
    case BOManager::System:
      return kSystemOrder;
  }
  return {};
}

bool hasColumnMap(const BOClassRecord& record) { return !record.columnMap.isEmpty() && record.columnMap != u"c=p"; }

std::vector<ColumnMapEntry> splitColumnMap(QStringView map) {
  std::vector<ColumnMapEntry> result;
  if (map.isEmpty()) return result;
  for (QStringView pair : map.tokenize(u',')) {
    const qsizetype eq = pair.indexOf(u'=');
    if (eq < 0)
      result.push_back({pair, {}});
    else
      result.push_back({pair.left(eq), pair.mid(eq + 1)});
  }
  return result;
}

std::span<const OutsideMapRecord> OutsideMapTable() { return kOutside; }

}  // namespace qor
