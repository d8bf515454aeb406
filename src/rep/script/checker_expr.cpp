/*
 * Turns expression syntax trees into typed executable nodes. expr dispatches on the kind of tree,
 * the handlers check their operands through expr again, and the finished node passes through fold
 * on the way out. A mistake is reported where it is found and then travels upwards as a node of
 * the Error type, which callers test for so that it does not set off further messages. Targets and
 * var arguments get stricter rules on top, which also consult lockedLoopVars_, the list that loop
 * statements keep while their bodies are checked.
 */
#include <algorithm>

#include "rep/script/builtins.h"
#include "rep/script/checker.h"
#include "rep/script/checker_internal.h"
#include "rep/script/nodes_access.h"
#include "rep/script/nodes_class.h"
#include "rep/script/nodes_ops.h"

// Expressions: names, operators, elements, fields and literals.
namespace vix::script {

namespace {

// An operand of the Error type stands for a mistake met earlier, so callers hand it on without
// adding a message.
bool IsError(const ExprP& e) { return e->type->is(TypeKind::Error); }

// The types a Variant may be combined with in an operator, and those accepted by operator in and
// as elements of an array of const.
bool ScalarOrVariant(const Type* t) {
  return t->isOrdinal() || t->isNumeric() || t->is(TypeKind::String) || t->is(TypeKind::Variant);
}

// Whatever is not ordinal, Float or String falls to Variant, so callers filter the type with
// ScalarOrVariant first.
MatchKind MatchOf(const Type* t) {
  if (t->isOrdinal()) return MatchKind::Ordinal;
  if (t->is(TypeKind::Float)) return MatchKind::Float;
  if (t->is(TypeKind::String)) return MatchKind::String;
  return MatchKind::Variant;
}

bool IsComparison(Tok op) {
  return op == Tok::Eq || op == Tok::NotEq || op == Tok::Less || op == Tok::Greater || op == Tok::LessEq ||
         op == Tok::GreaterEq;
}

}  // namespace

// expected is only a hint, and only list literals read it. It forces no conversion, so a caller
// that needs a certain type still has to call convert on the result.
ExprP Checker::expr(const ast::Expr& e, const Type* expected) {
  ExprP r;
  switch (e.kind) {
    case ast::ExprKind::Error:
      return errorExpr(e.pos);
    case ast::ExprKind::Int:
      return constant(IntegerType(), e.pos, Value::Int(e.i));
    case ast::ExprKind::Float:
      return constant(FloatType(), e.pos, Value::Float(e.f));
    case ast::ExprKind::Str:
      return constant(StringType(), e.pos, Value::Str(e.text));
    case ast::ExprKind::Nil:
      // nil is a heap value with a null pointer. The checks recognise it by its static type,
      // NilType, and not by the heap kind stored here.
      return constant(NilType(), e.pos, Value::Heap(VKind::Array, nullptr));
    case ast::ExprKind::Name:
      // Passing false says that a value is needed, so the name of a procedure is reported instead
      // of being accepted as a call.
      r = name(e, false);
      break;
    case ast::ExprKind::Unary:
      r = unary(e);
      break;
    case ast::ExprKind::Binary:
      r = e.op == Tok::In ? inOperator(e) : (e.op == Tok::Is || e.op == Tok::As) ? isAs(e) : binary(e);
      break;
    case ast::ExprKind::Inherited:
      r = inheritedCall(e, false);
      break;
    case ast::ExprKind::Call:
      r = call(e, false);
      break;
    case ast::ExprKind::Index:
      r = index(e);
      break;
    case ast::ExprKind::Field:
      r = field(e);
      break;
    case ast::ExprKind::Brackets:
      r = brackets(e, expected);
      break;
    case ast::ExprKind::Tuple:
      r = tuple(e, expected);
      break;
    // The code for sets, case labels and operator in takes the two ends of a range apart before
    // calling expr, so a range that arrives here stands where a single value belongs.
    case ast::ExprKind::Range:
      error(e.pos, QStringLiteral("a range is not allowed here"));
      return errorExpr(e.pos);
  }
  // Operands went through fold when their own expr call returned, so work goes from the inside
  // out: in 2 + 3 * 4 the product is offered to fold before the sum.
  return fold(std::move(r));
}

ExprP Checker::varAccess(const Symbol& s, const Pos& p) {
  // A parameter passed by reference needs its own node, because SlotVar would treat its slot as
  // holding the value itself.
  if (s.byRef) return std::make_unique<RefParam>(s.type, p, s.depth, s.slot);
  return std::make_unique<SlotVar>(s.type, p, s.depth, s.slot);
}

ExprP Checker::name(const ast::Expr& e, bool statement) {
  // Asks first whether the name is a member reachable through Self, which fills m. Otherwise the
  // scopes are searched, and a null symbol is dealt with by symbolValue.
  if (ExprP m; findSelfMember(e, nullptr, statement, m)) return m;
  return symbolValue(lookup(e.text), e, statement);
}

// The value of the symbol `s` that the name (or qualified name) `e` found.
ExprP Checker::symbolValue(const Symbol* s, const ast::Expr& e, bool statement) {
  // Builtins are tried only after every scope has failed, so a declaration with the same name
  // takes precedence over a builtin.
  if (!s) {
    if (const Builtin* b = FindBuiltin(e.text)) return CheckBuiltin(*this, *b, e, {}, statement);
    if (e.text.compare(QLatin1String("Result"), Qt::CaseInsensitive) == 0)
      error(e.pos, QStringLiteral("\"Result\" is only available in a function"));
    else
      error(e.pos, QStringLiteral("undeclared identifier \"%1\"").arg(e.text));
    return errorExpr(e.pos);
  }
  switch (s->kind) {
    case kVar:
      return varAccess(*s, e.pos);
    case kConst:
      return constant(s->type, e.pos, s->value);
    case kRoutine: {
      // The bare name of a routine is a call without arguments. A Void result is let through only
      // when the name stands as a statement, since an expression would have nothing to use.
      ExprP c = routineCall(e, *s->routine, {});
      if (!statement && c->type->is(TypeKind::Void)) {
        error(e.pos, QStringLiteral("procedure \"%1\" has no value").arg(s->name));
        return errorExpr(e.pos);
      }
      return c;
    }
    case kType:
      error(e.pos, QStringLiteral("type \"%1\" is not a value").arg(s->name));
      return errorExpr(e.pos);
  }
  return errorExpr(e.pos);
}

// Picks the node by operand type. A Variant is accepted with any operator, because its actual type
// is known only at run time.
ExprP Checker::unary(const ast::Expr& e) {
  ExprP a = expr(*e.a);
  if (IsError(a)) return a;
  const Type* t = a->type;
  if (t->is(TypeKind::Variant)) return std::make_unique<VariantUnaryOp>(e.op, e.pos, std::move(a));
  switch (e.op) {
    case Tok::Not:
      if (t->is(TypeKind::Boolean)) return std::make_unique<BoolNot>(e.pos, std::move(a));
      if (t->is(TypeKind::Integer)) return std::make_unique<IntUnary>(Tok::Not, e.pos, std::move(a));
      break;
    case Tok::Minus:
      if (t->is(TypeKind::Integer)) return std::make_unique<IntUnary>(Tok::Minus, e.pos, std::move(a));
      if (t->is(TypeKind::Float)) return std::make_unique<FloatNegate>(e.pos, std::move(a));
      break;
    default:
      // Unary plus leaves a number unchanged, so the operand itself is returned and no node is
      // built.
      if (t->isNumeric()) return a;
      break;
  }
  error(e.pos, QStringLiteral("operator %1 is not defined for %2").arg(TokenName(e.op), TypeName(t)));
  return errorExpr(e.pos);
}

ExprP Checker::binary(const ast::Expr& e) {
  // A set literal on either side takes the other side's set type.
  ExprP a, b;
  // The side that can supply a set type is checked first, while a and b keep their places in the
  // node. When both sides are bracket lists neither gives a context, and both are checked as
  // arrays.
  if (e.a->kind == ast::ExprKind::Brackets && e.b->kind != ast::ExprKind::Brackets) {
    b = expr(*e.b);
    a = expr(*e.a, b->type->is(TypeKind::Set) ? b->type : nullptr);
  } else {
    a = expr(*e.a);
    b = expr(*e.b, a->type->is(TypeKind::Set) ? a->type : nullptr);
  }
  if (IsError(a) || IsError(b)) return errorExpr(e.pos);
  if (IsComparison(e.op)) return comparison(e.op, e.pos, std::move(a), std::move(b));
  return arithmetic(e.op, e.pos, std::move(a), std::move(b));
}

// operatorCall has the first say; a null answer leaves a and b for the built-in rules. After it
// the order is Variant, then Integer, then mixed numbers, so that a narrower rule is not swallowed
// by a wider one.
ExprP Checker::arithmetic(Tok op, const Pos& p, ExprP a, ExprP b) {
  if (ExprP o = operatorCall(op, p, a, b)) return o;
  const Type *ta = a->type, *tb = b->type;
  const bool ints = ta->is(TypeKind::Integer) && tb->is(TypeKind::Integer);
  const bool numbers = ta->isNumeric() && tb->isNumeric();
  const bool variant =
      (ta->is(TypeKind::Variant) && ScalarOrVariant(tb)) || (tb->is(TypeKind::Variant) && ScalarOrVariant(ta));
  if (variant) return std::make_unique<VariantBinaryOp>(op, p, std::move(a), std::move(b));
  // Moves a and b out, so it may run only once, and each use returns at once. Both sides become
  // Float: 1 + 2.5 is built as 1.0 + 2.5.
  auto floats = [&]() {
    return std::make_unique<FloatBinary>(op, p, convert(std::move(a), FloatType()), convert(std::move(b), FloatType()));
  };
  switch (op) {
    case Tok::Plus:
    case Tok::Minus:
    case Tok::Star:
      // Two Integers stay Integer, as in 2 * 3, while 2 * 1.5 goes on to the Float node.
      if (ints) return MakeIntBinary(op, p, std::move(a), std::move(b));
      if (numbers) return floats();
      if (op == Tok::Plus && ta->is(TypeKind::String) && tb->is(TypeKind::String))
        return std::make_unique<Concat>(p, std::move(a), std::move(b));
      if (ta->is(TypeKind::Set) && SameType(ta, tb))
        return std::make_unique<SetBinary>(ta, op, p, std::move(a), std::move(b));
      break;
    case Tok::Slash:
      // There is no Integer form of this operator: 7 / 2 works on 7.0 and 2.0. Whole division is
      // Div below.
      if (numbers) return floats();
      break;
    case Tok::Div:
    case Tok::Mod:
    case Tok::Shl:
    case Tok::Shr:
      if (ints) return MakeIntBinary(op, p, std::move(a), std::move(b));
      break;
    case Tok::And:
    case Tok::Or:
    case Tok::Xor:
      // The same three operators serve Integers and Booleans, but the two cannot be mixed: an
      // Integer with a Boolean ends at the message.
      if (ints) return MakeIntBinary(op, p, std::move(a), std::move(b));
      if (ta->is(TypeKind::Boolean) && tb->is(TypeKind::Boolean))
        return std::make_unique<BoolBinary>(op, p, std::move(a), std::move(b));
      break;
    default:
      break;
  }
  error(p, QStringLiteral("operator %1 is not defined for %2 and %3").arg(TokenName(op), TypeName(ta), TypeName(tb)));
  return errorExpr(p);
}

// The order of the tests matters. Two Integers are settled as ordinals before the numeric rule,
// which would turn both into Float and could lose digits of a large value. Only a mixed pair such
// as 1 < 1.5 gets that far.
ExprP Checker::comparison(Tok op, const Pos& p, ExprP a, ExprP b) {
  const Type *ta = a->type, *tb = b->type;
  if ((ta->is(TypeKind::Variant) && ScalarOrVariant(tb)) || (tb->is(TypeKind::Variant) && ScalarOrVariant(ta)))
    return std::make_unique<VariantCompareOp>(op, p, std::move(a), std::move(b));
  if (ta->isOrdinal() && SameType(ta, tb))
    return std::make_unique<Compare>(Compare::Of::Ordinal, op, p, std::move(a), std::move(b));
  if (ta->isNumeric() && tb->isNumeric())
    return std::make_unique<Compare>(Compare::Of::Float, op, p, convert(std::move(a), FloatType()),
                                     convert(std::move(b), FloatType()));
  if (ta->is(TypeKind::String) && tb->is(TypeKind::String))
    return std::make_unique<Compare>(Compare::Of::String, op, p, std::move(a), std::move(b));
  // Sets take =, <>, <= and >=. The strict < and > fall through to the message.
  if (ta->is(TypeKind::Set) && SameType(ta, tb) && op != Tok::Less && op != Tok::Greater)
    return std::make_unique<Compare>(Compare::Of::Set, op, p, std::move(a), std::move(b));
  // Nil counts as an object here so that a reference can be compared with nil. Objects have
  // identity but no order, hence only = and <>.
  auto objectLike = [](const Type* t) { return t->is(TypeKind::Class) || t->is(TypeKind::Nil); };
  if (objectLike(ta) && objectLike(tb) && (op == Tok::Eq || op == Tok::NotEq))
    return std::make_unique<SameObject>(op, p, std::move(a), std::move(b));
  error(p, QStringLiteral("operator %1 is not defined for %2 and %3").arg(TokenName(op), TypeName(ta), TypeName(tb)));
  return errorExpr(p);
}

// value in [list], value in aSet, value in anArray.
ExprP Checker::inOperator(const ast::Expr& e) {
  ExprP value = expr(*e.a);
  const Type* t = value->type;
  // A bracket list on the right is not built as a set. Its items are converted to the type of the
  // value, so Strings and Variants work too. In x in [1, 3..5] the 1 is an item with a null hi,
  // and 3..5 has both ends.
  if (e.b->kind == ast::ExprKind::Brackets) {
    std::vector<InList::Item> items;
    for (const ast::ExprPtr& x : e.b->list) {
      const bool range = x->kind == ast::ExprKind::Range;
      ExprP lo = convert(expr(range ? *x->a : *x, t), t);
      ExprP hi = range ? convert(expr(*x->b, t), t) : nullptr;
      items.push_back({std::move(lo), std::move(hi)});
    }
    // Tested after the loop, so mistakes inside the list are reported even when the value itself
    // has failed.
    if (IsError(value)) return value;
    if (!ScalarOrVariant(t)) {
      error(e.pos, QStringLiteral("operator in is not defined for %1").arg(TypeName(t)));
      return errorExpr(e.pos);
    }
    return std::make_unique<InList>(MatchOf(t), e.pos, std::move(value), std::move(items));
  }
  ExprP container = expr(*e.b);
  if (IsError(value) || IsError(container)) return errorExpr(e.pos);
  const Type* ct = container->type;
  if (ct->is(TypeKind::Set)) {
    auto* set = static_cast<const SetType*>(ct);
    // The value must be of the base type before membership can be tested; a failed conversion ends
    // the check here.
    value = convert(std::move(value), set->base);
    if (IsError(value)) return value;
    return std::make_unique<InSet>(e.pos, std::move(value), std::move(container), set->low);
  }
  if (ct->isArray()) {
    const Type* elem = static_cast<const ArrayType*>(ct)->elem;
    if (ScalarOrVariant(elem)) {
      // The value is brought to the element type so that the match kind chosen from elem fits both
      // sides. With Variant elements it keeps its own type.
      if (!elem->is(TypeKind::Variant)) value = convert(std::move(value), elem);
      if (IsError(value)) return value;
      return std::make_unique<InArray>(MatchOf(elem), e.pos, std::move(value), std::move(container));
    }
  }
  error(e.b->pos, QStringLiteral("operator in needs a set, an array or a list [...], not %1").arg(TypeName(ct)));
  return errorExpr(e.pos);
}

// Works from left to right, with base as the node built so far. An indexed property takes as many
// values as it declares and the rest index its result: if P declares one index, P[i, j] reads P[i]
// and then takes element j of it.
ExprP Checker::index(const ast::Expr& e) {
  ExprP base;
  std::size_t from = 0;
  // obj.P[i], P[i] inside a method, obj[i] (the default property).
  const ClassType::Property* prop = nullptr;
  // A type name before the dot is left to the general path, because obj has to be a value here.
  if (e.a->kind == ast::ExprKind::Field && !namedType(*e.a->a)) {
    ExprP obj = expr(*e.a->a);
    const Type* ot = obj->type;
    prop = ot->is(TypeKind::Class) ? static_cast<const ClassType*>(ot)->findProperty(e.a->text) : nullptr;
    // For an indexed property the object itself becomes the base. Otherwise fieldOf completes the
    // access on the object just checked, so the left side is not checked and reported twice.
    if (prop && !prop->indexTypes.empty())
      base = std::move(obj);
    else
      base = fieldOf(std::move(obj), *e.a, false);
  } else if (const RoutineCtx* mc = methodCtx(); mc && mc->hasSelf && e.a->kind == ast::ExprKind::Name &&
                                                 !lookup(e.a->text) && mc->cls->findProperty(e.a->text)) {
    // Reached only when no scope declares the name, so a local variable called P hides the
    // property P.
    prop = mc->cls->findProperty(e.a->text);
    if (!prop->indexTypes.empty()) base = selfAccess(e.a->pos);
  }
  // The general case. It also covers a property of Self without index values, which is first read
  // like any other name.
  if (!base) base = expr(*e.a);
  // Falls back to the default property of the base's class. This also replaces a plain property
  // found above, which is already part of base and must not be applied a second time.
  if (!prop || prop->indexTypes.empty()) {
    prop = base->type->is(TypeKind::Class) ? static_cast<const ClassType*>(base->type)->defaultProperty() : nullptr;
  }
  if (prop && base->type->is(TypeKind::Class)) {
    const std::size_t n = prop->indexTypes.size();
    // Only a shortage is an error; surplus values are used by the loop below.
    if (e.list.size() < n) {
      error(e.pos, QStringLiteral("property \"%1\" needs %2 index values").arg(prop->name).arg(n));
      return errorExpr(e.pos);
    }
    std::vector<ExprP> index;
    for (std::size_t k = 0; k < n; ++k) {
      ExprP i = convert(expr(*e.list[k], prop->indexTypes[k]), prop->indexTypes[k]);
      if (IsError(i)) return i;
      index.push_back(std::move(i));
    }
    base = std::make_unique<PropertyRead>(prop, e.pos, std::move(base), std::move(index));
    // Skips the values that the property has consumed.
    from = n;
  }
  for (std::size_t k = from; k < e.list.size(); ++k) {
    const ast::ExprPtr& ix = e.list[k];
    const Type* t = base->type;
    if (t->is(TypeKind::Error)) {
      // After a failure the remaining index values are still checked for mistakes of their own,
      // and their nodes are dropped.
      expr(*ix);
      continue;
    }
    if (t->is(TypeKind::StaticArray)) {
      auto* a = static_cast<const ArrayType*>(t);
      // A static array converts the value to its declared index type, while the other arrays and
      // Strings take an Integer.
      ExprP i = convert(expr(*ix), a->index);
      if (IsError(i)) return i;
      // A constant index can be judged now: for an array with bounds 1..5, a[6] is reported here.
      // Any other index passes, since its value is not known yet.
      if (const Value* c = i->constant(); c && (c->i() < a->low || c->i() > a->high)) {
        error(ix->pos, QStringLiteral("index %1 out of range %2..%3").arg(c->i()).arg(a->low).arg(a->high));
        return errorExpr(ix->pos);
      }
      base = std::make_unique<ArrayElement>(a->elem, e.pos, std::move(base), std::move(i), a->low, true);
    } else if (t->isArray()) {
      // Arrays without declared bounds count from 0, so 0 is passed as the low bound.
      ExprP i = convert(expr(*ix), IntegerType());
      if (IsError(i)) return i;
      base = std::make_unique<ArrayElement>(static_cast<const ArrayType*>(t)->elem, e.pos, std::move(base),
                                            std::move(i), 0, false);
    } else if (t->is(TypeKind::String)) {
      ExprP i = convert(expr(*ix), IntegerType());
      if (IsError(i)) return i;
      base = std::make_unique<StringChar>(e.pos, std::move(base), std::move(i));
    } else {
      error(e.pos, QStringLiteral("%1 cannot be indexed").arg(TypeName(t)));
      return errorExpr(e.pos);
    }
    // Folded on each turn because base is the operand of the next one; the fold in expr sees only
    // the outermost node.
    base = fold(std::move(base));
  }
  return base;
}

// Tries a qualified symbol, then a member of a named type, then a field of a value. The left side
// goes to expr only in the last case, because expr would report a type name as not being a value.
ExprP Checker::field(const ast::Expr& e, bool statement) {
  if (const Symbol* q = qualified(e)) return symbolValue(q, e, statement);
  // TEnum.member
  if (const Type* t = namedType(*e.a)) {
    // Access through a class name has no object, so member receives a null base.
    if (t->is(TypeKind::Class))
      return member(nullptr, static_cast<const ClassType*>(t), e.text, e.pos, nullptr, statement);
    if (t->is(TypeKind::Enum)) {
      // The position in the list is the ordinal: with members Red, Green, Blue, the name Green
      // gives 1.
      auto* en = static_cast<const EnumType*>(t);
      for (int k = 0; k < en->members.size(); ++k)
        if (en->members[k].compare(e.text, Qt::CaseInsensitive) == 0)
          return constant(en, e.pos, Value::Enum(en->id, k));
    }
    error(e.pos, QStringLiteral("\"%1\" is not a member of %2").arg(e.text, TypeName(t)));
    return errorExpr(e.pos);
  }
  return fieldOf(expr(*e.a), e, statement);
}

// Takes a base that is already checked, which lets index share it with field.
ExprP Checker::fieldOf(ExprP base, const ast::Expr& e, bool statement) {
  const Type* t = base->type;
  if (IsError(base)) return base;
  if (t->is(TypeKind::Class))
    return member(std::move(base), static_cast<const ClassType*>(t), e.text, e.pos, nullptr, statement);
  if (t->is(TypeKind::Record)) {
    auto* r = static_cast<const RecordType*>(t);
    const int f = r->fieldIndex(e.text);
    if (f >= 0)
      return std::make_unique<RecordField>(r->fields[static_cast<std::size_t>(f)].type, e.pos, std::move(base), f);
  }
  error(e.pos, QStringLiteral("%1 has no field \"%2\"").arg(TypeName(t), e.text));
  return errorExpr(e.pos);
}

// [a, b, c..d]: a set, a dynamic or open array, array of const or a static array, as the
// context wants; without one, a dynamic array of the elements' common type.
ExprP Checker::brackets(const ast::Expr& e, const Type* expected) {
  // Without a context the kind is set to Error, which matches none of the kinds tested below, so
  // control reaches the common type rule.
  const TypeKind k = expected ? expected->kind : TypeKind::Error;
  if (k == TypeKind::Set) {
    auto* set = static_cast<const SetType*>(expected);
    std::vector<SetLiteral::Item> items;
    bool failed = false;
    // The loop goes on after a failure, so one literal can report several mistakes.
    for (const ast::ExprPtr& x : e.list) {
      const bool range = x->kind == ast::ExprKind::Range;
      ExprP lo = convert(expr(range ? *x->a : *x), set->base);
      ExprP hi = range ? convert(expr(*x->b), set->base) : nullptr;
      for (const ExprP* part : {&lo, &hi}) {
        if (!*part) continue;
        if (IsError(*part)) failed = true;
        // Only constant ends can be tested against the bounds now: with a set over 0..31, the item
        // 40 is reported. For a range, both ends go through this test.
        if (const Value* c = (*part)->constant(); c && !IsError(*part) && (c->i() < set->low || c->i() > set->high)) {
          error((*part)->pos, QStringLiteral("value %1 out of range %2..%3").arg(c->i()).arg(set->low).arg(set->high));
          failed = true;
        }
      }
      items.push_back({std::move(lo), std::move(hi)});
    }
    if (failed) return errorExpr(e.pos);
    return std::make_unique<SetLiteral>(expected, e.pos, std::move(items), set->low, set->high);
  }
  if (k == TypeKind::DynArray || k == TypeKind::OpenArray || k == TypeKind::ConstArray || k == TypeKind::StaticArray)
    return tuple(e, expected);
  // No context: the elements' common type.
  if (e.list.empty()) {
    error(e.pos, QStringLiteral("the type of [] is not known here"));
    return errorExpr(e.pos);
  }
  std::vector<ExprP> items;
  const Type* elem = nullptr;
  bool failed = false;
  for (const ast::ExprPtr& x : e.list) {
    if (x->kind == ast::ExprKind::Range) {
      error(x->pos, QStringLiteral("a range is allowed only in a set"));
      failed = true;
      continue;
    }
    // No hint is passed, because the element type is what this loop is working out.
    ExprP item = expr(*x);
    const Type* t = item->type;
    if (IsError(item)) {
      failed = true;
    } else if (!elem || SameType(elem, t)) {
      elem = elem ? elem : t;
    } else if (elem->isNumeric() && t->isNumeric()) {
      // A mix of numbers settles on Float: [1, 2.5, 3] starts as Integer, changes at 2.5 and stays
      // there, as 3 is numeric too.
      elem = FloatType();
    } else {
      error(x->pos, QStringLiteral("array elements of different types: %1 and %2").arg(TypeName(elem), TypeName(t)));
      failed = true;
    }
    items.push_back(std::move(item));
  }
  if (failed || !elem) return errorExpr(e.pos);
  // A list such as [nil] does not say what its elements are, so no array type can be made from it.
  if (elem->is(TypeKind::Void) || elem->is(TypeKind::Nil)) {
    error(e.pos, QStringLiteral("the type of this array is not known here"));
    return errorExpr(e.pos);
  }
  // Conversion has to wait until the element type is final, since a later item can widen it. In
  // [1, 2.5] the 1 becomes a Float only here.
  for (ExprP& item : items) item = convert(std::move(item), elem);
  // The new type is created in the program's type table, and the literal refers to it by pointer.
  auto* type = program_.types.make<ArrayType>(TypeKind::DynArray, elem);
  return std::make_unique<ArrayLiteral>(type, e.pos, std::move(items), false);
}

// (a, b, c) or [a, b, c] as an array of the expected type.
ExprP Checker::tuple(const ast::Expr& e, const Type* expected) {
  // brackets calls this only with an array type, so the message concerns a parenthesised list
  // found where no array is expected.
  if (!expected || !expected->isArray()) {
    error(e.pos, QStringLiteral("a list in parentheses is only allowed as an array constant"));
    return errorExpr(e.pos);
  }
  auto* at = static_cast<const ArrayType*>(expected);
  const bool isStatic = expected->is(TypeKind::StaticArray);
  // The count must match exactly: with bounds 1..3, a list of two or four elements is refused.
  if (isStatic && static_cast<std::int64_t>(e.list.size()) != at->count()) {
    error(e.pos, QStringLiteral("%1 elements expected, found %2").arg(at->count()).arg(e.list.size()));
    return errorExpr(e.pos);
  }
  std::vector<ExprP> items;
  bool failed = false;
  for (const ast::ExprPtr& x : e.list) {
    if (x->kind == ast::ExprKind::Range) {
      error(x->pos, QStringLiteral("a range is allowed only in a set"));
      failed = true;
      continue;
    }
    // Handing down the element type makes nested lists work: in ((1, 2), (3, 4)) each inner list
    // receives the inner array type as its context.
    ExprP item = expr(*x, at->elem);
    // The item's own type has to be tested before convert, which may replace it with the element
    // type.
    if (expected->is(TypeKind::ConstArray) && !ScalarOrVariant(item->type) && !IsError(item)) {
      error(x->pos, QStringLiteral("%1 cannot be an element of array of const").arg(TypeName(item->type)));
      failed = true;
    }
    item = convert(std::move(item), at->elem);
    if (IsError(item)) failed = true;
    items.push_back(std::move(item));
  }
  if (failed) return errorExpr(e.pos);
  return std::make_unique<ArrayLiteral>(expected, e.pos, std::move(items), isStatic);
}

// Walks to the name at the start of an access path: a.b[3].c gives the symbol of a. The answer is
// null when the path starts with something other than a name, such as a call, or when no scope
// holds the name.
Checker::Symbol* Checker::rootSymbol(const ast::Expr& e) const {
  const ast::Expr* x = &e;
  while (x->kind == ast::ExprKind::Index || x->kind == ast::ExprKind::Field) x = x->a.get();
  return x->kind == ast::ExprKind::Name ? lookup(x->text) : nullptr;
}

// Applies the rules that depend on the root symbol and reports a violation itself. Whether the
// node is a place that can be stored to is a separate question, which callers settle with
// asLValue.
bool Checker::assignable(const ast::Expr& e, bool varArg) {
  const Symbol* s = rootSymbol(e);
  if (!s) return true;
  // The fields of an object are changed through any reference to it.
  if (s->type && s->type->is(TypeKind::Class) && e.kind != ast::ExprKind::Name) return true;
  // Stays empty when nothing forbids the change. Since the root symbol decides, a constant
  // parameter r of a record type protects r.x as well as r.
  QString what;
  if (s->kind == kConst || s->kind == kType)
    what = QStringLiteral("constant \"%1\"").arg(s->name);
  else if (s->kind == kVar && s->readOnly)
    what = QStringLiteral("constant parameter \"%1\"").arg(s->name);
  else if (std::find(lockedLoopVars_.begin(), lockedLoopVars_.end(), s) != lockedLoopVars_.end())
    what = QStringLiteral("the for loop variable \"%1\"").arg(s->name);
  if (what.isEmpty()) return true;
  error(e.pos, varArg ? QStringLiteral("%1 cannot be passed as a var argument").arg(what)
                      : QStringLiteral("cannot assign to %1").arg(what));
  return false;
}

ExprP Checker::variable(const ast::Expr& e, bool varArg, const QString& argName) {
  ExprP v = expr(e);
  if (IsError(v)) return v;
  // Tested before asLValue so that a constant or a locked loop variable gets the message that
  // names it, and not the general one.
  if (!assignable(e, varArg)) return errorExpr(e.pos);
  if (!v->asLValue()) {
    error(e.pos, varArg ? QStringLiteral("%1 must be a variable").arg(argName)
                        : QStringLiteral("cannot assign to this expression"));
    return errorExpr(e.pos);
  }
  return v;
}

}  // namespace vix::script
