/*
 * Turns statement syntax trees into executable nodes, with statement as the dispatcher that nested
 * bodies come back to. When a mistake leaves nothing to run, an Empty node takes the statement's
 * place, and the remaining parts are often still checked for errors of their own. Some shared
 * state has to stay balanced: scopes are pushed and popped in pairs, ctx_->loops counts the loops
 * that break and continue may leave, and lockedLoopVars_ holds the variables that a loop body may
 * not assign.
 */
#include <algorithm>
#include <typeinfo>

#include "rep/script/builtins.h"
#include "rep/script/checker.h"
#include "rep/script/checker_internal.h"
#include "rep/script/nodes_access.h"
#include "rep/script/nodes_call.h"
#include "rep/script/nodes_class.h"
#include "rep/script/nodes_stmt.h"

// Statements.
namespace vix::script {

StmtP Checker::statement(const ast::Stmt& s) {
  switch (s.kind) {
    case ast::StmtKind::Error:
    case ast::StmtKind::Empty:
      return std::make_unique<Empty>(s.pos);
    case ast::StmtKind::Call:
      return callStatement(*s.value);
    case ast::StmtKind::Assign:
      return assignment(s);
    case ast::StmtKind::Block:
      return block(s.list, s.pos, true);
    case ast::StmtKind::If: {
      ExprP cond = condition(*s.cond);
      StmtP then = s.then_ ? statement(*s.then_) : std::make_unique<Empty>(s.pos);
      StmtP otherwise = s.else_ ? statement(*s.else_) : nullptr;
      return std::make_unique<If>(s.pos, std::move(cond), std::move(then), std::move(otherwise));
    }
    case ast::StmtKind::Case:
      return caseStatement(s);
    case ast::StmtKind::For:
      return forStatement(s);
    case ast::StmtKind::ForIn:
      return forInStatement(s);
    case ast::StmtKind::While: {
      ExprP cond = condition(*s.cond);
      StmtP body = loopBody(s.body.get(), nullptr);
      return std::make_unique<While>(s.pos, std::move(cond), std::move(body));
    }
    case ast::StmtKind::Repeat: {
      // A repeat loop has a statement list and not a single body, so it counts itself here without
      // loopBody. The condition is checked after block has closed its scope and cannot see
      // variables declared in the body.
      ++ctx_->loops;
      StmtP body = block(s.list, s.pos, true);
      --ctx_->loops;
      ExprP cond = condition(*s.cond);
      return std::make_unique<Repeat>(s.pos, std::move(body), std::move(cond));
    }
    case ast::StmtKind::Break:
    case ast::StmtKind::Continue:
      if (ctx_->loops == 0) {
        error(s.pos, QStringLiteral("%1 outside a loop").arg(s.kind == ast::StmtKind::Break ? "break" : "continue"));
        return std::make_unique<Empty>(s.pos);
      }
      return std::make_unique<Jump>(s.pos, s.kind == ast::StmtKind::Break ? Flow::Break : Flow::Continue);
    case ast::StmtKind::Exit:
      return exitStatement(s);
    case ast::StmtKind::Text:
      return std::make_unique<TextOut>(s.pos, s.text);
    case ast::StmtKind::Print: {
      std::vector<ExprP> args;
      // Everything is converted to Variant, so PrintCall has a single type to deal with.
      args.push_back(convert(expr(*s.value), VariantType()));
      return std::make_unique<ExprStmt>(PrintCall(s.pos, std::move(args), false));
    }
    case ast::StmtKind::Raise:
      return raiseStatement(s);
    case ast::StmtKind::Try:
      return tryStatement(s);
    case ast::StmtKind::Decl: {
      // A declaration may yield no initialiser, one or several. Null tells block to add nothing.
      // Several are wrapped in a Block node directly, without opening a scope, so the declared
      // names stay visible to the statements that follow.
      std::vector<StmtP> inits;
      declaration(*s.decl, inits);
      if (inits.empty()) return nullptr;
      if (inits.size() == 1) return std::move(inits.front());
      return std::make_unique<Block>(s.pos, std::move(inits));
    }
  }
  return std::make_unique<Empty>(s.pos);
}

StmtP Checker::block(const std::vector<ast::StmtPtr>& list, const Pos& p, bool newScope) {
  if (newScope) pushScope();
  std::vector<StmtP> out;
  for (const ast::StmtPtr& s : list) {
    // Stops once no more messages can be taken. It leaves only the loop, so the scope is still
    // popped below.
    if (diag_.full()) break;
    StmtP c = statement(*s);
    if (c) out.push_back(std::move(c));
  }
  if (newScope) popScope();
  return std::make_unique<Block>(p, std::move(out));
}

ExprP Checker::condition(const ast::Expr& e) { return convert(expr(e), BooleanType()); }

StmtP Checker::callStatement(const ast::Expr& e) {
  if (e.kind == ast::ExprKind::Field || e.kind == ast::ExprKind::Inherited) {
    ExprP c = e.kind == ast::ExprKind::Field ? field(e, true) : inheritedCall(e, true);
    // The result must be one of these nodes, of type Void or already in error. Otherwise reading a
    // plain field, as in obj.x, would pass as a statement.
    if (c->type->is(TypeKind::Error) || dynamic_cast<CallMethod*>(c.get()) || dynamic_cast<NewObject*>(c.get()) ||
        dynamic_cast<ObjectOp*>(c.get()) || dynamic_cast<PropertyRead*>(c.get()) || c->type->is(TypeKind::Void))
      return std::make_unique<ExprStmt>(std::move(c));
    error(e.pos, QStringLiteral("statement expected, found an expression"));
    return std::make_unique<Empty>(e.pos);
  }
  if (e.kind == ast::ExprKind::Name || e.kind == ast::ExprKind::Call) {
    // Called directly and not through expr, which would ask for a value and so refuse procedures.
    ExprP c = e.kind == ast::ExprKind::Name ? name(e, true) : call(e, true);
    return std::make_unique<ExprStmt>(std::move(c));
  }
  if (e.kind != ast::ExprKind::Error) {
    ExprP checked = expr(e);
    if (!checked->type->is(TypeKind::Error)) error(e.pos, QStringLiteral("statement expected, found an expression"));
  }
  return std::make_unique<Empty>(e.pos);
}

// Sorts the target by what storing to it means: a function's result, a property, one character of
// a string, or an ordinary variable. Compound operators are then chosen by the target's type.
StmtP Checker::assignment(const ast::Stmt& s) {
  const ast::Expr& t = *s.target;
  ExprP target;
  // Inside a function, its own name as a target is its Result.
  if (t.kind == ast::ExprKind::Name) {
    const Symbol* sym = lookup(t.text);
    if (sym && sym->kind == kRoutine) {
      // Searches outwards, so a routine nested in a function can set that function's result. The
      // routine's own depth and result slot then address it.
      for (RoutineCtx* c = ctx_; c; c = c->outer)
        if (c->routine == sym->routine && sym->routine->isFunction) {
          target =
              std::make_unique<SlotVar>(sym->routine->result, t.pos, sym->routine->depth, sym->routine->resultSlot);
          break;
        }
    }
  }
  if (!target) {
    target = expr(t);
    // Recognised before the test for a storable target. propertyAssign takes over the whole
    // statement, including the check of the value, which has not been done yet.
    if (dynamic_cast<PropertyRead*>(target.get())) return propertyAssign(s, std::move(target));
    // s[i] := c writes one character of a string variable.
    if (auto* ch = dynamic_cast<StringChar*>(target.get())) {
      if (!assignable(t, false)) return std::make_unique<Empty>(s.pos);
      // The string and the index are taken out of the node, because the store goes to the string
      // variable. That is why the base, and not the character, must be an lvalue.
      ExprP base = ch->takeBase();
      ExprP index = ch->takeIndex();
      if (!base->asLValue()) {
        error(t.pos, QStringLiteral("cannot assign to this expression"));
        return std::make_unique<Empty>(s.pos);
      }
      if (s.op != Tok::Assign) {
        error(s.pos, QStringLiteral("only := may change a character of a string"));
        return std::make_unique<Empty>(s.pos);
      }
      ExprP value = convert(expr(*s.value), StringType());
      return std::make_unique<StrCharAssign>(s.pos, std::move(base), std::move(index), std::move(value));
    }
    if (!target->type->is(TypeKind::Error)) {
      if (!assignable(t, false)) {
        target = errorExpr(t.pos);
      } else if (!target->asLValue()) {
        error(t.pos, QStringLiteral("cannot assign to this expression"));
        target = errorExpr(t.pos);
      }
    }
  }
  // All failures of the target meet here. The value is still checked, so that mistakes in it are
  // reported too.
  if (target->type->is(TypeKind::Error)) {
    expr(*s.value);
    return std::make_unique<Empty>(s.pos);
  }
  const Type* tt = target->type;
  // Asked while the value is still unchecked, since it receives the statement itself. A null
  // answer leaves target for the built-in rules.
  if (StmtP o = operatorAssign(s, target)) return o;
  // The target's type serves as the context of the value, so a := [1, 2] builds the list as the
  // type of a.
  if (s.op == Tok::Assign) return assignTo(std::move(target), expr(*s.value, tt), s.pos);

  // Compound assignments.
  ExprP value = expr(*s.value, tt);
  const Tok op = s.op == Tok::PlusAssign    ? Tok::Plus
                 : s.op == Tok::MinusAssign ? Tok::Minus
                 : s.op == Tok::StarAssign  ? Tok::Star
                                            : Tok::Slash;
  if (value->type->is(TypeKind::Error)) return std::make_unique<Empty>(s.pos);
  switch (tt->kind) {
    case TypeKind::Integer:
      // There is no Integer form of /, so i /= 2 breaks out to the message below. A Float target
      // accepts all four operators.
      if (op == Tok::Slash) break;
      return std::make_unique<CompoundAssign>(CompoundAssign::Of::Int, op, s.pos, std::move(target),
                                              convert(std::move(value), IntegerType()));
    case TypeKind::Float:
      return std::make_unique<CompoundAssign>(CompoundAssign::Of::Float, op, s.pos, std::move(target),
                                              convert(std::move(value), FloatType()));
    case TypeKind::String:
      if (op != Tok::Plus) break;
      {
        // s += x becomes an append with a single part, the same node that assignTo builds for s :=
        // s + x.
        std::vector<ExprP> parts;
        parts.push_back(convert(std::move(value), StringType()));
        return std::make_unique<StrAppend>(s.pos, std::move(target), std::move(parts));
      }
    case TypeKind::Set:
      if (op == Tok::Slash) break;
      return std::make_unique<CompoundAssign>(CompoundAssign::Of::Set, op == Tok::Star ? Tok::Star : op, s.pos,
                                              std::move(target), convert(std::move(value), tt));
    case TypeKind::Variant:
      // A Variant target takes only these kinds of value, and the value is passed on without
      // conversion.
      if (!value->type->is(TypeKind::Variant) && !value->type->isNumeric() && !value->type->is(TypeKind::String)) break;
      return std::make_unique<CompoundAssign>(CompoundAssign::Of::Variant, op, s.pos, std::move(target),
                                              std::move(value));
    default:
      break;
  }
  error(s.pos, QStringLiteral("operator %1 is not defined for %2").arg(TokenName(s.op), TypeName(tt)));
  return std::make_unique<Empty>(s.pos);
}

// target := value, with s := s + ... turned into an append in place.
StmtP Checker::assignTo(ExprP target, ExprP value, const Pos& p) {
  // Converted first, so that failures end here and the tests below work on a valid target and a
  // String value.
  value = convert(std::move(value), target->type);
  if (value->type->is(TypeKind::Error) || target->type->is(TypeKind::Error)) return std::make_unique<Empty>(p);
  int depth = 0, slot = 0;
  if (target->type->is(TypeKind::String) && target->asLValue()->plainSlot(depth, slot)) {
    // The left spine of the concatenation: s + a + b is (s + a) + b.
    std::vector<Concat*> spine;
    // Collected from the outside in: for s + a + b the node that adds b comes first and s + a
    // last. The left side of the last entry is therefore the leftmost operand.
    for (auto* c = dynamic_cast<Concat*>(value.get()); c; c = dynamic_cast<Concat*>(&c->left())) spine.push_back(c);
    int d = 0, k = 0;
    LValue* first = spine.empty() ? nullptr : spine.back()->left().asLValue();
    const auto& targetNode = *target;  // typeid of a plain reference: no call inside typeid
    // Equal depth and slot are not enough. SlotVar and RefParam are built from the same two
    // numbers but reach their value differently, so the node classes must agree too.
    if (first && first->plainSlot(d, k) && d == depth && k == slot && typeid(*first) == typeid(targetNode)) {
      std::vector<ExprP> parts;
      // Walks the spine backwards to restore source order: s := s + a + b appends a, then b. The
      // right operands are moved out, so value must not be used after this.
      for (auto it = spine.rbegin(); it != spine.rend(); ++it) parts.push_back((*it)->takeRight());
      return std::make_unique<StrAppend>(p, std::move(target), std::move(parts));
    }
  }
  return std::make_unique<Assign>(p, std::move(target), std::move(value));
}

StmtP Checker::exitStatement(const ast::Stmt& s) {
  if (!s.value) return std::make_unique<Jump>(s.pos, Flow::Exit);
  Routine& r = *ctx_->routine;
  if (!r.isFunction) {
    error(s.value->pos, r.depth == 0 ? QStringLiteral("the main program cannot return a value")
                                     : QStringLiteral("procedure \"%1\" cannot return a value").arg(r.name));
    // The value has no use here but is checked for mistakes of its own.
    expr(*s.value);
    return std::make_unique<Jump>(s.pos, Flow::Exit);
  }
  // Exit with a value is an assignment to the function's result followed by the jump, so the usual
  // conversion rules apply.
  auto result = std::make_unique<SlotVar>(r.result, s.pos, r.depth, r.resultSlot);
  StmtP set = assignTo(std::move(result), expr(*s.value, r.result), s.pos);
  return std::make_unique<Jump>(s.pos, Flow::Exit, std::move(set));
}

// A loop body: break and continue allowed, the loop variable locked.
StmtP Checker::loopBody(const ast::Stmt* body, Symbol* lockedVar) {
  // Count and lock cover the body only and are both undone after it. lockedVar is null for a while
  // loop and when the loop variable was refused.
  ++ctx_->loops;
  if (lockedVar) lockedLoopVars_.push_back(lockedVar);
  StmtP b = body ? statement(*body) : nullptr;
  if (lockedVar) lockedLoopVars_.pop_back();
  --ctx_->loops;
  // statement answers null for a declaration without initialisers. Empty replaces it, so the loop
  // nodes receive a body in every case.
  return b ? std::move(b) : std::make_unique<Empty>(Pos());
}

// The loop variable of a for statement: declared ("for var x"), or an existing variable of the
// routine being checked. Answers its symbol (to lock it) and its access node.
Checker::Symbol* Checker::loopVariable(const ast::Stmt& s, const Type* inferred, const Pos& p, ExprP& var) {
  if (s.declaresVar) {
    // A written type wins over the one inferred from the start value or from the elements.
    const Type* t = s.loopType ? resolveType(*s.loopType) : inferred;
    Symbol* sym = declare(s.loopVar, kVar);
    sym->type = t ? t : ErrorType();
    sym->depth = ctx_->routine->depth;
    sym->slot = newSlot(sym->type);
    var = varAccess(*sym, s.loopVar.pos);
    return sym;
  }
  const ast::Expr& t = *s.target;
  Symbol* sym = t.kind == ast::ExprKind::Name ? lookup(t.text) : nullptr;
  // The depth must be that of the current routine, so a variable of an enclosing routine is
  // refused, as are var and const parameters.
  if (!sym || sym->kind != kVar || sym->byRef || sym->readOnly || sym->depth != ctx_->routine->depth) {
    if (t.kind == ast::ExprKind::Name && !sym) {
      error(t.pos, QStringLiteral("undeclared identifier \"%1\"").arg(t.text));
    } else if (t.kind != ast::ExprKind::Error) {
      error(t.pos, QStringLiteral("a for loop variable must be a local variable"));
    }
    var = errorExpr(p);
    return nullptr;
  }
  // An inner loop may not reuse the variable of a loop around it, which would change that variable
  // inside the outer body.
  if (std::find(lockedLoopVars_.begin(), lockedLoopVars_.end(), sym) != lockedLoopVars_.end()) {
    error(t.pos, QStringLiteral("cannot assign to the for loop variable \"%1\"").arg(sym->name));
    var = errorExpr(p);
    return nullptr;
  }
  var = varAccess(*sym, t.pos);
  return sym;
}

StmtP Checker::forStatement(const ast::Stmt& s) {
  // This scope holds a variable declared in the loop header and is closed after the body. Both
  // bounds are checked before loopVariable declares it, so a name in the bounds still means what
  // it meant outside the loop.
  pushScope();
  ExprP from = expr(*s.from);
  ExprP to = expr(*s.to);
  ExprP var;
  // nil has no type that a variable could take over, so the inferred type is Error.
  Symbol* sym = loopVariable(s, from->type->is(TypeKind::Nil) ? ErrorType() : from->type, s.pos, var);
  const Type* t = var->type;
  if (!t->is(TypeKind::Error) && !t->isOrdinal()) {
    error(var->pos, QStringLiteral("a for loop variable must be of an ordinal type, not %1").arg(TypeName(t)));
    t = ErrorType();
  }
  if (!t->is(TypeKind::Error)) {
    // Both bounds follow the type of the variable, which for an existing variable may differ from
    // that of from.
    from = convert(std::move(from), t);
    to = convert(std::move(to), t);
  }
  // The body is checked even when the header has failed, to report the mistakes inside it.
  StmtP body = loopBody(s.body.get(), sym);
  popScope();
  if (t->is(TypeKind::Error) || from->type->is(TypeKind::Error) || to->type->is(TypeKind::Error))
    return std::make_unique<Empty>(s.pos);
  return std::make_unique<ForOrdinal>(s.pos, std::move(var), std::move(from), std::move(to), s.downto, std::move(body));
}

StmtP Checker::forInStatement(const ast::Stmt& s) {
  pushScope();
  ForIn::Over over = ForIn::Over::Array;
  const Type* elem = ErrorType();
  ExprP source;
  std::int64_t low = 0, count = 0;
  // A type name is tried before expr, which would report it as not being a value.
  if (const Type* enumeration = namedType(*s.value); enumeration && enumeration->is(TypeKind::Enum)) {
    over = ForIn::Over::Enum;
    elem = enumeration;
    // Enumeration ordinals start at 0, so with a highest ordinal of 2 the count is 3.
    count = OrdinalHigh(enumeration) + 1;
  } else {
    source = expr(*s.value);
    const Type* st = source->type;
    if (st->isArray()) {
      elem = static_cast<const ArrayType*>(st)->elem;
    } else if (st->is(TypeKind::String)) {
      over = ForIn::Over::String;
      elem = StringType();
    } else if (st->is(TypeKind::Set)) {
      over = ForIn::Over::Set;
      auto* set = static_cast<const SetType*>(st);
      elem = set->base;
      low = set->low;
      // Both bounds belong to the set's range: for 3..7 this gives 7 - 3 + 1 = 5 candidate values.
      count = set->high - set->low + 1;
    } else if (!st->is(TypeKind::Error)) {
      error(s.value->pos,
            QStringLiteral("for ... in needs an array, a String, a set or an enumeration, not %1").arg(TypeName(st)));
    }
  }
  ExprP var;
  Symbol* sym = loopVariable(s, elem, s.pos, var);
  const Type* vt = var->type;
  bool widen = false;
  // The variable's type must match the elements, with two exceptions: a Float variable takes
  // Integer elements, widened by the loop, and a Variant takes scalars and other Variants.
  if (!vt->is(TypeKind::Error) && !elem->is(TypeKind::Error) && !SameType(vt, elem)) {
    if (vt->is(TypeKind::Float) && elem->is(TypeKind::Integer)) {
      widen = true;
    } else if (!(vt->is(TypeKind::Variant) && (elem->isOrdinal() || elem->isNumeric() || elem->is(TypeKind::String) ||
                                               elem->is(TypeKind::Variant)))) {
      error(var->pos, QStringLiteral("incompatible types: expected %1, found %2").arg(TypeName(elem), TypeName(vt)));
      vt = ErrorType();
    }
  }
  StmtP body = loopBody(s.body.get(), sym);
  popScope();
  if (vt->is(TypeKind::Error) || elem->is(TypeKind::Error)) return std::make_unique<Empty>(s.pos);
  // source is null for an enumeration type, where there is no value to walk through; the range
  // given to setMembers describes the members.
  auto loop = std::make_unique<ForIn>(over, s.pos, std::move(var), std::move(source), std::move(body));
  if (widen) loop->widenToFloat();
  loop->setMembers(elem, low, count);
  return loop;
}

// The labels of all arms go into one flat list, where each label carries the index of its arm. A
// selector of a wrong type does not stop the check: labels and bodies are still examined, and only
// then does the statement become Empty.
StmtP Checker::caseStatement(const ast::Stmt& s) {
  ExprP selector = expr(*s.value);
  const Type* t = selector->type;
  const bool ordinal = t->isOrdinal();
  if (!ordinal && !t->is(TypeKind::String) && !t->is(TypeKind::Error)) {
    error(s.value->pos,
          QStringLiteral("a case selector must be an ordinal value or a String, not %1").arg(TypeName(t)));
    t = ErrorType();
  }
  std::vector<Case::Label> labels;
  std::vector<StmtP> arms;
  std::vector<Pos> labelPos;
  for (const ast::CaseArm& arm : s.arms) {
    // The arm's body is pushed after its labels, so the current size is the position it will get.
    const int index = static_cast<int>(arms.size());
    for (const ast::ExprPtr& l : arm.labels) {
      const bool range = l->kind == ast::ExprKind::Range;
      ExprP lo = range ? expr(*l->a) : expr(*l);
      ExprP hi = range ? expr(*l->b) : nullptr;
      if (t->is(TypeKind::Error)) continue;
      // Conversion may wrap the constant in another node, so the result is folded again before it
      // is asked for its value.
      lo = fold(convert(std::move(lo), t), true);
      if (hi) hi = fold(convert(std::move(hi), t), true);
      if (lo->type->is(TypeKind::Error) || (hi && hi->type->is(TypeKind::Error))) continue;
      if (!lo->constant() || (hi && !hi->constant())) {
        error(l->pos, QStringLiteral("a case label must be a constant"));
        continue;
      }
      // A single label is stored as a range with equal ends, so 5 becomes 5..5 and the tests below
      // need no special case.
      Case::Label label{*lo->constant(), hi ? *hi->constant() : *lo->constant(), index};
      const bool empty = ordinal ? label.hi.i() < label.lo.i() : label.hi.str().compare(label.lo.str()) < 0;
      if (empty) {
        error(l->pos, QStringLiteral("empty case range"));
        continue;
      }
      // Labels may not overlap.
      for (const Case::Label& other : labels) {
        // Two ranges overlap unless one ends before the other begins: 1..5 and 5..9 share the 5,
        // while 1..4 and 5..9 do not. Strings follow the same rule in the order of compare.
        const bool overlap =
            ordinal ? !(label.hi.i() < other.lo.i() || other.hi.i() < label.lo.i())
                    : !(label.hi.str().compare(other.lo.str()) < 0 || other.hi.str().compare(label.lo.str()) < 0);
        if (overlap) {
          error(l->pos, QStringLiteral("duplicate case label"));
          break;
        }
      }
      labels.push_back(std::move(label));
      labelPos.push_back(l->pos);
    }
    arms.push_back(arm.body ? statement(*arm.body) : std::make_unique<Empty>(arm.pos));
  }
  StmtP otherwise = s.else_ ? statement(*s.else_) : nullptr;
  if (t->is(TypeKind::Error)) return std::make_unique<Empty>(s.pos);
  // Without overlaps, sorting by the low end puts the high ends in order as well. The labels keep
  // their arm index, so the arms stay in place. String labels remain in source order.
  if (ordinal)
    std::sort(labels.begin(), labels.end(),
              [](const Case::Label& a, const Case::Label& b) { return a.lo.i() < b.lo.i(); });
  return std::make_unique<Case>(s.pos, ordinal ? MatchKind::Ordinal : MatchKind::String, std::move(selector),
                                std::move(labels), std::move(arms), std::move(otherwise));
}

}  // namespace vix::script
