#pragma once

// The rows both role and user dialog tests stand on: role 5 is one of the program's own,
// 41 enters schedules (10 days back), sees extra pay and shows three fields and report
// 1001; three reports in two categories (one without); subunits 51, 52; analytics classes
// 61, 62. Each test adds its own rows after these.
namespace qor::test {

inline constexpr const char* kSysDlgSeed = R"sql(
INSERT INTO SYS_Role (UID, Name, UR, GED) VALUES (5, 'Süsteemne', 8, 3);
INSERT INTO SYS_Role (UID, Name, UR, GED, TD) VALUES (41, 'Planeerija', 9, 10, 'coltNimi,coltEesnimi,coltAmet');
INSERT INTO SYS_REP_Kategooria (UID, Name) VALUES (1, 'Registrid');
INSERT INTO SYS_REP_Kategooria (UID, Name) VALUES (2, 'aruanded');
INSERT INTO SYS_REP_Aruanne (UID, Name, Kateg) VALUES (1001, 'Kuu', 1);
INSERT INTO SYS_REP_Aruanne (UID, Name, Kateg) VALUES (1002, 'aasta', 2);
INSERT INTO SYS_REP_Aruanne (UID, Name) VALUES (1003, 'Bilanss');
INSERT INTO SYS_REP_Roles (Roll, Report) VALUES (41, 1001);
INSERT INTO TAB_Allyksus (UID, Name) VALUES (51, 'Köök');
INSERT INTO TAB_Allyksus (UID, Name) VALUES (52, 'Saal');
INSERT INTO TAB_AnalKlass (UID, Name) VALUES (61, 'Projekt');
INSERT INTO TAB_AnalKlass (UID, Name) VALUES (62, 'Objekt');
)sql";

}  // namespace qor::test
