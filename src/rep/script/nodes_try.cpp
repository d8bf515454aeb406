#include "rep/script/nodes_try.h"

#include "rep/script/machine.h"
#include "rep/script/nodes_class.h"

namespace vix::script {

Flow Raise::exec(Machine& m) const {
  Value obj = obj_->eval(m);
  const ObjectObj* o = LiveObject(m, obj_->pos, obj);
  RunError e(m.message(pos, o->fields[static_cast<std::size_t>(messageField_)].str()));
  e.object = std::move(obj);
  throw e;
}

Flow Reraise::exec(Machine& m) const {
  // The checker allows "raise;" only inside a handler.
  throw *m.handling().back();
}

Flow TryExcept::exec(Machine& m) const {
  try {
    return body_->exec(m);
  } catch (RunError& e) {
    if (e.fatal) throw;
    if (e.object.kind() != VKind::Object) {
      auto* o = new ObjectObj(exception_, &m.objects());
      o->fields[static_cast<std::size_t>(messageField_)] = Value::Str(e.message.text);
      e.object = Value::Heap(VKind::Object, o);
    }
    const ObjectObj* o = ObjectOf(e.object);
    const Stmt* run = else_.get();
    const Handler* chosen = nullptr;
    for (const Handler& h : handlers_)
      if (o->cls->inheritsFrom(h.cls)) {
        chosen = &h;
        break;
      }
    if (chosen) {
      run = chosen->body.get();
      if (chosen->slot >= 0) m.cell(chosen->depth, chosen->slot) = e.object;
    }
    if (!run) throw;
    m.handling().push_back(&e);
    struct Handling {
      Machine& m;
      ~Handling() { m.handling().pop_back(); }
    } handling{m};
    return run->exec(m);
  }
}

Flow TryFinally::exec(Machine& m) const {
  Flow f;
  try {
    f = body_->exec(m);
  } catch (...) {
    last_->exec(m);
    throw;
  }
  const Flow g = last_->exec(m);
  return g != Flow::Normal ? g : f;
}

}  // namespace vix::script
