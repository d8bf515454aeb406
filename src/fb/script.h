#pragma once
#include <QString>
#include <vector>

namespace vix {
class Exception;
}

namespace vix::fb {

class Attachment;
class Transaction;

// One statement of a script with the line it starts on (1-based), for error reports.
struct ScriptStatement {
  QString sql;  // without its terminator and the comments before it
  int line = 0;
};

// A script in order: the comments between statements (text without "--" or "/* */",
// otherwise as written) and the statements (without terminator).
struct ScriptItem {
  enum Kind { Comment, Statement };
  Kind kind;
  QString text;
  int line = 0;  // 1-based line where it starts
};
// A NUL character anywhere raises UsageError "line N: the script holds a NUL character at
// column C" (C in UTF-16 code units), since the client library would cut the statement there.
std::vector<ScriptItem> scriptItems(const QString& script);

// The text of a script file's bytes, which must be UTF-8. Invalid UTF-8 (a stray or
// missing continuation byte, an overlong form, a surrogate, a code point past U+10FFFF)
// raises UsageError "line N: the script is not valid UTF-8 (byte 0xHH at byte C of the
// line)", N and C 1-based; nothing is replaced silently.
QString decodeScript(const QByteArray& bytes);

// The statements of a script: splits it at its terminators (";" until a "SET TERM x ;" changes it). Terminators
// inside literals, quoted identifiers and comments do not count; SET TERM statements
// are consumed. Text after the last terminator is a statement when it holds more than
// blanks and comments. A NUL character is refused as by scriptItems.
std::vector<ScriptStatement> splitScript(const QString& script);

// Splits a text into one statement per non-blank line.
std::vector<ScriptStatement> splitLines(const QString& text);

// Runs each non-blank line of `text` as a statement of its own, in order, inside the
// caller's transaction (nothing committed here). Throws Error with "line N: " before the
// server's message.
void executeLines(Transaction& tr, const QString& text);

// True for COMMIT or COMMIT WORK (any case): a script's own commit, which the runners
// carry out themselves.
bool isCommitStatement(const QString& sql);

// Puts "line N: " before the message of a script statement's failure.
void addScriptLine(vix::Exception& e, int line);

// True when the statement is only blanks and comments.
bool isBlankSql(const QString& sql);

// Runs a script's statements in order, each in a transaction of its own (a COMMIT
// statement is accepted and does nothing more). Throws Error with "line N: " before the
// server's message when a statement fails; earlier statements stay committed.
void runScript(Attachment& att, const QString& script);

}  // namespace vix::fb
