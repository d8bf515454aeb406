#include <cmath>
#include <limits>

#include "lib/numeric.h"
#include "rep/script/builtins.h"
#include "rep/script/machine.h"
#include "rep/script/variant.h"

// The library's arithmetic. Abs, Sqr, Min and Max answer an Integer for Integer arguments and
// a Float otherwise; Integer results are checked for overflow.
namespace vix::script {

namespace {

using V = const Value*;

// A Float that rounds or truncates to no Integer is an overflow.
void CheckIntegral(Machine& m, const Pos& at, double v) {
  if (!std::isfinite(v) || std::fabs(v) >= 9.2233720368547758e18) m.raise(at, QStringLiteral("integer overflow"));
}

Value AbsInt(Machine& m, const Pos& at, V a, int) {
  return Value::Int(a[0].i() < 0 ? IntNeg(m, at, a[0].i()) : a[0].i());
}
Value AbsFloat(Machine&, const Pos&, V a, int) { return Value::Float(std::fabs(a[0].f())); }
Value SqrInt(Machine& m, const Pos& at, V a, int) { return Value::Int(IntMul(m, at, a[0].i(), a[0].i())); }
Value SqrFloat(Machine&, const Pos&, V a, int) { return Value::Float(a[0].f() * a[0].f()); }
Value MinInt(Machine&, const Pos&, V a, int) { return Value::Int(std::min(a[0].i(), a[1].i())); }
Value MaxInt(Machine&, const Pos&, V a, int) { return Value::Int(std::max(a[0].i(), a[1].i())); }
Value MinFloat(Machine&, const Pos&, V a, int) { return Value::Float(std::min(a[0].f(), a[1].f())); }
Value MaxFloat(Machine&, const Pos&, V a, int) { return Value::Float(std::max(a[0].f(), a[1].f())); }

// One Integer-or-Float routine: `ints` when every argument is an Integer, else `floats` over
// the arguments as Floats.
ExprP CheckNumeric(BuiltinCall& call, int count, NativeFn ints, NativeFn floats) {
  if (!call.arity(count, count)) return call.c.errorExpr(call.pos());
  std::vector<ExprP> args;
  bool allInts = true;
  for (int k = 0; k < count; ++k) {
    ExprP a = call.raw(k);
    if (a->type->is(TypeKind::Error)) return a;
    if (a->type->is(TypeKind::Variant)) a = call.c.convert(std::move(a), FloatType());
    if (!a->type->isNumeric())
      return call.fail(k, QStringLiteral("a number expected, found %1").arg(TypeName(a->type)));
    allInts = allInts && a->type->is(TypeKind::Integer);
    args.push_back(std::move(a));
  }
  if (!allInts)
    for (ExprP& a : args) a = call.c.convert(std::move(a), FloatType());
  return call.done(std::make_unique<CallNative>(allInts ? IntegerType() : FloatType(), call.pos(),
                                                allInts ? ints : floats, std::move(args), true));
}

}  // namespace

const std::vector<Builtin>& MathBuiltins() {
  static const std::vector<Builtin> list = {
      {"Abs", [](BuiltinCall& c) { return CheckNumeric(c, 1, AbsInt, AbsFloat); }},
      {"Sqr", [](BuiltinCall& c) { return CheckNumeric(c, 1, SqrInt, SqrFloat); }},
      {"Min", [](BuiltinCall& c) { return CheckNumeric(c, 2, MinInt, MinFloat); }},
      {"Max", [](BuiltinCall& c) { return CheckNumeric(c, 2, MaxInt, MaxFloat); }},
      {"Round",
       nullptr,
       [](Machine& m, const Pos& at, V a, int) {
         CheckIntegral(m, at, a[0].f());
         return Value::Int(lib::Round(a[0].f()));
       },
       Arg::Int,
       {Arg::Float},
       1,
       1},
      {"Trunc",
       nullptr,
       [](Machine& m, const Pos& at, V a, int) {
         CheckIntegral(m, at, a[0].f());
         return Value::Int(lib::Trunc(a[0].f()));
       },
       Arg::Int,
       {Arg::Float},
       1,
       1},
      {"Frac",
       nullptr,
       [](Machine&, const Pos&, V a, int) { return Value::Float(a[0].f() - std::trunc(a[0].f())); },
       Arg::Float,
       {Arg::Float},
       1,
       1},
      {"Int",
       nullptr,
       [](Machine&, const Pos&, V a, int) { return Value::Float(std::trunc(a[0].f())); },
       Arg::Float,
       {Arg::Float},
       1,
       1},
      {"Sqrt",
       nullptr,
       [](Machine& m, const Pos& at, V a, int) {
         if (a[0].f() < 0) m.raise(at, QStringLiteral("invalid argument to Sqrt: %1").arg(FloatText(a[0].f())));
         return Value::Float(std::sqrt(a[0].f()));
       },
       Arg::Float,
       {Arg::Float},
       1,
       1},
  };
  return list;
}

}  // namespace vix::script
