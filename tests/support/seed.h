#pragma once
// Seed rows that several test databases and benchmarks share, as SQL scripts for
// TestDatabase's extra scripts (applied in order, after the product's own scripts).
#include <QString>

namespace qor::test {

// Person `person` (ExtID `code`) with contract `contract` and its annex `annex`, both from
// day `from`, the annex counting exact hours (method 701 "Täpne"): the rows of TAB_Isik,
// TAB_Tooleping and TAB_ToolepLisa.
inline QString PersonWithAnnexSeed(int person, int contract, int annex, const char* first, const char* last,
                                   const char* code, int from) {
  return QStringLiteral(
             "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, ExtID) VALUES (%1, '%2', '%3', '%4');\n"
             "INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (%5, %1, %7);\n"
             "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, THMeetod) VALUES (%6, %5, %7, 701);\n")
      .arg(person)
      .arg(QString::fromUtf8(first), QString::fromUtf8(last), QString::fromUtf8(code))
      .arg(contract)
      .arg(annex)
      .arg(from);
}

// Hour kinds 600 "Päevatunnid" and 601 "Öötunnid"; work-hours methods 700 "Algus" (the
// hours belong to the shift's start day) and 701 "Täpne" (exact), neither counting a
// holiday's hours whole, each split into night 0-6, day 6-22 and night 22-24 (day parts
// 710..712 and 720..722).
inline constexpr const char* kDayAndNightHoursSeed = R"sql(
INSERT INTO TAB_TooHLiik (UID, Name, ExtID) VALUES (600, 'Päevatunnid', 'PT');
INSERT INTO TAB_TooHLiik (UID, Name, ExtID) VALUES (601, 'Öötunnid', 'OT');
INSERT INTO TAB_TooHMeetod (UID, Name, THKuulub, PyhaHKoik) VALUES (700, 'Algus', 0, 'F');
INSERT INTO TAB_TooHMeetod (UID, Name, THKuulub, PyhaHKoik) VALUES (701, 'Täpne', 1, 'F');
INSERT INTO TAB_TooHOsaPaevast (UID, Meetod, Liik, AlgMinut, Kestus) VALUES (710, 700, 601, 0, 360);
INSERT INTO TAB_TooHOsaPaevast (UID, Meetod, Liik, AlgMinut, Kestus) VALUES (711, 700, 600, 360, 960);
INSERT INTO TAB_TooHOsaPaevast (UID, Meetod, Liik, AlgMinut, Kestus) VALUES (712, 700, 601, 1320, 120);
INSERT INTO TAB_TooHOsaPaevast (UID, Meetod, Liik, AlgMinut, Kestus) VALUES (720, 701, 601, 0, 360);
INSERT INTO TAB_TooHOsaPaevast (UID, Meetod, Liik, AlgMinut, Kestus) VALUES (721, 701, 600, 360, 960);
INSERT INTO TAB_TooHOsaPaevast (UID, Meetod, Liik, AlgMinut, Kestus) VALUES (722, 701, 601, 1320, 120);
)sql";

// User 17 "MARI", who is not the administrator, with what an embedded session of that
// database user reads when it logs in (its user row, its role and rule set 0).
inline constexpr const char* kUserMariSeed = R"sql(
INSERT INTO SYS_User (UID, UserName) VALUES (17, 'MARI');
GRANT SELECT ON VIEW_User_Self TO MARI;
GRANT SELECT ON SYS_Role TO MARI;
GRANT SELECT ON SYS_UserAY TO MARI;
)sql";

// Roles 2 "Planeerija" and 21 "lugeja"; report categories 1 "Registrid" and 2 "aruanded";
// reports 1001 "Kuu" (category 1), 1002 "aasta" (category 2) and 1003 "Bilanss" (none); new
// categories (those of the program's own archive) are drawn above the two.
inline constexpr const char* kRoleReportsSeed = R"sql(
INSERT INTO SYS_Role (UID, Name) VALUES (2, 'Planeerija');
INSERT INTO SYS_Role (UID, Name) VALUES (21, 'lugeja');
INSERT INTO SYS_REP_Kategooria (UID, Name) VALUES (1, 'Registrid');
INSERT INTO SYS_REP_Kategooria (UID, Name) VALUES (2, 'aruanded');
INSERT INTO SYS_REP_Aruanne (UID, Name, Kateg) VALUES (1001, 'Kuu', 1);
INSERT INTO SYS_REP_Aruanne (UID, Name, Kateg) VALUES (1002, 'aasta', 2);
INSERT INTO SYS_REP_Aruanne (UID, Name) VALUES (1003, 'Bilanss');
ALTER SEQUENCE GEN_SYS_REP_Kategooria RESTART WITH 2;
)sql";

// The rows of SYS_REP_Roles as "role:report" in that order, separated by blanks.
inline constexpr const char* kRoleReportRowsSql =
    "SELECT COALESCE(LIST(x, ' '), '') FROM (SELECT Roll || ':' || Report AS x FROM SYS_REP_Roles "
    "ORDER BY Roll, Report)";

}  // namespace qor::test
