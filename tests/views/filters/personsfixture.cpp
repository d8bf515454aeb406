/*
 * Seeds the databases behind the person and filter tests, one with a unique constraint on the
 * personal code and one without. Each is built on the first call of its function and then shared
 * by the whole process, so a test that changes seeded rows has to put them back.
 */
#include "views/filters/personsfixture.h"

namespace qor::test {

namespace {
// Rows come before those that refer to them: annex 921 points to contract 911, which points to
// person 901. Dates are day numbers: 45823, the end of contract 914, equals kPersonsToday, and a
// left-out Kuni means an open end.
const char* kSeed = R"sql(
INSERT INTO TAB_Amet (UID, Name) VALUES (950, 'Kokk');
INSERT INTO TAB_Allyksus (UID, Name) VALUES (960, 'Köök');
INSERT INTO TAB_Allyksus (UID, Name) VALUES (961, 'Saal');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood, ExtID) VALUES (901, 'Mari', 'Tamm', '47001010001', 'K-1');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood, ExtID) VALUES (902, 'Jaan', 'Tammik', '38001010002', 'K-2');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood, ExtID) VALUES (903, 'Juta', 'Kask', '49001010003', 'K-3');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood, ExtID) VALUES (904, 'Ants', 'Saar', '37001010004', 'K-4');
INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID) VALUES (911, 901, 43831, 'L-11');
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Amet, Allyksus, Alates, Koormus) VALUES (921, 911, 950, 960, 43831, 1);
INSERT INTO TAB_Tooleping (UID, Isik, Alates, Kuni, ExtID) VALUES (912, 902, 43466, 44196, 'L-12');
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Allyksus, Alates, Kuni, Koormus) VALUES (922, 912, 961, 43466, 44196, 1);
INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID) VALUES (913, 902, 47484, 'L-13');
INSERT INTO TAB_Tooleping (UID, Isik, Alates, Kuni, ExtID) VALUES (914, 904, 45352, 45823, 'L-14');
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Allyksus, Alates, Kuni, Koormus) VALUES (924, 914, 961, 45352, 45823, 0.5);
)sql";
}  // namespace

vix::test::TestDatabase& PersonsDb() {
  static vix::test::TestDatabase db(
      {QString::fromUtf8(kSeed),
       QStringLiteral("ALTER TABLE TAB_Isik ADD CONSTRAINT UQ_Isik_Isikukood UNIQUE (Isikukood);")});
  return db;
}

// The same seed in a database of its own, so that only the constraint differs.
vix::test::TestDatabase& PlainPersonsDb() {
  static vix::test::TestDatabase db({QString::fromUtf8(kSeed)});
  return db;
}

}  // namespace qor::test
