// Command mode through the program itself: "plenno db=... user=... cmd=<setup file>" with no
// window, its exit codes, its log file and its standard error.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include "exchangefixture.h"
#include "fb/connection.h"
#include "fb/createdb.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "lib/embedded.h"

namespace qor::test {
namespace {

using vix::test::TempDir;

// A database file of the product's structure that no attachment of this process holds.
class ProgramDatabase {
 public:
  ProgramDatabase() {
    params_.database = dir_.file("plenno.fdb");
    vix::fb::createDatabase(params_, vix::res::DatabaseScripts)->detach();
  }
  const QString& File() const { return params_.database; }
  QString Query(const QString& sql) const {
    auto att = vix::fb::Attachment::attach(params_);
    QStringList rows;
    {
      vix::fb::Transaction tr(*att);
      vix::fb::Statement st(tr, sql);
      while (st.fetch()) {
        QStringList row;
        for (int c = 0; c < st.columnCount(); ++c) row << (st.isNull(c) ? QStringLiteral("NULL") : st.asText(c));
        rows << row.join(u'|');
      }
      st.close();
      tr.commit();
    }
    att->detach();
    return rows.join(u';');
  }
  void Execute(const QString& sql) const {
    auto att = vix::fb::Attachment::attach(params_);
    vix::fb::Transaction tr(*att);
    vix::fb::Statement(tr, sql).execute();
    tr.commit();
    att->detach();
  }

 private:
  TempDir dir_;
  vix::fb::ConnectParams params_;
};

ProgramDatabase& ProgramDb() {
  static ProgramDatabase db;
  return db;
}

struct TProgramRun {
  int exitCode = -1;
  QString errors;
};

TProgramRun RunProgram(const QString& setupFile) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "PLENNO_PASSWORD"}) env.remove(name);
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(PLENNO_PROGRAM), {"db=" + ProgramDb().File(), "user=zovArero", "cmd=" + setupFile});
  p.closeWriteChannel();
  if (!p.waitForFinished(120000)) {
    p.kill();
    p.waitForFinished();
  }
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

QString Positions() { return ProgramDb().Query("SELECT Name FROM TAB_Amet ORDER BY Name"); }

// The log with its first line (the date and time) masked.
QByteArray Masked(const QByteArray& log) {
  QByteArray out = log;
  const QRegularExpression stamp(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d\\r\\n"));
  const auto match = stamp.match(QString::fromUtf8(out));
  if (match.hasMatch()) out.replace(0, match.capturedLength(), "<aeg>\r\n");
  return out;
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
}

}  // namespace
}  // namespace qor::test
