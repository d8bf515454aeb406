// The program itself with windows (offscreen) on a private server that stops under it, then
// ended by a stop signal: it ends within seconds with 128 + the signal, and what its close
// could not save (the user's settings) is on standard error, not in a box that waits.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRandomGenerator>
#include <csignal>

#include "fb/error.h"
#include "support/fbserver.h"

namespace qor {
namespace {

TEST(ProgramStopOnServer, AStopSignalEndsTheProgramWhenTheServerIsGone) {
  const struct {
    int signal;
    const char* name;
  } cases[] = {{SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    vix::test::FbServer server;
    const QString why = server.start();
    VIX_REQUIRE_SERVER(why);
    const QString password = QStringLiteral("stop'%1").arg(QRandomGenerator::system()->generate());
    const QString database = vix::test::CreateProgramDatabase(server, QStringLiteral("stop.fdb"), password);

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) env.remove(name);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("PLENNO_PASSWORD"), password);
    // The start's steps on standard error, where the test waits for the main window.
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qor.start.info=true"));
    env.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
    program.setProcessEnvironment(env);
    program.setReadChannel(QProcess::StandardError);
    program.start(QStringLiteral(PLENNO_PROGRAM), {"db=" + database, QStringLiteral("user=ZOVARERO")});
    program.closeWriteChannel();
    QByteArray said;
    while (!said.contains("Peaaken on avatud") && program.waitForReadyRead(120000))
      said += program.readAllStandardError();
    ASSERT_TRUE(said.contains("Peaaken on avatud")) << said.toStdString();

    server.stop();
    ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), c.signal), 0);
    const bool ended = program.waitForFinished(10000);
    if (!ended) {
      program.kill();
      program.waitForFinished();
    }
    said += program.readAllStandardError();
    const QString text = QString::fromUtf8(said);
    ASSERT_TRUE(ended) << "still running 10 s after the signal:\n" << text.toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 128 + c.signal) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(vix::fb::kConnectionLostText))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Programm suleti signaali %1 tõttu.").arg(QLatin1String(c.name))))
        << text.toStdString();
  }
}

}  // namespace
}  // namespace qor
