#pragma once
#include <QHash>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "rep/script/ast.h"
#include "rep/script/classes.h"
#include "rep/script/diagnostics.h"
#include "rep/script/host.h"
#include "rep/script/program.h"
#include "rep/script/script.h"
#include "rep/script/tree.h"

// The third stage: the syntax tree to the checked tree (tree.h) of a program.
//
// Every name is resolved before running, in the scope where it is used: block (inline
// variables), routine (parameters, Result, locals, nested routines), program, then the
// library. Names are compared without regard to case (Unicode case folding, so "Õ" and "õ"
// are one letter). Types are checked with the implicit conversions Integer -> Float, any
// scalar -> Variant, Variant -> scalar (checked when run), static -> open array, and array
// and set literals typed by where they stand. Expressions of constant operands are folded;
// a fault found while folding (1 div 0) is a compile error.
//
// Each fault is reported to the diagnostics and checking goes on with the next statement;
// an expression that gave an error has the Error type, which raises no further messages.
namespace vix::script {

struct Builtin;

class Checker {
 public:
  Checker(Program& program, Diagnostics& diag, const std::vector<HostEnum>& hostEnums);
  Checker(const Checker&) = delete;
  Checker& operator=(const Checker&) = delete;
  ~Checker();

  // Checks the top-level statements into the program's main routine.
  void checkProgram(std::vector<ast::StmtPtr>& top);

  // Reads and parses the unit of a name (messages to the diagnostics); nothing when there is
  // no unit of that name.
  using UnitLoader = std::function<std::optional<ast::Unit>(const QString& name)>;
  void setUnitLoader(UnitLoader loader) { unitLoader_ = std::move(loader); }

  // --- for the library's call checks (builtins.cpp) ---
  void error(const Pos& p, const QString& text);
  ExprP errorExpr(const Pos& p);
  // An expression in a value context; `expected` types array and set literals.
  ExprP expr(const ast::Expr& e, const Type* expected = nullptr);
  // `e` as a value of type `to`, with an implicit conversion; an error (and an Error node)
  // when there is none.
  ExprP convert(ExprP e, const Type* to);
  // An expression that must be a variable the code may change: an assignment's target or,
  // with `varArg`, the argument of a var or out parameter (`argName` names it in messages).
  ExprP variable(const ast::Expr& e, bool varArg, const QString& argName = {});
  // The type a Name or Field expression names, or nullptr (no message) when it names none.
  const Type* namedType(const ast::Expr& e);
  // Evaluates `e` now when it is pure. A fault (1 div 0) leaves `e` to fail when it runs, or
  // with `report` (where a constant is required) is a compile error.
  ExprP fold(ExprP e, bool report = false);
  Program& program() { return program_; }
  // An Integer, Float, String or Boolean constant node.
  ExprP constant(const Type* t, const Pos& p, Value v);

 private:
  struct Symbol;
  struct Scope;
  struct RoutineCtx;

  // scopes
  Symbol* lookup(const QString& name) const;
  Symbol* declare(const ast::Ident& id, int kind);
  void pushScope();
  void popScope();
  int newSlot(const Type* t);
  void finishFrame(Routine& r);
  void checkForwards(const Scope& s);

  // declarations (checker_decl.cpp)
  void declaration(const ast::Decl& d, std::vector<StmtP>& inits);
  void varDecl(const ast::Decl& d, std::vector<StmtP>& inits);
  void constDecl(const ast::Decl& d);
  void typeDecl(const ast::Decl& d);
  void routineDecl(const ast::Decl& d);
  void paramsOf(const ast::RoutineDecl& rd, Routine& r);
  const Type* resolveType(const ast::TypeExpr& t, const QString& name = {}, bool param = false);
  const Type* staticArrayType(const ast::TypeExpr& t, std::size_t index, const QString& name);
  const Type* setType(const ast::TypeExpr& t, const QString& name);
  const Type* enumType(const ast::TypeExpr& t, const QString& name);
  bool ordinalRange(const ast::Expr& lo, const ast::Expr& hi, const Type*& type, std::int64_t& l, std::int64_t& h);
  const Type* inferType(const Expr& value, const Pos& at);

  // statements (checker_stmt.cpp)
  StmtP statement(const ast::Stmt& s);
  StmtP block(const std::vector<ast::StmtPtr>& list, const Pos& p, bool newScope);
  StmtP assignment(const ast::Stmt& s);
  StmtP assignTo(ExprP target, ExprP value, const Pos& p);
  StmtP callStatement(const ast::Expr& e);
  StmtP forStatement(const ast::Stmt& s);
  StmtP forInStatement(const ast::Stmt& s);
  StmtP caseStatement(const ast::Stmt& s);
  StmtP exitStatement(const ast::Stmt& s);
  StmtP loopBody(const ast::Stmt* body, Symbol* lockedVar);
  ExprP condition(const ast::Expr& e);
  Symbol* loopVariable(const ast::Stmt& s, const Type* inferred, const Pos& p, ExprP& var);

  // expressions (checker_expr.cpp, checker_call.cpp)
  ExprP name(const ast::Expr& e, bool statement);
  ExprP symbolValue(const Symbol* s, const ast::Expr& e, bool statement);
  ExprP unary(const ast::Expr& e);
  ExprP binary(const ast::Expr& e);
  ExprP arithmetic(Tok op, const Pos& p, ExprP a, ExprP b);
  ExprP comparison(Tok op, const Pos& p, ExprP a, ExprP b);
  ExprP inOperator(const ast::Expr& e);
  ExprP index(const ast::Expr& e);
  ExprP field(const ast::Expr& e, bool statement = false);
  ExprP fieldOf(ExprP base, const ast::Expr& e, bool statement);
  ExprP brackets(const ast::Expr& e, const Type* expected);
  ExprP tuple(const ast::Expr& e, const Type* expected);
  ExprP call(const ast::Expr& e, bool statement);
  ExprP routineCall(const ast::Expr& e, const Routine& r, const std::vector<const ast::Expr*>& args);
  // The arguments of `r`'s parameters from `first` on (defaults filled in); false after an error.
  bool checkArgs(const Pos& p, const Routine& r, std::size_t first, const std::vector<const ast::Expr*>& args,
                 std::vector<ExprP>& out);

  // classes (checker_class.cpp)
  void declareRootClasses();
  void classDecl(const ast::Decl& d);
  void classMembers(ClassType& cls, const ast::TypeExpr& t);
  void classMethod(ClassType& cls, const ast::ClassMember& m);
  void classProperty(ClassType& cls, const ast::ClassMember& m);
  void placeMethod(ClassType& cls, std::unique_ptr<ClassType::Method> method, bool isOverride, bool isVirtual,
                   const Pos& p);
  void checkMethodBodies();
  Routine* newRoutine(const QString& name, const Pos& p, int depth);
  // The class whose method is being checked, and Self's access; nullptr outside methods.
  const RoutineCtx* methodCtx() const;
  ExprP selfAccess(const Pos& p);
  // A name inside a method: a local or parameter first, then a member of the class.
  bool findSelfMember(const ast::Expr& e, const std::vector<const ast::Expr*>* args, bool statement, ExprP& out);
  // A member of `cls`: through the object `self`, or through the class (`self` nullptr).
  // `args` nullptr: written without parentheses.
  ExprP member(ExprP self, const ClassType* cls, const QString& name, const Pos& p,
               const std::vector<const ast::Expr*>* args, bool statement, bool inherited = false);
  ExprP memberCall(const ast::Expr& callee, const std::vector<const ast::Expr*>* args, bool statement);
  ExprP inheritedCall(const ast::Expr& e, bool statement);
  ExprP isAs(const ast::Expr& e);
  StmtP propertyAssign(const ast::Stmt& s, ExprP target);
  StmtP operatorAssign(const ast::Stmt& s, ExprP& target);
  ExprP operatorCall(Tok op, const Pos& p, ExprP& a, ExprP& b);
  StmtP tryStatement(const ast::Stmt& s);
  StmtP raiseStatement(const ast::Stmt& s);
  ExprP varAccess(const Symbol& s, const Pos& p);
  Symbol* rootSymbol(const ast::Expr& e) const;
  bool assignable(const ast::Expr& e, bool varArg);

  Program& program_;
  Diagnostics& diag_;
  std::deque<Symbol> symbols_;
  Scope* scope_ = nullptr;
  RoutineCtx* ctx_ = nullptr;
  std::vector<std::unique_ptr<Scope>> scopes_;
  std::vector<const Symbol*> lockedLoopVars_;
  std::vector<ClassType*> classes_;
  ClassType* tobject_ = nullptr;
  ClassType* exception_ = nullptr;
  int handlers_ = 0;  // except handlers around the statement being checked

  // host units (checker_host.cpp)
  Scope* hostUnitScope(const HostUnit& unit);
  const Type* hostType(const QString& name, bool allowVoid);
  Routine* hostRoutine(const QString& name, const ClassType* self, const std::vector<HostParam>& params,
                       const QString& result, const HostFn& fn);
  std::vector<std::shared_ptr<const HostUnit>> hostUnits_;

 public:
  void setHostUnits(std::vector<std::shared_ptr<const HostUnit>> units) { hostUnits_ = std::move(units); }

 private:
  // units (checker_unit.cpp)
  Scope* useUnit(const ast::Ident& name);
  Scope* newUnitScope();
  // The symbol of a qualified name "Unit.Name" (a Field expression), or nullptr.
  Symbol* qualified(const ast::Expr& e) const;
  UnitLoader unitLoader_;
  Scope* systemScope_ = nullptr;
  QHash<QString, Scope*> units_;  // by case-folded name
  QStringList unitStack_;         // the units being checked, outermost first
  std::vector<StmtP> unitInits_, unitFinals_;
};

}  // namespace vix::script
