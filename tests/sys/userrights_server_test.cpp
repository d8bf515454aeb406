// Who a login is and what it may read, on a real server: a program user is the database
// user spelled exactly as the server spells him, so a user whose name differs from
// another's only in case is someone else (never the administrator); a user reads only his
// own user row; and a role taken from a user ends his open connections.
#include <gtest/gtest.h>

#include "fb/error.h"
#include "fb/params.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "lib/setup.h"
#include "model/administrator.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "opf/errors.h"
#include "support/expect_throw.h"
#include "sys/serverfixture.h"

namespace qor::test {
namespace {

using namespace vix::opf;
using vix::test::Contains;
using vix::test::StartsWith;

// A shared filter (700) and one of the administrator's own (701); a report (900) with the
// administrator's settings.
constexpr const char* kSeed[] = {
    "INSERT INTO TAB_FilterCategory (UID, Name) VALUES (530, 'Valikud')",
    "INSERT INTO TAB_Filter (UID, Category, Name, BOClass, Owner) VALUES (700, 530, 'Kõigi', 1, NULL)",
    "INSERT INTO TAB_Filter (UID, Category, Name, BOClass, Owner) VALUES (701, 530, 'Administraatori', 1, 1)",
    "INSERT INTO SYS_REP_Aruanne (UID, Name) VALUES (900, 'Tunnid')",
    "INSERT INTO SYS_REP_Params (UserName, Report, Setup) VALUES ('ZOVARERO', 900, 'administraatori')",
    "INSERT INTO TAB_Amet (UID, Name) VALUES (40, 'Õde')",
};

class UserRights : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    db = new ProgramServer(QStringLiteral("rights.fdb"));
    if (!db->why.isEmpty()) return;
    db->Run(kSeed);
    auto admin = db->Admin();
    reader = NewRole(*admin->dm, QStringLiteral("Lugeja"), 0)->SysName();
    writer = NewRole(*admin->dm, QStringLiteral("Graafikute sisestaja"), 1 << 3)->SysName();
  }
  static void TearDownTestSuite() {
    delete db;
    db = nullptr;
  }
  void SetUp() override { VIX_REQUIRE_SERVER(db->why); }

  // The role whose database role is `sysName`.
  static std::shared_ptr<TBOSysUserRole> RoleOf(TDataMngrFireBirdUIB& dm, const QString& sysName) {
    const IAnyBOList roles = dm.CreateFilterFor(BOClassGUID(cid::IBOSystemRole))->Execute();
    for (const IBaseBO& role : roles->Items())
      if (auto userRole = std::static_pointer_cast<TBOSysUserRole>(role); userRole->SysName() == sysName)
        return userRole;
    return nullptr;
  }
  // A program user made by the administrator; answers his row's identity.
  static int NewUser(TDataMngrFireBirdUIB& dm, const QString& name, const QString& sysName) {
    return NewProgramUser(dm, name, kPassword, RoleOf(dm, sysName))->GetID();
  }
  // A user's own statement with `role`; answers the first column of the first row as text.
  static QString AsUser(const QString& user, const QString& role, const QString& sql) {
    QStringList rows;
    for (const QStringList& columns : db->RunAs(user, kPassword, role, sql)) rows << columns.front().trimmed();
    return rows.join(u',');
  }

  // `user` logs in to the database with `role`, but the program has no user of that name.
  static void ExpectNoProgramUser(const QString& user, const QString& role) {
    auto conn = std::make_shared<TVIXFBUIBDB>(db->database);
    QString error;
    ASSERT_TRUE(conn->Connect(user, kPassword, error, QString())) << error.toStdString();
    EXPECT_EQ(conn->GetRole(), role);
    EXPECT_THROW_MSG(conn->DataManager()->CurrentUser(), EOPFError, "Ei ole selle kasutaja objekti!");
    conn->Disconnect();
  }

  static inline const QString kPassword = QStringLiteral("sala'sõna");
  static ProgramServer* db;
  static QString reader, writer;
};
ProgramServer* UserRights::db = nullptr;
QString UserRights::reader, UserRights::writer;

TEST_F(UserRights, NamesReachTheServerAsTypedAndNeverTwiceWithoutRegardToCase) {
  auto admin = db->Admin();
  ASSERT_TRUE(admin->dm) << admin->error.toStdString();
  NewUser(*admin->dm, QStringLiteral("Test1"), reader);
  EXPECT_EQ(db->Text(QStringLiteral("SELECT LIST(TRIM(SEC$USER_NAME)) FROM SEC$USERS WHERE UPPER(SEC$USER_NAME) = "
                                    "'TEST1'")),
            QStringLiteral("Test1"));
  EXPECT_EQ(db->Text(QStringLiteral("SELECT UserName FROM SYS_User WHERE UPPER(UserName) = 'TEST1'")),
            QStringLiteral("Test1"));

  // Another program user whose name differs only in case is refused, and nothing is made.
  for (const char* name : {"TEST1", "test1", "Zovarero"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW_MSG(NewUser(*admin->dm, QString::fromUtf8(name), reader), EOPFError,
                     "Sellise nimega kasutaja on juba olemas");
  }
  EXPECT_EQ(db->Int(QStringLiteral("SELECT COUNT(*) FROM SEC$USERS WHERE SEC$USER_NAME IN('TEST1', 'test1')")), 0);

  // The user logs in as he typed his name and is himself.
  Login test1(db->database, QStringLiteral("Test1"), kPassword);
  ASSERT_TRUE(test1.dm) << test1.error.toStdString();
  EXPECT_EQ(test1.conn->GetRole(), reader);
  EXPECT_EQ(test1.dm->CurrentUser()->UserName(), QStringLiteral("Test1"));

  // The server's user TEST1 (another database's) is not the program user Test1.
  db->Run(QStringLiteral("CREATE USER TEST1 PASSWORD ") + vix::fb::quoteLiteral(kPassword));
  ExpectNoProgramUser(QStringLiteral("TEST1"), QString());
}

TEST_F(UserRights, AUserNamedLikeTheAdministratorIsSomeoneElse) {
  // A user of the server (made for another database) whose name is the administrator's in
  // other letters, holding a plain role here.
  db->Run(QStringLiteral("CREATE USER \"Zovarero\" PASSWORD ") + vix::fb::quoteLiteral(kPassword));
  db->Run(QStringLiteral("GRANT %1 TO \"Zovarero\"").arg(reader));

  ExpectNoProgramUser(QStringLiteral("Zovarero"), reader);

  // He sees the shared filters only, and neither reads nor writes the administrator's report
  // settings; a filter he saves is nobody's.
  const QString quoted = QStringLiteral("\"Zovarero\"");
  EXPECT_EQ(AsUser(quoted, reader, QStringLiteral("SELECT UID FROM VIEW_User_Filters ORDER BY UID")),
            QStringLiteral("700"));
  EXPECT_EQ(AsUser(quoted, reader, QStringLiteral("SELECT COUNT(*) FROM VIEW_User_Rep_Params")), QStringLiteral("0"));
  AsUser(quoted, reader, QStringLiteral("INSERT INTO VIEW_User_Rep_Params (Report, Setup) VALUES (900, 'tema')"));
  EXPECT_EQ(db->Text(QStringLiteral("SELECT LIST(TRIM(UserName) || '=' || CAST(Setup AS VARCHAR(20)), ';') FROM "
                                    "(SELECT * FROM SYS_REP_Params ORDER BY UserName)")),
            QStringLiteral("ZOVARERO=administraatori;Zovarero=tema"));
  AsUser(quoted, reader,
         QStringLiteral("INSERT INTO TAB_Filter (UID, Category, Name, BOClass) VALUES (702, 530, 'Tema', 1)"));
  EXPECT_EQ(db->Text(QStringLiteral("SELECT Owner FROM TAB_Filter WHERE UID = 702")), QStringLiteral("<NULL>"));
}

TEST_F(UserRights, AUserReadsOnlyHisOwnUserRow) {
  auto admin = db->Admin();
  ASSERT_TRUE(admin->dm) << admin->error.toStdString();
  const int id = NewUser(*admin->dm, QStringLiteral("Lugeja1"), reader);

  EXPECT_THROW_MSG(AsUser(QStringLiteral("\"Lugeja1\""), reader, QStringLiteral("SELECT COUNT(*) FROM SYS_User")),
                   vix::fb::Error, Contains(QStringLiteral("no permission for SELECT"), Qt::CaseInsensitive));
  EXPECT_EQ(AsUser(QStringLiteral("\"Lugeja1\""), reader, QStringLiteral("SELECT UserName FROM VIEW_User_Self")),
            QStringLiteral("Lugeja1"));

  // The program reads and writes his own row; another user's row is refused.
  {
    Login me(db->database, QStringLiteral("Lugeja1"), kPassword);
    ASSERT_TRUE(me.dm) << me.error.toStdString();
    auto user = me.dm->CurrentUser();
    EXPECT_EQ(user->GetID(), id);
    user->SettingsSection(QStringLiteral("Proov"))->SetString(QStringLiteral("Nimi"), QStringLiteral("väärtus"));
    user->Save();
    EXPECT_THROW_MSG(GetBOOf<TBOSysUser>(*me.dm, AdministratorUserId)->UserName(), vix::Exception,
                     Contains(QStringLiteral("no permission for SELECT"), Qt::CaseInsensitive));
  }
  Login again(db->database, QStringLiteral("Lugeja1"), kPassword);
  ASSERT_TRUE(again.dm) << again.error.toStdString();
  EXPECT_EQ(again.dm->CurrentUser()->SettingsSection(QStringLiteral("Proov"))->GetString(QStringLiteral("Nimi"), {}),
            QStringLiteral("väärtus"));

  // The administrator reads every user.
  EXPECT_GE(IdsOf(admin->dm->CreateFilterFor(BOClassGUID(cid::IBOSystemUser))->Execute()).size(), 2u);
}

TEST_F(UserRights, TakingARoleFromAUserEndsHisOpenConnections) {
  auto admin = db->Admin();
  ASSERT_TRUE(admin->dm) << admin->error.toStdString();
  const int id = NewUser(*admin->dm, QStringLiteral("Vahetuja"), reader);
  const auto reads = [](TDataMngrFireBirdUIB& dm) {
    return IdsOf(dm.CreateFilterFor(BOClassGUID(cid::IBOAmet))->Execute());
  };

  Login user(db->database, QStringLiteral("Vahetuja"), kPassword);
  ASSERT_TRUE(user.dm) << user.error.toStdString();
  EXPECT_EQ(reads(*user.dm), std::vector<int>{40});

  // A save that takes no role (a new password) leaves the connection alone.
  auto saved = GetBOOf<TBOSysUser>(*admin->dm, id);
  saved->Password.Set(kPassword);
  saved->Save();
  EXPECT_EQ(reads(*user.dm), std::vector<int>{40});

  // Another role: the open connection ends, a new one has the new role.
  auto changed = GetBOOf<TBOSysUser>(*admin->dm, id);
  changed->Role.Set(RoleOf(*admin->dm, writer));
  changed->Save();
  EXPECT_THROW_MSG(reads(*user.dm), vix::Exception, StartsWith(QString::fromUtf8(vix::fb::kConnectionLostText)));
  Login next(db->database, QStringLiteral("Vahetuja"), kPassword);
  ASSERT_TRUE(next.dm) << next.error.toStdString();
  EXPECT_EQ(next.conn->GetRole(), writer);
  EXPECT_EQ(reads(*next.dm), std::vector<int>{40});
}

TEST_F(UserRights, AnAccountTheServerFoldedKeepsWorking) {
  // A user made without quotes (so MARI on the server), with his row spelled the same.
  db->Run(QStringLiteral("CREATE USER mari PASSWORD ") + vix::fb::quoteLiteral(kPassword));
  db->Run(QStringLiteral("INSERT INTO SYS_User (UID, UserName) VALUES (90, 'MARI')"));
  db->Run(QStringLiteral("GRANT %1 TO mari GRANTED BY ZOVARERO").arg(reader));
  Login mari(db->database, QStringLiteral("mari"), kPassword);
  ASSERT_TRUE(mari.dm) << mari.error.toStdString();
  EXPECT_EQ(mari.conn->GetRole(), reader);
  EXPECT_EQ(mari.dm->CurrentUser()->GetID(), 90);

  auto admin = db->Admin();
  ASSERT_TRUE(admin->dm) << admin->error.toStdString();
  auto user = GetBOOf<TBOSysUser>(*admin->dm, 90);
  user->Password.Set(QStringLiteral("uus'parool"));
  user->Save();
  EXPECT_TRUE(Login(db->database, QStringLiteral("Mari"), QStringLiteral("uus'parool")).dm);
}

// Older databases made accounts without quotes (the server keeps them in upper case) and
// spelled the rows otherwise: such a user is still himself, with his role, his own row and
// his own filters; the name still allows no second user that differs only in case.
TEST_F(UserRights, ARowSpelledOtherwiseThanItsFoldedAccountIsThatUser) {
  db->Run(QStringLiteral("CREATE USER olev PASSWORD ") + vix::fb::quoteLiteral(kPassword));
  db->Run(QStringLiteral("INSERT INTO SYS_User (UID, UserName) VALUES (92, 'Olev')"));
  db->Run(QStringLiteral("GRANT %1 TO olev GRANTED BY ZOVARERO").arg(reader));
  {
    Login olev(db->database, QStringLiteral("Olev"), kPassword);
    ASSERT_TRUE(olev.dm) << olev.error.toStdString();
    auto user = olev.dm->CurrentUser();
    EXPECT_EQ(user->GetID(), 92);
    ASSERT_TRUE(user->Role());
    EXPECT_EQ(user->Role()->SysName(), reader);
    user->SettingsSection(QStringLiteral("Proov"))->SetString(QStringLiteral("Nimi"), QStringLiteral("Olevi"));
    user->Save();
  }
  EXPECT_EQ(AsUser(QStringLiteral("OLEV"), reader, QStringLiteral("SELECT UserName FROM VIEW_User_Self")),
            QStringLiteral("Olev"));
  AsUser(QStringLiteral("OLEV"), reader,
         QStringLiteral("INSERT INTO TAB_Filter (UID, Category, Name, BOClass) VALUES (703, 530, 'Olevi', 1)"));
  EXPECT_EQ(db->Text(QStringLiteral("SELECT Owner FROM TAB_Filter WHERE UID = 703")), QStringLiteral("92"));
  AsUser(QStringLiteral("OLEV"), reader,
         QStringLiteral("UPDATE VIEW_User_Filters SET Name = 'Olevi oma' WHERE UID = 703"));
  EXPECT_EQ(db->Text(QStringLiteral("SELECT Name FROM TAB_Filter WHERE UID = 703")), QStringLiteral("Olevi oma"));

  auto admin = db->Admin();
  ASSERT_TRUE(admin->dm) << admin->error.toStdString();
  EXPECT_THROW_MSG(NewUser(*admin->dm, QStringLiteral("OLEV"), reader), EOPFError,
                   "Sellise nimega kasutaja on juba olemas");
  auto stored = GetBOOf<TBOSysUser>(*admin->dm, 92);
  ASSERT_TRUE(stored->Role());
  EXPECT_EQ(stored->Role()->SysName(), reader);

  // The administrator's row spelled "zovArero" over the account ZOVARERO.
  db->Run(QStringLiteral("UPDATE SYS_User SET UserName = 'zovArero' WHERE UID = 1"));
  {
    Login zova(db->database, QStringLiteral("zovArero"), db->adminPassword);
    ASSERT_TRUE(zova.dm) << zova.error.toStdString();
    EXPECT_EQ(zova.dm->CurrentUser()->GetID(), AdministratorUserId);
    EXPECT_TRUE(IsAdministrator(*zova.dm->CurrentUser()));
  }
  db->Run(QStringLiteral("UPDATE SYS_User SET UserName = 'ZOVARERO' WHERE UID = 1"));
}

}  // namespace
}  // namespace qor::test
