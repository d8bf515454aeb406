#pragma once
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

// The values a running script holds: one tagged 16-byte cell per variable, parameter, array
// element and record field.
//
// Scalars (Integer, Float, Boolean, enumeration values, sets) live in the cell. Strings,
// arrays and records live in reference-counted heap objects (`HeapObj`); a cell holding one
// counts one reference. The counts are not atomic: a program runs on one thread.
//
//   - String: `Str`, an `StrObj` or nullptr for the empty string. Copy on write: a string
//     is changed in place only while one cell holds it (so `s := s + x` appends in place).
//   - Dynamic array: `Array`, an `ArrayObj` or nullptr for an empty array never sized.
//     Shared on assignment: every cell holding the object sees its changes.
//   - Static array and record: `Array` (aux 1) / `Record` with an `ArrayObj` that is never
//     nullptr. Values: shared on assignment but copied before a change while another cell
//     holds them (`MakeUnique`).
//   - Set: `Set`, the members' bits (member ordinal minus the set's low bound) in the cell.
//   - Variant: any of the above scalars and strings, plus `Null` and `Unassigned`; an
//     enumeration value keeps its type (`aux`, the program's enumeration number).
//   - References to variables (`var`/`out` parameters): `RefSlot` (a plain variable's cell)
//     and `RefPath` (a `PathObj` walking from a variable into its elements).
//   - `Object` is reserved for script and host objects.
namespace vix::script {

enum class VKind : std::uint8_t {
  Unassigned,
  Null,
  Int,
  Float,
  Bool,
  Enum,
  Set,
  RefSlot,
  // heap kinds from here on
  Str,
  Array,
  Record,
  RefPath,
  Object,
};

struct HeapObj {
  std::uint32_t refs = 0;
  HeapObj() = default;
  HeapObj(const HeapObj&) = delete;
  HeapObj& operator=(const HeapObj&) = delete;
  virtual ~HeapObj() = default;
};

class Value {
 public:
  Value() : kind_(VKind::Unassigned), aux_(0), i_(0) {}
  Value(const Value& o) : kind_(o.kind_), aux_(o.aux_), i_(o.i_) {
    if (isHeap()) ++h_->refs;
  }
  Value(Value&& o) noexcept : kind_(o.kind_), aux_(o.aux_), i_(o.i_) {
    o.kind_ = VKind::Unassigned;
    o.i_ = 0;
  }
  Value& operator=(const Value& o) {
    if (o.isHeap()) ++o.h_->refs;
    release();
    kind_ = o.kind_;
    aux_ = o.aux_;
    i_ = o.i_;
    return *this;
  }
  Value& operator=(Value&& o) noexcept {
    if (this != &o) {
      release();
      kind_ = o.kind_;
      aux_ = o.aux_;
      i_ = o.i_;
      o.kind_ = VKind::Unassigned;
      o.i_ = 0;
    }
    return *this;
  }
  ~Value() { release(); }

  static Value Int(std::int64_t v) { return Value(VKind::Int, 0, v); }
  static Value Float(double v) {
    Value r;
    r.kind_ = VKind::Float;
    r.f_ = v;
    return r;
  }
  static Value Bool(bool v) { return Value(VKind::Bool, 0, v ? 1 : 0); }
  static Value Enum(std::uint32_t enumId, std::int64_t ordinal) { return Value(VKind::Enum, enumId, ordinal); }
  static Value Set(std::uint64_t bits) { return Value(VKind::Set, 0, static_cast<std::int64_t>(bits)); }
  static Value Null() { return Value(VKind::Null, 0, 0); }
  static Value Str(QString s);
  static Value Str(QStringView s) { return Str(s.toString()); }
  // A heap object of `kind` (Array, Record, RefPath, Object); nullptr only for an empty
  // dynamic array.
  static Value Heap(VKind kind, HeapObj* obj, std::uint32_t aux = 0);
  static Value Ref(Value* slot) {
    Value r;
    r.kind_ = VKind::RefSlot;
    r.p_ = slot;
    return r;
  }

  VKind kind() const { return kind_; }
  std::uint32_t aux() const { return aux_; }
  bool isHeap() const { return kind_ >= VKind::Str && h_ != nullptr; }

  std::int64_t i() const { return i_; }
  double f() const { return f_; }
  bool b() const { return i_ != 0; }
  std::uint64_t bits() const { return static_cast<std::uint64_t>(i_); }
  HeapObj* heap() const { return kind_ >= VKind::Str ? h_ : nullptr; }
  Value* slot() const { return p_; }

  // The text of a `Str` value (empty for nullptr).
  const QString& str() const;
  // The string object of a `Str` cell, made the cell's own (copied when shared), so that
  // it can be changed in place.
  QString& mutableStr();

  // Plain field access for the evaluator's in-place updates.
  void setInt(std::int64_t v) {
    release();
    kind_ = VKind::Int;
    i_ = v;
  }
  void setFloat(double v) {
    release();
    kind_ = VKind::Float;
    f_ = v;
  }
  // Copies `o`, which holds no heap object, into this cell, which holds none either.
  void placeScalar(const Value& o) {
    kind_ = o.kind_;
    aux_ = o.aux_;
    i_ = o.i_;
  }
  // Drops a heap object the cell holds (leaving it Unassigned); scalars stay.
  void clear() {
    if (isHeap()) {
      release();
      kind_ = VKind::Unassigned;
    }
  }

 private:
  Value(VKind k, std::uint32_t aux, std::int64_t i) : kind_(k), aux_(aux), i_(i) {}
  void release() {
    if (isHeap() && --h_->refs == 0) delete h_;
  }

  VKind kind_;
  std::uint32_t aux_;
  union {
    std::int64_t i_;
    double f_;
    HeapObj* h_;
    Value* p_;
  };
};
static_assert(sizeof(Value) == 16);

struct StrObj final : HeapObj {
  explicit StrObj(QString text) : s(std::move(text)) {}
  QString s;
};

// Elements of an array (numbered from 0 whatever the declared low bound) or fields of a
// record in declaration order.
struct ArrayObj final : HeapObj {
  std::vector<Value> items;
};

// A path from a variable into its elements and fields, the target of a `var` parameter
// that is not a plain variable. Each step is an element number (already relative to 0) or
// a field number; the path is walked again on every use, so a resized array gives a range
// error, never a stale address.
struct PathObj final : HeapObj {
  Value* root = nullptr;  // a variable's cell, alive while the called routine runs
  std::vector<std::int64_t> steps;
};

// The array object of an `Array` or `Record` cell (nullptr for an empty dynamic array).
inline ArrayObj* ArrayOf(const Value& v) { return static_cast<ArrayObj*>(v.heap()); }

// Makes the array object of a static-array or record cell the cell's own, copying it when
// another cell shares it, and answers it.
ArrayObj* MakeUnique(Value& v);

}  // namespace vix::script
