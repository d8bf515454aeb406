/*
 * Supplies the test database for the time-item dialog tests and a way to read back the schedule
 * rows they leave. ItemDb() builds one database per process from two scripts, the seed rows and
 * then a trigger on TAB_Graafik. Tests work on that database through sessions, and GrRows() reads
 * the result in a transaction of its own, as text that compares directly with expected strings.
 * The seed puts no rows into TAB_Graafik, so what GrRows() lists was written after the setup.
 */
#include "views/schedule/tooitemfixture.h"

#include "fb/statement.h"
#include "fb/transaction.h"

namespace qor::test {

namespace {
// Rows stand after the rows they refer to, as 400, 500, 600 for person, contract and annex; keep
// that order when adding some. The UIDs are repeated as constants in the header, so change both
// together. Dates are day numbers: 45292 is 1 January 2024, and 45467 is 175 days later, 24 June.
// Times are minutes: type 217 starts at 480 (08:00) and lasts 540, until 17:00. In routine item
// 295 the 60 is an offset from the shift's start, not 01:00.
const char* kSeed = R"sql(
INSERT INTO TAB_Tasuliik (UID, Name, ExtID) VALUES (250, 'Põhitasu', 'PT');
INSERT INTO TAB_Allyksus (UID, Name, ExtID) VALUES (260, 'Kauplus', 'K');
INSERT INTO TAB_Allyksus (UID, Name, ExtID) VALUES (261, 'Ladu', 'L');
INSERT INTO TAB_AnalKlass (UID, Name) VALUES (100, 'Projekt');
INSERT INTO TAB_AnalKood (UID, Name, Category) VALUES (300, 'Ehitus', 100);
INSERT INTO TAB_AnalKood (UID, Name, Category) VALUES (301, 'Remont', 100);
INSERT INTO TAB_AnalKood (UID, Name, Category, Kuni) VALUES (302, 'Vana', 100, 45000);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, AlgMinut, Kestus) VALUES (210, 'Töö', 'T', 0, 'F', 'T', 'F', -1, 0);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, AlgMinut, Kestus) VALUES (211, 'Puhkus', 'P', 1, 'F', 'F', 'T', 0, 1440);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, AlgMinut, Kestus) VALUES (212, 'Haigus', 'H', 2, 'F', 'F', 'T', 0, 1440);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, AlgMinut, Kestus) VALUES (213, 'Lähetus', 'L', 3, 'F', 'T', 'F', -1, 0);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, AlgMinut, Kestus) VALUES (214, 'Luus', 'TL', 4, 'F', 'T', 'F', -1, 0);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, AlgMinut, Kestus) VALUES (215, 'Peatatud', 'PE', 5, 'F', 'F', 'T', 0, 1440);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, AlgMinut, Kestus) VALUES (216, 'Kell', 'K', 6, 'F', 'T', 'F', 180, 60);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, AlgMinut, Kestus) VALUES (217, 'Päev', 'PV', 7, 'F', 'T', 'F', 480, 540);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, AlgMinut, Kestus) VALUES (218, 'Puudumine', 'PU', 8, 'F', 'F', 'T', 0, 1440);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, AlgMinut, Kestus) VALUES (219, 'Koosolek', 'KO', 0, 'F', 'T', 'F', -1, 0);
INSERT INTO TAB_Amet (UID, Name, ExtID) VALUES (270, 'Müüja', 'M');
INSERT INTO TAB_TyypPCategory (UID, Name) VALUES (280, 'Päevad');
INSERT INTO TAB_FilterCategory (UID, Name) VALUES (281, 'Filtrid');
INSERT INTO TAB_TyypGrCategory (UID, Name) VALUES (282, 'Graafikud');
INSERT INTO TAB_LisatasuLiik (UID, Name, ExtID) VALUES (283, 'Öötasu', 'OT');
INSERT INTO TAB_TooHLiik (UID, Name, ExtID) VALUES (284, 'Päevatunnid', 'PT');
INSERT INTO TAB_Kalender (UID, Name) VALUES (285, 'Eesti');
INSERT INTO TAB_Pyhad (UID, Name, Kalender, Liik, CalcAlgo, Param, AlgAasta, LopAasta, Kuu, Paev, Lyhendus) VALUES (662, 'Jõulud', 285, 1, 'calFixDate', 0, 2000, 0, 12, 25, 0);
INSERT INTO TAB_SynteesiDefinitsioon (UID, Name, LogSplit) VALUES (664, 'Süntees', 0);
INSERT INTO TAB_SynteesiReegel (UID, SynDef, PlanFilter, LogiFilter, Flags, zOrder) VALUES (665, 664, 1, 1, 4096, 1);
INSERT INTO TAB_Piirangud (UID, Name, PerAvTooH, PerAvPer, PerAvLen, MaxPidevTH, MaxPidevPL, Paus24h, Paus7d) VALUES (663, 'Üldine', 0, 0, 0, 0, 0, 660, 2100);
INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) VALUES (286, 'Graafik', 285, 1, 'T', 'F', 28);
INSERT INTO TAB_TooHMeetod (UID, Name, THKuulub, PyhaHKoik) VALUES (287, 'Ööpäev', 1, 'T');
INSERT INTO TAB_TooHOsaPaevast (UID, Meetod, Liik, AlgMinut, Kestus) VALUES (288, 287, 284, 0, 1440);
INSERT INTO TAB_Eripaev (UID, Name, Kuupaev, BkColor, TxtColor, HBkColor, HTxtColor) VALUES (289, 'Jaanipäev', 45467, 536870911, 536870911, 536870911, 536870911);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (400, 'Mari', 'Maasikas');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (500, 400, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (600, 500, 45292);
INSERT INTO TAB_Grupp (UID, Name) VALUES (290, 'Vahetused');
INSERT INTO TAB_GruppSub (UID, Grupp, Name) VALUES (291, 290, 'Hommik');
INSERT INTO TAB_GruppSub (UID, Grupp, Name) VALUES (292, 290, 'Õhtu');
INSERT INTO TAB_GruppItem (Grupp, LepLisa) VALUES (291, 600);
INSERT INTO TAB_SisestusRutiin (UID, Hotkey, Owner, Name) VALUES (293, 16500, 0, 'Hommik');
INSERT INTO TAB_SisestusRutiiniItem (UID, Rutiin, Tegevus, AlgMin, Kestus, Flags, zOrd, AnalCnt) VALUES (294, 293, 210, 480, 60, 0, 1, 0);
INSERT INTO TAB_SisestusRutiiniItem (UID, Rutiin, Tegevus, AlgMin, Kestus, Flags, zOrd, AnalCnt) VALUES (295, 293, 219, 60, 30, 259, 2, 0);
INSERT INTO TAB_SisestusRutiiniItem (UID, Rutiin, Tegevus, AlgMin, Kestus, Flags, zOrd, AnalCnt) VALUES (296, 293, 210, -1, 0, 33, 3, 2);
)sql";

// SET TERM makes ^ the terminator, so the semicolon inside the trigger body does not end the
// CREATE statement early; the last line restores it. The trigger fires on inserts alone, so
// updating a row to 777 passes, and so does a null Kestus, as the comparison is then not true.
const char* kRefuse = R"sql(
SET TERM ^ ;
CREATE TRIGGER TEST_RefuseKestus FOR TAB_Graafik BEFORE INSERT AS
BEGIN
  IF (NEW.Kestus = 777) THEN EXCEPTION EXP_INVALID;
END^
SET TERM ; ^
)sql";
}  // namespace

vix::test::TestDatabase& ItemDb() {
  // Built on the first call and kept until the process ends, so later callers share it.
  static vix::test::TestDatabase db({QString::fromUtf8(kSeed), QString::fromUtf8(kRefuse)});
  return db;
}

QStringList GrRows() {
  // A separate transaction does not see uncommitted changes of others, so a save must be committed
  // before its rows appear here.
  vix::fb::Transaction tr(ItemDb().attachment());
  vix::fb::Statement st(tr, QStringLiteral("SELECT Parent, Kuupaev, AlgMinut, Kestus, Tooliik FROM TAB_Graafik "
                                           "WHERE Tooleping = 500 ORDER BY UID"));
  QStringList rows;
  while (st.fetch()) {
    QStringList cols;
    // The bound 5 must match the select list. Null in any column gives "-", which stays distinct
    // from a stored -1. A parentless row of type 217 on 1 January 2024 reads
    // "-:45292:480:540:217".
    for (int i = 0; i < 5; ++i) cols << (st.isNull(i) ? QStringLiteral("-") : QString::number(st.asInt(i)));
    rows << cols.join(u':');
  }
  tr.commit();
  return rows;
}

}  // namespace qor::test
