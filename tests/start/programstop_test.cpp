// The program itself with windows (offscreen) on an embedded database, ended by SIGTERM,
// what a desktop session sends at logout: in its main window and in its login dialog.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <csignal>

#include "start/upgrade.h"
#include "startdb.h"

namespace qor {
namespace {

using test::QueryIntOn;

// The program with windows (offscreen) and the test's waiting for the main window.
QProcessEnvironment WindowEnvironment() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "PLENNO_PASSWORD"}) env.remove(name);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  // The start's steps on standard error, where the test waits for the main window.
  env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qor.start.info=true"));
  env.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
  return env;
}

// Sends SIGTERM and waits up to 10 s for the end (kills the program after that); false
// when it was still running.
bool StopsOnSigterm(QProcess& program) {
  if (::kill(static_cast<pid_t>(program.processId()), SIGTERM) != 0) return false;
  if (program.waitForFinished(10000)) return true;
  program.kill();
  program.waitForFinished();
  return false;
}

// Whether the process catches SIGTERM (its handler is installed).
bool CatchesSigterm(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return false;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("SigCgt:")) return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
  return false;
}

// The user's stored settings, which a normal close writes into his record.
constexpr char kSettingsSaved[] =
    "SELECT COUNT(*) FROM SYS_User WHERE UPPER(UserName) = 'ZOVARERO' AND OCTET_LENGTH(Setup) > 0";

// The main window closes as "Välju programmist" does, without asking: the user's settings
// are saved, the database released, and the program exits with 128 + 15 within seconds,
// saying why on standard error; the database then opens again.
TEST(ProgramStop, SigtermClosesTheMainWindowAndReleasesTheDatabase) {
  const QString db = test::StartDatabases::Shared().Make(RequiredStructureVersion);
  ASSERT_EQ(QueryIntOn(db, QString::fromLatin1(kSettingsSaved)), 0);
  QProcess program;
  program.setProcessEnvironment(WindowEnvironment());
  program.setReadChannel(QProcess::StandardError);
  program.start(QStringLiteral(PLENNO_PROGRAM), {"db=" + db, "user=zovArero"});
  program.closeWriteChannel();
  QByteArray said;
  while (!said.contains("Peaaken on avatud") && program.waitForReadyRead(120000))
    said += program.readAllStandardError();
  ASSERT_TRUE(said.contains("Peaaken on avatud")) << said.toStdString();

  ASSERT_TRUE(StopsOnSigterm(program)) << "still running 10 s after SIGTERM";
  said += program.readAllStandardError();
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 128 + SIGTERM) << said.toStdString();
  EXPECT_TRUE(QString::fromUtf8(said).contains(QString::fromUtf8("Programm suleti signaali SIGTERM tõttu.")))
      << said.toStdString();
  EXPECT_EQ(QueryIntOn(db, QString::fromLatin1(kSettingsSaved)), 1);
}

// SIGTERM while the start waits in the login dialog (no user name given) closes the dialog,
// which ends the start: the same exit code and message.
TEST(ProgramStop, SigtermEndsTheLoginDialog) {
  const QString db = test::StartDatabases::Shared().Make(RequiredStructureVersion);
  QProcess program;
  program.setProcessEnvironment(WindowEnvironment());
  program.start(QStringLiteral(PLENNO_PROGRAM), {"db=" + db});
  program.closeWriteChannel();
  ASSERT_TRUE(program.waitForStarted());
  // Once the handler is there, the signal is the program's whatever it is doing.
  QElapsedTimer waited;
  waited.start();
  while (!CatchesSigterm(program.processId()) && program.state() == QProcess::Running && waited.elapsed() < 60000)
    QThread::msleep(10);
  ASSERT_TRUE(StopsOnSigterm(program)) << "still running 10 s after SIGTERM";
  const QString said = QString::fromUtf8(program.readAllStandardError());
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 128 + SIGTERM) << said.toStdString();
  EXPECT_TRUE(said.contains(QString::fromUtf8("Programm suleti signaali SIGTERM tõttu."))) << said.toStdString();
}

}  // namespace
}  // namespace qor
