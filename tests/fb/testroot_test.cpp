// The test programs' own Firebird root (support/testfirebird.cpp): the embedded engine of a
// test process, and the programs it runs, keep their users in the root's security database
// and their locks in its lock folder, so they never meet the machine's security database,
// which a server on the same machine holds while it serves logins.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

#include "fb/connection.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "support/fbroot.h"
#include "support/testdb.h"

namespace vix::test {
namespace {

// A user name no earlier run has made.
QString NewUserName() { return QStringLiteral("VIXTEST_%1").arg(QRandomGenerator::system()->generate()); }

// The program's Firebird root as its environment names it for the client library, the
// engine and every program it starts; a failure when it is not a test root.
QString RootOfTheEnvironment() {
  const QString root = qEnvironmentVariable("FIREBIRD");
  if (root.isEmpty() || !QFile::exists(FbRootSecurityDatabase(root))) return {};
  if (qEnvironmentVariable("FIREBIRD_LOCK") != FbRootLockFolder(root)) return {};
  if (qEnvironmentVariable("FIREBIRD_TMP") != FbRootTempFolder(root)) return {};
  return root;
}

// Whether the security database of `root` holds the Srp account `user`, read from the file
// itself.
bool SecurityDatabaseHolds(const QString& root, const QString& user) {
  fb::ConnectParams params;
  params.database = FbRootSecurityDatabase(root);
  params.user = QStringLiteral("SYSDBA");
  auto att = fb::Attachment::attach(params);
  fb::Transaction tr(*att);
  fb::Statement st(tr, QStringLiteral("SELECT COUNT(*) FROM PLG$SRP WHERE PLG$USER_NAME = :U"));
  st.setText(u"U", user);
  const bool held = st.fetch() && st.asInt(0) == 1;
  tr.commit();
  return held;
}

// A program the test process runs (here the installed isql, as the tests that run the
// program or gbak do) makes an account through its own embedded engine, attached to the
// root's security database: the account lands there only when the program reads the root's
// configuration too (the machine's would send it to the machine's security database).
TEST(TestFirebirdRoot, ProgramsItRunsShareItsSecurityDatabase) {
  const QString root = RootOfTheEnvironment();
  ASSERT_FALSE(root.isEmpty()) << "FIREBIRD, FIREBIRD_LOCK and FIREBIRD_TMP name no root of the test's own: the "
                                  "embedded engine uses the machine's configuration and security database";
  const QString isql = FindFbInstallation().isql;
  if (isql.isEmpty()) GTEST_SKIP() << "Firebird's isql is not installed";
  const QString user = NewUserName();
  QProcess child;
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(isql, {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                     FbRootSecurityDatabase(root)});
  ASSERT_TRUE(child.waitForStarted());
  child.write(QStringLiteral("CREATE USER %1 PASSWORD 'x';\nCOMMIT;\n").arg(user).toUtf8());
  child.closeWriteChannel();
  ASSERT_TRUE(child.waitForFinished(60000));
  ASSERT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
  EXPECT_TRUE(SecurityDatabaseHolds(root, user));
}

TEST(TestFirebirdRoot, ItsEngineKeepsAccountsAndLocksInTheRoot) {
  const QString root = RootOfTheEnvironment();
  ASSERT_FALSE(root.isEmpty()) << "FIREBIRD, FIREBIRD_LOCK and FIREBIRD_TMP name no root of the test's own: the "
                                  "embedded engine uses the machine's configuration and security database";
  TestDatabase db;
  const QString user = NewUserName();
  db.execute(QStringLiteral("CREATE USER %1 PASSWORD 'x'").arg(user));
  EXPECT_TRUE(SecurityDatabaseHolds(root, user));
  EXPECT_EQ(db.queryInt(QStringLiteral("SELECT COUNT(*) FROM SEC$USERS WHERE SEC$USER_NAME = '%1'").arg(user)), 1);
  // The lock table of the engine's attachments is in the root's lock folder.
  EXPECT_FALSE(QDir(FbRootLockFolder(root)).entryList({QStringLiteral("fb_lock_*")}, QDir::Files).isEmpty());
}

}  // namespace
}  // namespace vix::test
