#include "lib/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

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
  EXPECT_TRUE(QRegularExpression("^[0-9A-F]{8,}\\.tmp$").match(info.fileName()).hasMatch())
      << info.fileName().toStdString();
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(name).constData(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0600u);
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
  EXPECT_EQ(MakeUniqueTempFileName("txt", folder, start), folder + "65E6EFFF.txt");
  EXPECT_FALSE(QFileInfo::exists(folder + "target"));
  EXPECT_EQ(MakeUniqueTempFileName("sql", folder, start), folder + "65E6EFFF.sql");
  EXPECT_EQ(MakeUniqueTempFileName("x", folder, 5), folder + "00000005.x");
}

TEST(Files, GivesUpAfter101TakenNames) {
  QTemporaryDir dir;
  const QString folder = dir.path() + '/';
  for (int i = 0; i < 101; ++i) MakeUniqueTempFileName("t", folder, 1000);
  EXPECT_THROW_MSG(
      MakeUniqueTempFileName("t", folder, 1000), vix::Exception,
      QStringLiteral("Failed to create unique filename! (\"%1\", \"t\")").arg(folder).toUtf8().constData());
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 101);
}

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

}  // namespace
