#pragma once
#include "rep/script/machine.h"
#include "rep/script/tree.h"

// Checked-tree nodes that name values: constants, variables, `var` parameters, array
// elements, string characters and record fields.
namespace vix::script {

// A value known when compiling. A constant holding dynamic arrays gives new ones on every
// use, so a variable that receives it never changes the constant.
class ConstExpr final : public Expr {
 public:
  ConstExpr(const Type* t, const Pos& p, Value v);
  Value eval(Machine&) const override;
  std::int64_t evalInt(Machine&) const override { return value_.i(); }
  double evalFloat(Machine&) const override { return value_.f(); }
  bool evalBool(Machine&) const override { return value_.b(); }
  const Value* constant() const override { return &value_; }
  bool pure() const override { return true; }

 private:
  Value value_;
  bool detach_;
};

// A variable, value parameter or function result: slot `slot` of the frame at `depth`.
class SlotVar final : public LValue {
 public:
  SlotVar(const Type* t, const Pos& p, int depth, int slot) : LValue(t, p), depth_(depth), slot_(slot) {}
  Value eval(Machine& m) const override { return m.cell(depth_, slot_); }
  std::int64_t evalInt(Machine& m) const override { return m.cell(depth_, slot_).i(); }
  double evalFloat(Machine& m) const override { return m.cell(depth_, slot_).f(); }
  bool evalBool(Machine& m) const override { return m.cell(depth_, slot_).b(); }
  const Value* peek(Machine& m) const override { return &m.cell(depth_, slot_); }
  Value* ref(Machine& m) const override { return &m.cell(depth_, slot_); }
  Value bindRef(Machine& m) const override { return Value::Ref(&m.cell(depth_, slot_)); }
  bool plainSlot(int& depth, int& slot) const override {
    depth = depth_;
    slot = slot_;
    return true;
  }

 private:
  int depth_, slot_;
};

// A `var` or `out` parameter: the slot holds a reference to the caller's variable.
class RefParam final : public LValue {
 public:
  RefParam(const Type* t, const Pos& p, int depth, int slot) : LValue(t, p), depth_(depth), slot_(slot) {}
  Value eval(Machine& m) const override { return *target(m, false); }
  std::int64_t evalInt(Machine& m) const override { return target(m, false)->i(); }
  double evalFloat(Machine& m) const override { return target(m, false)->f(); }
  bool evalBool(Machine& m) const override { return target(m, false)->b(); }
  Value* ref(Machine& m) const override { return target(m, true); }
  Value bindRef(Machine& m) const override { return m.cell(depth_, slot_); }
  bool plainSlot(int& depth, int& slot) const override {
    depth = depth_;
    slot = slot_;
    return true;
  }

 private:
  Value* target(Machine& m, bool write) const;
  int depth_, slot_;
};

// Walks a reference (RefSlot or RefPath) to its cell; `write` makes the static arrays and
// records on the way the variable's own. Raises "index i out of range a..b" for an element
// that is no longer there.
Value* ResolveRef(Machine& m, const Pos& at, const Value& ref, bool write);

// An element of a static, dynamic or open array. `low` is the declared low bound of a static
// array (0 for the others).
class ArrayElement final : public LValue {
 public:
  ArrayElement(const Type* t, const Pos& p, ExprP base, ExprP index, std::int64_t low, bool isStatic)
      : LValue(t, p), base_(std::move(base)), index_(std::move(index)), low_(low), static_(isStatic) {}
  Value eval(Machine& m) const override;
  Value* ref(Machine& m) const override;
  Value bindRef(Machine& m) const override;
  bool pure() const override { return base_->pure() && index_->pure(); }
  // A variable only when its array is one.
  LValue* asLValue() override { return base_->asLValue() ? this : nullptr; }

 private:
  // The element number of `index` in an array of `count` elements, or a range error.
  std::size_t element(Machine& m, std::int64_t index, std::size_t count) const;
  ExprP base_, index_;
  std::int64_t low_;
  bool static_;
};

// A record's field.
class RecordField final : public LValue {
 public:
  RecordField(const Type* t, const Pos& p, ExprP base, int field)
      : LValue(t, p), base_(std::move(base)), field_(field) {}
  Value eval(Machine& m) const override;
  Value* ref(Machine& m) const override;
  Value bindRef(Machine& m) const override;
  bool pure() const override { return base_->pure(); }
  // A variable only when its record is one.
  LValue* asLValue() override { return base_->asLValue() ? this : nullptr; }

 private:
  ExprP base_;
  int field_;
};

// A character of a string, s[i] (1-based), as a String of one character.
class StringChar final : public Expr {
 public:
  StringChar(const Pos& p, ExprP base, ExprP index)
      : Expr(StringType(), p), base_(std::move(base)), index_(std::move(index)) {}
  Value eval(Machine& m) const override;
  bool pure() const override { return base_->pure() && index_->pure(); }
  const Expr& base() const { return *base_; }
  const Expr& index() const { return *index_; }
  ExprP takeBase() { return std::move(base_); }
  ExprP takeIndex() { return std::move(index_); }

 private:
  ExprP base_, index_;
};

// Raises "index <i> out of range <low>..<high>".
[[noreturn]] void RaiseRange(Machine& m, const Pos& at, std::int64_t index, std::int64_t low, std::int64_t high);

}  // namespace vix::script
