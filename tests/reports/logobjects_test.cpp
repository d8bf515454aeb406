// The database objects of the log reports: LOG_InOut written by a real connection's login
// and logout, and logGraafik over the schedule log with each of its arguments.
#include <gtest/gtest.h>

#include "fb/connection.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "fixture.h"

namespace qor::test {
namespace {

// The log is read over the first connection once the second has gone out of scope, so both of its
// rows can be there. The number the second reported for itself picks them out, whatever other
// connections have written.
TEST(LogObjects, AConnectionWritesItsLoginAndLogout) {
  QString conID;
  {
    auto second = Db().attachAgain();
    vix::fb::Transaction tr(*second);
    vix::fb::Statement st(tr, QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
    ASSERT_TRUE(st.fetch());
    conID = QString::number(st.asInt64(0));
    st.close();
    tr.commit();
  }
  // Trimming and upper-casing both names lets case and padding differ. A login with no SYS_User
  // row gives -1, the value the next query also puts for a null UserID.
  const QString user = Db().queryText(QStringLiteral(
      "SELECT COALESCE((SELECT UID FROM SYS_User WHERE UPPER(TRIM(UserName)) = UPPER(TRIM(CURRENT_USER))), "
      "-1) FROM RDB$DATABASE"));
  // The inner ORDER BY sets the order in which LIST joins the rows, Olek 1 before 0. With no
  // program user both sides read 1:-1,0:-1, and a missing or doubled row changes the text.
  EXPECT_EQ(Db().queryText(QStringLiteral("SELECT LIST(Olek || ':' || COALESCE(UserID, -1), ',') FROM "
                                          "(SELECT Olek, UserID FROM LOG_InOut WHERE ConID = %1 ORDER BY Olek DESC)")
                               .arg(conID)),
            QStringLiteral("1:%1,0:%1").arg(user));
  // The context variables describe the connection that asks; they match the logged ones because
  // this process opened both. IS NOT DISTINCT FROM counts two nulls as equal, where = would drop
  // the row.
  EXPECT_EQ(
      Db().queryText(QStringLiteral("SELECT COUNT(*) FROM LOG_InOut WHERE ConID = %1 AND Hetk <= CURRENT_TIMESTAMP AND "
                                    "Rem_Prc IS NOT DISTINCT FROM RDB$GET_CONTEXT('SYSTEM', 'CLIENT_PROCESS') AND "
                                    "ClientIP IS NOT DISTINCT FROM RDB$GET_CONTEXT('SYSTEM', 'CLIENT_ADDRESS')")
                         .arg(conID)),
      QStringLiteral("2"));
}

TEST(LogObjects, ScheduleChangesReachLogGraafik) {
  // The test's database user as a program user, so that the log names one.
  Db().execute(
      QStringLiteral("INSERT INTO SYS_User (UID, UserName) SELECT 2990, CURRENT_USER FROM RDB$DATABASE "
                     "WHERE NOT EXISTS (SELECT 1 FROM SYS_User WHERE UPPER(TRIM(UserName)) = "
                     "UPPER(TRIM(CURRENT_USER)))"));
  // Each row follows the one whose UID it names. The log triggers are active just around the edits
  // of TAB_Graafik: three inserts, one update and one delete, the five log entries the cases below
  // choose from.
  for (const char* sql :
       {"INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (2700, 'Log', 'Test')",
        "INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (2800, 2700, 45292)",
        "INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (2801, 2700, 45292)",
        "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (2850, 2800, 45292)",
        "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (2851, 2801, 45292)",
        "ALTER TRIGGER Graafik_Log_I ACTIVE", "ALTER TRIGGER Graafik_Log_UD ACTIVE",
        "INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, AlgMinut, Kestus) VALUES (2900, 2800, 45300, 480, 60)",
        "INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, AlgMinut, Kestus) VALUES (2901, 2800, 45310, 480, 60)",
        "INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, AlgMinut, Kestus) VALUES (2902, 2801, 45300, 600, 60)",
        "UPDATE TAB_Graafik SET Kestus = 90 WHERE UID = 2900", "DELETE FROM TAB_Graafik WHERE UID = 2901",
        "ALTER TRIGGER Graafik_Log_I INACTIVE", "ALTER TRIGGER Graafik_Log_UD INACTIVE"})
    Db().execute(QString::fromLatin1(sql));
  const QString user = Db().queryText(QStringLiteral(
      "SELECT COALESCE((SELECT UID FROM SYS_User WHERE UPPER(TRIM(UserName)) = UPPER(TRIM(CURRENT_USER))), -1) "
      "FROM RDB$DATABASE"));
  // The dates come from the server as text, so the bounds do not depend on the client's clock or
  // date format.
  const QString today = Db().queryText(QStringLiteral("SELECT CAST(CURRENT_DATE AS VARCHAR(10)) FROM RDB$DATABASE"));
  const QString tomorrow =
      Db().queryText(QStringLiteral("SELECT CAST(CURRENT_DATE + 1 AS VARCHAR(10)) FROM RDB$DATABASE"));
  // The arguments are pasted into the call as SQL, and NULL leaves that limit out. Both day bounds
  // are inclusive: 45300 to 45300 finds 2900 and 2902, while a start of 45301 drops 2900 and keeps
  // 2901 on day 45310. An update is logged with its old value: Kestus of 2900 went from 60 to 90,
  // and its entry with Op 2 says 60.
  const struct {
    QString args;
    const char* rows;  // GrItmID:Op:Kestus in the log's order
  } cases[] = {
      {"2800, NULL, NULL, NULL, NULL, NULL", "2900:1:60,2901:1:60,2900:2:60,2901:3:60"},
      {"NULL, 45300, 45300, NULL, NULL, NULL", "2900:1:60,2902:1:60,2900:2:60"},
      {"2800, 45301, NULL, NULL, NULL, NULL", "2901:1:60,2901:3:60"},
      {"2801, NULL, NULL, " + user + ", '" + today + "', '" + tomorrow + "'", "2902:1:60"},
      {"2801, NULL, NULL, " + user + ", '" + tomorrow + "', NULL", ""},
      {"2801, NULL, NULL, 424242, NULL, NULL", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.toStdString());
    // LIST over no rows gives null, which COALESCE turns into the empty text the last two cases
    // expect.
    EXPECT_EQ(
        Db().queryText(QStringLiteral("SELECT COALESCE(LIST(GrItmID || ':' || Op || ':' || Kestus, ','), '') FROM "
                                      "(SELECT * FROM logGraafik(%1) WHERE GrItmID BETWEEN 2900 AND 2902 "
                                      "ORDER BY ActionID)")
                           .arg(c.args)),
        QString::fromLatin1(c.rows));
  }
  EXPECT_EQ(Db().queryText(QStringLiteral("SELECT COUNT(*) FROM logGraafik(2800, NULL, NULL, NULL, NULL, NULL) "
                                          "WHERE UserID = %1 AND Hetk IS NOT NULL")
                               .arg(user)),
            QStringLiteral("4"));
}

}  // namespace
}  // namespace qor::test
