#include "exchange/textsource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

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

struct TRawRow {
  int Line;
  std::vector<QString> Fields;
};

class TDelimitedReader {
 public:
  TDelimitedReader(const QString& text, const TTextFileSchema& schema) : text_(text), schema_(schema) {}

  std::vector<TRawRow> ReadAll() {
    std::vector<TRawRow> rows;
    const qsizetype n = text_.size();
    while (pos_ < n) {
      if (AtLineEnd()) {
        EndLine();
        continue;
      }
      TRawRow row{line_, {}};
      for (;;) {
        if (row.Fields.size() >= static_cast<size_t>(kImportMaxColumns))
          throw EImportSourceError(
              QStringLiteral("Rida %1: rohkem kui %2 veergu").arg(row.Line).arg(kImportMaxColumns));
        row.Fields.push_back(ReadField(row.Line));
        if (pos_ < n && text_[pos_] == schema_.Delimiter) {
          ++pos_;
          continue;
        }
        break;
      }
      if (pos_ < n) EndLine();
      rows.push_back(std::move(row));
    }
    return rows;
  }

 private:
  bool AtLineEnd() const { return text_[pos_] == u'\r' || text_[pos_] == u'\n'; }
  void EndLine() {
    if (text_[pos_] == u'\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == u'\n') ++pos_;
    ++pos_;
    ++line_;
  }
  void CheckLength(qsizetype length, int rowLine) const {
    if (length > kImportFieldMaxChars)
      throw EImportSourceError(QStringLiteral("Rida %1: väli on pikem kui 1 MiB").arg(rowLine));
  }
  QString ReadField(int rowLine) {
    const qsizetype n = text_.size();
    const QChar delimiter = schema_.Delimiter;
    const QChar quote = schema_.TextDelimiter;
    if (quote.isNull() || pos_ >= n || text_[pos_] != quote) {
      const qsizetype start = pos_;
      while (pos_ < n && text_[pos_] != delimiter && text_[pos_] != u'\r' && text_[pos_] != u'\n') ++pos_;
      CheckLength(pos_ - start, rowLine);
      return text_.mid(start, pos_ - start);
    }
    QString field;
    ++pos_;
    for (;;) {
      const qsizetype close = text_.indexOf(quote, pos_);
      if (close < 0) throw EImportSourceError(QStringLiteral("Rida %1: jutumärgid jäid sulgemata").arg(rowLine));
      CountLines(pos_, close);
      field += QStringView(text_).mid(pos_, close - pos_);
      CheckLength(field.size(), rowLine);
      pos_ = close + 1;
      if (pos_ < n && text_[pos_] == quote) {
        field += quote;
        ++pos_;
        continue;
      }
      break;
    }
    // Characters after the closing delimiter up to the field's end are kept as they are.
    const qsizetype start = pos_;
    while (pos_ < n && text_[pos_] != delimiter && text_[pos_] != u'\r' && text_[pos_] != u'\n') ++pos_;
    field += QStringView(text_).mid(start, pos_ - start);
    CheckLength(field.size(), rowLine);
    return field;
  }
  // Line breaks inside a field in text delimiters.
  void CountLines(qsizetype from, qsizetype to) {
    for (qsizetype i = from; i < to; ++i) {
      if (text_[i] == u'\n' || (text_[i] == u'\r' && (i + 1 >= to || text_[i + 1] != u'\n'))) ++line_;
    }
  }

  const QString& text_;
  const TTextFileSchema& schema_;
  qsizetype pos_ = 0;
  int line_ = 1;
};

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
  if (bytes.size() > kImportFileMaxBytes)
    throw EImportSourceError(QStringLiteral("Fail \"%1\" on suurem kui 256 MiB").arg(fileName));
  QString text;
  if (vix::lib::ByteOrderMarkLength(bytes) > 0)
    text = vix::lib::DecodeByByteOrderMark(bytes);
  else if (schema.CodePage != 0)
    text = vix::lib::DecodeCodePage(bytes, schema.CodePage);
  else
    text = vix::lib::DecodeTextFile(bytes);

  std::vector<TRawRow> rows = TDelimitedReader(text, schema).ReadAll();
  size_t first = 0;
  QStringList names;
  if (schema.ColNameHeader && !rows.empty()) {
    for (const QString& name : rows[0].Fields) names << TrimBlanks(name).toString();
    first = 1;
  }
  int columns = static_cast<int>(names.size());
  if (!schema.Columns.empty()) columns = std::max(columns, schema.Columns.rbegin()->first);
  if (!schema.ColNameHeader && schema.Columns.empty())
    for (const TRawRow& row : rows) columns = std::max(columns, static_cast<int>(row.Fields.size()));
  if (columns > kImportMaxColumns)
    throw EImportSourceError(QStringLiteral("Rida 1: rohkem kui %1 veergu").arg(kImportMaxColumns));
  std::vector<TImportValueKind> types(static_cast<size_t>(columns), TImportValueKind::Text);
  for (int c = 0; c < columns; ++c) {
    if (c >= names.size()) names << QString();
    if (const auto def = schema.Columns.find(c + 1); def != schema.Columns.end()) {
      names[c] = def->second.Name;
      types[static_cast<size_t>(c)] = def->second.Type;
    }
    if (names[c].isEmpty()) names[c] = QStringLiteral("F%1").arg(c + 1);
  }

  TImportTable table(names, schema.Format);
  for (size_t r = first; r < rows.size(); ++r) {
    TRawRow& row = rows[r];
    if (row.Fields.size() > static_cast<size_t>(columns))
      throw EImportSourceError(
          QStringLiteral("Rida %1: %2 välja, veerge on %3").arg(row.Line).arg(row.Fields.size()).arg(columns));
    std::vector<TImportValue> values;
    values.reserve(row.Fields.size());
    for (size_t c = 0; c < row.Fields.size(); ++c) {
      QString& field = row.Fields[c];
      const TImportValueKind type = types[c];
      TImportValue v;
      if (type == TImportValueKind::Text) {
        if (!field.isEmpty()) {
          v.Kind = TImportValueKind::Text;
          v.Text = std::move(field);
        }
        values.push_back(std::move(v));
        continue;
      }
      if (!TrimBlanks(field).isEmpty()) {
        const auto refuse = [&](const char* what) {
          throw vix::lib::EConvertError(QStringLiteral("Rida %1, veerg \"%2\": \"%3\" ei ole %4")
                                            .arg(row.Line)
                                            .arg(names[static_cast<qsizetype>(c)], field, QString::fromUtf8(what)));
        };
        v.Kind = type;
        if (type == TImportValueKind::Integer) {
          const auto n = ParseImportInteger(field);
          if (!n) refuse("täisarv");
          v.Number = *n;
        } else if (type == TImportValueKind::Currency) {
          const auto n = ParseImportDecimal(field, schema.Format.DecimalSymbol);
          if (!n) refuse("arv");
          v.Number = n->raw;
        } else {
          const auto d = ParseImportDateTime(field, schema.Format.DateTimeFormat);
          if (!d) refuse("kuupäev");
          v.DateTime = *d;
        }
        v.Text = std::move(field);
      }
      values.push_back(std::move(v));
    }
    table.AddRow(row.Line, std::move(values));
  }
  return table;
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

TImportTable ReadTextSource(const QString& folder, const QString& sql) {
  const TTextQuery query = ParseTextQuery(sql);
  CheckTableName(query.Table);
  vix::lib::TIniText schemaIni;
  if (const QString schemaFile = FindFileInFolder(folder, QStringLiteral("schema.ini")); !schemaFile.isEmpty()) {
    QFile f(schemaFile);
    if (QFileInfo(f).size() > kImportFileMaxBytes)
      throw EImportSourceError(QStringLiteral("Fail \"%1\" on suurem kui 256 MiB").arg(schemaFile));
    if (!f.open(QIODevice::ReadOnly))
      throw EImportSourceError(QStringLiteral("Faili \"%1\" ei saa lugeda: %2").arg(schemaFile, f.errorString()));
    schemaIni = vix::lib::TIniText::FromBytes(f.readAll(), SchemaIniRules);
  }
  const TTextFileSchema schema = ReadTextFileSchema(schemaIni, query.Table);
  const QString path = FindFileInFolder(folder, query.Table);
  if (path.isEmpty())
    throw EImportSourceError(QStringLiteral("Faili \"%1\" ei leitud kaustast \"%2\"").arg(query.Table, folder));
  QFile f(path);
  if (QFileInfo(f).size() > kImportFileMaxBytes)
    throw EImportSourceError(QStringLiteral("Fail \"%1\" on suurem kui 256 MiB").arg(query.Table));
  if (!f.open(QIODevice::ReadOnly))
    throw EImportSourceError(QStringLiteral("Faili \"%1\" ei saa lugeda: %2").arg(path, f.errorString()));
  TImportTable table = ReadDelimitedText(f.readAll(), schema, query.Table);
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
