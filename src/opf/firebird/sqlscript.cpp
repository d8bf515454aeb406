/*
 * Runs a script item by item in one transaction, with comments acting as commands between the SQL
 * statements. A comment goes through runComment, whose true answer requests the rows of the next
 * statement; a statement other than COMMIT goes through runStatement, which uses up that request.
 * A refused confirmation travels up as AbortScript and ends in a rollback and a message, while
 * other exceptions leave the function.
 */
#include "opf/firebird/sqlscript.h"

#include <chrono>
#include <thread>
#include <utility>

#include "fb/error.h"
#include "fb/params.h"
#include "fb/script.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "opf/errors.h"
#include "opf/progress.h"
#include "opf/questions.h"

namespace vix::opf {

namespace {

struct AbortScript {};

const QString kAborted = QStringLiteral("Skripti töö katkestati!");

// The first occurrence of `word` has to sit right behind the four characters of "cmd:", so
// "cmd:sleep 250" matches "sleep " at index 4.
bool commandAt5(const QString& text, QLatin1String word) { return text.indexOf(word) == 4; }

void setStatistics(fb::Transaction& tr) {
  // The names are collected and the query object is gone before the first SET STATISTICS runs.
  QStringList names;
  {
    fb::Statement q(tr, QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES"));
    while (q.fetch()) names << q.asText(0);
  }
  for (const QString& n : names)
    fb::executeImmediate(tr, QStringLiteral("SET STATISTICS INDEX %1").arg(fb::quoteIdentifier(n)));
}

// Runs one statement; with `logRows` each row's first column goes to the log (rows whose
// first column is NULL are skipped).
void runStatement(fb::Transaction& tr, const QString& sql, bool logRows, const TScriptHooks& hooks) {
  if (!logRows) {
    fb::executeImmediate(tr, sql);
    return;
  }
  fb::Statement st(tr, sql);
  st.execute();
  if (!st.isSelect()) return;
  while (st.fetch())
    if (hooks.log && !st.isNull(0)) hooks.log->SetText(st.asText(0));
  st.close();
}

// Carries out a comment; true when it asks for the next statement's rows in the log.
bool runComment(const QString& text, fb::Transaction& tr, const TScriptHooks& hooks) {
  if (text.startsWith(QLatin1String("log:"))) {
    if (hooks.log) hooks.log->SetText(text.mid(4));
    return false;
  }
  if (!text.startsWith(QLatin1String("cmd:"))) return false;
  if (commandAt5(text, QLatin1String("logrows"))) return true;
  if (commandAt5(text, QLatin1String("refresh:"))) {
    // "cmd:refresh:" takes 12 characters and a braced GUID 38; the size test also refuses the
    // 36-character form without braces, which QUuid would accept.
    const QString guidText = text.mid(12, 38);
    const TGUID guid = QUuid::fromString(guidText);
    if (guid.isNull() || guidText.size() != 38)
      throw EOPFError(QStringLiteral("'%1' is not a valid GUID value").arg(guidText));
    if (hooks.refresh) hooks.refresh(guid);
  } else if (commandAt5(text, QLatin1String("setstat"))) {
    setStatistics(tr);
  } else if (commandAt5(text, QLatin1String("sleep "))) {
    bool ok = false;
    const int ms = text.mid(10).trimmed().toInt(&ok);
    if (ok && ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  } else if (commandAt5(text, QLatin1String("confirm:"))) {
    if (!hooks.questions || !hooks.questions->Confirm(text.mid(12))) throw AbortScript{};
  } else if (commandAt5(text, QLatin1String("message:"))) {
    if (hooks.questions) hooks.questions->Message(text.mid(12));
  }
  return false;
}

}  // namespace

void RunScriptWithCommands(fb::Attachment& db, const QString& script, const TScriptHooks& hooks) {
  fb::Transaction tr(db);
  try {
    bool logRows = false;
    for (const fb::ScriptItem& item : fb::scriptItems(script)) {
      if (item.kind == fb::ScriptItem::Comment) {
        // runComment stands first so that its command runs even when rows are already requested;
        // the request then survives further comments up to the next statement.
        logRows = runComment(item.text, tr, hooks) || logRows;
      } else if (fb::isCommitStatement(item.text)) {
        tr.commitAndRestart();
        logRows = false;
      } else {
        try {
          // std::exchange clears the request before the statement starts, so it covers just this
          // one.
          runStatement(tr, item.text, std::exchange(logRows, false), hooks);
        } catch (vix::Exception& e) {
          // Errors from comment commands or from a COMMIT do not pass here and get no line number.
          fb::addScriptLine(e, item.line);
          throw;
        }
      }
    }
    tr.commit();
  } catch (const AbortScript&) {
    tr.rollback();
    if (hooks.questions)
      hooks.questions->Message(kAborted);
    else if (hooks.log)
      hooks.log->SetText(kAborted);
  }
  // any other exception: the transaction's destructor rolls back what is open
}

}  // namespace vix::opf
