#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "rep/script/value.h"

// The binding of host units: C++ code declares a unit of enumerations, classes, functions and
// global objects that scripts use like a unit of their own ("uses VIX.Report").
//
//   auto unit = std::make_shared<vix::script::HostUnit>("VIX.Report");
//   unit->enumeration("repParam", {"filterStartDate", "filterEndDate"});
//   auto& bo = unit->addClass("TBaseBO");
//   bo.constructor("Create", {{"Handle", "Integer"}}, [](HostCall& c) { c.setHost(c.self(), ...); return Value(); });
//   bo.method("GetBOClassID", {}, "Integer", nullptr, HostMethodKind::Abstract);
//   unit->global("vixDatabase", "TVIXDatabase", [](HostCall& c) { return c.newObject("TVIXDatabase", ...); });
//   Compile(item, {.units = {unit}});
//
// Types are named as scripts name them ("Integer", "String", "Variant", a class or
// enumeration of the unit, "TArrayOf<class>" after `arrayOf`, "array of const" for a
// parameter that takes values of any scalar kind: the callback gets an array of them). A unit may gain members until
// a compile that uses it starts; the program keeps the unit (and so its callbacks) alive.
//
// A callback gets Self (an object of its class; Unassigned for functions and class methods),
// the arguments converted to the parameters' types and the qualified name of the method being
// evaluated. A vix::Exception it throws is raised in the script as an Exception with that
// message at the call's place; anything else passes through the run.
namespace vix::script {

class Machine;
struct ClassType;

class HostCall {
 public:
  HostCall(Machine& m, const Value* self, const Value* args, int count, const QString& method)
      : m_(m), self_(self), args_(args), count_(count), method_(method) {}
  const Value& self() const;
  int argCount() const { return count_; }
  const Value& arg(int k) const { return args_[k]; }
  // "TVIXDatabase.GetBObyHandle"
  const QString& method() const { return method_; }

  // The host value of an object (nullptr for nil or an object without one).
  std::shared_ptr<void> hostOf(const Value& object) const;
  template <class T>
  std::shared_ptr<T> host(const Value& object) const {
    return std::static_pointer_cast<T>(hostOf(object));
  }
  void setHost(const Value& object, std::shared_ptr<void> value) const;
  // A new object of a host class of the program carrying `host`; throws vix::Exception for a
  // class the program does not know.
  Value newObject(const QString& className, std::shared_ptr<void> host) const;
  // The run's object cache: the cell of (class name, identity), Unassigned until set; it
  // holds its object until the run ends.
  Value& cached(const QString& className, std::int64_t identity) const;
  // A dynamic array of `items`.
  static Value newArray(std::vector<Value> items);
  // The class name of an object ("" for nil or a value that is no object).
  QString classNameOf(const Value& object) const;
  // The name of an enumeration value's type ("" for a value of no enumeration).
  QString enumNameOf(const Value& value) const;
  // The value of ordinal `ordinal` of the enumeration `type` (a host unit's enumeration,
  // for a member whose result is one); vix::Exception for a type the program lacks.
  Value enumValue(const QString& type, std::int64_t ordinal) const;

 private:
  Machine& m_;
  const Value* self_;
  const Value* args_;
  int count_;
  const QString& method_;
};

using HostFn = std::function<Value(HostCall&)>;

struct HostParam {
  HostParam(QString n, QString t, std::optional<Value> d = std::nullopt, QString member = {})
      : name(std::move(n)), type(std::move(t)), def(std::move(d)), defMember(std::move(member)) {}
  QString name;
  QString type;
  std::optional<Value> def;  // a default value (nil: NilValue(); an Integer, String ...)
  QString defMember;         // or an enumeration member as default ("repParam.currentUser")
};

enum class HostMethodKind { Plain, Virtual, Abstract, Override, ClassMethod, Constructor };

class HostClass {
 public:
  struct Method {
    QString name;
    std::vector<HostParam> params;
    QString result;  // empty for a procedure
    HostFn fn;       // nullptr for an abstract method
    HostMethodKind kind;
  };
  struct Property {
    QString name, type, getter;
    QStringList indexTypes;  // an indexed property's index parameters (the getter's)
    bool isDefault = false;  // reached as obj[i]
  };
  struct Constant {
    QString name, type;
    Value value;
  };
  HostClass(QString n, QString a) : name(std::move(n)), ancestor(std::move(a)) {}
  HostClass& method(QString name, std::vector<HostParam> params, QString result, HostFn fn,
                    HostMethodKind kind = HostMethodKind::Plain);
  HostClass& constructor(QString name, std::vector<HostParam> params, HostFn fn);
  // A read-only property over a method of no parameters.
  HostClass& property(QString name, QString type, QString getter);
  // A read-only indexed property over a method of the index parameters; `isDefault` makes
  // it the class's default property.
  HostClass& indexedProperty(QString name, QString type, QString getter, QStringList indexTypes, bool isDefault);
  HostClass& constant(QString name, QString type, Value value);

  QString name, ancestor;
  std::vector<Method> methods;
  std::vector<Property> properties;
  std::vector<Constant> constants;
};

class HostUnit {
 public:
  explicit HostUnit(QString name) : name_(std::move(name)) {}
  HostUnit(const HostUnit&) = delete;
  HostUnit& operator=(const HostUnit&) = delete;
  const QString& name() const { return name_; }

  void enumeration(QString name, QStringList members);
  // A class; its ancestor a class of this unit declared before, or TObject.
  HostClass& addClass(QString name, QString ancestor = QStringLiteral("TObject"));
  HostClass* findClass(const QString& name);
  // The type "TArrayOf" + className: a dynamic array of the class (a class of this unit).
  void arrayOf(QString className);
  void function(QString name, std::vector<HostParam> params, QString result, HostFn fn);
  // A global object made by `make` when the program starts, released when it ends.
  void global(QString name, QString className, HostFn make);
  // Another unit whose types this unit's declarations name (used before this one is read;
  // scripts still name it in their own uses clause to reach its names).
  void uses(QString unitName) { used.push_back(std::move(unitName)); }

  struct Enum {
    QString name;
    QStringList members;
  };
  struct Global {
    QString name, className;
    HostFn make;
  };
  std::vector<Enum> enums;
  std::vector<std::unique_ptr<HostClass>> classes;
  QStringList arrays;
  std::vector<HostClass::Method> functions;
  std::vector<Global> globals;
  QStringList used;

 private:
  QString name_;
};

}  // namespace vix::script
