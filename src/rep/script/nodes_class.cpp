#include "rep/script/nodes_class.h"

#include "rep/script/machine.h"
#include "rep/script/nodes_access.h"
#include "rep/script/nodes_call.h"

namespace vix::script {

ObjectObj* LiveObject(Machine& m, const Pos& at, const Value& v) {
  ObjectObj* o = ObjectOf(v);
  if (!o) m.raise(at, QStringLiteral("nil object access"));
  if (o->freed) m.raise(at, QStringLiteral("object already freed"));
  return o;
}

Value NewObject::eval(Machine& m) const {
  Value obj = Value::Heap(VKind::Object, new ObjectObj(cls_, &m.objects()));
  if (ctor_) Invoke(m, *ctor_, pos, &obj, args_, ResultValue);
  return obj;
}

template <class Read>
auto CallMethod::run(Machine& m, Read read) const {
  if (!self_) return Invoke(m, *r_, pos, nullptr, args_, read);
  const Value self = self_->eval(m);
  const ObjectObj* o = LiveObject(m, self_->pos, self);
  const Routine* r = r_;
  if (vslot_ >= 0) {
    const ClassType::Method* method = o->cls->vmt[static_cast<std::size_t>(vslot_)];
    if (method->isAbstract) m.raise(pos, QStringLiteral("abstract method %1 called").arg(method->routine->name));
    r = method->routine;
  }
  return Invoke(m, *r, pos, &self, args_, read);
}

Value CallMethod::eval(Machine& m) const { return run(m, ResultValue); }
std::int64_t CallMethod::evalInt(Machine& m) const { return run(m, ResultInt); }
double CallMethod::evalFloat(Machine& m) const { return run(m, ResultFloat); }
bool CallMethod::evalBool(Machine& m) const { return run(m, ResultBool); }

template <class Read>
auto ObjField::read(Machine& m, Read read) const {
  const auto field = static_cast<std::size_t>(field_);
  if (const Value* base = base_->peek(m)) return read(&LiveObject(m, pos, *base)->fields[field]);
  const Value base = base_->eval(m);
  return read(&LiveObject(m, pos, base)->fields[field]);
}

Value ObjField::eval(Machine& m) const {
  return read(m, [](Value* v) { return *v; });
}
std::int64_t ObjField::evalInt(Machine& m) const { return read(m, ResultInt); }
double ObjField::evalFloat(Machine& m) const { return read(m, ResultFloat); }
bool ObjField::evalBool(Machine& m) const { return read(m, ResultBool); }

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
        Invoke(m, *d, pos, &v, {}, ResultValue);
      }
      o->freed = true;
      return Value();
    }
  }
  return Value();
}

}  // namespace vix::script

namespace vix::script {

template <class Read>
auto PropertyRead::read(Machine& m, Read read) const {
  if (prop_->readField >= 0) {
    const auto field = static_cast<std::size_t>(prop_->readField);
    if (const Value* self = self_->peek(m)) return read(&LiveObject(m, pos, *self)->fields[field]);
    const Value self = self_->eval(m);
    return read(&LiveObject(m, pos, self)->fields[field]);
  }
  const Value self = self_->eval(m);
  const ObjectObj* o = LiveObject(m, pos, self);
  if (!prop_->reader) m.raise(pos, QStringLiteral("property %1 cannot be read").arg(prop_->name));
  const ClassType::Method* method = prop_->reader;
  if (method->vslot >= 0) method = o->cls->vmt[static_cast<std::size_t>(method->vslot)];
  if (method->isAbstract) m.raise(pos, QStringLiteral("abstract method %1 called").arg(method->routine->name));
  return Invoke(m, *method->routine, pos, &self, index_, read);
}

Value PropertyRead::eval(Machine& m) const {
  return read(m, [](Value* v) { return v ? *v : Value(); });
}
std::int64_t PropertyRead::evalInt(Machine& m) const { return read(m, ResultInt); }
double PropertyRead::evalFloat(Machine& m) const { return read(m, ResultFloat); }
bool PropertyRead::evalBool(Machine& m) const { return read(m, ResultBool); }

}  // namespace vix::script
