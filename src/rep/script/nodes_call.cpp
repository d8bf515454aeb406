#include "rep/script/nodes_call.h"

#include "lib/errors.h"
#include "rep/script/machine.h"
#include "rep/script/nodes_access.h"

namespace vix::script {

Value CallRoutine::eval(Machine& m) const {
  const Routine& r = *r_;
  Machine::Frame frame(m, r);
  Value* cells = frame.cells();
  // Arguments are evaluated in the caller's frames, before the call's frame is entered.
  for (std::size_t k = 0; k < args_.size(); ++k) {
    const Routine::Param& p = r.params[k];
    Value& cell = cells[p.slot];
    if (p.mode == ParamMode::Var || p.mode == ParamMode::Out) {
      cell = args_[k]->asLValue()->bindRef(m);
      if (p.mode == ParamMode::Out) *ResolveRef(m, args_[k]->pos, cell, true) = DefaultValue(p.type);
    } else {
      cell = args_[k]->eval(m);
    }
  }
  frame.enter(pos);
  if (r.body) r.body->exec(m);
  return r.isFunction ? std::move(cells[r.resultSlot]) : Value();
}

bool CallNative::pure() const {
  if (!pure_) return false;
  for (const ExprP& a : args_)
    if (!a->pure()) return false;
  return true;
}

Value CallNative::eval(Machine& m) const {
  Value args[kMaxNativeArgs];
  const int n = static_cast<int>(args_.size());
  for (int k = 0; k < n; ++k) args[k] = args_[static_cast<std::size_t>(k)]->eval(m);
  try {
    return fn_(m, pos, args, n);
  } catch (const lib::EConvertError& e) {
    m.raise(pos, e.message());
  }
}

Value CallNativeVar::eval(Machine& m) const {
  Value args[kMaxNativeArgs];
  const int n = static_cast<int>(args_.size());
  for (int k = 0; k < n; ++k) args[k] = args_[static_cast<std::size_t>(k)]->eval(m);
  Value* target = target_->ref(m);
  try {
    fn_(m, pos, *target, args, n);
  } catch (const lib::EConvertError& e) {
    m.raise(pos, e.message());
  }
  return Value();
}

}  // namespace vix::script
