#include "rep/script/value.h"

namespace vix::script {

Value Value::Str(QString s) {
  Value r;
  r.kind_ = VKind::Str;
  r.h_ = nullptr;
  if (!s.isEmpty()) {
    r.h_ = new StrObj(std::move(s));
    r.h_->refs = 1;
  }
  return r;
}

Value Value::Heap(VKind kind, HeapObj* obj, std::uint32_t aux) {
  Value r;
  r.kind_ = kind;
  r.aux_ = aux;
  r.h_ = obj;
  if (obj) ++obj->refs;
  return r;
}

const QString& Value::str() const {
  static const QString empty;
  if (kind_ != VKind::Str || !h_) return empty;
  return static_cast<StrObj*>(h_)->s;
}

QString& Value::mutableStr() {
  if (kind_ != VKind::Str || !h_) {
    release();
    kind_ = VKind::Str;
    h_ = new StrObj(QString());
    h_->refs = 1;
  } else if (h_->refs > 1) {
    auto* copy = new StrObj(static_cast<StrObj*>(h_)->s);
    copy->refs = 1;
    --h_->refs;
    h_ = copy;
  }
  return static_cast<StrObj*>(h_)->s;
}

ArrayObj* MakeUnique(Value& v) {
  auto* a = ArrayOf(v);
  if (a && a->refs > 1) {
    auto* copy = new ArrayObj;
    copy->items = a->items;
    v = Value::Heap(v.kind(), copy, v.aux());
    return copy;
  }
  return a;
}

}  // namespace vix::script
