#include "fb/readonlysql.h"

#include <QStringView>
#include <vector>

#include "fb/detail.h"

namespace vix::fb {

namespace {

// The words, quoted identifiers, numbers and marks of a statement, without its string
// literals (also q'<...>' ones) and comments. Words in upper case.
struct SqlToken {
  enum class Kind { Word, Quoted, Number, Mark };
  Kind kind;
  QString text;
};

bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

std::vector<SqlToken> SqlTokens(const QString& sql) {
  std::vector<SqlToken> out;
  const qsizetype n = sql.size();
  qsizetype i = 0;
  while (i < n) {
    const QChar c = sql[i];
    if (c.isSpace()) {
      ++i;
    } else if (c == QLatin1Char('"')) {
      const qsizetype end = detail::skipQuoted(sql, i);
      out.push_back(
          {SqlToken::Kind::Quoted, sql.mid(i + 1, end - i - 2).replace(QLatin1String("\"\""), QLatin1String("\""))});
      i = end;
    } else if (const qsizetype end = detail::skipQuoted(sql, i); end != i) {  // a string literal or a comment
      i = end;
    } else if (IsWordChar(c)) {
      qsizetype k = i;
      while (k < n && (IsWordChar(sql[k]) || (c.isDigit() && sql[k] == QLatin1Char('.')))) ++k;
      out.push_back({c.isDigit() ? SqlToken::Kind::Number : SqlToken::Kind::Word, sql.mid(i, k - i).toUpper()});
      i = k;
    } else {
      out.push_back({SqlToken::Kind::Mark, QString(c)});
      ++i;
    }
  }
  return out;
}

}  // namespace

bool changesAttachmentState(const QString& sql) {
  const std::vector<SqlToken> t = SqlTokens(sql);
  const auto is = [&](size_t k, SqlToken::Kind kind, QStringView text) {
    return k < t.size() && t[k].kind == kind && t[k].text == text;
  };
  const auto function = [&](size_t k, QStringView name) {
    return (is(k, SqlToken::Kind::Word, name) || is(k, SqlToken::Kind::Quoted, name)) &&
           is(k + 1, SqlToken::Kind::Mark, u"(");
  };
  for (size_t k = 0; k < t.size(); ++k) {
    if (is(k, SqlToken::Kind::Word, u"EXECUTE") || function(k, u"RDB$SET_CONTEXT")) return true;
    if (is(k, SqlToken::Kind::Word, u"NEXT") && is(k + 1, SqlToken::Kind::Word, u"VALUE") &&
        is(k + 2, SqlToken::Kind::Word, u"FOR"))
      return true;
    if (function(k, u"GEN_ID")) {
      // The step: what follows the first comma at the call's own depth, up to its ")".
      int depth = 0;
      std::vector<const SqlToken*> step;
      bool afterComma = false;
      for (size_t j = k + 1; j < t.size(); ++j) {
        if (is(j, SqlToken::Kind::Mark, u"(")) ++depth;
        if (is(j, SqlToken::Kind::Mark, u")") && --depth == 0) break;
        if (depth == 1 && is(j, SqlToken::Kind::Mark, u",")) {
          afterComma = true;
          continue;
        }
        if (afterComma) step.push_back(&t[j]);
      }
      bool zero = step.size() == 1 && step[0]->kind == SqlToken::Kind::Number;
      if (zero)
        for (QChar ch : step[0]->text) zero = zero && (ch == QLatin1Char('0') || ch == QLatin1Char('.'));
      if (!zero) return true;
    }
  }
  return false;
}

}  // namespace vix::fb
