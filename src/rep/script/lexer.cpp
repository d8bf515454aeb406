#include "rep/script/lexer.h"

#include <QHash>
#include <limits>

namespace vix::script {

namespace {

const QHash<QString, Tok>& Keywords() {
  static const QHash<QString, Tok> words = {
      {QStringLiteral("and"), Tok::And},
      {QStringLiteral("array"), Tok::Array},
      {QStringLiteral("begin"), Tok::Begin},
      {QStringLiteral("break"), Tok::Break},
      {QStringLiteral("case"), Tok::Case},
      {QStringLiteral("const"), Tok::Const},
      {QStringLiteral("continue"), Tok::Continue},
      {QStringLiteral("div"), Tok::Div},
      {QStringLiteral("do"), Tok::Do},
      {QStringLiteral("downto"), Tok::Downto},
      {QStringLiteral("else"), Tok::Else},
      {QStringLiteral("end"), Tok::End_},
      {QStringLiteral("exit"), Tok::Exit},
      {QStringLiteral("for"), Tok::For},
      {QStringLiteral("function"), Tok::Function},
      {QStringLiteral("if"), Tok::If},
      {QStringLiteral("in"), Tok::In},
      {QStringLiteral("mod"), Tok::Mod},
      {QStringLiteral("nil"), Tok::Nil},
      {QStringLiteral("not"), Tok::Not},
      {QStringLiteral("of"), Tok::Of},
      {QStringLiteral("or"), Tok::Or},
      {QStringLiteral("procedure"), Tok::Procedure},
      {QStringLiteral("record"), Tok::Record},
      {QStringLiteral("repeat"), Tok::Repeat},
      {QStringLiteral("set"), Tok::Set},
      {QStringLiteral("shl"), Tok::Shl},
      {QStringLiteral("shr"), Tok::Shr},
      {QStringLiteral("then"), Tok::Then},
      {QStringLiteral("to"), Tok::To},
      {QStringLiteral("type"), Tok::Type},
      {QStringLiteral("until"), Tok::Until},
      {QStringLiteral("uses"), Tok::Uses},
      {QStringLiteral("var"), Tok::Var},
      {QStringLiteral("while"), Tok::While},
      {QStringLiteral("xor"), Tok::Xor},
      // classes and exceptions
      {QStringLiteral("class"), Tok::Class},
      {QStringLiteral("constructor"), Tok::Constructor},
      {QStringLiteral("destructor"), Tok::Destructor},
      {QStringLiteral("property"), Tok::Property},
      {QStringLiteral("inherited"), Tok::Inherited},
      {QStringLiteral("is"), Tok::Is},
      {QStringLiteral("as"), Tok::As},
      {QStringLiteral("try"), Tok::Try},
      {QStringLiteral("except"), Tok::Except},
      {QStringLiteral("finally"), Tok::Finally},
      {QStringLiteral("raise"), Tok::Raise},
      {QStringLiteral("unit"), Tok::Unit},
      {QStringLiteral("interface"), Tok::Interface},
      {QStringLiteral("implementation"), Tok::Implementation},
      {QStringLiteral("initialization"), Tok::Initialization},
      {QStringLiteral("finalization"), Tok::Finalization},
      {QStringLiteral("with"), Tok::Reserved},
  };
  return words;
}

bool IsIdentStart(QChar c) { return c == QLatin1Char('_') || c.isLetter(); }
bool IsIdentPart(QChar c) { return c == QLatin1Char('_') || c.isLetterOrNumber(); }
bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
int HexDigit(QChar c) {
  const char16_t u = c.unicode();
  if (u >= '0' && u <= '9') return u - '0';
  if (u >= 'a' && u <= 'f') return u - 'a' + 10;
  if (u >= 'A' && u <= 'F') return u - 'A' + 10;
  return -1;
}

}  // namespace

// The state of scanning one item.
struct Lexer::Scan {
  const QString& text;
  std::uint16_t item;
  SourceKind kind;
  int depth;
  qsizetype i = 0;
  int line = 1;
  qsizetype lineStart = 0;
  bool inIsland = false;     // template: inside "<?pas ... ?>"
  bool printIsland = false;  // inside "<?pas= ... ?>"

  bool atEnd() const { return i >= text.size(); }
  QChar at(qsizetype k = 0) const { return i + k < text.size() ? text[i + k] : QChar(); }
  // Advances one character, counting a line break (CR LF, LF or CR).
  void advance() {
    const QChar c = text[i++];
    if (c == QLatin1Char('\n') || (c == QLatin1Char('\r') && at() != QLatin1Char('\n'))) {
      ++line;
      lineStart = i;
    }
  }
};

Lexer::Lexer(QStringList& items, Diagnostics& diag, IncludeHandler include)
    : items_(items), diag_(diag), include_(std::move(include)) {}

std::vector<Token> Lexer::tokenize(const SourceItem& item) {
  tokens_.clear();
  items_.push_back(item.name);
  const QString text = DecodeItem(item.bytes);
  scanItem(text, static_cast<std::uint16_t>(items_.size() - 1), item.kind, 0);
  emit(Tok::End, end_);
  return std::move(tokens_);
}

Pos Lexer::pos(const Scan& s) const {
  Pos p;
  p.seq = static_cast<std::uint32_t>(tokens_.size());
  p.item = s.item;
  p.line = s.line;
  p.col = static_cast<std::int32_t>(s.i - s.lineStart + 1);
  return p;
}

void Lexer::emit(Tok kind, const Pos& p, QString text) {
  Token t;
  t.kind = kind;
  t.pos = p;
  t.pos.seq = static_cast<std::uint32_t>(tokens_.size());
  t.text = std::move(text);
  tokens_.push_back(std::move(t));
}

void Lexer::scanItem(const QString& text, std::uint16_t item, SourceKind kind, int depth) {
  Scan s{text, item, kind, depth};
  s.inIsland = kind == SourceKind::Code;
  while (!s.atEnd()) {
    if (!s.inIsland) {
      if (!scanText(s)) break;
      continue;
    }
    scanCode(s);
  }
  if (s.printIsland) emit(Tok::PrintClose, pos(s));
  if (depth == 0) end_ = pos(s);
}

// Text up to the next "<?pas"; false at the end of the item.
bool Lexer::scanText(Scan& s) {
  static const QString open = QStringLiteral("<?pas");
  const Pos start = pos(s);
  const qsizetype from = s.i;
  const qsizetype at = s.text.indexOf(open, s.i);
  const qsizetype stop = at < 0 ? s.text.size() : at;
  while (s.i < stop) s.advance();
  if (stop > from) emit(Tok::Text, start, s.text.mid(from, stop - from));
  if (at < 0) return false;
  const Pos islandPos = pos(s);
  for (int k = 0; k < open.size(); ++k) s.advance();
  s.inIsland = true;
  if (s.at() == QLatin1Char('=')) {
    s.advance();
    s.printIsland = true;
    emit(Tok::PrintOpen, islandPos);
  }
  return true;
}

// One token (or a comment, blanks, a directive, an island's end) of code.
void Lexer::scanCode(Scan& s) {
  const QChar c = s.at();
  if (c.isSpace() || c.unicode() < 0x20) {
    s.advance();
    return;
  }
  if (scanComment(s)) return;
  const Pos p = pos(s);
  if (IsIdentStart(c)) {
    const qsizetype from = s.i;
    while (!s.atEnd() && IsIdentPart(s.at())) s.advance();
    QString word = s.text.mid(from, s.i - from);
    const auto kw = Keywords().constFind(word.toLower());
    emit(kw == Keywords().cend() ? Tok::Ident : *kw, p, std::move(word));
    return;
  }
  if (IsDigit(c) || (c == QLatin1Char('$') && HexDigit(s.at(1)) >= 0)) {
    scanNumber(s);
    return;
  }
  if (c == QLatin1Char('\'') || c == QLatin1Char('#')) {
    scanString(s);
    return;
  }
  if (c == QLatin1Char('?') && s.at(1) == QLatin1Char('>') && s.kind == SourceKind::Template) {
    s.advance();
    s.advance();
    if (s.printIsland) emit(Tok::PrintClose, p);
    s.inIsland = false;
    s.printIsland = false;
    return;
  }
  const QChar n = s.at(1);
  auto two = [&](Tok t) {
    s.advance();
    s.advance();
    emit(t, p);
  };
  auto one = [&](Tok t) {
    s.advance();
    emit(t, p);
  };
  switch (c.unicode()) {
    case '+':
      return n == QLatin1Char('=') ? two(Tok::PlusAssign) : one(Tok::Plus);
    case '-':
      return n == QLatin1Char('=') ? two(Tok::MinusAssign) : one(Tok::Minus);
    case '*':
      return n == QLatin1Char('=') ? two(Tok::StarAssign) : one(Tok::Star);
    case '/':
      return n == QLatin1Char('=') ? two(Tok::SlashAssign) : one(Tok::Slash);
    case '=':
      return one(Tok::Eq);
    case '<':
      if (n == QLatin1Char('>')) return two(Tok::NotEq);
      return n == QLatin1Char('=') ? two(Tok::LessEq) : one(Tok::Less);
    case '>':
      return n == QLatin1Char('=') ? two(Tok::GreaterEq) : one(Tok::Greater);
    case ':':
      return n == QLatin1Char('=') ? two(Tok::Assign) : one(Tok::Colon);
    case '(':
      return one(Tok::LParen);
    case ')':
      return one(Tok::RParen);
    case '[':
      return one(Tok::LBracket);
    case ']':
      return one(Tok::RBracket);
    case '.':
      return n == QLatin1Char('.') ? two(Tok::DotDot) : one(Tok::Dot);
    case ',':
      return one(Tok::Comma);
    case ';':
      return one(Tok::Semicolon);
    default:
      break;
  }
  error(p, QStringLiteral("unexpected character \"%1\"").arg(c));
  s.advance();
}

// A comment or a directive at the scan position; false when there is none.
bool Lexer::scanComment(Scan& s) {
  const QChar c = s.at();
  const Pos p = pos(s);
  if (c == QLatin1Char('/') && s.at(1) == QLatin1Char('/')) {
    while (!s.atEnd() && s.at() != QLatin1Char('\n') && s.at() != QLatin1Char('\r')) s.advance();
    return true;
  }
  QString close;
  if (c == QLatin1Char('{')) {
    close = QStringLiteral("}");
  } else if (c == QLatin1Char('(') && s.at(1) == QLatin1Char('*')) {
    close = QStringLiteral("*)");
  } else {
    return false;
  }
  const qsizetype bodyFrom = s.i + (close.size() == 1 ? 1 : 2);
  const qsizetype end = s.text.indexOf(close, bodyFrom);
  const qsizetype stop = end < 0 ? s.text.size() : end + close.size();
  while (s.i < stop) s.advance();
  if (end < 0) {
    error(p, QStringLiteral("unterminated comment"));
    return true;
  }
  if (close.size() == 1 && bodyFrom < s.text.size() && s.text[bodyFrom] == QLatin1Char('$'))
    directive(s, s.text.mid(bodyFrom + 1, end - bodyFrom - 1), p);
  return true;
}

void Lexer::directive(Scan& s, const QString& body, const Pos& at) {
  const QString trimmed = body.trimmed();
  qsizetype k = 0;
  while (k < trimmed.size() && IsIdentPart(trimmed[k])) ++k;
  const QString word = trimmed.left(k).toUpper();
  QString name = trimmed.mid(k).trimmed();
  SourceKind kind;
  if (word == QLatin1String("I") || word == QLatin1String("INCLUDE")) {
    kind = SourceKind::Code;
  } else if (word == QLatin1String("F") || word == QLatin1String("FILTER")) {
    kind = SourceKind::Template;
  } else {
    error(at, QStringLiteral("unknown directive \"%1\"").arg(trimmed.left(k)));
    return;
  }
  if (name.size() >= 2 && ((name.startsWith(QLatin1Char('\'')) && name.endsWith(QLatin1Char('\''))) ||
                           (name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))))
    name = name.mid(1, name.size() - 2);
  if (name.isEmpty()) {
    error(at, QStringLiteral("include name expected"));
    return;
  }
  if (s.depth >= kMaxIncludeDepth) {
    error(at, QStringLiteral("too many nested includes (more than %1) at \"%2\"").arg(kMaxIncludeDepth).arg(name));
    return;
  }
  std::optional<QByteArray> bytes;
  if (include_) bytes = include_(name);
  if (!bytes) {
    error(at, QStringLiteral("include \"%1\" not found").arg(name));
    return;
  }
  if (items_.size() >= std::numeric_limits<std::uint16_t>::max()) {
    error(at, QStringLiteral("too many included items"));
    return;
  }
  items_.push_back(name);
  const QString text = DecodeItem(*bytes);
  scanItem(text, static_cast<std::uint16_t>(items_.size() - 1), kind, s.depth + 1);
}

void Lexer::scanNumber(Scan& s) {
  const Pos p = pos(s);
  if (s.at() == QLatin1Char('$')) {
    s.advance();
    std::uint64_t v = 0;
    bool overflow = false;
    while (!s.atEnd() && HexDigit(s.at()) >= 0) {
      if (v >> 60) overflow = true;
      v = (v << 4) | static_cast<std::uint64_t>(HexDigit(s.at()));
      s.advance();
    }
    if (overflow) error(p, QStringLiteral("integer constant too large"));
    emit(Tok::Int, p);
    tokens_.back().i = static_cast<std::int64_t>(v);
    return;
  }
  const qsizetype from = s.i;
  while (IsDigit(s.at())) s.advance();
  bool isFloat = false;
  if (s.at() == QLatin1Char('.') && IsDigit(s.at(1))) {
    isFloat = true;
    s.advance();
    while (IsDigit(s.at())) s.advance();
  }
  if ((s.at() == QLatin1Char('e') || s.at() == QLatin1Char('E')) &&
      (IsDigit(s.at(1)) || ((s.at(1) == QLatin1Char('+') || s.at(1) == QLatin1Char('-')) && IsDigit(s.at(2))))) {
    isFloat = true;
    s.advance();
    if (!IsDigit(s.at())) s.advance();
    while (IsDigit(s.at())) s.advance();
  }
  const QString text = s.text.mid(from, s.i - from);
  if (isFloat) {
    emit(Tok::Float, p);
    tokens_.back().f = text.toDouble();
    return;
  }
  bool ok = false;
  const qlonglong v = text.toLongLong(&ok);
  if (!ok) error(p, QStringLiteral("integer constant too large"));
  emit(Tok::Int, p);
  tokens_.back().i = ok ? v : 0;
}

// Quoted pieces and character codes written next to each other: one string.
void Lexer::scanString(Scan& s) {
  const Pos p = pos(s);
  QString value;
  while (true) {
    if (s.at() == QLatin1Char('\'')) {
      const Pos piece = pos(s);
      s.advance();
      bool closed = false;
      while (!s.atEnd() && s.at() != QLatin1Char('\n') && s.at() != QLatin1Char('\r')) {
        if (s.at() == QLatin1Char('\'')) {
          if (s.at(1) == QLatin1Char('\'')) {
            value += QLatin1Char('\'');
            s.advance();
            s.advance();
            continue;
          }
          s.advance();
          closed = true;
          break;
        }
        value += s.at();
        s.advance();
      }
      if (!closed) {
        error(piece, QStringLiteral("unterminated string"));
        break;
      }
    } else if (s.at() == QLatin1Char('#')) {
      const Pos piece = pos(s);
      s.advance();
      std::uint32_t code = 0;
      bool any = false, tooBig = false;
      if (s.at() == QLatin1Char('$')) {
        s.advance();
        while (HexDigit(s.at()) >= 0) {
          code = code * 16 + static_cast<std::uint32_t>(HexDigit(s.at()));
          if (code > 0x10FFFF) tooBig = true;
          any = true;
          s.advance();
        }
      } else {
        while (IsDigit(s.at())) {
          code = code * 10 + static_cast<std::uint32_t>(s.at().unicode() - '0');
          if (code > 0x10FFFF) tooBig = true;
          any = true;
          s.advance();
        }
      }
      if (!any || tooBig || (code >= 0xD800 && code <= 0xDFFF)) {
        error(piece, QStringLiteral("invalid character code"));
      } else {
        const char32_t c32 = code;
        value += QString::fromUcs4(&c32, 1);
      }
    } else {
      break;
    }
  }
  emit(Tok::Str, p, std::move(value));
}

QString TokenName(Tok t) {
  switch (t) {
    case Tok::End:
      return QStringLiteral("end of source");
    case Tok::Ident:
      return QStringLiteral("identifier");
    case Tok::Int:
    case Tok::Float:
      return QStringLiteral("number");
    case Tok::Str:
      return QStringLiteral("string");
    case Tok::Text:
      return QStringLiteral("template text");
    case Tok::PrintOpen:
      return QStringLiteral("\"<?pas=\"");
    case Tok::PrintClose:
      return QStringLiteral("\"?>\"");
    case Tok::Plus:
      return QStringLiteral("\"+\"");
    case Tok::Minus:
      return QStringLiteral("\"-\"");
    case Tok::Star:
      return QStringLiteral("\"*\"");
    case Tok::Slash:
      return QStringLiteral("\"/\"");
    case Tok::Eq:
      return QStringLiteral("\"=\"");
    case Tok::NotEq:
      return QStringLiteral("\"<>\"");
    case Tok::Less:
      return QStringLiteral("\"<\"");
    case Tok::Greater:
      return QStringLiteral("\">\"");
    case Tok::LessEq:
      return QStringLiteral("\"<=\"");
    case Tok::GreaterEq:
      return QStringLiteral("\">=\"");
    case Tok::Assign:
      return QStringLiteral("\":=\"");
    case Tok::PlusAssign:
      return QStringLiteral("\"+=\"");
    case Tok::MinusAssign:
      return QStringLiteral("\"-=\"");
    case Tok::StarAssign:
      return QStringLiteral("\"*=\"");
    case Tok::SlashAssign:
      return QStringLiteral("\"/=\"");
    case Tok::LParen:
      return QStringLiteral("\"(\"");
    case Tok::RParen:
      return QStringLiteral("\")\"");
    case Tok::LBracket:
      return QStringLiteral("\"[\"");
    case Tok::RBracket:
      return QStringLiteral("\"]\"");
    case Tok::Dot:
      return QStringLiteral("\".\"");
    case Tok::DotDot:
      return QStringLiteral("\"..\"");
    case Tok::Comma:
      return QStringLiteral("\",\"");
    case Tok::Semicolon:
      return QStringLiteral("\";\"");
    case Tok::Colon:
      return QStringLiteral("\":\"");
    default:
      break;
  }
  for (auto it = Keywords().cbegin(); it != Keywords().cend(); ++it)
    if (it.value() == t && t != Tok::Reserved) return QStringLiteral("\"%1\"").arg(it.key());
  return QStringLiteral("reserved word");
}

QString TokenDescription(const Token& t) {
  switch (t.kind) {
    case Tok::Ident:
      return QStringLiteral("identifier \"%1\"").arg(t.text);
    case Tok::Reserved:
      return QStringLiteral("\"%1\"").arg(t.text.toLower());
    default:
      return TokenName(t.kind);
  }
}

}  // namespace vix::script
