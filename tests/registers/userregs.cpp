/*
 * Holds the seed rows and the single test database that the sessions of the register tests open.
 * The database is created from the seed on the first call of its accessor, and later calls return
 * the same object. The ids in the seed must agree with the constants in the header, because the
 * tests look rows up by them.
 */
#include "userregs.h"

namespace qor::test {

namespace {
// Rows that are referred to come before the rows naming them: class 320 before its codes, person
// 400 before contract 500, the contract before its annexes. The annexes adjoin, as 600 ends on
// 45322 and 601 starts on 45323, and 603 has no end.
const char* kSeed = R"sql(
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (200, 'Töö', 0, 'F', 'T', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH, AlgMinut, Kestus) VALUES (201, 'Öö', 7, 'F', 'T', 'F', 1320, 540);
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (202, 'Puhkus', 1, 'F', 'T', 'F');
INSERT INTO TAB_Allyksus (UID, Name) VALUES (300, 'Ladu');
INSERT INTO TAB_Allyksus (UID, Name) VALUES (301, 'Kauplus');
INSERT INTO TAB_Tasuliik (UID, Name) VALUES (310, 'Põhipalk');
INSERT INTO TAB_Tasuliik (UID, Name) VALUES (311, 'Lisatasu');
INSERT INTO TAB_AnalKlass (UID, Name) VALUES (320, 'Projekt');
INSERT INTO TAB_AnalKood (UID, Name, Category) VALUES (321, 'P1', 320);
INSERT INTO TAB_AnalKood (UID, Name, Category) VALUES (322, 'P2', 320);
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (400, 'Mari', 'Maasikas');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (500, 400, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, Kuni) VALUES (600, 500, 45292, 45322);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, Kuni) VALUES (601, 500, 45323, 45350);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, Kuni) VALUES (602, 500, 45351, 45382);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (603, 500, 45383);
INSERT INTO SYS_User (UID, UserName) VALUES (17, 'MARI');
INSERT INTO TAB_TooHLiik (UID, Name, ExtID) VALUES (330, 'Päevatunnid', 'PT');
INSERT INTO TAB_TooHLiik (UID, Name, ExtID) VALUES (331, 'Öötunnid', 'OT');
INSERT INTO TAB_LisatasuLiik (UID, Name, ExtID) VALUES (340, 'Õhtutasu', 'OH');
INSERT INTO TAB_LisatasuLiik (UID, Name, ExtID) VALUES (341, 'Ööpreemia', 'OP');
)sql";
}  // namespace

vix::test::TestDatabase& UserDb() {
  static vix::test::TestDatabase db({QString::fromUtf8(kSeed)});
  return db;
}

}  // namespace qor::test
