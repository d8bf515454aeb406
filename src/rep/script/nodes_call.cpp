#include "rep/script/nodes_call.h"

#include "lib/errors.h"
#include "lib/exception.h"
#include "rep/script/host.h"
#include "rep/script/machine.h"
#include "rep/script/nodes_access.h"
#include "rep/script/nodes_class.h"

namespace vix::script {

Value CallHost(Machine& m, const Routine& r, const Pos& at, const Value* self, const std::vector<ExprP>& args) {
  const std::size_t n = args.size();
  Value inPlace[kMaxNativeArgs];
  std::vector<Value> more;
  Value* values = inPlace;
  if (n > std::size(inPlace)) {
    more.resize(n);
    values = more.data();
  }
  for (std::size_t k = 0; k < n; ++k) values[k] = args[k]->eval(m);
  HostCall call(m, self, values, static_cast<int>(n), r.name);
  try {
    return r.host(call);
  } catch (const vix::Exception& e) {
    m.raise(at, e.message());
  }
}

void UnboundParams(const Routine& r, Value* cells, std::size_t first) {
  for (std::size_t k = first; k < r.binds.size(); ++k) {
    const int slot = r.binds[k].slot;
    cells[slot] = r.frameInit[static_cast<std::size_t>(slot)];
  }
}

void BindReference(Machine& m, const Routine::Bind& b, Expr& arg, Value& cell) {
  cell = arg.asLValue()->bindRef(m);
  if (b.pass == Routine::Pass::Out) *ResolveRef(m, arg.pos, cell, true) = DefaultValue(b.type);
}

Value CallRoutine::eval(Machine& m) const { return Invoke(m, *r_, pos, nullptr, args_, ResultValue); }
std::int64_t CallRoutine::evalInt(Machine& m) const { return Invoke(m, *r_, pos, nullptr, args_, ResultInt); }
double CallRoutine::evalFloat(Machine& m) const { return Invoke(m, *r_, pos, nullptr, args_, ResultFloat); }
bool CallRoutine::evalBool(Machine& m) const { return Invoke(m, *r_, pos, nullptr, args_, ResultBool); }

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
