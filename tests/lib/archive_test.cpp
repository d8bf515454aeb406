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
    const QString message = QStringLiteral("Arhiivi \"%1\" fail \"big.sql\" on suurem kui 199999 baiti").arg(archive);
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

// A one-member zip whose headers (the local one at offset 22, the central directory's at 24)
// declare `size` uncompressed bytes.
QByteArray WithDeclaredSize(QByteArray zip, quint32 size) {
  for (const auto& [mark, at] :
       {std::pair{QByteArray("PK\x03\x04", 4), 22}, std::pair{QByteArray("PK\x01\x02", 4), 24}}) {
    const qsizetype record = zip.indexOf(mark);
    for (int b = 0; b < 4; ++b) zip[record + at + b] = char((size >> (8 * b)) & 0xFF);
  }
  return zip;
}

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
                   vix::test::StartsWith(QStringLiteral("Arhiivi \"z\" ei saa lugeda: ")));
  EXPECT_THROW_MSG(TMemoryArchive(zip, TArchiveFormat::Zip, QStringLiteral("z"), DefaultMaxArchiveMemberSize, 2),
                   vix::Exception, "Arhiivis \"z\" on rohkem kui 2 faili");
  const TMemoryArchive capped(zip, TArchiveFormat::Zip, QStringLiteral("z"), 4999);
  EXPECT_THROW_MSG(capped.Extract("b"), vix::Exception, "Arhiivi \"z\" fail \"b\" on suurem kui 4999 baiti");
  EXPECT_EQ(capped.Extract("c"), QByteArray("3"));

  EXPECT_FALSE(TMemoryArchive::HasKnownFormat("just some text, no archive"));
  EXPECT_TRUE(TMemoryArchive::HasKnownFormat(vix::test::ArchiveBytes(Kind::TarGz, {{"a", "1"}})));
  EXPECT_TRUE(TMemoryArchive::HasKnownFormat(zip.left(zip.size() / 2)));  // damaged, but a zip
  EXPECT_THROW(TMemoryArchive(zip.left(40), TArchiveFormat::Zip, QStringLiteral("z")).Extract("b"), vix::Exception);
  EXPECT_TRUE(TMemoryArchive(QByteArray(), TArchiveFormat::Any, QStringLiteral("e")).Members().isEmpty());
}

// A damaged archive's message names the archive, the member where one is known, and the
// reason: libarchive's, or for a 7z cut short (whose member list, at its end, is gone) how
// much of it is left.
TEST(MemoryArchive, DamageIsToldWithTheMemberAndTheReason) {
  QByteArray data;
  for (int k = 0; data.size() < 300000; ++k) data += QByteArray::number(k * 7919 % 100003) + ' ';
  const QByteArray sevenZip = vix::test::ArchiveBytes(Kind::SevenZip, {{"r.ini", "[report]"}, {"suur.txt", data}});
  ASSERT_FALSE(sevenZip.isEmpty());
  const qsizetype half = sevenZip.size() / 2;
  EXPECT_THROW_MSG(TMemoryArchive(sevenZip.left(half), TArchiveFormat::Any, QStringLiteral("aruanded.7z")),
                   vix::Exception,
                   vix::test::StartsWith(QStringLiteral("Arhiivi \"aruanded.7z\" ei saa lugeda: arhiiv on poolik (")),
                   vix::test::EndsWith(QStringLiteral(" baidist on alles %1)").arg(half)));
  // The same from a file.
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("cut.7z"));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(sevenZip.left(half));
  f.close();
  QBuffer buf;
  buf.open(QIODevice::WriteOnly);
  EXPECT_THROW_MSG(LoadFileOrArchiveMember(file, ".txt", buf), vix::Exception,
                   vix::test::StartsWith(QStringLiteral("Arhiivi \"%1\" ei saa lugeda: arhiiv on poolik (").arg(file)),
                   vix::test::EndsWith(QStringLiteral(" baidist on alles %1)").arg(half)));
  // A zip member whose header declares 10 bytes over 20000: the member and libarchive's reason.
  const QByteArray zip = WithDeclaredSize(vix::test::ArchiveBytes(Kind::Zip, {{"a.txt", QByteArray(20000, 'd')}}), 10);
  EXPECT_THROW_MSG(TMemoryArchive(zip, TArchiveFormat::Zip, QStringLiteral("z")).Extract(QStringLiteral("a.txt")),
                   vix::Exception,
                   vix::test::StartsWith(QStringLiteral("Arhiivi \"z\" faili \"a.txt\" ei saa lugeda: ZIP")));
}

// A member is refused by the size its header declares before anything is read.
TEST(MemoryArchive, MemberSizeCapByTheHeader) {
  const QByteArray zip =
      WithDeclaredSize(vix::test::ArchiveBytes(Kind::Zip, {{"a.txt", QByteArray(20000, 'd')}}), 300u << 20);
  EXPECT_THROW_MSG(
      TMemoryArchive(zip, TArchiveFormat::Zip, QStringLiteral("z"), 100000).Extract(QStringLiteral("a.txt")),
      vix::Exception, "Arhiivi \"z\" fail \"a.txt\" on suurem kui 100000 baiti");
}

}  // namespace
