#include "exchange/textsource.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <exception>

#include "lib/codepage.h"
#include "lib/errors.h"

namespace qor {

namespace {

// -- schema.ini -------------------------------------------------------------------------------

[[noreturn]] void BadLine(const QString& key, const QString& value) {
  throw EImportSourceError(QStringLiteral("schema.ini: vigane rida: %1=%2").arg(key, value));
}

std::optional<TImportValueKind> ColumnType(const QString& word) {
  static const QHash<QString, TImportValueKind> types{
      {QStringLiteral("text"), TImportValueKind::Text},
      {QStringLiteral("char"), TImportValueKind::Text},
      {QStringLiteral("memo"), TImportValueKind::Text},
      {QStringLiteral("longchar"), TImportValueKind::Text},
      {QStringLiteral("integer"), TImportValueKind::Integer},
      {QStringLiteral("short"), TImportValueKind::Integer},
      {QStringLiteral("long"), TImportValueKind::Integer},
      {QStringLiteral("byte"), TImportValueKind::Integer},
      {QStringLiteral("bit"), TImportValueKind::Integer},
      {QStringLiteral("currency"), TImportValueKind::Currency},
      {QStringLiteral("decimal"), TImportValueKind::Currency},
      {QStringLiteral("numeric"), TImportValueKind::Currency},
      {QStringLiteral("float"), TImportValueKind::Currency},
      {QStringLiteral("double"), TImportValueKind::Currency},
      {QStringLiteral("single"), TImportValueKind::Currency},
      {QStringLiteral("date"), TImportValueKind::DateTime},
      {QStringLiteral("datetime"), TImportValueKind::DateTime},
  };
  const auto found = types.constFind(word.toLower());
  if (found == types.constEnd()) return std::nullopt;
  return *found;
}

// "name type [Width n]", the name plain or in double quotes.
TTextColumnDef ReadColumnDef(const QString& key, const QString& value) {
  QStringView rest = TrimBlanks(value);
  TTextColumnDef def;
  if (rest.startsWith(u'"')) {
    const qsizetype close = rest.indexOf(u'"', 1);
    if (close < 0) BadLine(key, value);
    def.Name = rest.mid(1, close - 1).toString();
    rest = rest.mid(close + 1);
  } else {
    qsizetype end = 0;
    while (end < rest.size() && rest[end].unicode() > 0x20) ++end;
    def.Name = rest.left(end).toString();
    rest = rest.mid(end);
  }
  const QStringList words = rest.toString().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  if (TrimBlanks(def.Name).isEmpty() || words.isEmpty()) BadLine(key, value);
  const auto type = ColumnType(words[0]);
  if (!type)
    throw EImportSourceError(QStringLiteral("schema.ini: tundmatu veeru tüüp \"%1\": %2=%3").arg(words[0], key, value));
  def.Type = *type;
  if (words.size() == 1) return def;
  bool ok = false;
  if (words.size() == 3 && words[1].compare(QLatin1String("Width"), Qt::CaseInsensitive) == 0 &&
      (words[2].toInt(&ok), ok))
    return def;
  BadLine(key, value);
}

QChar OneCharacter(const QString& key, const QString& value) {
  if (value.size() != 1) BadLine(key, value);
  return value[0];
}

// -- Files ------------------------------------------------------------------------------------

// One row of a file: its first line and its fields, each a view of the file's text or of a
// text the reader made for it.
struct TRawRow {
  int Line = 0;
  std::vector<QStringView> Fields;
};

// Reads the rows of a delimited text from a row's start on, given the line it is on.
class TDelimitedReader {
 public:
  TDelimitedReader(QStringView text, const TTextFileSchema& schema, qsizetype pos = 0, int line = 1)
      : text_(text), delimiter_(schema.Delimiter), quote_(schema.TextDelimiter), pos_(pos), line_(line) {}

  // Where the next row is read from, and its line.
  qsizetype Pos() const { return pos_; }
  int Line() const { return line_; }

  // The next row, empty lines skipped; false at the text's end. Its fields stay valid until
  // the next call.
  bool Next(TRawRow& row) {
    made_.clear();
    row.Fields.clear();
    const qsizetype n = text_.size();
    while (pos_ < n && AtLineEnd()) EndLine();
    if (pos_ >= n) return false;
    row.Line = line_;
    for (;;) {
      if (row.Fields.size() >= static_cast<size_t>(kImportMaxColumns))
        throw EImportSourceError(QStringLiteral("Rida %1: rohkem kui %2 veergu").arg(row.Line).arg(kImportMaxColumns));
      row.Fields.push_back(ReadField(row.Line));
      if (pos_ < n && text_[pos_] == delimiter_) {
        ++pos_;
        continue;
      }
      break;
    }
    if (pos_ < n) EndLine();
    return true;
  }

 private:
  bool AtLineEnd() const { return text_[pos_] == u'\r' || text_[pos_] == u'\n'; }
  bool AtFieldEnd() const { return pos_ >= text_.size() || text_[pos_] == delimiter_ || AtLineEnd(); }
  void SkipToFieldEnd() {
    while (!AtFieldEnd()) ++pos_;
  }
  void EndLine() {
    if (text_[pos_] == u'\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == u'\n') ++pos_;
    ++pos_;
    ++line_;
  }
  static void CheckLength(qsizetype length, int rowLine) {
    if (length > kImportFieldMaxChars)
      throw EImportSourceError(QStringLiteral("Rida %1: väli on pikem kui 1 MiB").arg(rowLine));
  }
  // The closing text delimiter from pos_ on, the line breaks before it counted.
  qsizetype Close(int rowLine) {
    const qsizetype close = text_.indexOf(quote_, pos_);
    if (close < 0) throw EImportSourceError(QStringLiteral("Rida %1: jutumärgid jäid sulgemata").arg(rowLine));
    for (qsizetype i = pos_; i < close; ++i)
      if (text_[i] == u'\n' || (text_[i] == u'\r' && (i + 1 >= close || text_[i + 1] != u'\n'))) ++line_;
    return close;
  }
  QStringView ReadField(int rowLine) {
    if (quote_.isNull() || AtFieldEnd() || text_[pos_] != quote_) {
      const qsizetype start = pos_;
      SkipToFieldEnd();
      CheckLength(pos_ - start, rowLine);
      return text_.mid(start, pos_ - start);
    }
    ++pos_;
    const qsizetype start = pos_;
    qsizetype close = Close(rowLine);
    CheckLength(close - start, rowLine);
    pos_ = close + 1;
    if (AtFieldEnd()) return text_.mid(start, close - start);
    // Doubled delimiters, or characters after the closing one, which are kept as they are:
    // the field is made of its parts.
    QString field = text_.mid(start, close - start).toString();
    while (pos_ < text_.size() && text_[pos_] == quote_) {
      field += quote_;
      ++pos_;
      close = Close(rowLine);
      field += text_.mid(pos_, close - pos_);
      CheckLength(field.size(), rowLine);
      pos_ = close + 1;
    }
    const qsizetype rest = pos_;
    SkipToFieldEnd();
    field += text_.mid(rest, pos_ - rest);
    CheckLength(field.size(), rowLine);
    made_.push_back(std::move(field));  // moving a QString leaves its characters where they are
    return made_.back();
  }

  QStringView text_;
  QChar delimiter_;
  QChar quote_;
  qsizetype pos_;
  int line_;
  std::vector<QString> made_;
};

// The rows of a delimited file: its text kept whole and read once when the source opens,
// where every row is checked and every 64th row's place noted; a block of rows is read
// again from its place when its values are asked for.
class TTextRows final : public TImportTable::TRowBlocks {
 public:
  TTextRows(QString text, const TTextFileSchema& schema) : text_(std::move(text)), schema_(schema) {}

  int RowCount() const override { return count_; }
  void ReadBlock(int block, const std::vector<int>& columns, std::vector<int>& lines,
                 std::vector<std::vector<TImportValue>>& rows) const override {
    const TPlace& place = places_.at(static_cast<size_t>(block));
    TDelimitedReader reader(text_, schema_, place.Pos, place.Line);
    const int count = std::min(kBlockRows, count_ - block * kBlockRows);
    lines.resize(static_cast<size_t>(count));
    rows.resize(static_cast<size_t>(count));
    TRawRow row;
    for (size_t r = 0; r < static_cast<size_t>(count) && reader.Next(row); ++r) {
      lines[r] = row.Line;
      Values(row, columns, rows[r]);
    }
  }

  const QStringList& Names() const { return names_; }

  // Reads every row once. Errors of the text's form (an unclosed text delimiter, a field
  // or a row too long) are raised where they are met; a row that does not fit its columns
  // (too many fields, a field its column's kind refuses) only once the whole text has read
  // without such errors, the first such row's.
  void Scan() {
    TDelimitedReader reader(text_, schema_);
    TRawRow row;
    bool header = schema_.ColNameHeader;
    // The columns are known after the header, or from the start with ColN lines and no
    // header; with neither, the widest row gives them at the end, and then no row has
    // too many fields and every column is text.
    bool known = !header && !schema_.Columns.empty();
    if (known) Layout(QStringList(), 0);
    std::exception_ptr refused;
    int widest = 0;
    for (;;) {
      const TPlace place{reader.Pos(), reader.Line()};
      if (!reader.Next(row)) break;
      if (header) {
        QStringList names;
        for (const QStringView field : row.Fields) names << TrimBlanks(field).toString();
        Layout(names, 0);
        header = false;
        known = true;
        continue;
      }
      if (count_ % kBlockRows == 0) places_.push_back(place);
      ++count_;
      widest = std::max(widest, static_cast<int>(row.Fields.size()));
      if (known && !refused) {
        try {
          CheckRow(row);
        } catch (...) {
          refused = std::current_exception();
        }
      }
    }
    if (!known) Layout(QStringList(), widest);
    if (types_.size() > static_cast<size_t>(kImportMaxColumns))
      throw EImportSourceError(QStringLiteral("Rida 1: rohkem kui %1 veergu").arg(kImportMaxColumns));
    if (refused) std::rethrow_exception(refused);
  }

 private:
  struct TPlace {
    qsizetype Pos;
    int Line;
  };

  // The columns: the header's names (trimmed), as many as the widest of the header, the
  // last ColN and `widest`; a ColN line names and types its column; a column without a
  // name is F and its number.
  void Layout(QStringList names, int widest) {
    int columns = std::max(static_cast<int>(names.size()), widest);
    if (!schema_.Columns.empty()) columns = std::max(columns, schema_.Columns.rbegin()->first);
    types_.assign(static_cast<size_t>(columns), TImportValueKind::Text);
    for (int c = 0; c < columns; ++c) {
      if (c >= names.size()) names << QString();
      if (const auto def = schema_.Columns.find(c + 1); def != schema_.Columns.end()) {
        names[c] = def->second.Name;
        types_[static_cast<size_t>(c)] = def->second.Type;
      }
      if (names[c].isEmpty()) names[c] = QStringLiteral("F%1").arg(c + 1);
    }
    names_ = std::move(names);
  }

  // The number or date-time of a field of a typed column; false when it is none.
  bool Convert(QStringView field, TImportValueKind type, TImportValue& v) const {
    if (type == TImportValueKind::Integer) {
      const auto n = ParseImportInteger(field);
      if (n) v.Number = *n;
      return n.has_value();
    }
    if (type == TImportValueKind::Currency) {
      const auto n = ParseImportDecimal(field, schema_.Format.DecimalSymbol);
      if (n) v.Number = n->raw;
      return n.has_value();
    }
    const auto d = ParseImportDateTime(field, schema_.Format.DateTimeFormat);
    if (d) v.DateTime = *d;
    return d.has_value();
  }
  [[noreturn]] void Refuse(const TRawRow& row, size_t column) const {
    const TImportValueKind type = types_[column];
    const char* what = type == TImportValueKind::Integer    ? "täisarv"
                       : type == TImportValueKind::Currency ? "arv"
                                                            : "kuupäev";
    throw vix::lib::EConvertError(
        QStringLiteral("Rida %1, veerg \"%2\": \"%3\" ei ole %4")
            .arg(row.Line)
            .arg(names_[static_cast<qsizetype>(column)], row.Fields[column].toString(), QString::fromUtf8(what)));
  }
  // The value of a typed column's field into `v` (its number or date-time and kind; a
  // blank field stays empty); false when the field is no value of the column's kind.
  bool ReadTyped(QStringView field, TImportValueKind type, TImportValue& v) const {
    if (TrimBlanks(field).isEmpty()) return true;
    v.Kind = type;
    return Convert(field, type, v);
  }
  void CheckRow(const TRawRow& row) const {
    if (row.Fields.size() > types_.size())
      throw EImportSourceError(
          QStringLiteral("Rida %1: %2 välja, veerge on %3").arg(row.Line).arg(row.Fields.size()).arg(types_.size()));
    for (size_t c = 0; c < row.Fields.size(); ++c) {
      TImportValue v;
      if (types_[c] != TImportValueKind::Text && !ReadTyped(row.Fields[c], types_[c], v)) Refuse(row, c);
    }
  }
  // The values of a checked row, of `columns` (none: every field): an empty text field, a
  // blank typed one and a field beyond the row are empty; a typed value keeps its field's
  // text.
  void Values(const TRawRow& row, const std::vector<int>& columns, std::vector<TImportValue>& values) const {
    const size_t count = columns.empty() ? row.Fields.size() : columns.size();
    values.clear();
    values.resize(count);
    for (size_t i = 0; i < count; ++i) {
      const size_t c = columns.empty() ? i : static_cast<size_t>(columns[i]);
      if (c >= row.Fields.size()) continue;
      const QStringView field = row.Fields[c];
      TImportValue& v = values[i];
      if (types_[c] == TImportValueKind::Text) {
        if (field.isEmpty()) continue;
        v.Kind = TImportValueKind::Text;
      } else {
        ReadTyped(field, types_[c], v);  // the row was checked when the source opened
        if (v.Kind == TImportValueKind::Empty) continue;
      }
      v.Text = field.toString();
    }
  }

  const QString text_;
  const TTextFileSchema schema_;
  QStringList names_;
  std::vector<TImportValueKind> types_;
  std::vector<TPlace> places_;  // of rows 0, 64, 128, ...
  int count_ = 0;
};

// The table of the delimited file `device` (not open yet) holds, every row checked. Refuses
// a file over kImportFileMaxBytes, named `name`, and one that does not open, by its `path`.
TImportTable TableOfFile(QIODevice& device, const QString& name, const QString& path, const TTextFileSchema& schema) {
  if (device.size() > kImportFileMaxBytes)
    throw EImportSourceError(QStringLiteral("Fail \"%1\" on suurem kui 256 MiB").arg(name));
  if (!device.open(QIODevice::ReadOnly))
    throw EImportSourceError(QStringLiteral("Faili \"%1\" ei saa lugeda: %2").arg(path, device.errorString()));
  auto rows = std::make_shared<TTextRows>(vix::lib::ReadTextDevice(device, schema.CodePage), schema);
  rows->Scan();
  return TImportTable(rows->Names(), schema.Format, rows);
}

// -- Queries ----------------------------------------------------------------------------------

struct TToken {
  enum Kind { End, Word, Name, Star, Comma, Semicolon, Bad } kind = End;
  QString text;  // Word and Name: the name; Word: plain, may be a keyword
};

class TQueryLexer {
 public:
  explicit TQueryLexer(const QString& sql) : sql_(sql) {}
  TToken Next() {
    while (pos_ < sql_.size() && sql_[pos_].unicode() <= 0x20) ++pos_;
    if (pos_ >= sql_.size()) return {TToken::End, {}};
    const QChar c = sql_[pos_];
    if (c == u'*') return ++pos_, TToken{TToken::Star, {}};
    if (c == u',') return ++pos_, TToken{TToken::Comma, {}};
    if (c == u';') return ++pos_, TToken{TToken::Semicolon, {}};
    if (c == u'[' || c == u'"' || c == u'`') {
      const QChar close = c == u'[' ? u']' : c;
      const qsizetype end = sql_.indexOf(close, pos_ + 1);
      if (end < 0 || end == pos_ + 1) return {TToken::Bad, {}};
      TToken t{TToken::Name, sql_.mid(pos_ + 1, end - pos_ - 1)};
      pos_ = end + 1;
      return t;
    }
    if (c == u']') return {TToken::Bad, {}};
    const qsizetype start = pos_;
    while (pos_ < sql_.size() && sql_[pos_].unicode() > 0x20 && !QStringView(u",;*[]\"`").contains(sql_[pos_])) ++pos_;
    return {TToken::Word, sql_.mid(start, pos_ - start)};
  }

 private:
  const QString& sql_;
  qsizetype pos_ = 0;
};

bool IsKeyword(const TToken& t, const char* word) {
  return t.kind == TToken::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}
bool IsName(const TToken& t) { return t.kind == TToken::Name || (t.kind == TToken::Word && !IsKeyword(t, "FROM")); }

// -- Folders ----------------------------------------------------------------------------------

TFolderFile FileOfFolder(const QString& folder, const QString& name) {
  const QString found = FindFileInFolder(folder, name);
  return found.isEmpty() ? TFolderFile{folder + u'/' + name, false} : TFolderFile{found, true};
}

}  // namespace

TTextFileSchema ReadTextFileSchema(const vix::lib::TIniText& schemaIni, const QString& fileName) {
  TTextFileSchema schema;
  for (const QString& key : schemaIni.Keys(fileName)) {
    const QString value = schemaIni.ReadString(fileName, key);
    const auto is = [&](const char* name) { return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    if (is("ColNameHeader")) {
      if (value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        schema.ColNameHeader = true;
      else if (value.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        schema.ColNameHeader = false;
      else
        BadLine(key, value);
    } else if (is("Format")) {
      if (value.compare(QLatin1String("CSVDelimited"), Qt::CaseInsensitive) == 0)
        schema.Delimiter = u',';
      else if (value.compare(QLatin1String("TabDelimited"), Qt::CaseInsensitive) == 0)
        schema.Delimiter = u'\t';
      else if (value.compare(QLatin1String("FixedLength"), Qt::CaseInsensitive) == 0)
        throw EImportSourceError(QStringLiteral("schema.ini: Format=FixedLength ei ole toetatud"));
      else if (value.size() == 12 && value.startsWith(QLatin1String("Delimited("), Qt::CaseInsensitive) &&
               value.endsWith(u')') && value[10] != u'\r' && value[10] != u'\n')
        schema.Delimiter = value[10];
      else
        BadLine(key, value);
    } else if (is("CharacterSet")) {
      const QString v = value.toUpper();
      if (v == QLatin1String("ANSI") || v == QLatin1String("1252"))
        schema.CodePage = vix::lib::kCpWestern;
      else if (v == QLatin1String("UTF-8") || v == QLatin1String("65001"))
        schema.CodePage = vix::lib::kCpUtf8;
      else if (v == QLatin1String("1257"))
        schema.CodePage = vix::lib::kCpBaltic;
      else if (v == QLatin1String("28603"))
        schema.CodePage = vix::lib::kCpIso885913;
      else
        throw EImportSourceError(QStringLiteral("schema.ini: CharacterSet=%1 ei ole toetatud").arg(value));
    } else if (is("TextDelimiter")) {
      schema.TextDelimiter =
          value.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0 ? QChar() : OneCharacter(key, value);
    } else if (is("DecimalSymbol")) {
      schema.Format.DecimalSymbol = OneCharacter(key, value);
    } else if (is("DateTimeFormat")) {
      if (value.isEmpty()) BadLine(key, value);
      schema.Format.DateTimeFormat = value;
    } else if (is("MaxScanRows")) {
      // Read and ignored: no type is guessed.
    } else if (key.size() > 3 && key.left(3).compare(QLatin1String("Col"), Qt::CaseInsensitive) == 0) {
      bool ok = false;
      const int n = key.mid(3).toInt(&ok);
      if (!ok || n < 1 || n > kImportMaxColumns || key[3] == u'+' || key[3] == u'0') BadLine(key, value);
      schema.Columns[n] = ReadColumnDef(key, value);
    } else {
      BadLine(key, value);
    }
  }
  if (!schema.TextDelimiter.isNull() && schema.TextDelimiter == schema.Delimiter)
    BadLine(QStringLiteral("TextDelimiter"), schema.TextDelimiter);
  return schema;
}

TImportTable ReadDelimitedText(const QByteArray& bytes, const TTextFileSchema& schema, const QString& fileName) {
  QBuffer buffer;
  buffer.setData(bytes);
  return TableOfFile(buffer, fileName, fileName, schema);
}

TTextQuery ParseTextQuery(const QString& sql) {
  const auto refuse = [&]() -> EImportSourceError {
    return EImportSourceError(QStringLiteral("Tekstifaili päring peab olema kujul SELECT * | veerud FROM fail: ") +
                              sql);
  };
  TQueryLexer lexer(sql);
  TTextQuery query;
  if (!IsKeyword(lexer.Next(), "SELECT")) throw refuse();
  TToken t = lexer.Next();
  if (t.kind == TToken::Star) {
    query.AllColumns = true;
    t = lexer.Next();
  } else {
    for (;;) {
      if (!IsName(t)) throw refuse();
      TTextQuery::TColumn column{t.text, {}};
      t = lexer.Next();
      if (IsKeyword(t, "AS")) {
        t = lexer.Next();
        if (!IsName(t)) throw refuse();
        column.Alias = t.text;
        t = lexer.Next();
      } else if (IsName(t)) {
        column.Alias = t.text;
        t = lexer.Next();
      }
      query.Columns.push_back(column);
      if (t.kind != TToken::Comma) break;
      t = lexer.Next();
    }
  }
  if (!IsKeyword(t, "FROM")) throw refuse();
  t = lexer.Next();
  if (t.kind != TToken::Name && t.kind != TToken::Word) throw refuse();
  query.Table = t.text;
  query.Table.replace(u'#', u'.');
  t = lexer.Next();
  if (t.kind == TToken::Semicolon) t = lexer.Next();
  if (t.kind != TToken::End) throw refuse();
  return query;
}

void CheckTableName(const QString& table) {
  const bool bad = TrimBlanks(table).isEmpty() || table == QLatin1String(".") || table == QLatin1String("..") ||
                   table.contains(u'/') || table.contains(u'\\') || table.contains(u':') || table.contains(QChar(0));
  if (bad) throw EImportSourceError(QStringLiteral("Tabel \"%1\" peab olema faili nimi andmekaustas").arg(table));
}

QString FindFileInFolder(const QString& folder, const QString& name) {
  const QDir dir(folder);
  if (QFileInfo(dir.filePath(name)).isFile()) return dir.filePath(name);
  const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  for (const QString& entry : entries)
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
  return QString();
}

TFolderFile SchemaIniOfFolder(const QString& folder) { return FileOfFolder(folder, QStringLiteral("schema.ini")); }

TTextSourceFiles TextSourceFiles(const QString& folder, const QString& sql) {
  TTextSourceFiles files;
  files.Query = ParseTextQuery(sql);
  CheckTableName(files.Query.Table);
  files.SchemaIni = SchemaIniOfFolder(folder);
  files.Data = FileOfFolder(folder, files.Query.Table);
  return files;
}

TImportTable ReadTextSource(const QString& folder, const QString& sql) {
  const TTextSourceFiles files = TextSourceFiles(folder, sql);
  const TTextQuery& query = files.Query;
  vix::lib::TIniText schemaIni;
  if (files.SchemaIni.Exists) {
    const QString& schemaFile = files.SchemaIni.Path;
    QFile f(schemaFile);
    if (QFileInfo(f).size() > kImportFileMaxBytes)
      throw EImportSourceError(QStringLiteral("Fail \"%1\" on suurem kui 256 MiB").arg(schemaFile));
    if (!f.open(QIODevice::ReadOnly))
      throw EImportSourceError(QStringLiteral("Faili \"%1\" ei saa lugeda: %2").arg(schemaFile, f.errorString()));
    schemaIni = vix::lib::TIniText::FromBytes(f.readAll(), SchemaIniRules);
  }
  const TTextFileSchema schema = ReadTextFileSchema(schemaIni, query.Table);
  if (!files.Data.Exists)
    throw EImportSourceError(QStringLiteral("Faili \"%1\" ei leitud kaustast \"%2\"").arg(query.Table, folder));
  QFile f(files.Data.Path);
  TImportTable table = TableOfFile(f, query.Table, files.Data.Path, schema);
  f.close();
  if (query.AllColumns) return table;

  QHash<QString, int> byName;
  for (int c = table.ColumnCount() - 1; c >= 0; --c) byName.insert(table.ColumnName(c).toCaseFolded(), c);
  std::vector<int> picked;
  QStringList names;
  for (const TTextQuery::TColumn& column : query.Columns) {
    const auto found = byName.constFind(column.Name.toCaseFolded());
    if (found == byName.constEnd())
      throw EImportSourceError(QStringLiteral("Veergu \"%1\" ei ole failis \"%2\"").arg(column.Name, query.Table));
    picked.push_back(*found);
    names << (column.Alias.isEmpty() ? column.Name : column.Alias);
  }
  table.SelectColumns(picked, names);
  return table;
}

}  // namespace qor
