/*
 * Builds symbols, types and routines from the declarations of a host unit and gathers them in one
 * scope. hostUnitScope makes that scope current while it works, so names resolve through the unit
 * and its imports, and puts the previous scope back at the end. Enumerations and classes are
 * declared before members, functions and globals, which refer to them by name. Each global
 * receives a slot and an assignment, queued in unitInits_, that fills it.
 */
#include "rep/script/checker.h"
#include "rep/script/checker_internal.h"
#include "rep/script/nodes_access.h"
#include "rep/script/nodes_call.h"
#include "rep/script/nodes_stmt.h"

// Host units: their enumerations, classes, array types, functions and global objects made
// symbols of a unit scope, their routines calling the host's callbacks.
namespace vix::script {

// A type the host names; an unknown name is a message against the unit (a fault of the
// host's declaration) and the Error type.
const Type* Checker::hostType(const QString& name, bool allowVoid) {
  // An empty name is not reported: it gives null where allowVoid is set and the Error type
  // elsewhere.
  if (name.isEmpty()) return allowVoid ? nullptr : ErrorType();
  if (name.compare(QLatin1String("array of const"), Qt::CaseInsensitive) == 0) return ConstArrayType();
  const Symbol* s = lookup(name);
  if (s && s->kind == kType) return s->type;
  error(Pos(), QStringLiteral("host unit: unknown type \"%1\"").arg(name));
  return ErrorType();
}

Routine* Checker::hostRoutine(const QString& name, const ClassType* self, const std::vector<HostParam>& params,
                              const QString& result, const HostFn& fn) {
  Routine* r = newRoutine(name, Pos(), 1);
  // The callback is the body, so the routine counts as defined from the start.
  r->defined = true;
  r->host = fn;
  // The last value of an entry is its position in the list. Self takes 0, so the declared
  // parameters start at 1 in a method and at 0 in a plain function.
  if (self) r->params.push_back({QStringLiteral("Self"), self, ParamMode::Const, nullptr, 0});
  for (const HostParam& p : params) {
    const Type* t = hostType(p.type, false);
    ExprP def;
    if (!p.defMember.isEmpty()) {
      // Only the part after the last dot is looked up, so TColor.Red is searched as Red. That
      // works because enumeration members are declared as constants in the unit scope before any
      // routine is made.
      const Symbol* m = lookup(p.defMember.mid(p.defMember.lastIndexOf(QLatin1Char('.')) + 1));
      if (m && m->kind == kConst) def = constant(t, Pos(), m->value);
    } else if (p.def) {
      def = constant(t, Pos(), *p.def);
    }
    r->params.push_back({p.name, t, ParamMode::Value, std::move(def), static_cast<int>(r->params.size())});
  }
  r->isFunction = !result.isEmpty();
  if (r->isFunction) r->result = hostType(result, false);
  return r;
}

Checker::Scope* Checker::hostUnitScope(const HostUnit& unit) {
  Scope* scope = newUnitScope();
  Scope* saved = scope_;
  // lookup and declare depend on the current scope, so this has to come before the first of them.
  scope_ = scope;
  // The unit's name is on the stack only while the units it uses are fetched. A unit that yields
  // no scope adds no import.
  unitStack_.push_back(unit.name());
  for (const QString& used : unit.used)
    if (Scope* u = useUnit({used, Pos()})) scope->imports.push_back(u);
  unitStack_.pop_back();
  for (const HostUnit::Enum& h : unit.enums) {
    EnumType* e = program_.types.makeEnum(h.name, h.members);
    declare({h.name, Pos()}, kType)->type = e;
    // Members are declared in the unit scope too, so Red can be written without its type. The
    // value is the member's position, starting at 0.
    for (int k = 0; k < h.members.size(); ++k) {
      Symbol* m = declare({h.members[k], Pos()}, kConst);
      m->type = e;
      m->value = Value::Enum(e->id, k);
    }
  }
  // The classes first, each after its ancestor, with their array types.
  std::vector<ClassType*> made;
  for (const auto& hc : unit.classes) {
    // An ancestor must already be declared. Anything that is not a class ends up with tobject_ as
    // parent, including the Error type that an empty ancestor name gives.
    const Type* at = hostType(hc->ancestor, false);
    auto* parent = at->is(TypeKind::Class) ? static_cast<const ClassType*>(at) : tobject_;
    auto* cls = program_.types.make<ClassType>(hc->name, parent);
    cls->defined = true;
    // Host classes declare no fields of their own here, so the parent's count and defaults are
    // taken over as they are.
    cls->fieldCount = parent->fieldCount;
    cls->fieldDefaults = parent->fieldDefaults;
    cls->vmt = parent->vmt;
    declare({hc->name, Pos()}, kType)->type = cls;
    program_.hostClasses.insert(NameKey(hc->name), cls);
    made.push_back(cls);
    // Its array type.
    for (const QString& a : unit.arrays) {
      // Both names are folded by NameKey, so case does not matter. The class TItem gets the array
      // type TArrayOfTItem.
      if (NameKey(a) != NameKey(hc->name)) continue;
      auto* t = program_.types.make<ArrayType>(TypeKind::DynArray, cls);
      t->name = QStringLiteral("TArrayOf") + hc->name;
      declare({t->name, Pos()}, kType)->type = t;
    }
  }
  // Then their members, which may name any class of the unit or its array type.
  for (std::size_t k = 0; k < made.size(); ++k) {
    // The loop above added one entry to made for each class, so the same index fits both lists.
    const HostClass* hc = unit.classes[k].get();
    ClassType* cls = made[k];
    cls->vmt = cls->parent->vmt;  // the ancestor's virtual methods are in place now
    for (const HostClass::Method& hm : hc->methods) {
      auto method = std::make_unique<ClassType::Method>();
      method->name = hm.name;
      method->kind = hm.kind == HostMethodKind::Constructor   ? MethodKind::Constructor
                     : hm.kind == HostMethodKind::ClassMethod ? MethodKind::ClassMethod
                                                              : MethodKind::Method;
      // A constructor has a Self parameter, a class method does not.
      const bool hasSelf = method->kind != MethodKind::ClassMethod;
      method->routine =
          hostRoutine(hc->name + QLatin1Char('.') + hm.name, hasSelf ? cls : nullptr, hm.params, hm.result, hm.fn);
      // An abstract method is placed as virtual as well, so that a descendant can override it.
      method->isAbstract = hm.kind == HostMethodKind::Abstract;
      placeMethod(*cls, std::move(method), hm.kind == HostMethodKind::Override,
                  hm.kind == HostMethodKind::Virtual || hm.kind == HostMethodKind::Abstract, Pos());
    }
    for (const HostClass::Constant& k : hc->constants)
      cls->constants.push_back({k.name, hostType(k.type, false), k.value});
    for (const HostClass::Property& hp : hc->properties) {
      ClassType::Property p;
      p.name = hp.name;
      p.type = hostType(hp.type, false);
      for (const QString& index : hp.indexTypes) p.indexTypes.push_back(hostType(index, false));
      p.isDefault = hp.isDefault;
      // The getter is found by name, which is why the methods are placed before the properties.
      p.reader = cls->findMethod(hp.getter);
      if (!p.reader) error(Pos(), QStringLiteral("host unit: %1 has no method \"%2\"").arg(hc->name, hp.getter));
      cls->properties.push_back(std::move(p));
    }
  }
  for (const HostClass::Method& f : unit.functions)
    declare({f.name, Pos()}, kRoutine)->routine = hostRoutine(f.name, nullptr, f.params, f.result, f.fn);
  for (const HostUnit::Global& g : unit.globals) {
    const Type* t = hostType(g.className, false);
    Symbol* s = declare({g.name, Pos()}, kVar);
    s->type = t;
    s->depth = 0;
    s->slot = newSlot(t);
    // Wraps the host's maker as a routine without parameters. It is not declared as a symbol; the
    // assignment queued below calls it to fill the slot.
    Routine* make = hostRoutine(g.name, nullptr, {}, g.className, g.make);
    unitInits_.push_back(std::make_unique<Assign>(Pos(), std::make_unique<SlotVar>(t, Pos(), 0, s->slot),
                                                  std::make_unique<CallRoutine>(make, Pos(), std::vector<ExprP>())));
  }
  scope_ = saved;
  return scope;
}

}  // namespace vix::script
