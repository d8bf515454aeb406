// The text files the program's exports write read back through the text source with a
// fitting schema.ini: every value as it was written.
#include <gtest/gtest.h>

#include "exchange/textsource.h"
#include "exchangefixture.h"
#include "lib/codepage.h"

namespace qor::test {
namespace {

using vix::test::TempDir;

// A field as the exports write it: in double quotes, a quote doubled.
QString Quoted(const QString& text) { return u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

TEST(RoundTrip, DaySumsFile) {
  // The subunits' day sums: UTF-8 without a byte-order mark, CR LF after every line, four
  // quoted fields separated by ",": subunit, sum, the node's codes joined by "^", minutes.
  const QList<QStringList> rows{{"AY1", "TOO", "P1^K\"2", "480"},
                                {QString::fromUtf8("Ladu; \"Põhja\""), "S,2", "", "15"},
                                {QString::fromUtf8("Õhtune"), QString::fromUtf8("ÜLE"), "x^y^z", "-30"}};
  QString text;
  for (const QStringList& row : rows) {
    QStringList fields;
    for (const QString& f : row) fields << Quoted(f);
    text += fields.join(u',') + QStringLiteral("\r\n");
  }
  TempDir dir;
  WriteFile(dir.path(), "20240314.csv", text.toUtf8());
  WriteFile(dir.path(), "schema.ini",
            "[20240314.csv]\r\nColNameHeader=False\r\nCharacterSet=UTF-8\r\nCol1=Yksus Text\r\nCol2=Summa Text\r\n"
            "Col3=Koodid Text\r\nCol4=Minutid Integer\r\n");
  const TImportTable table = ReadTextSource(dir.path(), "SELECT * FROM [20240314.csv]");
  ASSERT_EQ(table.RowCount(), 3);
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(table.Value(r, c).Text, rows[r][c]);
    EXPECT_EQ(table.Value(r, 3).Kind, TImportValueKind::Integer);
    EXPECT_EQ(table.Value(r, 3).Number, rows[r][3].toLongLong());
  }
  EXPECT_EQ(table.Value(1, 2).Kind, TImportValueKind::Empty);  // a combination without codes: ""
}

TEST(RoundTrip, StructuredHoursFile) {
  // The structured worked hours: a header of level and contract names, then a line per
  // node, fields quoted and separated by ";", hours with a decimal comma; in UTF-8 with a
  // byte-order mark or in code page 1257 without one.
  const QStringList header{QString::fromUtf8("Allüksus"), "Tasuliik", "Mari \"Maasikas\"",
                           QString::fromUtf8("Jüri; Õun")};
  const QList<QStringList> rows{{"(AY1) Ladu", QString::fromUtf8("(P1) Põhipalk"), "1,50", "0,00"},
                                {QString::fromUtf8("(AY2) Žürii"), "(P2) Lisa", "12,25", "-0,75"}};
  QString text;
  for (const QStringList& line : QList<QStringList>{header} + rows) {
    QStringList fields;
    for (const QString& f : line) fields << Quoted(f);
    text += fields.join(u';') + QStringLiteral("\r\n");
  }
  const struct {
    const char* name;
    QByteArray bytes;
    const char* characterSet;
  } files[] = {
      {"UTF-8 with a mark", "\xEF\xBB\xBF" + text.toUtf8(), "UTF-8"},
      {"1257", vix::lib::EncodeCodePage(text, vix::lib::kCpBaltic), "1257"},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    TempDir dir;
    WriteFile(dir.path(), "202403.csv", f.bytes);
    WriteFile(dir.path(), "schema.ini",
              QStringLiteral("[202403.csv]\r\nFormat=Delimited(;)\r\nCharacterSet=%1\r\nDecimalSymbol=,\r\n"
                             "Col3=Esimene Currency\r\nCol4=Teine Currency\r\n")
                  .arg(QLatin1String(f.characterSet))
                  .toUtf8());
    const TImportTable table = ReadTextSource(dir.path(), "SELECT * FROM 202403.csv");
    EXPECT_EQ(table.ColumnName(0), header[0]);
    EXPECT_EQ(table.ColumnName(1), header[1]);
    ASSERT_EQ(table.RowCount(), 2);
    const std::int64_t hours[2][2] = {{15000, 0}, {122500, -7500}};
    for (int r = 0; r < 2; ++r) {
      EXPECT_EQ(table.Value(r, 0).Text, rows[r][0]);
      EXPECT_EQ(table.Value(r, 1).Text, rows[r][1]);
      EXPECT_EQ(table.Value(r, 2).Number, hours[r][0]);
      EXPECT_EQ(table.Value(r, 3).Number, hours[r][1]);
      EXPECT_EQ(table.Value(r, 2).Text, rows[r][2]);
    }
  }
}

}  // namespace
}  // namespace qor::test
