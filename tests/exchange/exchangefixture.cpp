#include "exchangefixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qor::test {

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db({QStringLiteral(
      "CREATE TABLE T_ImportTypes (ID INTEGER, C CHAR(4), V VARCHAR(20), B BLOB SUB_TYPE TEXT, S SMALLINT, "
      "I INTEGER, L BIGINT, N NUMERIC(9,2), N6 NUMERIC(15,6), F FLOAT, D DOUBLE PRECISION, DT DATE, TS TIMESTAMP, "
      "BIN BLOB SUB_TYPE BINARY);\n"
      "INSERT INTO T_ImportTypes VALUES (1, 'ab', 'Õun', 'pikk tekst', -3, 70000, 9000000000, 123.45, 1.234450, "
      "0.5, 1.03125, '2024-03-14', '2024-03-14 08:30:15', NULL);\n"
      "INSERT INTO T_ImportTypes (ID) VALUES (2);\n"
      // Columns the business objects do not require, so that the database refuses them: a
      // position's name; and an extra-pay kind's code, which its importer then requires.
      "ALTER TABLE TAB_Amet ALTER Name SET NOT NULL;\n"
      "ALTER TABLE TAB_LisatasuLiik ALTER ExtID SET NOT NULL;\n"
      "EXECUTE PROCEDURE SYS_GrantAdministrator;\n")});
  return db;
}

QString WriteFile(const QString& folder, const QString& name, const QByteArray& bytes) {
  const QString path = folder + u'/' + name;
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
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
  Db().execute(QStringLiteral("UPDATE TAB_Amet SET Parent = NULL"));
  Db().execute(QStringLiteral("DELETE FROM TAB_Amet"));
}

}  // namespace qor::test
