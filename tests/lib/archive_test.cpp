#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <utility>
#include <vector>

#include "lib/archivefile.h"
#include "lib/exception.h"
#include "lib/memoryarchive.h"
#include "support/archives.h"
#include "support/expect_throw.h"

using namespace vix::lib;

namespace {

using Members = vix::test::ArchiveMembers;
using Kind = vix::test::ArchiveKind;

void writeArchive(const QString& path, Kind kind, const Members& members) {
  ASSERT_TRUE(vix::test::WriteArchive(path, kind, members));
}

void writeFile(const QString& path, const QByteArray& data) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(data);
}

class ArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QString path(const char* name) const { return dir_.path() + '/' + name; }

  // Runs LoadFileOrArchiveMember into a buffer already holding "pre".
  std::pair<int, QByteArray> load(const QString& file, const QString& ext) {
    QByteArray bytes("pre");
    QBuffer buf(&bytes);
    buf.open(QIODevice::ReadWrite);
    buf.seek(3);
    const int r = LoadFileOrArchiveMember(file, ext, buf);
    return {r, bytes};
  }

  QTemporaryDir dir_;
};

TEST_F(ArchiveTest, LoadsAPlainFileOrTheOnlyMatchingMember) {
  const QByteArray script("SELECT 1 FROM RDB$DATABASE;\n");
  writeFile(path("up.sql"), script);
  writeFile(path("notes.txt"), "not an archive");
  writeArchive(path("one.zip"), Kind::Zip, {{"readme.txt", "r"}, {"dir/Upgrade.SQL", script}});
  writeArchive(path("two.zip"), Kind::Zip, {{"a.sql", "a"}, {"b.sql", "b"}, {"c.sql", "c"}});
  writeArchive(path("none.zip"), Kind::Zip, {{"readme.txt", "r"}, {"sql", "no extension"}});
  writeArchive(path("empty.zip"), Kind::Zip, {});
  writeArchive(path("one.7z"), Kind::SevenZip, {{"x.bin", "xx"}, {"a.sql", script}});
  writeArchive(path("one.tar.gz"), Kind::TarGz, {{"a.sql", script}});

  const struct {
    const char* file;
    const char* ext;
    int result;
    QByteArray stream;
  } cases[] = {
      {"up.sql", ".sql", lfrLoaded, "pre" + script},
      {"up.sql", "SQL", lfrLoaded, "pre" + script},
      {"notes.txt", ".sql", lfrNoMatch, "pre"},
      {"missing.zip", ".sql", lfrNotFound, "pre"},
      {"one.zip", ".sql", lfrLoaded, "pre" + script},
      {"one.zip", "sql", lfrLoaded, "pre" + script},
      {"one.zip", ".zip", lfrLoaded, "pre" + QByteArray()},  // the archive's own extension: the file itself
      {"two.zip", ".sql", lfrManyMatches, "pre"},
      {"none.zip", ".sql", lfrNoMatch, "pre"},
      {"empty.zip", ".sql", lfrNoMatch, "pre"},
      {"one.7z", ".sql", lfrLoaded, "pre" + script},
      {"one.tar.gz", ".sql", lfrLoaded, "pre" + script},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    SCOPED_TRACE(c.ext);
    const auto [result, bytes] = load(path(c.file), c.ext);
    EXPECT_EQ(result, c.result);
    if (std::string(c.ext) == ".zip") {
      QFile f(path(c.file));
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      EXPECT_EQ(bytes, "pre" + f.readAll());
    } else {
      EXPECT_EQ(bytes, c.stream);
    }
  }
}

TEST_F(ArchiveTest, DamagedArchiveIsAnError) {
  writeFile(path("bad.zip"), "this is no zip file at all");
  QBuffer buf;
  buf.open(QIODevice::WriteOnly);
  EXPECT_THROW(LoadFileOrArchiveMember(path("bad.zip"), ".sql", buf), vix::Exception);
  EXPECT_EQ(buf.size(), 0);
}

TEST_F(ArchiveTest, ExtractsANamedMember) {
  writeArchive(path("pkg.vixrd"), Kind::Zip, {{"report.ini", "[report]"}, {"scripts/Main.pas", "begin end."}});
  QBuffer buf;
  buf.open(QIODevice::WriteOnly);
  EXPECT_TRUE(ExtractArchiveMember("SCRIPTS/main.pas", path("pkg.vixrd"), buf));
  EXPECT_EQ(buf.data(), QByteArray("begin end."));
  EXPECT_FALSE(ExtractArchiveMember("postrrs.sql", path("pkg.vixrd"), buf));
  EXPECT_EQ(buf.data(), QByteArray("begin end."));
}

TEST_F(ArchiveTest, MemberLargerThanTheLimitIsRefusedWhole) {
  const QByteArray big(200000, 'b');
  writeArchive(path("big.zip"), Kind::Zip, {{"big.sql", big}});
  writeArchive(path("big.tar.gz"), Kind::TarGz, {{"big.sql", big}});
  for (const char* file : {"big.zip", "big.tar.gz"}) {
    SCOPED_TRACE(file);
    const QString archive = path(file);
    const QString message =
        QStringLiteral("Cannot read archive \"%1\": member \"big.sql\" is larger than 199999 bytes").arg(archive);
    QByteArray bytes("pre");
    QBuffer buf(&bytes);
    buf.open(QIODevice::ReadWrite);
    buf.seek(3);
    EXPECT_THROW_MSG(LoadFileOrArchiveMember(archive, ".sql", buf, 199999), vix::Exception, message);
    EXPECT_THROW_MSG(ExtractArchiveMember("big.sql", archive, buf, 199999), vix::Exception, message);
    EXPECT_EQ(bytes, QByteArray("pre"));
    EXPECT_EQ(LoadFileOrArchiveMember(archive, ".sql", buf, 200000), lfrLoaded);
    EXPECT_EQ(bytes, "pre" + big);
  }
  EXPECT_EQ(DefaultMaxArchiveMemberSize, 256 * 1024 * 1024);
}

// -- Archives in memory ----------------------------------------------------------------------

TEST(MemoryArchive, ListsMembersInOrderAndExtractsByName) {
  for (const Kind kind : {Kind::Zip, Kind::SevenZip}) {
    const QByteArray bytes = vix::test::ArchiveBytes(
        kind, {{"r.ini", "[report]"}, {"dir/a.css", "css"}, {"POSTRRS.SQL", "sql"}, {"r.INI", "second"}});
    ASSERT_FALSE(bytes.isEmpty());
    const TArchiveFormat format = kind == Kind::Zip ? TArchiveFormat::Zip : TArchiveFormat::SevenZip;
    for (const TArchiveFormat read : {format, TArchiveFormat::Any}) {
      const TMemoryArchive archive(bytes, read, QStringLiteral("mem"));
      EXPECT_EQ(archive.Members(), (QStringList{"r.ini", "dir/a.css", "POSTRRS.SQL", "r.INI"}));
      EXPECT_EQ(archive.Extract("postrrs.sql"), QByteArray("sql"));
      EXPECT_EQ(archive.Extract("postrrs.sql", Qt::CaseSensitive), std::nullopt);
      EXPECT_EQ(archive.Extract("r.INI", Qt::CaseSensitive), QByteArray("second"));
      EXPECT_EQ(archive.Extract("R.ini"), QByteArray("[report]"));  // the first of the name
      EXPECT_EQ(archive.Extract("a.css"), std::nullopt);
    }
    EXPECT_TRUE(TMemoryArchive::HasKnownFormat(bytes));
  }
}

TEST(MemoryArchive, FormatsCapsAndDamage) {
  const QByteArray zip = vix::test::ArchiveBytes(Kind::Zip, {{"a", "1"}, {"b", QByteArray(5000, 'b')}, {"c", "3"}});
  EXPECT_THROW_MSG(TMemoryArchive(zip, TArchiveFormat::SevenZip, QStringLiteral("z")), vix::Exception,
                   vix::test::StartsWith(QStringLiteral("Cannot read archive \"z\": ")));
  EXPECT_THROW_MSG(TMemoryArchive(zip, TArchiveFormat::Zip, QStringLiteral("z"), DefaultMaxArchiveMemberSize, 2),
                   vix::Exception, "Cannot read archive \"z\": more than 2 members");
  const TMemoryArchive capped(zip, TArchiveFormat::Zip, QStringLiteral("z"), 4999);
  EXPECT_THROW_MSG(capped.Extract("b"), vix::Exception,
                   "Cannot read archive \"z\": member \"b\" is larger than 4999 bytes");
  EXPECT_EQ(capped.Extract("c"), QByteArray("3"));

  EXPECT_FALSE(TMemoryArchive::HasKnownFormat("just some text, no archive"));
  EXPECT_TRUE(TMemoryArchive::HasKnownFormat(vix::test::ArchiveBytes(Kind::TarGz, {{"a", "1"}})));
  EXPECT_TRUE(TMemoryArchive::HasKnownFormat(zip.left(zip.size() / 2)));  // damaged, but a zip
  EXPECT_THROW(TMemoryArchive(zip.left(40), TArchiveFormat::Zip, QStringLiteral("z")).Extract("b"), vix::Exception);
  EXPECT_TRUE(TMemoryArchive(QByteArray(), TArchiveFormat::Any, QStringLiteral("e")).Members().isEmpty());
}

}  // namespace
