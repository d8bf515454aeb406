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
    if (j != i && sql[i] != u'\'' && sql[i] != u'"') {
      i = j;
      continue;
    }
    if (!sql[i].isSpace()) return false;
    ++i;
  }
  return true;
}

std::vector<ScriptItem> scriptItems(const QString& script) {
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
      emit(i);
      i += term.size();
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
