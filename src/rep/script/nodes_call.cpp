#include "rep/script/nodes_call.h"

#include "lib/errors.h"
#include "rep/script/machine.h"
#include "rep/script/nodes_access.h"
#include "rep/script/nodes_class.h"

namespace vix::script {

Value CallRoutine::eval(Machine& m) const { return Invoke(m, *r_, pos, nullptr, args_); }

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
