// The output road: names of output files by the two variables and the clock, the files the
// manager deletes when it goes, and opening a file with a viewer or the desktop.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "fixture.h"
#include "rep/outputroad.h"
#include "support/expect_throw.h"

namespace qor::test {
namespace {

using vix::rep::ReportOutputFileName;
using vix::rep::TReportOutputRoad;
using vix::rep::TReportOutputServices;

// Clock, environment and temp folder are replaced so that names are predictable. The functions
// read env and temp when they are called, so a test can change a variable after handing the
// services on and the next name follows it.
class OutputNames : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    temp = dir.filePath(QStringLiteral("temp"));
    user = dir.filePath(QStringLiteral("kasutaja"));
    QDir().mkpath(temp);
    QDir().mkpath(user);
    // The number in a name is this wall-clock time as seconds since 1970 with no time zone shift:
    // 2016-05-08 13:28:28 is 1462714108, in hex 572F3EFC, on any machine.
    services.Now = [] { return QDateTime(QDate(2016, 5, 8), QTime(13, 28, 28)); };
    services.Environment = [this](const QString& name) { return env.value(name); };
    services.TempFolder = [this] { return temp; };
  }
  static void Touch(const QString& name) {
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
  }

  QTemporaryDir dir;
  QString temp, user;
  QHash<QString, QString> env;
  TReportOutputServices services;
};

TEST_F(OutputNames, UniqueNamesCountDownFromTheWallClock) {
  const QString first = ReportOutputFileName(services, QStringLiteral("pdf"));
  EXPECT_EQ(first, temp + QStringLiteral("/572F3EFC.pdf"));
  Touch(first);
  EXPECT_EQ(ReportOutputFileName(services, QStringLiteral("pdf")), temp + QStringLiteral("/572F3EFB.pdf"));
  // Three outputs in one second: N, N - 1, N - 2.
  Touch(temp + QStringLiteral("/572F3EFB.pdf"));
  EXPECT_EQ(ReportOutputFileName(services, QStringLiteral("pdf")), temp + QStringLiteral("/572F3EFA.pdf"));
  // Half a second rounds to the nearest; small numbers keep eight digits.
  services.Now = [] { return QDateTime(QDate(1970, 1, 1), QTime(0, 0, 1, 600)); };
  EXPECT_EQ(ReportOutputFileName(services, QStringLiteral("html")), temp + QStringLiteral("/00000002.html"));
}

TEST_F(OutputNames, AHundredAndOneTakenNamesFail) {
  // Takes 572F3EFC down to 572F3E98, 101 names with the first. The search then gives up with an
  // exception naming folder and extension, although 572F3E97 is free.
  for (qint64 n = 0x572F3EFC; n > 0x572F3EFC - 101; --n)
    Touch(temp + QLatin1Char('/') + QString::number(n, 16).toUpper() + QStringLiteral(".pdf"));
  EXPECT_THROW_MSG(ReportOutputFileName(services, QStringLiteral("pdf")), vix::Exception,
                   QStringLiteral("Failed to create unique filename! (\"") + temp + QStringLiteral("\", \"pdf\")"));
  env[QStringLiteral("QORREPDIR")] = user;  // another folder has room
  EXPECT_EQ(ReportOutputFileName(services, QStringLiteral("pdf")), user + QStringLiteral("/572F3EFC.pdf"));
}

// The flag follows the folder, not the kind of name: true for the temp folder, false once
// QORREPDIR is set, for the fixed name and for a numbered one alike.
TEST_F(OutputNames, TheVariablesByTheirExactNames) {
  bool temporary = false;
  env[QStringLiteral("QORRepFile")] = QStringLiteral("aruanne");  // alone: ignored
  EXPECT_EQ(ReportOutputFileName(services, QStringLiteral("pdf"), &temporary), temp + QStringLiteral("/572F3EFC.pdf"));
  EXPECT_TRUE(temporary);
  env[QStringLiteral("QORREPDIR")] = user;
  EXPECT_EQ(ReportOutputFileName(services, QStringLiteral("pdf"), &temporary), user + QStringLiteral("/aruanne.pdf"));
  EXPECT_FALSE(temporary);
  Touch(user + QStringLiteral("/aruanne.pdf"));  // used again, unchanged
  EXPECT_EQ(ReportOutputFileName(services, QStringLiteral("pdf")), user + QStringLiteral("/aruanne.pdf"));
  env.remove(QStringLiteral("QORRepFile"));
  env[QStringLiteral("qorrepfile")] = QStringLiteral("muu");  // names are case-sensitive
  EXPECT_EQ(ReportOutputFileName(services, QStringLiteral("pdf"), &temporary), user + QStringLiteral("/572F3EFC.pdf"));
  EXPECT_FALSE(temporary);
}

// All four files go through the same AddTempFile, but only the two in the temp folder reach the
// manager's list, among them the stylesheet, whose name the road did not hand out. Deletion comes
// when the manager is destroyed at the end of the inner block, so the files are checked after it.
TEST_F(OutputNames, TheManagerDeletesOnlyItsTemporaryFiles) {
  const QString page = temp + QStringLiteral("/572F3EFC.html");
  const QString item = temp + QStringLiteral("/vix_comn.css");
  const QString fixed = user + QStringLiteral("/aruanne.pdf");
  const QString unique = user + QStringLiteral("/572F3EFC.pdf");
  {
    Session s;
    Manager m(s);
    TReportOutputRoad road(m.rm.get(), services);
    ASSERT_EQ(road.OutputFileName(QStringLiteral("html")), page);
    for (const QString& f : {page, item}) {
      Touch(f);
      road.AddTempFile(f);
    }
    env[QStringLiteral("QORREPDIR")] = user;
    ASSERT_EQ(road.OutputFileName(QStringLiteral("pdf")), unique);
    env[QStringLiteral("QORRepFile")] = QStringLiteral("aruanne");
    ASSERT_EQ(road.OutputFileName(QStringLiteral("pdf")), fixed);
    for (const QString& f : {unique, fixed}) {
      Touch(f);
      road.AddTempFile(f);
    }
    EXPECT_EQ(m->TempFiles(), QStringList({page, item}));
  }
  EXPECT_FALSE(QFile::exists(page));
  EXPECT_FALSE(QFile::exists(item));
  EXPECT_TRUE(QFile::exists(fixed));
  EXPECT_TRUE(QFile::exists(unique));
}

// Waits up to five seconds for the file a started program writes and moves into place:
// woken by each file moved or written in its folder.
QByteArray WaitForFile(const QString& name) {
  // The watch is set before the first look at the file, so a move that falls between the look and
  // the poll still leaves an event to wake it. It is non-blocking because the draining loop ends
  // on a read that finds nothing.
  const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (watch < 0) return "(no inotify)";
  ::inotify_add_watch(watch, QFile::encodeName(QFileInfo(name).absolutePath()).constData(),
                      IN_MOVED_TO | IN_CLOSE_WRITE);
  const QDeadlineTimer deadline(5000);
  QByteArray bytes = "(none)";
  while (true) {
    QFile f(name);
    // A closing line break marks the content as complete; peek leaves the bytes in place for
    // readAll.
    if (f.open(QIODevice::ReadOnly) && f.peek(1 << 20).endsWith('\n')) {
      bytes = f.readAll();
      break;
    }
    pollfd event{watch, POLLIN, 0};
    // A timeout and a poll error both end the wait with "(none)", so the caller's comparison fails
    // instead of hanging.
    if (deadline.hasExpired() || ::poll(&event, 1, int(deadline.remainingTime())) <= 0) break;
    char drained[4096];
    // The events are thrown away, since the file itself is tried again; left in the queue they
    // would make the next poll return at once.
    while (::read(watch, drained, sizeof drained) > 0) {
    }
  }
  ::close(watch);
  return bytes;
}

// A viewer gets the file as its one argument; without one the desktop opens it, and when the
// desktop cannot, the user is told so with the file's path.
TEST_F(OutputNames, TheViewerGetsTheFileAsOneArgument) {
  // Starting a program stays real, while desktop and messages are recorded. Both are replaced
  // before the road is built from the services.
  services = TReportOutputServices::System();
  QStringList desktop, messages;
  bool desktopOpens = true;
  services.OpenWithDesktop = [&](const QString& file) {
    desktop << file;
    return desktopOpens;
  };
  services.ShowMessage = [&](const QString& text) { messages << text; };
  const QString folder = dir.filePath(QStringLiteral("minu vaatur"));
  QDir().mkpath(folder);
  const QString viewer = folder + QStringLiteral("/vaatur.sh");
  const QString log = dir.filePath(QStringLiteral("argumendid.txt"));
  {
    QFile f(viewer);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // printf repeats its format for the count and for each argument, so one argument gives 1|path|
    // and a line break. The text is built beside the script and then moved, so the log appears
    // whole.
    f.write("#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"$0.tmp\"; echo >> \"$0.tmp\"; mv \"$0.tmp\" '" + log.toUtf8() +
            "'\n");
    // Closed before it is run, because Linux refuses to execute a file that is still open for
    // writing.
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
  }
  // The spaces in folder and file name would raise the logged count above 1 if the path were split
  // on its way.
  const QString output = folder + QStringLiteral("/aruanne 1.pdf");
  TReportOutputRoad road(nullptr, services);
  road.OpenReportFile(output, viewer);
  EXPECT_EQ(WaitForFile(log), "1|" + output.toUtf8() + "|\n");
  EXPECT_TRUE(desktop.isEmpty());
  // A viewer that does not exist and an empty viewer both end at the desktop, with no message as
  // long as the desktop succeeds.
  road.OpenReportFile(output, folder + QStringLiteral("/puudub.sh"));
  road.OpenReportFile(output, QString());
  EXPECT_EQ(desktop, QStringList({output, output}));
  EXPECT_TRUE(messages.isEmpty());
  desktopOpens = false;
  road.OpenReportFile(output, QString());
  EXPECT_EQ(
      messages,
      QStringList{QStringLiteral("Aruande faili \"%1\" ei õnnestunud avada: arvutis puudub programm selle avamiseks.")
                      .arg(output)});
}

}  // namespace
}  // namespace qor::test
