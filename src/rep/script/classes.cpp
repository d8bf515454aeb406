#include "rep/script/classes.h"

namespace vix::script {

namespace {

bool Same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

const ClassType::Field* ClassType::findField(const QString& n) const {
  for (const ClassType* c = this; c; c = c->parent)
    for (const Field& f : c->fields)
      if (Same(f.name, n)) return &f;
  return nullptr;
}

const ClassType::Method* ClassType::findMethod(const QString& n) const {
  for (const ClassType* c = this; c; c = c->parent)
    for (const auto& m : c->methods)
      if (Same(m->name, n)) return m.get();
  return nullptr;
}

const ClassType::Property* ClassType::findProperty(const QString& n) const {
  for (const ClassType* c = this; c; c = c->parent)
    for (const Property& p : c->properties)
      if (Same(p.name, n)) return &p;
  return nullptr;
}

const ClassType::Property* ClassType::defaultProperty() const {
  for (const ClassType* c = this; c; c = c->parent)
    for (const Property& p : c->properties)
      if (p.isDefault) return &p;
  return nullptr;
}

const ClassType::Constant* ClassType::findConstant(const QString& n) const {
  for (const ClassType* c = this; c; c = c->parent)
    for (const Constant& k : c->constants)
      if (Same(k.name, n)) return &k;
  return nullptr;
}

const ClassType::Operator* ClassType::findOperator(Tok op, const Type* operand) const {
  for (const ClassType* c = this; c; c = c->parent)
    for (const Operator& o : c->operators)
      if (o.op == op &&
          (SameType(o.operand, operand) ||
           (o.operand->is(TypeKind::Class) && operand->is(TypeKind::Class) &&
            static_cast<const ClassType*>(operand)->inheritsFrom(static_cast<const ClassType*>(o.operand)))))
        return &o;
  return nullptr;
}

bool ClassType::inheritsFrom(const ClassType* base) const {
  for (const ClassType* c = this; c; c = c->parent)
    if (c == base) return true;
  return false;
}

ObjectObj::ObjectObj(const ClassType* c, ObjectList* l) : cls(c), fields(c->fieldDefaults), list(l) {
  if (!list) return;
  next = list->head;
  if (next) next->prev = this;
  list->head = this;
}

ObjectObj::~ObjectObj() {
  if (!list) return;
  // (unlinked from the run's list)
  if (prev) prev->next = next;
  if (next) next->prev = prev;
  if (list->head == this) list->head = next;
}

void ObjectList::releaseAll() {
  // Every object is held while the fields are emptied, so none goes away under the walk.
  std::vector<Value> held;
  for (ObjectObj* o = head; o; o = o->next) held.push_back(Value::Heap(VKind::Object, o));
  for (Value& v : held) {
    ObjectObj* o = ObjectOf(v);
    std::vector<Value> gone;
    gone.swap(o->fields);
  }
  held.clear();
  // Objects held from outside the run no longer belong to a list.
  for (ObjectObj* o = head; o; o = o->next) o->list = nullptr;
  head = nullptr;
}

}  // namespace vix::script
