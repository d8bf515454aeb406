#pragma once
#include <vector>

#include "rep/script/tree.h"

// Checked-tree nodes of calls: of a script routine and of a library routine.
namespace vix::script {

// A call of a script routine. `args` has one expression per parameter (defaults filled in);
// the arguments of `var` and `out` parameters are variables (LValue) bound by reference.
class CallRoutine final : public Expr {
 public:
  CallRoutine(const Routine* r, const Pos& p, std::vector<ExprP> args)
      : Expr(r->isFunction ? r->result : VoidType(), p), r_(r), args_(std::move(args)) {}
  Value eval(Machine& m) const override;

 private:
  const Routine* r_;
  std::vector<ExprP> args_;
};

// A library routine: its arguments already converted to the parameter types; it answers its
// result (a Value of the node's type, Unassigned for a procedure) or raises through the
// machine at `at`.
using NativeFn = Value (*)(Machine& m, const Pos& at, const Value* args, int count);

inline constexpr int kMaxNativeArgs = 8;

class CallNative final : public Expr {
 public:
  CallNative(const Type* t, const Pos& p, NativeFn fn, std::vector<ExprP> args, bool pure)
      : Expr(t, p), fn_(fn), args_(std::move(args)), pure_(pure) {}
  Value eval(Machine& m) const override;
  bool pure() const override;

 private:
  NativeFn fn_;
  std::vector<ExprP> args_;
  bool pure_;
};

// A library routine that works on a variable (Inc, Dec, SetLength, Delete, Insert): the
// variable's cell and the other arguments' values.
using NativeVarFn = void (*)(Machine& m, const Pos& at, Value& target, const Value* args, int count);

class CallNativeVar final : public Expr {
 public:
  CallNativeVar(const Pos& p, NativeVarFn fn, ExprP target, std::vector<ExprP> args)
      : Expr(VoidType(), p), fn_(fn), target_(AsVariable(std::move(target))), args_(std::move(args)) {}
  Value eval(Machine& m) const override;

 private:
  NativeVarFn fn_;
  LValueP target_;
  std::vector<ExprP> args_;
};

}  // namespace vix::script
