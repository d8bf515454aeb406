/*
 * Builds the database shared by the month window's tests and saves the filters that pick out its
 * people. Two SQL texts hold the rows: kPlanSeed the work types and the first three people,
 * kPlanItems the schedules, absences, saved plans and grouping. PlanDb joins them with generated
 * seeds for three more people, and PlanFilters then opens a session on that database and saves its
 * filters there. Both results are function statics, built on first use and kept until the program
 * ends. Tests compare exact counts and texts, so a changed row here usually means a changed
 * expectation there.
 */
#include "views/month/planfixture.h"

#include "model/ids.h"
#include "support/seed.h"

namespace qor::test {

namespace {

// March d = 45351 + d; 10 Feb 2024 = 45332, 11 Apr = 45393.
const char* kPlanSeed = R"sql(
INSERT INTO TAB_FilterCategory (UID, Name) VALUES (710, 'Testid');
INSERT INTO TAB_GrSnapshotName (UID, Name) VALUES (3, 'Suvi');
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH) VALUES (300, 'Päev', 'P', 0, 'F', 'T', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH) VALUES (303, 'Puhkus', 'PH', 1, 'F', 'F', 'T');
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH) VALUES (304, 'Haigus', 'HL', 2, 'F', 'F', 'T');
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH) VALUES (305, 'Lähetus', 'LH', 3, 'F', 'T', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH) VALUES (306, 'Luus', 'TL', 4, 'F', 'F', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH) VALUES (307, 'Peatatud', 'PT', 5, 'F', 'F', 'T');
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH) VALUES (308, 'Puudumine', 'PU', 8, 'F', 'F', 'T');

INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood, ExtID) VALUES (1101, 'Kadri', 'Kuusk', '4900', 'K');
INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID) VALUES (2101, 1101, 45292, 'L1');
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, ExtID, THMeetod) VALUES (3101, 2101, 45292, 'A1', 701);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, ExtID) VALUES (1102, 'Mati', 'Mets', 'M');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (2102, 1102, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, Kuni, THMeetod) VALUES (3103, 2102, 45292, 45360, 701);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, THMeetod) VALUES (3102, 2102, 45361, 701);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, ExtID) VALUES (1103, 'Olev', 'Org', 'V');
INSERT INTO TAB_Tooleping (UID, Isik, Alates, Kuni) VALUES (2103, 1103, 45292, 45337);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, Kuni) VALUES (3104, 2103, 45292, 45337);
)sql";

// Separate from kPlanSeed because its rows name contracts 2104 to 2106 and annex 3107, which come
// from the person seeds placed between the two. An item's start and length are in minutes: 45352,
// 720, 240 is 1 March 12:00 to 16:00, and 0, 1440 a whole day. Absence records and their day items
// are separate rows that must agree: vacation 411 covers 45362 to 45363 and has both items, while
// 412 runs to 45393 but has only its first day, 45379, as an item.
const char* kPlanItems = R"sql(

INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2101, 45352, 480, 240, 300);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2101, 45352, 720, 240, 300);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2101, 45355, 480, 480, 300);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2102, 45360, 480, 480, 300);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2102, 45363, 480, 480, 300);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2104, 45356, 480, 480, 300);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2104, 45357, 480, 480, 305);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2104, 45358, 480, 480, 306);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2104, 45359, 0, 1440, 307);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2104, 45362, 0, 1440, 303);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2104, 45363, 0, 1440, 303);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2104, 45371, 0, 1440, 308);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2104, 45372, 0, 1440, 304);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2104, 45379, 0, 1440, 303);
INSERT INTO TAB_Puhkused (UID, Isik, Liik, Alates, Kuni) VALUES (411, 1104, 303, 45362, 45363);
INSERT INTO TAB_Puhkused (UID, Isik, Liik, Alates, Kuni) VALUES (412, 1104, 303, 45379, 45393);
INSERT INTO TAB_Haigusleht (UID, Isik, Liik, Alates, Kuni) VALUES (511, 1104, 304, 45372, 45372);
INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (2106, 45356, 480, 480, 300);

-- Saved plans (after the items, which would change a confirmed plan).
INSERT INTO TAB_GrSnapshot (UID, Name, Aasta, Kuu, Tooleping, Olek, Loodud) VALUES (701, 3, 2024, 3, 2101, 2, '2024-02-10 10:00');
INSERT INTO TAB_GrSSGraafik (UID, GrSShot, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (7011, 701, 45355, 600, 480, 300);
INSERT INTO TAB_GrSnapshot (UID, Name, Aasta, Kuu, Tooleping, Olek, Loodud) VALUES (702, 1, 2024, 3, 2101, 0, '2024-02-20 10:00');
INSERT INTO TAB_GrSnapshot (UID, Name, Aasta, Kuu, Tooleping, Olek, Loodud) VALUES (703, 3, 2024, 3, 2106, 2, '2024-02-12 09:00');
INSERT INTO TAB_GrSSGraafik (UID, GrSShot, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (7031, 703, 45357, 540, 480, 300);
-- A grouping of the administrator: Kadri in "Esimene", Urve in "Teine".
INSERT INTO TAB_Grupp (UID, Owner, Name) VALUES (900, 1, 'Grupid');
INSERT INTO TAB_GruppSub (UID, Grupp, Name) VALUES (901, 900, 'Esimene');
INSERT INTO TAB_GruppSub (UID, Grupp, Name) VALUES (902, 900, 'Teine');
INSERT INTO TAB_GruppItem (Grupp, LepLisa) VALUES (901, 3101);
INSERT INTO TAB_GruppItem (Grupp, LepLisa) VALUES (902, 3107);
INSERT INTO TAB_GrSnapshot (UID, Name, Aasta, Kuu, Tooleping, Olek, Loodud) VALUES (704, 1, 2024, 3, 2106, 0, '2024-02-25 09:00');
)sql";

}  // namespace

// Each call returns the same database, so sessions opened through it all work on one set of rows.
vix::test::TestDatabase& PlanDb() {
  // The scripts are listed so that rows come before those that refer to them, with kPlanItems
  // last. The texts contain letters such as those in 'Päev' and 'Lähetus', hence fromUtf8. Day
  // 45292 is 1 January 2024, 60 days before 1 March (45352).
  static vix::test::TestDatabase db({QString::fromUtf8(kDayAndNightHoursSeed), QString::fromUtf8(kPlanSeed),
                                     PersonWithAnnexSeed(1104, 2104, 3105, "Tiit", "Tamm", "T", 45292),
                                     PersonWithAnnexSeed(1105, 2105, 3106, "Tõnu", "Tali", "U", 45292),
                                     PersonWithAnnexSeed(1106, 2106, 3107, "Urve", "Uus", "R", 45292),
                                     QString::fromUtf8(kPlanItems)});
  return db;
}

// The lambda runs once, on the first call, so each filter is saved a single time however many
// tests ask for it. That first call also creates the database if no session has done so yet.
const TPlanFilters& PlanFilters() {
  static const TPlanFilters filters = [] {
    // This session closes when the lambda returns. Only the integer ids outlive it, and a test
    // passes them to FilterOf with its own session.
    DmSession s(PlanDb().params().database);
    TPlanFilters f;
    // The term tests the code of the person, even in filters for contracts and annexes: Kadri's
    // contract and annex have codes of their own, 'L1' and 'A1', yet "K" finds them. Each person's
    // code must stay unique, or a filter would bring in someone else's rows.
    auto ext = [](const char* code) { return TTerm{fmoIsik, fopKood, QString::fromUtf8(code), {}}; };
    // The same term saved for three classes, so tests can reach Kadri's rows by person, by
    // contract or by annex.
    f.kadriPersons = SaveFilter(s, QStringLiteral("K isikud"), cid::IBOIsik, ext("K"));
    f.kadriContracts = SaveFilter(s, QStringLiteral("K lepingud"), cid::IBOTooleping, ext("K"));
    f.kadriAnnexes = SaveFilter(s, QStringLiteral("K lisad"), cid::IBOToolepinguLisa, ext("K"));
    // Matches two annexes, 3103 up to 45360 (9 March) and 3102 from 45361.
    f.matiAnnexes = SaveFilter(s, QStringLiteral("M lisad"), cid::IBOToolepinguLisa, ext("M"));
    // Olev's contract ends on 45337, 15 February, so this filter names a contract that is over
    // before March.
    f.olevContracts = SaveFilter(s, QStringLiteral("V lepingud"), cid::IBOTooleping, ext("V"));
    f.tiitAnnexes = SaveFilter(s, QStringLiteral("T lisad"), cid::IBOToolepinguLisa, ext("T"));
    f.tonuAnnexes = SaveFilter(s, QStringLiteral("U lisad"), cid::IBOToolepinguLisa, ext("U"));
    f.urveAnnexes = SaveFilter(s, QStringLiteral("R lisad"), cid::IBOToolepinguLisa, ext("R"));
    return f;
  }();
  return filters;
}

}  // namespace qor::test
