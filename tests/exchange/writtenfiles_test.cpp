// What every file the program writes whole does to what it names: a regular file is
// replaced by a complete new one (a temporary file renamed over it), a device or a FIFO is
// written to and stays what it was, a database file is refused and stays as it was, and
// nothing new is made among the devices. The
// writers: the import's log, the schema.ini of an import setup, the three exports, the
// binary schedule export and the remote-support configuration.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <functional>

#include "dm/grbinexport.h"
#include "exchange/aysummad.h"
#include "exchange/impamet.h"
#include "exchange/importsetup.h"
#include "exchange/kuusummad.h"
#include "exchange/toohstruct.h"
#include "exportsfixture.h"
#include "fb/connection.h"
#include "lib/savefile.h"
#include "model/bocalcvar.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "opf/dm.h"
#include "opf/progress.h"
#include "schedule/bogritem.h"
#include "schedule/botooleping.h"
#include "views/main/remotesupport.h"

namespace qor::test {
namespace {

using vix::opf::GetBOOf;

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
}

struct stat StatOf(const QString& path) {
  struct stat st {};
  ::stat(QFile::encodeName(path).constData(), &st);
  return st;
}

QStringList FolderEntries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A database file that no attachment holds: made by the engine, then let go.
QString DetachedDatabase(const vix::test::TempDir& dir) {
  vix::fb::ConnectParams params;
  params.database = dir.file(QStringLiteral("muu.fdb"));
  params.user = QStringLiteral("SYSDBA");
  params.forcedWrites = false;
  vix::fb::Attachment::create(params)->detach();
  return params.database;
}

struct TWriter {
  const char* name;
  QString fileName;  // the name the writer gives the file in its folder
  std::function<void(ExportsSession&, const QString& path)> write;
};

std::vector<TWriter> Writers() {
  const auto onAnnex = [](ExportsSession& s, const QString& path) {
    auto user = std::dynamic_pointer_cast<TBOSysUser>(s.dm->GetCurrentUser());
    TXMLExporterKuuSummad exporter(*s.dm, user, AllRights(), nullptr, 3, 2024);
    exporter.AddBO(GetBOOf<TBOToolepinguLisa>(*s.dm, 910));
    exporter.ExportToFile(path);
  };
  return {
      {"log", "imp.log",
       [](ExportsSession& s, const QString& path) {
         TAmetinimiBOImporter importer(s.dm);
         importer.BeginImport();
         importer.SaveLog(path);
       }},
      {"schema.ini", "schema.ini",
       [](ExportsSession&, const QString& path) {
         WriteSchemaIni(QFileInfo(path).absolutePath() + QStringLiteral("/in.txt"),
                        {QStringLiteral("ColNameHeader=True")});
       }},
      {"kuu summad", "kuu.xml", onAnnex},
      {"allüksuste päeva summad", "paev.csv",
       [](ExportsSession& s, const QString& path) {
         TAYPaevaSummad summad(*s.dm, March(7), {GetBOOf<TBOCalcVar>(*s.dm, 1)});
         vix::opf::TLogProgress indicator;
         summad.Export({GetBOOf<TBOAllyksus>(*s.dm, 101)}, path, indicator);
       }},
      {"struktueeritud töötunnid", "tunnid.csv",
       [](ExportsSession& s, const QString& path) {
         const TUserRights rights = AllRights();
         TTooHStructExport exporter(*s.dm, rights, March(1), March(31),
                                    TTooHStructSeaded{{gaiKuluYksus}, u',', QStringLiteral("%0:s"), 65001});
         vix::opf::TLogProgress indicator;
         exporter.Export({GetBOOf<TBOTooleping>(*s.dm, 900)}, path, indicator);
       }},
      {"graafiku binaareksport", "graafik.bin",
       [](ExportsSession& s, const QString& path) {
         TExporterBinGraafikBO exporter;
         exporter.AddBO(GetBOOf<TBOGraafikuItem>(*s.dm, 923));
         exporter.ExportToFile(path);
       }},
      {"kaughoolduse seaded", "tugi.xml",
       [](ExportsSession&, const QString& path) {
         WriteRemoteSupportConfig(path, QStringLiteral("123"), QStringLiteral("5500"), QStringLiteral("tugi.example"),
                                  DefaultRemoteSupportPieces());
       }},
  };
}

// The writer's error message, empty when it wrote.
QString ErrorOf(const TWriter& writer, ExportsSession& s, const QString& path) {
  try {
    writer.write(s, path);
  } catch (const vix::Exception& e) {
    return e.message();
  }
  return {};
}

TEST(WrittenFiles, ReplaceRegularFilesWriteDevicesAndRefuseDatabases) {
  ExportsSession s;
  vix::test::TempDir dbDir;
  const QString database = DetachedDatabase(dbDir);
  const QByteArray databaseBytes = ReadFile(database);
  ASSERT_TRUE(vix::lib::IsDatabaseFile(database));
  for (const TWriter& writer : Writers()) {
    SCOPED_TRACE(writer.name);

    // A regular file: a new file renamed over it; a link made to the old one keeps it.
    {
      vix::test::TempDir dir;
      const QString path = dir.file(writer.fileName);
      WriteFile(path, "vana");
      ASSERT_TRUE(::link(QFile::encodeName(path).constData(), QFile::encodeName(dir.file("vana")).constData()) == 0);
      EXPECT_EQ(ErrorOf(writer, s, path), QString());
      EXPECT_NE(ReadFile(path), "vana");
      EXPECT_FALSE(ReadFile(path).isEmpty());
      EXPECT_EQ(ReadFile(dir.file("vana")), "vana");
      EXPECT_EQ(FolderEntries(dir.path()), (QStringList{writer.fileName, "vana"}));
    }

    // /dev/null (schema.ini, which has a name of its own, by a link): written to, still the
    // device, nothing made beside it.
    {
      vix::test::TempDir dir;
      QString path = QStringLiteral("/dev/null");
      if (writer.fileName == QLatin1String("schema.ini")) {
        path = dir.file(writer.fileName);
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), path));
      }
      EXPECT_EQ(ErrorOf(writer, s, path), QString());
      EXPECT_TRUE(S_ISCHR(StatOf(QStringLiteral("/dev/null")).st_mode));
      EXPECT_EQ(QDir(QStringLiteral("/dev")).entryList({QStringLiteral("null*")}, QDir::AllEntries | QDir::System),
                QStringList{QStringLiteral("null")});
      EXPECT_TRUE(QFileInfo(path).isSymLink() || path == QLatin1String("/dev/null"));
    }

    // A name not there yet among the devices: refused, nothing made there.
    {
      const QString path = QStringLiteral("/dev/plenno-%1-%2").arg(::getpid()).arg(writer.fileName);
      const QString error = ErrorOf(writer, s, path);
      EXPECT_TRUE(error.endsWith(QStringLiteral(": seadmete kausta /dev ei looda uusi faile"))) << error.toStdString();
      EXPECT_EQ(QDir(QStringLiteral("/dev")).entryList({QStringLiteral("plenno-*")}, QDir::AllEntries | QDir::System),
                QStringList());
      QFile::remove(path);  // what a failure made
    }

    // A FIFO: what the writer writes comes out of it. (schema.ini is read before it is
    // rewritten: a FIFO there waits for a writer, as reading one does.)
    if (writer.fileName != QLatin1String("schema.ini")) {
      vix::test::TempDir dir;
      const QString path = dir.file(writer.fileName);
      ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
      const int reader = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
      ASSERT_GE(reader, 0);
      EXPECT_EQ(ErrorOf(writer, s, path), QString());
      QByteArray received;
      char buffer[4096];
      for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;) received.append(buffer, n);
      ::close(reader);
      EXPECT_FALSE(received.isEmpty());
      EXPECT_TRUE(S_ISFIFO(StatOf(path).st_mode));
      EXPECT_EQ(FolderEntries(dir.path()), QStringList{writer.fileName});
    }

    // Another database file, whatever its name: refused, left as it was.
    {
      vix::test::TempDir dir;
      const QString path = dir.file(writer.fileName);
      ASSERT_TRUE(QFile::copy(database, path));
      const QString error = ErrorOf(writer, s, path);
      EXPECT_TRUE(error.contains(u'"' + path + u'"')) << error.toStdString();
      EXPECT_TRUE(error.endsWith(QStringLiteral(": see on andmebaasi fail"))) << error.toStdString();
      EXPECT_TRUE(ReadFile(path) == databaseBytes);
      EXPECT_EQ(FolderEntries(dir.path()), QStringList{writer.fileName});
    }
  }
}

}  // namespace
}  // namespace qor::test
