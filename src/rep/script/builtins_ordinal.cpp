#include <limits>

#include "rep/script/builtins.h"
#include "rep/script/machine.h"
#include "rep/script/variant.h"

// The library routines over ordinals, arrays and string variables: Ord, Succ, Pred, Low, High,
// Inc, Dec, Length, SetLength, Copy, Delete, Insert, Include, Exclude.
namespace vix::script {

namespace {

using V = const Value*;

[[noreturn]] void OutOfRange(Machine& m, const Pos& at, std::int64_t v, std::int64_t lo, std::int64_t hi) {
  m.raise(at, QStringLiteral("value %1 out of range %2..%3").arg(v).arg(lo).arg(hi));
}

// Ord(x) of an ordinal: the value's ordinal as an Integer.
class OrdOf final : public IntExpr {
 public:
  OrdOf(const Pos& p, ExprP e) : IntExpr(IntegerType(), p), e_(std::move(e)) {}
  std::int64_t evalInt(Machine& m) const override { return e_->evalInt(m); }
  bool pure() const override { return e_->pure(); }

 private:
  ExprP e_;
};

// Succ(x) / Pred(x): the next or previous value of x's ordinal type.
class Step final : public Expr {
 public:
  Step(const Pos& p, ExprP e, int delta) : Expr(e->type, p), e_(std::move(e)), delta_(delta) {}
  Value eval(Machine& m) const override { return OrdinalValue(type, evalInt(m)); }
  std::int64_t evalInt(Machine& m) const override {
    const std::int64_t v = e_->evalInt(m);
    if (type->is(TypeKind::Integer)) return IntAdd(m, pos, v, delta_);
    const std::int64_t r = v + delta_, lo = OrdinalLow(type), hi = OrdinalHigh(type);
    if (r < lo || r > hi) OutOfRange(m, pos, r, lo, hi);
    return r;
  }
  bool evalBool(Machine& m) const override { return evalInt(m) != 0; }
  bool pure() const override { return e_->pure(); }

 private:
  ExprP e_;
  int delta_;
};

ExprP CheckOrd(BuiltinCall& call) {
  if (!call.arity(1, 1)) return call.c.errorExpr(call.pos());
  ExprP a = call.raw(0);
  if (a->type->is(TypeKind::Error)) return a;
  if (a->type->isOrdinal()) return std::make_unique<OrdOf>(call.pos(), std::move(a));
  if (a->type->is(TypeKind::String)) {
    std::vector<ExprP> args;
    args.push_back(std::move(a));
    return std::make_unique<CallNative>(
        IntegerType(), call.pos(),
        [](Machine&, const Pos&, V v, int) {
          const QString& s = v[0].str();
          if (s.isEmpty()) return Value::Int(0);
          return Value::Int(s.size() > 1 && s[0].isHighSurrogate() && s[1].isLowSurrogate()
                                ? QChar::surrogateToUcs4(s[0], s[1])
                                : s[0].unicode());
        },
        std::move(args), true);
  }
  return call.fail(0, QStringLiteral("an ordinal value expected, found %1").arg(TypeName(a->type)));
}

ExprP CheckStep(BuiltinCall& call, int delta) {
  if (!call.arity(1, 1)) return call.c.errorExpr(call.pos());
  ExprP a = call.raw(0);
  if (a->type->is(TypeKind::Error)) return a;
  if (!a->type->isOrdinal())
    return call.fail(0, QStringLiteral("an ordinal value expected, found %1").arg(TypeName(a->type)));
  return std::make_unique<Step>(call.pos(), std::move(a), delta);
}

// Low(x) / High(x) of an ordinal type or value, a static array (its bounds), a dynamic or
// open array (0 and Length - 1) or a String (1 and its length).
ExprP CheckBound(BuiltinCall& call, bool high) {
  if (!call.arity(1, 1)) return call.c.errorExpr(call.pos());
  const Type* t = call.c.namedType(*call.args[0]);
  ExprP a;
  if (!t) {
    a = call.raw(0);
    if (a->type->is(TypeKind::Error)) return a;
    t = a->type;
  }
  if (t->isOrdinal()) return call.c.constant(t, call.pos(), OrdinalValue(t, high ? OrdinalHigh(t) : OrdinalLow(t)));
  if (t->is(TypeKind::StaticArray)) {
    auto* at = static_cast<const ArrayType*>(t);
    return call.c.constant(at->index, call.pos(), OrdinalValue(at->index, high ? at->high : at->low));
  }
  if (a && (t->isArray() || t->is(TypeKind::String))) {
    const bool isString = t->is(TypeKind::String);
    if (!high) return call.c.constant(IntegerType(), call.pos(), Value::Int(isString ? 1 : 0));
    std::vector<ExprP> args;
    args.push_back(std::move(a));
    NativeFn fn = isString ? NativeFn([](Machine&, const Pos&, V v, int) { return Value::Int(v[0].str().size()); })
                           : NativeFn([](Machine&, const Pos&, V v, int) {
                               const ArrayObj* arr = ArrayOf(v[0]);
                               return Value::Int(arr ? static_cast<std::int64_t>(arr->items.size()) - 1 : -1);
                             });
    return std::make_unique<CallNative>(IntegerType(), call.pos(), fn, std::move(args), true);
  }
  return call.fail(0, QStringLiteral("%1 has no bounds").arg(TypeName(t)));
}

ExprP CheckLength(BuiltinCall& call) {
  if (!call.arity(1, 1)) return call.c.errorExpr(call.pos());
  ExprP a = call.raw(0);
  const Type* t = a->type;
  if (t->is(TypeKind::Error)) return a;
  if (t->is(TypeKind::StaticArray))
    return call.c.constant(IntegerType(), call.pos(), Value::Int(static_cast<const ArrayType*>(t)->count()));
  std::vector<ExprP> args;
  args.push_back(std::move(a));
  if (t->is(TypeKind::String))
    return std::make_unique<CallNative>(
        IntegerType(), call.pos(), [](Machine&, const Pos&, V v, int) { return Value::Int(v[0].str().size()); },
        std::move(args), true);
  if (t->isArray())
    return std::make_unique<CallNative>(
        IntegerType(), call.pos(),
        [](Machine&, const Pos&, V v, int) {
          const ArrayObj* arr = ArrayOf(v[0]);
          return Value::Int(arr ? static_cast<std::int64_t>(arr->items.size()) : 0);
        },
        std::move(args), true);
  return call.fail(0, QStringLiteral("a String or an array expected, found %1").arg(TypeName(t)));
}

// The variable argument k of a routine that changes it.
ExprP VarArg(BuiltinCall& call, int k) {
  return call.c.variable(*call.args[static_cast<std::size_t>(k)], true,
                         QStringLiteral("argument %1 of \"%2\"").arg(k + 1).arg(call.name()));
}

void IncInt(Machine& m, const Pos& at, Value& target, V a, int) { target.setInt(IntAdd(m, at, target.i(), a[0].i())); }

// An enumeration or Boolean variable moved by a[0]; a[1] is the type's highest ordinal.
void IncOrdinal(Machine& m, const Pos& at, Value& target, V a, int) {
  const std::int64_t r = IntAdd(m, at, target.i(), a[0].i());
  if (r < 0 || r > a[1].i()) OutOfRange(m, at, r, 0, a[1].i());
  target = target.kind() == VKind::Bool ? Value::Bool(r != 0) : Value::Enum(target.aux(), r);
}

ExprP CheckInc(BuiltinCall& call, int sign) {
  if (!call.arity(1, 2)) return call.c.errorExpr(call.pos());
  ExprP target = VarArg(call, 0);
  if (target->type->is(TypeKind::Error)) return target;
  const Type* t = target->type;
  if (!t->isOrdinal()) return call.fail(0, QStringLiteral("an ordinal variable expected, found %1").arg(TypeName(t)));
  ExprP by =
      call.args.size() > 1 ? call.arg(1, IntegerType()) : call.c.constant(IntegerType(), call.pos(), Value::Int(1));
  if (by->type->is(TypeKind::Error)) return by;
  if (sign < 0) {
    std::vector<ExprP> negate;
    negate.push_back(std::move(by));
    by = std::make_unique<CallNative>(
        IntegerType(), call.pos(),
        [](Machine& m, const Pos& at, V v, int) { return Value::Int(IntNeg(m, at, v[0].i())); }, std::move(negate),
        true);
  }
  std::vector<ExprP> args;
  args.push_back(call.c.fold(std::move(by)));
  if (t->is(TypeKind::Integer))
    return call.done(std::make_unique<CallNativeVar>(call.pos(), IncInt, std::move(target), std::move(args)));
  args.push_back(call.c.constant(IntegerType(), call.pos(), Value::Int(OrdinalHigh(t))));
  return call.done(std::make_unique<CallNativeVar>(call.pos(), IncOrdinal, std::move(target), std::move(args)));
}

// SetLength of a dynamic array (a[1]: the new elements' value) or of a String (padded with
// blanks).
void SetLengthArray(Machine& m, const Pos& at, Value& target, V a, int) {
  const std::int64_t n = a[0].i();
  if (n < 0) m.raise(at, QStringLiteral("invalid length %1").arg(n));
  if (n > kMaxArrayLength) m.raise(at, QStringLiteral("array too long (%1 elements)").arg(n));
  auto* arr = ArrayOf(target);
  if (!arr) {
    if (n == 0) return;
    arr = new ArrayObj;
    target = Value::Heap(VKind::Array, arr);
  }
  if (static_cast<std::uint64_t>(n) > arr->items.size())
    m.charge((static_cast<std::uint64_t>(n) - arr->items.size()) * sizeof(Value), at);
  arr->items.resize(static_cast<std::size_t>(n), a[1]);
}

void SetLengthString(Machine& m, const Pos& at, Value& target, V a, int) {
  const std::int64_t n = a[0].i();
  if (n < 0) m.raise(at, QStringLiteral("invalid length %1").arg(n));
  if (n > kMaxStringLength) m.raise(at, QStringLiteral("string too long"));
  const qsizetype size = target.str().size();
  if (n == size) return;
  if (n > size) m.charge(static_cast<std::uint64_t>(n - size) * 2, at);
  QString& s = target.mutableStr();
  if (n < size)
    s.truncate(static_cast<qsizetype>(n));
  else
    s.append(QString(static_cast<qsizetype>(n) - size, QLatin1Char(' ')));
}

ExprP CheckSetLength(BuiltinCall& call) {
  if (!call.arity(2, 2)) return call.c.errorExpr(call.pos());
  ExprP target = VarArg(call, 0);
  ExprP n = call.arg(1, IntegerType());
  if (target->type->is(TypeKind::Error) || n->type->is(TypeKind::Error)) return call.c.errorExpr(call.pos());
  const Type* t = target->type;
  std::vector<ExprP> args;
  args.push_back(std::move(n));
  if (t->is(TypeKind::String))
    return call.done(std::make_unique<CallNativeVar>(call.pos(), SetLengthString, std::move(target), std::move(args)));
  if (t->is(TypeKind::DynArray)) {
    args.push_back(call.c.constant(static_cast<const ArrayType*>(t)->elem, call.pos(),
                                   DefaultValue(static_cast<const ArrayType*>(t)->elem)));
    return call.done(std::make_unique<CallNativeVar>(call.pos(), SetLengthArray, std::move(target), std::move(args)));
  }
  return call.fail(0, QStringLiteral("a String or dynamic array variable expected, found %1").arg(TypeName(t)));
}

// Copy(s, index, count): from a 1-based index, clipped to the string.
Value CopyString(Machine&, const Pos&, V a, int n) {
  const QString& s = a[0].str();
  std::int64_t from = a[1].i(), count = n > 2 ? a[2].i() : std::numeric_limits<std::int64_t>::max();
  if (from < 1) from = 1;
  if (from > s.size() || count <= 0) return Value::Str(QString());
  count = std::min<std::int64_t>(count, s.size() - from + 1);
  return Value::Str(s.mid(static_cast<qsizetype>(from - 1), static_cast<qsizetype>(count)));
}

// Copy(a, index, count) of an array: a new dynamic array from a 0-based index, clipped.
Value CopyArray(Machine& m, const Pos& at, V a, int n) {
  auto* out = new ArrayObj;
  const Value result = Value::Heap(VKind::Array, out);
  const ArrayObj* arr = ArrayOf(a[0]);
  const auto size = static_cast<std::int64_t>(arr ? arr->items.size() : 0);
  std::int64_t from = n > 1 ? a[1].i() : 0, count = n > 2 ? a[2].i() : size;
  if (from < 0) from = 0;
  if (from >= size || count <= 0) return result;
  count = std::min(count, size - from);
  m.charge(static_cast<std::uint64_t>(count) * sizeof(Value), at);
  out->items.assign(arr->items.begin() + from, arr->items.begin() + from + count);
  return result;
}

ExprP CheckCopy(BuiltinCall& call) {
  if (!call.arity(1, 3)) return call.c.errorExpr(call.pos());
  ExprP source = call.raw(0);
  const Type* t = source->type;
  if (t->is(TypeKind::Error)) return source;
  const bool isString = t->is(TypeKind::String) || t->is(TypeKind::Variant);
  if (isString && call.args.size() < 2)
    return call.fail(0, QStringLiteral("\"Copy\" of a String expects 2 to 3 arguments"));
  if (!isString && !t->isArray())
    return call.fail(0, QStringLiteral("a String or an array expected, found %1").arg(TypeName(t)));
  std::vector<ExprP> args;
  args.push_back(isString ? call.c.convert(std::move(source), StringType()) : std::move(source));
  for (int k = 1; k < static_cast<int>(call.args.size()); ++k) {
    ExprP a = call.arg(k, IntegerType());
    if (a->type->is(TypeKind::Error)) return a;
    args.push_back(std::move(a));
  }
  if (isString) return std::make_unique<CallNative>(StringType(), call.pos(), CopyString, std::move(args), true);
  const Type* result =
      call.c.program().types.make<ArrayType>(TypeKind::DynArray, static_cast<const ArrayType*>(t)->elem);
  return std::make_unique<CallNative>(result, call.pos(), CopyArray, std::move(args), false);
}

// Delete(var s, index, count) and Insert(source, var s, index), positions 1-based and
// clipped.
void DeleteChars(Machine&, const Pos&, Value& target, V a, int) {
  const qsizetype size = target.str().size();
  const std::int64_t from = a[0].i(), count = a[1].i();
  if (from < 1 || from > size || count <= 0) return;
  target.mutableStr().remove(static_cast<qsizetype>(from - 1),
                             static_cast<qsizetype>(std::min<std::int64_t>(count, size - from + 1)));
}

void InsertChars(Machine& m, const Pos& at, Value& target, V a, int) {
  const QString& add = a[0].str();
  if (add.isEmpty()) return;
  const qsizetype size = target.str().size();
  const std::int64_t index = std::clamp<std::int64_t>(a[1].i(), 1, size + 1);
  m.charge(static_cast<std::uint64_t>(add.size()) * 2, at);
  target.mutableStr().insert(static_cast<qsizetype>(index - 1), add);
}

ExprP CheckDelete(BuiltinCall& call) {
  if (!call.arity(3, 3)) return call.c.errorExpr(call.pos());
  ExprP target = VarArg(call, 0);
  ExprP from = call.arg(1, IntegerType()), count = call.arg(2, IntegerType());
  if (target->type->is(TypeKind::Error) || from->type->is(TypeKind::Error) || count->type->is(TypeKind::Error))
    return call.c.errorExpr(call.pos());
  if (!target->type->is(TypeKind::String))
    return call.fail(0, QStringLiteral("a String variable expected, found %1").arg(TypeName(target->type)));
  std::vector<ExprP> args;
  args.push_back(std::move(from));
  args.push_back(std::move(count));
  return call.done(std::make_unique<CallNativeVar>(call.pos(), DeleteChars, std::move(target), std::move(args)));
}

ExprP CheckInsert(BuiltinCall& call) {
  if (!call.arity(3, 3)) return call.c.errorExpr(call.pos());
  ExprP source = call.arg(0, StringType());
  ExprP target = VarArg(call, 1);
  ExprP index = call.arg(2, IntegerType());
  if (source->type->is(TypeKind::Error) || target->type->is(TypeKind::Error) || index->type->is(TypeKind::Error))
    return call.c.errorExpr(call.pos());
  if (!target->type->is(TypeKind::String))
    return call.fail(1, QStringLiteral("a String variable expected, found %1").arg(TypeName(target->type)));
  std::vector<ExprP> args;
  args.push_back(std::move(source));
  args.push_back(std::move(index));
  return call.done(std::make_unique<CallNativeVar>(call.pos(), InsertChars, std::move(target), std::move(args)));
}

// Include(var s, x) / Exclude(var s, x): a[0] the member's ordinal, a[1] and a[2] the set's
// bounds.
void IncludeMember(Machine& m, const Pos& at, Value& target, V a, int) {
  const std::int64_t v = a[0].i(), low = a[1].i(), high = a[2].i();
  if (v < low || v > high) OutOfRange(m, at, v, low, high);
  target = Value::Set(target.bits() | std::uint64_t(1) << (v - low));
}

void ExcludeMember(Machine& m, const Pos& at, Value& target, V a, int) {
  const std::int64_t v = a[0].i(), low = a[1].i(), high = a[2].i();
  if (v < low || v > high) OutOfRange(m, at, v, low, high);
  target = Value::Set(target.bits() & ~(std::uint64_t(1) << (v - low)));
}

ExprP CheckMember(BuiltinCall& call, NativeVarFn fn) {
  if (!call.arity(2, 2)) return call.c.errorExpr(call.pos());
  ExprP target = VarArg(call, 0);
  if (target->type->is(TypeKind::Error)) return target;
  if (!target->type->is(TypeKind::Set))
    return call.fail(0, QStringLiteral("a set variable expected, found %1").arg(TypeName(target->type)));
  auto* set = static_cast<const SetType*>(target->type);
  ExprP member = call.arg(1, set->base);
  if (member->type->is(TypeKind::Error)) return member;
  std::vector<ExprP> args;
  args.push_back(std::move(member));
  args.push_back(call.c.constant(IntegerType(), call.pos(), Value::Int(set->low)));
  args.push_back(call.c.constant(IntegerType(), call.pos(), Value::Int(set->high)));
  return call.done(std::make_unique<CallNativeVar>(call.pos(), fn, std::move(target), std::move(args)));
}

}  // namespace

const std::vector<Builtin>& OrdinalBuiltins() {
  static const std::vector<Builtin> list = {
      {"Ord", CheckOrd},
      {"Succ", [](BuiltinCall& c) { return CheckStep(c, 1); }},
      {"Pred", [](BuiltinCall& c) { return CheckStep(c, -1); }},
      {"Low", [](BuiltinCall& c) { return CheckBound(c, false); }},
      {"High", [](BuiltinCall& c) { return CheckBound(c, true); }},
      {"Inc", [](BuiltinCall& c) { return CheckInc(c, 1); }},
      {"Dec", [](BuiltinCall& c) { return CheckInc(c, -1); }},
      {"Length", CheckLength},
      {"SetLength", CheckSetLength},
      {"Copy", CheckCopy},
      {"Delete", CheckDelete},
      {"Insert", CheckInsert},
      {"Include", [](BuiltinCall& c) { return CheckMember(c, IncludeMember); }},
      {"Exclude", [](BuiltinCall& c) { return CheckMember(c, ExcludeMember); }},
  };
  return list;
}

}  // namespace vix::script
