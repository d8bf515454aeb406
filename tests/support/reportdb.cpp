/*
 * Fills one test database with a small company whose contracts, shifts, snapshots and extra pays
 * centre on March 2016, and opens sessions on it for the report tests. The rows come from SQL
 * scripts run in a fixed order, in which later scripts add to the rows of earlier ones and also
 * alter them. ReportDb passes the scripts to the database at its first use; each ReportSession
 * then works on that same database and changes the code of one shift kind in its data manager. The
 * list functions turn identities from the scripts into lists of annexes or contracts.
 */
#include "support/reportdb.h"

#include "model/registers.h"
#include "opf/bolist.h"
#include "opf/dm.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "support/seed.h"

namespace qor::test::report {

namespace {

// March 2016: day d is 42429 + d.
const char* kCompanySeed = R"sql(
INSERT INTO TAB_Allyksus (UID, Name, ExtID) VALUES (101, 'Kassa', 'K01');
INSERT INTO TAB_Allyksus (UID, Name, ExtID) VALUES (102, 'Ladu', 'L01');
INSERT INTO TAB_Kalender (UID, Name) VALUES (300, 'Eesti');
INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) VALUES (330, 'Fikseeritud', 300, 3, 'F', 'F', 28);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, AlgMinut, Kestus) VALUES (200, 'Päev', 'P', 7, 'F', 'T', 'F', 480, 540);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, AlgMinut, Kestus) VALUES (201, 'Õhtu', 'Õ', 7, 'F', 'T', 'F', 840, 480);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, AlgMinut, Kestus) VALUES (202, 'Öö', 'Ö', 7, 'F', 'T', 'F', 1320, 480);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH) VALUES (203, 'Lõuna', 'L', 0, 'F', 'F', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (204, 'Koolitus', 0, 'F', 'T', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH) VALUES (205, 'Koosolek', 'K', 0, 'F', 'F', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, BkColor) VALUES (206, 'Puhkus', 'PH', 1, 'F', 'F', 'F', 16764057);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, ExtID) VALUES (800, 'Mari', 'Maasikas', 'E7');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, ExtID) VALUES (801, 'Jaan', 'Tamm', 'E8');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, ExtID) VALUES (802, 'Kati', 'Kask', 'E9');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, ExtID) VALUES (803, 'Peeter', 'Puu', 'E10');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, ExtID) VALUES (804, 'Liis', 'Lepp', 'E11');
INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID) VALUES (900, 800, 42005, 'L-1');
INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID) VALUES (901, 801, 42444, 'L-2');
INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID) VALUES (902, 802, 42370, 'L-3');
INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID) VALUES (903, 803, 42370, 'L-4');
INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID) VALUES (904, 804, 42370, 'L-5');
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Allyksus, Alates, THMeetod, NHMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu)
  VALUES (910, 900, 101, 42005, 700, 330, 2400, 1, 1, 1);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Allyksus, Alates, THMeetod, NHMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu)
  VALUES (911, 901, 102, 42444, 700, 330, 1200, 1, 1, 1);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Allyksus, Alates, THMeetod, NHMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu)
  VALUES (912, 902, 101, 42370, 700, 330, 9600, 1, 1, 1);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Allyksus, Alates, THMeetod, NHMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu)
  VALUES (913, 903, 102, 42370, 700, 330, 9600, 1, 1, 1);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Allyksus, Alates, THMeetod, NHMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu)
  VALUES (914, 904, 101, 42370, 700, 330, 9600, 1, 1, 1);
INSERT INTO TAB_Normtunnid (UID, LepLisa, NormH, Alates, Kuni) VALUES (920, 910, 2400, 42430, 42460);
INSERT INTO TAB_Normtunnid (UID, LepLisa, NormH, Alates, Kuni) VALUES (921, 911, 1200, 42444, 42460);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1001, 900, 42436, 200, 480, 540);
INSERT INTO TAB_Graafik (UID, Parent, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1002, 1001, 900, 42436, 203, 240, 30);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1003, 900, 42437, 201, 840, 480);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1004, 900, 42439, 202, 1320, 480);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1005, 900, 42443, 206, 480, 480);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1006, 900, 42444, 206, 480, 480);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1007, 900, 42445, 206, 480, 480);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1008, 900, 42446, 206, 480, 480);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1009, 900, 42447, 206, 480, 480);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus, Allyksus) VALUES (1010, 900, 42450, 204, 540, 240, 102);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus, Allyksus) VALUES (1011, 900, 42450, 204, 780, 120, 102);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1012, 900, 42453, 205, 600, 60);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1020, 901, 42444, 200, 480, 540);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1021, 902, 42430, 200, 480, 540);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1022, 903, 42430, 200, 480, 540);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1023, 904, 42430, 200, 480, 540);
-- The fixture's own sums; the seeded norm (2) gives its name to 1002, as names are unique.
UPDATE TAB_CalcVar SET Name = 'Normtunnid (programm)' WHERE UID = 2;
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (1002, 'Normtunnid', 4, 0, 'cvsGraafik');
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (1003, 'Ületunnid', 5, 0, 'cvsGraafik');
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (1030, 'Õhtutasud', 8, 0, 'cvsLisatasu');
INSERT INTO TAB_GrSnapshotName (UID, Name) VALUES (150, 'Suvi');
INSERT INTO TAB_GrSnapshot (UID, Name, Aasta, Kuu, Tooleping, Olek, Loodud) VALUES (1100, 150, 2016, 3, 900, 2, '2016-02-25 10:00');
INSERT INTO TAB_GrSSGraafik (UID, GrSShot, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1101, 1100, 42436, 200, 480, 540);
INSERT INTO TAB_GrSSGraafik (UID, GrSShot, Parent, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1102, 1100, 1101, 42436, 203, 240, 30);
INSERT INTO TAB_GrSSGraafik (UID, GrSShot, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1103, 1100, 42437, 200, 480, 540);
INSERT INTO TAB_GrSSGraafik (UID, GrSShot, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1104, 1100, 42439, 202, 1320, 480);
INSERT INTO TAB_GrSSGraafik (UID, GrSShot, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1105, 1100, 42443, 206, 480, 480);
INSERT INTO TAB_GrSSGraafik (UID, GrSShot, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1106, 1100, 42444, 206, 480, 480);
INSERT INTO TAB_GrSSGraafik (UID, GrSShot, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1107, 1100, 42445, 206, 480, 480);
INSERT INTO TAB_GrSSGraafik (UID, GrSShot, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1108, 1100, 42446, 206, 480, 480);
INSERT INTO TAB_GrSSGraafik (UID, GrSShot, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1109, 1100, 42447, 206, 480, 480);
INSERT INTO TAB_GrSSGraafik (UID, GrSShot, Kuupaev, Tooliik, AlgMinut, Kestus, Allyksus) VALUES (1110, 1100, 42450, 204, 540, 240, 102);
INSERT INTO TAB_GrSSGraafik (UID, GrSShot, Kuupaev, Tooliik, AlgMinut, Kestus, Allyksus) VALUES (1111, 1100, 42450, 204, 780, 120, 102);
INSERT INTO TAB_GrSSGraafik (UID, GrSShot, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1112, 1100, 42453, 205, 600, 60);
INSERT INTO TAB_GrSnapshot (UID, Name, Aasta, Kuu, Tooleping, Olek, Loodud) VALUES (1120, 150, 2016, 3, 901, 2, '2016-02-25 10:00');
INSERT INTO TAB_GrSSGraafik (UID, GrSShot, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1121, 1120, 42444, 200, 480, 540);
INSERT INTO TAB_Eripaev (UID, Name, Kuupaev) VALUES (60, 'Naistepäev', 42437);
INSERT INTO TAB_Grupp (UID, Owner, Name) VALUES (70, 1, 'Rühmad');
INSERT INTO TAB_GruppSub (UID, Grupp, Name) VALUES (71, 70, 'A');
INSERT INTO TAB_GruppSub (UID, Grupp, Name) VALUES (72, 70, 'B');
INSERT INTO TAB_GruppItem (Grupp, LepLisa) VALUES (71, 910);
INSERT INTO TAB_GruppItem (Grupp, LepLisa) VALUES (71, 912);
INSERT INTO TAB_GruppItem (Grupp, LepLisa) VALUES (72, 911);
INSERT INTO TAB_Grupp (UID, Owner, Name) VALUES (75, 1, 'Muud');
INSERT INTO TAB_GruppSub (UID, Grupp, Name) VALUES (76, 75, 'X');
INSERT INTO TAB_GruppItem (Grupp, LepLisa) VALUES (76, 914);
INSERT INTO TAB_LisatasuLiik (UID, Name) VALUES (500, 'Õhtutasu');
-- Rows made later (the crowd, the tests) take identities above the fixed ones.
ALTER SEQUENCE GEN_TAB_Graafik RESTART WITH 100000;
ALTER SEQUENCE GEN_TAB_GrSSGraafik RESTART WITH 100000;
ALTER SEQUENCE GEN_TAB_GrSnapshot RESTART WITH 100000;
ALTER SEQUENCE GEN_TAB_Lisatasu RESTART WITH 100000;
ALTER SEQUENCE GEN_TAB_Normtunnid RESTART WITH 100000;
)sql";

// Adds 200 people with one contract and one annex each: for i = 1 they are 5001, 6001 and 7001,
// for i = 200 they are 5200, 6200 and 7200. All annexes stand in subunit 101. Each contract gets
// one extra pay on day 2 and shifts on days 1 to 10, the odd days from 8:00 for 540 minutes, the
// even ones from 22:00 for 480. That makes 5 * 540 + 5 * 480 = 5100 minutes, or 85 hours, for each
// contract. A total over subunit 101 or over the whole company includes these 2000 schedule rows.
const char* kCrowdSeed = R"sql(
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE i INTEGER = 1;
  DECLARE d INTEGER;
BEGIN
  WHILE (i <= 200) DO
  BEGIN
    INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, ExtID) VALUES (5000 + :i, 'R' || :i, 'Rida', 'R' || :i);
    INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (6000 + :i, 5000 + :i, 42370);
    INSERT INTO TAB_ToolepLisa (UID, Tooleping, Allyksus, Alates, THMeetod, NHMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu)
      VALUES (7000 + :i, 6000 + :i, 101, 42370, 700, 330, 9600, 1, 1, 1);
    INSERT INTO TAB_Lisatasu (Tooleping, Kuupaev, Lisatasu, TooH, Summa) VALUES (6000 + :i, 42431, 500, 60, 10);
    d = 1;
    WHILE (d <= 10) DO
    BEGIN
      IF (MOD(d, 2) = 1) THEN
        INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (6000 + :i, 42429 + :d, 480, 540, 200);
      ELSE
        INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (6000 + :i, 42429 + :d, 1320, 480, 202);
      d = d + 1;
    END
    i = i + 1;
  END
END^
SET TERM ; ^
)sql";

// The overtime-period reports' rows (see reportdb.h), after the extra-pay seed's: Kati's two
// annexes, the kind "Öötasu" and her two extra pays are that seed's.
const char* kPeriodSeed = R"sql(
UPDATE TAB_ToolepLisa SET YHPeriood = 3, YHPAlgKuu = 1 WHERE UID IN (912, 915);
INSERT INTO TAB_Normtunnid (UID, LepLisa, NormH, Alates, Kuni) VALUES (922, 912, 2400, 42370, 42400);
INSERT INTO TAB_Normtunnid (UID, LepLisa, NormH, Alates, Kuni) VALUES (923, 912, 2400, 42401, 42429);
INSERT INTO TAB_Normtunnid (UID, LepLisa, NormH, Alates, Kuni) VALUES (924, 912, 2400, 42430, 42443);
INSERT INTO TAB_Normtunnid (UID, LepLisa, NormH, Alates, Kuni) VALUES (925, 915, 0, 42444, 42460);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1030, 902, 42373, 200, 480, 540);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1031, 902, 42374, 200, 480, 540);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1032, 902, 42375, 200, 480, 540);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1033, 902, 42376, 200, 480, 540);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1034, 902, 42377, 200, 480, 540);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1035, 902, 42401, 200, 480, 540);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1036, 902, 42402, 200, 480, 540);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1037, 902, 42403, 200, 480, 540);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1038, 902, 42404, 200, 480, 540);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1039, 902, 42451, 202, 1320, 480);
UPDATE TAB_Tooleping SET Alates = 42005 WHERE UID IN (902, 904);
UPDATE TAB_ToolepLisa SET Alates = 42005 WHERE UID = 912;
UPDATE TAB_ToolepLisa SET Alates = 42005, YHPeriood = 3, YHPAlgKuu = 11 WHERE UID = 914;
UPDATE TAB_CalcVar SET Name = 'Lisatasud (programm)' WHERE UID = 10;
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (1010, 'Lisatasud', 8, 0, 'cvsLisatasu');
)sql";

// The extra pays of the extra-pay reports (see reportdb.h): Kati's contract in two annexes,
// three more kinds and seven extra pays of March 2016.
const char* kExtraPaySeed = R"sql(
UPDATE TAB_ToolepLisa SET Kuni = 42443, ExtID = '3a' WHERE UID = 912;
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Allyksus, Alates, ExtID, THMeetod, NHMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu)
  VALUES (915, 902, 102, 42444, '3b', 700, 330, 9600, 1, 1, 1);
INSERT INTO TAB_LisatasuLiik (UID, Name, ExtID) VALUES (501, 'Öötasu', 'ÖT');
INSERT INTO TAB_LisatasuLiik (UID, Name, ExtID) VALUES (502, 'Nõudetasu', 'NT');
INSERT INTO TAB_LisatasuLiik (UID, Name) VALUES (503, 'Preemia');
INSERT INTO TAB_Lisatasu (UID, Tooleping, Kuupaev, Lisatasu, Allyksus, TooH, Summa) VALUES (950, 900, 42432, 502, 101, 60, 10);
INSERT INTO TAB_Lisatasu (UID, Tooleping, Kuupaev, Lisatasu, Allyksus, TooH, Summa) VALUES (951, 900, 42433, 502, 101, 0, -10);
INSERT INTO TAB_Lisatasu (UID, Tooleping, Kuupaev, Lisatasu, TooH, Summa) VALUES (952, 900, 42439, 501, 120, 12.5);
INSERT INTO TAB_Lisatasu (UID, Tooleping, Kuupaev, Lisatasu, Allyksus, TooH, Summa) VALUES (953, 901, 42445, 502, 102, 30, 5);
INSERT INTO TAB_Lisatasu (UID, Tooleping, Kuupaev, Lisatasu, TooH, Summa) VALUES (954, 901, 42460, 503, 0, 100);
INSERT INTO TAB_Lisatasu (UID, Tooleping, Kuupaev, Lisatasu, TooH, Summa) VALUES (955, 902, 42434, 501, 0, 7.5);
INSERT INTO TAB_Lisatasu (UID, Tooleping, Kuupaev, Lisatasu, TooH, Summa) VALUES (956, 902, 42449, 501, 0, 7.5);
)sql";

// The contract month schedule: Peeter counts his norm Monday to Friday, 8:00 a day, and
// works shifts with activities, across midnight too; the current plan (1) confirmed for
// his March with 01.03 at 8:00-16:00; Tiit Tuisk's contract has no annex.
const char* kContractMonthSeed = R"sql(
INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) VALUES (331, 'E kuni R', 300, 2, 'F', 'F', 28);
UPDATE TAB_ToolepLisa SET NHMeetod = 331, NormPH = 480 WHERE UID = 913;
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1301, 903, 42431, 201, 840, 480);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1302, 903, 42432, 200, 480, 540);
INSERT INTO TAB_Graafik (UID, Parent, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1303, 1302, 903, 42432, 203, 240, 30);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1304, 903, 42433, 202, 1320, 480);
INSERT INTO TAB_Graafik (UID, Parent, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1305, 1304, 903, 42433, 203, 180, 60);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1306, 903, 42435, 201, 1200, 270);
INSERT INTO TAB_Graafik (UID, Parent, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1307, 1306, 903, 42435, 203, 240, 30);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1308, 903, 42435, 200, 1500, 120);
INSERT INTO TAB_GrSnapshot (UID, Name, Aasta, Kuu, Tooleping, Olek, Loodud) VALUES (1310, 1, 2016, 3, 903, 1, '2016-02-26 10:00');
INSERT INTO TAB_GrSSGraafik (UID, GrSShot, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1311, 1310, 42430, 200, 480, 480);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, ExtID) VALUES (850, 'Tiit', 'Tuisk', 'E16');
INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID) VALUES (950, 850, 42370, 'L-16');
)sql";

// The hours-structure reports' rows (see reportdb.h).
const char* kStructureSeed = R"sql(
UPDATE TAB_CalcVar SET ExtID = 'TH' WHERE UID = 1;
INSERT INTO TAB_CalcVar (UID, Name, ExtID, VarType, Flags, Source, BLR)
  VALUES (1008, 'Vahetused', 'VH', 2, 0, 'cvsGraafik', x'03010000000100000000030001000000041601');
INSERT INTO TAB_Tooleping (UID, Isik, Alates, Kuni, ExtID) VALUES (905, 804, 42309, 42369, 'L-6');
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Allyksus, Alates, Kuni, THMeetod, NHMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu)
  VALUES (916, 905, 102, 42309, 42369, 700, 330, 9600, 1, 1, 1);
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE d INTEGER = 0;
BEGIN
  WHILE (d < 8) DO
  BEGIN
    IF (d < 6) THEN
    BEGIN
      INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1200 + :d, 905, 42310 + :d, 200, 480, 540);
      INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1210 + :d, 905, 42317 + :d, 202, 1320, 480);
    END
    INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1220 + :d, 905, 42339 + :d, 200, 480, 540);
    INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1230 + :d, 905, 42348 + :d, 202, 1320, 480);
    d = d + 1;
  END
END^
SET TERM ; ^
)sql";

// The worked-hours reports by subunit, pay type and analytics (see reportdb.h).
const char* kWorkedHoursSeed = R"sql(
UPDATE OR INSERT INTO TAB_Tasuliik (UID, Name, ExtID) VALUES (160, 'Lisatöö', 'LT') MATCHING (UID);
UPDATE TAB_Graafik SET Tasuliik = 160 WHERE UID = 1020;
UPDATE OR INSERT INTO TAB_LisatasuLiik (UID, Name) VALUES (503, 'Preemia') MATCHING (UID);
UPDATE OR INSERT INTO TAB_Lisatasu (UID, Tooleping, Kuupaev, Lisatasu, Allyksus, TooH, Summa)
  VALUES (957, 903, 42485, 503, 101, 0, 50) MATCHING (UID);
)sql";

// The registers: Toomas Tuul's contract L-9 (February to April 2016) has no annex; Urve
// Uus's contract L-8 of 2016 has one annex, from 01.06.2016; the shift "Öö pikk" (ÖP) runs
// from 22:00 for 600 minutes.
const char* kRegisterSeed = R"sql(
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, AlgMinut, Kestus) VALUES (207, 'Öö pikk', 'ÖP', 7, 'F', 'T', 'F', 1320, 600);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, ExtID) VALUES (851, 'Toomas', 'Tuul', 'E17');
INSERT INTO TAB_Tooleping (UID, Isik, Alates, Kuni, ExtID) VALUES (951, 851, 42401, 42490, 'L-9');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, ExtID) VALUES (852, 'Urve', 'Uus', 'E18');
INSERT INTO TAB_Tooleping (UID, Isik, Alates, Kuni, ExtID) VALUES (952, 852, 42370, 42735, 'L-8');
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Allyksus, Alates, Kuni, THMeetod, NHMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu)
  VALUES (918, 952, 101, 42522, 42735, 700, 330, 9600, 1, 1, 1);
)sql";

// The restriction reports (see reportdb.h): three restrictions on the annexes of Peeter,
// Kati and Liis; Peeter's second annex from April; Liis's December and January days.
const char* kRestrictionSeed = R"sql(
INSERT INTO TAB_Piirangud (UID, Name, PerAvTooH, PerAvPer, PerAvLen, MaxPidevTH, MaxPidevPL, Paus24h, Paus7d)
  VALUES (1601, 'Piirang A', 2400, 4, 7, 360, 30, 660, 2160);
INSERT INTO TAB_Piirangud (UID, Name, PerAvTooH, PerAvPer, PerAvLen, MaxPidevTH, MaxPidevPL, Paus24h, Paus7d)
  VALUES (1602, 'Piirang C', 600, 1, 7, 0, 0, 0, 0);
INSERT INTO TAB_Piirangud (UID, Name, PerAvTooH, PerAvPer, PerAvLen, MaxPidevTH, MaxPidevPL, Paus24h, Paus7d)
  VALUES (1603, 'Piirang 0', 2400, 4, 7, 0, 30, 660, 2160);
UPDATE TAB_ToolepLisa SET Piirang = 1601, Kuni = 42460 WHERE UID = 913;
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Allyksus, Alates, THMeetod, NHMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu, Piirang)
  VALUES (917, 903, 102, 42461, 700, 331, 480, 1, 1, 1, 1602);
UPDATE TAB_ToolepLisa SET Piirang = 1602 WHERE UID = 912;
UPDATE TAB_ToolepLisa SET Piirang = 1601 WHERE UID IN (914, 915);
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE i INTEGER = 0;
BEGIN
  WHILE (i < 28) DO
  BEGIN
    INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus) VALUES (1400 + 2 * :i, 904, 42358 + :i, 200, 480, 540);
    INSERT INTO TAB_Graafik (UID, Parent, Tooleping, Kuupaev, Tooliik, AlgMinut, Kestus)
      VALUES (1401 + 2 * :i, 1400 + 2 * :i, 904, 42358 + :i, 203, 240, 30);
    i = i + 1;
  END
END^
SET TERM ; ^
)sql";

}  // namespace

// The order is part of the fixture. The company script makes the subunits, shift kinds and annexes
// that the later ones name; the crowd needs subunit 101, kinds 200 and 202 and extra-pay kind 500.
// The extra-pay script adds annex 915, so it stands before the period and restriction scripts,
// which update that annex: run too early, such an UPDATE would pass over the absent row without an
// error. The contract-month script makes norm method 331, which annex 917 of the restriction
// script uses.
QStringList ReportFixtureScripts() {
  // A test meets the rows as the last script leaves them, not as they were first inserted. Annex
  // 912 starts at 42370 with a period of 1; the extra-pay script ends it at 42443, the period
  // script moves its start to 42005 and its period to 3, and the restriction script gives it
  // restriction 1602. Kind 503 is inserted by the extra-pay script, so the UPDATE OR INSERT of the
  // worked-hours script finds it and updates it in place. The texts are decoded as UTF-8 because
  // names and codes such as "Õ" take more than one byte.
  return {QString::fromUtf8(kDayAndNightHoursSeed),
          QString::fromUtf8(kCompanySeed),
          QString::fromUtf8(kCrowdSeed),
          QString::fromUtf8(kExtraPaySeed),
          QString::fromUtf8(kPeriodSeed),
          QString::fromUtf8(kContractMonthSeed),
          QString::fromUtf8(kStructureSeed),
          QString::fromUtf8(kWorkedHoursSeed),
          QString::fromUtf8(kRegisterSeed),
          QString::fromUtf8(kRestrictionSeed)};
}

// The database is a static of the function, so it is built at the first call and not at program
// start, and every later call returns the same one. If building it throws, the next call tries
// again. Tests of one process therefore share its rows: what one test commits, the later ones see,
// and a test that counts or sums must allow for that or undo its own changes. The function itself
// is the template argument of SessionOn, which ties the sessions to this database.
vix::test::TestDatabase& ReportDb() {
  // All the scripts write into the same tables, so a new fixed row needs an identity none of them
  // uses, the loops included: in TAB_Graafik the structure script takes 1200 to 1205, 1210 to
  // 1215, 1220 to 1227 and 1230 to 1237, and the restriction script 1400 to 1455. It should also
  // stay below 100000, where the company script restarts the sequence of that table, or a
  // generated row could later run into it.
  static vix::test::TestDatabase db(ReportFixtureScripts());
  return db;
}

// The base session is complete before the body runs, which ShareCodes needs, as it reads a
// business object through the session's data manager.
ReportSession::ReportSession() : SessionOn<ReportDb>() { ShareCodes(); }
// The same for a session of a given user. Both constructors call ShareCodes, so a test sees the
// same shift codes whichever way it opens its session; a further constructor would have to call it
// too.
ReportSession::ReportSession(const QString& user) : SessionOn<ReportDb>(user) { ShareCodes(); }

// Gives the shift kind kOhtu the code "P", which the company script already gives to kind 200, so
// that two kinds show one code in the session. A report that told shifts apart by their code alone
// would mix the two. The stored rows keep different codes, so a test that reads TAB_Tooliik by SQL
// does not see the shared one.
void ReportSession::ShareCodes() {
  // The handle ends with this method, so the changed code reaches a report only because the data
  // manager keeps the object and gives out the same one when kOhtu is asked for again.
  const IBOTooliik ohtu = vix::opf::GetBOOf<TBOTooliik>(*dm, kOhtu);
  ohtu->Name();  // loaded first, so that its stored code does not come back
  // The value is set on the object in memory and nothing here saves it, so the change belongs to
  // this session and the next one has to make it again.
  ohtu->Kood.Load(QStringLiteral("P"));
}

// Makes the list of annexes a report is run for, in the order of `ids`. The identities are those
// of TAB_ToolepLisa, not of the contracts: contract 900 has annex 910, and contract 902 has two,
// 912 and 915, which are listed one by one. No ids give an empty list, not a null one.
vix::opf::IAnyBOList AnnexList(vix::opf::IOPF& dm, const std::vector<int>& ids) {
  auto list = std::make_shared<vix::opf::TBaseBOList<TBOToolepinguLisa>>();
  // The objects come from the caller's data manager, so they belong to the same session as the
  // report that will read them. Nothing is sorted or filtered here: ids 912, 910, 912 lead to
  // three calls of Add in that order.
  for (int id : ids) list->Add(vix::opf::GetBOOf<TBOToolepinguLisa>(dm, id));
  return list;
}

// Serves calls with the identities written in braces, such as AnnexList(dm, {910, 912}). Such a
// call could also convert to a vector, but the compiler prefers this overload because it needs no
// conversion. An empty pair of braces comes here as well and gives an empty list.
vix::opf::IAnyBOList AnnexList(vix::opf::IOPF& dm, std::initializer_list<int> ids) {
  // The vector is made by name to choose the other overload. Passing `ids` on as it is would match
  // this function again and recurse without end.
  return AnnexList(dm, std::vector<int>(ids));
}

// The counterpart of AnnexList for reports that start from contracts, with identities of
// TAB_Tooleping. It is the way to hand over a contract that has no annex, such as 950 or 951,
// which no list of annexes can stand for. The two kinds of identity are both plain integers, so
// the compiler does not notice a mix-up: 910 is an annex of contract 900, and passed here it would
// be looked up as a contract. Braces work without an overload of their own, since {900, 901}
// converts to the vector.
vix::opf::IAnyBOList ContractList(vix::opf::IOPF& dm, const std::vector<int>& ids) {
  auto list = std::make_shared<vix::opf::TBaseBOList<TBOTooleping>>();
  for (int id : ids) list->Add(vix::opf::GetBOOf<TBOTooleping>(dm, id));
  return list;
}

}  // namespace qor::test::report
