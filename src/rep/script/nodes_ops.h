#pragma once
#include <vector>

#include "rep/script/token.h"
#include "rep/script/tree.h"

// Checked-tree nodes of operators, conversions and literals. Each node is made for one pair of
// operand types the checker settled, so it never looks at a type while running (Variant
// operands excepted: their nodes decide by the tagged values).
namespace vix::script {

// The operand of a unary node over the base `B` (IntExpr, FloatExpr, BoolExpr or Expr).
template <class B>
class UnaryNode : public B {
 public:
  UnaryNode(const Type* t, const Pos& p, ExprP a) : B(t, p), a_(std::move(a)) {}
  // At the operand's place.
  UnaryNode(const Type* t, ExprP a) : B(t, a->pos), a_(std::move(a)) {}
  bool pure() const override { return a_->pure(); }

 protected:
  ExprP a_;
};

// The operator and operands of a binary node over the base `B`.
template <class B>
class BinaryNode : public B {
 public:
  BinaryNode(const Type* t, Tok op, const Pos& p, ExprP a, ExprP b)
      : B(t, p), op_(op), a_(std::move(a)), b_(std::move(b)) {}
  bool pure() const override { return a_->pure() && b_->pure(); }

 protected:
  Tok op_;
  ExprP a_, b_;
};

class IntToFloat final : public UnaryNode<FloatExpr> {
 public:
  explicit IntToFloat(ExprP e) : UnaryNode(FloatType(), std::move(e)) {}
  double evalFloat(Machine& m) const override { return static_cast<double>(a_->evalInt(m)); }
};

// + - * div mod and or xor shl shr over Integers, checked for overflow and zero divisors:
// made by MakeIntBinary, one node class per operator.
ExprP MakeIntBinary(Tok op, const Pos& p, ExprP a, ExprP b);

// + - * / over Floats.
class FloatBinary final : public BinaryNode<FloatExpr> {
 public:
  FloatBinary(Tok op, const Pos& p, ExprP a, ExprP b) : BinaryNode(FloatType(), op, p, std::move(a), std::move(b)) {}
  double evalFloat(Machine& m) const override;
};

// Unary - and not over Integers, - over Floats, not over Booleans.
class IntUnary final : public UnaryNode<IntExpr> {
 public:
  IntUnary(Tok op, const Pos& p, ExprP a) : UnaryNode(IntegerType(), p, std::move(a)), op_(op) {}
  std::int64_t evalInt(Machine& m) const override;

 private:
  Tok op_;
};
class FloatNegate final : public UnaryNode<FloatExpr> {
 public:
  FloatNegate(const Pos& p, ExprP a) : UnaryNode(FloatType(), p, std::move(a)) {}
  double evalFloat(Machine& m) const override { return -a_->evalFloat(m); }
};
class BoolNot final : public UnaryNode<BoolExpr> {
 public:
  BoolNot(const Pos& p, ExprP a) : UnaryNode(BooleanType(), p, std::move(a)) {}
  bool evalBool(Machine& m) const override { return !a_->evalBool(m); }
};

// and (short-circuit), or (short-circuit), xor over Booleans.
class BoolBinary final : public BinaryNode<BoolExpr> {
 public:
  BoolBinary(Tok op, const Pos& p, ExprP a, ExprP b) : BinaryNode(BooleanType(), op, p, std::move(a), std::move(b)) {}
  bool evalBool(Machine& m) const override;
};

// String + String.
class Concat final : public BinaryNode<Expr> {
 public:
  Concat(const Pos& p, ExprP a, ExprP b) : BinaryNode(StringType(), Tok::Plus, p, std::move(a), std::move(b)) {}
  Value eval(Machine& m) const override;
  // The operands, for the checker's in-place append (s := s + x).
  Expr& left() const { return *a_; }
  ExprP takeRight() { return std::move(b_); }
};

// Comparisons: of ordinals (Integer, Boolean, enumeration), Floats, Strings (by UTF-16 code
// units) and sets (= <>, <= subset, >= superset).
class Compare final : public BinaryNode<BoolExpr> {
 public:
  enum class Of { Ordinal, Float, String, Set };
  Compare(Of of, Tok op, const Pos& p, ExprP a, ExprP b)
      : BinaryNode(BooleanType(), op, p, std::move(a), std::move(b)), of_(of) {}
  bool evalBool(Machine& m) const override;

 private:
  Of of_;
};

// Set + (union), - (difference), * (intersection).
class SetBinary final : public BinaryNode<Expr> {
 public:
  SetBinary(const Type* t, Tok op, const Pos& p, ExprP a, ExprP b) : BinaryNode(t, op, p, std::move(a), std::move(b)) {}
  Value eval(Machine& m) const override;
};

// A set literal [a, b..c] of a set type with members low..high; a member outside is a
// run-time error "value v out of range low..high".
class SetLiteral final : public Expr {
 public:
  struct Item {
    ExprP lo, hi;  // hi nullptr for a single member
  };
  SetLiteral(const Type* t, const Pos& p, std::vector<Item> items, std::int64_t low, std::int64_t high)
      : Expr(t, p), items_(std::move(items)), low_(low), high_(high) {}
  Value eval(Machine& m) const override;
  bool pure() const override;

 private:
  std::vector<Item> items_;
  std::int64_t low_, high_;
};

// ordinal in set.
class InSet final : public BoolExpr {
 public:
  InSet(const Pos& p, ExprP elem, ExprP set, std::int64_t low)
      : BoolExpr(BooleanType(), p), elem_(std::move(elem)), set_(std::move(set)), low_(low) {}
  bool evalBool(Machine& m) const override;
  bool pure() const override { return elem_->pure() && set_->pure(); }

 private:
  ExprP elem_, set_;
  std::int64_t low_;
};

// How `in` and `case` compare a value with the listed ones.
enum class MatchKind { Ordinal, Float, String, Variant };

// value in [a, b..c] where the list is no set: equal to a listed value or within a range.
class InList final : public BoolExpr {
 public:
  struct Item {
    ExprP lo, hi;
  };
  InList(MatchKind k, const Pos& p, ExprP value, std::vector<Item> items)
      : BoolExpr(BooleanType(), p), kind_(k), value_(std::move(value)), items_(std::move(items)) {}
  bool evalBool(Machine& m) const override;
  bool pure() const override;

 private:
  MatchKind kind_;
  ExprP value_;
  std::vector<Item> items_;
};

// value in anArray: equal to one of its elements.
class InArray final : public BoolExpr {
 public:
  InArray(MatchKind k, const Pos& p, ExprP value, ExprP array)
      : BoolExpr(BooleanType(), p), kind_(k), value_(std::move(value)), array_(std::move(array)) {}
  bool evalBool(Machine& m) const override;

 private:
  MatchKind kind_;
  ExprP value_, array_;
};

// Equality of two values as `in` and `case` see it.
bool Matches(Machine& m, const Pos& at, MatchKind k, const Value& a, const Value& b);

// Operators with a Variant operand, decided by the tagged values.
class VariantBinaryOp final : public BinaryNode<Expr> {
 public:
  VariantBinaryOp(Tok op, const Pos& p, ExprP a, ExprP b)
      : BinaryNode(VariantType(), op, p, std::move(a), std::move(b)) {}
  Value eval(Machine& m) const override;
};
class VariantCompareOp final : public BinaryNode<BoolExpr> {
 public:
  VariantCompareOp(Tok op, const Pos& p, ExprP a, ExprP b)
      : BinaryNode(BooleanType(), op, p, std::move(a), std::move(b)) {}
  bool evalBool(Machine& m) const override;
};
class VariantUnaryOp final : public UnaryNode<Expr> {
 public:
  VariantUnaryOp(Tok op, const Pos& p, ExprP a) : UnaryNode(VariantType(), p, std::move(a)), op_(op) {}
  Value eval(Machine& m) const override;

 private:
  Tok op_;
};

// A Variant used as a value of type `to` (Integer, Float, String, Boolean or an enumeration).
class FromVariant final : public UnaryNode<Expr> {
 public:
  FromVariant(const Type* to, ExprP e) : UnaryNode(to, std::move(e)) {}
  Value eval(Machine& m) const override;
  std::int64_t evalInt(Machine& m) const override;
  double evalFloat(Machine& m) const override;
  bool evalBool(Machine& m) const override;
};

// [a, b, c] as a new array of type `t`: dynamic (a new array on every evaluation) or static.
class ArrayLiteral final : public Expr {
 public:
  ArrayLiteral(const Type* t, const Pos& p, std::vector<ExprP> items, bool isStatic)
      : Expr(t, p), items_(std::move(items)), static_(isStatic) {}
  Value eval(Machine& m) const override;
  bool pure() const override;

 private:
  std::vector<ExprP> items_;
  bool static_;
};

// A static array passed where a dynamic or open array is wanted: a copy of its elements.
class StaticToDynamic final : public UnaryNode<Expr> {
 public:
  StaticToDynamic(const Type* t, ExprP e) : UnaryNode(t, std::move(e)) {}
  Value eval(Machine& m) const override;
  bool pure() const override { return false; }
};

}  // namespace vix::script
