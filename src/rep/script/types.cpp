#include "rep/script/types.h"

#include <limits>

namespace vix::script {

int RecordType::fieldIndex(const QString& n) const {
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (fields[i].name.compare(n, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  return -1;
}

namespace {
const Type* Builtin(int i) {
  static const Type types[] = {
      Type(TypeKind::Error, QStringLiteral("<error>")),   Type(TypeKind::Void, QStringLiteral("no value")),
      Type(TypeKind::Nil, QStringLiteral("nil")),         Type(TypeKind::Integer, QStringLiteral("Integer")),
      Type(TypeKind::Float, QStringLiteral("Float")),     Type(TypeKind::String, QStringLiteral("String")),
      Type(TypeKind::Boolean, QStringLiteral("Boolean")), Type(TypeKind::Variant, QStringLiteral("Variant")),
  };
  return &types[i];
}
}  // namespace

const Type* ErrorType() { return Builtin(0); }
const Type* VoidType() { return Builtin(1); }
const Type* NilType() { return Builtin(2); }
const Type* IntegerType() { return Builtin(3); }
const Type* FloatType() { return Builtin(4); }
const Type* StringType() { return Builtin(5); }
const Type* BooleanType() { return Builtin(6); }
const Type* VariantType() { return Builtin(7); }

const Type* ConstArrayType() {
  static const ArrayType t(TypeKind::ConstArray, VariantType());
  return &t;
}

QString TypeName(const Type* t) {
  if (!t->name.isEmpty()) return t->name;
  switch (t->kind) {
    case TypeKind::DynArray:
    case TypeKind::OpenArray:
      return QStringLiteral("array of ") + TypeName(static_cast<const ArrayType*>(t)->elem);
    case TypeKind::ConstArray:
      return QStringLiteral("array of const");
    case TypeKind::StaticArray: {
      auto* a = static_cast<const ArrayType*>(t);
      QString index =
          a->index->kind == TypeKind::Integer ? QStringLiteral("%1..%2").arg(a->low).arg(a->high) : TypeName(a->index);
      return QStringLiteral("array[%1] of %2").arg(index, TypeName(a->elem));
    }
    case TypeKind::Set: {
      auto* s = static_cast<const SetType*>(t);
      if (s->base->kind == TypeKind::Integer) return QStringLiteral("set of %1..%2").arg(s->low).arg(s->high);
      return QStringLiteral("set of ") + TypeName(s->base);
    }
    case TypeKind::Record:
      return QStringLiteral("record");
    default:
      return QStringLiteral("?");
  }
}

bool SameType(const Type* a, const Type* b) {
  if (a == b) return true;
  auto dynLike = [](const Type* t) { return t->kind == TypeKind::DynArray || t->kind == TypeKind::OpenArray; };
  if (dynLike(a) && dynLike(b))
    return SameType(static_cast<const ArrayType*>(a)->elem, static_cast<const ArrayType*>(b)->elem);
  if (a->kind == TypeKind::StaticArray && b->kind == TypeKind::StaticArray) {
    auto *x = static_cast<const ArrayType*>(a), *y = static_cast<const ArrayType*>(b);
    return x->low == y->low && x->high == y->high && SameType(x->index, y->index) && SameType(x->elem, y->elem);
  }
  if (a->kind == TypeKind::Set && b->kind == TypeKind::Set) {
    auto *x = static_cast<const SetType*>(a), *y = static_cast<const SetType*>(b);
    return x->low == y->low && x->high == y->high && x->base == y->base;
  }
  return false;
}

Value DefaultValue(const Type* t) {
  switch (t->kind) {
    case TypeKind::Integer:
      return Value::Int(0);
    case TypeKind::Float:
      return Value::Float(0);
    case TypeKind::String:
      return Value::Str(QString());
    case TypeKind::Boolean:
      return Value::Bool(false);
    case TypeKind::Enum:
      return Value::Enum(static_cast<const EnumType*>(t)->id, 0);
    case TypeKind::Set:
      return Value::Set(0);
    case TypeKind::DynArray:
    case TypeKind::OpenArray:
    case TypeKind::ConstArray:
      return Value::Heap(VKind::Array, nullptr);
    case TypeKind::StaticArray: {
      auto* a = static_cast<const ArrayType*>(t);
      auto* obj = new ArrayObj;
      const Value elem = DefaultValue(a->elem);
      obj->items.assign(static_cast<std::size_t>(a->count()), elem);
      return Value::Heap(VKind::Array, obj, 1);
    }
    case TypeKind::Record: {
      auto* r = static_cast<const RecordType*>(t);
      auto* obj = new ArrayObj;
      obj->items.reserve(r->fields.size());
      for (const auto& f : r->fields) obj->items.push_back(DefaultValue(f.type));
      return Value::Heap(VKind::Record, obj);
    }
    case TypeKind::Class:
      return Value::Heap(VKind::Object, nullptr);
    default:
      return Value();
  }
}

Value OrdinalValue(const Type* t, std::int64_t o) {
  switch (t->kind) {
    case TypeKind::Boolean:
      return Value::Bool(o != 0);
    case TypeKind::Enum:
      return Value::Enum(static_cast<const EnumType*>(t)->id, o);
    default:
      return Value::Int(o);
  }
}

std::int64_t OrdinalLow(const Type* t) {
  if (t->kind == TypeKind::Integer) return std::numeric_limits<std::int64_t>::min();
  return 0;
}

std::int64_t OrdinalHigh(const Type* t) {
  switch (t->kind) {
    case TypeKind::Integer:
      return std::numeric_limits<std::int64_t>::max();
    case TypeKind::Boolean:
      return 1;
    case TypeKind::Enum:
      return static_cast<const EnumType*>(t)->members.size() - 1;
    default:
      return 0;
  }
}

EnumType* TypeTable::makeEnum(QString name, QStringList members) {
  auto* e = make<EnumType>(std::move(name), std::move(members), static_cast<std::uint32_t>(enums_.size()));
  enums_.push_back(e);
  return e;
}

const EnumType* TypeTable::enumByName(QStringView name) const {
  for (const EnumType* e : enums_)
    if (name.compare(e->name, Qt::CaseInsensitive) == 0) return e;
  return nullptr;
}

}  // namespace vix::script
