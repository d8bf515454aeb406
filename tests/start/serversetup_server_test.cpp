// A site's server set up as docs/database.md says ("A site's server, step by step"), on a
// private server: the database made by the program's embedded `create`, put into the
// server's data folder, named by an alias; the administrator's account and role made by
// the document's own SQL, run through isql as SYSDBA; the first login by host, port and
// path and by alias; a role and a user made in the program, and the user's login.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

#include "dm/dm.h"
#include "fb/params.h"
#include "model/administrator.h"
#include "model/sysbo.h"
#include "recordingui.h"
#include "start/login.h"
#include "start/startsession.h"
#include "support/fbserver.h"
#include "sys/serverfixture.h"

namespace qor {
namespace {

// The SQL of the document's one here-document (`... <<'SQL'` to the line `SQL`), each line
// without its indent; empty when the document has none.
QString DocumentedSql() {
  QFile doc(QStringLiteral(QOR_DATABASE_DOC));
  if (!doc.open(QIODevice::ReadOnly)) return {};
  QString sql;
  bool inside = false;
  for (const QString& line : QString::fromUtf8(doc.readAll()).split(u'\n')) {
    const QString text = line.trimmed();
    if (inside && text == QLatin1String("SQL")) return sql;
    if (inside) sql += text + u'\n';
    if (text.endsWith(QLatin1String("<<'SQL'"))) inside = true;
  }
  return {};
}

// Runs `sql` through the server's isql as the document does: quiet, stopping at the first
// error, SYSDBA's name and password in ISC_USER and ISC_PASSWORD. Answers isql's exit code
// and what it wrote.
struct IsqlRun {
  int exitCode = -1;
  QString output;
};
IsqlRun RunIsql(const vix::test::FbServer& server, const QString& database, const QString& sql) {
  QProcess isql;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
  env.insert(QStringLiteral("ISC_PASSWORD"), server.password());
  isql.setProcessEnvironment(env);
  isql.setProcessChannelMode(QProcess::MergedChannels);
  isql.start(server.isql(), {QStringLiteral("-q"), QStringLiteral("-b"), database});
  IsqlRun run;
  if (!isql.waitForStarted()) return run;
  isql.write(sql.toUtf8());
  isql.closeWriteChannel();
  if (isql.waitForFinished(30000) && isql.exitStatus() == QProcess::NormalExit) run.exitCode = isql.exitCode();
  run.output = QString::fromUtf8(isql.readAll());
  return run;
}

// The program's start-up with `db=<database> user=<user>`, the password as PLENNO_PASSWORD
// gives it; the program's context stays with the caller.
TStartResult Start(const QString& database, const QString& user, const QString& password, TProgramContext& program,
                   test::RecordingUI& ui) {
  TStartEnvironment env;
  env.Arguments = {QStringLiteral("db=") + database, QStringLiteral("user=") + user};
  env.UI = &ui;
  env.Passwords.Environment = [password] { return password; };
  env.Passwords.StandardInput = {};
  return StartSession(env, program);
}

TEST(ServerSetup, StepByStepAsDocumented) {
  vix::test::FbServer server;
  const QString why = server.start();
  VIX_REQUIRE_SERVER(why);
  const QString at = QStringLiteral("127.0.0.1/%1:").arg(server.port());
  const QString byAlias = at + QStringLiteral("plenno");
  // The site's administrator password, a quote in it.
  const QString adminPassword = QStringLiteral("Adm'%1").arg(QRandomGenerator::system()->generate());

  // 2. The database by the program's create, moved into the data folder: the server's
  // user's file (here the test's own), read and written by its user and group alone.
  vix::test::TempDir made;
  CreateEmbeddedDatabase(made.file(QStringLiteral("plenno.fdb")), QStringLiteral("zovArero"), false);
  const QString path = server.dataFolder() + QStringLiteral("/plenno.fdb");
  ASSERT_TRUE(QFile::rename(made.file(QStringLiteral("plenno.fdb")), path));
  ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup));

  // 3. The alias, added while the server runs.
  ASSERT_TRUE(server.addAlias(QStringLiteral("plenno"), path));

  // 4. The document's SQL as SYSDBA through the alias, the password in place of its
  // placeholder.
  QString sql = DocumentedSql();
  ASSERT_TRUE(sql.contains(QLatin1String("'<password>'"))) << "docs/database.md has no SQL with the placeholder";
  sql.replace(QLatin1String("'<password>'"), vix::fb::quoteLiteral(adminPassword));
  const IsqlRun isql = RunIsql(server, byAlias, sql);
  ASSERT_EQ(isql.exitCode, 0) << isql.output.toStdString();

  // 5. The first login, the administrator with the role RDB$ADMIN: by host, port and path,
  // then by alias. 6. Through the alias he makes a role and a user in the program.
  QString roleName;
  for (const QString& database : {at + path, byAlias}) {
    SCOPED_TRACE(database.toStdString());
    test::RecordingUI ui;
    TProgramContext program;
    ASSERT_TRUE(Start(database, QStringLiteral("zovArero"), adminPassword, program, ui).Started)
        << ui.Calls.join(u'\n').toStdString();
    EXPECT_EQ(ui.Calls, QStringList());
    EXPECT_EQ(program.ProgramConnection->GetRole().toStdString(), "RDB$ADMIN");
    auto& dm = *program.ProgramConnection->DataManager();
    EXPECT_TRUE(IsAdministrator(*dm.CurrentUser()));
    if (database == byAlias) {
      auto role = test::NewRole(dm, QStringLiteral("Planeerija"), 1 << 3);
      roleName = role->SysName();
      test::NewProgramUser(dm, QStringLiteral("mari"), QStringLiteral("Mari's 1"), role);
    }
    program.Clear();
  }
  // The user logs in by alias with his role.
  test::RecordingUI ui;
  TProgramContext program;
  ASSERT_TRUE(Start(byAlias, QStringLiteral("mari"), QStringLiteral("Mari's 1"), program, ui).Started)
      << ui.Calls.join(u'\n').toStdString();
  EXPECT_EQ(program.ProgramConnection->GetRole().toStdString(), roleName.toStdString());
  auto user = program.ProgramConnection->DataManager()->CurrentUser();
  EXPECT_EQ(user->UserName().toStdString(), "mari");
  EXPECT_FALSE(IsAdministrator(*user));
  program.Clear();
}

}  // namespace
}  // namespace qor
