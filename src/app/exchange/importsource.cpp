/*
 * Turns the driver and SQL texts of an import into a data set whose rows can be walked. The driver
 * text is parsed first and picks the way: the Text provider hands its folder, resolved against the
 * base folder, to the text reader, and the Database provider runs one SELECT on the attachment
 * passed in. Database rows are fetched in a read-only transaction and converted column by column,
 * with fractional numbers held as 64-bit counts of ten-thousandths. Those rows are all in memory
 * before the caller gets the data set, so a number that does not fit stops the import before its
 * first row.
 */
#include "exchange/importsource.h"

#include <QDir>
#include <cmath>
#include <limits>
#include <vector>

#include "exchange/textsource.h"
#include "fb/readonlysql.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "lib/errors.h"

namespace qor {

namespace {

// Blanks go before the quotes are looked for, so blanks inside the quotes stay. The size check
// keeps a lone quote character from counting as both ends of a pair.
QString Unquoted(QStringView value) {
  value = TrimBlanks(value);
  if (value.size() >= 2 && value.front() == u'"' && value.back() == u'"') value = value.mid(1, value.size() - 2);
  return value.toString();
}

// Column and text go into one arg call, which replaces both in a single pass, so a "%1" inside the
// text is not taken for a placeholder.
[[noreturn]] void RefuseNumber(int row, const QString& column, const QString& text) {
  throw vix::lib::EConvertError(QStringLiteral("Rida %1, veerg \"%2\": \"%3\" ei ole arv").arg(row).arg(column, text));
}

// value / 10^shift rounded half to even.
std::int64_t DivideHalfEven(std::int64_t value, int shift) {
  std::int64_t divisor = 1;
  for (int i = 0; i < shift; ++i) divisor *= 10;
  std::int64_t q = value / divisor;
  const std::int64_t r = value % divisor;
  const std::int64_t twice = r < 0 ? -2 * r : 2 * r;
  // The remainder is compared doubled, which avoids halving the divisor. With shift 1, 12345 is a
  // tie with even q 1234 and stays 1234, while 12355 goes from 1235 to 1236. Division truncates
  // toward zero, so a negative value steps by -1: -12355 gives -1236.
  if (twice > divisor || (twice == divisor && q % 2 != 0)) q += value < 0 ? -1 : 1;
  return q;
}

TImportValue ReadColumn(const vix::fb::Statement& st, int column, int row, const QString& name) {
  TImportValue v;
  // Null is answered before the type is looked at, so a column of an unsupported type raises only
  // at its first value that is not null.
  if (st.isNull(column)) return v;
  using vix::fb::SqlType;
  switch (st.columnType(column)) {
    case SqlType::Char:
    case SqlType::VarChar:
    case SqlType::TextBlob:
      v.Kind = TImportValueKind::Text;
      v.Text = st.asText(column);
      return v;
    case SqlType::SmallInt:
    case SqlType::Integer:
    case SqlType::BigInt:
    case SqlType::Boolean:
      v.Kind = TImportValueKind::Integer;
      v.Number = st.asInt64(column);
      v.Text = QString::number(v.Number);
      return v;
    case SqlType::Numeric: {
      const std::int64_t unscaled = st.asUnscaledInt64(column);
      // The shift takes the stored integer to four decimals. Two decimals are scale -2, so shift 2
      // turns 1234 (12.34) into 123400; six decimals give shift -2, and two digits are rounded
      // away.
      const int shift = st.columnScale(column) + 4;  // scale is minus the decimals
      v.Kind = TImportValueKind::Currency;
      if (shift >= 0) {
        std::int64_t factor = 1;
        for (int i = 0; i < shift; ++i) factor *= 10;
        // The limits are divided instead of multiplying the value, because the product itself
        // could overflow.
        if (unscaled > std::numeric_limits<std::int64_t>::max() / factor ||
            unscaled < std::numeric_limits<std::int64_t>::min() / factor)
          RefuseNumber(row, name, st.asText(column));
        v.Number = unscaled * factor;
      } else {
        v.Number = DivideHalfEven(unscaled, -shift);
      }
      v.Text = ImportCurrencyText(vix::Currency::fromRaw(v.Number));
      return v;
    }
    case SqlType::Float:
    case SqlType::Double: {
      const double scaled = st.asDouble(column) * vix::Currency::Scale;
      // The bound lies just under the 64-bit maximum of about 9.22e18. Casting a larger, infinite
      // or NaN double to an integer would be undefined.
      if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2e18) RefuseNumber(row, name, st.asText(column));
      v.Kind = TImportValueKind::Currency;
      v.Number = static_cast<std::int64_t>(std::nearbyint(scaled));  // the default rounding: half to even
      v.Text = ImportCurrencyText(vix::Currency::fromRaw(v.Number));
      return v;
    }
    case SqlType::Date:
    case SqlType::Time:
    case SqlType::Timestamp:
      v.Kind = TImportValueKind::DateTime;
      v.DateTime = st.asTimestamp(column);
      v.Text = ImportDateTimeText(v.DateTime);
      return v;
    case SqlType::Null:
      return v;
    default:
      throw EImportSourceError(QStringLiteral("Veergu \"%1\" ei saa importida (binaarandmed)").arg(name));
  }
}

}  // namespace

TImportDriver ParseImportDriver(const QString& driver) {
  TImportDriver out;
  // The pieces up to a ";" outside double quotes.
  std::vector<QStringView> pieces;
  bool anyPair = false;
  // The condition is <= so that an empty text still gives one (empty) piece. A quote left open
  // runs to the end of the text.
  for (qsizetype pos = 0; pos <= driver.size();) {
    qsizetype end = pos;
    bool quoted = false;
    while (end < driver.size() && (quoted || driver[end] != u';')) {
      if (driver[end] == u'"') quoted = !quoted;
      ++end;
    }
    pieces.push_back(QStringView(driver).mid(pos, end - pos));
    anyPair = anyPair || pieces.back().contains(u'=');
    pos = end + 1;
  }
  // A text without a single pair is the folder of the text files as typed.
  if (!anyPair) {
    // The whole text is used here, not the pieces, so a plain path that contains ";" stays in one
    // part.
    out.DataSource = Unquoted(driver);
    return out;
  }
  QString provider;
  bool hasProvider = false;
  for (const QStringView pair : pieces) {
    // The first "=" splits name from value; later ones belong to the value.
    const qsizetype eq = pair.indexOf(u'=');
    if (eq < 0) {
      // Blank pieces come from a trailing or doubled ";" and are passed over.
      if (TrimBlanks(pair).isEmpty()) continue;
      throw EImportSourceError(
          QStringLiteral("Andmeallika kirjelduse osa \"%1\" ei ole kujul nimi=väärtus. Andmeallikaks sobib "
                         "tekstifailide kaust, \"Provider=Text;Data Source=<kaust>\" või \"Provider=Database\".")
              .arg(TrimBlanks(pair).toString()));
    }
    const QString name = pair.left(eq).trimmed().toString();
    const QString value = Unquoted(pair.mid(eq + 1));
    // The first Provider and the first Data Source count; a repeated one is ignored like an
    // unknown name.
    if (name.compare(QLatin1String("Provider"), Qt::CaseInsensitive) == 0 && !hasProvider) {
      provider = value;
      hasProvider = true;
    } else if (name.compare(QLatin1String("Data Source"), Qt::CaseInsensitive) == 0 && out.DataSource.isNull()) {
      out.DataSource = value;
    }
  }
  // The flag decides the default, not an empty text: "Provider=" names an empty provider and is
  // refused.
  if (!hasProvider || provider.compare(QLatin1String("Text"), Qt::CaseInsensitive) == 0)
    out.Provider = TImportDriver::TProvider::Text;
  else if (provider.compare(QLatin1String("Database"), Qt::CaseInsensitive) == 0)
    out.Provider = TImportDriver::TProvider::Database;
  else
    throw EImportSourceError(QStringLiteral("Andmeallikas \"%1\" ei ole toetatud").arg(provider));
  return out;
}

QString ResolveImportPath(const QString& path, const QString& baseFolder) {
  QString p = path;
  p.replace(u'\\', u'/');
  if (p.isEmpty()) return QDir::cleanPath(baseFolder);
  if (QDir::isAbsolutePath(p)) return QDir::cleanPath(p);
  // "..\data" against "C:/imp/setup" becomes "C:/imp/data". The path is cleaned as text, without
  // asking whether it exists.
  return QDir::cleanPath(QDir(baseFolder).filePath(p));
}

bool BeginsWithSelect(const QString& sql) {
  qsizetype i = 0;
  const qsizetype n = sql.size();
  for (;;) {
    while (i < n && sql[i].unicode() <= 0x20) ++i;
    if (i + 1 < n && sql[i] == u'-' && sql[i + 1] == u'-') {
      while (i < n && sql[i] != u'\n' && sql[i] != u'\r') ++i;
      // The line end that stopped the comment is skipped as a blank in the next round, and further
      // comments may follow.
      continue;
    }
    if (i + 1 < n && sql[i] == u'/' && sql[i + 1] == u'*') {
      const qsizetype close = sql.indexOf(QLatin1String("*/"), i + 2);
      // A comment that is not closed swallows the rest, so no first word is left.
      if (close < 0) return false;
      i = close + 2;
      continue;
    }
    break;
  }
  if (QStringView(sql).mid(i, 6).compare(QLatin1String("SELECT"), Qt::CaseInsensitive) != 0) return false;
  const qsizetype after = i + 6;
  // The word must end here: "SELECT*" passes, "SELECTED" and "SELECT_X" do not.
  return after >= n || !(sql[after].isLetterOrNumber() || sql[after] == u'_' || sql[after] == u'$');
}

TImportTable ReadDatabaseSource(vix::fb::Attachment& db, const QString& sql) {
  if (!BeginsWithSelect(sql)) throw EImportSourceError(QStringLiteral("Andmebaasi päring peab algama sõnaga SELECT"));
  QString text = sql;
  while (!text.isEmpty() && text.back().unicode() <= 0x20) text.chop(1);
  // Blanks had to go first, or a ";" followed by a line end would be missed. One ";" is dropped.
  if (text.endsWith(u';')) text.chop(1);
  // A read-only transaction still advances sequences and sets context variables.
  if (vix::fb::changesAttachmentState(text))
    throw EImportSourceError(QString::fromUtf8("Andmebaasi päring tohib andmebaasi ainult lugeda"));
  vix::fb::Transaction tr(db, vix::fb::TrMode::ReadOnly);
  vix::fb::Statement st(tr, text);
  // The first check saw only the text; this one asks the prepared statement.
  if (!st.isSelect()) throw EImportSourceError(QStringLiteral("Andmebaasi päring peab algama sõnaga SELECT"));
  st.execute();
  QStringList names;
  for (int c = 0; c < st.columnCount(); ++c) names << st.columnName(c);
  // The empty format lets text columns be read with either decimal separator and the default date
  // forms.
  TImportTable table(names, TImportFormat{});
  int row = 0;
  while (st.fetch()) {
    ++row;
    std::vector<TImportValue> values;
    values.reserve(static_cast<size_t>(names.size()));
    for (int c = 0; c < names.size(); ++c) values.push_back(ReadColumn(st, c, row, names[c]));
    table.AddRow(row, std::move(values));
  }
  st.close();
  tr.commit();
  return table;
}

std::unique_ptr<TImportDataSet> OpenImportSource(const QString& driver, const QString& sql, const QString& baseFolder,
                                                 vix::fb::Attachment* db) {
  const TImportDriver parsed = ParseImportDriver(driver);
  if (parsed.Provider == TImportDriver::TProvider::Database) {
    // A connection is required for this provider alone; a text source may be opened with a null
    // db.
    if (!db) throw EImportSourceError(QStringLiteral("Andmebaasi allikaks puudub ühendus"));
    return std::make_unique<TImportDataSet>(ReadDatabaseSource(*db, sql));
  }
  // An empty Data Source resolves to the base folder itself.
  return std::make_unique<TImportDataSet>(ReadTextSource(ResolveImportPath(parsed.DataSource, baseFolder), sql));
}

}  // namespace qor
