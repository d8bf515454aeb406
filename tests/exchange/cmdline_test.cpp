// Command mode through the program itself: "plenno db=... user=... cmd=<setup file>" with no
// window, its exit codes, its log file and its standard error; and the run of a setup file
// in this process: the log files it refuses and the message of one it cannot write.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <csignal>

#include "dm/dm.h"
#include "exchange/impanalkood.h"
#include "exchange/importers.h"
#include "exchange/importsource.h"
#include "exchangefixture.h"
#include "model/sysbo.h"
#include "support/expect_throw.h"

namespace qor::test {
namespace {

using vix::test::TempDir;

ProgramDatabase& ProgramDb() {
  static ProgramDatabase db;
  return db;
}

TProgramRun RunProgram(const QString& setupFile) { return RunProgram(ProgramDb(), setupFile); }

QString Positions() { return ProgramDb().Query("SELECT Name FROM TAB_Amet ORDER BY Name"); }

// The log with its first line (the date and time) masked.
QByteArray Masked(const QByteArray& log) {
  QByteArray out = log;
  const QRegularExpression stamp(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d\\r\\n"));
  const auto match = stamp.match(QString::fromUtf8(out));
  if (match.hasMatch()) out.replace(0, match.capturedLength(), "<aeg>\r\n");
  return out;
}

// Whether the file still is a database (its first page the header page), not a log.
bool IsDatabaseFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) && file.size() >= 4096 && file.read(1) == QByteArray(1, '\x01');
}

TEST(CommandMode, ExitCodesThroughTheProgram) {
  TempDir dir;
  ProgramDb().Execute("UPDATE TAB_Amet SET Parent = NULL");
  ProgramDb().Execute("DELETE FROM TAB_Amet");

  // No setup file: 8.
  EXPECT_EQ(RunProgram(dir.file("puudub.ini")).exitCode, 8);

  // A kind only the wizard imports: 32, nothing read.
  WriteFile(dir.path(), "kood.ini",
            "[DataSource]\r\nobj=ioAnalKood\r\nlog=kood.log\r\nSQL=SELECT * FROM puudub.csv\r\n");
  EXPECT_EQ(RunProgram(dir.file("kood.ini")).exitCode, 32);
  EXPECT_FALSE(QFileInfo::exists(dir.file("kood.log")));

  // Positions from a CSV file: 0, the log as golden text.
  WriteFile(dir.path(), "andmed/ametid.csv",
            "Ameti nimi,Ameti struktuur,Muu\r\nJuht,,x\r\nMüüja,Juht,y\r\nKassiir,Puudub,z\r\n");
  WriteFile(dir.path(), "ametid.ini",
            "[DataSource]\r\nobj=IOAMET\r\ndriver=Provider=Text;Data Source=andmed\r\n"
            "SQL=SELECT * FROM ametid#csv\r\nlog=logid\\ametid.log\r\n");
  QDir().mkpath(dir.file("logid"));
  const TProgramRun done = RunProgram(dir.file("ametid.ini"));
  EXPECT_EQ(done.exitCode, 0) << done.errors.toStdString();
  EXPECT_EQ(Positions(), QString::fromUtf8("Juht;Müüja"));
  EXPECT_EQ(ProgramDb().Query("SELECT p.Name FROM TAB_Amet a JOIN TAB_Amet p ON p.UID = a.Parent"), "Juht");
  EXPECT_EQ(Masked(ReadFile(dir.file("logid/ametid.log"))),
            "<aeg>\r\n"
            "1] Ameti nimi: String !\r\n"
            "2] Ameti kood: String\r\n"
            "3] Ameti struktuur: String\r\n"
            "Kassiir;NIL;Puudub\r\n"
            "Struktuuri kindlakstegemine ebaonnestus; vasteid nimele \"Puudub\": 0\r\n");

  // The program's own database as the source.
  WriteFile(dir.path(), "baas.ini",
            "[DataSource]\r\nobj=ioAmet\r\ndriver=Provider=Database\r\n"
            "SQL=SELECT 'Uus ' || Name AS \"Ameti nimi\", Name AS \"Ameti struktuur\" FROM TAB_Amet WHERE Name = "
            "'Juht'\r\n");
  EXPECT_EQ(RunProgram(dir.file("baas.ini")).exitCode, 0);
  EXPECT_EQ(Positions(), QString::fromUtf8("Juht;Müüja;Uus Juht"));

  // A source without rows: the header and the field lines, 0.
  WriteFile(dir.path(), "andmed/tyhi.csv", "Ameti nimi\r\n");
  WriteFile(
      dir.path(), "tyhi.ini",
      "[DataSource]\r\nobj=ioAmet\r\ndriver=Data Source=andmed\r\nSQL=SELECT * FROM tyhi.csv\r\nlog=tyhi.log\r\n");
  EXPECT_EQ(RunProgram(dir.file("tyhi.ini")).exitCode, 0);
  const QByteArray empty = ReadFile(dir.file("tyhi.log"));
  EXPECT_FALSE(empty.startsWith("\xEF\xBB\xBF"));
  EXPECT_EQ(Masked(empty),
            "<aeg>\r\n1] Ameti nimi: String !\r\n2] Ameti kood: String\r\n3] Ameti struktuur: String\r\n");
}

TEST(CommandMode, FailedRunsExitNonZero) {
  TempDir dir;
  ProgramDb().Execute("UPDATE TAB_Amet SET Parent = NULL");
  ProgramDb().Execute("DELETE FROM TAB_Amet");
  // A cell that is no date in a date column: the file is refused before any row.
  WriteFile(dir.path(), "schema.ini", "[vigane.csv]\r\nCol3=Alates Date\r\n");
  WriteFile(dir.path(), "vigane.csv", "Ameti nimi,Ameti kood,Alates\r\nJuht,J,01.01.2024\r\nLadu,L,32.13.2024\r\n");
  const QByteArray setup = "[DataSource]\r\nobj=ioAmet\r\nSQL=SELECT * FROM vigane.csv\r\n";
  const QString error = QString::fromUtf8("EConvertError: Rida 3, veerg \"Alates\": \"32.13.2024\" ei ole kuupäev");

  WriteFile(dir.path(), "logiga.ini", setup + "log=vigane.log\r\n");
  const TProgramRun logged = RunProgram(dir.file("logiga.ini"));
  EXPECT_EQ(logged.exitCode, 666 % 256);
  EXPECT_EQ(ReadFile(dir.file("vigane.log")), error.toUtf8() + "\r\n");
  EXPECT_TRUE(logged.errors.contains(error)) << logged.errors.toStdString();
  EXPECT_EQ(Positions(), QString());

  WriteFile(dir.path(), "logita.ini", setup);
  const TProgramRun unlogged = RunProgram(dir.file("logita.ini"));
  EXPECT_EQ(unlogged.exitCode, 666 % 256);
  EXPECT_TRUE(unlogged.errors.contains(error)) << unlogged.errors.toStdString();

  // An error before any importer exists (a driver the program does not have).
  WriteFile(dir.path(), "ajam.ini", "[DataSource]\r\nobj=ioAmet\r\ndriver=Provider=Microsoft.Jet.OLEDB.4.0\r\n");
  const TProgramRun driver = RunProgram(dir.file("ajam.ini"));
  EXPECT_EQ(driver.exitCode, 666 % 256);
  EXPECT_TRUE(driver.errors.contains("EImportSourceError: Andmeallikas \"Microsoft.Jet.OLEDB.4.0\" ei ole toetatud"))
      << driver.errors.toStdString();

  // A log that cannot be written: 667.
  WriteFile(dir.path(), "fail.txt", "x");
  WriteFile(dir.path(), "ok.csv", "Ameti nimi\r\nJuht\r\n");
  WriteFile(dir.path(), "logivigane.ini",
            "[DataSource]\r\nobj=ioAmet\r\nSQL=SELECT * FROM ok.csv\r\nlog=fail.txt/alam/imp.log\r\n");
  const TProgramRun unwritable = RunProgram(dir.file("logivigane.ini"));
  EXPECT_EQ(unwritable.exitCode, 667 % 256);
  EXPECT_TRUE(unwritable.errors.contains("fail.txt/alam/imp.log")) << unwritable.errors.toStdString();
  EXPECT_TRUE(unwritable.errors.contains("Imporditud andmed on andmebaasi salvestatud."))
      << unwritable.errors.toStdString();
  EXPECT_EQ(Positions(), "Juht");
}

// A text the database cannot store (a lone surrogate of a UTF-16 file, bytes 00 d8) is
// the row's fault: that row is logged and left out, the rows before and after it saved.
TEST(CommandMode, ARowWhoseTextCannotBeStoredIsLeftOut) {
  TempDir dir;
  ProgramDb().Execute("UPDATE TAB_Amet SET Parent = NULL");
  ProgramDb().Execute("DELETE FROM TAB_Amet");
  const QString text =
      QStringLiteral("Ameti nimi\r\nEsimene\r\nX") + QChar(char16_t{0xD800}) + QStringLiteral("Y\r\nKolmas\r\n");
  QByteArray utf16("\xFF\xFE");
  for (const QChar c : text) utf16.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
  ASSERT_TRUE(utf16.contains(QByteArray("X\0\0\xD8Y\0", 6)));
  WriteFile(dir.path(), "ametid.csv", utf16);
  WriteFile(dir.path(), "imp.ini", "[DataSource]\r\nobj=ioAmet\r\nSQL=SELECT * FROM ametid.csv\r\nlog=imp.log\r\n");
  const TProgramRun run = RunProgram(dir.file("imp.ini"));
  EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
  EXPECT_EQ(Positions(), "Esimene;Kolmas");
  EXPECT_EQ(Masked(ReadFile(dir.file("imp.log"))),
            "<aeg>\r\n1] Ameti nimi: String !\r\n2] Ameti kood: String\r\n3] Ameti struktuur: String\r\n"
            "X\xEF\xBF\xBDY;NIL;NIL\r\n"
            "Välja \"Ameti nimi\" tekstis on paaritu UTF-16 surrogaat (märk 2)\r\n");
}

// SIGTERM (what a desktop session sends at logout) while command mode imports: the import
// ends without saving anything, the log and standard error say that the signal stopped
// it, the program exits with 128 + 15 at once, and the database opens again. The source is
// a FIFO, so that the signal comes while the program reads it.
TEST(CommandMode, ASignalStopsTheImportAndSavesNothing) {
  TempDir dir;
  ProgramDb().Execute("UPDATE TAB_Amet SET Parent = NULL");
  ProgramDb().Execute("DELETE FROM TAB_Amet");
  const QByteArray fifo = dir.file("ametid.csv").toLocal8Bit();
  ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
  WriteFile(dir.path(), "imp.ini", "[DataSource]\r\nobj=ioAmet\r\nSQL=SELECT * FROM ametid.csv\r\nlog=imp.log\r\n");

  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "PLENNO_PASSWORD"}) env.remove(name);
  program.setProcessEnvironment(env);
  program.start(QStringLiteral(PLENNO_PROGRAM),
                {"db=" + ProgramDb().File(), "user=zovArero", "cmd=" + dir.file("imp.ini")});
  program.closeWriteChannel();
  // Writing opens once the program has opened the source to read it.
  int fd = -1;
  QElapsedTimer waited;
  waited.start();
  while ((fd = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK)) < 0 && program.state() != QProcess::NotRunning &&
         waited.elapsed() < 120000)
    QThread::msleep(20);
  ASSERT_GE(fd, 0) << program.readAllStandardError().toStdString();
  const QByteArray rows = "Ameti nimi\r\nJuht\r\nMüüja\r\n";
  EXPECT_EQ(::write(fd, rows.constData(), rows.size()), rows.size());
  ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), SIGTERM), 0);
  ::close(fd);  // the source ends: the import goes on and meets the signal
  const bool ended = program.waitForFinished(10000);
  if (!ended) {
    program.kill();
    program.waitForFinished();
  }
  ASSERT_TRUE(ended) << "still running 10 s after SIGTERM";
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 128 + SIGTERM);
  const QString stopped =
      QString::fromUtf8("Import katkestati signaali SIGTERM tõttu; andmebaasi ei salvestatud midagi.");
  const QString errors = QString::fromUtf8(program.readAllStandardError());
  EXPECT_TRUE(errors.contains(stopped)) << errors.toStdString();
  EXPECT_FALSE(errors.contains("Ühendus andmebaasiga on suletud")) << errors.toStdString();
  EXPECT_TRUE(ReadFile(dir.file("imp.log")).endsWith(stopped.toUtf8() + "\r\n"));
  EXPECT_EQ(Positions(), QString());
}

// -- The run of a setup file in this process ----------------------------------------------

// A stop asked of the run (command mode asks whether a signal has come) ends it at the step
// it has reached: as it starts, before the source, at a row, before and during the save,
// whose transaction is rolled back. Nothing is saved, the stop's reason goes to the error
// channel and is the log's last line (no log before the importer exists), and the run
// answers the stop's result. Asked at every point until the run ends unstopped and saves.
TEST(CommandMode, AStoppedRunSavesNothingAndSaysWhy) {
  Session s;
  TempDir dir;
  WriteFile(dir.path(), "ametid.csv", "Ameti nimi\r\nPeatatud A\r\nPeatatud B\r\nPeatatud C\r\n");
  const QString file =
      WriteFile(dir.path(), "imp.ini", "[DataSource]\r\nobj=ioAmet\r\nSQL=SELECT * FROM ametid.csv\r\nlog=imp.log\r\n");
  const QString log = dir.file("imp.log");
  const QString reason = QStringLiteral("Import katkestati.");
  const auto saved = [] { return Db().queryInt("SELECT COUNT(*) FROM TAB_Amet WHERE Name STARTING WITH 'Peatatud'"); };
  int at = 1;
  for (; at < 100; ++at) {
    SCOPED_TRACE(at);
    int asked = 0;
    QStringList errors;
    const TImportRunEnv env{[&](const QString& line) { errors << line; },
                            {},
                            [&]() -> std::optional<TImportStop> {
                              if (++asked < at) return std::nullopt;
                              return TImportStop{reason, 143};
                            }};
    QFile::remove(log);
    const int result = RunImportSetupFile(file, s.dm, env);
    if (asked < at) {  // the run went through
      EXPECT_EQ(result, kImportDone);
      EXPECT_EQ(saved(), 3);
      EXPECT_TRUE(errors.isEmpty());
      EXPECT_FALSE(ReadFile(log).contains(reason.toUtf8()));
      break;
    }
    EXPECT_EQ(result, 143);
    EXPECT_EQ(saved(), 0);
    EXPECT_EQ(errors, QStringList{reason});
    if (at == 1)
      EXPECT_FALSE(QFileInfo::exists(log));
    else
      EXPECT_TRUE(ReadFile(log).endsWith(reason.toUtf8() + "\r\n")) << ReadFile(log).toStdString();
  }
  // Asked as it starts, before the source, before and after each row, before the save, and
  // before and after each object saved.
  EXPECT_EQ(at, 16);
  Db().execute("DELETE FROM TAB_Amet WHERE Name STARTING WITH 'Peatatud'");
}

// A log may name any writable file but those of the run itself: the database, the setup
// file, the source and its schema.ini, the file the [schema] lines describe and the
// schema.ini they go to, however the path reaches them (a reference, a link, "..", a file
// that is not there yet); nor any other database file, whatever its name. Such a run reads
// and writes nothing, schema.ini included.
TEST(CommandMode, ALogThatWouldReplaceTheRunsFilesIsRefused) {
  Session s;
  TempDir dir;
  const QString database = QFileInfo(Db().params().database).absoluteFilePath();
  const QByteArray csv = "Ameti nimi\r\nLogita\r\n", schema = "[ametid.csv]\r\nColNameHeader=True\r\n";
  WriteFile(dir.path(), "andmed/ametid.csv", csv);
  WriteFile(dir.path(), "andmed/schema.ini", schema);
  QDir().mkpath(dir.file("kirjeldus"));
  ASSERT_TRUE(QFile::link(database, dir.file("viide.log")));
  qputenv("QOR_LOGITEST_BAAS", database.toUtf8());
  // Another database of the program, by its name, a link and a copy named as a log.
  const QString other = ProgramDb().File();
  const QByteArray otherBytes = ReadFile(other);
  ASSERT_TRUE(QFile::link(other, dir.file("muu.log")));
  ASSERT_TRUE(QFile::copy(other, dir.file("koopia.log")));
  const char* const kDatabase = "see on programmi andmebaasi fail";
  const char* const kOther = "see on andmebaasi fail";
  const char* const kSource = "see on imporditav andmefail";
  const char* const kSchema = "see on andmefailide kirjeldus schema.ini";
  const struct {
    QString log;   // as the setup file writes it
    QString path;  // as the message names it
    const char* what;
  } cases[] = {
      {database, database, kDatabase},
      {"%QOR_LOGITEST_BAAS%", database, kDatabase},
      {"viide.log", dir.file("viide.log"), kDatabase},
      {"imp.ini", dir.file("imp.ini"), "see on seadistusfail"},
      {"andmed\\ametid.csv", dir.file("andmed/ametid.csv"), kSource},
      {"kirjeldus/../andmed/schema.ini", dir.file("andmed/schema.ini"), kSchema},
      {"kirjeldus/schema.ini", dir.file("kirjeldus/schema.ini"), kSchema},
      {"kirjeldus/in.txt", dir.file("kirjeldus/in.txt"), kSource},
      {other, other, kOther},
      {"muu.log", dir.file("muu.log"), kOther},
      {"koopia.log", dir.file("koopia.log"), kOther},
      {"/dev/plenno-imp.log", "/dev/plenno-imp.log", "seadmete kausta /dev ei looda uusi faile"},
  };
  const auto setup = [&](const QString& log) {
    return ("[DataSource]\r\nobj=ioAmet\r\ndriver=Provider=Text;Data Source=andmed\r\nSQL=SELECT * FROM "
            "ametid.csv\r\nlog=" +
            log + "\r\nsrc=kirjeldus/in.txt\r\n[schema]\r\nColNameHeader=True\r\n")
        .toUtf8();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.log.toStdString());
    const QString file = WriteFile(dir.path(), "imp.ini", setup(c.log));
    QStringList errors;
    EXPECT_EQ(RunImportSetupFile(file, s.dm, {[&](const QString& line) { errors << line; }, {}}), kImportError);
    EXPECT_EQ(errors, QStringList{QString::fromUtf8("EImportSourceError: Logifailiks ei sobi \"%1\": %2")
                                      .arg(c.path, QString::fromUtf8(c.what))});
    EXPECT_EQ(ReadFile(file), setup(c.log));
    EXPECT_EQ(ReadFile(dir.file("andmed/ametid.csv")), csv);
    EXPECT_EQ(ReadFile(dir.file("andmed/schema.ini")), schema);
    EXPECT_FALSE(QFileInfo::exists(dir.file("kirjeldus/schema.ini")));
    EXPECT_FALSE(QFileInfo::exists(dir.file("kirjeldus/in.txt")));
    EXPECT_TRUE(IsDatabaseFile(database));
    EXPECT_TRUE(ReadFile(other) == otherBytes);
    EXPECT_TRUE(ReadFile(dir.file("koopia.log")) == otherBytes);
    EXPECT_FALSE(QFile::remove("/dev/plenno-imp.log"));
    EXPECT_EQ(Db().queryInt("SELECT COUNT(*) FROM TAB_Amet WHERE Name = 'Logita'"), 0);
  }
  // Elsewhere the same run imports.
  const QString file = WriteFile(dir.path(), "imp.ini", setup("logid/imp.log"));
  QDir().mkpath(dir.file("logid"));
  EXPECT_EQ(RunImportSetupFile(file, s.dm, {}), kImportDone);
  EXPECT_EQ(Db().queryInt("SELECT COUNT(*) FROM TAB_Amet WHERE Name = 'Logita'"), 1);
  EXPECT_TRUE(QFileInfo::exists(dir.file("kirjeldus/schema.ini")));
  EXPECT_TRUE(QFileInfo::exists(dir.file("logid/imp.log")));
}

// A log that cannot be written is an error the run passes on (exit code 667); its message
// says that the rows were saved, when they were.
TEST(CommandMode, ALogThatCannotBeWrittenSaysWhetherTheRowsWereSaved) {
  Session s;
  TempDir dir;
  WriteFile(dir.path(), "fail.txt", "x");
  WriteFile(dir.path(), "ok.csv", "Ameti nimi\r\nKirjutatud\r\n");
  WriteFile(dir.path(), "tyhi.csv", "Ameti nimi\r\n");
  const QString note = QStringLiteral(". Imporditud andmed on andmebaasi salvestatud.");
  for (const bool saved : {false, true}) {
    SCOPED_TRACE(saved);
    const QString file =
        WriteFile(dir.path(), "imp.ini",
                  QByteArray("[DataSource]\r\nobj=ioAmet\r\nlog=fail.txt/alam/imp.log\r\nSQL=SELECT * FROM ") +
                      (saved ? "ok.csv" : "tyhi.csv") + "\r\n");
    EXPECT_THROW_MSG(RunImportSetupFile(file, s.dm, {}), vix::Exception,
                     vix::test::StartsWith("Logifaili \"" + dir.file("fail.txt/alam/imp.log") + "\" ei saa kirjutada"),
                     saved ? vix::test::EndsWith(note) : vix::test::Lacks(note));
    EXPECT_EQ(Db().queryInt("SELECT COUNT(*) FROM TAB_Amet WHERE Name = 'Kirjutatud'"), saved ? 1 : 0);
  }
}

// An import keyed on personal data the user's role hides (his views give it as NULL) would
// find nothing stored, and one writing it into objects that may be stored would report what
// his views do not keep: the run refuses it before any row, as an error of the run on the
// error channel and in the log, and saves nothing. Keys and columns the role shows import as
// before. (The role is this session's user's only, nothing is saved; the reads here are the
// administrator's tables, the refusal comes before them.)
TEST(CommandMode, ImportsKeyedOnOrWritingWhatTheRoleHidesAreRefused) {
  ClearPeople();
  Db().execute(
      "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood, ExtID) VALUES (7401, 'Mari', 'Maasikas', "
      "'48001010000', 'MM')");
  Db().execute(
      "INSERT INTO TAB_Tooleping (UID, Isik, ExtID, Alates, Uksekood) VALUES (7411, 7401, 'L-1', 45292, 'U1')");
  Session s;
  TempDir dir;
  enum Hides { Codes, Names, DoorCode };
  const auto roleHiding = [&](Hides hides) {
    auto role = vix::opf::NewBOOf<TBOSysUserRole>(*s.dm);
    TToolepinguAndmevaljad shown((1U << 21) - 1);
    const auto hidden = hides == Codes   ? std::vector{coltIsikukood, coltIsikExtID, coltUksekood}
                        : hides == Names ? std::vector{coltNimi, coltEesnimi, coltPerenimi}
                                         : std::vector{coltUksekood};
    for (TToolepinguAndmevali field : hidden) shown.erase(field);
    role->SetTootajaValjad(shown);
    return role;
  };
  const QByteArray people = "Eesnimi,Perenimi,Isikukood,tootaja kood\r\nMari,Maasikas,48001010000,MM\r\n";
  const QString byCode = QString::fromUtf8("Sinu roll ei luba näha isikukoode: isikukoodi järgi ei saa importida.");
  const QString byKood =
      QString::fromUtf8("Sinu roll ei luba näha töötaja koode: töötaja koodi järgi ei saa importida.");
  const QString byDoorCode = QString::fromUtf8("Sinu roll ei luba näha uksekoode: uksekoodi järgi ei saa importida.");
  const QString doorCodes = QString::fromUtf8("Sinu roll ei luba näha uksekoode: uksekoode ei saa importida.");
  const struct {
    const char* obj;
    const char* setup;
    QByteArray csv;
    Hides hides;
    QString refusal;  // empty: imported
  } cases[] = {
      {"ioIsik", "isikuID=0", people, Codes, byCode},
      {"ioIsik", "isikuID=1", people, Codes, byKood},
      {"ioIsik", "isikuID=0\r\nuuendaIsikuandmeid=1", people, Names,
       QString::fromUtf8("Sinu roll ei luba näha eesnimesid: olemasolevate isikute andmeid ei saa uuendada.")},
      {"ioIsik", "isikuID=0", people, Names, {}},
      {"ioTooleping", "isikuID=1", "tootaja kood,lepingu number,leping alates\r\nMM,L-1,01.01.2024\r\n", Codes, byKood},
      // Without a person column the key is not read.
      {"ioTooleping", "isikuID=0", "lepingu number,leping alates\r\nL-1,01.01.2024\r\n", Codes, {}},
      {"ioTooleping", "isikuID=0",
       "Isikukood,lepingu number,leping alates,uksekood\r\n48001010000,L-1,01.01.2024,U2\r\n", DoorCode, doorCodes},
      {"ioLepingulisa", "isikuID=0", "Isikukood,lepingu number,leping alates\r\n48001010000,L-1,01.01.2024\r\n", Codes,
       byCode},
      {"ioPuhkuseSaldo", "isikuID=0", "Isik,kuupaev,Saldo\r\n48001010000,01.01.2024,5\r\n", Codes, byCode},
      {"ioPuhkuseSaldo", "isikuID=2", "Isik,kuupaev,Saldo\r\nL-1,01.01.2024,5\r\n", Codes, {}},
      {"ioUksekood", "isikuID=1", "kood,kaart\r\nMM,U2\r\n", Codes, byKood},
      {"ioUksekood", "isikuID=3", "tabnr,kaart\r\nU1,U2\r\n", DoorCode, byDoorCode},
      {"ioUksekood", "isikuID=2", "lepingu number,kaart\r\nL-1,U2\r\n", DoorCode, doorCodes},
      {"ioGraafik", "tooleping=1", "tooleping,Alghetk,Lopphetk,tegevus\r\nU1,02.01.2024 08:00,02.01.2024 12:00,X\r\n",
       DoorCode, byDoorCode},
      {"ioGraafik", "tooleping=0", "tooleping,Alghetk,Lopphetk,tegevus\r\nL-1,02.01.2024 08:00,02.01.2024 12:00,X\r\n",
       DoorCode, QString()},
  };
  const QString stored = QStringLiteral(
      "SELECT (SELECT LIST(Eesnimi || Isikukood || ExtID) FROM TAB_Isik) || ';' || (SELECT LIST(ExtID || Uksekood) "
      "FROM TAB_Tooleping) || ';' || (SELECT COUNT(*) FROM TAB_PuhkuseSaldo) || ';' || (SELECT COUNT(*) FROM "
      "TAB_Graafik) FROM RDB$DATABASE");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.obj) + " " + c.setup + " " + std::to_string(c.hides));
    s.dm->CurrentUser()->Role.Set(roleHiding(c.hides));
    WriteFile(dir.path(), "imp.csv", c.csv);
    const QString file =
        WriteFile(dir.path(), "imp.ini",
                  QByteArray("[DataSource]\r\nobj=") + c.obj +
                      "\r\nSQL=SELECT * FROM imp.csv\r\nlog=imp.log\r\n[setup]\r\n" + c.setup + "\r\n");
    const QString before = Db().queryText(stored);
    QStringList errors;
    const int result = RunImportSetupFile(file, s.dm, {[&](const QString& line) { errors << line; }, {}});
    if (c.refusal.isEmpty()) {
      EXPECT_EQ(result, kImportDone) << errors.join(u'\n').toStdString();
      continue;
    }
    EXPECT_EQ(result, kImportError);
    const QString line = QStringLiteral("Exception: ") + c.refusal;
    EXPECT_EQ(errors, QStringList{line});
    EXPECT_EQ(ReadFile(dir.file("imp.log")), line.toUtf8() + "\r\n");  // not a row read
    EXPECT_EQ(Db().queryText(stored), before);
  }
  ClearPeople();
}

// -- A round trip of people and registers -------------------------------------------------

// The reference data both databases have: a calendar, a work-hours method, a norm-hours
// method and a restriction, each found by its name.
constexpr const char* kReference[] = {
    "INSERT INTO TAB_Kalender (UID, Name) VALUES (300, 'Test')",
    "INSERT INTO TAB_TooHMeetod (UID, Name, THKuulub, PyhaHKoik) VALUES (701, 'Täpne', 1, 'F')",
    "INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) "
    "VALUES (330, 'E-R', 300, 2, 'T', 'F', 28)",
    "INSERT INTO TAB_Piirangud (UID, Name) VALUES (750, 'Tavaline')",
};

// What the source database holds: a subunit tree and a position tree, two persons with
// three contracts (one ended) and three annexes, vacation balances, analytics codes.
constexpr const char* kPeople[] = {
    "INSERT INTO TAB_Allyksus (UID, Name, ExtID) VALUES (11, 'Firma', 'F')",
    "INSERT INTO TAB_Allyksus (UID, Name, ExtID, Parent, Alates, Kuni) VALUES (12, 'Ladu', 'L', 11, 45292, 45657)",
    "INSERT INTO TAB_Allyksus (UID, Name, ExtID, Parent) VALUES (13, 'Kontor', 'K', 11)",
    "INSERT INTO TAB_Amet (UID, Name, ExtID) VALUES (21, 'Juht', 'J')",
    "INSERT INTO TAB_Amet (UID, Name, ExtID, Parent) VALUES (22, 'Müüja', 'M', 21)",
    "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood, ExtID) VALUES (31, 'Mari', 'Maasikas', '48001010000', "
    "'T1')",
    "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood, ExtID) VALUES (32, 'Jüri', 'Juurikas', '38001010000', "
    "'T2')",
    "INSERT INTO TAB_Tooleping (UID, Isik, ExtID, Alates, Kuni) VALUES (43, 31, 'L-0', 44927, 45291)",
    "INSERT INTO TAB_Tooleping (UID, Isik, ExtID, Alates, Uksekood) VALUES (41, 31, 'L-1', 45292, 'D1')",
    "INSERT INTO TAB_Tooleping (UID, Isik, ExtID, Alates, Kuni, Uksekood) VALUES (42, 32, 'L-2', 45292, 45657, 'D2')",
    "INSERT INTO TAB_ToolepLisa (UID, Tooleping, ExtID, Alates, Kuni, Amet, Allyksus, THMeetod, NHMeetod, NormPH, "
    "Koormus, YHPeriood, YHPAlgKuu, Piirang) VALUES (51, 41, 'A1', 45292, 45473, 21, 12, 701, 330, 480, 1, 3, 1, 750)",
    "INSERT INTO TAB_ToolepLisa (UID, Tooleping, ExtID, Alates, Amet, Allyksus, THMeetod, NHMeetod, NormPH, "
    "Koormus, YHPeriood, YHPAlgKuu) VALUES (52, 41, 'A2', 45474, 22, 13, 701, 330, 420, 0.5, 1, 2)",
    "INSERT INTO TAB_ToolepLisa (UID, Tooleping, ExtID, Alates, Kuni, Amet, Allyksus, THMeetod, NHMeetod, NormPH, "
    "Koormus, YHPeriood, YHPAlgKuu) VALUES (53, 42, 'B1', 45292, 45657, 21, 12, 701, 330, 480, 0.75, 12, 1)",
    "INSERT INTO TAB_PuhkuseSaldo (UID, Isik, Kuupaev, Saldo) VALUES (61, 31, 45292, 12.5)",
    "INSERT INTO TAB_PuhkuseSaldo (UID, Isik, Kuupaev, Saldo) VALUES (62, 31, 45658, 3)",
    "INSERT INTO TAB_PuhkuseSaldo (UID, Isik, Kuupaev, Saldo) VALUES (63, 32, 45292, 7.25)",
    "INSERT INTO TAB_AnalKlass (UID, Name) VALUES (71, 'Projektid')",
    "INSERT INTO TAB_AnalKood (UID, Name, ExtID, Category, Alates) VALUES (81, 'Alfa', 'A', 71, 45292)",
    "INSERT INTO TAB_AnalKood (UID, Name, ExtID, Category, Kuni) VALUES (82, 'Beeta', 'B', 71, 45657)",
};

// Every object of the kinds the round trip carries, field by field, by names and codes
// (identities differ between the databases), one line per table.
const char* kEverything[] = {
    "SELECT a.Name, a.ExtID, p.Name, a.Alates, a.Kuni FROM TAB_Allyksus a LEFT JOIN TAB_Allyksus p ON p.UID = "
    "a.Parent ORDER BY a.Name",
    "SELECT a.Name, a.ExtID, p.Name FROM TAB_Amet a LEFT JOIN TAB_Amet p ON p.UID = a.Parent ORDER BY a.Name",
    "SELECT Eesnimi, Perenimi, Isikukood, ExtID FROM TAB_Isik ORDER BY Isikukood",
    "SELECT p.Isikukood, c.ExtID, c.Alates, c.Kuni, c.Uksekood FROM TAB_Tooleping c JOIN TAB_Isik p ON p.UID = c.Isik "
    "ORDER BY c.ExtID",
    "SELECT c.ExtID, l.ExtID, l.Alates, l.Kuni, y.Name, a.Name, l.Koormus, l.YHPeriood, l.YHPAlgKuu, t.Name, n.Name, "
    "l.NormPH, r.Name FROM TAB_ToolepLisa l JOIN TAB_Tooleping c ON c.UID = l.Tooleping LEFT JOIN TAB_Allyksus y ON "
    "y.UID = l.Allyksus LEFT JOIN TAB_Amet a ON a.UID = l.Amet LEFT JOIN TAB_TooHMeetod t ON t.UID = l.THMeetod LEFT "
    "JOIN TAB_NrmHMeetod n ON n.UID = l.NHMeetod LEFT JOIN TAB_Piirangud r ON r.UID = l.Piirang ORDER BY l.ExtID",
    "SELECT p.Isikukood, s.Kuupaev, s.Saldo FROM TAB_PuhkuseSaldo s JOIN TAB_Isik p ON p.UID = s.Isik ORDER BY 1, 2",
    "SELECT k.Name, k.ExtID, c.Name, k.Alates, k.Kuni FROM TAB_AnalKood k JOIN TAB_AnalKlass c ON c.UID = k.Category "
    "ORDER BY k.Name",
};

// A day number as the text files write a date.
QString DateText(const QString& day) {
  return day == "NULL" ? QString() : QDate(1899, 12, 30).addDays(day.toLongLong()).toString("dd.MM.yyyy");
}

// A CSV file of `db`'s rows of `sql` under the column names `header`; the columns listed in
// `dates` are day numbers written as dates; NULL is an empty field, every other one quoted.
QByteArray Csv(const ProgramDatabase& db, const QStringList& header, const QString& sql, QList<int> dates = {}) {
  QString text = header.join(u',') + "\r\n";
  for (const QString& row : db.Query(sql).split(u';', Qt::SkipEmptyParts)) {
    QStringList cells = row.split(u'|');
    for (int c = 0; c < cells.size(); ++c) {
      if (dates.contains(c)) cells[c] = DateText(cells[c]);
      cells[c] = cells[c] == "NULL" || cells[c].isEmpty() ? QString() : u'"' + cells[c] + u'"';
    }
    text += cells.join(u',') + "\r\n";
  }
  return text.toUtf8();
}

TEST(CommandMode, PeopleAndRegistersRoundTrip) {
  ProgramDatabase source;
  ProgramDatabase target;
  for (const char* sql : kReference) {
    source.Execute(QString::fromUtf8(sql));
    target.Execute(QString::fromUtf8(sql));
  }
  for (const char* sql : kPeople) source.Execute(QString::fromUtf8(sql));

  TempDir dir;
  const QString kSubunits = QString::fromUtf8(
      "Allüksuse nimi,Allüksuse kood,Allüksuse struktuur,"
      "Allüksus kasutusel alates,Allüksus kasutusel kuni");
  const QString kPerson = QString::fromUtf8("Eesnimi,Perenimi,Isikukood,Töötaja kood");
  const QString kContract = kPerson + QString::fromUtf8(
                                          ",Töölepingu number,Töölepingu alguskuupäev,"
                                          "Töölepingu lõppkuupäev,Töölepingu uksekood");
  const QString kPersonOf = "p.Eesnimi, p.Perenimi, p.Isikukood, p.ExtID";
  struct TRun {
    const char* kind;
    const char* setup;
    QByteArray csv;
  } runs[] = {
      // parents before their children
      {"ioAllyksus", "allyksus=0",
       Csv(source, kSubunits.split(u','),
           "SELECT a.Name, a.ExtID, p.Name, a.Alates, a.Kuni FROM TAB_Allyksus a LEFT JOIN TAB_Allyksus p ON p.UID "
           "= a.Parent ORDER BY a.Parent NULLS FIRST, a.UID",
           {3, 4})},
      {"ioAmet", "",
       Csv(source, {"Ameti nimi", "Ameti kood", "Ameti struktuur"},
           "SELECT a.Name, a.ExtID, p.Name FROM TAB_Amet a LEFT JOIN TAB_Amet p ON p.UID = a.Parent ORDER BY "
           "a.Parent NULLS FIRST, a.UID")},
      {"ioIsik", "isikuID=0",
       Csv(source, kPerson.split(u','), "SELECT Eesnimi, Perenimi, Isikukood, ExtID FROM TAB_Isik ORDER BY UID")},
      // the contracts with their door codes' former values, which the door codes replace
      {"ioTooleping", "isikuID=0",
       Csv(source, kContract.split(u','),
           "SELECT " + kPersonOf +
               ", c.ExtID, c.Alates, c.Kuni, 'vana-' || c.Uksekood FROM TAB_Tooleping c JOIN TAB_Isik p ON p.UID "
               "= c.Isik ORDER BY c.UID",
           {5, 6})},
      {"ioLepingulisa", "isikuID=0\r\namet=0\r\nallyksus=0",
       Csv(source,
           kContract.split(u',') +
               QString::fromUtf8("Lepingulisa kood,Lepingulisa alguskuupäev,Lepingulisa lõppkuupäev,Allüksuse "
                                 "tunnus,Ameti tunnus,Koormus,Ületundide perioodi pikkus,Ületundide perioodi "
                                 "algkuu,Töötundide meetod,Normtundide meetod,Normpäeva pikkus,Tööaja piirangud")
                   .split(u','),
           "SELECT " + kPersonOf +
               ", c.ExtID, c.Alates, c.Kuni, NULL, l.ExtID, l.Alates, l.Kuni, y.Name, a.Name, l.Koormus, "
               "l.YHPeriood, l.YHPAlgKuu, t.Name, n.Name, l.NormPH, r.Name FROM TAB_ToolepLisa l JOIN TAB_Tooleping "
               "c ON c.UID = l.Tooleping JOIN TAB_Isik p ON p.UID = c.Isik LEFT JOIN TAB_Allyksus y ON y.UID = "
               "l.Allyksus LEFT JOIN TAB_Amet a ON a.UID = l.Amet LEFT JOIN TAB_TooHMeetod t ON t.UID = l.THMeetod "
               "LEFT JOIN TAB_NrmHMeetod n ON n.UID = l.NHMeetod LEFT JOIN TAB_Piirangud r ON r.UID = l.Piirang "
               "ORDER BY l.UID",
           {5, 6, 9, 10})},
      {"ioPuhkuseSaldo", "isikuID=0",
       Csv(source, {"Isik", QString::fromUtf8("Kuupäev"), "Saldo"},
           "SELECT p.Isikukood, s.Kuupaev, s.Saldo FROM TAB_PuhkuseSaldo s JOIN TAB_Isik p ON p.UID = s.Isik ORDER "
           "BY s.UID",
           {1})},
      // by the door code (key 3), without the update option: the key forces it
      {"ioUksekood", "isikuID=3",
       Csv(source, {QString::fromUtf8("Töötaja tunnus"), "Uksekood"},
           "SELECT 'vana-' || Uksekood, Uksekood FROM TAB_Tooleping WHERE Uksekood IS NOT NULL ORDER BY UID")},
  };
  for (const TRun& run : runs) {
    SCOPED_TRACE(run.kind);
    const QString name = QString::fromLatin1(run.kind);
    WriteFile(dir.path(), name + ".csv", run.csv);
    WriteFile(dir.path(), name + ".ini",
              "[DataSource]\r\nobj=" + QByteArray(run.kind) + "\r\nSQL=SELECT * FROM " + name.toUtf8() +
                  ".csv\r\nlog=" + name.toUtf8() + ".log\r\n[setup]\r\n" + run.setup + "\r\n");
    const TProgramRun done = RunProgram(target, dir.file(name + ".ini"));
    EXPECT_EQ(done.exitCode, 0) << done.errors.toStdString();
    // Every row taken: the log holds its header alone.
    const QStringList log = QString::fromUtf8(ReadFile(dir.file(name + ".log"))).split("\r\n", Qt::SkipEmptyParts);
    for (const QString& line : log.mid(1)) EXPECT_TRUE(line.contains("] ")) << line.toStdString();
  }

  // Analytics codes are the wizard's alone: imported in-process, creating their class.
  {
    DmSession s(target.File());
    auto codes = CreateImporter(ioAnalKood, s.dm);
    const QByteArray csv = Csv(source, {"Nimi", "Kood", "Klass", "Alates", "Kuni"},
                               "SELECT k.Name, k.ExtID, c.Name, k.Alates, k.Kuni FROM TAB_AnalKood k JOIN "
                               "TAB_AnalKlass c ON c.UID = k.Category ORDER BY k.UID",
                               {3, 4});
    WriteFile(dir.path(), "analyytika.csv", csv);
    const auto data = OpenImportSource(QString(), "SELECT * FROM analyytika.csv", dir.path(), nullptr);
    ImportRows(*codes, *data);
    ASSERT_TRUE(codes->SaveSelected(nullptr));
  }

  for (const char* sql : kEverything) {
    SCOPED_TRACE(sql);
    const QString expected = source.Query(QString::fromUtf8(sql));
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(target.Query(QString::fromUtf8(sql)), expected);
  }
}

}  // namespace
}  // namespace qor::test
