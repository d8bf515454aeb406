#include "rep/script/parser.h"

namespace vix::script {

using namespace ast;

namespace {

ExprPtr Make(ExprKind k, const Pos& p) {
  auto e = std::make_unique<Expr>();
  e->kind = k;
  e->pos = p;
  return e;
}

ExprPtr Binary(Tok op, const Pos& p, ExprPtr a, ExprPtr b) {
  auto e = Make(ExprKind::Binary, p);
  e->op = op;
  e->a = std::move(a);
  e->b = std::move(b);
  return e;
}

bool IsRelational(Tok t) {
  switch (t) {
    case Tok::Eq:
    case Tok::NotEq:
    case Tok::Less:
    case Tok::Greater:
    case Tok::LessEq:
    case Tok::GreaterEq:
    case Tok::In:
    case Tok::Is:
      return true;
    default:
      return false;
  }
}

bool IsAdditive(Tok t) { return t == Tok::Plus || t == Tok::Minus || t == Tok::Or || t == Tok::Xor; }

bool IsMultiplicative(Tok t) {
  switch (t) {
    case Tok::Star:
    case Tok::Slash:
    case Tok::Div:
    case Tok::Mod:
    case Tok::And:
    case Tok::Shl:
    case Tok::Shr:
    case Tok::As:
      return true;
    default:
      return false;
  }
}

}  // namespace

ExprPtr Parser::errorExpr(const Pos& p) { return Make(ExprKind::Error, p); }

ExprPtr Parser::parseExpr() {
  Nest nest(*this);
  if (nest.tooDeep) return errorExpr(tok().pos);
  ExprPtr e = parseSimpleExpr();
  while (!panic_ && IsRelational(tok().kind)) {
    const Tok op = tok().kind;
    const Pos p = tok().pos;
    advance();
    e = Binary(op, p, std::move(e), parseSimpleExpr());
  }
  return e;
}

ExprPtr Parser::parseSimpleExpr() {
  ExprPtr e = parseTerm();
  while (!panic_ && IsAdditive(tok().kind)) {
    const Tok op = tok().kind;
    const Pos p = tok().pos;
    advance();
    e = Binary(op, p, std::move(e), parseTerm());
  }
  return e;
}

ExprPtr Parser::parseTerm() {
  ExprPtr e = parseFactor();
  while (!panic_ && IsMultiplicative(tok().kind)) {
    const Tok op = tok().kind;
    const Pos p = tok().pos;
    advance();
    e = Binary(op, p, std::move(e), parseFactor());
  }
  return e;
}

ExprPtr Parser::parseFactor() {
  Nest nest(*this);
  if (nest.tooDeep) return errorExpr(tok().pos);
  const Token& t = tok();
  const Pos p = t.pos;
  switch (t.kind) {
    case Tok::Int: {
      auto e = Make(ExprKind::Int, p);
      e->i = t.i;
      advance();
      return parsePostfix(std::move(e));
    }
    case Tok::Float: {
      auto e = Make(ExprKind::Float, p);
      e->f = t.f;
      advance();
      return e;
    }
    case Tok::Str: {
      auto e = Make(ExprKind::Str, p);
      e->text = t.text;
      advance();
      return parsePostfix(std::move(e));
    }
    case Tok::Nil:
      advance();
      return Make(ExprKind::Nil, p);
    case Tok::Ident: {
      auto e = Make(ExprKind::Name, p);
      e->text = t.text;
      advance();
      return parsePostfix(std::move(e));
    }
    case Tok::Not:
    case Tok::Minus:
    case Tok::Plus: {
      const Tok op = t.kind;
      advance();
      auto e = Make(ExprKind::Unary, p);
      e->op = op;
      e->a = parseFactor();
      return e;
    }
    case Tok::LParen: {
      advance();
      ExprPtr inner = parseExpr();
      if (!panic_ && at(Tok::Comma)) {
        auto tuple = Make(ExprKind::Tuple, p);
        tuple->list.push_back(std::move(inner));
        while (!panic_ && match(Tok::Comma)) tuple->list.push_back(parseExpr());
        if (!panic_) expect(Tok::RParen);
        return tuple;
      }
      if (!panic_) expect(Tok::RParen);
      return parsePostfix(std::move(inner));
    }
    case Tok::LBracket:
      return parsePostfix(parseBrackets());
    case Tok::Inherited: {
      advance();
      auto e = Make(ExprKind::Inherited, p);
      if (at(Tok::Ident)) {
        e->text = tok().text;
        advance();
        if (match(Tok::LParen)) {
          e->parens = true;
          parseArgs(e->list, Tok::RParen);
        }
      }
      return parsePostfix(std::move(e));
    }
    default:
      if (t.kind == Tok::Reserved) {
        unexpected(QString());
      } else {
        error(p, QStringLiteral("expression expected, found %1").arg(TokenDescription(t)));
      }
      return errorExpr(p);
  }
}

// Calls, indexes and fields after a factor.
ExprPtr Parser::parsePostfix(ExprPtr e) {
  while (!panic_) {
    const Pos p = tok().pos;
    if (match(Tok::LParen)) {
      auto call = Make(ExprKind::Call, e->pos);
      call->a = std::move(e);
      call->parens = true;
      parseArgs(call->list, Tok::RParen);
      e = std::move(call);
    } else if (match(Tok::LBracket)) {
      auto index = Make(ExprKind::Index, p);
      index->a = std::move(e);
      parseArgs(index->list, Tok::RBracket);
      if (index->list.empty() && !panic_) error(p, QStringLiteral("index expected"));
      e = std::move(index);
    } else if (at(Tok::Dot)) {
      advance();
      auto field = Make(ExprKind::Field, tok().pos);
      field->text = parseIdent().name;
      field->a = std::move(e);
      e = std::move(field);
    } else {
      break;
    }
  }
  return e;
}

void Parser::parseArgs(std::vector<ExprPtr>& out, Tok close) {
  if (match(close)) return;
  do {
    out.push_back(parseExpr());
    if (panic_) return;
  } while (match(Tok::Comma));
  expect(close);
}

ExprPtr Parser::parseBrackets() {
  auto e = Make(ExprKind::Brackets, tok().pos);
  advance();
  if (match(Tok::RBracket)) return e;
  do {
    e->list.push_back(parseElement());
    if (panic_) return e;
  } while (match(Tok::Comma));
  expect(Tok::RBracket);
  return e;
}

ExprPtr Parser::parseElement() {
  ExprPtr lo = parseExpr();
  if (panic_ || !at(Tok::DotDot)) return lo;
  auto r = Make(ExprKind::Range, tok().pos);
  advance();
  r->a = std::move(lo);
  r->b = parseExpr();
  return r;
}

}  // namespace vix::script
