#include "rep/script/nodes_access.h"

namespace vix::script {

namespace {

// A static array or a record is a value: changed only once it is the cell's own.
bool IsValueAggregate(const Value& v) {
  return v.kind() == VKind::Record || (v.kind() == VKind::Array && v.aux() == 1);
}

LValue& BaseVariable(Machine& m, const Expr& base, const Pos& at) {
  auto* lv = const_cast<Expr&>(base).asLValue();
  if (!lv) m.raise(at, QStringLiteral("not a variable"));
  return *lv;
}

// A new path reference that starts where `baseRef` leads; the caller adds its step to `path`.
Value ExtendRef(const Value& baseRef, PathObj*& path) {
  path = new PathObj;
  Value result = Value::Heap(VKind::RefPath, path);
  if (baseRef.kind() == VKind::RefSlot) {
    path->root = baseRef.slot();
  } else {
    const auto* from = static_cast<const PathObj*>(baseRef.heap());
    path->root = from->root;
    path->steps = from->steps;
  }
  return result;
}

}  // namespace

void RaiseRange(Machine& m, const Pos& at, std::int64_t index, std::int64_t low, std::int64_t high) {
  m.raise(at, QStringLiteral("index %1 out of range %2..%3").arg(index).arg(low).arg(high));
}

namespace {

// True when `v` holds a dynamic array somewhere (itself, an element, a field).
bool HoldsDynamic(const Value& v) {
  const ArrayObj* a = (v.kind() == VKind::Array || v.kind() == VKind::Record) ? ArrayOf(v) : nullptr;
  if (!a) return false;
  if (v.kind() == VKind::Array && v.aux() == 0) return true;
  for (const Value& e : a->items)
    if (HoldsDynamic(e)) return true;
  return false;
}

// A copy of `v` whose dynamic arrays, at any depth, are new ones.
Value Detached(const Value& v) {
  if (!HoldsDynamic(v)) return v;
  auto* copy = new ArrayObj;
  const Value result = Value::Heap(v.kind(), copy, v.aux());
  const ArrayObj* a = ArrayOf(v);
  copy->items.reserve(a->items.size());
  for (const Value& e : a->items) copy->items.push_back(Detached(e));
  return result;
}

}  // namespace

ConstExpr::ConstExpr(const Type* t, const Pos& p, Value v)
    : Expr(t, p), value_(std::move(v)), detach_(HoldsDynamic(value_)) {}

Value ConstExpr::eval(Machine&) const { return detach_ ? Detached(value_) : value_; }

Value* ResolveRef(Machine& m, const Pos& at, const Value& ref, bool write) {
  if (ref.kind() == VKind::RefSlot) return ref.slot();
  const auto* path = static_cast<const PathObj*>(ref.heap());
  Value* cell = path->root;
  for (std::int64_t step : path->steps) {
    ArrayObj* a = write && IsValueAggregate(*cell) ? MakeUnique(*cell) : ArrayOf(*cell);
    const auto count = static_cast<std::int64_t>(a ? a->items.size() : 0);
    if (step < 0 || step >= count) RaiseRange(m, at, step, 0, count - 1);
    cell = &a->items[static_cast<std::size_t>(step)];
  }
  return cell;
}

Value* RefParam::target(Machine& m, bool write) const { return ResolveRef(m, pos, m.cell(depth_, slot_), write); }

std::size_t ArrayElement::element(Machine& m, std::int64_t index, std::size_t count) const {
  const auto n = static_cast<std::int64_t>(count);
  if (index < low_ || index - low_ >= n) RaiseRange(m, pos, index, low_, low_ + n - 1);
  return static_cast<std::size_t>(index - low_);
}

Value ArrayElement::eval(Machine& m) const {
  const Value b = base_->eval(m);
  const std::int64_t index = index_->evalInt(m);
  const ArrayObj* a = ArrayOf(b);
  return a ? a->items[element(m, index, a->items.size())] : (RaiseRange(m, pos, index, 0, -1), Value());
}

Value* ArrayElement::ref(Machine& m) const {
  const std::int64_t index = index_->evalInt(m);
  Value* b = BaseVariable(m, *base_, pos).ref(m);
  ArrayObj* a = static_ ? MakeUnique(*b) : ArrayOf(*b);
  if (!a) RaiseRange(m, pos, index, 0, -1);
  return &a->items[element(m, index, a->items.size())];
}

Value ArrayElement::bindRef(Machine& m) const {
  const std::int64_t index = index_->evalInt(m);
  PathObj* path = nullptr;
  const Value result = ExtendRef(BaseVariable(m, *base_, pos).bindRef(m), path);
  const Value* arr = ResolveRef(m, pos, result, false);
  const ArrayObj* a = ArrayOf(*arr);
  path->steps.push_back(static_cast<std::int64_t>(element(m, index, a ? a->items.size() : 0)));
  return result;
}

Value RecordField::eval(Machine& m) const {
  const Value b = base_->eval(m);
  return ArrayOf(b)->items[static_cast<std::size_t>(field_)];
}

Value* RecordField::ref(Machine& m) const {
  Value* b = BaseVariable(m, *base_, pos).ref(m);
  return &MakeUnique(*b)->items[static_cast<std::size_t>(field_)];
}

Value RecordField::bindRef(Machine& m) const {
  PathObj* path = nullptr;
  const Value result = ExtendRef(BaseVariable(m, *base_, pos).bindRef(m), path);
  path->steps.push_back(field_);
  return result;
}

Value StringChar::eval(Machine& m) const {
  const Value b = base_->eval(m);
  const std::int64_t index = index_->evalInt(m);
  const QString& s = b.str();
  if (index < 1 || index > s.size()) RaiseRange(m, pos, index, 1, s.size());
  return Value::Str(QString(s[static_cast<qsizetype>(index - 1)]));
}

}  // namespace vix::script
