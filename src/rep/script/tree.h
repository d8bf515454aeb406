#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "rep/script/source.h"
#include "rep/script/types.h"
#include "rep/script/value.h"

// The checked tree: what the checker makes of the syntax tree and the evaluator runs. Every
// name is resolved (variables to frame slots, routines to their `Routine`), every node has its
// static type, and implicit conversions are nodes of their own, so running never looks a
// name up or decides a type.
//
// An expression answers its value through `eval`; nodes of a scalar type also answer
// `evalInt` (Integer, Boolean as 0/1, enumeration ordinals), `evalFloat` or `evalBool` without
// building a Value. A value of static type Variant may be any tagged value. Failures are run-time
// errors raised through the machine (machine.h) with the node's position.
namespace vix::script {

class Machine;
class HostCall;
using HostFn = std::function<Value(HostCall&)>;

class Expr {
 public:
  Expr(const Type* t, const Pos& p) : type(t), pos(p) {}
  Expr(const Expr&) = delete;
  Expr& operator=(const Expr&) = delete;
  virtual ~Expr() = default;

  virtual Value eval(Machine& m) const = 0;
  virtual std::int64_t evalInt(Machine& m) const { return eval(m).i(); }
  virtual double evalFloat(Machine& m) const { return eval(m).f(); }
  virtual bool evalBool(Machine& m) const { return eval(m).b(); }

  // The cell of a variable whose reading runs nothing (a frame's variable), else nullptr: a
  // reader may look at it in place while it runs no script code.
  virtual const Value* peek(Machine& m) const {
    (void)m;
    return nullptr;
  }
  // The value when it is known without running (literals, constants, folded expressions).
  virtual const Value* constant() const { return nullptr; }
  // True when evaluating has no effect and depends on nothing but the operands, so an
  // expression of constant operands can be folded.
  virtual bool pure() const { return false; }
  // The node as a variable (an assignment target or a `var` argument); nullptr otherwise.
  virtual class LValue* asLValue() { return nullptr; }

  const Type* type;
  Pos pos;
};
using ExprP = std::unique_ptr<Expr>;

// A variable: a frame slot, a `var` parameter, an element or a field.
class LValue : public Expr {
 public:
  using Expr::Expr;
  LValue* asLValue() override { return this; }
  // The cell to write, the static arrays and records on the way made the variable's own.
  // Evaluates the index expressions first, so the answer stays valid until the next call of
  // script code. Raises the range errors of the path.
  virtual Value* ref(Machine& m) const = 0;
  // A reference for a `var` or `out` parameter (VKind::RefSlot or RefPath).
  virtual Value bindRef(Machine& m) const = 0;
  // The frame slot (depth, slot) when this is a plain variable, else false.
  virtual bool plainSlot(int& depth, int& slot) const {
    (void)depth;
    (void)slot;
    return false;
  }
};

using LValueP = std::unique_ptr<LValue>;

// `e`, which is a variable (its asLValue() is itself), held as one.
inline LValueP AsVariable(ExprP e) {
  LValue* lv = e->asLValue();
  e.release();
  return LValueP(lv);
}

// Expressions of one scalar static type, answering through their typed evaluator.
class IntExpr : public Expr {
 public:
  using Expr::Expr;
  Value eval(Machine& m) const final { return Value::Int(evalInt(m)); }
  std::int64_t evalInt(Machine& m) const override = 0;
};
class FloatExpr : public Expr {
 public:
  using Expr::Expr;
  Value eval(Machine& m) const final { return Value::Float(evalFloat(m)); }
  double evalFloat(Machine& m) const override = 0;
};
class BoolExpr : public Expr {
 public:
  using Expr::Expr;
  Value eval(Machine& m) const final { return Value::Bool(evalBool(m)); }
  std::int64_t evalInt(Machine& m) const final { return evalBool(m) ? 1 : 0; }
  bool evalBool(Machine& m) const override = 0;
};

// How a statement ended.
enum class Flow : std::uint8_t { Normal, Break, Continue, Exit };

class Stmt {
 public:
  explicit Stmt(const Pos& p) : pos(p) {}
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;
  virtual ~Stmt() = default;
  virtual Flow exec(Machine& m) const = 0;
  Pos pos;
};
using StmtP = std::unique_ptr<Stmt>;

// A procedure or function, or the main program (depth 0, its frame the globals). Frames hold
// the parameters, then the result (functions), then the local variables, in slots numbered
// from 0; `frameInit` gives every slot its starting value, `binds` says how each parameter
// takes its argument. `firstLocal`, `scalarInit` and `scalarSlots` let a call skip work
// (made with `frameInit`, when the routine is checked).
struct Routine {
  // Integer, Float and Boolean values go in without a Value; a `var` or `out` argument as
  // a reference to the caller's variable, which `out` resets to its type's default.
  enum class Pass : std::uint8_t { Int, Float, Bool, Value, Var, Out };
  struct Bind {
    int slot;
    Pass pass;
    const Type* type;
  };
  struct Param {
    QString name;
    const Type* type;
    ParamMode mode;
    ExprP def;  // default value; nullptr when the argument is required
    int slot;
  };
  QString name;
  Pos pos;
  int depth = 0;
  bool isFunction = false;
  bool defined = false;  // has its body (a forward declaration has not yet)
  const Type* result = nullptr;
  std::vector<Param> params;
  int resultSlot = -1;
  std::vector<const Type*> slotTypes;
  std::vector<Value> frameInit;
  std::vector<Bind> binds;  // one per parameter
  // The parameters are slots 0 .. firstLocal - 1 (else firstLocal is 0); a call gives them
  // their arguments and the other slots their starting values.
  std::size_t firstLocal = 0;
  // The starting values from firstLocal on hold no heap object.
  bool scalarInit = false;
  // No slot ever holds a heap object (every slot of a scalar type, no `var` or `out`
  // parameter): the frame's cells need no release.
  bool scalarSlots = false;
  StmtP body;
  HostFn host;  // a host routine: called with the arguments' values, no frame of its own
};

}  // namespace vix::script
