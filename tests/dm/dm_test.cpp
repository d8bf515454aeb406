/*
 * Tests the application's data manager on a scratch Firebird database that Db creates once from
 * the schema and the script below. A Session gives a test its own connection and object cache, as
 * administrator or as a named user. The tests cover the generated SQL, the translation of trigger
 * errors, bulk loading, access through per-user views, the factories and the list queries. The
 * database is shared, so committed rows stay for later tests, which therefore use IDs of their
 * own.
 */
#include "dm/dm.h"

#include <gtest/gtest.h>

#include "dm/errors.h"
#include "fb/connection.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "model/boisik.h"
#include "model/classtable.h"
#include "model/ids.h"
#include "model/sysbo.h"
#include "opf/errors.h"
#include "opf/firebird/fbbom.h"
#include "support/dmsession.h"
#include "support/expect_throw.h"
#include "support/testdb.h"

namespace qor {
namespace {

using namespace vix::opf;

// TAB_TestKattuv exists to raise the overlap exception from a trigger, with arguments between @
// signs. SET TERM is needed because the trigger body itself contains semicolons. MARI gets a user
// row and the grants for login; VOORAS gets one grant but no user row, so that its login can be
// refused.
const char* kTestTriggers = R"sql(
CREATE TABLE TAB_TestKattuv (UID INTEGER NOT NULL PRIMARY KEY, Nimi VARCHAR(40));
EXECUTE PROCEDURE SYS_MakeUidTriggers;
SET TERM ^ ;
CREATE TRIGGER TAB_TestKattuv_BI FOR TAB_TestKattuv BEFORE INSERT POSITION 5 AS
BEGIN
  EXCEPTION EXP_PoleVaba '@1@' || NEW.Nimi || '@45383@';
END^
SET TERM ; ^
INSERT INTO SYS_User (UID, UserName) VALUES (17, 'MARI');
EXECUTE PROCEDURE SYS_GrantAdministrator;
GRANT SELECT ON VIEW_User_Self TO MARI;
-- what every role reads when its user logs in (rule set 0)
GRANT SELECT ON SYS_Role TO MARI;
GRANT SELECT ON SYS_UserAY TO MARI;
GRANT SELECT ON VIEW_User_Self TO VOORAS;
)sql";

vix::test::TestDatabase& Db() {
  // Created on the first call and kept for the rest of the run.
  static vix::test::TestDatabase db({QString::fromUtf8(kTestTriggers)});
  return db;
}

// A connection and data manager as the administrator or the given database user (embedded:
// no password).
using Session = test::SessionOn<Db>;

TEST(AppDataManager, EveryRegisteredClassPreparesItsGenericStatements) {
  Session s;
  vix::fb::Transaction tr(s.dm->GetDatabase());
  int checked = 0;
  for (const BOClassRecord& rec : ClassTable()) {
    SCOPED_TRACE(rec.className.toString().toStdString());
    TOPFBOInfo info = s.dm->GetInfo(BOClassGUID(rec.id));
    ASSERT_NE(info, nullptr);
    // A class without a column map has no generic statements, so only its information record is
    // checked.
    if (!hasColumnMap(rec)) continue;
    // The select, the two forms of InsertUpdateSQL and the delete, put together from the same
    // information that the manager uses.
    const QString texts[] = {QStringLiteral("SELECT ") + info->SelectList + QStringLiteral(" FROM ") + info->Table +
                                 QStringLiteral(" WHERE UID=:OID"),
                             TOPFBaseFireBirdBOM::InsertUpdateSQL(*info, true),
                             TOPFBaseFireBirdBOM::InsertUpdateSQL(*info, false),
                             QStringLiteral("DELETE FROM ") + info->Table + QStringLiteral(" WHERE UID = :OID")};
    // Users are written by the system manager's own statements (with the database user),
    // never by the generic ones, and their connection count is counted when read.
    const bool ownWrites = rec.id == cid::IBOSystemUser;
    for (const QString& sql : texts) {
      // The statement is recognised by its address in the array, so the loop must go through it by
      // reference; a copy would never match.
      if (ownWrites && (&sql == &texts[1] || &sql == &texts[2])) continue;
      try {
        // Constructing the statement makes the server prepare it, which checks table and column
        // names without running anything.
        vix::fb::Statement st(tr, sql);
        // every parameter names a mapped property with its property information
        for (int i = 0; i < st.paramCount(); ++i) {
          if (st.paramName(i) == QLatin1String("OID")) continue;
          TOPFBOFieldInfo f = FindFieldInfo(*info, st.paramName(i));
          ASSERT_NE(f, nullptr) << st.paramName(i).toStdString();
          EXPECT_NE(f->PropInfo, nullptr) << st.paramName(i).toStdString();
        }
      } catch (const vix::Exception& e) {
        // Reports the SQL and goes on, so one run can show several broken mappings.
        ADD_FAILURE() << e.what() << "\n" << sql.toStdString();
      }
    }
    ++checked;
  }
  // A lower bound, so that the test cannot pass because most classes were skipped.
  EXPECT_GE(checked, 55);
}

TEST(AppDataManager, OverlapTriggerArrivesAsItsOwnErrorWithArguments) {
  Session s;
  vix::fb::Transaction tr(s.dm->GetDatabase());
  vix::fb::Statement st(tr, QStringLiteral("INSERT INTO TAB_TestKattuv(Nimi) VALUES(:N)"));
  st.setText(u"N", QStringLiteral("Mari Maasikas"));
  try {
    // Must throw; the FAIL after it is reached only if the trigger did not fire.
    st.execute();
    FAIL();
  } catch (const EQOROPFKattuvGrItemError& e) {
    // The trigger text @1@Mari Maasikas@45383@ is split at the @ signs into three strings; the
    // numbers stay text.
    EXPECT_EQ(e.Arguments(), (QStringList{"1", "Mari Maasikas", "45383"}));
  }
}

TEST(AppDataManager, BulkLoadFillsThousandsWithFewQueriesAndKeepsCachedObjects) {
  {
    vix::fb::Transaction tr(Db().attachment());
    vix::fb::Statement ins(tr, QStringLiteral("INSERT INTO TAB_Isik(UID, Eesnimi, Perenimi) VALUES(:U, :E, :P)"));
    for (int i = 1; i <= 2500; ++i) {
      ins.setInt(u"U", 100000 + i);
      ins.setText(u"E", QStringLiteral("Eesnimi%1").arg(i));
      ins.setText(u"P", QStringLiteral("Perenimi%1").arg(i));
      ins.execute();
    }
    tr.commit();
  }
  Session s;
  // Fetched before the bulk load, so the list below receives this same object from the session's
  // cache.
  auto cached = GetBOOf<TBOIsik>(*s.dm, 100007);
  cached->Eesnimi.Set(QStringLiteral("Muudetud"));  // an unsaved edit the bulk load must keep
  IAnyBOList list = s.dm->CreateListFor(BOClassGUID(cid::IBOIsik));
  // Added in descending order, so that finding 100001 at index 0 afterwards shows that the load
  // sorted the list.
  for (int i = 2500; i >= 1; --i) list->AddBO(GetBOOf<TBOIsik>(*s.dm, 100000 + i));
  const std::uint64_t before = s.dm->GetDatabase().executedStatements();
  s.dm->LoadBOData(list);
  // One statement per 1000 identities.
  EXPECT_EQ(s.dm->GetDatabase().executedStatements() - before, 3u);
  ASSERT_EQ(list->GetCount(), 2500);
  EXPECT_EQ(std::static_pointer_cast<TBOIsik>(list->GetItem(0))->GetID(), 100001);  // sorted by ID
  int loaded = 0;
  for (int i = 0; i < list->GetCount(); ++i)
    if (std::static_pointer_cast<TBOIsik>(list->GetItem(i))->GetState() == boData) ++loaded;
  // The edited object is not in state boData, which leaves 2499 of 2500.
  EXPECT_EQ(loaded, 2499);
  // Index 6 after sorting is ID 100007: still the same object, with its edit kept.
  EXPECT_EQ(list->GetItem(6), cached);
  EXPECT_EQ(cached->Eesnimi(), QStringLiteral("Muudetud"));
  EXPECT_EQ(std::static_pointer_cast<TBOIsik>(list->GetItem(2499))->Perenimi(), QStringLiteral("Perenimi2500"));

  // Every second of them: read as ranges (the rows between skipped) or, every third, as
  // identity lists; only the objects asked for are filled, each with its own row.
  for (int step : {2, 3}) {
    SCOPED_TRACE(step);
    // A new session has an empty cache, so every object asked for has to be read.
    Session other;
    IAnyBOList some = other.dm->CreateListFor(BOClassGUID(cid::IBOIsik));
    for (int i = 1; i <= 2500; i += step) some->AddBO(GetBOOf<TBOIsik>(*other.dm, 100000 + i));
    const std::uint64_t from = other.dm->GetDatabase().executedStatements();
    other.dm->LoadBOData(some);
    // Step 2 asks for 1250 objects and needs two statements; step 3 asks for 834 and fits in one.
    EXPECT_EQ(other.dm->GetDatabase().executedStatements() - from, step == 2 ? 2u : 1u);
    for (int i = 0; i < some->GetCount(); ++i) {
      const auto isik = std::static_pointer_cast<TBOIsik>(some->GetItem(i));
      ASSERT_EQ(isik->GetState(), boData);
      EXPECT_EQ(isik->Perenimi(), QStringLiteral("Perenimi%1").arg(isik->GetID() - 100000));
    }
    // ID 100002 belongs to neither selection. It is still known by ID only, so a row skipped
    // inside a range did not fill an object.
    EXPECT_EQ(GetBOOf<TBOIsik>(*other.dm, 100002)->GetState(), boID);
  }
}

TEST(AppDataManager, UserWhoIsNotAdministratorWorksThroughOwnViews) {
  Session admin;
  EXPECT_EQ(admin.dm->GetInfo(BOClassGUID(1))->Table, QStringLiteral("TAB_Isik"));
  Session mari(QStringLiteral("MARI"));
  EXPECT_EQ(mari.dm->CurrentUser()->GetID(), 17);
  // The view name is built from the user's ID and the class ID: user 17 and class 1 give U17_1,
  // where the administrator uses TAB_Isik.
  EXPECT_EQ(mari.dm->GetInfo(BOClassGUID(1))->Table, QStringLiteral("U17_1"));
  EXPECT_EQ(mari.dm->GetInfo(BOClassGUID(2))->Table, QStringLiteral("U17_2"));
  EXPECT_EQ(mari.dm->GetInfo(BOClassGUID(3))->Table, QStringLiteral("U17_3"));
  EXPECT_GT(mari.dm->GetMetadata(BOClassGUID(1))->GetMaxLength(QStringLiteral("Perenimi")), 0);
}

// VOORAS may read VIEW_User_Self but has no row in SYS_User, so the session cannot find its user.
TEST(AppDataManager, UnknownDatabaseUserIsRefused) { EXPECT_THROW(Session(QStringLiteral("VOORAS")), EOPFError); }

TEST(AppDataManager, FactoriesByClassId) {
  Session s;
  // The class ID is written in hexadecimal into the second group of the GUID: 54 becomes 0036, and
  // 10 becomes 000A in the message below.
  EXPECT_EQ(GUIDToString(BOClassGUID(54)), QStringLiteral("{B0B0B0B0-0036-FFFF-FFFF-FFFFFFFFFFFF}"));
  EXPECT_THROW_MSG(s.dm->CreateFilterFor(BOClassGUID(10)), EOPFError,
                   "Puudub filter factory: BOClass {B0B0B0B0-000A-FFFF-FFFF-FFFFFFFFFFFF}");
  EXPECT_NE(s.dm->CreateListFor(BOClassGUID(cid::IBOAllyksus)), nullptr);
  // Having a class ID is not enough: a list can be created only for a class with a list factory.
  EXPECT_THROW(s.dm->CreateListFor(BOClassGUID(cid::IBOKalender)), vix::Exception);
}

TEST(AppDataManager, ListQueriesRunOnTheServer) {
  {
    vix::fb::Transaction tr(Db().attachment());
    vix::fb::executeImmediate(tr, QStringLiteral("INSERT INTO SYS_Role(UID, Name) VALUES(21, 'Planeerija')"));
    vix::fb::executeImmediate(tr, QStringLiteral("INSERT INTO SYS_Role(UID, Name) VALUES(5, 'Reserveeritud')"));
    tr.commit();
  }
  Session s;
  auto ids = [](const IAnyBOList& l) -> QList<int> {
    QList<int> out;
    for (int i = 0; i < l->GetCount(); ++i) out << std::static_pointer_cast<TBasePersistentBO>(l->GetItem(i))->GetID();
    // Sorted here because these checks are about which rows are returned and not about their
    // order.
    std::sort(out.begin(), out.end());
    return out;
  };
  // The first flag adds role 5 and the second adds role 1; role 21 is returned in all four
  // combinations.
  EXPECT_EQ(ids(s.dm->GetRoles(false, false)), QList<int>{21});
  EXPECT_EQ(ids(s.dm->GetRoles(false, true)), (QList<int>{1, 21}));
  EXPECT_EQ(ids(s.dm->GetRoles(true, false)), (QList<int>{5, 21}));
  EXPECT_EQ(ids(s.dm->GetRoles(true, true)), (QList<int>{1, 5, 21}));
  // seeded system work types: absences of kinds tlPuhkus (1) and tlPuudumine (8)
  const auto absences = ids(s.dm->GetWorkTypes((1u << 1) | (1u << 8), 1, 2, 2));
  EXPECT_EQ(absences, (QList<int>{4, 7, 15}));
  EXPECT_EQ(ids(s.dm->GetWorkTypes(1u << 0, 2, 1, 2)), QList<int>{99});
  // No subunit has been inserted into this database, so the query must run and return an empty
  // list.
  EXPECT_TRUE(ids(s.dm->GetTopSubunits()).isEmpty());
}

}  // namespace
}  // namespace qor
