#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace vix::fb {

// A statement text with ":Name" parameters translated to Firebird's positional "?".
struct TranslatedSql {
  QString sql;                 // the text given to the server
  QStringList names;           // distinct parameter names in order of first use, as written
  std::vector<int> positions;  // for each "?" in order, the index into names
};

// Translates ":Name" (letters, digits, '_' and '$' after the colon) to "?".
// Nothing inside string literals, quoted identifiers, comments or the body of an
// EXECUTE BLOCK (after its AS) is rewritten. A name used twice is one parameter bound
// to both places; names are compared without regard to ASCII case. An existing "?"
// stays a parameter of its own, named by its position ("1", "2", ...).
TranslatedSql translateNamedParams(const QString& sql);

// SQL text for statements that cannot take parameters (DDL such as CREATE USER):
// a string literal with its quotes doubled, and a double-quoted identifier.
QString quoteLiteral(const QString& text);
QString quoteIdentifier(const QString& name);

// The position after the string literal, quoted identifier ('' and "" escape their quote)
// or comment that starts at i, or i when none starts there; an unterminated one runs to
// the end. For code that writes values into statement texts by position.
qsizetype skipQuotedText(const QString& sql, qsizetype i);

}  // namespace vix::fb
