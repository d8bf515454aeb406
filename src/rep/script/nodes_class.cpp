#include "rep/script/nodes_class.h"

#include "lib/exception.h"
#include "rep/script/host.h"
#include "rep/script/machine.h"
#include "rep/script/nodes_access.h"

namespace vix::script {

ObjectObj* LiveObject(Machine& m, const Pos& at, const Value& v) {
  ObjectObj* o = ObjectOf(v);
  if (!o) m.raise(at, QStringLiteral("nil object access"));
  if (o->freed) m.raise(at, QStringLiteral("object already freed"));
  return o;
}

Value Invoke(Machine& m, const Routine& r, const Pos& at, const Value* self, const std::vector<ExprP>& args) {
  if (r.host) {
    std::vector<Value> values;
    values.reserve(args.size());
    for (const ExprP& a : args) values.push_back(a->eval(m));
    HostCall call(m, self, values.data(), static_cast<int>(values.size()), r.name);
    try {
      return r.host(call);
    } catch (const vix::Exception& e) {
      m.raise(at, e.message());
    }
  }
  Machine::Frame frame(m, r);
  Value* cells = frame.cells();
  const std::size_t first = self ? 1 : 0;
  if (self) cells[r.params[0].slot] = *self;
  // Arguments are evaluated in the caller's frames, before the call's frame is entered.
  for (std::size_t k = 0; k < args.size(); ++k) {
    const Routine::Param& p = r.params[k + first];
    Value& cell = cells[p.slot];
    if (p.mode == ParamMode::Var || p.mode == ParamMode::Out) {
      cell = args[k]->asLValue()->bindRef(m);
      if (p.mode == ParamMode::Out) *ResolveRef(m, args[k]->pos, cell, true) = DefaultValue(p.type);
    } else {
      cell = args[k]->eval(m);
    }
  }
  frame.enter(at);
  if (r.body) r.body->exec(m);
  return r.isFunction ? std::move(cells[r.resultSlot]) : Value();
}

Value NewObject::eval(Machine& m) const {
  Value obj = Value::Heap(VKind::Object, new ObjectObj(cls_, &m.objects()));
  if (ctor_) Invoke(m, *ctor_, pos, &obj, args_);
  return obj;
}

Value CallMethod::eval(Machine& m) const {
  if (!self_) return Invoke(m, *r_, pos, nullptr, args_);
  const Value self = self_->eval(m);
  const ObjectObj* o = LiveObject(m, self_->pos, self);
  const Routine* r = r_;
  if (vslot_ >= 0) {
    const ClassType::Method* method = o->cls->vmt[static_cast<std::size_t>(vslot_)];
    if (method->isAbstract) m.raise(pos, QStringLiteral("abstract method %1 called").arg(method->routine->name));
    r = method->routine;
  }
  return Invoke(m, *r, pos, &self, args_);
}

Value ObjField::eval(Machine& m) const {
  const Value base = base_->eval(m);
  return LiveObject(m, pos, base)->fields[static_cast<std::size_t>(field_)];
}

Value* ObjField::ref(Machine& m) const {
  Value base = base_->eval(m);
  ObjectObj* o = LiveObject(m, pos, base);
  m.keep(std::move(base));
  return &o->fields[static_cast<std::size_t>(field_)];
}

Value ObjField::bindRef(Machine& m) const {
  Value base = base_->eval(m);
  ObjectObj* o = LiveObject(m, pos, base);
  m.hold(std::move(base));
  return Value::Ref(&o->fields[static_cast<std::size_t>(field_)]);
}

bool IsClass::evalBool(Machine& m) const {
  const Value v = obj_->eval(m);
  const ObjectObj* o = ObjectOf(v);
  return o && o->cls->inheritsFrom(cls_);
}

Value AsClass::eval(Machine& m) const {
  Value v = obj_->eval(m);
  const ObjectObj* o = ObjectOf(v);
  if (o && !o->cls->inheritsFrom(cls_))
    m.raise(pos, QStringLiteral("cannot cast %1 to %2").arg(o->cls->name, cls_->name));
  return v;
}

bool SameObject::evalBool(Machine& m) const {
  const Value a = a_->eval(m);
  const Value b = b_->eval(m);
  return (a.heap() == b.heap()) == equal_;
}

Value ObjectOp::eval(Machine& m) const {
  Value v = obj_->eval(m);
  switch (op_) {
    case Op::Assigned:
      return Value::Bool(ObjectOf(v) != nullptr);
    case Op::ClassName:
      return Value::Str(LiveObject(m, pos, v)->cls->name);
    case Op::Free: {
      if (!ObjectOf(v)) return Value();
      ObjectObj* o = LiveObject(m, pos, v);
      if (destructor_ >= 0) {
        const Routine* d = o->cls->vmt[static_cast<std::size_t>(destructor_)]->routine;
        Invoke(m, *d, pos, &v, {});
      }
      o->freed = true;
      return Value();
    }
  }
  return Value();
}

}  // namespace vix::script

namespace vix::script {

Value PropertyRead::eval(Machine& m) const {
  const Value self = self_->eval(m);
  const ObjectObj* o = LiveObject(m, pos, self);
  if (prop_->readField >= 0) return o->fields[static_cast<std::size_t>(prop_->readField)];
  if (!prop_->reader) m.raise(pos, QStringLiteral("property %1 cannot be read").arg(prop_->name));
  const ClassType::Method* method = prop_->reader;
  if (method->vslot >= 0) method = o->cls->vmt[static_cast<std::size_t>(method->vslot)];
  if (method->isAbstract) m.raise(pos, QStringLiteral("abstract method %1 called").arg(method->routine->name));
  return Invoke(m, *method->routine, pos, &self, index_);
}

}  // namespace vix::script
