/*
 * Turns parsed declarations into symbols, types and routines with their checked bodies, reporting
 * errors through error() as it goes. declaration() dispatches on the kind of declaration, and
 * routineDecl() calls it again for a routine's locals, so nested routines are handled by
 * recursion. The handlers share the current scope and the current routine context, which
 * routineDecl() switches for the length of a routine and must restore. Initial values of variables
 * become assignments in the caller's inits list, in declaration order. Once something has failed,
 * the error type usually stands in for it, and several checks stay silent when they meet that
 * type.
 */
#include "rep/script/checker.h"
#include "rep/script/checker_internal.h"
#include "rep/script/nodes_access.h"
#include "rep/script/nodes_stmt.h"

// Declarations: variables, constants, types and routines.
namespace vix::script {

namespace {

// The most elements a static array type may have.
constexpr std::int64_t kMaxStaticElements = std::int64_t(1) << 24;
// The most members of a set.
constexpr std::int64_t kMaxSetMembers = 64;

// Parameters of one kind and type, one by one.
bool SameParams(const std::vector<Routine::Param>& a, const std::vector<Routine::Param>& b) {
  // Names and default values take no part in the comparison, so (x: Integer) matches (y: Integer =
  // 1), while a change from const to var does not match.
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k)
    if (a[k].mode != b[k].mode || !SameType(a[k].type, b[k].type)) return false;
  return true;
}

}  // namespace

// Of the handlers only varDecl receives inits. A nested routine collects the assignments of its
// own locals in a list of its own.
void Checker::declaration(const ast::Decl& d, std::vector<StmtP>& inits) {
  if (d.broken) {
    // Its syntax error is reported; its names stand for nothing, quietly.
    std::vector<ast::Ident> names = d.names;
    if (d.routine) names.push_back(d.routine->name);
    for (const ast::Ident& id : names) {
      // A broken uses clause declares nothing, and an empty name, left where the parser found
      // none, has nothing to declare.
      if (id.name.isEmpty() || d.kind == ast::DeclKind::Uses) continue;
      // Declaring the names with the error type keeps later uses from being reported as unknown. A
      // type stays a type symbol, so resolveType accepts it and returns the error type without a
      // second message.
      Symbol* s = declare(id, d.kind == ast::DeclKind::Type ? kType : kConst);
      s->type = ErrorType();
    }
    return;
  }
  switch (d.kind) {
    case ast::DeclKind::Var:
      varDecl(d, inits);
      break;
    case ast::DeclKind::Const:
      constDecl(d);
      break;
    case ast::DeclKind::Type:
      // Classes are split off here because resolveType rejects a class expression wherever it
      // meets one.
      if (d.type && d.type->kind == ast::TypeExprKind::Class)
        classDecl(d);
      else
        typeDecl(d);
      break;
    case ast::DeclKind::Routine:
      routineDecl(d);
      break;
    case ast::DeclKind::Uses:
      for (const ast::Ident& u : d.names)
        if (Scope* unit = useUnit(u)) scope_->imports.push_back(unit);
      break;
  }
}

// Variables with a type, an initial value or both; each name gets a slot and, with a value,
// an assignment where the declaration stands.
void Checker::varDecl(const ast::Decl& d, std::vector<StmtP>& inits) {
  // A null type means that it has still to be inferred from the initial value.
  const Type* type = d.type ? resolveType(*d.type) : nullptr;
  for (const ast::Ident& id : d.names) {
    ExprP value;
    if (d.init) {
      // The initializer is checked anew for each name, since each assignment owns its expression.
      // With "a, b" and no written type, the type inferred for a is kept and b's value is
      // converted to it.
      value = expr(*d.init, type);
      if (!type) type = inferType(*value, d.init->pos);
      value = convert(std::move(value), type);
    }
    // Declaring after the value is checked means the initializer cannot see the variable it
    // initializes; the same name there is looked up as it stood before.
    Symbol* s = declare(id, kVar);
    s->type = type ? type : ErrorType();
    s->depth = ctx_->routine->depth;
    s->slot = newSlot(s->type);
    if (value && !value->type->is(TypeKind::Error))
      inits.push_back(assignTo(varAccess(*s, id.pos), std::move(value), id.pos));
  }
}

void Checker::constDecl(const ast::Decl& d) {
  const Type* type = d.type ? resolveType(*d.type) : nullptr;
  ExprP value = expr(*d.init, type);
  if (type) value = convert(std::move(value), type);
  if (!type) type = inferType(*value, d.init->pos);
  // Folding comes after the conversion, so the stored value is already in the declared type.
  value = fold(std::move(value), true);
  // The name is declared even if the value turns out not to be constant; the symbol then gets the
  // error type instead of a value.
  Symbol* s = declare(d.names[0], kConst);
  s->type = type;
  const Value* v = value->constant();
  if (!v) {
    if (!value->type->is(TypeKind::Error)) error(d.init->pos, QStringLiteral("constant expression expected"));
    s->type = ErrorType();
    return;
  }
  s->value = *v;
}

// Resolving happens before the name is declared, so inside its own definition the name still has
// whatever meaning it had earlier. Members of an enumeration are therefore declared ahead of the
// type's name.
void Checker::typeDecl(const ast::Decl& d) {
  // The symbol comes first so that a record or array may not refer to itself by accident.
  const Type* t = resolveType(*d.type, d.names[0].name);
  Symbol* s = declare(d.names[0], kType);
  s->type = t;
}

void Checker::routineDecl(const ast::Decl& d) {
  const ast::RoutineDecl& rd = *d.routine;
  if (rd.name.name.isEmpty()) return;
  // A body for an earlier forward declaration of this scope takes over that routine, so the
  // calls checked before it reach the body.
  Symbol* forwardSym = nullptr;
  // Only the current scope is searched, so a routine of the same name in an outer scope is hidden
  // by a new one, not completed by it.
  auto it = scope_->names.constFind(NameKey(rd.name.name));
  if (rd.owner.name.isEmpty() && it != scope_->names.cend() && (*it)->kind == kRoutine && !(*it)->routine->defined &&
      !rd.forward)
    forwardSym = *it;
  Routine* forward = forwardSym ? forwardSym->routine : nullptr;
  // A method's body takes over the routine its class declared.
  const ClassType* owner = nullptr;
  bool hasSelf = false;
  if (!rd.owner.name.isEmpty()) {
    const Symbol* cs = lookup(rd.owner.name);
    // The type kind is tested here because the cast to ClassType below is unchecked.
    if (!cs || cs->kind != kType || !cs->type->is(TypeKind::Class)) {
      error(rd.owner.pos, QStringLiteral("unknown class \"%1\"").arg(rd.owner.name));
      return;
    }
    owner = static_cast<const ClassType*>(cs->type);
    const ClassType::Method* method = nullptr;
    for (const auto& m : owner->methods)
      if (m->name.compare(rd.name.name, Qt::CaseInsensitive) == 0) method = m.get();
    if (!method) {
      error(rd.name.pos, QStringLiteral("%1 has no method \"%2\"").arg(owner->name, rd.name.name));
      return;
    }
    if (method->isAbstract || method->routine->defined) {
      error(rd.name.pos, QStringLiteral("method \"%1\" %2")
                             .arg(method->routine->name, method->isAbstract ? QStringLiteral("is abstract")
                                                                            : QStringLiteral("already has a body")));
      return;
    }
    forward = method->routine;
    // A class method gets no Self, which also decides below whether the parameter list starts with
    // one.
    hasSelf = method->kind != MethodKind::ClassMethod;
  }

  Routine* r = nullptr;
  std::vector<Routine::Param> declared;  // the forward declaration's parameters
  const Type* declaredResult = nullptr;
  if (forward) {
    r = forward;
    // The old parameters are set aside and the slots cleared because the body's pass allocates the
    // frame from the start. The Routine object itself stays, so pointers to it remain valid.
    declared = std::move(r->params);
    declaredResult = r->result;
    r->params.clear();
    r->slotTypes.clear();
  } else {
    auto owned = std::make_unique<Routine>();
    r = owned.get();
    program_.routines.push_back(std::move(owned));
    r->name = rd.name.name;
    r->pos = rd.name.pos;
    r->depth = ctx_->routine->depth + 1;
    program_.maxDepth = std::max(program_.maxDepth, r->depth);
    r->isFunction = rd.isFunction;
    // The routine's own name is known inside its body (recursion).
    Symbol* self = declare(rd.name, kRoutine);
    self->routine = r;
    // The routine is listed only if declare() really stored this symbol under the name.
    if (scope_->names.value(NameKey(rd.name.name)) == self) scope_->routines.push_back(self);
  }

  // The context lives on this stack frame and ctx_ points to it, so no path may return between
  // setting ctx_ and restoring it at the end.
  RoutineCtx ctx;
  ctx.routine = r;
  ctx.outer = ctx_;
  ctx.cls = owner;
  ctx.hasSelf = hasSelf;
  ctx_ = &ctx;
  pushScope();
  ctx.methodScope = owner ? scope_ : nullptr;
  // A body may omit the header its earlier declaration gave: after "function F(x: Integer):
  // Integer; forward;" a bare "function F;" reuses those parameters and that result.
  const bool headerGiven = !forward || !rd.params.empty() || rd.result;
  if (headerGiven) {
    // Self must come first, ahead of the written parameters: SameParams compares position by
    // position, and the branch without a header treats parameter 0 as Self.
    if (hasSelf) {
      Symbol* self = declare({QStringLiteral("Self"), rd.name.pos}, kVar);
      self->type = owner;
      self->depth = r->depth;
      self->slot = newSlot(owner);
      self->readOnly = true;
      r->params.push_back({QStringLiteral("Self"), owner, ParamMode::Const, nullptr, self->slot});
    }
    paramsOf(rd, *r);
    if (forward) {
      if (!SameParams(declared, r->params) || rd.isFunction != r->isFunction ||
          (r->isFunction && !SameType(declaredResult, r->result)))
        error(rd.name.pos, QStringLiteral("\"%1\" differs from its forward declaration").arg(rd.name.name));
      // Defaults given only in the earlier declaration carry over to the body's parameters; one
      // repeated in the body takes precedence.
      for (std::size_t k = 0; k < r->params.size() && k < declared.size(); ++k)
        if (!r->params[k].def && declared[k].def) r->params[k].def = std::move(declared[k].def);
    }
  } else {
    // Types, modes and defaults come from the earlier declaration, but the symbols and slots are
    // made afresh for this scope. The result type is still in the routine, as only parameters and
    // slots were cleared.
    for (std::size_t k = 0; k < declared.size(); ++k) {
      Routine::Param& p = declared[k];
      Symbol* s = declare({p.name, rd.name.pos}, kVar);
      s->type = p.type;
      s->depth = r->depth;
      s->slot = newSlot(p.type);
      s->byRef = p.mode == ParamMode::Var || p.mode == ParamMode::Out;
      s->readOnly = p.mode == ParamMode::Const;
      p.slot = s->slot;
      if (k == 0 && hasSelf) s->readOnly = true;
      r->params.push_back(std::move(p));
    }
  }
  if (r->isFunction) {
    // Slots are requested in a fixed order: Self, the parameters, Result, then the locals.
    r->resultSlot = newSlot(r->result);
    Symbol* res = declare({QStringLiteral("Result"), rd.name.pos}, kVar);
    res->type = r->result;
    res->depth = r->depth;
    res->slot = r->resultSlot;
  }
  if (!rd.forward) {
    // Set before the body is checked; from here on the same name no longer counts as an open
    // forward, and a second method body is refused.
    r->defined = true;
    std::vector<StmtP> body;
    for (const ast::DeclPtr& local : rd.decls) {
      if (diag_.full()) break;
      // Initial values of locals land in body ahead of the routine's statement, so they are
      // assigned on every call.
      declaration(*local, body);
    }
    if (rd.body) body.push_back(statement(*rd.body));
    // A body without local initializations is its statement itself, a block of one
    // statement that statement (a call counts the body as one statement).
    if (body.size() == 1)
      r->body = Block::Unwrapped(std::move(body.front()));
    else
      r->body = std::make_unique<Block>(rd.body ? rd.body->pos : rd.name.pos, std::move(body));
  }
  popScope();
  ctx_ = ctx.outer;
  // Runs for a forward declaration too, and again once the body has been checked.
  finishFrame(*r);
}

void Checker::paramsOf(const ast::RoutineDecl& rd, Routine& r) {
  // Stays set across groups: in (a: Integer; b: Integer = 2; c: Integer) the error falls on c,
  // while a is fine.
  bool defaults = false;
  for (const ast::ParamGroup& g : rd.params) {
    // The parameter flag turns "array of T" into an open array and permits "array of const".
    const Type* t = resolveType(*g.type, {}, true);
    const bool byRef = g.mode == ParamMode::Var || g.mode == ParamMode::Out;
    for (const ast::Ident& id : g.names) {
      Symbol* s = declare(id, kVar);
      s->type = t;
      s->depth = r.depth;
      s->slot = newSlot(t);
      s->byRef = byRef;
      s->readOnly = g.mode == ParamMode::Const;
      Routine::Param p{id.name, t, g.mode, nullptr, s->slot};
      if (g.def) {
        if (byRef) error(g.def->pos, QStringLiteral("a var or out parameter cannot have a default value"));
        // Converting before folding leaves the default in the parameter's own type. Each name in a
        // group gets its own copy of the expression.
        ExprP v = fold(convert(expr(*g.def, t), t), true);
        if (v->constant())
          p.def = std::move(v);
        else if (!v->type->is(TypeKind::Error))
          error(g.def->pos, QStringLiteral("constant expression expected"));
        defaults = true;
      } else if (defaults) {
        error(id.pos,
              QStringLiteral("parameter \"%1\" needs a default value (it follows one that has one)").arg(id.name));
      }
      r.params.push_back(std::move(p));
    }
  }
  // Resolved without the parameter flag, so "array of T" as a result is a dynamic array.
  if (rd.isFunction) r.result = rd.result ? resolveType(*rd.result) : ErrorType();
}

// --- types ---

const Type* Checker::resolveType(const ast::TypeExpr& t, const QString& name, bool param) {
  switch (t.kind) {
    case ast::TypeExprKind::Error:
      return ErrorType();
    case ast::TypeExprKind::Named: {
      const Symbol* s = lookup(t.name);
      if (!s) {
        error(t.pos, QStringLiteral("unknown type \"%1\"").arg(t.name));
        return ErrorType();
      }
      if (s->kind != kType) {
        error(t.pos, QStringLiteral("\"%1\" is not a type").arg(t.name));
        return ErrorType();
      }
      return s->type;
    }
    case ast::TypeExprKind::DynArray: {
      // The flag is not passed on: a parameter "array of array of T" is an open array of dynamic
      // arrays.
      const Type* elem = resolveType(*t.elem);
      auto* a = program_.types.make<ArrayType>(param ? TypeKind::OpenArray : TypeKind::DynArray, elem);
      a->name = name;
      return a;
    }
    case ast::TypeExprKind::ConstArray:
      if (!param) {
        error(t.pos, QStringLiteral("array of const is only allowed for parameters"));
        return ErrorType();
      }
      return ConstArrayType();
    case ast::TypeExprKind::StaticArray:
      return staticArrayType(t, 0, name);
    case ast::TypeExprKind::Set:
      return setType(t, name);
    case ast::TypeExprKind::Record: {
      auto* r = program_.types.make<RecordType>(name.isEmpty() ? QStringLiteral("record") : name);
      for (const auto& f : t.fields) {
        const Type* ft = resolveType(*f.type);
        // The first field of a name is kept. The duplicate's type has been resolved by then, so
        // errors in it are still reported.
        if (r->fieldIndex(f.name.name) >= 0) {
          error(f.name.pos, QStringLiteral("duplicate identifier \"%1\"").arg(f.name.name));
          continue;
        }
        r->fields.push_back({f.name.name, ft});
      }
      return r;
    }
    case ast::TypeExprKind::Enum:
      return enumType(t, name);
    case ast::TypeExprKind::Range:
      error(t.pos, QStringLiteral("a range is a type only as an array index or a set's members"));
      return ErrorType();
    case ast::TypeExprKind::Class:
      error(t.pos, QStringLiteral("a class is declared in a type section only"));
      return ErrorType();
  }
  return ErrorType();
}

// array[i1, i2, ...] of T as array[i1] of array[i2] of ... T.
const Type* Checker::staticArrayType(const ast::TypeExpr& t, std::size_t index, const QString& name) {
  // Ends the recursion: past the last index comes the element type itself. For array[0..2, 1..4]
  // of T, index 2 resolves T.
  if (index >= t.indices.size()) return resolveType(*t.elem);
  const ast::Expr& spec = *t.indices[index];
  const Type* indexType = nullptr;
  std::int64_t low = 0, high = -1;
  if (spec.kind == ast::ExprKind::Range) {
    if (!ordinalRange(*spec.a, *spec.b, indexType, low, high)) return ErrorType();
  } else {
    indexType = namedType(spec);
    if (!indexType || !(indexType->is(TypeKind::Enum) || indexType->is(TypeKind::Boolean))) {
      error(spec.pos, QStringLiteral("array index must be a range or an enumeration"));
      return ErrorType();
    }
    low = OrdinalLow(indexType);
    high = OrdinalHigh(indexType);
  }
  if (high < low) {
    error(spec.pos, QStringLiteral("empty array range %1..%2").arg(low).arg(high));
    return ErrorType();
  }
  // The difference is the element count minus one, so 0..16777215 passes and 0..16777216 is
  // refused.
  if (high - low >= kMaxStaticElements) {
    error(spec.pos, QStringLiteral("array too large (at most %1 elements)").arg(kMaxStaticElements));
    return ErrorType();
  }
  const Type* elem = staticArrayType(t, index + 1, {});
  auto* a = program_.types.make<ArrayType>(TypeKind::StaticArray, elem);
  a->index = indexType;
  a->low = low;
  a->high = high;
  // Only the outermost array carries the declared name; the inner dimensions stay unnamed.
  if (index == 0) a->name = name;
  return a;
}

// Two constant bounds of one ordinal type.
bool Checker::ordinalRange(const ast::Expr& lo, const ast::Expr& hi, const Type*& type, std::int64_t& l,
                           std::int64_t& h) {
  // The out arguments are written only on success, so callers must return on false before using
  // them.
  ExprP a = fold(expr(lo), true), b = fold(expr(hi), true);
  if (a->type->is(TypeKind::Error) || b->type->is(TypeKind::Error)) return false;
  if (!a->constant() || !b->constant()) {
    error(a->constant() ? hi.pos : lo.pos, QStringLiteral("constant expression expected"));
    return false;
  }
  if (!a->type->isOrdinal() || !SameType(a->type, b->type)) {
    error(lo.pos, QStringLiteral("range bounds must be ordinal values of one type"));
    return false;
  }
  type = a->type;
  l = a->constant()->i();
  h = b->constant()->i();
  return true;
}

const Type* Checker::setType(const ast::TypeExpr& t, const QString& name) {
  const ast::TypeExpr& e = *t.elem;
  const Type* base = nullptr;
  std::int64_t low = 0, high = -1;
  if (e.kind == ast::TypeExprKind::Range) {
    if (!ordinalRange(*e.lo, *e.hi, base, low, high)) return ErrorType();
  } else {
    base = resolveType(e);
    // Already reported while resolving, so it is passed on without another message.
    if (base->is(TypeKind::Error)) return base;
    if (!base->is(TypeKind::Enum) && !base->is(TypeKind::Boolean)) {
      error(e.pos,
            QStringLiteral("set members must be an enumeration or a range of at most %1 values").arg(kMaxSetMembers));
      return ErrorType();
    }
    low = OrdinalLow(base);
    high = OrdinalHigh(base);
  }
  // The limit applies to the span, not to the values: 100..163 holds 64 members and passes, 0..64
  // holds 65 and is refused.
  if (high < low || high - low >= kMaxSetMembers) {
    error(e.pos,
          QStringLiteral("set members must be an enumeration or a range of at most %1 values").arg(kMaxSetMembers));
    return ErrorType();
  }
  auto* s = program_.types.make<SetType>(base, low, high);
  s->name = name;
  return s;
}

// An enumeration; its members become constants of the current scope.
const Type* Checker::enumType(const ast::TypeExpr& t, const QString& name) {
  QStringList members;
  for (const ast::Ident& m : t.members) members.push_back(m.name);
  EnumType* e = program_.types.makeEnum(name.isEmpty() ? QStringLiteral("enumeration") : name, members);
  for (std::size_t k = 0; k < t.members.size(); ++k) {
    Symbol* s = declare(t.members[k], kConst);
    s->type = e;
    // The value is the member's position: in (Red, Green, Blue), Red is 0 and Blue is 2. The
    // enumeration's id goes with it.
    s->value = Value::Enum(e->id, static_cast<std::int64_t>(k));
  }
  return e;
}

const Type* Checker::namedType(const ast::Expr& e) {
  // Null means that the expression names no type. Nothing is reported here for a wrong kind of
  // expression or symbol; staticArrayType gives the message.
  if (e.kind != ast::ExprKind::Name && e.kind != ast::ExprKind::Field) return nullptr;
  const Symbol* s = e.kind == ast::ExprKind::Name ? lookup(e.text) : qualified(e);
  return s && s->kind == kType ? s->type : nullptr;
}

}  // namespace vix::script
