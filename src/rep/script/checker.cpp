/*
 * Sets up the system scope, keeps the chain of scopes, drives the check of a whole program into
 * its main routine, and holds the conversion and folding rules the other checks share. Names are
 * entered and found from scope_, while slots go to the routine that ctx_ points at, so both must
 * be set before a declaration is checked. finishFrame derives a routine's starting frame from its
 * slot and parameter lists and so belongs after the last slot is made. A failed conversion is
 * reported where it is found and yields an Error-typed node, which later conversions pass on
 * without a second message.
 */
#include "rep/script/checker.h"

#include <algorithm>

#include "rep/script/checker_internal.h"
#include "rep/script/machine.h"
#include "rep/script/nodes_access.h"
#include "rep/script/nodes_ops.h"
#include "rep/script/nodes_stmt.h"
#include "rep/script/nodes_try.h"

namespace vix::script {

namespace {

// Constants are folded under this allocation bound; an expression that needs more is left
// to run time.
constexpr std::uint64_t kFoldAllocationLimit = 64u << 20;

// The types whose values a Variant accepts without a conversion node. Enum and Variant itself
// count; sets, arrays, classes and nil do not.
bool IsScalar(const Type* t) {
  switch (t->kind) {
    case TypeKind::Integer:
    case TypeKind::Float:
    case TypeKind::String:
    case TypeKind::Boolean:
    case TypeKind::Enum:
    case TypeKind::Variant:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Built-in names go in before the host's, so a host enum or member that repeats one of them is
// reported as a duplicate. The scope pushed here stays at the root of the chain: checkProgram
// opens a further scope for globals, which lets a script hide a system name instead of clashing
// with it.
Checker::Checker(Program& program, Diagnostics& diag, const std::vector<HostEnum>& hostEnums)
    : program_(program), diag_(diag) {
  pushScope();  // the system scope: built-in types and host declarations
  systemScope_ = scope_;
  auto builtinType = [&](const Type* t) {
    Symbol* s = declare({t->name, Pos()}, kType);
    s->type = t;
  };
  builtinType(IntegerType());
  builtinType(FloatType());
  builtinType(StringType());
  builtinType(BooleanType());
  builtinType(VariantType());
  auto boolConst = [&](const char* n, bool v) {
    Symbol* s = declare({QString::fromLatin1(n), Pos()}, kConst);
    s->type = BooleanType();
    s->value = Value::Bool(v);
  };
  boolConst("True", true);
  boolConst("False", false);
  declareRootClasses();
  for (const HostEnum& h : hostEnums) {
    EnumType* e = program_.types.makeEnum(h.name, h.members);
    Symbol* t = declare({h.name, Pos()}, kType);
    t->type = e;
    for (int k = 0; k < h.members.size(); ++k) {
      Symbol* m = declare({h.members[k], Pos()}, kConst);
      m->type = e;
      // A member's value is its position in the host's list: the third member gets 2.
      m->value = Value::Enum(e->id, k);
    }
  }
}

// Defined here because the header only declares Symbol and Scope, and destroying symbols_ and
// scopes_ needs the complete types.
Checker::~Checker() = default;

void Checker::error(const Pos& p, const QString& text) { diag_.error(p, text); }

ExprP Checker::errorExpr(const Pos& p) { return std::make_unique<ConstExpr>(ErrorType(), p, Value()); }

ExprP Checker::constant(const Type* t, const Pos& p, Value v) {
  return std::make_unique<ConstExpr>(t, p, std::move(v));
}

// --- scopes ---

void Checker::pushScope() {
  auto s = std::make_unique<Scope>();
  s->parent = scope_;
  scope_ = s.get();
  scopes_.push_back(std::move(s));
}

// Leaving a scope is the point where a forward routine can no longer get its body, so the test is
// made here. Only scope_ moves; the Scope itself stays owned by scopes_, and pointers to it remain
// valid.
void Checker::popScope() {
  checkForwards(*scope_);
  scope_ = scope_->parent;
}

void Checker::checkForwards(const Scope& s) {
  for (const Symbol* r : s.routines)
    if (!r->routine->defined) error(r->pos, QStringLiteral("forward declaration of \"%1\" has no body").arg(r->name));
}

// Searches from the innermost scope outwards. Within one scope its own names win over imported
// ones, and imports are tried from the last to the first, so the latest import hides earlier ones.
// Only the names an imported scope declares itself are seen, not what it imports in turn. Returns
// nullptr without a message.
Checker::Symbol* Checker::lookup(const QString& name) const {
  const QString key = NameKey(name);
  for (const Scope* s = scope_; s; s = s->parent) {
    auto it = s->names.constFind(key);
    if (it != s->names.cend()) return *it;
    for (auto u = s->imports.rbegin(); u != s->imports.rend(); ++u) {
      auto found = (*u)->names.constFind(key);
      if (found != (*u)->names.cend()) return *found;
    }
  }
  return nullptr;
}

// A new symbol in the current scope; a name already declared there is an error (and the
// symbol is made but not entered).
Checker::Symbol* Checker::declare(const ast::Ident& id, int kind) {
  // Scopes and callers hold plain Symbol pointers, and a deque keeps its elements in place when it
  // grows at the back; a vector would break them.
  symbols_.emplace_back();
  Symbol* s = &symbols_.back();
  s->kind = static_cast<SymbolKind>(kind);
  s->name = id.name;
  s->pos = id.pos;
  // A nameless identifier still gets a symbol, so callers can fill in the result without testing
  // for nullptr.
  if (id.name.isEmpty()) return s;
  const QString key = NameKey(id.name);
  if (scope_->names.contains(key)) {
    error(id.pos, QStringLiteral("duplicate identifier \"%1\"").arg(id.name));
    return s;
  }
  scope_->names.insert(key, s);
  return s;
}

// Slots are only ever appended, so variables of two sibling blocks never share one. The result
// indexes slotTypes of the routine being checked.
int Checker::newSlot(const Type* t) {
  Routine& r = *ctx_->routine;
  r.slotTypes.push_back(t);
  return static_cast<int>(r.slotTypes.size() - 1);
}

// Both lists are rebuilt from scratch, so calling this again after more slots were added is fine.
void Checker::finishFrame(Routine& r) {
  r.frameInit.clear();
  r.frameInit.reserve(r.slotTypes.size());
  for (std::size_t k = 0; k < r.slotTypes.size(); ++k) {
    // A var or out parameter refers to the caller's variable, so its slot starts as an empty Value
    // and not as the default of its type.
    bool byRef = false;
    for (const auto& p : r.params)
      if (p.slot == static_cast<int>(k) && (p.mode == ParamMode::Var || p.mode == ParamMode::Out)) byRef = true;
    r.frameInit.push_back(byRef ? Value() : DefaultValue(r.slotTypes[k]));
  }
  r.binds.clear();
  for (const auto& p : r.params) {
    // Integer, Float and Boolean parameters get a pass kind of their own, in const mode as well;
    // the remaining types that are not var or out go as Value.
    Routine::Pass pass = Routine::Pass::Value;
    if (p.mode == ParamMode::Var)
      pass = Routine::Pass::Var;
    else if (p.mode == ParamMode::Out)
      pass = Routine::Pass::Out;
    else if (p.type->is(TypeKind::Integer))
      pass = Routine::Pass::Int;
    else if (p.type->is(TypeKind::Float))
      pass = Routine::Pass::Float;
    else if (p.type->is(TypeKind::Boolean))
      pass = Routine::Pass::Bool;
    r.binds.push_back({p.slot, pass, p.type});
  }
  bool paramsFirst = true;
  for (std::size_t k = 0; k < r.params.size(); ++k)
    if (r.params[k].slot != static_cast<int>(k)) paramsFirst = false;
  // Parameters in slots 0 and 1 of a five-slot frame give 2, so only slots 2 to 4 count as locals.
  // If a parameter sits out of order the result is 0 and scalarInit below has to look at the whole
  // frame.
  r.firstLocal = paramsFirst ? r.params.size() : 0;
  r.scalarInit = std::none_of(r.frameInit.begin() + static_cast<std::ptrdiff_t>(r.firstLocal), r.frameInit.end(),
                              [](const Value& v) { return v.isHeap(); });
  // Not the same set as IsScalar: Set is included here, while String and Variant are left out.
  auto scalarType = [](const Type* t) {
    return t->is(TypeKind::Integer) || t->is(TypeKind::Float) || t->is(TypeKind::Boolean) || t->is(TypeKind::Enum) ||
           t->is(TypeKind::Set);
  };
  r.scalarSlots = std::all_of(r.slotTypes.begin(), r.slotTypes.end(), scalarType) &&
                  std::none_of(r.binds.begin(), r.binds.end(), [](const Routine::Bind& b) {
                    return b.pass == Routine::Pass::Var || b.pass == Routine::Pass::Out;
                  });
}

// --- the program ---

void Checker::checkProgram(std::vector<ast::StmtPtr>& top) {
  Routine& main = program_.main;
  main.name = QStringLiteral("main program");
  main.depth = 0;
  main.defined = true;
  RoutineCtx ctx;
  ctx.routine = &main;
  // ctx_ points at a local variable, so it is cleared again before this function returns.
  ctx_ = &ctx;
  pushScope();  // the program's globals
  std::vector<StmtP> body;
  for (const ast::StmtPtr& s : top) {
    if (diag_.full()) break;
    StmtP c = statement(*s);
    if (c) body.push_back(std::move(c));
  }
  // Only after the last statement is it settled which classes and methods were left without a
  // body.
  checkMethodBodies();
  popScope();
  // The units' initialization parts run first, in the order they were used; their
  // finalization parts last, in the reverse order, however the program ends.
  for (auto it = unitInits_.rbegin(); it != unitInits_.rend(); ++it) body.insert(body.begin(), std::move(*it));
  main.body = std::make_unique<Block>(Pos(), std::move(body));
  // The units' initialization parts are already in main.body, so the finalization parts also run
  // when an initialization part fails.
  if (!unitFinals_.empty()) {
    std::vector<StmtP> finals;
    for (auto it = unitFinals_.rbegin(); it != unitFinals_.rend(); ++it) finals.push_back(std::move(*it));
    main.body =
        std::make_unique<TryFinally>(Pos(), std::move(main.body), std::make_unique<Block>(Pos(), std::move(finals)));
  }
  // Comes last because the statements checked above may have added slots to main.
  finishFrame(main);
  ctx_ = nullptr;
}

// --- conversions and folding ---

ExprP Checker::convert(ExprP e, const Type* to) {
  const Type* from = e->type;
  if (from->is(TypeKind::Error) || to->is(TypeKind::Error)) return e;
  if (SameType(from, to)) return e;
  const Pos p = e->pos;
  switch (to->kind) {
    case TypeKind::Variant:
      // The node is returned unchanged and keeps its own type. Callers must therefore not expect
      // the result's type to equal `to`; the same holds for a descendant class passed as its
      // ancestor.
      if (IsScalar(from)) return e;
      break;
    case TypeKind::Float:
      // Folding at once turns an Integer constant into a Float constant, so 2 where a Float is
      // expected needs no conversion at run time.
      if (from->is(TypeKind::Integer)) return fold(std::make_unique<IntToFloat>(std::move(e)));
      break;
    case TypeKind::Class:
      if (from->is(TypeKind::Nil)) return constant(to, p, NilValue());
      if (from->is(TypeKind::Class) &&
          static_cast<const ClassType*>(from)->inheritsFrom(static_cast<const ClassType*>(to)))
        return e;
      break;
    case TypeKind::DynArray:
    case TypeKind::OpenArray:
    case TypeKind::ConstArray: {
      const Type* elem = static_cast<const ArrayType*>(to)->elem;
      if (from->is(TypeKind::Nil)) return constant(to, p, Value::Heap(VKind::Array, nullptr));
      // Element types must match exactly, except that a ConstArray takes any scalar element type.
      if (from->is(TypeKind::StaticArray) &&
          (SameType(static_cast<const ArrayType*>(from)->elem, elem) ||
           (to->is(TypeKind::ConstArray) && IsScalar(static_cast<const ArrayType*>(from)->elem))))
        return std::make_unique<StaticToDynamic>(to, std::move(e));
      if (to->is(TypeKind::ConstArray) && (from->is(TypeKind::DynArray) || from->is(TypeKind::OpenArray)) &&
          IsScalar(static_cast<const ArrayType*>(from)->elem))
        return e;
      break;
    }
    default:
      break;
  }
  // The value inside a Variant is known only when it is evaluated, so the conversion becomes a
  // node. A constant operand is tried now, but a failure stays for run time because fold is called
  // without `report`.
  if (from->is(TypeKind::Variant) && (to->is(TypeKind::Integer) || to->is(TypeKind::Float) ||
                                      to->is(TypeKind::String) || to->is(TypeKind::Boolean) || to->is(TypeKind::Enum)))
    return fold(std::make_unique<FromVariant>(to, std::move(e)));
  if (from->is(TypeKind::Void)) {
    error(p, QStringLiteral("expression has no value"));
    return errorExpr(p);
  }
  error(p, QStringLiteral("incompatible types: expected %1, found %2").arg(TypeName(to), TypeName(from)));
  return errorExpr(p);
}

// Evaluates the node on a temporary Machine and replaces it by a constant of the same type and
// position. Impure, constant, Void and Error nodes come back untouched.
ExprP Checker::fold(ExprP e, bool report) {
  if (!e->pure() || e->constant() || e->type->is(TypeKind::Void) || e->type->is(TypeKind::Error)) return e;
  RunOptions options;
  options.allocationLimit = kFoldAllocationLimit;
  options.stackLimit = 0;
  Machine m(program_, nullptr, &options);
  try {
    Value v = e->eval(m);
    return std::make_unique<ConstExpr>(e->type, e->pos, std::move(v));
  } catch (const RunError& err) {
    // Running out of the folding allowance says nothing about the script, so that case stays for
    // run time even with `report`.
    if (m.allocationExceeded() || !report) return e;
    // The fault may lie in a subexpression, so line and column come from the run error and the
    // rest of the position from the whole expression.
    Pos at = e->pos;
    at.line = err.message.line;
    at.col = err.message.column;
    error(at, err.message.text);
    return errorExpr(e->pos);
  }
}

// The type a declaration takes from its value. Nil is refused because it fits class and array
// types alike and so settles none of them.
const Type* Checker::inferType(const Expr& value, const Pos& at) {
  switch (value.type->kind) {
    case TypeKind::Error:
      return ErrorType();
    case TypeKind::Void:
      error(at, QStringLiteral("expression has no value"));
      return ErrorType();
    case TypeKind::Nil:
      error(at, QStringLiteral("the type of nil is not known here"));
      return ErrorType();
    default:
      return value.type;
  }
}

}  // namespace vix::script
