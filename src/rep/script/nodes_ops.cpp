#include "rep/script/nodes_ops.h"

#include "rep/script/machine.h"
#include "rep/script/nodes_access.h"
#include "rep/script/variant.h"

namespace vix::script {

namespace {

template <Tok Op>
class IntArith final : public BinaryNode<IntExpr> {
 public:
  IntArith(const Pos& p, ExprP a, ExprP b) : BinaryNode(IntegerType(), Op, p, std::move(a), std::move(b)) {}
  std::int64_t evalInt(Machine& m) const override {
    const std::int64_t a = a_->evalInt(m);
    const std::int64_t b = b_->evalInt(m);
    if constexpr (Op == Tok::Plus) return IntAdd(m, pos, a, b);
    if constexpr (Op == Tok::Minus) return IntSub(m, pos, a, b);
    if constexpr (Op == Tok::Star) return IntMul(m, pos, a, b);
    if constexpr (Op == Tok::Div) return IntDiv(m, pos, a, b);
    if constexpr (Op == Tok::Mod) return IntMod(m, pos, a, b);
    return IntOp(m, pos, Op, a, b);
  }
};

}  // namespace

ExprP MakeIntBinary(Tok op, const Pos& p, ExprP a, ExprP b) {
  switch (op) {
    case Tok::Plus:
      return std::make_unique<IntArith<Tok::Plus>>(p, std::move(a), std::move(b));
    case Tok::Minus:
      return std::make_unique<IntArith<Tok::Minus>>(p, std::move(a), std::move(b));
    case Tok::Star:
      return std::make_unique<IntArith<Tok::Star>>(p, std::move(a), std::move(b));
    case Tok::Div:
      return std::make_unique<IntArith<Tok::Div>>(p, std::move(a), std::move(b));
    case Tok::Mod:
      return std::make_unique<IntArith<Tok::Mod>>(p, std::move(a), std::move(b));
    case Tok::And:
      return std::make_unique<IntArith<Tok::And>>(p, std::move(a), std::move(b));
    case Tok::Or:
      return std::make_unique<IntArith<Tok::Or>>(p, std::move(a), std::move(b));
    case Tok::Xor:
      return std::make_unique<IntArith<Tok::Xor>>(p, std::move(a), std::move(b));
    case Tok::Shl:
      return std::make_unique<IntArith<Tok::Shl>>(p, std::move(a), std::move(b));
    default:
      return std::make_unique<IntArith<Tok::Shr>>(p, std::move(a), std::move(b));
  }
}

double FloatBinary::evalFloat(Machine& m) const {
  const double a = a_->evalFloat(m);
  const double b = b_->evalFloat(m);
  return FloatOp(m, pos, op_, a, b);
}

std::int64_t IntUnary::evalInt(Machine& m) const {
  const std::int64_t a = a_->evalInt(m);
  return op_ == Tok::Not ? ~a : IntNeg(m, pos, a);
}

bool BoolBinary::evalBool(Machine& m) const {
  switch (op_) {
    case Tok::And:
      return a_->evalBool(m) && b_->evalBool(m);
    case Tok::Or:
      return a_->evalBool(m) || b_->evalBool(m);
    default:
      return a_->evalBool(m) != b_->evalBool(m);
  }
}

Value Concat::eval(Machine& m) const {
  const Value a = a_->eval(m);
  const Value b = b_->eval(m);
  const QString& x = a.str();
  const QString& y = b.str();
  if (y.isEmpty()) return a;
  if (x.isEmpty()) return b;
  if (x.size() + y.size() > kMaxStringLength) m.raise(pos, QStringLiteral("string too long"));
  m.charge(static_cast<std::uint64_t>(x.size() + y.size()) * 2, pos);
  return Value::Str(x + y);
}

bool Compare::evalBool(Machine& m) const {
  switch (of_) {
    case Of::Ordinal: {
      const std::int64_t a = a_->evalInt(m), b = b_->evalInt(m);
      return CompareResult(op_, a < b ? -1 : (a > b ? 1 : 0));
    }
    case Of::Float: {
      const double a = a_->evalFloat(m), b = b_->evalFloat(m);
      return CompareResult(op_, a < b ? -1 : (a > b ? 1 : 0));
    }
    case Of::String: {
      const Value a = a_->eval(m), b = b_->eval(m);
      if (op_ == Tok::Eq) return a.str() == b.str();
      if (op_ == Tok::NotEq) return a.str() != b.str();
      return CompareResult(op_, a.str().compare(b.str()));
    }
    case Of::Set: {
      const std::uint64_t a = a_->eval(m).bits(), b = b_->eval(m).bits();
      switch (op_) {
        case Tok::Eq:
          return a == b;
        case Tok::NotEq:
          return a != b;
        case Tok::LessEq:
          return (a & ~b) == 0;
        default:
          return (b & ~a) == 0;
      }
    }
  }
  return false;
}

Value SetBinary::eval(Machine& m) const {
  const std::uint64_t a = a_->eval(m).bits(), b = b_->eval(m).bits();
  switch (op_) {
    case Tok::Plus:
      return Value::Set(a | b);
    case Tok::Minus:
      return Value::Set(a & ~b);
    default:
      return Value::Set(a & b);
  }
}

bool SetLiteral::pure() const {
  for (const Item& i : items_)
    if (!i.lo->pure() || (i.hi && !i.hi->pure())) return false;
  return true;
}

Value SetLiteral::eval(Machine& m) const {
  std::uint64_t bits = 0;
  auto check = [&](std::int64_t v, const Pos& at) {
    if (v < low_ || v > high_) m.raise(at, QStringLiteral("value %1 out of range %2..%3").arg(v).arg(low_).arg(high_));
  };
  for (const Item& i : items_) {
    const std::int64_t lo = i.lo->evalInt(m);
    const std::int64_t hi = i.hi ? i.hi->evalInt(m) : lo;
    if (hi < lo) continue;
    check(lo, i.lo->pos);
    check(hi, i.hi ? i.hi->pos : i.lo->pos);
    for (std::int64_t v = lo; v <= hi; ++v) bits |= std::uint64_t(1) << (v - low_);
  }
  return Value::Set(bits);
}

bool InSet::evalBool(Machine& m) const {
  const std::int64_t v = elem_->evalInt(m);
  const std::uint64_t bits = set_->eval(m).bits();
  const std::int64_t bit = v - low_;
  return bit >= 0 && bit < 64 && (bits >> bit & 1) != 0;
}

bool Matches(Machine& m, const Pos& at, MatchKind k, const Value& a, const Value& b) {
  switch (k) {
    case MatchKind::Ordinal:
      return a.i() == b.i();
    case MatchKind::Float:
      return (a.kind() == VKind::Int ? static_cast<double>(a.i()) : a.f()) ==
             (b.kind() == VKind::Int ? static_cast<double>(b.i()) : b.f());
    case MatchKind::String:
      return a.str() == b.str();
    case MatchKind::Variant:
      return VariantCompare(m, at, Tok::Eq, a, b);
  }
  return false;
}

namespace {

// lo <= v <= hi in the order of kind k.
bool Within(Machine& m, const Pos& at, MatchKind k, const Value& v, const Value& lo, const Value& hi) {
  switch (k) {
    case MatchKind::Ordinal:
      return lo.i() <= v.i() && v.i() <= hi.i();
    case MatchKind::String:
      return lo.str().compare(v.str()) <= 0 && v.str().compare(hi.str()) <= 0;
    default:
      return VariantCompare(m, at, Tok::LessEq, lo, v) && VariantCompare(m, at, Tok::LessEq, v, hi);
  }
}

}  // namespace

bool InList::pure() const {
  if (!value_->pure()) return false;
  for (const Item& i : items_)
    if (!i.lo->pure() || (i.hi && !i.hi->pure())) return false;
  return true;
}

bool InList::evalBool(Machine& m) const {
  const Value v = value_->eval(m);
  for (const Item& i : items_) {
    const Value lo = i.lo->eval(m);
    if (i.hi) {
      if (Within(m, pos, kind_, v, lo, i.hi->eval(m))) return true;
    } else if (Matches(m, pos, kind_, v, lo)) {
      return true;
    }
  }
  return false;
}

bool InArray::evalBool(Machine& m) const {
  const Value v = value_->eval(m);
  const Value arr = array_->eval(m);
  if (const ArrayObj* a = ArrayOf(arr))
    for (const Value& e : a->items)
      if (Matches(m, pos, kind_, v, e)) return true;
  return false;
}

Value VariantBinaryOp::eval(Machine& m) const {
  const Value a = a_->eval(m);
  const Value b = b_->eval(m);
  return VariantBinary(m, pos, op_, a, b);
}

bool VariantCompareOp::evalBool(Machine& m) const {
  const Value a = a_->eval(m);
  const Value b = b_->eval(m);
  return VariantCompare(m, pos, op_, a, b);
}

Value VariantUnaryOp::eval(Machine& m) const { return VariantUnary(m, this->pos, op_, a_->eval(m)); }

Value FromVariant::eval(Machine& m) const {
  switch (type->kind) {
    case TypeKind::Integer:
      return Value::Int(evalInt(m));
    case TypeKind::Float:
      return Value::Float(evalFloat(m));
    case TypeKind::Boolean:
      return Value::Bool(evalBool(m));
    case TypeKind::String:
      return Value::Str(VarToString(m, pos, a_->eval(m)));
    case TypeKind::Enum:
      return Value::Enum(static_cast<const EnumType*>(type)->id, evalInt(m));
    default:
      return a_->eval(m);
  }
}

std::int64_t FromVariant::evalInt(Machine& m) const {
  if (type->kind == TypeKind::Enum) return VarToEnum(m, pos, a_->eval(m), static_cast<const EnumType*>(type));
  if (type->kind == TypeKind::Boolean) return evalBool(m) ? 1 : 0;
  return VarToInt(m, pos, a_->eval(m));
}

double FromVariant::evalFloat(Machine& m) const { return VarToFloat(m, pos, a_->eval(m)); }

bool FromVariant::evalBool(Machine& m) const { return VarToBool(m, pos, a_->eval(m)); }

// A folded dynamic array is a constant that gives a new array on every use (ConstExpr).
bool ArrayLiteral::pure() const {
  for (const ExprP& e : items_)
    if (!e->pure()) return false;
  return true;
}

Value ArrayLiteral::eval(Machine& m) const {
  auto* a = new ArrayObj;
  const Value result = Value::Heap(VKind::Array, a, static_ ? 1 : 0);
  m.charge(items_.size() * sizeof(Value), pos);
  a->items.reserve(items_.size());
  for (const ExprP& e : items_) a->items.push_back(e->eval(m));
  return result;
}

Value StaticToDynamic::eval(Machine& m) const {
  const Value v = a_->eval(m);
  auto* a = new ArrayObj;
  const Value result = Value::Heap(VKind::Array, a);
  if (const ArrayObj* from = ArrayOf(v)) {
    m.charge(from->items.size() * sizeof(Value), pos);
    a->items = from->items;
  }
  return result;
}

}  // namespace vix::script
