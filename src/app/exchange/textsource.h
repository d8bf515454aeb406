#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "exchange/importtable.h"
#include "lib/initext.h"

// The text source: delimited text files of a data folder, described by the folder's
// schema.ini (the subset documented in docs/import-sources.md) and read by a query
// "SELECT * | columns FROM file".
namespace qor {

// Limits of a text file: bytes per file, columns, characters per field.
inline constexpr qint64 kImportFileMaxBytes = qint64{256} * 1024 * 1024;
inline constexpr int kImportMaxColumns = 4096;
inline constexpr int kImportFieldMaxChars = 1024 * 1024;

// One ColN entry of schema.ini.
struct TTextColumnDef {
  QString Name;
  TImportValueKind Type = TImportValueKind::Text;  // Text, Integer, Currency or DateTime
};

// What schema.ini says of one file; the defaults without a section.
struct TTextFileSchema {
  bool ColNameHeader = true;
  QChar Delimiter = u',';
  QChar TextDelimiter = u'"';  // null: none
  int CodePage = 0;            // 0: by byte-order mark, else UTF-8 when valid, else 1252
  TImportFormat Format;
  std::map<int, TTextColumnDef> Columns;  // by N, from 1
};

// The rules schema.ini is read with (values as written, trimmed; decoded by byte-order
// mark, else UTF-8 when valid, else 1252; the first of repeated sections counts).
inline constexpr vix::lib::TIniRules SchemaIniRules{false, false, true, true, false};

// The schema of `fileName` (its section, found without regard to case). A key the subset
// does not take or a value it refuses raises EImportSourceError naming the line
// ("schema.ini: Format=FixedLength ei ole toetatud", "schema.ini: CharacterSet=<v> ei ole
// toetatud", "schema.ini: vigane rida: <key>=<value>").
TTextFileSchema ReadTextFileSchema(const vix::lib::TIniText& schemaIni, const QString& fileName);

// Reads a delimited file and checks every row. `fileName` names it in messages. Refuses
// (EImportSourceError) a file over kImportFileMaxBytes, a row of more fields than columns
// ("Rida " + line + ": " + count + " välja, veerge on " + columns), more than
// kImportMaxColumns columns, a field over kImportFieldMaxChars characters, a text delimiter
// left open; a typed column's field that does not convert raises vix::lib::EConvertError
// "Rida ..., veerg ...". The form's errors come first wherever they are in the file, then
// the first row that does not fit its columns. The table keeps the file's text (one copy,
// UTF-16) and the place of every 64th row, and makes a block of rows into values when one
// of its rows is asked for, so that its memory follows the file's size, not its count of
// fields.
TImportTable ReadDelimitedText(const QByteArray& bytes, const TTextFileSchema& schema, const QString& fileName);

// A query of the text source: every column or the listed ones, each with its result name.
struct TTextQuery {
  struct TColumn {
    QString Name;
    QString Alias;  // empty: the column's name
  };
  bool AllColumns = false;
  std::vector<TColumn> Columns;
  QString Table;  // "#" read as "."
};

// Parses "SELECT * | column [[AS] alias] {, column [[AS] alias]} FROM table [;]" (keywords
// without regard to case; names plain, in [brackets], "double quotes" or `backquotes`).
// Anything else raises EImportSourceError "Tekstifaili päring peab olema kujul SELECT * |
// veerud FROM fail: " + sql.
TTextQuery ParseTextQuery(const QString& sql);

// Raises EImportSourceError "Tabel \"" + table + "\" peab olema faili nimi andmekaustas"
// for a name that could reach outside its folder: empty, "." or "..", holding a path
// separator, a drive (":") or a NUL.
void CheckTableName(const QString& table);

// The file `name` in `folder`: the exact name, else the one entry of the folder whose name
// equals it without regard to case; empty when there is none.
QString FindFileInFolder(const QString& folder, const QString& name);

// A file of a data folder as the text source finds it: the exact name, else one equal to it
// without regard to case (FindFileInFolder); else the path it gets when it is made.
struct TFolderFile {
  QString Path;
  bool Exists = false;
};

// schema.ini of `folder`, which the text source reads and WriteSchemaIni writes.
TFolderFile SchemaIniOfFolder(const QString& folder);

// The files the text source reads for the query `sql` in `folder`: schema.ini of the folder
// and the query's table. The query is parsed and its table checked first, raising as
// ParseTextQuery and CheckTableName do.
struct TTextSourceFiles {
  TTextQuery Query;
  TFolderFile SchemaIni;
  TFolderFile Data;
};
TTextSourceFiles TextSourceFiles(const QString& folder, const QString& sql);

// The text source end to end: the files found (TextSourceFiles), schema.ini read, the
// file read as ReadDelimitedText reads it (a chunk of its bytes at a time beside the
// text), the query's columns picked ("Veergu \"" + name + "\" ei ole failis
// \"" + file + "\"") and named. A missing file raises "Faili \"" + name + "\" ei leitud
// kaustast \"" + folder + "\"".
TImportTable ReadTextSource(const QString& folder, const QString& sql);

}  // namespace qor
