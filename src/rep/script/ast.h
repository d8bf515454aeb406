#pragma once
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "rep/script/source.h"
#include "rep/script/token.h"
#include "rep/script/types.h"

// The syntax tree: what the parser read, names not yet resolved. The checker turns it into
// the checked tree (tree.h) and drops it.
namespace vix::script::ast {

struct Ident {
  QString name;
  Pos pos;
};

enum class ExprKind {
  Error,  // a part that gave a syntax error
  Int,    // i
  Float,  // f
  Str,    // text
  Nil,
  Name,       // text
  Unary,      // op a
  Binary,     // a op b
  Call,       // a(list); `parens` when written with parentheses
  Index,      // a[list]
  Field,      // a.text
  Brackets,   // [list]: an array or set literal; elements may be Range
  Tuple,      // (list): an array constant
  Range,      // a..b inside brackets and case labels
  Inherited,  // inherited [text[(list)]]; `parens` when written with parentheses
};

struct Expr {
  ExprKind kind = ExprKind::Error;
  Pos pos;
  Tok op = Tok::End;
  QString text;
  std::int64_t i = 0;
  double f = 0;
  std::unique_ptr<Expr> a, b;
  std::vector<std::unique_ptr<Expr>> list;
  bool parens = false;
};
using ExprPtr = std::unique_ptr<Expr>;

enum class TypeExprKind {
  Error,
  Named,        // name
  DynArray,     // array of elem
  ConstArray,   // array of const
  StaticArray,  // array[indices] of elem; an index is a Range or a Name (an ordinal type)
  Set,          // set of elem (a Named or Range type)
  Record,       // fields
  Enum,         // (members)
  Range,        // lo..hi
  Class,        // class(name) members end; `forward` for "class;"
};

struct ClassMember;

struct TypeExpr {
  TypeExprKind kind = TypeExprKind::Error;
  Pos pos;
  QString name;
  std::vector<ExprPtr> indices;
  std::shared_ptr<TypeExpr> elem;
  struct Field {
    Ident name;
    std::shared_ptr<TypeExpr> type;
  };
  std::vector<Field> fields;
  std::vector<Ident> members;
  ExprPtr lo, hi;
  bool forward = false;
  std::vector<std::shared_ptr<ClassMember>> classMembers;
};
using TypePtr = std::shared_ptr<TypeExpr>;

struct Stmt;
struct Decl;
using StmtPtr = std::unique_ptr<Stmt>;
using DeclPtr = std::unique_ptr<Decl>;

struct ParamGroup {
  std::vector<Ident> names;
  ParamMode mode = ParamMode::Value;
  TypePtr type;
  ExprPtr def;  // default value
};

enum class RoutineKind { Plain, Constructor, Destructor };

struct RoutineDecl {
  Ident owner;  // the class of a method body "procedure TX.M"; empty name otherwise
  Ident name;
  bool isFunction = false;
  RoutineKind kind = RoutineKind::Plain;
  bool isClassMethod = false;  // "class function" / "class procedure"
  bool isVirtual = false, isOverride = false, isAbstract = false, isReintroduce = false;
  std::vector<ParamGroup> params;
  TypePtr result;
  bool forward = false;
  std::vector<DeclPtr> decls;  // local declarations
  StmtPtr body;                // a Block; nullptr for a forward declaration
};

// A member of a class declaration.
struct ClassMember {
  enum class Kind { Field, Method, Property, Const, Operator };
  Kind kind = Kind::Field;
  Ident name;
  std::shared_ptr<TypeExpr> type;       // fields, properties, typed constants
  std::shared_ptr<RoutineDecl> method;  // its header
  std::vector<ParamGroup> indexParams;  // an indexed property
  Ident read, write;                    // a property's accessors (empty name: none)
  bool isDefault = false;               // "default;" after an indexed property
  std::shared_ptr<Expr> value;          // a constant's value
  Tok op = Tok::End;                    // a class operator (its method in `name`, its operand `type`)
};

enum class DeclKind { Var, Const, Type, Routine, Uses };

// One declaration: "a, b: T := e" of a var section (names, type, init), "N: T = e" of a
// const section (names[0], type, init), "T = type" (names[0], type), a routine, or a uses
// clause (names).
struct Decl {
  DeclKind kind = DeclKind::Var;
  Pos pos;
  bool broken = false;  // a syntax error cut it short: its names are known, the rest is not
  std::vector<Ident> names;
  TypePtr type;
  ExprPtr init;
  std::unique_ptr<RoutineDecl> routine;
};

enum class StmtKind {
  Error,  // a syntax error cut it short: not checked
  Empty,
  Call,    // value: an expression evaluated for its effect
  Assign,  // target op value; op one of := += -= *= /=
  Block,   // list
  If,      // cond then_ else_
  Case,    // value arms else_ (a Block of the else part)
  For,     // loopVar/target := from to|downto to do body
  ForIn,   // loopVar/target in value do body
  While,   // cond body
  Repeat,  // list until cond
  Break,
  Continue,
  Exit,   // value (optional)
  Text,   // text
  Print,  // value ("<?pas= value ?>")
  Decl,   // decl (a top-level declaration or an inline var)
  Raise,  // raise [value]
  Try,    // try list except handlers else_ end | try list finally else_->list end
};

// "on name: type do body" of an except part; without `type` a bare except part.
struct Handler {
  Pos pos;
  Ident var;  // empty name for "on T do"
  Ident type;
  StmtPtr body;
};

struct CaseArm {
  Pos pos;
  std::vector<ExprPtr> labels;  // values and Ranges
  StmtPtr body;
};

struct Stmt {
  StmtKind kind = StmtKind::Error;
  Pos pos;
  Tok op = Tok::Assign;
  ExprPtr target, value, cond, from, to;
  bool downto = false;
  bool declaresVar = false;  // "for var x ..."
  Ident loopVar;             // when declaresVar
  TypePtr loopType;          // "for var x: T ..."
  std::vector<StmtPtr> list;
  StmtPtr then_, else_, body;
  std::vector<CaseArm> arms;
  QString text;
  DeclPtr decl;
  // try statements: `handlers` and `else_` (a Block) of an except part, or the finally
  // part's statements in `finally`; `bareExcept` for an except part of plain statements
  // (held in `else_`).
  std::vector<Handler> handlers;
  bool isFinally = false;
  bool bareExcept = false;
};

// A unit: its name, the declarations of its interface and implementation parts (as Decl
// statements, routine headers of the interface part forward), its initialization and
// finalization statements.
struct Unit {
  Ident name;
  std::vector<StmtPtr> decls;
  std::vector<StmtPtr> init, fin;
};

}  // namespace vix::script::ast
