#include "fb/params.h"

#include <algorithm>

#include "fb/detail.h"

namespace vix::fb {
namespace {

bool isIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// Reads the word starting at i (ASCII letters, digits, '_', '$'); empty when none.
QStringView wordAt(const QString& s, qsizetype i) {
  qsizetype j = i;
  while (j < s.size() && isIdentChar(s[j])) ++j;
  return QStringView(s).mid(i, j - i);
}

// The end mark of an alternative literal q'<open>...<close>': a bracket's partner, else
// the same character.
QChar closingOf(QChar open) {
  switch (open.unicode()) {
    case u'(':
      return u')';
    case u'[':
      return u']';
    case u'{':
      return u'}';
    case u'<':
      return u'>';
    default:
      return open;
  }
}

}  // namespace

namespace detail {

qsizetype skipQuoted(const QString& sql, qsizetype i, int* lines) {
  const qsizetype n = sql.size();
  auto countLines = [&](qsizetype from, qsizetype to) {
    if (!lines) return;
    for (qsizetype k = from; k < to && k < n; ++k)
      if (sql[k] == u'\n') ++*lines;
  };
  const QChar c = sql[i];
  if ((c == u'q' || c == u'Q') && i + 2 < n && sql[i + 1] == u'\'' && (i == 0 || !isIdentChar(sql[i - 1]))) {
    const QChar close = closingOf(sql[i + 2]);
    qsizetype j = i + 3;
    while (j + 1 < n && !(sql[j] == close && sql[j + 1] == u'\'')) ++j;
    j = j + 1 < n ? j + 2 : n;
    countLines(i, j);
    return j;
  }
  if (c == u'\'' || c == u'"') {
    qsizetype j = i + 1;
    while (j < n) {
      if (sql[j] == c) {
        if (j + 1 < n && sql[j + 1] == c) {
          j += 2;
          continue;
        }
        break;
      }
      ++j;
    }
    countLines(i, j);
    return std::min(j + 1, n);
  }
  if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
    const qsizetype j = sql.indexOf(u'\n', i);
    return j < 0 ? n : j;
  }
  if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
    qsizetype j = sql.indexOf(QStringLiteral("*/"), i + 2);
    j = j < 0 ? n : j + 2;
    countLines(i, j);
    return j;
  }
  return i;
}

}  // namespace detail

TranslatedSql translateNamedParams(const QString& sql) {
  TranslatedSql out;
  out.sql.reserve(sql.size());
  const qsizetype n = sql.size();
  // EXECUTE BLOCK: only the header (up to its AS at depth 0) carries parameters.
  bool sawExecute = false, inBlockHeader = false, inBlockBody = false;
  int depth = 0;
  int anonymous = 0;

  auto addParam = [&](const QString& name) {
    int index = -1;
    for (int k = 0; k < out.names.size(); ++k)
      if (out.names[k].compare(name, Qt::CaseInsensitive) == 0) {
        index = k;
        break;
      }
    if (index < 0) {
      index = static_cast<int>(out.names.size());
      out.names.push_back(name);
    }
    out.positions.push_back(index);
  };

  qsizetype i = 0;
  while (i < n) {
    const QChar c = sql[i];
    if (inBlockBody) {  // copied unchanged to the end
      out.sql += QStringView(sql).mid(i);
      break;
    }
    if (const qsizetype j = detail::skipQuoted(sql, i); j != i) {  // copied as they are
      out.sql += QStringView(sql).mid(i, j - i);
      i = j;
      continue;
    }
    if (c == u':' && i + 1 < n && isIdentStart(sql[i + 1])) {
      QStringView name = wordAt(sql, i + 1);
      addParam(name.toString());
      out.sql += u'?';
      i += 1 + name.size();
      continue;
    }
    if (c == u'?') {
      addParam(QString::number(++anonymous));
      out.sql += c;
      ++i;
      continue;
    }
    if (isIdentStart(c) && (i == 0 || !isIdentChar(sql[i - 1]))) {
      QStringView w = wordAt(sql, i);
      if (w.compare(u"EXECUTE", Qt::CaseInsensitive) == 0) {
        sawExecute = true;
      } else if (sawExecute && !inBlockHeader && w.compare(u"BLOCK", Qt::CaseInsensitive) == 0) {
        inBlockHeader = true;
      } else if (inBlockHeader && depth == 0 && w.compare(u"AS", Qt::CaseInsensitive) == 0) {
        inBlockBody = true;
      } else if (!inBlockHeader) {
        sawExecute = false;
      }
      out.sql += w;
      i += w.size();
      continue;
    }
    if (c == u'(') ++depth;
    if (c == u')') --depth;
    out.sql += c;
    ++i;
  }
  return out;
}

QString quoteLiteral(const QString& text) {
  QString s = text;
  s.replace(u'\'', QStringLiteral("''"));
  return u'\'' + s + u'\'';
}

QString quoteIdentifier(const QString& name) {
  QString s = name;
  s.replace(u'"', QStringLiteral("\"\""));
  return u'"' + s + u'"';
}

qsizetype skipQuotedText(const QString& sql, qsizetype i) { return detail::skipQuoted(sql, i); }

}  // namespace vix::fb
