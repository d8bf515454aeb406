#pragma once
#include <vector>

#include "rep/script/machine.h"
#include "rep/script/tree.h"

// Checked-tree nodes of calls: of a script routine and of a library routine.
namespace vix::script {

// A host routine's call: its arguments' values handed to the callback, no frame.
Value CallHost(Machine& m, const Routine& r, const Pos& at, const Value* self, const std::vector<ExprP>& args);

// A `var` or `out` argument bound to its parameter's cell.
void BindReference(Machine& m, const Routine::Bind& b, Expr& arg, Value& cell);

// The starting values of the parameters from `first` on, when a call gives no argument for
// them.
void UnboundParams(const Routine& r, Value* cells, std::size_t first);

// Runs routine `r` with `self` (nullptr for a routine without Self) and the arguments (one per
// parameter after Self, defaults filled in). The arguments are evaluated in the caller's
// frames into the new frame's cells, then the body runs in it; `read` takes the result from
// its cell (nullptr for a procedure) before the frame goes, or the value a host routine
// answered.
template <class Read>
auto Invoke(Machine& m, const Routine& r, const Pos& at, const Value* self, const std::vector<ExprP>& args, Read read) {
  if (r.host) [[unlikely]] {
    Value v = CallHost(m, r, at, self, args);
    return read(&v);
  }
  Machine::Frame frame(m, r);
  Value* cells = frame.cells();
  const Routine::Bind* bind = r.binds.data();
  if (self) cells[(bind++)->slot] = *self;
  if (const std::size_t given = (self ? 1 : 0) + args.size(); r.firstLocal && given < r.binds.size()) [[unlikely]]
    UnboundParams(r, cells, given);
  for (const ExprP& a : args) {
    const Routine::Bind& b = *bind++;
    Value& cell = cells[b.slot];
    switch (b.pass) {
      case Routine::Pass::Int:
        cell.setInt(a->evalInt(m));
        break;
      case Routine::Pass::Float:
        cell.setFloat(a->evalFloat(m));
        break;
      case Routine::Pass::Bool:
        cell = Value::Bool(a->evalBool(m));
        break;
      case Routine::Pass::Value:
        cell = a->eval(m);
        break;
      case Routine::Pass::Var:
      case Routine::Pass::Out:
        BindReference(m, b, *a, cell);
        break;
    }
  }
  frame.enter(at);
  if (r.body) {
    m.tick(r.body->pos);
    r.body->exec(m);
  }
  return read(r.isFunction ? &cells[r.resultSlot] : nullptr);
}

// The result readers of Invoke: the whole value (Unassigned for a procedure) or one scalar
// of a function's result.
inline constexpr auto ResultValue = [](Value* v) { return v ? std::move(*v) : Value(); };
inline constexpr auto ResultInt = [](Value* v) { return v->i(); };
inline constexpr auto ResultFloat = [](Value* v) { return v->f(); };
inline constexpr auto ResultBool = [](Value* v) { return v->b(); };

// A call of a script routine. `args` has one expression per parameter (defaults filled in);
// the arguments of `var` and `out` parameters are variables (LValue) bound by reference.
class CallRoutine final : public Expr {
 public:
  CallRoutine(const Routine* r, const Pos& p, std::vector<ExprP> args)
      : Expr(r->isFunction ? r->result : VoidType(), p), r_(r), args_(std::move(args)) {}
  Value eval(Machine& m) const override;
  std::int64_t evalInt(Machine& m) const override;
  double evalFloat(Machine& m) const override;
  bool evalBool(Machine& m) const override;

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
