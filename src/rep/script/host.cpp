#include "rep/script/host.h"

#include "lib/exception.h"
#include "rep/script/classes.h"
#include "rep/script/machine.h"

namespace vix::script {

const Value& HostCall::self() const {
  static const Value none;
  return self_ ? *self_ : none;
}

std::shared_ptr<void> HostCall::hostOf(const Value& object) const {
  const ObjectObj* o = ObjectOf(object);
  return o ? o->host : nullptr;
}

void HostCall::setHost(const Value& object, std::shared_ptr<void> value) const {
  if (ObjectObj* o = ObjectOf(object)) o->host = std::move(value);
}

Value HostCall::newObject(const QString& className, std::shared_ptr<void> host) const {
  const ClassType* cls = m_.program().hostClasses.value(className.toCaseFolded());
  if (!cls) throw vix::Exception(QStringLiteral("unknown host class \"%1\"").arg(className));
  auto* o = new ObjectObj(cls, &m_.objects());
  o->host = std::move(host);
  return Value::Heap(VKind::Object, o);
}

Value& HostCall::cached(const QString& className, std::int64_t identity) const {
  return m_.objectCache()[{className.toCaseFolded(), identity}];
}

Value HostCall::newArray(std::vector<Value> items) {
  auto* a = new ArrayObj;
  a->items = std::move(items);
  return Value::Heap(VKind::Array, a);
}

QString HostCall::classNameOf(const Value& object) const {
  if (object.kind() != VKind::Object) return {};
  const ObjectObj* o = ObjectOf(object);
  return o ? o->cls->name : QString();
}

QString HostCall::enumNameOf(const Value& value) const {
  if (value.kind() != VKind::Enum) return {};
  return m_.program().types.enumById(value.aux())->name;
}

Value HostCall::enumValue(const QString& type, std::int64_t ordinal) const {
  const EnumType* e = m_.program().types.enumByName(type);
  if (!e) throw vix::Exception(QStringLiteral("no enumeration %1").arg(type));
  return Value::Enum(e->id, ordinal);
}

HostClass& HostClass::method(QString n, std::vector<HostParam> params, QString result, HostFn fn, HostMethodKind kind) {
  methods.push_back({std::move(n), std::move(params), std::move(result), std::move(fn), kind});
  return *this;
}

HostClass& HostClass::constructor(QString n, std::vector<HostParam> params, HostFn fn) {
  return method(std::move(n), std::move(params), {}, std::move(fn), HostMethodKind::Constructor);
}

HostClass& HostClass::property(QString n, QString type, QString getter) {
  properties.push_back({std::move(n), std::move(type), std::move(getter), {}, false});
  return *this;
}

HostClass& HostClass::indexedProperty(QString n, QString type, QString getter, QStringList indexTypes, bool isDefault) {
  properties.push_back({std::move(n), std::move(type), std::move(getter), std::move(indexTypes), isDefault});
  return *this;
}

HostClass& HostClass::constant(QString n, QString type, Value value) {
  constants.push_back({std::move(n), std::move(type), std::move(value)});
  return *this;
}

void HostUnit::enumeration(QString n, QStringList members) { enums.push_back({std::move(n), std::move(members)}); }

HostClass& HostUnit::addClass(QString n, QString ancestor) {
  classes.push_back(std::make_unique<HostClass>(std::move(n), std::move(ancestor)));
  return *classes.back();
}

HostClass* HostUnit::findClass(const QString& n) {
  for (auto& c : classes)
    if (c->name.compare(n, Qt::CaseInsensitive) == 0) return c.get();
  return nullptr;
}

void HostUnit::arrayOf(QString className) { arrays.push_back(std::move(className)); }

void HostUnit::function(QString n, std::vector<HostParam> params, QString result, HostFn fn) {
  functions.push_back({std::move(n), std::move(params), std::move(result), std::move(fn), HostMethodKind::Plain});
}

void HostUnit::global(QString n, QString className, HostFn make) {
  globals.push_back({std::move(n), std::move(className), std::move(make)});
}

}  // namespace vix::script
