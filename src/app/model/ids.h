#pragma once

// Class ids of the persistent classes and the identities of the rows that every database
// holds (the creation scripts insert them).
namespace qor {

// Class ids 0..58, named after each class's interface; the two classes without an
// interface of their own (36, 52) are named after the class.
namespace cid {
inline constexpr int IBOFilter = 0;
inline constexpr int IBOIsik = 1;
inline constexpr int IBOTooleping = 2;
inline constexpr int IBOToolepinguLisa = 3;
inline constexpr int IBOAmet = 4;
inline constexpr int IBOAllyksus = 5;
inline constexpr int IBOTasuliik = 6;
inline constexpr int IBOTooliik = 7;
inline constexpr int IBOGraafikuItem = 8;
inline constexpr int IBOTyypaevaKategooria = 9;
inline constexpr int IBOTyyppaevaItem = 10;
inline constexpr int IBOTyyppaev = 11;
inline constexpr int IBOPlaneeringuItem = 12;
inline constexpr int IBOPyhaLiik = 13;
inline constexpr int IBOPyha = 14;
inline constexpr int IBOKalender = 15;
inline constexpr int IBONormtundideMeetod = 16;
inline constexpr int IBONormHMaarang = 17;
inline constexpr int IBOTootundideMeetod = 18;
inline constexpr int IBOTooHMaarang = 19;
inline constexpr int IBOFilterCategory = 20;
inline constexpr int IBOAnalyytikaKood = 21;
inline constexpr int IBOGrItemExtraData = 22;
inline constexpr int IBOTootundideLiik = 23;
inline constexpr int IBOSystemUser = 24;
inline constexpr int IBOCalcVariable = 25;
inline constexpr int IBOTyypgraafik = 26;
inline constexpr int IBOTyypgraafikuItem = 27;
inline constexpr int IBOLisatasuLiik = 28;
inline constexpr int IBOLisatasu = 29;
inline constexpr int IBOSystemRole = 30;
inline constexpr int IBOAnalyytikaKlass = 31;
inline constexpr int IBOTyypgraafikuCategory = 32;
inline constexpr int IBOReportCategory = 33;
inline constexpr int IBOReportItem = 34;
inline constexpr int IBOReport = 35;
inline constexpr int TBONOXReportSetup = 36;
inline constexpr int IBOSystemSetup = 37;
inline constexpr int IBOTyyppaevaLisatasu = 38;
inline constexpr int IBOToolepinguReziim = 39;
inline constexpr int IBOPuhkus = 40;
inline constexpr int IBOHaigusleht = 41;
inline constexpr int IBOTooDefaultSetup = 42;
inline constexpr int IBOGrupp = 43;
inline constexpr int IBOAlamgrupp = 44;
inline constexpr int IBOMargistus = 45;
inline constexpr int IBOSisestusRutiin = 46;
inline constexpr int IBOSisestusRutiiniToo = 47;
inline constexpr int IBOPuhkuseSaldo = 48;
inline constexpr int IBOPiirangud = 49;
inline constexpr int IBOSnapshotName = 50;
inline constexpr int IBOGraafikuSnapshot = 51;
inline constexpr int TBOPlaanGrItemExtraData = 52;
inline constexpr int IBOStaticFilterItem = 53;
inline constexpr int IBOEripaev = 54;
inline constexpr int IBOGrSynthesisRule = 55;
inline constexpr int IBOSynteesitavToo = 56;
inline constexpr int IBOMergeMatchRule = 57;
inline constexpr int IBOSynteesitavTooNoMatch = 58;
}  // namespace cid

// The highest class id; ids outside 0..MaxBOClassID name no class.
inline constexpr int MaxBOClassID = 58;

// Plan names (class 50): 1 is the plan whose state the month grid shows and that the plan
// commands save, confirm and restore; 2 stands for the live schedule itself.
inline constexpr int ReservedPlanName1Id = 1;
inline constexpr int ReservedPlanName2Id = 2;
inline constexpr int StatePlanId = ReservedPlanName1Id;
inline constexpr int LiveSchedulePlanId = ReservedPlanName2Id;

// The administrator's user row and role; roles 1..20 are system roles. The row's name is
// the administrator's database user as the server spells it (made without quotes, so in
// upper case); the administrator is recognised by his role, never by this name.
inline constexpr int AdministratorUserId = 1;
inline constexpr int AdministratorRoleId = 1;
inline constexpr int MaxSystemRoleId = 20;
inline constexpr char16_t AdministratorUserName[] = u"ZOVARERO";
// The view of the connected user's own SYS_User row: what a user who is not the
// administrator reads and writes of the users.
inline constexpr char16_t CurrentUserView[] = u"VIEW_User_Self";

// System work types (class 7): 4 and 7 always reduce norm hours, 15 is care leave, 32 and
// 33 the clock changes (32 the repeated hour when the clocks go back, always a shift of its
// own; 33 the hour lost when they go forward, always inside a shift), 35 the lawfully
// shortened day, 98 the shift that synthesis writes, 99 the worked part of a shift cut by
// synthesis.
inline constexpr int NormiVahendavTooliik1Id = 4;
inline constexpr int NormiVahendavTooliik2Id = 7;
inline constexpr int HoolduspuhkusTooliikId = 15;
inline constexpr int KellTagasiTooliikId = 32;
inline constexpr int KellEdasiTooliikId = 33;
inline constexpr int LyhendatudPaevTooliikId = 35;
inline constexpr int SynteesiVahetusTooliikId = 98;
inline constexpr int SynteesiTooosaTooliikId = 99;

// Holiday kind (class 13) of the days off: only its holidays make days holidays.
inline constexpr int RiigipyhaLiikId = 1;

// The program's own calculated variables (class 25), named after the handles report
// definitions give them ("VIX_HANDLE_CALC_" + TooH, NormH, YleH, PYHSKA, PYHSKL, PerYH,
// LuusH, PyhaH, PlaanH, LisaTasu): worked hours, the norm, the month's overtime, the
// overtime balance at the start (4) and at the end (5) of the month within the accounting
// period, the period's overtime, downtime, public-holiday hours, planned hours, extra pay.
inline constexpr int TootunnidCalcVarId = 1;
inline constexpr int NormHCalcVarId = 2;
inline constexpr int YleHCalcVarId = 3;
inline constexpr int YleHSaldoKuuAlgusCalcVarId = 4;
inline constexpr int YleHSaldoKuuLoppCalcVarId = 5;
inline constexpr int PerYHCalcVarId = 6;
inline constexpr int TooluusCalcVarId = 7;
inline constexpr int PyhaHCalcVarId = 8;
inline constexpr int PlaanHCalcVarId = 9;
inline constexpr int LisaTasuCalcVarId = 10;

}  // namespace qor
