/*
 * Builds the database shared by the static list tests: the first call of StaticListDb runs the SQL
 * text from Seed, three hand-made persons with their contracts and annexes plus 40 generated ones,
 * and later calls return the same database.
 */
#include "views/filters/staticlistfixture.h"

namespace qor::test {

namespace {

QString Seed() {
  QString sql = QStringLiteral(R"sql(
INSERT INTO TAB_FilterCategory (UID, Name) VALUES (780, 'Nimekirjad');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood, ExtID) VALUES (701, 'Mari', 'Tamm', '47001010001', 'K-1');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood, ExtID) VALUES (702, 'Jaan', 'Tammik', '38001010002', 'K-2');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood, ExtID) VALUES (703, 'Juta', 'Kask', '49001010003', 'K-3');
INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID) VALUES (711, 701, 43831, 'L-11');
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, Koormus, ExtID) VALUES (721, 711, 43831, 1, 'A-21');
INSERT INTO TAB_Tooleping (UID, Isik, Alates, Kuni, ExtID) VALUES (712, 702, 44927, 45291, 'L-12');
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates, Kuni, Koormus, ExtID) VALUES (722, 712, 44927, 45291, 1, 'A-22');
)sql");
  // For i = 1 this adds person 7101 "E1 P1" and contract 7201; %1 stands in both statements, and
  // one arg call fills all its places.
  for (int i = 1; i <= 40; ++i)
    sql += QStringLiteral(
               "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (%1, 'E%2', 'P%2');\n"
               "INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (%3, %1, 43831);\n")
               .arg(7100 + i)
               .arg(i)
               .arg(7200 + i);
  return sql;
}

}  // namespace

vix::test::TestDatabase& StaticListDb() {
  static vix::test::TestDatabase db({Seed()});
  return db;
}

}  // namespace qor::test
