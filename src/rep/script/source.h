#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

// What the compiler reads and what it answers: source items, positions and messages.
namespace vix::script {

// A template is HTML (or any text) with script islands "<?pas ... ?>" and "<?pas= expr ?>";
// a code item is script source only.
enum class SourceKind { Template, Code };

// One item of source: its name (used in messages and by include directives), its bytes
// (decoded by DecodeItem) and its kind.
struct SourceItem {
  QString name;
  QByteArray bytes;
  SourceKind kind = SourceKind::Code;
};

// The text of an item's bytes: by its byte-order mark (UTF-8, UTF-16 LE or BE; the mark is
// dropped), else as UTF-8 when the bytes are valid UTF-8, else as code page 1252.
QString DecodeItem(const QByteArray& bytes);

// A place in the source: the item (its number in the program's item list), line and column
// (1-based, the column counting UTF-16 code units of the line), and the token's number in
// the whole token stream (includes expanded), which orders messages.
struct Pos {
  std::uint32_t seq = 0;
  std::uint16_t item = 0;
  std::int32_t line = 0;
  std::int32_t col = 0;
};

// A compile error or a run-time error.
//   compile: "<item>:<line>:<column>: error: <text>"
//   run:     "<item>:<line>:<column>: runtime error: <text>", then per active routine,
//            innermost first, "  called from <routine> at <item>:<line>:<column>" (the
//            place of the call that entered the routine).
struct Message {
  enum class Kind { Error, RuntimeError };
  Kind kind = Kind::Error;
  QString item;
  int line = 0;
  int column = 0;
  QString text;
  QStringList calledFrom;  // the "called from" lines without their indentation

  QString toString() const;
};

// The messages one per line, each ending in "\n".
QString MessagesText(const QList<Message>& messages);

}  // namespace vix::script
