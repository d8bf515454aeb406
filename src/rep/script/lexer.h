#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "rep/script/diagnostics.h"
#include "rep/script/source.h"
#include "rep/script/token.h"

// The first stage: an item's text as one stream of tokens, template text pieces and included
// items expanded in place.
//
// Template items: text outside "<?pas" ... "?>" becomes Text tokens; "<?pas=" gives PrintOpen
// and its closing "?>" PrintClose. A "?>" inside a string or comment belongs to them; an island
// left open runs to the end of its item (a "<?pas=" island is closed there).
// Directives "{$I name}" / "{$INCLUDE name}" insert an item as code, "{$F name}" /
// "{$FILTER name}" as a template; the name bare or in quotes. Included tokens keep their own
// item and positions. More than kMaxIncludeDepth nested includes is an error.
namespace vix::script {

inline constexpr int kMaxIncludeDepth = 16;

// The host's include handler: the bytes of the item called `name`, or nothing.
using IncludeHandler = std::function<std::optional<QByteArray>(const QString& name)>;

class Lexer {
 public:
  // `items` receives the name of every item read (the main item first); errors go to `diag`.
  Lexer(QStringList& items, Diagnostics& diag, IncludeHandler include);
  Lexer(const Lexer&) = delete;
  Lexer& operator=(const Lexer&) = delete;

  // The tokens of `item` and what it includes, ending with one End token.
  std::vector<Token> tokenize(const SourceItem& item);

 private:
  struct Scan;
  void scanItem(const QString& text, std::uint16_t item, SourceKind kind, int depth);
  void scanCode(Scan& s);
  bool scanText(Scan& s);
  void scanNumber(Scan& s);
  void scanString(Scan& s);
  bool scanComment(Scan& s);
  void directive(Scan& s, const QString& body, const Pos& at);
  void emit(Tok kind, const Pos& p, QString text = {});
  Pos pos(const Scan& s) const;
  void error(const Pos& p, const QString& text) { diag_.error(p, text); }

  QStringList& items_;
  Diagnostics& diag_;
  IncludeHandler include_;
  std::vector<Token> tokens_;
  Pos end_;  // the end of the main item
};

}  // namespace vix::script
