#include "fb/script.h"

#include <QRegularExpression>

#include "fb/detail.h"
#include "fb/error.h"
#include "fb/statement.h"
#include "fb/transaction.h"

namespace vix::fb {

using detail::skipQuoted;

bool isBlankSql(const QString& sql) {
  for (qsizetype i = 0; i < sql.size();) {
    const qsizetype j = skipQuoted(sql, i);
    if (j != i && (sql[i] == u'-' || sql[i] == u'/')) {  // a comment
      i = j;
      continue;
    }
    if (!sql[i].isSpace()) return false;
    ++i;
  }
  return true;
}

namespace {

// The client library reads a statement up to its first NUL: what follows would be lost and
// the server's error would point elsewhere. Refuses a NUL anywhere, naming its line and
// column (1-based, in UTF-16 code units).
void refuseNul(const QString& script) {
  const qsizetype at = script.indexOf(QChar(0));
  if (at < 0) return;
  const QStringView before = QStringView(script).left(at);
  const qsizetype line = before.count(u'\n') + 1;
  const qsizetype column = at - (before.lastIndexOf(u'\n') + 1) + 1;
  throw UsageError(QStringLiteral("line %1: the script holds a NUL character at column %2").arg(line).arg(column));
}

// The length of the UTF-8 sequence at `i` (1..4), 0 when it is not a valid one.
int utf8SequenceAt(const QByteArray& b, qsizetype i) {
  const auto at = [&](qsizetype k) { return k < b.size() ? static_cast<unsigned char>(b[k]) : 0u; };
  const unsigned c = at(i);
  const auto cont = [&](qsizetype k, unsigned lo = 0x80, unsigned hi = 0xBF) {
    const unsigned x = at(k);
    return k < b.size() && x >= lo && x <= hi;
  };
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) return cont(i + 1) ? 2 : 0;
  if (c == 0xE0) return cont(i + 1, 0xA0) && cont(i + 2) ? 3 : 0;
  if (c == 0xED) return cont(i + 1, 0x80, 0x9F) && cont(i + 2) ? 3 : 0;  // no surrogates
  if (c >= 0xE1 && c <= 0xEF) return cont(i + 1) && cont(i + 2) ? 3 : 0;
  if (c == 0xF0) return cont(i + 1, 0x90) && cont(i + 2) && cont(i + 3) ? 4 : 0;
  if (c >= 0xF1 && c <= 0xF3) return cont(i + 1) && cont(i + 2) && cont(i + 3) ? 4 : 0;
  if (c == 0xF4) return cont(i + 1, 0x80, 0x8F) && cont(i + 2) && cont(i + 3) ? 4 : 0;
  return 0;
}

}  // namespace

QString decodeScript(const QByteArray& bytes) {
  int line = 1;
  qsizetype lineStart = 0;
  for (qsizetype i = 0; i < bytes.size();) {
    const int n = utf8SequenceAt(bytes, i);
    if (n == 0)
      throw UsageError(QStringLiteral("line %1: the script is not valid UTF-8 (byte 0x%2 at byte %3 of the line)")
                           .arg(line)
                           .arg(QString::number(static_cast<unsigned char>(bytes[i]), 16)
                                    .rightJustified(2, QLatin1Char('0'))
                                    .toUpper())
                           .arg(i - lineStart + 1));
    if (bytes[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
    i += n;
  }
  return QString::fromUtf8(bytes);
}

std::vector<ScriptItem> scriptItems(const QString& script) {
  refuseNul(script);
  static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
  std::vector<ScriptItem> out;
  QString term = QStringLiteral(";");
  int line = 1;
  int startLine = 1;
  qsizetype start = 0;
  const qsizetype n = script.size();
  // One chunk between terminators: its leading comments, then the statement.
  auto emit = [&](qsizetype end) {
    const QString chunk = script.mid(start, end - start);
    int l = startLine;
    qsizetype i = 0;
    while (i < chunk.size()) {
      if (chunk[i].isSpace()) {
        if (chunk[i] == u'\n') ++l;
        ++i;
        continue;
      }
      const bool lineComment = chunk[i] == u'-' && i + 1 < chunk.size() && chunk[i + 1] == u'-';
      const bool blockComment = chunk[i] == u'/' && i + 1 < chunk.size() && chunk[i + 1] == u'*';
      if (!lineComment && !blockComment) break;
      int dummy = 0;
      const qsizetype j = skipQuoted(chunk, i, &dummy);
      const QString text =
          lineComment ? chunk.mid(i + 2, j - i - 2) : chunk.mid(i + 2, std::max<qsizetype>(0, j - i - 4));
      QString t = text;
      if (lineComment && t.endsWith(u'\r')) t.chop(1);
      out.push_back({ScriptItem::Comment, t, l});
      l += dummy;
      i = j;
    }
    const QString sql = chunk.mid(i).trimmed();
    if (sql.isEmpty()) return;
    const auto m = setTerm.match(sql);
    if (m.hasMatch()) {
      term = m.captured(1);
      return;
    }
    out.push_back({ScriptItem::Statement, sql, l});
  };
  qsizetype i = 0;
  while (i < n) {
    const qsizetype j = skipQuoted(script, i, &line);
    if (j != i) {
      i = j;
      continue;
    }
    if (script[i] == u'\n') {
      ++line;
      ++i;
      continue;
    }

    if (QStringView(script).mid(i, term.size()) == term) {
      // The terminator that ends this chunk; a SET TERM in it changes the next one.
      const qsizetype length = term.size();
      emit(i);
      i += length;
      start = i;
      startLine = line;
      continue;
    }
    ++i;
  }
  emit(n);
  return out;
}

std::vector<ScriptStatement> splitScript(const QString& script) {
  std::vector<ScriptStatement> out;
  for (ScriptItem& item : scriptItems(script))
    if (item.kind == ScriptItem::Statement) out.push_back({std::move(item.text), item.line});
  return out;
}

std::vector<ScriptStatement> splitLines(const QString& text) {
  std::vector<ScriptStatement> out;
  const QStringList lines = text.split(u'\n');
  for (int k = 0; k < lines.size(); ++k) {
    const QString l = lines[k].trimmed();
    if (!l.isEmpty()) out.push_back({l, k + 1});
  }
  return out;
}

bool isCommitStatement(const QString& sql) {
  static const QRegularExpression commit(QStringLiteral("^COMMIT(\\s+WORK)?$"),
                                         QRegularExpression::CaseInsensitiveOption);
  return commit.match(sql).hasMatch();
}

void addScriptLine(vix::Exception& e, int line) {
  e.setMessage(QStringLiteral("line %1: %2").arg(line).arg(e.message()));
}

void executeLines(Transaction& tr, const QString& text) {
  for (const ScriptStatement& s : splitLines(text)) {
    try {
      executeImmediate(tr, s.sql);
    } catch (Error& e) {
      addScriptLine(e, s.line);
      throw;
    }
  }
}

void runScript(Attachment& att, const QString& script) {
  for (const ScriptStatement& s : splitScript(script)) {
    if (isCommitStatement(s.sql)) continue;
    try {
      Transaction tr(att);
      executeImmediate(tr, s.sql);
      tr.commit();
    } catch (Error& e) {
      addScriptLine(e, s.line);
      throw;
    }
  }
}

}  // namespace vix::fb
