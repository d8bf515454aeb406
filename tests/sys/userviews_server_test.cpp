// Writes through the per-user views on a real server, by a staff user who may see only the
// people of subunit B: whatever he writes, through the program or with his own statements,
// stays inside what he sees, and a refused write changes nothing.
#include <gtest/gtest.h>

#include "fb/error.h"
#include "fb/params.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "model/boisik.h"
#include "model/sysbo.h"
#include "support/expect_throw.h"
#include "sys/serverfixture.h"

namespace qor::test {
namespace {

using namespace vix::opf;
using vix::test::Contains;

// Subunits A (11) and B (12); Anna (801, contract 901, annex 1001) works in A, Berit (802,
// contract 902, annex 1002) in B.
constexpr const char* kSeed[] = {
    "INSERT INTO TAB_Allyksus (UID, Name) VALUES (11, 'A')",
    "INSERT INTO TAB_Allyksus (UID, Name) VALUES (12, 'B')",
    "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood) VALUES (801, 'Anna', 'Aru', '1')",
    "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood) VALUES (802, 'Berit', 'Bee', '2')",
    "INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (901, 801, 45292)",
    "INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (902, 802, 45292)",
    "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Allyksus, Alates) VALUES (1001, 901, 11, 45292)",
    "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Allyksus, Alates) VALUES (1002, 902, 12, 45292)",
};

// Everything of persons, contracts and annexes that a write could touch, as one text.
constexpr char kEverything[] =
    "SELECT (SELECT LIST(UID || ':' || COALESCE(Eesnimi, '') || ' ' || COALESCE(Perenimi, ''), ';') "
    "FROM (SELECT * FROM TAB_Isik ORDER BY UID)) || '|' || "
    "(SELECT LIST(UID || ':' || COALESCE(Isik, 0), ';') FROM (SELECT * FROM TAB_Tooleping ORDER BY UID)) || '|' || "
    "(SELECT LIST(UID || ':' || COALESCE(Tooleping, 0) || ':' || COALESCE(Allyksus, 0), ';') "
    "FROM (SELECT * FROM TAB_ToolepLisa ORDER BY UID)) FROM RDB$DATABASE";

class ViewWrites : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    db = new ProgramServer(QStringLiteral("views.fdb"));
    if (!db->why.isEmpty()) return;
    db->Run(kSeed);
    auto admin = db->Admin();
    auto role = NewRole(*admin->dm, QStringLiteral("Personal B"), 1 << 6);  // manages persons, contracts and annexes
    sysName = role->SysName();
    userID = NewProgramUser(*admin->dm, kUser, kPassword, role, OnlySubunit(*admin->dm, 12))->GetID();
  }
  static void TearDownTestSuite() {
    delete db;
    db = nullptr;
  }
  void SetUp() override { VIX_REQUIRE_SERVER(db->why); }

  // The user's own statement over his views ("%1" is his identity), committed. His name
  // goes to the server quoted, as the server made it.
  static std::vector<QStringList> AsUser(const QString& sql) {
    return db->RunAs(vix::fb::quoteIdentifier(kUser), kPassword, sysName, sql.arg(userID));
  }
  static int CountAsUser(const QString& sql) {
    const auto rows = AsUser(sql);
    return rows.empty() ? -1 : rows.front().front().toInt();
  }

  static inline const QString kUser = QStringLiteral("Personalist");
  static inline const QString kPassword = QStringLiteral("per'sonal");
  static ProgramServer* db;
  static QString sysName;
  static int userID;
};
ProgramServer* ViewWrites::db = nullptr;
QString ViewWrites::sysName;
int ViewWrites::userID = 0;

TEST_F(ViewWrites, AWriteReachingBeyondTheUsersPeopleIsRefusedAndChangesNothing) {
  ASSERT_EQ(CountAsUser(QStringLiteral("SELECT COUNT(*) FROM U%1_1")), 1);  // Berit alone
  const QString before = db->Text(QString::fromLatin1(kEverything));
  const struct {
    const char* sql;
    const char* refusal;
  } cases[] = {
      // another person's row taken over by naming its identity
      {"INSERT INTO U%1_1 (UID, Eesnimi, Perenimi) VALUES (801, 'Võõ', 'Ras')",
       "Uus rida ei saa võtta olemasoleva rea identiteeti"},
      // a visible row moved onto another's identity
      {"UPDATE U%1_1 SET UID = 801, Perenimi = 'Ras' WHERE UID = 802", "Rea identiteeti ei saa muuta"},
      {"UPDATE U%1_3 SET UID = 1001 WHERE UID = 1002", "Rea identiteeti ei saa muuta"},
      // a hidden person or contract pulled into sight by hanging a row on it
      {"INSERT INTO U%1_3 (Tooleping, Allyksus, Alates) VALUES (901, 12, 45292)", "Tööleping ei ole kasutajale nähtav"},
      {"UPDATE U%1_3 SET Tooleping = 901 WHERE UID = 1002", "Tööleping ei ole kasutajale nähtav"},
      {"INSERT INTO U%1_2 (Isik, Alates) VALUES (801, 45292)", "Isik ei ole kasutajale nähtav"},
      {"UPDATE U%1_2 SET Isik = 801 WHERE UID = 902", "Isik ei ole kasutajale nähtav"},
      // a row moved out of sight, or written where the user does not see it
      {"UPDATE U%1_3 SET Allyksus = 11 WHERE UID = 1002", "Muudetud rida ei oleks kasutajale enam nähtav"},
      {"INSERT INTO U%1_3 (Tooleping, Allyksus, Alates) VALUES (902, 11, 45292)",
       "Muudetud rida ei oleks kasutajale enam nähtav"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    EXPECT_THROW_MSG(AsUser(QString::fromUtf8(c.sql)), vix::fb::Error, Contains(QString::fromUtf8(c.refusal)));
  }
  // Rows the user does not see are not there for him to change or delete.
  AsUser(QStringLiteral("UPDATE U%1_1 SET Perenimi = 'Ras' WHERE UID = 801"));
  AsUser(QStringLiteral("DELETE FROM U%1_3 WHERE UID = 1001"));
  EXPECT_EQ(db->Text(QString::fromLatin1(kEverything)), before);
  EXPECT_EQ(CountAsUser(QStringLiteral("SELECT COUNT(*) FROM U%1_1 WHERE UID = 801")), 0);
}

TEST_F(ViewWrites, TheUsersOwnPeopleAreWrittenAsBefore) {
  Login login(db->database, kUser, kPassword);
  ASSERT_TRUE(login.dm) << login.error.toStdString();
  auto berit = GetBOOf<TBOIsik>(*login.dm, 802);
  berit->Eesnimi.Set(QStringLiteral("Berit-Liis"));
  berit->Save();
  auto uus = NewBOOf<TBOIsik>(*login.dm);
  uus->Eesnimi.Set(QStringLiteral("Uus"));
  uus->Perenimi.Set(QStringLiteral("Töötaja"));
  uus->Isikukood.Set(QStringLiteral("49001010000"));
  uus->Save();
  EXPECT_EQ(
      db->Int(
          QStringLiteral("SELECT COUNT(*) FROM TAB_Isik WHERE Eesnimi = 'Berit-Liis' OR UID = %1").arg(uus->GetID())),
      2);

  // A contract and an annex of his own people, in his subunit.
  AsUser(QStringLiteral("INSERT INTO U%1_2 (Isik, Alates) VALUES (802, 45658)"));
  AsUser(QStringLiteral("INSERT INTO U%1_3 (Tooleping, Allyksus, Alates) VALUES (902, 12, 45658)"));
  EXPECT_EQ(db->Int(QStringLiteral("SELECT COUNT(*) FROM TAB_Tooleping WHERE Isik = 802")), 2);
  EXPECT_EQ(db->Int(QStringLiteral("SELECT COUNT(*) FROM TAB_ToolepLisa WHERE Tooleping = 902 AND Allyksus = 12")), 2);

  // A new row named with an identity nobody has takes the generator's all the same.
  AsUser(QStringLiteral("INSERT INTO U%1_1 (UID, Eesnimi) VALUES (70000, 'Nimeline')"));
  EXPECT_EQ(db->Int(QStringLiteral("SELECT COUNT(*) FROM TAB_Isik WHERE UID = 70000")), 0);
  EXPECT_EQ(db->Int(QStringLiteral("SELECT COUNT(*) FROM TAB_Isik WHERE Eesnimi = 'Nimeline'")), 1);
}

}  // namespace
}  // namespace qor::test
