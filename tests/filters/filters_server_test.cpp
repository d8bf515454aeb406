// Rights on saved filters are the database's: on a real server, users with every table
// privilege still cannot change or delete filters (or list members) they do not own, and
// the administrator is whoever holds the administrator's role, not a user name.
#include <gtest/gtest.h>

#include "fb/connection.h"
#include "fb/createdb.h"
#include "fb/error.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "support/expect_throw.h"
#include "support/fbserver.h"

using namespace vix;

namespace {

const QString kRefused = QStringLiteral("Filtrit saab muuta ainult selle omanik või administraator");

class FilterRights : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server = new test::FbServer;
    why = server->start();
    if (!why.isEmpty()) return;
    params = server->params(QStringLiteral("filters.fdb"));
    auto att = fb::createDatabase(params, res::DatabaseScripts);
    for (const char* sql : {
             "CREATE OR ALTER USER T20MARI PASSWORD 'mari1'",
             "CREATE OR ALTER USER T20JURI PASSWORD 'juri1'",
             "CREATE OR ALTER USER T20ULEM PASSWORD 'ulem1'",
             "CREATE OR ALTER USER ZOVARERO PASSWORD 'zova1'",
             "INSERT INTO SYS_User (UID, UserName) VALUES (101, 'T20MARI')",
             "INSERT INTO SYS_User (UID, UserName) VALUES (102, 'T20JURI')",
             "INSERT INTO SYS_User (UID, UserName) VALUES (103, 'T20ULEM')",
             "INSERT INTO TAB_Isik (UID, Eesnimi) VALUES (501, 'Mari')",
             "INSERT INTO TAB_Isik (UID, Eesnimi) VALUES (502, 'Jüri')",
             "GRANT SELECT, DELETE ON TAB_Isik TO USER T20JURI",
             // Jüri's view of persons shows them all: a user deletes only a person his views show.
             "CREATE VIEW U102_1 AS SELECT UID FROM TAB_Isik",
             "GRANT SELECT ON U102_1 TO USER T20JURI",
             "GRANT QOR_ROLE_1 TO T20ULEM",
             // The built-in name without the role is no administrator.
             "REVOKE QOR_ROLE_1 FROM ZOVARERO",
         }) {
      fb::Transaction tr(*att);
      fb::Statement(tr, QString::fromUtf8(sql)).execute();
      tr.commit();
    }
    for (const char* user : {"T20MARI", "T20JURI", "ZOVARERO"}) {
      for (const char* object : {"TAB_Filter", "TAB_FilterItems", "VIEW_User_Filters"}) {
        fb::Transaction tr(*att);
        fb::Statement(tr, QStringLiteral("GRANT ALL ON %1 TO USER %2").arg(QLatin1String(object), QLatin1String(user)))
            .execute();
        tr.commit();
      }
    }
  }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  void SetUp() override { VIX_REQUIRE_SERVER(why); }

  static std::unique_ptr<fb::Attachment> As(const QString& user, const QString& password, const QString& role = {}) {
    fb::ConnectParams p = params;
    p.user = user;
    p.password = password;
    p.role = role;
    return fb::Attachment::attach(p);
  }
  // Runs one statement and commits; answers the first column of a returned row (or -1).
  static int Run(fb::Attachment& att, const QString& sql, int uid = 0) {
    fb::Transaction tr(att);
    fb::Statement st(tr, sql);
    if (sql.contains(QStringLiteral(":U"))) st.setInt(u"U", uid);
    int answer = -1;
    if (sql.startsWith(QStringLiteral("SELECT"))) {
      if (st.fetch()) answer = st.asInt(0);
    } else {
      st.execute();
      if (sql.contains(QStringLiteral("RETURNING"))) answer = st.asInt(0);
    }
    tr.commit();
    return answer;
  }

  static test::FbServer* server;
  static QString why;
  static fb::ConnectParams params;
};
test::FbServer* FilterRights::server = nullptr;
QString FilterRights::why;
fb::ConnectParams FilterRights::params;

TEST_F(FilterRights, OnlyTheOwnerOrTheAdministratorRoleChangesAFilter) {
  auto mari = As(QStringLiteral("T20MARI"), QStringLiteral("mari1"));
  const int uid = Run(*mari, QStringLiteral("INSERT INTO TAB_Filter (Name, BOClass, IsStatic) VALUES "
                                            "('Mari nimekiri', 1, 'T') RETURNING UID"));
  ASSERT_GT(uid, 0);
  EXPECT_EQ(Run(*mari, QStringLiteral("SELECT Owner FROM TAB_Filter WHERE UID = :U"), uid), 101);
  Run(*mari, QStringLiteral("INSERT INTO TAB_FilterItems (FilterID, Isik) VALUES (:U, 501)"), uid);
  Run(*mari, QStringLiteral("INSERT INTO TAB_FilterItems (FilterID, Isik) VALUES (:U, 502)"), uid);
  Run(*mari, QStringLiteral("UPDATE TAB_Filter SET Name = 'Minu nimekiri' WHERE UID = :U"), uid);

  auto juri = As(QStringLiteral("T20JURI"), QStringLiteral("juri1"));
  auto zova = As(QStringLiteral("ZOVARERO"), QStringLiteral("zova1"));
  for (fb::Attachment* other : {juri.get(), zova.get()}) {
    for (const char* sql : {
             "UPDATE TAB_Filter SET Name = 'Võetud' WHERE UID = :U",
             "DELETE FROM TAB_Filter WHERE UID = :U",
             "INSERT INTO TAB_FilterItems (FilterID, Isik) VALUES (:U, 501)",
             "DELETE FROM TAB_FilterItems WHERE FilterID = :U",
             "INSERT INTO TAB_Filter (Name, BOClass, Owner) VALUES ('Mari nimel', 1, 101)",
         }) {
      SCOPED_TRACE(sql);
      EXPECT_THROW_MSG(Run(*other, QString::fromUtf8(sql), uid), fb::Error, test::Contains(kRefused));
    }
    // Another user's filter is not even shown.
    EXPECT_EQ(Run(*other, QStringLiteral("SELECT COUNT(*) FROM VIEW_User_Filters WHERE UID = :U"), uid), 0);
  }
  // The owner cannot hand the filter to someone else.
  EXPECT_THROW_MSG(Run(*mari, QStringLiteral("UPDATE TAB_Filter SET Owner = 102 WHERE UID = :U"), uid), fb::Error,
                   test::Contains(kRefused));
  EXPECT_EQ(Run(*mari, QStringLiteral("SELECT COUNT(*) FROM VIEW_User_Filters WHERE UID = :U"), uid), 1);

  // Deleting a person takes the person's members of any list with it.
  auto isik = As(QStringLiteral("T20JURI"), QStringLiteral("juri1"));
  Run(*isik, QStringLiteral("DELETE FROM TAB_Isik WHERE UID = 502"));
  EXPECT_EQ(Run(*mari, QStringLiteral("SELECT COUNT(*) FROM TAB_FilterItems WHERE FilterID = :U"), uid), 1);

  // The administrator's role may do everything.
  auto ulem = As(QStringLiteral("T20ULEM"), QStringLiteral("ulem1"), QStringLiteral("QOR_ROLE_1"));
  Run(*ulem, QStringLiteral("UPDATE TAB_Filter SET Name = 'Ülema muudetud' WHERE UID = :U"), uid);
  EXPECT_EQ(Run(*ulem, QStringLiteral("SELECT COUNT(*) FROM VIEW_User_Filters WHERE UID = :U"), uid), 1);
  Run(*ulem, QStringLiteral("DELETE FROM TAB_Filter WHERE UID = :U"), uid);
  EXPECT_EQ(Run(*mari, QStringLiteral("SELECT COUNT(*) FROM TAB_FilterItems WHERE FilterID = :U"), uid), 0);
}

}  // namespace
