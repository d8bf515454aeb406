// The import sources as tables: schema.ini variants, the delimited-text rules, the query
// forms, tables that would leave the data folder, the limits, value conversions and the
// driver text; the database source over a table of every column type.
#include <gtest/gtest.h>

#include <QFile>

#include "exchange/importers.h"
#include "exchange/importsource.h"
#include "exchange/textsource.h"
#include "exchangefixture.h"
#include "fb/error.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "lib/errors.h"
#include "lib/intdate.h"
#include "support/expect_throw.h"
#include "support/readonlysql.h"
#include "support/shorthand.h"

namespace qor::test {
namespace {

using vix::lib::EConvertError;
using vix::test::TempDir;

// The table of `file` in a folder holding it and schema.ini with `[in.csv]` + `schema`.
TImportTable ReadIn(const QString& schema, const QByteArray& file, const QString& sql = "SELECT * FROM in.csv") {
  // The table is returned after `dir` has gone out of scope, and the tests go on reading its rows,
  // so nothing they check may depend on opening the file again by its path.
  TempDir dir;
  // A null schema means no schema.ini at all, which is how the tests reach the defaults. An empty
  // but non-null string would still write the file with a bare `[in.csv]` section.
  if (!schema.isNull()) WriteFile(dir.path(), "schema.ini", ("[in.csv]\r\n" + schema).toUtf8());
  WriteFile(dir.path(), "in.csv", file);
  return ReadTextSource(dir.path(), sql);
}

// One row of the variants table. `cells` is compared with what Cells() gives, where an empty value
// shows as "<empty>", so an expected blank has to be written that way.
struct SchemaCase {
  const char* name;
  QString schema;
  QByteArray file;
  QList<QStringList> cells;  // the column names, then the rows
};

// Each case gets its own folder through ReadIn, so no schema.ini leaks into the next one. The last
// case opens a second section right after `[in.csv]`: its Format=FixedLength is refused when it
// stands in the file's own section, so a clean read shows that the key was passed over.
TEST(TextSource, SchemaIniVariants) {
  const SchemaCase cases[] = {
      {"defaults: CSV, header, UTF-8 when valid",
       QString(),
       "Nimi,Kood\r\nJuht,J1\r\n",
       {{"Nimi", "Kood"}, {"Juht", "J1"}}},
      {"Delimited(;)", "Format=Delimited(;)", "a;b\r\n1,5;2\r\n", {{"a", "b"}, {"1,5", "2"}}},
      {"TabDelimited", "format=tabdelimited", "a\tb\n1\t2", {{"a", "b"}, {"1", "2"}}},
      {"no header, ColN names and F for the rest",
       "ColNameHeader=False\r\nCol1=Nimi Text\r\nCol3=\"Ameti kood\" Char Width 10",
       "x,y,z\r\n",
       {{"Nimi", "F2", "Ameti kood"}, {"x", "y", "z"}}},
      {"header names trimmed, a nameless column F, ColN wins",
       "Col2=Teine Text",
       " a ,b,\r\n1,2,3\r\n",
       {{"a", "Teine", "F3"}, {"1", "2", "3"}}},
      {"code page 1257", "CharacterSet=1257", "nimi\r\n\xF5un \xFE\r\n", {{"nimi"}, {QString::fromUtf8("õun ž")}}},
      {"a UTF-8 byte-order mark beats CharacterSet=ANSI",
       "CharacterSet=ANSI",
       "\xEF\xBB\xBFnimi\r\n" + QString::fromUtf8("õun").toUtf8(),
       {{"nimi"}, {QString::fromUtf8("õun")}}},
      {"ANSI", "CharacterSet=ANSI", "nimi\r\n\xF5un\x80", {{"nimi"}, {QString::fromUtf8("õun€")}}},
      {"no CharacterSet: bytes that are no UTF-8 read as 1252",
       QString(),
       "nimi\r\n\xF5un",
       {{"nimi"}, {QString::fromUtf8("õun")}}},
      {"TextDelimiter=none keeps quotes", "TextDelimiter=none", "a\r\n\"x\"\r\n", {{"a"}, {"\"x\""}}},
      {"TextDelimiter='", "TextDelimiter='", "a,b\r\n'x,y',z\r\n", {{"a", "b"}, {"x,y", "z"}}},
      {"MaxScanRows read, no type guessed", "MaxScanRows=25", "a\r\n12\r\n", {{"a"}, {"12"}}},
      {"another section's keys do not count", "\r\n[muu.csv]\r\nFormat=FixedLength", "a\r\n1\r\n", {{"a"}, {"1"}}},
  };
  for (const SchemaCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TImportTable table = ReadIn(c.schema, c.file);
    EXPECT_EQ(Cells(table), c.cells);
    // The schemas here declare no numeric column, so an Integer could come only from guessing. The
    // MaxScanRows case is the sharpest: its one value is "12" and must still not turn into a
    // number.
    for (int r = 0; r < table.RowCount(); ++r)
      for (int col = 0; col < table.ColumnCount(); ++col)
        EXPECT_NE(table.Value(r, col).Kind, TImportValueKind::Integer) << "no type is guessed";
  }
}

// Declared column types convert while the source opens, so a bad value fails ReadIn itself and not
// a later read of the field. Text columns, by contrast, are converted when a field is asked for,
// as FieldConversions shows.
TEST(TextSource, TypedColumnsDecimalSymbolAndDateTimeFormat) {
  const TImportTable table = ReadIn(
      "Format=Delimited(;)\r\nDecimalSymbol=,\r\nDateTimeFormat=dd.mm.yyyy hh:nn\r\n"
      "Col1=Summa Currency\r\nCol2=Aeg DateTime\r\nCol3=Arv Integer\r\nCol4=Muu Double",
      "Summa;Aeg;Arv;Muu\r\n1,5;14.03.2024 08:30;-42;2,00005\r\n ;;;\r\n");
  ASSERT_EQ(table.RowCount(), 2);
  EXPECT_EQ(table.Value(0, 0).Kind, TImportValueKind::Currency);
  // Currency is held in ten-thousandths: "1,5" gives 1.5 * 10000 = 15000. The text as written in
  // the file is kept beside the number.
  EXPECT_EQ(table.Value(0, 0).Number, 15000);
  EXPECT_EQ(table.Value(0, 0).Text, "1,5");
  EXPECT_EQ(table.Value(0, 1).Kind, TImportValueKind::DateTime);
  EXPECT_DOUBLE_EQ(table.Value(0, 1).DateTime, vix::lib::EncodeDateTime(vix::test::Day(2024, 3, 14), 8, 30));
  EXPECT_EQ(table.Value(0, 2).Number, -42);
  // A Double column lands on the same scale, so digits past the fourth decimal are lost: 2,00005
  // is 20000.5 ten-thousandths, and the tie goes to the even 20000.
  EXPECT_EQ(table.Value(0, 3).Number, 20000);  // 2.00005 rounded half to even
  // The first field of this row is a single space and the others have no characters. In a typed
  // column both count as empty and neither is a conversion error.
  for (int c = 0; c < 4; ++c) EXPECT_EQ(table.Value(1, c).Kind, TImportValueKind::Empty);  // blanks in a typed column

  // The column's own rules refuse a value when the source opens.
  EXPECT_THROW_MSG(ReadIn("DecimalSymbol=,\r\nFormat=Delimited(;)\r\nCol1=Summa Currency", "Summa\r\n1.5\r\n"),
                   EConvertError, "Rida 2, veerg \"Summa\": \"1.5\" ei ole arv");
  EXPECT_THROW_MSG(ReadIn("DateTimeFormat=dd.mm.yyyy hh:nn\r\nCol1=Aeg Date", "Aeg\r\n\r\n14.03.2024\r\n"),
                   EConvertError, "Rida 3, veerg \"Aeg\": \"14.03.2024\" ei ole kuupäev");
  EXPECT_THROW_MSG(ReadIn("Col1=Aeg Date", "Aeg\r\n32.13.2024\r\n"), EConvertError,
                   "Rida 2, veerg \"Aeg\": \"32.13.2024\" ei ole kuupäev");
  // A whole-number column judges the spelling and not the value: "1.0" is refused although it
  // equals 1.
  EXPECT_THROW_MSG(ReadIn("Col1=Arv Long", "Arv\r\n1.0\r\n"), EConvertError,
                   "Rida 2, veerg \"Arv\": \"1.0\" ei ole täisarv");
}

// The data file is valid in each case, so the error can come only from the schema line. Messages
// quote the line as written, and keep a known but unsupported setting ("ei ole toetatud") apart
// from a malformed line ("vigane rida").
TEST(TextSource, SchemaLinesRefused) {
  const struct {
    const char* schema;
    const char* message;
  } cases[] = {
      {"Format=FixedLength", "schema.ini: Format=FixedLength ei ole toetatud"},
      {"Format=Delimited(;;)", "schema.ini: vigane rida: Format=Delimited(;;)"},
      {"CharacterSet=OEM", "schema.ini: CharacterSet=OEM ei ole toetatud"},
      {"ColNameHeader=jah", "schema.ini: vigane rida: ColNameHeader=jah"},
      {"Col1=Nimi Varchar", "schema.ini: tundmatu veeru tüüp \"Varchar\": Col1=Nimi Varchar"},
      {"Col1=Nimi", "schema.ini: vigane rida: Col1=Nimi"},
      {"Col0=Nimi Text", "schema.ini: vigane rida: Col0=Nimi Text"},
      {"DecimalSymbol=,.", "schema.ini: vigane rida: DecimalSymbol=,."},
      {"CurrencySymbol=€", "schema.ini: vigane rida: CurrencySymbol=€"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.schema);
    EXPECT_THROW_MSG(ReadIn(QString::fromUtf8(c.schema), "a\r\n1\r\n"), EImportSourceError, c.message);
  }
}

TEST(TextSource, DelimitedTextRules) {
  // Quoted fields hold the delimiter, line breaks and doubled quotes; rows end with CR LF,
  // LF or CR; empty lines are skipped; a short row reads empty values; an empty field is empty.
  const QByteArray file =
      "Nimi,Märkus,Kood\r\n"
      "\"a,b\",\"rida 1\r\nrida 2\",\"ta ütles \"\"tere\"\"\"\r\n"
      "\r\n"
      "lühike\n"
      "x,,\"\"\r"
      "y,\"\",z";
  // With no schema.ini the file is read as UTF-8 because its bytes are valid UTF-8. A quoted empty
  // field (`""`) and a field with nothing between the commas both come out as "<empty>"; the
  // quotes do not make an empty text.
  const TImportTable table = ReadIn(QString(), file);
  EXPECT_EQ(Cells(table), (QList<QStringList>{{"Nimi", QString::fromUtf8("Märkus"), "Kood"},
                                              {"a,b", "rida 1\r\nrida 2", QString::fromUtf8("ta ütles \"tere\"")},
                                              {QString::fromUtf8("lühike"), "<empty>", "<empty>"},
                                              {"x", "<empty>", "<empty>"},
                                              {"y", "<empty>", "z"}}));
  // Rows know their first line (the quoted line break counts).
  EXPECT_EQ(table.RowLine(0), 2);
  EXPECT_EQ(table.RowLine(1), 5);
  EXPECT_EQ(table.RowLine(3), 7);

  // Too few fields are filled with empty values, but too many are an error once the header has
  // fixed the column count. Without a header, as in the last check below, the same extra field
  // widens the table instead.
  EXPECT_THROW_MSG(ReadIn(QString(), "a,b\r\n1,2\r\n1,2,3\r\n"), EImportSourceError, "Rida 3: 3 välja, veerge on 2");
  // An unclosed quote swallows the rest of the file, so the message gives the line where its row
  // began and not the line where the text ran out.
  EXPECT_THROW_MSG(ReadIn(QString(), "a\r\n\"lahti\r\n"), EImportSourceError, "Rida 2: jutumärgid jäid sulgemata");
  // Without a header and ColN the widest row gives the columns.
  EXPECT_EQ(Cells(ReadIn("ColNameHeader=False", "1\r\n1,2\r\n")),
            (QList<QStringList>{{"F1", "F2"}, {"1", "<empty>"}, {"1", "2"}}));
}

// A file of several blocks of rows (quoted line breaks, doubled and trailing quotes, typed
// and empty fields, rows short of their last field, blank lines) read in any order, with
// the query's columns: each row its values and its first line.
TEST(TextSource, RowsOfManyBlocksInAnyOrder) {
  // What a row should read back as: the unquoted text, the last field, and the line of the file on
  // which the row starts.
  struct TRow {
    QString tekst, muu;
    int line;
  };
  std::vector<TRow> rows;
  QByteArray file = "Nr,Tekst,Muu\r\n";
  int line = 2;
  for (int i = 0; i < 200; ++i) {
    // The row takes `line` before a quoted break moves it on, so it keeps its first line.
    // Multiples of 7 have an empty last field; those that are also multiples of 14 leave out the
    // comma too. Row 7 thus ends in a comma and row 14 is a field short, and both must read Empty.
    TRow row{QStringLiteral("t%1").arg(i), i % 7 == 0 ? QString() : QStringLiteral("m%1").arg(i), line};
    QString tekst = row.tekst;
    if (i % 10 == 3) {
      // The expected text has single quotes, the file has them doubled, and the last one stands
      // right before the closing quote. A reader that took the first `"` of `"""` as the end would
      // cut the value short.
      row.tekst = QStringLiteral("rida\nkaks \"%1\"").arg(i);
      tekst = QStringLiteral("\"rida\nkaks \"\"%1\"\"\"").arg(i);
      ++line;
    } else if (i % 10 == 5) {
      // Text after a closing quote is joined to the quoted part: `"a"b5` reads as ab5.
      row.tekst = QStringLiteral("ab%1").arg(i);
      tekst = QStringLiteral("\"a\"b%1").arg(i);
    }
    // Every 14th row ends before its last field.
    const QString muu = i % 14 == 0 ? QString() : u',' + row.muu;
    file += (QString::number(i) + u',' + tekst + muu + QStringLiteral("\r\n")).toUtf8();
    ++line;
    if (i % 50 == 49) {
      file += "\r\n";
      ++line;
    }
    rows.push_back(row);
  }
  // The query changes the order of the columns, so the typed `Nr` sits at index 1 under its alias,
  // and the values have to follow the query's order and not the file's.
  const TImportTable table = ReadIn("Col1=Nr Integer", file, "SELECT Muu, Nr AS n, Tekst FROM in.csv");
  ASSERT_EQ(table.RowCount(), 200);
  EXPECT_EQ(table.ColumnNames(), (QStringList{"Muu", "n", "Tekst"}));
  // The order jumps back and forth, so a reader that can only move forward fails. It takes
  // neighbours on both sides of 64 and 128, and rows with a quoted break (3, 63, 193), text after
  // a quote (65) and a missing last field (0).
  for (int r : {199, 0, 64, 63, 128, 127, 1, 198, 65, 3, 193}) {
    SCOPED_TRACE(r);
    EXPECT_EQ(table.RowLine(r), rows[r].line);
    EXPECT_EQ(table.Value(r, 0).Kind, rows[r].muu.isEmpty() ? TImportValueKind::Empty : TImportValueKind::Text);
    EXPECT_EQ(table.Value(r, 0).Text, rows[r].muu);
    EXPECT_EQ(table.Value(r, 1).Kind, TImportValueKind::Integer);
    EXPECT_EQ(table.Value(r, 1).Number, r);
    EXPECT_EQ(table.Value(r, 2).Text, rows[r].tekst);
    // A column past the end reads as Empty, while a row past the end throws, as the check after
    // the loop shows.
    EXPECT_EQ(table.Value(r, 3).Kind, TImportValueKind::Empty);
  }
  EXPECT_THROW((void)table.Value(200, 0), std::out_of_range);
  TImportDataSet data(table);
  int r = 0;
  for (data.First(); !data.Eof(); data.Next(), ++r) {
    EXPECT_EQ(data.Field(1).AsInteger(), r);
    EXPECT_EQ(data.Field(2).AsString(), rows[r].tekst);
  }
  EXPECT_EQ(r, 200);
}

// Errors of the file's form are raised wherever they are; then the first row that does
// not fit its columns.
TEST(TextSource, FormErrorsBeforeRowsThatDoNotFit) {
  QByteArray many = "Arv,Tekst\r\n";
  for (int i = 0; i < 150; ++i) many += QByteArray::number(i) + ",x\r\n";
  const struct {
    const char* name;
    QByteArray file;
    const char* message;
  } cases[] = {
      {"an open quote after a value that does not convert", "Arv,Tekst\r\nx,1\r\n" + many.mid(11) + "1,\"lahti\r\n",
       "Rida 153: jutumärgid jäid sulgemata"},
      {"a long field after a row of too many fields",
       "Arv,Tekst\r\n1,2,3\r\n" + many.mid(11) + "1," + QByteArray(1024 * 1024 + 1, 'y') + "\r\n",
       "Rida 153: väli on pikem kui 1 MiB"},
      {"a value that does not convert before a row of too many fields", many + "x,1\r\n1,2,3\r\n",
       "Rida 152, veerg \"Arv\": \"x\" ei ole täisarv"},
      {"a row of too many fields before a value that does not convert", many + "1,2,3\r\nx,1\r\n",
       "Rida 152: 3 välja, veerge on 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases end in different exception types, a conversion error or a source error, so the
    // common base is caught and the text alone decides which error came first.
    try {
      ReadIn("Col1=Arv Integer", c.file);
      ADD_FAILURE() << "no error";
    } catch (const vix::Exception& e) {
      EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
    }
  }
}

TEST(TextSource, Limits) {
  const QByteArray longField = "a\r\n" + QByteArray(1024 * 1024 + 1, 'x') + "\r\n";
  EXPECT_THROW_MSG(ReadIn(QString(), longField), EImportSourceError, "Rida 2: väli on pikem kui 1 MiB");
  // "a" and 4096 times ",a" make 4097 columns, one over the limit, just as the long field is one
  // byte over 1 MiB.
  QByteArray wide = "a";
  for (int i = 0; i < 4096; ++i) wide += ",a";
  EXPECT_THROW_MSG(ReadIn(QString(), wide), EImportSourceError, "Rida 1: rohkem kui 4096 veergu");
  // A file over 256 MiB is refused before it is read (a sparse file).
  TempDir dir;
  QFile big(WriteFile(dir.path(), "suur.csv", "a\r\n"));
  // This must be an assertion: if the file could not be grown it would stay a tiny valid one, and
  // the size check below would fail for the wrong reason.
  ASSERT_TRUE(big.resize(kImportFileMaxBytes + 1));
  EXPECT_THROW_MSG(ReadTextSource(dir.path(), "SELECT * FROM suur.csv"), EImportSourceError,
                   "Fail \"suur.csv\" on suurem kui 256 MiB");
}

TEST(TextSource, QueryForms) {
  const struct {
    const char* sql;
    const char* parsed;  // "*" or the columns "name>alias", then "@" and the table
  } accepted[] = {
      {"SELECT * FROM in.csv", "*@in.csv"},
      {"  select *\r\nfrom [in.csv] ; ", "*@in.csv"},
      {"SELECT Nimi, Kood AS k, [Ameti struktuur] s FROM \"in#csv\"", "Nimi>,Kood>k,Ameti struktuur>s@in.csv"},
      {"Select `a b` as \"c d\" From `x y#txt`;", "a b>c d@x y.txt"},
  };
  for (const auto& c : accepted) {
    SCOPED_TRACE(c.sql);
    // The parsed query is flattened to one string for comparing: "Nimi>" is a column without an
    // alias, "Kood>k" one with it. A `#` in the table name becomes a dot, so `in#csv` means
    // in.csv.
    const TTextQuery q = ParseTextQuery(QString::fromUtf8(c.sql));
    QStringList columns;
    for (const auto& column : q.Columns) columns << column.Name + u'>' + column.Alias;
    EXPECT_EQ((q.AllColumns ? QStringLiteral("*") : columns.join(u',')) + u'@' + q.Table, QString::fromUtf8(c.parsed));
  }
  // All of these share one message that ends with the query as given. The list fixes how narrow
  // the grammar is: no WHERE, no second statement, no `*` mixed with columns, no empty name, no AS
  // without an alias.
  for (const char* sql :
       {"", "SELECT", "SELECT * in.csv", "SELECT FROM in.csv", "SELECT a, FROM in.csv", "SELECT *, a FROM in.csv",
        "SELECT * FROM a b", "SELECT * FROM in.csv; SELECT 1", "DELETE FROM in.csv", "SELECT * FROM []",
        "SELECT a AS FROM in.csv", "SELECT * FROM in.csv WHERE 1=1"}) {
    SCOPED_TRACE(sql);
    EXPECT_THROW_MSG(
        ParseTextQuery(QString::fromUtf8(sql)), EImportSourceError,
        QStringLiteral("Tekstifaili päring peab olema kujul SELECT * | veerud FROM fail: ") + QString::fromUtf8(sql));
  }
}

TEST(TextSource, TablesOutsideTheFolderAreRefusedBeforeAnyFileIsRead) {
  TempDir dir;
  const QString folder = dir.path() + "/andmed";
  // A schema.ini that would fail if it were read, and a file one folder up.
  WriteFile(folder, "schema.ini", "[x.csv]\r\nFormat=FixedLength\r\n");
  // This file exists at `../x.csv` as seen from `folder`, so the refusal of that name cannot be
  // mistaken for a missing file.
  WriteFile(dir.path(), "x.csv", "a\r\n1\r\n");
  for (const char* table : {"../x.csv", "/etc/passwd", "a/b.csv", "C:\\x.csv", "[..]", "\"##\"", "\"..\\x.csv\""}) {
    SCOPED_TRACE(table);
    const QString sql = QStringLiteral("SELECT * FROM ") + QString::fromUtf8(table);
    // Such names still parse; the folder rule belongs to ReadTextSource. It has to look at the
    // parsed name and not the raw one, because `"##"` turns into `..` only when `#` becomes a dot.
    const TTextQuery q = ParseTextQuery(sql);
    EXPECT_THROW_MSG(ReadTextSource(folder, sql), EImportSourceError,
                     QStringLiteral("Tabel \"%1\" peab olema faili nimi andmekaustas").arg(q.Table));
  }
}

TEST(TextSource, FilesAndColumnsOfTheQuery) {
  TempDir dir;
  WriteFile(dir.path(), "Ametid.CSV", "Nimi,Kood,Muu\r\nJuht,J,1\r\n");
  // The file and the columns are found without regard to case; columns in the query's order.
  EXPECT_EQ(Cells(ReadTextSource(dir.path(), "SELECT kood AS k, NIMI FROM ametid.csv")),
            (QList<QStringList>{{"k", "NIMI"}, {"J", "Juht"}}));
  // Messages quote the file as the query spells it, not as it is named on disk. Column names work
  // alike: without an alias the table shows the query's NIMI and not the header's Nimi.
  EXPECT_THROW_MSG(ReadTextSource(dir.path(), "SELECT Puudub FROM ametid.csv"), EImportSourceError,
                   "Veergu \"Puudub\" ei ole failis \"ametid.csv\"");
  EXPECT_THROW_MSG(ReadTextSource(dir.path(), "SELECT * FROM muu.csv"), EImportSourceError,
                   QStringLiteral("Faili \"muu.csv\" ei leitud kaustast \"%1\"").arg(dir.path()));
}

TEST(TextSource, FieldConversions) {
  TImportTable table({"v"}, TImportFormat{});
  for (const char* text : {"14.03.2024", "4.3.2024 8:05", "2024-03-14 08:30:15", "2024-03-14T08:30", "30.12.1899", "12",
                           "1,5", "1.5", "-0,00005", "32.13.2024", "14.03.24", "abc"})
    table.AddRow(table.RowCount() + 2, {TImportValue{TImportValueKind::Text, QString::fromUtf8(text), 0, 0}});
  TImportDataSet data(std::move(table));
  // The reference is taken once and follows the data set: after each Next() the same `f` reads the
  // new row. The set already stands on the first row, without a call to First().
  const TImportField& f = data.Field(0);
  using vix::lib::EncodeDateTime;
  using vix::test::Day;
  const double dates[] = {double(Day(2024, 3, 14)), EncodeDateTime(Day(2024, 3, 4), 8, 5),
                          EncodeDateTime(Day(2024, 3, 14), 8, 30, 15), EncodeDateTime(Day(2024, 3, 14), 8, 30), 0};
  // Five steps leave the cursor on "12". The fifth date, 30.12.1899, is day 0 of the date
  // numbering, hence the 0 in the table.
  for (int row = 0; row < 5; ++row, data.Next()) EXPECT_DOUBLE_EQ(f.AsDateTime(), dates[row]) << row;
  EXPECT_EQ(f.AsInteger(), 12);
  EXPECT_EQ(f.AsCurrency().raw, 120000);
  data.Next();
  EXPECT_EQ(f.AsCurrency().raw, 15000);
  // A failed conversion does not move the cursor or spoil the row: "1,5" has just been read as
  // currency, and is refused only as a whole number.
  EXPECT_THROW_MSG(f.AsInteger(), EConvertError, "Rida 8, veerg \"v\": \"1,5\" ei ole täisarv");
  data.Next();
  // A text field takes both a comma and a point as decimal sign, unlike a typed column, where
  // DecimalSymbol=, refuses "1.5".
  EXPECT_EQ(f.AsCurrency().raw, 15000);
  data.Next();
  EXPECT_EQ(f.AsCurrency().raw, 0);  // -0.00005 to even
  data.Next();
  EXPECT_THROW_MSG(f.AsDateTime(), EConvertError, "Rida 11, veerg \"v\": \"32.13.2024\" ei ole kuupäev");
  data.Next();
  EXPECT_THROW_MSG(f.AsDateTime(), EConvertError, "Rida 12, veerg \"v\": \"14.03.24\" ei ole kuupäev");
  data.Next();
  EXPECT_THROW_MSG(f.AsCurrency(), EConvertError, "Rida 13, veerg \"v\": \"abc\" ei ole arv");
  data.Next();
  EXPECT_TRUE(data.Eof());
  // Past the last row the field reads as null.
  EXPECT_TRUE(f.IsNull());
}

TEST(ImportDriver, PairsAndProviders) {
  const struct {
    const char* driver;
    TImportDriver::TProvider provider;
    const char* dataSource;
  } cases[] = {
      {"", TImportDriver::TProvider::Text, ""},
      {"Data Source=C:\\andmed", TImportDriver::TProvider::Text, "C:\\andmed"},
      {"provider = text ; DATA SOURCE = \"a;b\" ; Extended Properties=x", TImportDriver::TProvider::Text, "a;b"},
      {"Provider=DATABASE", TImportDriver::TProvider::Database, ""},
      // A text without pairs is the folder itself.
      {"/home/kasutaja/andmed", TImportDriver::TProvider::Text, "/home/kasutaja/andmed"},
      {" \"C:\\andmed;vana\" ", TImportDriver::TProvider::Text, "C:\\andmed;vana"},
      {"andmed", TImportDriver::TProvider::Text, "andmed"},
      {"Provider=Text;", TImportDriver::TProvider::Text, ""},
  };
  // Keys and provider names ignore case and surrounding blanks, a quoted value may hold a `;`, and
  // a missing provider means Text.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.driver);
    const TImportDriver d = ParseImportDriver(QString::fromUtf8(c.driver));
    EXPECT_EQ(d.Provider, c.provider);
    EXPECT_EQ(d.DataSource, QString::fromUtf8(c.dataSource));
  }
  EXPECT_THROW_MSG(ParseImportDriver("Provider=Microsoft.ACE.OLEDB.12.0;Data Source=x.xlsx"), EImportSourceError,
                   "Andmeallikas \"Microsoft.ACE.OLEDB.12.0\" ei ole toetatud");
  // A bare path is accepted only as the whole text. Once there is a name=value pair, a part
  // without `=` is refused and not taken for the folder.
  EXPECT_THROW_MSG(ParseImportDriver("Provider=Text; /home/kasutaja/andmed ;"), EImportSourceError,
                   "Andmeallika kirjelduse osa \"/home/kasutaja/andmed\" ei ole kujul nimi=väärtus. Andmeallikaks "
                   "sobib tekstifailide kaust, \"Provider=Text;Data Source=<kaust>\" või \"Provider=Database\".");
  // A relative path is joined to the second argument with backslashes turned into slashes; an
  // absolute one ignores it and has its `..` resolved; an empty one gives the base folder itself.
  EXPECT_EQ(ResolveImportPath("andmed\\sisse", "/tmp/seadistus"), "/tmp/seadistus/andmed/sisse");
  EXPECT_EQ(ResolveImportPath("/x/../y", "/tmp"), "/y");
  EXPECT_EQ(ResolveImportPath("", "/tmp/a"), "/tmp/a");
}

TEST(DatabaseSource, EveryColumnType) {
  Session s;
  // The comments ahead of SELECT and the closing semicolon belong to the check: the test for the
  // first word has to see past both kinds of comment.
  const TImportTable table =
      ReadDatabaseSource(s.dm->GetDatabase(), "/* kõik */ -- tüübid\n SELECT * FROM T_ImportTypes ORDER BY ID;");
  EXPECT_EQ(table.ColumnNames(),
            (QStringList{"ID", "C", "V", "B", "S", "I", "L", "N", "N6", "F", "D", "DT", "TS", "BIN"}));
  ASSERT_EQ(table.RowCount(), 2);
  const auto kind = [&](int c) { return table.Value(0, c).Kind; };
  // Trailing blanks are kept; the source does not trim text.
  EXPECT_EQ(table.Value(0, 1).Text, "ab  ");
  EXPECT_EQ(table.Value(0, 2).Text, QString::fromUtf8("Õun"));
  EXPECT_EQ(table.Value(0, 3).Text, "pikk tekst");
  for (int c : {1, 2, 3}) EXPECT_EQ(kind(c), TImportValueKind::Text);
  for (int c : {4, 5, 6}) EXPECT_EQ(kind(c), TImportValueKind::Integer);
  EXPECT_EQ(table.Value(0, 4).Number, -3);
  EXPECT_EQ(table.Value(0, 6).Number, 9000000000);
  for (int c : {7, 8, 9, 10}) EXPECT_EQ(kind(c), TImportValueKind::Currency);
  EXPECT_EQ(table.Value(0, 7).Number, 1234500);
  // 1.234450 is 12344.5 ten-thousandths; rounding halves up would give 12345.
  EXPECT_EQ(table.Value(0, 8).Number, 12344);  // 1.234450 to four decimals, half to even
  EXPECT_EQ(table.Value(0, 9).Number, 5000);
  EXPECT_EQ(table.Value(0, 10).Number, 10312);  // 1.03125 (exact as a double), half to even
  EXPECT_EQ(table.Value(0, 7).Text, "123,45");
  EXPECT_EQ(kind(11), TImportValueKind::DateTime);
  EXPECT_DOUBLE_EQ(table.Value(0, 11).DateTime, vix::test::Day(2024, 3, 14));
  EXPECT_EQ(table.Value(0, 11).Text, "14.03.2024");
  EXPECT_EQ(table.Value(0, 12).Text, "14.03.2024 08:30:15");
  EXPECT_EQ(kind(13), TImportValueKind::Empty);
  for (int c = 1; c < table.ColumnCount(); ++c) EXPECT_EQ(table.Value(1, c).Kind, TImportValueKind::Empty) << c;

  // A binary column with a value cannot be imported; only a SELECT runs, read-only.
  Db().execute("UPDATE T_ImportTypes SET BIN = X'00FF' WHERE ID = 2");
  // The refusal depends on the value and not on the column: the same column read as Empty above
  // while it was null.
  EXPECT_THROW_MSG(ReadDatabaseSource(s.dm->GetDatabase(), "SELECT BIN FROM T_ImportTypes WHERE ID = 2"),
                   EImportSourceError, "Veergu \"BIN\" ei saa importida (binaarandmed)");
  Db().execute("UPDATE T_ImportTypes SET BIN = NULL");
  // The word SELECT inside a comment does not count, and neither does a longer word that starts
  // with it. A WITH query is refused too, although it only reads.
  for (const char* sql : {"DELETE FROM T_ImportTypes", "  -- SELECT\nUPDATE T_ImportTypes SET ID = 3", "SELECTED",
                          "WITH x AS (SELECT 1 FROM RDB$DATABASE) SELECT * FROM x"}) {
    SCOPED_TRACE(sql);
    EXPECT_THROW_MSG(ReadDatabaseSource(s.dm->GetDatabase(), QString::fromUtf8(sql)), EImportSourceError,
                     "Andmebaasi päring peab algama sõnaga SELECT");
  }
  // The row count shows that the refused DELETE did not run.
  EXPECT_EQ(Db().queryInt("SELECT COUNT(*) FROM T_ImportTypes"), 2);
  // A second statement after the SELECT does not prepare.
  EXPECT_THROW(ReadDatabaseSource(s.dm->GetDatabase(), "SELECT * FROM T_ImportTypes; DELETE FROM T_ImportTypes"),
               vix::fb::Error);
  EXPECT_EQ(Db().queryInt("SELECT COUNT(*) FROM T_ImportTypes"), 2);
}

// A read-only transaction still lets a SELECT advance a sequence or set a context variable
// of the attachment: an import refuses each form before it runs (the persons' own key
// among them, which one such import once moved back), and the statements that only show
// the same words import.
TEST(DatabaseSource, NeitherSequencesNorContextVariables) {
  Session s;
  vix::fb::Attachment& db = s.dm->GetDatabase();
  TempDir dir;
  // Runs a whole import from a setup file, collecting its error lines and returning its result
  // code. The SQL goes in as one `SQL=` line, so a statement with a line break cannot pass through
  // here.
  const auto run = [&](const QString& sql, QStringList& errors) {
    const QString file =
        WriteFile(dir.path(), "baas.ini",
                  ("[DataSource]\r\nobj=ioAmet\r\ndriver=Provider=Database\r\nSQL=" + sql + "\r\n").toUtf8());
    return RunImportSetupFile(file, s.dm, {[&](const QString& line) { errors << line; }, {}});
  };
  // GEN_ID with a step of 0 reads a sequence without moving it, so taking this snapshot does not
  // disturb what it measures.
  const auto sequences = [] {
    return Db().queryText("SELECT GEN_ID(GEN_SYS_USER, 0) || '|' || GEN_ID(GEN_TAB_ISIK, 0) FROM RDB$DATABASE");
  };
  const QString before = sequences();
  QStringList refused;
  for (const char* sql : vix::test::kStateChangingSelects) refused << QString::fromUtf8(sql);
  // The step is 799 minus the current value, so the sequence would land on 799 from wherever it
  // stood: from 1000 the step would be -201.
  refused << "SELECT 'S' || GEN_ID(GEN_TAB_ISIK, 799 - GEN_ID(GEN_TAB_ISIK, 0)) AS \"Ameti nimi\" FROM RDB$DATABASE";
  const QString readOnly = QString::fromUtf8("Andmebaasi päring tohib andmebaasi ainult lugeda");
  for (const QString& sql : refused) {
    SCOPED_TRACE(sql.toStdString());
    if (sql.contains(u'\n')) {  // a setup file's SQL is one line: the wizard's road
      EXPECT_THROW_MSG(OpenImportSource("Provider=Database", sql, dir.path(), &db), EImportSourceError, readOnly);
      continue;
    }
    QStringList errors;
    EXPECT_EQ(run(sql, errors), kImportError);
    const QString notSelect = QString::fromUtf8("Andmebaasi päring peab algama sõnaga SELECT");
    // Statements that begin with "execute" fail the earlier test for the word SELECT and so carry
    // the other message.
    EXPECT_EQ(errors, QStringList{"EImportSourceError: " + (sql.startsWith("execute") ? notSelect : readOnly)});
  }
  // Sequences stand outside transactions and a rollback does not restore them, so they are
  // compared directly.
  EXPECT_EQ(sequences(), before);
  vix::fb::Transaction tr(db, vix::fb::TrMode::ReadOnly);
  // Session context variables belong to the attachment, so this has to read through `db`, the one
  // the imports used; another connection would not see a change.
  vix::fb::Statement context(tr, QString::fromLatin1(vix::test::kContextNow));
  ASSERT_TRUE(context.fetch());
  EXPECT_EQ(context.asText(0), "-");
  context.close();
  tr.commit();
  // The other half of the rule: statements that merely contain the suspicious words must import
  // without an error line, which keeps the check from growing too broad.
  for (const char* sql : vix::test::kReadingSelects) {
    SCOPED_TRACE(sql);
    QStringList errors;
    EXPECT_EQ(run(QString::fromUtf8(sql), errors), kImportDone);
    EXPECT_EQ(errors, QStringList());
  }
  EXPECT_EQ(sequences(), before);
}

}  // namespace
}  // namespace qor::test
