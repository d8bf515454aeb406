// A site's server set up as docs/database.md says ("A site's server, step by step"), on a
// private server: the database made by the program's embedded `create`, put into the
// server's data folder, named by an alias; the administrator's account and role made by
// the document's own SQL, run through isql as SYSDBA; the first login by host, port and
// path and by alias; a role and a user made in the program, the user's login by his name
// exactly as made, in the program and by the document's isql command; the document's gbak
// backup while the server serves a user and its restore, refused until he has logged out.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <utility>

#include "dm/dm.h"
#include "fb/connection.h"
#include "fb/params.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "model/administrator.h"
#include "model/sysbo.h"
#include "recordingui.h"
#include "start/login.h"
#include "start/startsession.h"
#include "support/fbroot.h"
#include "support/fbserver.h"
#include "sys/serverfixture.h"

namespace qor {
namespace {

// The lines of the document, without their indents; none when it cannot be read.
QStringList DocumentLines() {
  QFile doc(QStringLiteral(QOR_DATABASE_DOC));
  if (!doc.open(QIODevice::ReadOnly)) return {};
  QStringList lines = QString::fromUtf8(doc.readAll()).split(u'\n');
  for (QString& line : lines) line = line.trimmed();
  return lines;
}

// The SQL of the document's one here-document (`... <<'SQL'` to the line `SQL`); empty when
// the document has none.
QString DocumentedSql() {
  QString sql;
  bool inside = false;
  for (const QString& text : DocumentLines()) {
    if (inside && text == QLatin1String("SQL")) return sql;
    if (inside) sql += text + u'\n';
    if (text.endsWith(QLatin1String("<<'SQL'"))) inside = true;
  }
  return {};
}

// The words of a shell command line: words in single or double quotes lose the quotes.
QStringList ShellWords(const QString& text) {
  QStringList words;
  QString word;
  bool inWord = false;
  QChar quote;
  for (const QChar c : text) {
    if (!quote.isNull()) {
      if (c == quote)
        quote = QChar();
      else
        word += c;
    } else if (c == u'\'' || c == u'"') {
      quote = c;
      inWord = true;
    } else if (c.isSpace()) {
      if (inWord) words << word;
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words << word;
  return words;
}

// The words of the document's command lines that begin with `prefix` (a line's `)` that
// closes a subshell left out).
QList<QStringList> DocumentedCommands(const QString& prefix) {
  QList<QStringList> commands;
  for (QString text : DocumentLines())
    if (text.startsWith(prefix)) {
      if (text.endsWith(u')')) text.chop(1);
      commands << ShellWords(text);
    }
  return commands;
}

// Runs `program` with `args` and `input` on its standard input, the variables `variables`
// added to the test's environment (SYSDBA's name and password in ISC_USER and
// ISC_PASSWORD, as the document's commands take them). Answers the exit code (-1 when it
// did not end) and what it wrote.
struct ToolRun {
  int exitCode = -1;
  QString output;
};
ToolRun RunTool(const QString& program, const QStringList& args, const QList<std::pair<QString, QString>>& variables,
                const QString& input = QString()) {
  QProcess tool;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const auto& [name, value] : variables) env.insert(name, value);
  tool.setProcessEnvironment(env);
  tool.setProcessChannelMode(QProcess::MergedChannels);
  tool.start(program, args);
  ToolRun run;
  if (!tool.waitForStarted()) return run;
  tool.write(input.toUtf8());
  tool.closeWriteChannel();
  if (tool.waitForFinished(60000) && tool.exitStatus() == QProcess::NormalExit) run.exitCode = tool.exitCode();
  run.output = QString::fromUtf8(tool.readAll());
  return run;
}

// SYSDBA's name and password as the installation's SYSDBA.password file gives them.
QList<std::pair<QString, QString>> Sysdba(const vix::test::FbServer& server) {
  return {{QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA")}, {QStringLiteral("ISC_PASSWORD"), server.password()}};
}

// A documented command line run on the private server: the installed `tool` in place of
// the document's, its server (localhost:, server:) the private one at `at`, the server's
// backup folder `backups`.
ToolRun RunDocumented(const QString& tool, QStringList words, const QString& at, const QString& backups,
                      const QList<std::pair<QString, QString>>& variables, const QString& input = QString()) {
  words.removeFirst();
  for (QString& word : words) {
    for (const QString& host : {QStringLiteral("localhost:"), QStringLiteral("server:")})
      if (word.startsWith(host)) word = at + word.mid(host.size());
    word.replace(QStringLiteral("/var/lib/firebird/3.0/backup/"), backups + u'/');
  }
  return RunTool(tool, words, variables, input);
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
  const QString userPassword = QStringLiteral("Kati's 1");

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
  const ToolRun isql =
      RunTool(server.isql(), {QStringLiteral("-q"), QStringLiteral("-b"), byAlias}, Sysdba(server), sql);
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
      test::NewProgramUser(dm, QStringLiteral("kati"), userPassword, role);
    }
    program.Clear();
  }
  // The user logs in by alias with his role and his name exactly as it was made; the same
  // name in other letters is no account of the server's.
  {
    test::RecordingUI ui;
    TProgramContext program;
    ASSERT_TRUE(Start(byAlias, QStringLiteral("kati"), userPassword, program, ui).Started)
        << ui.Calls.join(u'\n').toStdString();
    EXPECT_EQ(program.ProgramConnection->GetRole().toStdString(), roleName.toStdString());
    auto user = program.ProgramConnection->DataManager()->CurrentUser();
    EXPECT_EQ(user->UserName().toStdString(), "kati");
    EXPECT_FALSE(IsAdministrator(*user));
    program.Clear();
    test::RecordingUI otherCase;
    EXPECT_FALSE(Start(byAlias, QStringLiteral("Kati"), userPassword, program, otherCase).Started);
    program.Clear();
  }
  // In another SQL client as the document writes his name, his password in ISC_PASSWORD.
  const QList<QStringList> isqlLogins = DocumentedCommands(QStringLiteral("isql-fb -user "));
  ASSERT_EQ(isqlLogins.size(), 1) << "docs/database.md gives no isql login of a user";
  const ToolRun login =
      RunDocumented(server.isql(), isqlLogins[0], at, QString(), {{QStringLiteral("ISC_PASSWORD"), userPassword}},
                    QStringLiteral("SELECT '<' || CURRENT_USER || '>' FROM RDB$DATABASE;\n"));
  EXPECT_TRUE(login.output.contains(QLatin1String("<kati>"))) << login.output.toStdString();

  // The backup through the server while the user is logged in, and a change after it.
  const QString gbak = vix::test::FindFbInstallation().gbak;
  ASSERT_FALSE(gbak.isEmpty()) << "Firebird's gbak is not installed";
  const QList<QStringList> gbakRuns = DocumentedCommands(QStringLiteral("gbak "));
  ASSERT_EQ(gbakRuns.size(), 2) << "docs/database.md gives no gbak backup and restore";
  vix::test::TempDir backups;
  const auto roleCount = [&] {
    auto att = vix::fb::Attachment::attach(server.params(QStringLiteral("plenno.fdb")));
    vix::fb::Transaction tr(*att);
    vix::fb::Statement st(tr, QStringLiteral("SELECT COUNT(*) FROM SYS_Role"));
    const int n = st.fetch() ? st.asInt(0) : -1;
    tr.commit();
    return n;
  };
  const int rolesBackedUp = roleCount();
  {
    test::RecordingUI ui;
    TProgramContext program;
    ASSERT_TRUE(Start(byAlias, QStringLiteral("kati"), userPassword, program, ui).Started)
        << ui.Calls.join(u'\n').toStdString();
    const ToolRun backup = RunDocumented(gbak, gbakRuns[0], at, backups.path(), Sysdba(server));
    ASSERT_EQ(backup.exitCode, 0) << backup.output.toStdString();
    ASSERT_EQ(QDir(backups.path()).entryList(QDir::Files).size(), 1);
    {
      test::RecordingUI adminUi;
      TProgramContext admin;
      ASSERT_TRUE(Start(byAlias, QStringLiteral("zovArero"), adminPassword, admin, adminUi).Started);
      test::NewRole(*admin.ProgramConnection->DataManager(), QStringLiteral("Hiljem"), 0);
      admin.Clear();
    }
    ASSERT_EQ(roleCount(), rolesBackedUp + 1);
    // The restore is refused while he is connected, and changes nothing.
    const ToolRun refused = RunDocumented(gbak, gbakRuns[1], at, backups.path(), Sysdba(server));
    EXPECT_NE(refused.exitCode, 0) << refused.output.toStdString();
    EXPECT_EQ(roleCount(), rolesBackedUp + 1);
    program.Clear();
  }
  // Once he has logged out the restore puts the backup back; the accounts stay the server's,
  // so the administrator and the user log in as before.
  const ToolRun restore = RunDocumented(gbak, gbakRuns[1], at, backups.path(), Sysdba(server));
  ASSERT_EQ(restore.exitCode, 0) << restore.output.toStdString();
  EXPECT_EQ(roleCount(), rolesBackedUp);
  for (const auto& [name, password] :
       {std::pair{QStringLiteral("zovArero"), adminPassword}, std::pair{QStringLiteral("kati"), userPassword}}) {
    SCOPED_TRACE(name.toStdString());
    test::RecordingUI ui;
    TProgramContext program;
    ASSERT_TRUE(Start(byAlias, name, password, program, ui).Started) << ui.Calls.join(u'\n').toStdString();
    EXPECT_EQ(program.ProgramConnection->GetRole().toStdString(),
              name == QLatin1String("kati") ? roleName.toStdString() : std::string("RDB$ADMIN"));
    program.Clear();
  }
}

}  // namespace
}  // namespace qor
