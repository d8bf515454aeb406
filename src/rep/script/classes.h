#pragma once
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "rep/script/token.h"
#include "rep/script/types.h"
#include "rep/script/value.h"

// Classes of the script language and the objects made of them.
//
// A class has an ancestor (every class but TObject), fields numbered across the whole
// hierarchy (an object's cells), methods, properties and constants. Virtual methods have a
// slot in the class's method table (`vmt`): an override takes over its ancestor's slot, so a
// call through a base-class variable runs the object's own method.
//
// Objects are reference counted like strings and arrays; every object a run makes is also on
// the run's list (`ObjectList`), which releases the ones still alive (cycles too) when the
// run ends.
namespace vix::script {

struct Routine;

enum class MethodKind { Method, Constructor, Destructor, ClassMethod };

struct ClassType final : Type {
  ClassType(QString n, const ClassType* p) : Type(TypeKind::Class, std::move(n)), parent(p) {}

  struct Field {
    QString name;
    const Type* type;
    int index;  // the object's cell
  };
  struct Method {
    QString name;
    MethodKind kind = MethodKind::Method;
    Routine* routine = nullptr;  // Self is its first parameter (not for class methods)
    bool isVirtual = false;
    bool isAbstract = false;
    int vslot = -1;  // the method table's slot of a virtual method
  };
  struct Property {
    QString name;
    const Type* type = nullptr;
    std::vector<const Type*> indexTypes;  // an indexed property's index parameters
    int readField = -1, writeField = -1;  // a field's cell, or
    const Method* reader = nullptr;       // a method
    const Method* writer = nullptr;
    bool isDefault = false;
  };
  // "class operator += TX uses M": a += b (and a + b) over an object calls a.M(b).
  struct Operator {
    Tok op;  // Plus, Minus, PlusAssign, MinusAssign, Star, Slash
    const Type* operand;
    const Method* method;
  };
  struct Constant {
    QString name;
    const Type* type;
    Value value;
  };

  const ClassType* parent;
  Pos pos;               // where a script declared it
  bool defined = false;  // the declaration was read (not only a forward "TX = class;")
  int fieldCount = 0;    // the ancestors' fields included
  std::vector<Field> fields;
  std::vector<std::unique_ptr<Method>> methods;
  std::vector<Property> properties;
  std::vector<Constant> constants;
  std::vector<Operator> operators;
  std::vector<const Method*> vmt;

  // Lookups walk the ancestors; names without regard to case. nullptr when none.
  const Field* findField(const QString& n) const;
  const Method* findMethod(const QString& n) const;
  const Property* findProperty(const QString& n) const;
  const Property* defaultProperty() const;
  const Constant* findConstant(const QString& n) const;
  const Operator* findOperator(Tok op, const Type* operand) const;
  // This class or one of its descendants.
  bool inheritsFrom(const ClassType* base) const;
  // Default values of the fields, in cell order.
  std::vector<Value> fieldDefaults;
};

struct ObjectList;

// A script object: its class, its field cells, and whether Free was called.
struct ObjectObj final : HeapObj {
  ObjectObj(const ClassType* c, ObjectList* list);
  ~ObjectObj() override;
  const ClassType* cls;
  std::vector<Value> fields;
  bool freed = false;
  std::shared_ptr<void> host;  // a host class's value (host.h)
  ObjectList* list;
  ObjectObj *prev = nullptr, *next = nullptr;
};

// The objects alive in one run.
struct ObjectList {
  ObjectList() = default;
  ObjectList(const ObjectList&) = delete;
  ObjectList& operator=(const ObjectList&) = delete;
  ~ObjectList() { releaseAll(); }
  // Empties the fields of every object still alive, so objects that hold each other go too.
  void releaseAll();
  ObjectObj* head = nullptr;
};

inline ObjectObj* ObjectOf(const Value& v) { return static_cast<ObjectObj*>(v.heap()); }
inline Value NilValue() { return Value::Heap(VKind::Object, nullptr); }

}  // namespace vix::script
