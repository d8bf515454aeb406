#include "rep/script/parser.h"

namespace vix::script {

using namespace ast;

namespace {

// A statement a syntax error cut short: an inline declaration keeps its names, anything
// else is not checked.
void Broken(Stmt& s) {
  if (s.kind == StmtKind::Decl && s.decl)
    s.decl->broken = true;
  else
    s.kind = StmtKind::Error;
}

}  // namespace

Parser::Nest::Nest(Parser& p) : tooDeep(++p.depth_ > kMaxNesting), p_(p) {
  if (tooDeep) p.error(p.tok().pos, QStringLiteral("nesting too deep"));
}

const Token& Parser::peek(int k) const {
  const std::size_t i = p_ + static_cast<std::size_t>(k);
  return i < toks_.size() ? toks_[i] : toks_.back();
}

bool Parser::match(Tok t) {
  if (!at(t)) return false;
  advance();
  return true;
}

bool Parser::expect(Tok t) {
  if (match(t)) return true;
  unexpected(TokenName(t));
  return false;
}

void Parser::error(const Pos& p, const QString& text) {
  if (!panic_) diag_.error(p, text);
  panic_ = true;
}

void Parser::unexpected(const QString& wanted) {
  if (tok().kind == Tok::Reserved) {
    reserved();
    return;
  }
  error(tok().pos, QStringLiteral("%1 expected, found %2").arg(wanted, TokenDescription(tok())));
}

// A word of the language this interpreter does not run yet: one error.
void Parser::reserved() { error(tok().pos, QStringLiteral("\"%1\" is not supported yet").arg(tok().text.toLower())); }

// Skips to the end of the broken statement or declaration: past a ";", or to a token that
// ends a statement list or starts a template piece.
// A block opened after the error ("begin ... end") is skipped whole.
void Parser::synchronize() {
  int depth = 0;
  while (!at(Tok::End)) {
    const Tok t = tok().kind;
    if (depth == 0) {
      if (match(Tok::Semicolon)) break;
      if (endsStatementList() || at(Tok::Text) || at(Tok::PrintOpen)) break;
    }
    if (t == Tok::Begin || t == Tok::Case || t == Tok::Record || t == Tok::Repeat || t == Tok::Try ||
        (t == Tok::Class && peek().kind != Tok::Function && peek().kind != Tok::Procedure))
      ++depth;
    if ((t == Tok::End_ || t == Tok::Until) && depth > 0) --depth;
    advance();
  }
  panic_ = false;
}

bool Parser::endsStatementList() const {
  switch (tok().kind) {
    case Tok::End:
    case Tok::End_:
    case Tok::Until:
    case Tok::Else:
    case Tok::Except:
    case Tok::Finally:
    case Tok::Finalization:
      return true;
    default:
      return false;
  }
}

bool Parser::parseNameList(std::vector<Ident>& out) {
  do {
    out.push_back(parseIdent());
    if (panic_) return false;
  } while (match(Tok::Comma));
  return true;
}

Ident Parser::parseIdent() {
  Ident id{tok().text, tok().pos};
  if (!at(Tok::Ident)) {
    unexpected(TokenName(Tok::Ident));
    id.name.clear();
    return id;
  }
  advance();
  return id;
}

StmtPtr Parser::stmt(StmtKind k, const Pos& p) {
  auto s = std::make_unique<Stmt>();
  s->kind = k;
  s->pos = p;
  return s;
}

std::vector<StmtPtr> Parser::parseProgram() {
  std::vector<StmtPtr> out;
  while (!at(Tok::End) && !diag_.full()) {
    const std::size_t before = p_;
    if (startsDeclaration()) {
      std::vector<DeclPtr> decls;
      parseDeclarations(decls, true);
      for (auto& d : decls) {
        auto s = stmt(StmtKind::Decl, d->pos);
        s->decl = std::move(d);
        out.push_back(std::move(s));
      }
    } else if (match(Tok::Semicolon)) {
      continue;
    } else if (endsStatementList()) {
      // "end", "until" or "else" with nothing open.
      error(tok().pos, QStringLiteral("unexpected %1").arg(TokenDescription(tok())));
      panic_ = false;
      advance();
      continue;
    } else {
      auto s = parseStatement();
      const bool selfEnding = s->kind == StmtKind::Text || s->kind == StmtKind::Print;
      if (panic_) Broken(*s);
      out.push_back(std::move(s));
      if (!panic_ && !match(Tok::Semicolon) && !selfEnding && !at(Tok::Text) && !at(Tok::PrintOpen) && !at(Tok::End))
        unexpected(TokenName(Tok::Semicolon));
    }
    if (panic_) synchronize();
    if (p_ == before) {
      if (!at(Tok::End)) {
        unexpected(QStringLiteral("statement"));
        panic_ = false;
      }
      advance();
    }
  }
  return out;
}

ast::Unit Parser::parseUnit() {
  Unit u;
  auto declarations = [&]() {
    while (startsDeclaration() && !diag_.full()) {
      std::vector<DeclPtr> decls;
      parseDeclarations(decls, true);
      for (auto& d : decls) {
        auto s = stmt(StmtKind::Decl, d->pos);
        s->decl = std::move(d);
        u.decls.push_back(std::move(s));
      }
    }
  };
  if (!expect(Tok::Unit)) return u;
  u.name = parseIdent();
  while (!panic_ && match(Tok::Dot)) u.name.name += QLatin1Char('.') + parseIdent().name;
  if (panic_ || !expect(Tok::Semicolon) || !expect(Tok::Interface)) return u;
  interface_ = true;
  declarations();
  interface_ = false;
  if (panic_ || !expect(Tok::Implementation)) return u;
  declarations();
  if (panic_) return u;
  if (match(Tok::Initialization)) parseStatementList(u.init);
  if (!panic_ && match(Tok::Finalization)) parseStatementList(u.fin);
  if (!panic_ && expect(Tok::End_)) match(Tok::Dot);
  if (!panic_ && !at(Tok::End)) unexpected(QStringLiteral("end of source"));
  return u;
}

// --- declarations ---

bool Parser::startsDeclaration() const {
  switch (tok().kind) {
    case Tok::Const:
    case Tok::Type:
    case Tok::Procedure:
    case Tok::Function:
    case Tok::Uses:
    case Tok::Var:
    case Tok::Constructor:
    case Tok::Destructor:
      return true;
    case Tok::Class:
      return peek().kind == Tok::Function || peek().kind == Tok::Procedure;
    default:
      return false;
  }
}

// Declaration sections up to the next statement (top level) or the routine's "begin".
void Parser::parseDeclarations(std::vector<DeclPtr>& out, bool topLevel) {
  while (startsDeclaration() && !diag_.full()) {
    const std::size_t before = p_;
    switch (tok().kind) {
      case Tok::Var:
        parseVarSection(out);
        break;
      case Tok::Const:
        parseConstSection(out);
        break;
      case Tok::Type:
        parseTypeSection(out);
        break;
      case Tok::Procedure:
      case Tok::Function:
      case Tok::Constructor:
      case Tok::Destructor:
      case Tok::Class:
        out.push_back(parseRoutine());
        break;
      default:
        out.push_back(parseUses());
        break;
    }
    if (panic_ && !out.empty()) out.back()->broken = true;
    if (panic_) synchronize();
    if (p_ == before) advance();
    if (topLevel) return;
  }
}

// "var" then declarations while an identifier list with ":" follows; "var x := e" declares
// one variable from its initial value.
void Parser::parseVarSection(std::vector<DeclPtr>& out) {
  advance();
  bool first = true;
  while (at(Tok::Ident) && !diag_.full()) {
    const Tok next = peek().kind;
    if (!(next == Tok::Colon || next == Tok::Comma || (first && next == Tok::Assign))) break;
    out.push_back(parseVarDecl(false));
    if (panic_) return;
    first = false;
  }
  if (first) unexpected(TokenName(Tok::Ident));
}

DeclPtr Parser::parseVarDecl(bool inlineForm) {
  auto d = std::make_unique<Decl>();
  d->kind = DeclKind::Var;
  d->pos = tok().pos;
  do {
    d->names.push_back(parseIdent());
    if (panic_) return d;
  } while (match(Tok::Comma));
  if (match(Tok::Colon)) d->type = parseType();
  if (panic_) return d;
  if (match(Tok::Assign) || (d->type && match(Tok::Eq))) {
    d->init = parseExpr();
  } else if (!d->type) {
    unexpected(TokenName(Tok::Colon));
    return d;
  }
  if (panic_) return d;
  if (inlineForm) return d;
  if (!match(Tok::Semicolon) && !at(Tok::Text) && !at(Tok::End)) unexpected(TokenName(Tok::Semicolon));
  return d;
}

void Parser::parseConstSection(std::vector<DeclPtr>& out) {
  advance();
  bool any = false;
  while (at(Tok::Ident) && (peek().kind == Tok::Eq || peek().kind == Tok::Colon) && !diag_.full()) {
    auto d = std::make_unique<Decl>();
    d->kind = DeclKind::Const;
    d->pos = tok().pos;
    d->names.push_back(parseIdent());
    if (match(Tok::Colon)) d->type = parseType();
    if (!panic_ && expect(Tok::Eq)) d->init = parseExpr();
    out.push_back(std::move(d));
    if (panic_) return;
    if (!match(Tok::Semicolon) && !at(Tok::Text) && !at(Tok::End)) {
      unexpected(TokenName(Tok::Semicolon));
      return;
    }
    any = true;
  }
  if (!any) unexpected(TokenName(Tok::Ident));
}

void Parser::parseTypeSection(std::vector<DeclPtr>& out) {
  advance();
  bool any = false;
  while (at(Tok::Ident) && peek().kind == Tok::Eq && !diag_.full()) {
    auto d = std::make_unique<Decl>();
    d->kind = DeclKind::Type;
    d->pos = tok().pos;
    d->names.push_back(parseIdent());
    advance();
    d->type = parseType();
    out.push_back(std::move(d));
    if (panic_) return;
    if (!match(Tok::Semicolon) && !at(Tok::Text) && !at(Tok::End)) {
      unexpected(TokenName(Tok::Semicolon));
      return;
    }
    any = true;
  }
  if (!any) unexpected(QStringLiteral("type declaration"));
}

DeclPtr Parser::parseUses() {
  auto d = std::make_unique<Decl>();
  d->kind = DeclKind::Uses;
  d->pos = tok().pos;
  advance();
  do {
    Ident id = parseIdent();
    while (!panic_ && match(Tok::Dot)) id.name += QLatin1Char('.') + parseIdent().name;
    d->names.push_back(std::move(id));
  } while (!panic_ && match(Tok::Comma));
  if (!panic_) expect(Tok::Semicolon);
  return d;
}

DeclPtr Parser::parseRoutine() {
  auto d = std::make_unique<Decl>();
  d->kind = DeclKind::Routine;
  d->pos = tok().pos;
  d->routine = std::make_unique<RoutineDecl>();
  RoutineDecl& r = *d->routine;
  if (match(Tok::Class)) r.isClassMethod = true;
  if (!parseRoutineHeader(r, false) || r.forward) return d;
  if (interface_ && r.owner.name.isEmpty()) {
    r.forward = true;
    return d;
  }
  Nest nest(*this);
  if (nest.tooDeep) return d;
  parseDeclarations(r.decls, false);
  if (panic_) synchronize();
  if (!at(Tok::Begin)) {
    unexpected(TokenName(Tok::Begin));
    return d;
  }
  r.body = parseBlock();
  if (!panic_ && !match(Tok::Semicolon) && !at(Tok::Text) && !at(Tok::End)) unexpected(TokenName(Tok::Semicolon));
  return d;
}

// "procedure|function|constructor|destructor [Class.]Name[(params)][: T];" and the
// directives after it (virtual, override, abstract, reintroduce; forward outside a class).
// False after a syntax error.
bool Parser::parseRoutineHeader(RoutineDecl& r, bool inClass) {
  r.isFunction = at(Tok::Function);
  if (at(Tok::Constructor)) r.kind = RoutineKind::Constructor;
  if (at(Tok::Destructor)) r.kind = RoutineKind::Destructor;
  advance();
  r.name = parseIdent();
  if (panic_) return false;
  if (!inClass && match(Tok::Dot)) {
    r.owner = r.name;
    r.name = parseIdent();
    if (panic_) return false;
  }
  if (match(Tok::LParen)) parseParams(r);
  if (panic_) return false;
  if (r.isFunction) {
    if (!expect(Tok::Colon)) return false;
    r.result = parseType();
    if (panic_) return false;
  }
  if (!expect(Tok::Semicolon)) return false;
  auto directive = [&](const char* word) {
    return at(Tok::Ident) && tok().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
  };
  for (;;) {
    bool* flag = nullptr;
    if (directive("virtual"))
      flag = &r.isVirtual;
    else if (directive("override"))
      flag = &r.isOverride;
    else if (directive("abstract"))
      flag = &r.isAbstract;
    else if (directive("reintroduce"))
      flag = &r.isReintroduce;
    else if (!inClass && r.owner.name.isEmpty() && directive("forward"))
      flag = &r.forward;
    if (!flag) break;
    *flag = true;
    advance();
    if (!expect(Tok::Semicolon)) return false;
  }
  return true;
}

void Parser::parseParams(RoutineDecl& r) {
  if (match(Tok::RParen)) return;
  do {
    ParamGroup g;
    if (match(Tok::Var)) {
      g.mode = ParamMode::Var;
    } else if (match(Tok::Const)) {
      g.mode = ParamMode::Const;
    } else if (at(Tok::Ident) && tok().text.compare(QLatin1String("out"), Qt::CaseInsensitive) == 0 &&
               peek().kind == Tok::Ident) {
      advance();
      g.mode = ParamMode::Out;
    }
    if (!parseNameList(g.names) || !expect(Tok::Colon)) return;
    g.type = parseType();
    if (panic_) return;
    if (match(Tok::Eq)) g.def = parseExpr();
    if (panic_) return;
    r.params.push_back(std::move(g));
  } while (match(Tok::Semicolon));
  expect(Tok::RParen);
}

TypePtr Parser::parseType() {
  auto t = std::make_shared<TypeExpr>();
  t->pos = tok().pos;
  Nest nest(*this);
  if (nest.tooDeep) return t;
  if (at(Tok::Ident) && peek().kind != Tok::DotDot) {
    t->kind = TypeExprKind::Named;
    t->name = tok().text;
    advance();
    return t;
  }
  if (match(Tok::Array)) {
    if (match(Tok::LBracket)) {
      t->kind = TypeExprKind::StaticArray;
      do {
        t->indices.push_back(parseElement());
        if (panic_) return t;
      } while (match(Tok::Comma));
      if (!expect(Tok::RBracket) || !expect(Tok::Of)) return t;
      t->elem = parseType();
      return t;
    }
    if (!expect(Tok::Of)) return t;
    if (match(Tok::Const)) {
      t->kind = TypeExprKind::ConstArray;
      return t;
    }
    t->kind = TypeExprKind::DynArray;
    t->elem = parseType();
    return t;
  }
  if (match(Tok::Set)) {
    if (!expect(Tok::Of)) return t;
    t->kind = TypeExprKind::Set;
    t->elem = parseType();
    return t;
  }
  if (match(Tok::Class)) {
    parseClass(*t);
    return t;
  }
  if (match(Tok::Record)) {
    t->kind = TypeExprKind::Record;
    while (at(Tok::Ident)) {
      std::vector<Ident> names;
      if (!parseNameList(names) || !expect(Tok::Colon)) return t;
      TypePtr ft = parseType();
      if (panic_) return t;
      for (auto& n : names) t->fields.push_back({std::move(n), ft});
      if (!match(Tok::Semicolon)) break;
    }
    expect(Tok::End_);
    return t;
  }
  if (match(Tok::LParen)) {
    t->kind = TypeExprKind::Enum;
    do {
      t->members.push_back(parseIdent());
      if (panic_) return t;
    } while (match(Tok::Comma));
    expect(Tok::RParen);
    return t;
  }
  if (at(Tok::Int) || at(Tok::Ident) || at(Tok::Minus) || at(Tok::Str)) {
    t->kind = TypeExprKind::Range;
    t->lo = parseSimpleExpr();
    if (!panic_ && expect(Tok::DotDot)) t->hi = parseSimpleExpr();
    return t;
  }
  unexpected(QStringLiteral("type"));
  return t;
}

// --- statements ---

// Statements up to the end of the list (end, until, else, end of source). Statements are
// separated by ";"; a template text piece or "<?pas= ?>" island needs none on either side.
void Parser::parseStatementList(std::vector<StmtPtr>& out) {
  while (!endsStatementList() && !diag_.full()) {
    const std::size_t before = p_;
    if (match(Tok::Semicolon)) continue;
    auto s = parseStatement();
    const bool selfEnding = s->kind == StmtKind::Text || s->kind == StmtKind::Print;
    if (panic_) Broken(*s);
    out.push_back(std::move(s));
    if (!panic_ && !match(Tok::Semicolon) && !selfEnding && !at(Tok::Text) && !at(Tok::PrintOpen) &&
        !endsStatementList())
      unexpected(TokenName(Tok::Semicolon));
    if (panic_) synchronize();
    if (p_ == before) {
      unexpected(QStringLiteral("statement"));
      panic_ = false;
      advance();
    }
  }
}

StmtPtr Parser::parseStatement() {
  Nest nest(*this);
  if (nest.tooDeep) return stmt(StmtKind::Error, tok().pos);
  const Pos p = tok().pos;
  switch (tok().kind) {
    case Tok::Begin:
      return parseBlock();
    case Tok::If:
      return parseIf();
    case Tok::Case:
      return parseCase();
    case Tok::For:
      return parseFor();
    case Tok::While:
      return parseWhile();
    case Tok::Repeat:
      return parseRepeat();
    case Tok::Exit:
      return parseExit();
    case Tok::Try:
      return parseTry();
    case Tok::Raise:
      return parseRaise();
    case Tok::Break:
      advance();
      return stmt(StmtKind::Break, p);
    case Tok::Continue:
      advance();
      return stmt(StmtKind::Continue, p);
    case Tok::Text: {
      auto s = stmt(StmtKind::Text, p);
      s->text = tok().text;
      advance();
      return s;
    }
    case Tok::PrintOpen: {
      advance();
      auto s = stmt(StmtKind::Print, p);
      s->value = parseExpr();
      if (!panic_) expect(Tok::PrintClose);
      return s;
    }
    case Tok::Var: {
      advance();
      auto s = stmt(StmtKind::Decl, p);
      s->decl = parseVarDecl(true);
      return s;
    }
    case Tok::Semicolon:
    case Tok::End_:
    case Tok::Until:
    case Tok::Else:
    case Tok::Except:
    case Tok::Finally:
      return stmt(StmtKind::Empty, p);
    case Tok::Const:
    case Tok::Type:
    case Tok::Procedure:
    case Tok::Function:
    case Tok::Uses:
    case Tok::Constructor:
    case Tok::Destructor:
      error(p, QStringLiteral("declarations are not allowed here"));
      return stmt(StmtKind::Error, p);
    default:
      return parseSimple();
  }
}

StmtPtr Parser::parseBlock() {
  auto s = stmt(StmtKind::Block, tok().pos);
  advance();
  parseStatementList(s->list);
  if (!panic_) expect(Tok::End_);
  return s;
}

StmtPtr Parser::parseIf() {
  auto s = stmt(StmtKind::If, tok().pos);
  advance();
  s->cond = parseExpr();
  if (panic_ || !expect(Tok::Then)) return s;
  s->then_ = parseStatement();
  if (panic_) return s;
  if (match(Tok::Else)) s->else_ = parseStatement();
  return s;
}

StmtPtr Parser::parseCase() {
  auto s = stmt(StmtKind::Case, tok().pos);
  advance();
  s->value = parseExpr();
  if (panic_ || !expect(Tok::Of)) return s;
  while (!at(Tok::Else) && !at(Tok::End_) && !at(Tok::End) && !diag_.full()) {
    if (match(Tok::Semicolon)) continue;
    CaseArm arm;
    arm.pos = tok().pos;
    do {
      arm.labels.push_back(parseElement());
      if (panic_) return s;
    } while (match(Tok::Comma));
    if (!expect(Tok::Colon)) return s;
    arm.body = parseStatement();
    s->arms.push_back(std::move(arm));
    if (panic_) return s;
    if (!match(Tok::Semicolon) && !at(Tok::Else) && !at(Tok::End_) && !at(Tok::Text)) {
      unexpected(TokenName(Tok::Semicolon));
      return s;
    }
  }
  parsePartAndEnd(*s, Tok::Else);
  return s;
}

// The statements after `word` (when the cursor is at it) as the statement's else_ Block, then
// "end".
void Parser::parsePartAndEnd(Stmt& s, Tok word) {
  if (at(word)) {
    s.else_ = stmt(StmtKind::Block, tok().pos);
    advance();
    parseStatementList(s.else_->list);
  }
  if (!panic_) expect(Tok::End_);
}

StmtPtr Parser::parseFor() {
  auto s = stmt(StmtKind::For, tok().pos);
  advance();
  if (match(Tok::Var)) {
    s->declaresVar = true;
    s->loopVar = parseIdent();
    if (!panic_ && match(Tok::Colon)) s->loopType = parseType();
  } else {
    s->target = parseFactor();
  }
  if (panic_) return s;
  if (match(Tok::In)) {
    s->kind = StmtKind::ForIn;
    s->value = parseExpr();
  } else {
    if (!expect(Tok::Assign)) return s;
    s->from = parseExpr();
    if (panic_) return s;
    if (match(Tok::Downto)) {
      s->downto = true;
    } else if (!expect(Tok::To)) {
      return s;
    }
    s->to = parseExpr();
  }
  if (panic_ || !expect(Tok::Do)) return s;
  s->body = parseStatement();
  return s;
}

StmtPtr Parser::parseWhile() {
  auto s = stmt(StmtKind::While, tok().pos);
  advance();
  s->cond = parseExpr();
  if (panic_ || !expect(Tok::Do)) return s;
  s->body = parseStatement();
  return s;
}

StmtPtr Parser::parseRepeat() {
  auto s = stmt(StmtKind::Repeat, tok().pos);
  advance();
  parseStatementList(s->list);
  if (panic_ || !expect(Tok::Until)) return s;
  s->cond = parseExpr();
  return s;
}

StmtPtr Parser::parseExit() {
  auto s = stmt(StmtKind::Exit, tok().pos);
  advance();
  if (match(Tok::LParen)) {
    if (!at(Tok::RParen)) s->value = parseExpr();
    if (!panic_) expect(Tok::RParen);
  }
  return s;
}

// An assignment or a call.
StmtPtr Parser::parseSimple() {
  const Pos p = tok().pos;
  ExprPtr e = parseExpr();
  if (panic_) return stmt(StmtKind::Error, p);
  switch (tok().kind) {
    case Tok::Assign:
    case Tok::PlusAssign:
    case Tok::MinusAssign:
    case Tok::StarAssign:
    case Tok::SlashAssign: {
      auto s = stmt(StmtKind::Assign, tok().pos);
      s->op = tok().kind;
      advance();
      s->target = std::move(e);
      s->value = parseExpr();
      return s;
    }
    default: {
      auto s = stmt(StmtKind::Call, p);
      s->value = std::move(e);
      return s;
    }
  }
}

}  // namespace vix::script
