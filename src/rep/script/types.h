#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "rep/script/value.h"

// The static types of the checked tree. The built-in types are shared singletons; types a
// script or a host declares belong to the program that declared them (`TypeTable`) and live
// as long as it. Types are compared by identity, except arrays and sets, which are equal when
// their shapes are (`SameType`).
namespace vix::script {

enum class TypeKind {
  Error,  // the type of an expression that already gave a compile error
  Void,   // a procedure's "result"
  Nil,    // the literal nil
  Integer,
  Float,
  String,
  Boolean,
  Variant,
  Enum,
  Set,
  StaticArray,
  DynArray,
  OpenArray,   // an `array of T` parameter
  ConstArray,  // an `array of const` parameter: elements as Variants
  Record,
  Class,  // classes.h
};

// How a routine takes an argument.
enum class ParamMode { Value, Const, Var, Out };

struct Type {
  explicit Type(TypeKind k, QString n = {}) : kind(k), name(std::move(n)) {}
  Type(const Type&) = delete;
  Type& operator=(const Type&) = delete;
  virtual ~Type() = default;

  TypeKind kind;
  QString name;  // the declared name; empty for an anonymous type

  bool is(TypeKind k) const { return kind == k; }
  bool isOrdinal() const { return kind == TypeKind::Integer || kind == TypeKind::Boolean || kind == TypeKind::Enum; }
  bool isNumeric() const { return kind == TypeKind::Integer || kind == TypeKind::Float; }
  bool isArray() const {
    return kind == TypeKind::StaticArray || kind == TypeKind::DynArray || kind == TypeKind::OpenArray ||
           kind == TypeKind::ConstArray;
  }
};

struct EnumType final : Type {
  EnumType(QString n, QStringList m, std::uint32_t i)
      : Type(TypeKind::Enum, std::move(n)), members(std::move(m)), id(i) {}
  QStringList members;  // in ordinal order
  std::uint32_t id;     // the program's enumeration number, kept in enumeration values
};

// A set of an enumeration or of a small integer range: members low..high, at most 64.
struct SetType final : Type {
  SetType(const Type* b, std::int64_t l, std::int64_t h) : Type(TypeKind::Set), base(b), low(l), high(h) {}
  const Type* base;  // Integer or an enumeration
  std::int64_t low, high;
};

// Static (low..high over an ordinal index type), dynamic and open arrays; `array of const`
// has the element type Variant.
struct ArrayType final : Type {
  ArrayType(TypeKind k, const Type* e) : Type(k), elem(e) {}
  const Type* elem;
  const Type* index = nullptr;  // static arrays: Integer, Boolean or an enumeration
  std::int64_t low = 0, high = -1;
  std::int64_t count() const { return high - low + 1; }
};

struct RecordType final : Type {
  struct Field {
    QString name;
    const Type* type;
  };
  explicit RecordType(QString n) : Type(TypeKind::Record, std::move(n)) {}
  std::vector<Field> fields;
  int fieldIndex(const QString& name) const;  // without regard to case; -1 when none
};

// The built-in types.
const Type* ErrorType();
const Type* VoidType();
const Type* NilType();
const Type* IntegerType();
const Type* FloatType();
const Type* StringType();
const Type* BooleanType();
const Type* VariantType();
const Type* ConstArrayType();

// The name a message gives a type: its declared name, else its shape ("array of Integer",
// "array[1..3] of String", "set of TColor").
QString TypeName(const Type* t);

// Equal types: the same object, or arrays of equal shape and element type (a dynamic and an
// open array of one element type count as equal), or sets of one base and range.
bool SameType(const Type* a, const Type* b);

// The value a variable of type `t` starts with: 0, 0.0, '', False, Unassigned, the first
// member, an empty set, an empty dynamic array, a static array or record of such values.
Value DefaultValue(const Type* t);

// The ordinal of an ordinal value (Integer, Boolean or enumeration member).
inline std::int64_t OrdinalOf(const Value& v) { return v.i(); }
// The value of ordinal `o` in the ordinal type `t`.
Value OrdinalValue(const Type* t, std::int64_t o);
// The lowest and highest ordinal of an ordinal type.
std::int64_t OrdinalLow(const Type* t);
std::int64_t OrdinalHigh(const Type* t);

// Owns the types a program declares.
class TypeTable {
 public:
  template <class T, class... A>
  T* make(A&&... args) {
    auto* t = new T(std::forward<A>(args)...);
    owned_.emplace_back(t);
    return t;
  }
  EnumType* makeEnum(QString name, QStringList members);
  const EnumType* enumById(std::uint32_t id) const { return enums_[id]; }
  // The first enumeration declared under `name` (without regard to case); nullptr when none.
  const EnumType* enumByName(QStringView name) const;

 private:
  std::vector<std::unique_ptr<Type>> owned_;
  std::vector<const EnumType*> enums_;
};

}  // namespace vix::script
