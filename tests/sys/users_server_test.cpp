// Program users and roles on a real server: the administrator makes a role and a user with
// a visibility filter; the user logs in with his password and works within the role.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QRandomGenerator>
#include <set>

#include "dm/dm.h"
#include "fb/createdb.h"
#include "fb/error.h"
#include "fb/params.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "model/administrator.h"
#include "model/bofilter.h"
#include "model/boisik.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "model/tootajatefilter.h"
#include "opf/errors.h"
#include "support/expect_throw.h"
#include "sys/serverfixture.h"

namespace qor::test {
namespace {

using namespace vix::opf;
using vix::test::Contains;
using vix::test::Lacks;
using vix::test::StartsWith;

// Persons 401 Mari O'Neil (contracts 501 with annex 601, and 503 without annexes), 402 Jüri
// Tamm (contract 502, annex 602) and 403 Ants Puu (no contract).
constexpr const char* kSeed[] = {
    "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood) VALUES (401, 'Mari', 'O''Neil', '1')",
    "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (402, 'Jüri', 'Tamm')",
    "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (403, 'Ants', 'Puu')",
    "INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (501, 401, 45292)",
    "INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (502, 402, 45292)",
    "INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (503, 401, 45292)",
    "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (601, 501, 45292)",
    "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (602, 502, 45292)",
    "INSERT INTO SYS_REP_Aruanne (UID, Name) VALUES (900, 'Tunnid')",
    "INSERT INTO TAB_FilterCategory (UID, Name) VALUES (530, 'Valikud')",
    "INSERT INTO SYS_User (UID, UserName) VALUES (90, 'KUMMITUS')",  // no database user
};

constexpr int kStaffBit = 1 << 6;

class UsersOnServer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    db = new ProgramServer(QStringLiteral("users.fdb"));
    if (!db->why.isEmpty()) return;
    database = db->database;
    suffix = QString::number(QRandomGenerator::system()->bounded(100000));
    db->Run(kSeed);
  }
  static void TearDownTestSuite() {
    delete db;
    db = nullptr;
  }
  void SetUp() override { VIX_REQUIRE_SERVER(db->why); }

  static QString UserName() { return QStringLiteral("o'Mari \"%1\"").arg(suffix); }
  static std::unique_ptr<Login> Admin() {
    auto login = db->Admin();
    EXPECT_TRUE(login->dm) << login->error.toStdString();
    return login;
  }
  // The visibility filter "last name is O'Neil" over annexes, as its stream.
  static QByteArray OnlyONeil(TDataMngrFireBirdUIB& dm) {
    auto filter = std::dynamic_pointer_cast<TTootajateFilterCore>(dm.CreateFilterFor(BOClassGUID(3)));
    filter->GetTootajaRoot()->AddTerm(fmoIsik, fopNimi_2, TVariant(QStringLiteral("O'Neil")), ftoEq);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    filter->SaveToStream(buffer);
    return bytes;
  }
  static int Count(const QString& sql) { return db->Int(sql); }

  static ProgramServer* db;
  static QString database, suffix;
  static inline const QString password = QStringLiteral("pa'ss\"w 1");
};
ProgramServer* UsersOnServer::db = nullptr;
QString UsersOnServer::database, UsersOnServer::suffix;

// The tests build on one another in this order: make, work, change, delete.
TEST_F(UsersOnServer, TheUserSeesOnlyWhatTheFilterAllowsAndCannotEditWithoutTheRight) {
  {
    auto admin = Admin();
    ASSERT_TRUE(admin->dm);
    auto role = NewRole(*admin->dm, QStringLiteral("Vaatleja"), 1);  // sees extra pay
    EXPECT_EQ(role->SysName(), QStringLiteral("QOR_ROLE_%1").arg(role->GetID()));
    auto user = NewProgramUser(*admin->dm, UserName(), password, role, OnlyONeil(*admin->dm));
    EXPECT_EQ(user->Password(), QString());  // the password is not kept once set
  }

  Login mari(database, UserName(), password);
  ASSERT_TRUE(mari.dm) << mari.error.toStdString();
  EXPECT_EQ(mari.conn->GetRole(), QStringLiteral("QOR_ROLE_21"));
  auto me = mari.dm->CurrentUser();
  EXPECT_EQ(me->UserName(), UserName());
  EXPECT_FALSE(IsAdministrator(*me));
  EXPECT_EQ(IdsOf(mari.dm->GetPersons()), (std::vector<int>{401}));
  EXPECT_EQ(IdsOf(mari.dm->CreateFilterFor(BOClassGUID(2))->Execute()), (std::vector<int>{501}));
  EXPECT_EQ(IdsOf(mari.dm->CreateFilterFor(BOClassGUID(3))->Execute()), (std::vector<int>{601}));

  // Reading is all the role allows: the change is refused and the person stays as stored.
  auto isik = GetBOOf<TBOIsik>(*mari.dm, 401);
  EXPECT_EQ(isik->Perenimi(), QStringLiteral("O'Neil"));
  isik->Perenimi.Set(QStringLiteral("Muudetud"));
  EXPECT_THROW_MSG(isik->Save(), vix::Exception, StartsWith(QStringLiteral("cannot update read-only view U2_1")));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TAB_Isik WHERE Perenimi = 'O''Neil'")), 1);

  // Saved filters are the user's own, written through the filters' view.
  auto saved = NewBOOf<TBOFilter>(*mari.dm);
  saved->Name.Set(QStringLiteral("Minu valik"));
  saved->Category.Set(GetBOOf<TBOFilterCategory>(*mari.dm, 530));
  saved->BOClassID.Set(1);
  auto query = std::dynamic_pointer_cast<TTootajateFilterCore>(mari.dm->CreateFilterFor(BOClassGUID(1)));
  query->GetTootajaRoot()->AddTerm(fmoIsik, fopNimi_1, TVariant(QStringLiteral("Mari")), ftoEq);
  saved->SetFilterExpression(query->GetRoot());
  saved->Save();
  EXPECT_EQ(saved->OwnerID(), me->GetID());

  // The base tables are closed; the user's own report settings are not.
  auto att = vix::fb::Attachment::attach(
      {.database = database, .user = UserName(), .password = password, .role = QStringLiteral("QOR_ROLE_21")});
  for (const char* table : {"TAB_Isik", "TAB_Tooleping", "TAB_ToolepLisa"}) {
    SCOPED_TRACE(table);
    vix::fb::Transaction tr(*att);
    EXPECT_THROW_MSG(vix::fb::Statement(tr, QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).fetch(),
                     vix::fb::Error, Contains(QStringLiteral("no permission for SELECT"), Qt::CaseInsensitive));
  }
  vix::fb::Transaction tr(*att);
  vix::fb::executeImmediate(tr, QStringLiteral("INSERT INTO VIEW_User_Rep_Params (Report, Setup) VALUES (900, 'x')"));
  tr.commit();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM SYS_REP_Params WHERE Report = 900")), 1);
}

TEST_F(UsersOnServer, TheStaffRightMakesTheViewsWritable) {
  {
    auto admin = Admin();
    ASSERT_TRUE(admin->dm);
    auto role = GetBOOf<TBOSysUserRole>(*admin->dm, 21);
    role->opf_URFlags.Set(role->opf_URFlags() | kStaffBit);
    role->Save();  // the views of the role's users follow
  }
  Login mari(database, UserName(), password);
  ASSERT_TRUE(mari.dm) << mari.error.toStdString();
  // Persons without contracts and contracts without annexes join the visible ones.
  EXPECT_EQ(IdsOf(mari.dm->GetPersons()), (std::vector<int>{401, 403}));
  EXPECT_EQ(IdsOf(mari.dm->CreateFilterFor(BOClassGUID(2))->Execute()), (std::vector<int>{501, 503}));

  auto isik = GetBOOf<TBOIsik>(*mari.dm, 401);
  isik->Eesnimi.Set(QStringLiteral("Mari-Liis"));
  isik->Save();
  auto uus = NewBOOf<TBOIsik>(*mari.dm);
  uus->Eesnimi.Set(QStringLiteral("Uus"));
  uus->Perenimi.Set(QStringLiteral("Töötaja"));
  uus->Isikukood.Set(QStringLiteral("2"));
  uus->Save();
  EXPECT_GT(uus->GetID(), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TAB_Isik WHERE Eesnimi = 'Mari-Liis' OR Perenimi = 'Töötaja'")),
            2);
}

TEST_F(UsersOnServer, ChangingTheUsersPasswordAndDeletingUserAndRole) {
  const QString newPassword = QStringLiteral("uus'parool");
  {
    auto admin = Admin();
    ASSERT_TRUE(admin->dm);
    IBaseBO found;
    auto user = GetBOOf<TBOSysUser>(*admin->dm, Count(QStringLiteral("SELECT UID FROM SYS_User WHERE UserName = ") +
                                                      vix::fb::quoteLiteral(UserName())));
    ASSERT_EQ(user->UserName(), UserName());
    user->Password.Set(newPassword);
    user->Save();
  }
  EXPECT_FALSE(Login(database, UserName(), password).dm);
  EXPECT_TRUE(Login(database, UserName(), newPassword).dm);

  auto admin = Admin();
  ASSERT_TRUE(admin->dm);
  auto role = GetBOOf<TBOSysUserRole>(*admin->dm, 21);
  EXPECT_THROW_MSG(
      role->Delete(), EOPFError,
      QStringLiteral("Ei saa rolli \"Vaatleja\" kustutada kuna selle rolliga on kasutajaid: ") + UserName());
  auto user = GetBOOf<TBOSysUser>(*admin->dm, Count(QStringLiteral("SELECT UID FROM SYS_User WHERE UserName = ") +
                                                    vix::fb::quoteLiteral(UserName())));
  const int id = user->GetID();
  user->Delete();
  EXPECT_FALSE(Login(database, UserName(), newPassword).dm);
  EXPECT_EQ(
      Count(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME STARTING WITH 'U%1_'").arg(id)),
      0);
  role->Delete();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM RDB$ROLES WHERE RDB$ROLE_NAME = 'QOR_ROLE_21'")), 0);

  auto zovarero = admin->dm->CurrentUser();
  EXPECT_THROW_MSG(zovarero->Delete(), vix::Exception, "Kasutajat \"ZOVARERO\" ei tohi kustutada!");
}

TEST_F(UsersOnServer, AFailedUserStatementShowsNeitherThePasswordNorTheStatement) {
  auto admin = Admin();
  ASSERT_TRUE(admin->dm);
  const QString secret = QStringLiteral("sala'jane");
  // A program user whose database user is missing: the new password cannot be set.
  auto ghost = GetBOOf<TBOSysUser>(*admin->dm, 90);
  const auto role = NewBOOf<TBOSysUserRole>(*admin->dm);  // a role, so the user is valid and reaches the server
  ghost->Role.Set(role);
  ghost->Password.Set(secret);
  EXPECT_THROW_MSG(ghost->Save(), vix::Exception, StartsWith(QStringLiteral("record not found for user: KUMMITUS")),
                   Lacks(secret), Lacks(QStringLiteral("sala''jane")), Lacks(QStringLiteral("PASSWORD")));

  auto bad = NewBOOf<TBOSysUser>(*admin->dm);
  bad->UserName.Set(QStringLiteral("TEINE") + suffix + QStringLiteral("\n;DROP"));
  bad->Password.Set(secret);
  bad->Role.Set(role);
  EXPECT_THROW_MSG(bad->Save(), EOPFError, "Kasutajanimes ei tohi olla juhtmärke");
}

// Each right of a role grants exactly its rule sets of SYS_RRR (set 0 always), and a user
// holding the role can then do exactly that; the role is saved again for each row, so a
// right taken away must be revoked and the views of its user rebuilt.
TEST_F(UsersOnServer, EachRightGrantsItsRuleSetsAndTheUserCanDoExactlyThat) {
  const QString name = QStringLiteral("TEINE") + suffix;
  const QString secret = QStringLiteral("teine'parool");
  int userID = 0, roleID = 0;
  QString sysName;
  {
    auto admin = Admin();
    ASSERT_TRUE(admin->dm);
    auto role = NewRole(*admin->dm, QStringLiteral("Õigused"), 0);
    auto user = NewProgramUser(*admin->dm, name, secret, role);
    userID = user->GetID();
    roleID = role->GetID();
    sysName = role->SysName();
  }

  // What the user can do, one probe per rule set: each is refused without the set.
  struct Probe {
    int set;
    QString sql;
  };
  const Probe probes[] = {
      {0, QStringLiteral("SELECT COUNT(*) FROM TAB_Amet")},
      {1, QStringLiteral("SELECT COUNT(*) FROM TAB_Lisatasu")},
      {2, QStringLiteral("DELETE FROM TAB_LisatasuLiik WHERE UID = -1")},
      {3, QStringLiteral("DELETE FROM TAB_Graafik WHERE UID = -1")},
      {4, QStringLiteral("EXECUTE PROCEDURE SetGrSnapshotOlek(1, -1, 2024, 1, 'F')")},
      {5, QStringLiteral("EXECUTE PROCEDURE SetLukusKuu(NULL)")},
      {6, QStringLiteral("DELETE FROM TAB_Tyyppaev WHERE UID = -1")},
      {7, QStringLiteral("DELETE FROM TAB_Amet WHERE UID = -1")},
      {7, QStringLiteral("DELETE FROM U%1_1 WHERE UID = -1").arg(userID)},
  };
  // The privileges SYS_RRR holds for the sets, and those the server holds for the role.
  const auto expected = [&](const std::set<int>& sets) {
    std::set<QString> out;
    auto att = vix::fb::Attachment::attach(db->Sysdba());
    vix::fb::Transaction tr(*att);
    vix::fb::Statement st(tr, QStringLiteral("SELECT RRID, UPPER(TRIM(RelName)), Rule FROM SYS_RRR"));
    while (st.fetch()) {
      if (!sets.contains(st.asInt(0))) continue;
      const int rule = st.asInt(2);
      for (const auto& [bit, letter] : {std::pair{1, 'R'}, {2, 'S'}, {4, 'I'}, {8, 'U'}, {16, 'D'}, {32, 'X'}})
        if ((rule & bit) != 0) out.insert(st.asText(1) + u':' + QLatin1Char(letter));
    }
    return out;
  };
  const auto granted = [&] {
    std::set<QString> out;
    auto att = vix::fb::Attachment::attach(db->Sysdba());
    vix::fb::Transaction tr(*att);
    vix::fb::Statement st(tr, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME), RDB$PRIVILEGE FROM RDB$USER_PRIVILEGES "
                                             "WHERE RDB$USER = :RoleName"));
    st.setText(u"RoleName", sysName);
    while (st.fetch()) out.insert(st.asText(0) + u':' + st.asText(1).trimmed());
    return out;
  };

  constexpr int see = 1, enter = 2, confirm = 4, schedules = 8, lock = 16, templates = 32, staff = 64;
  const struct {
    int flags;
    std::set<int> sets;
  } rows[] = {
      {127, {0, 2, 3, 4, 5, 6, 7}},
      {see, {0, 1}},
      {see | enter, {0, 2}},
      {confirm, {0, 4}},
      {schedules, {0, 3}},
      {lock, {0, 5}},
      {templates, {0, 6}},
      {staff, {0, 7}},
      {0, {0}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.flags);
    {
      auto admin = Admin();
      ASSERT_TRUE(admin->dm);
      auto role = GetBOOf<TBOSysUserRole>(*admin->dm, roleID);
      role->opf_URFlags.Set(row.flags);
      role->Save();
    }
    EXPECT_EQ(granted(), expected(row.sets));

    auto att = vix::fb::Attachment::attach({.database = database, .user = name, .password = secret, .role = sysName});
    for (const Probe& probe : probes) {
      SCOPED_TRACE(probe.sql.toStdString());
      vix::fb::Transaction tr(*att);
      QString refused;
      try {
        vix::fb::Statement st(tr, probe.sql);
        st.execute();
      } catch (const vix::fb::Error& e) {
        refused = e.message();
      }
      if (row.sets.contains(probe.set) || (probe.set == 1 && row.sets.contains(2)))
        EXPECT_EQ(refused, QString());
      else
        EXPECT_TRUE(refused.contains(QStringLiteral("no permission"), Qt::CaseInsensitive) ||
                    refused.contains(QStringLiteral("read-only view"), Qt::CaseInsensitive))
            << refused.toStdString();
      tr.rollback();
    }
  }

  auto admin = Admin();
  ASSERT_TRUE(admin->dm);
  auto user = GetBOOf<TBOSysUser>(*admin->dm, userID);
  user->Delete();
  GetBOOf<TBOSysUserRole>(*admin->dm, roleID)->Delete();
}

}  // namespace
}  // namespace qor::test
