/*
 * Checks temporary file names, expansion of environment variables in paths, and the recognition of
 * database files by content. The naming tests work on real folders, because a unique name is
 * claimed by creating its file: calls affect each other through what is already on disk, and the
 * order of the calls decides the expected names. Tests that pick a start number use a folder of
 * their own, so the names can be foretold digit by digit.
 */
#include "lib/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "lib/savefile.h"
#include "support/expect_throw.h"

using namespace vix::lib;

namespace {

TEST(Files, TempFolderEndsWithASeparator) {
  const QString t = GetTempFolder();
  EXPECT_TRUE(t.endsWith('/'));
  EXPECT_TRUE(QFileInfo(t).isDir());
}

TEST(Files, UniqueTempNamesAreCreatedPrivately) {
  const QString name = MakeUniqueTempFileName("tmp");
  const QFileInfo info(name);
  EXPECT_TRUE(name.startsWith(GetTempFolder()));
  // At least eight uppercase hex digits, then the extension that was passed in without its dot.
  EXPECT_TRUE(QRegularExpression("^[0-9A-F]{8,}\\.tmp$").match(info.fileName()).hasMatch())
      << info.fileName().toStdString();
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(name).constData(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  // Owner may read and write, nobody else anything. A usual umask such as 022 takes no bits from
  // 0600, so the result does not depend on it.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The call leaves a real file behind, and removing it is the caller's job.
  QFile::remove(name);
}

TEST(Files, TakenNamesAndPlantedLinksStepOneSecondBack) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString folder = dir.path() + '/';
  const std::int64_t start = 0x65E6F000;
  EXPECT_EQ(MakeUniqueTempFileName("sql", folder, start), folder + "65E6F000.sql");
  // A link planted under the next name is not followed nor reused.
  ASSERT_TRUE(QFile::link(folder + "target", folder + "65E6F000.txt"));
  // The link's target does not exist, so a check that followed the link would call the name free.
  // The link itself counts as taken, and 65E6F000 minus one is 65E6EFFF.
  EXPECT_EQ(MakeUniqueTempFileName("txt", folder, start), folder + "65E6EFFF.txt");
  EXPECT_FALSE(QFileInfo::exists(folder + "target"));
  // The first call left 65E6F000.sql on disk, so the same request now steps down by one. The .txt
  // files do not matter here, since the whole name is compared.
  EXPECT_EQ(MakeUniqueTempFileName("sql", folder, start), folder + "65E6EFFF.sql");
  // Small numbers are padded with zeros to eight digits.
  EXPECT_EQ(MakeUniqueTempFileName("x", folder, 5), folder + "00000005.x");
}

TEST(Files, GivesUpAfter101TakenNames) {
  QTemporaryDir dir;
  const QString folder = dir.path() + '/';
  // From 1000 down to 900 is 101 names, so these calls use up the whole range that one call will
  // try.
  for (int i = 0; i < 101; ++i) MakeUniqueTempFileName("t", folder, 1000);
  EXPECT_THROW_MSG(
      MakeUniqueTempFileName("t", folder, 1000), vix::Exception,
      QStringLiteral("Failed to create unique filename! (\"%1\", \"t\")").arg(folder).toUtf8().constData());
  // The refused call left no further file.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 101);
}

// The message names the first candidate, 00000001: a missing folder is no taken name, so stepping
// back is not tried.
TEST(Files, MissingFolderIsReportedAtOnce) {
  QTemporaryDir dir;
  const QString folder = dir.path() + "/none/";
  EXPECT_THROW_MSG(
      MakeUniqueTempFileName("t", folder, 1), vix::Exception,
      (QStringLiteral("Cannot create temporary file \"") + folder + "00000001.t\": No such file or directory")
          .toUtf8()
          .constData());
}

TEST(Files, ExpandsEnvironmentVariables) {
  qputenv("VIX_TEST_DIR", "/srv/plenno");
  qputenv("VIX_TEST_EMPTY", "");
  qunsetenv("VIX_TEST_UNSET");
  // A percent sign that closes no known name stays as text and may still open the next one. In the
  // fourth case the second sign starts %VIX_TEST_DIR%, which is replaced. An empty variable counts
  // as set and vanishes, while an unset one keeps its text.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"%VIX_TEST_DIR%/out", "/srv/plenno/out"},
      {"a%VIX_TEST_DIR%b%VIX_TEST_DIR%", "a/srv/plennob/srv/plenno"},
      {"%VIX_TEST_UNSET%/x", "%VIX_TEST_UNSET%/x"},
      {"%VIX_TEST_UNSET%VIX_TEST_DIR%", "%VIX_TEST_UNSET/srv/plenno"},
      {"[%VIX_TEST_EMPTY%]", "[]"},
      {"100%", "100%"},
      {"%%", "%%"},
      {"plain", "plain"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExpandEnvPath(c.in), QString::fromUtf8(c.out)) << c.in;
}

// A database file is known by the fields of its header page, not by its name: a Firebird 3
// header (page type 1, page size 8192, on-disk structure 12 with the Firebird flag) is one;
// each field spoilt, a file shorter than its page, a log or an empty file is none. A FIFO
// or a folder is not read.
TEST(Files, DatabaseFilesAreKnownByTheirHeaderPage) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QByteArray header(8192, '\0');
  header[0] = 1;
  // The low byte comes first: 00 20 reads as 0x2000, which is 8192.
  header[16] = 0x00, header[17] = 0x20;                     // page size 8192
  header[18] = 0x0C, header[19] = static_cast<char>(0x80);  // ODS 12, Firebird
  // Changes one byte in a copy of the good header, so a refusal can only come from that field.
  // Setting byte 16 to 1, for example, makes the page size 8193.
  const auto spoilt = [&](int at, char value, qsizetype size = 8192) {
    QByteArray bytes = header.left(size);
    bytes[at] = value;
    return bytes;
  };
  const struct {
    const char* name;
    QByteArray bytes;
    bool database;
  } cases[] = {
      {"imp.log", header, true},
      {"page type", spoilt(0, 5), false},
      {"page size", spoilt(16, 0x01), false},
      {"page size 0", spoilt(17, 0x00), false},
      {"no Firebird flag", spoilt(19, 0x00), false},
      {"old structure", spoilt(18, 0x04), false},
      {"shorter than its page", header.left(4096), false},
      {"log", QByteArray("31.12.2024 23:59:58\r\n1] Ameti nimi: String !\r\n"), false},
      {"empty", QByteArray(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath(QString::fromUtf8(c.name));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(c.bytes) == c.bytes.size());
    // Closing flushes the buffered bytes, so the check below sees the whole page on disk.
    file.close();
    EXPECT_EQ(IsDatabaseFile(path), c.database);
  }
  // Unlike the naming of temporary files, this check follows links.
  ASSERT_TRUE(QFile::link(dir.filePath("imp.log"), dir.filePath("viide")));
  EXPECT_TRUE(IsDatabaseFile(dir.filePath("viide")));
  // Opening a FIFO for reading normally blocks until a writer comes, so a check that opened it
  // would hang here instead of failing.
  ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("fifo")).constData(), 0600), 0);
  EXPECT_FALSE(IsDatabaseFile(dir.filePath("fifo")));
  EXPECT_FALSE(IsDatabaseFile(dir.path()));
  EXPECT_FALSE(IsDatabaseFile(dir.filePath("puudub")));
}

}  // namespace
