/*
 * Sets up the database that the import tests share and turns literal rows of text into the data
 * set an importer reads. Rows fills a table, ImportEach maps its columns to the importer's fields
 * and runs the pass, and LogLines or Cells turn the outcome into plain lists to compare. Db is
 * built on first use and then shared, so the Clear functions empty it between cases.
 * ProgramDatabase stands apart: it attaches anew for each statement, so that RunProgram can let a
 * separate process open the same file.
 */
#include "exchangefixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "fb/createdb.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "lib/embedded.h"
#include "support/seed.h"

namespace qor::test {

namespace {

// Some values need their own column type: 70000 does not fit a SMALLINT and 9000000000 does not
// fit an INTEGER. 0.5 and 1.03125 are exact in binary, so their texts carry no rounding.
const char* kTypes = R"sql(
CREATE TABLE T_ImportTypes (ID INTEGER, C CHAR(4), V VARCHAR(20), B BLOB SUB_TYPE TEXT, S SMALLINT, I INTEGER,
  L BIGINT, N NUMERIC(9,2), N6 NUMERIC(15,6), F FLOAT, D DOUBLE PRECISION, DT DATE, TS TIMESTAMP,
  BIN BLOB SUB_TYPE BINARY);
INSERT INTO T_ImportTypes VALUES (1, 'ab', 'Õun', 'pikk tekst', -3, 70000, 9000000000, 123.45, 1.234450, 0.5,
  1.03125, '2024-03-14', '2024-03-14 08:30:15', NULL);
INSERT INTO T_ImportTypes (ID) VALUES (2);
-- Columns the business objects do not require, so that the database refuses them: a
-- position's name, and an extra-pay kind's code (which its importer then requires).
ALTER TABLE TAB_Amet ALTER Name SET NOT NULL;
ALTER TABLE TAB_LisatasuLiik ALTER ExtID SET NOT NULL;
EXECUTE PROCEDURE SYS_GrantAdministrator;
)sql";

const char* kMethods = R"sql(
INSERT INTO TAB_Kalender (UID, Name) VALUES (300, 'Test');
INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) VALUES (330, 'E-R', 300, 2, 'T', 'F', 28);
INSERT INTO TAB_Piirangud (UID, Name) VALUES (750, 'Tavaline');
)sql";

}  // namespace

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db(
      {QString::fromUtf8(kTypes), QString::fromUtf8(kDayAndNightHoursSeed), QString::fromUtf8(kMethods)});
  return db;
}

QString WriteFile(const QString& folder, const QString& name, const QByteArray& bytes) {
  const QString path = folder + u'/' + name;
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  // A short write counts as a failure too; qFatal ends the process, since no test could go on
  // without its file.
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) qFatal("cannot write %s", qPrintable(path));
  return path;
}

QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QList<QStringList> Cells(const TImportTable& table) {
  QList<QStringList> out;
  out << table.ColumnNames();
  for (int r = 0; r < table.RowCount(); ++r) {
    QStringList row;
    for (int c = 0; c < table.ColumnCount(); ++c) {
      const TImportValue& v = table.Value(r, c);
      row << (v.Kind == TImportValueKind::Empty ? QStringLiteral("<empty>") : v.Text);
    }
    out << row;
  }
  return out;
}

void ClearPositions() {
  // Positions refer to each other through Parent; cutting the links first lets the delete take the
  // rows in any order.
  Db().execute(QStringLiteral("UPDATE TAB_Amet SET Parent = NULL"));
  Db().execute(QStringLiteral("DELETE FROM TAB_Amet"));
}

void ClearPeople() {
  Db().execute(QStringLiteral("DELETE FROM TAB_Isik"));
  Db().execute(QStringLiteral("UPDATE TAB_Allyksus SET Parent = NULL"));
  Db().execute(QStringLiteral("DELETE FROM TAB_Allyksus"));
  ClearPositions();
}

std::unique_ptr<TImportDataSet> Rows(const QStringList& columns, const QList<QStringList>& rows) {
  TImportTable table(columns, TImportFormat{});
  for (const QStringList& row : rows) {
    std::vector<TImportValue> values;
    for (const QString& text : row)
      values.push_back(text.isEmpty() ? TImportValue{} : TImportValue{TImportValueKind::Text, text, 0, 0});
    table.AddRow(table.RowCount() + 2, std::move(values));
  }
  return std::make_unique<TImportDataSet>(std::move(table));
}

QStringList LogLines(const TBaseDataImporter& importer) {
  QStringList lines = importer.LogText().split("\r\n");
  lines.removeLast();  // after the last CR LF
  // The header is one line and then one for each importer field: with three fields, four lines are
  // dropped.
  return lines.mid(1 + importer.FieldCount());
}

std::vector<vix::opf::IBaseBO> ImportEach(TBaseDataImporter& importer, TImportDataSet& data) {
  TFieldArray fields(importer.FieldCount());
  for (int c = 0; c < data.FieldCount(); ++c) {
    const int f = importer.FieldIndex(data.Field(c).FieldName());
    // A column unknown to the importer is skipped, and of two columns for the same field the first
    // wins. The pointers lead into `data`.
    if (f >= 0 && !fields[f]) fields.Set(f, &data.Field(c));
  }
  std::vector<vix::opf::IBaseBO> out;
  importer.BeginImport();
  for (data.First(); !data.Eof(); data.Next()) {
    // Declared anew for each row, so a row that yields no object cannot show the previous one's.
    vix::opf::IBaseBO bo;
    importer.ImportSourceRow(fields, bo);
    out.push_back(bo);
  }
  importer.EndImport();
  return out;
}

ProgramDatabase::ProgramDatabase() {
  params_.database = dir_.file("plenno.fdb");
  // Detached at once, so that the program can have the file to itself.
  vix::fb::createDatabase(params_, vix::res::DatabaseScripts)->detach();
}

QString ProgramDatabase::Query(const QString& sql) const {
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
  // Rows (1, NULL) and (2, 'a') come out as "1|NULL;2|a"; no rows give an empty string.
  return rows.join(u';');
}

void ProgramDatabase::Execute(const QString& sql) const {
  auto att = vix::fb::Attachment::attach(params_);
  vix::fb::Transaction tr(*att);
  vix::fb::executeImmediate(tr, sql);
  // Without the commit a program started afterwards would not see the change.
  tr.commit();
  att->detach();
}

TProgramRun RunProgram(const ProgramDatabase& db, const QString& setupFile) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Removed so that the run does not depend on the tester's display or on what else is set in that
  // environment.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "PLENNO_PASSWORD"}) env.remove(name);
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(PLENNO_PROGRAM), {"db=" + db.File(), "user=zovArero", "cmd=" + setupFile});
  // A read of standard input now meets its end instead of waiting for ever.
  p.closeWriteChannel();
  if (!p.waitForFinished(120000)) {
    // After two minutes (120000 ms) the program is killed and waited for; its exit status is then
    // a crash, which the expectation below reports.
    p.kill();
    p.waitForFinished();
  }
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace qor::test
