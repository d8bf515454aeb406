#include "rep/script/parser.h"

// Class declarations and the statements of exceptions.
namespace vix::script {

using namespace ast;

namespace {

bool IsWord(const Token& t, const char* word) {
  return t.kind == Tok::Ident && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool IsVisibility(const Token& t) {
  return IsWord(t, "private") || IsWord(t, "protected") || IsWord(t, "public") || IsWord(t, "published");
}

}  // namespace

// After "class": "class;" (forward), or "class(Base)" and members up to "end".
void Parser::parseClass(TypeExpr& t) {
  t.kind = TypeExprKind::Class;
  if (at(Tok::Semicolon)) {
    t.forward = true;
    return;
  }
  if (match(Tok::LParen)) {
    t.name = parseIdent().name;
    if (panic_ || !expect(Tok::RParen)) return;
  }
  while (!at(Tok::End_) && !at(Tok::End) && !diag_.full()) {
    if (IsVisibility(tok())) {
      advance();
      continue;
    }
    const bool classPrefix = match(Tok::Class);
    if (!parseClassMember(t, classPrefix)) return;
  }
  expect(Tok::End_);
}

// One member: fields "a, b: T;", a method header, a property, "const N = v;" or "var" before
// fields. False after a syntax error.
bool Parser::parseClassMember(TypeExpr& t, bool classPrefix) {
  switch (tok().kind) {
    case Tok::Procedure:
    case Tok::Function:
    case Tok::Constructor:
    case Tok::Destructor: {
      auto m = std::make_shared<ClassMember>();
      m->kind = ClassMember::Kind::Method;
      m->method = std::make_shared<RoutineDecl>();
      m->method->isClassMethod = classPrefix;
      if (!parseRoutineHeader(*m->method, true)) return false;
      m->name = m->method->name;
      t.classMembers.push_back(std::move(m));
      return true;
    }
    case Tok::Property:
      parseProperty(t);
      return !panic_;
    case Tok::Ident:
      if (classPrefix && IsWord(tok(), "operator")) {
        // class operator += TX uses Method;
        advance();
        auto m = std::make_shared<ClassMember>();
        m->kind = ClassMember::Kind::Operator;
        m->op = tok().kind;
        if (m->op != Tok::Plus && m->op != Tok::Minus && m->op != Tok::Star && m->op != Tok::Slash &&
            m->op != Tok::PlusAssign && m->op != Tok::MinusAssign) {
          unexpected(QStringLiteral("operator"));
          return false;
        }
        advance();
        m->type = parseType();
        if (panic_ || !expect(Tok::Uses)) return false;
        m->name = parseIdent();
        if (panic_ || !expect(Tok::Semicolon)) return false;
        t.classMembers.push_back(std::move(m));
        return true;
      }
      return parseFields(t, classPrefix);
    case Tok::Const: {
      advance();
      while (at(Tok::Ident) && (peek().kind == Tok::Eq || peek().kind == Tok::Colon)) {
        auto m = std::make_shared<ClassMember>();
        m->kind = ClassMember::Kind::Const;
        m->name = parseIdent();
        if (match(Tok::Colon)) m->type = parseType();
        if (panic_ || !expect(Tok::Eq)) return false;
        m->value = parseExpr();
        if (panic_ || !expect(Tok::Semicolon)) return false;
        t.classMembers.push_back(std::move(m));
      }
      return true;
    }
    case Tok::Var:
      advance();
      return true;
    default:
      unexpected(QStringLiteral("class member"));
      return false;
  }
}

// Fields "a, b: T;".
bool Parser::parseFields(TypeExpr& t, bool classPrefix) {
  if (classPrefix) {
    error(tok().pos, QStringLiteral("class fields are not supported"));
    return false;
  }
  std::vector<Ident> names;
  if (!parseNameList(names) || !expect(Tok::Colon)) return false;
  TypePtr type = parseType();
  if (panic_ || !expect(Tok::Semicolon)) return false;
  for (Ident& n : names) {
    auto m = std::make_shared<ClassMember>();
    m->kind = ClassMember::Kind::Field;
    m->name = std::move(n);
    m->type = type;
    t.classMembers.push_back(std::move(m));
  }
  return true;
}

// "property Name[index params]: T read X write Y;" with "default;" after an indexed one.
void Parser::parseProperty(TypeExpr& t) {
  advance();
  auto m = std::make_shared<ClassMember>();
  m->kind = ClassMember::Kind::Property;
  m->name = parseIdent();
  if (panic_) return;
  if (match(Tok::LBracket)) {
    do {
      ParamGroup g;
      if (match(Tok::Const)) g.mode = ParamMode::Const;
      if (!parseNameList(g.names) || !expect(Tok::Colon)) return;
      g.type = parseType();
      if (panic_) return;
      m->indexParams.push_back(std::move(g));
    } while (match(Tok::Semicolon));
    if (!expect(Tok::RBracket)) return;
  }
  if (!expect(Tok::Colon)) return;
  m->type = parseType();
  if (panic_) return;
  if (IsWord(tok(), "read")) {
    advance();
    m->read = parseIdent();
  }
  if (!panic_ && IsWord(tok(), "write")) {
    advance();
    m->write = parseIdent();
  }
  if (panic_ || !expect(Tok::Semicolon)) return;
  if (IsWord(tok(), "default") && peek().kind == Tok::Semicolon) {
    advance();
    advance();
    m->isDefault = true;
  }
  t.classMembers.push_back(std::move(m));
}

// try statements except [on E: T do statement; ...] [else statements] end
// try statements except statements end
// try statements finally statements end
StmtPtr Parser::parseTry() {
  auto s = stmt(StmtKind::Try, tok().pos);
  advance();
  parseStatementList(s->list);
  if (panic_) return s;
  if (at(Tok::Finally)) {
    s->isFinally = true;
    parsePartAndEnd(*s, Tok::Finally);
    return s;
  }
  if (!at(Tok::Except)) {
    unexpected(TokenName(Tok::Except));
    return s;
  }
  if (!IsWord(peek(), "on")) {
    s->bareExcept = true;
    parsePartAndEnd(*s, Tok::Except);
    return s;
  }
  advance();
  while (IsWord(tok(), "on") && !diag_.full()) {
    Handler h;
    h.pos = tok().pos;
    advance();
    Ident first = parseIdent();
    if (panic_) return s;
    if (match(Tok::Colon)) {
      h.var = std::move(first);
      h.type = parseIdent();
    } else {
      h.type = std::move(first);
    }
    if (panic_ || !expect(Tok::Do)) return s;
    h.body = parseStatement();
    s->handlers.push_back(std::move(h));
    if (panic_) return s;
    if (!match(Tok::Semicolon)) break;
  }
  parsePartAndEnd(*s, Tok::Else);
  return s;
}

// raise [expression]
StmtPtr Parser::parseRaise() {
  auto s = stmt(StmtKind::Raise, tok().pos);
  advance();
  if (!endsStatementList() && !at(Tok::Semicolon) && !at(Tok::Text)) s->value = parseExpr();
  return s;
}

}  // namespace vix::script
