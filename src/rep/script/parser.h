#pragma once
#include <vector>

#include "rep/script/ast.h"
#include "rep/script/diagnostics.h"
#include "rep/script/token.h"

// The second stage: tokens to the syntax tree.
//
// A program is a sequence of declarations (var, const, type, procedure, function, uses) and
// statements in any order; template text pieces are statements where they stand and need no
// ";" around them. Precedence, lowest first: comparisons and `in`; `+ - or xor`;
// `* / div mod and shl shr`; `not` and unary signs.
//
// Every syntax error is reported to the diagnostics; the parser then skips to the end of the
// statement or declaration and goes on, so one fault gives one message. Nesting deeper than
// kMaxNesting (expressions, statements, types) is an error.
namespace vix::script {

inline constexpr int kMaxNesting = 200;

class Parser {
 public:
  Parser(const std::vector<Token>& tokens, Diagnostics& diag) : toks_(tokens), diag_(diag) {}
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;

  // The whole token stream: the top-level statements (declarations as Decl statements).
  std::vector<ast::StmtPtr> parseProgram();
  // The whole token stream as a unit: "unit Name; interface ... implementation ...
  // [initialization ...] [finalization ...] end."
  ast::Unit parseUnit();

 private:
  // tokens
  const Token& tok() const { return toks_[p_]; }
  const Token& peek(int k = 1) const;
  bool at(Tok t) const { return tok().kind == t; }
  bool match(Tok t);
  bool expect(Tok t);
  void advance() {
    if (toks_[p_].kind != Tok::End) ++p_;
  }
  void error(const Pos& p, const QString& text);
  void unexpected(const QString& wanted);
  void reserved();
  void synchronize();
  bool endsStatementList() const;

  // declarations
  bool startsDeclaration() const;
  void parseDeclarations(std::vector<ast::DeclPtr>& out, bool topLevel);
  void parseVarSection(std::vector<ast::DeclPtr>& out);
  ast::DeclPtr parseVarDecl(bool inlineForm);
  void parseConstSection(std::vector<ast::DeclPtr>& out);
  void parseTypeSection(std::vector<ast::DeclPtr>& out);
  ast::DeclPtr parseRoutine();
  bool parseRoutineHeader(ast::RoutineDecl& r, bool inClass);
  void parseClass(ast::TypeExpr& t);
  bool parseClassMember(ast::TypeExpr& t, bool classPrefix);
  void parseProperty(ast::TypeExpr& t);
  bool parseFields(ast::TypeExpr& t, bool classPrefix);
  ast::DeclPtr parseUses();
  void parseParams(ast::RoutineDecl& r);
  ast::TypePtr parseType();
  ast::Ident parseIdent();
  // "a, b, c"; false after a syntax error.
  bool parseNameList(std::vector<ast::Ident>& out);

  // statements
  void parseStatementList(std::vector<ast::StmtPtr>& out);
  ast::StmtPtr parseStatement();
  ast::StmtPtr parseBlock();
  ast::StmtPtr parseIf();
  ast::StmtPtr parseCase();
  ast::StmtPtr parseFor();
  ast::StmtPtr parseWhile();
  ast::StmtPtr parseRepeat();
  ast::StmtPtr parseExit();
  ast::StmtPtr parseTry();
  void parsePartAndEnd(ast::Stmt& s, Tok word);
  ast::StmtPtr parseRaise();
  ast::StmtPtr parseSimple();
  ast::StmtPtr stmt(ast::StmtKind k, const Pos& p);

  // expressions
  ast::ExprPtr parseExpr();
  ast::ExprPtr parseSimpleExpr();
  ast::ExprPtr parseTerm();
  ast::ExprPtr parseFactor();
  ast::ExprPtr parsePostfix(ast::ExprPtr e);
  ast::ExprPtr parseBrackets();
  ast::ExprPtr parseElement();  // an expression or a..b
  void parseArgs(std::vector<ast::ExprPtr>& out, Tok close);
  ast::ExprPtr errorExpr(const Pos& p);

  // nesting guard
  struct Nest {
    explicit Nest(Parser& p);
    ~Nest() { --p_.depth_; }
    bool tooDeep;
    Parser& p_;
  };

  const std::vector<Token>& toks_;
  Diagnostics& diag_;
  std::size_t p_ = 0;
  bool panic_ = false;  // an error was reported and not yet recovered from
  int depth_ = 0;
  bool interface_ = false;  // in a unit's interface part: routines are headers only
};

}  // namespace vix::script
