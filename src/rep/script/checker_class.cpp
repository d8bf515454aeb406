/*
 * Builds class types from their declarations and turns member access, method calls, operators,
 * properties and exception statements into checked nodes. declareRootClasses has to run before the
 * rest, since tobject_ is the default ancestor and exception_ the measure of what may be raised or
 * caught. A class starts from copies of its ancestor's field count, defaults and method table, and
 * its members are then added on top. Access through an object, a bare name in a method and a named
 * `inherited` all end in member; a slot of -1 in the call node means that the given routine is
 * called directly, not through the object's method table.
 */
#include "rep/script/checker.h"
#include "rep/script/checker_internal.h"
#include "rep/script/nodes_access.h"
#include "rep/script/nodes_class.h"
#include "rep/script/nodes_stmt.h"
#include "rep/script/nodes_try.h"

// Classes: declarations, members, method calls, `inherited`, `is`/`as`, properties, and the
// statements of exceptions.
namespace vix::script {

namespace {

bool Same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Accepts nullptr, so the result of a name lookup can be passed in untested.
const ClassType* AsClassType(const Type* t) {
  return t && t->is(TypeKind::Class) ? static_cast<const ClassType*>(t) : nullptr;
}

}  // namespace

// The program owns the routine through a unique_ptr, so the returned pointer stays valid as the
// list grows. maxDepth follows the deepest level made so far: main has depth 0, a method depth 1.
Routine* Checker::newRoutine(const QString& name, const Pos& p, int depth) {
  auto owned = std::make_unique<Routine>();
  Routine* r = owned.get();
  program_.routines.push_back(std::move(owned));
  r->name = name;
  r->pos = p;
  r->depth = depth;
  program_.maxDepth = std::max(program_.maxDepth, depth);
  return r;
}

// TObject (Create, the virtual Destroy) and Exception (Create(Msg), Message), made as a
// script would declare them.
void Checker::declareRootClasses() {
  // Makes a method with Self as parameter 0 in slot 0, the place selfAccess counts on. slotTypes
  // and params are filled by hand and must agree. The returned pointer survives later additions
  // because the list holds unique_ptrs.
  auto method = [&](ClassType* cls, const QString& name, MethodKind kind) {
    auto m = std::make_unique<ClassType::Method>();
    m->name = name;
    m->kind = kind;
    m->routine = newRoutine(cls->name + QLatin1Char('.') + name, Pos(), 1);
    m->routine->defined = true;
    m->routine->slotTypes.push_back(cls);
    m->routine->params.push_back({QStringLiteral("Self"), cls, ParamMode::Const, nullptr, 0});
    cls->methods.push_back(std::move(m));
    return cls->methods.back().get();
  };
  tobject_ = program_.types.make<ClassType>(QStringLiteral("TObject"), nullptr);
  tobject_->defined = true;
  method(tobject_, QStringLiteral("Create"), MethodKind::Constructor);
  ClassType::Method* destroy = method(tobject_, QStringLiteral("Destroy"), MethodKind::Destructor);
  destroy->isVirtual = true;
  // Destroy takes slot 0 of the first method table. Descendants copy that table, so slot 0 stands
  // for the destructor in them too, and an override replaces only the entry.
  destroy->vslot = 0;
  tobject_->vmt.push_back(destroy);
  // The two methods do nothing, but they still need a body and a finished frame to be callable.
  for (const auto& m : tobject_->methods) {
    m->routine->body = std::make_unique<Block>(Pos(), std::vector<StmtP>());
    finishFrame(*m->routine);
  }

  exception_ = program_.types.make<ClassType>(QStringLiteral("Exception"), tobject_);
  exception_->defined = true;
  // Copied by hand just as classDecl does for script classes, and only after Destroy has been
  // entered in TObject's table.
  exception_->vmt = tobject_->vmt;
  // The index 0 given here is repeated in the constructor's body, in the Message property and in
  // program_.messageField; all of them must change together.
  exception_->fields.push_back({QStringLiteral("FMessage"), StringType(), 0});
  exception_->fieldCount = 1;
  exception_->fieldDefaults.push_back(DefaultValue(StringType()));
  ClassType::Method* create = method(exception_, QStringLiteral("Create"), MethodKind::Constructor);
  Routine& r = *create->routine;
  r.slotTypes.push_back(StringType());
  r.params.push_back({QStringLiteral("Msg"), StringType(), ParamMode::Value, nullptr, 1});
  std::vector<StmtP> body;
  // The checked form of FMessage := Msg: at depth 1, slot 0 is Self and slot 1 is Msg.
  body.push_back(std::make_unique<Assign>(
      Pos(), std::make_unique<ObjField>(StringType(), Pos(), std::make_unique<SlotVar>(exception_, Pos(), 1, 0), 0),
      std::make_unique<SlotVar>(StringType(), Pos(), 1, 1)));
  r.body = std::make_unique<Block>(Pos(), std::move(body));
  finishFrame(r);
  ClassType::Property message;
  message.name = QStringLiteral("Message");
  message.type = StringType();
  message.readField = message.writeField = 0;
  exception_->properties.push_back(message);
  program_.exceptionClass = exception_;
  program_.messageField = 0;

  for (ClassType* c : {tobject_, exception_}) {
    Symbol* s = declare({c->name, Pos()}, kType);
    s->type = c;
  }
}

// type TX = class(TBase) ... end; or the forward TX = class;
void Checker::classDecl(const ast::Decl& d) {
  const ast::TypeExpr& t = *d.type;
  const ast::Ident& id = d.names[0];
  if (ctx_->routine->depth != 0) {
    error(d.pos, QStringLiteral("classes are declared at the top level only"));
    // The name is declared all the same, with the Error type, so later uses of it raise no further
    // messages.
    Symbol* s = declare(id, kType);
    s->type = ErrorType();
    return;
  }
  ClassType* cls = nullptr;
  // Looks only at names declared in the current scope: a forward declaration is completed where it
  // was made, while a class of the same name further out is hidden by a new one.
  auto it = scope_->names.constFind(NameKey(id.name));
  if (it != scope_->names.cend() && (*it)->kind == kType && (*it)->type->is(TypeKind::Class)) {
    auto* earlier = const_cast<ClassType*>(static_cast<const ClassType*>((*it)->type));
    // Anything but the completion of an open forward falls through to a new class, and declare
    // then reports the duplicate.
    if (!earlier->defined && !t.forward) cls = earlier;
  }
  if (!cls) {
    // TObject is the ancestor from the start, so cls->parent is set below even when no ancestor is
    // named or the named one is refused.
    cls = program_.types.make<ClassType>(id.name, tobject_);
    cls->pos = id.pos;
    Symbol* s = declare(id, kType);
    s->type = cls;
    classes_.push_back(cls);
    // `defined` stays false here, which is how checkMethodBodies later recognizes a forward that
    // was never completed.
    if (t.forward) return;
  }
  cls->defined = true;
  if (!t.name.isEmpty()) {
    const Symbol* ps = lookup(t.name);
    const ClassType* parent = ps && ps->kind == kType ? AsClassType(ps->type) : nullptr;
    // A class that is only forward declared has no fields or method table to copy yet. The class
    // itself needs its own test, since it already counts as defined at this point.
    if (!parent || !parent->defined || parent == cls) {
      error(t.pos, QStringLiteral("\"%1\" is not a class declared before").arg(t.name));
    } else {
      cls->parent = parent;
    }
  }
  // The inherited layout comes first and is not renumbered: if the ancestor has two fields, the
  // first new one gets index 2. Copying the table lets an override replace an entry without
  // touching the ancestor's.
  cls->fieldCount = cls->parent->fieldCount;
  cls->fieldDefaults = cls->parent->fieldDefaults;
  cls->vmt = cls->parent->vmt;
  classMembers(*cls, t);
}

void Checker::classMembers(ClassType& cls, const ast::TypeExpr& t) {
  // Holds only the members of this declaration, so reusing an inherited name is allowed, while a
  // second method of the same name is a duplicate whatever its parameters are.
  QHash<QString, Pos> seen;
  for (const auto& mp : t.classMembers) {
    const ast::ClassMember& m = *mp;
    if (m.name.name.isEmpty() || m.kind == ast::ClassMember::Kind::Operator) continue;
    const QString key = NameKey(m.name.name);
    if (seen.contains(key)) {
      error(m.name.pos, QStringLiteral("duplicate identifier \"%1\"").arg(m.name.name));
      continue;
    }
    seen.insert(key, m.name.pos);
    switch (m.kind) {
      case ast::ClassMember::Kind::Field: {
        const Type* ft = resolveType(*m.type);
        // The index is the place in the whole object, inherited fields included. fieldDefaults
        // must grow in the same step to stay in line with it.
        cls.fields.push_back({m.name.name, ft, cls.fieldCount++});
        cls.fieldDefaults.push_back(DefaultValue(ft));
        break;
      }
      case ast::ClassMember::Kind::Method:
        classMethod(cls, m);
        break;
      case ast::ClassMember::Kind::Property:
        classProperty(cls, m);
        break;
      case ast::ClassMember::Kind::Const: {
        const Type* ct = m.type ? resolveType(*m.type) : nullptr;
        // The declared type is passed down so that array and set literals can be typed, and then
        // applied by convert. Folding with `report` makes a fault such as 1 div 0 an error here.
        ExprP v = expr(*m.value, ct);
        if (ct) v = convert(std::move(v), ct);
        v = fold(std::move(v), true);
        if (!v->constant()) {
          if (!v->type->is(TypeKind::Error)) error(m.value->pos, QStringLiteral("constant expression expected"));
          break;
        }
        // The declared type is stored when there is one, because convert may return a node that
        // still has its own type, as it does for a Variant.
        cls.constants.push_back({m.name.name, ct ? ct : v->type, *v->constant()});
        break;
      }
      case ast::ClassMember::Kind::Operator:
        break;
    }
  }
  // Operators name methods of the class, so they come after the methods.
  for (const auto& mp : t.classMembers) {
    const ast::ClassMember& m = *mp;
    if (m.kind != ast::ClassMember::Kind::Operator) continue;
    const Type* operand = resolveType(*m.type);
    const ClassType::Method* method = cls.findMethod(m.name.name);
    const bool assigns = m.op == Tok::PlusAssign || m.op == Tok::MinusAssign;
    // Two parameters means Self and the one operand. += and -= need a procedure and the other
    // operators a function, so isFunction being equal to `assigns` is a mismatch. Constructors,
    // destructors and class methods are ruled out by kind.
    if (!method || method->kind != MethodKind::Method || method->routine->params.size() != 2 ||
        method->routine->isFunction == assigns || !SameType(method->routine->params[1].type, operand)) {
      error(m.name.pos, QStringLiteral("\"%1\" is no method for operator %2 %3")
                            .arg(m.name.name, TokenName(m.op), TypeName(operand)));
      continue;
    }
    cls.operators.push_back({m.op, operand, method});
  }
}

// a += b / a -= b over an object: its class operator's method, or nullptr when it has none.
StmtP Checker::operatorAssign(const ast::Stmt& s, ExprP& target) {
  const ClassType* cls = AsClassType(target->type);
  // nullptr hands the statement back to the caller with `target` untouched. Past this point the
  // statement is dealt with here, and a fault yields an Empty statement.
  if (!cls || (s.op != Tok::PlusAssign && s.op != Tok::MinusAssign)) return nullptr;
  ExprP value = expr(*s.value);
  if (value->type->is(TypeKind::Error)) return std::make_unique<Empty>(s.pos);
  const ClassType::Operator* o = cls->findOperator(s.op, value->type);
  if (!o) {
    error(s.pos, QStringLiteral("operator %1 is not defined for %2 and %3")
                     .arg(TokenName(s.op), cls->name, TypeName(value->type)));
    return std::make_unique<Empty>(s.pos);
  }
  std::vector<ExprP> args;
  args.push_back(convert(std::move(value), o->operand));
  // a += b becomes a call of the operator's method on a with b as argument. Nothing is assigned to
  // a afterwards, so the method has to change the object itself.
  return std::make_unique<ExprStmt>(
      std::make_unique<CallMethod>(o->method->routine, o->method->vslot, s.pos, std::move(target), std::move(args)));
}

// a + b, a - b ... over an object: its class operator's method, or nullptr when it has none.
ExprP Checker::operatorCall(Tok op, const Pos& p, ExprP& a, ExprP& b) {
  const ClassType* cls = AsClassType(a->type);
  if (!cls) return nullptr;
  const ClassType::Operator* o = cls->findOperator(op, b->type);
  // Unlike operatorAssign this reports nothing. a and b are moved from only once an operator is
  // found, so after nullptr the caller still has both operands.
  if (!o) return nullptr;
  std::vector<ExprP> args;
  args.push_back(convert(std::move(b), o->operand));
  return std::make_unique<CallMethod>(o->method->routine, o->method->vslot, p, std::move(a), std::move(args));
}

// A method's header: its routine (Self first, then the parameters) and its place in the
// method table.
void Checker::classMethod(ClassType& cls, const ast::ClassMember& m) {
  const ast::RoutineDecl& rd = *m.method;
  auto method = std::make_unique<ClassType::Method>();
  method->name = rd.name.name;
  method->kind = rd.kind == ast::RoutineKind::Constructor  ? MethodKind::Constructor
                 : rd.kind == ast::RoutineKind::Destructor ? MethodKind::Destructor
                 : rd.isClassMethod                        ? MethodKind::ClassMethod
                                                           : MethodKind::Method;
  Routine* r = newRoutine(cls.name + QLatin1Char('.') + rd.name.name, rd.name.pos, 1);
  r->isFunction = rd.isFunction;
  method->routine = r;
  // While the header is checked, this routine has to be the current one, because newSlot adds to
  // whatever routine ctx_ holds. The outer context is put back at the end.
  RoutineCtx ctx;
  ctx.routine = r;
  ctx.outer = ctx_;
  ctx_ = &ctx;
  pushScope();
  // Self is declared before the parameters and so gets slot 0. A class method has none, and its
  // own parameters start at index 0, which is why member passes a different `first` for it.
  if (method->kind != MethodKind::ClassMethod) {
    Symbol* self = declare({QStringLiteral("Self"), rd.name.pos}, kVar);
    self->type = &cls;
    self->depth = r->depth;
    self->slot = newSlot(&cls);
    r->params.push_back({QStringLiteral("Self"), &cls, ParamMode::Const, nullptr, self->slot});
  }
  paramsOf(rd, *r);
  // A function written without a result type gets the Error type, so its calls raise no further
  // type messages.
  if (rd.isFunction) r->result = rd.result ? resolveType(*rd.result) : ErrorType();
  popScope();
  ctx_ = ctx.outer;

  method->isAbstract = rd.isAbstract;
  // An abstract method counts as virtual even when it is not marked so; it needs a table slot for
  // its overrides to fill.
  placeMethod(cls, std::move(method), rd.isOverride, rd.isVirtual || rd.isAbstract, rd.name.pos);
}

// A method's slot in the method table: its ancestor's for an override, a new one for a
// virtual (or abstract) method.
void Checker::placeMethod(ClassType& cls, std::unique_ptr<ClassType::Method> method, bool isOverride, bool isVirtual,
                          const Pos& p) {
  Routine* r = method->routine;
  if (isOverride) {
    // The search starts at the ancestor, since the class itself may have no slot for this name
    // yet. A negative slot marks a method that is not virtual. After the error the method is still
    // added, only without a slot.
    const ClassType::Method* base = cls.parent ? cls.parent->findMethod(method->name) : nullptr;
    if (!base || base->vslot < 0) {
      error(p, QStringLiteral("\"%1\" has no virtual method of its ancestors to override").arg(r->name));
    } else {
      method->isVirtual = true;
      method->vslot = base->vslot;
    }
  } else if (isVirtual) {
    method->isVirtual = true;
    // The next free entry of the copied table. In a direct descendant of TObject, where Destroy
    // holds slot 0, the first new virtual method gets slot 1. The entry is pushed empty and filled
    // below, together with the override case.
    method->vslot = static_cast<int>(cls.vmt.size());
    cls.vmt.push_back(nullptr);
  }
  // An abstract method has no body to wait for; without this checkMethodBodies would report it.
  if (method->isAbstract) r->defined = true;
  // The plain pointer is taken before the method moves into the list. Only the unique_ptr moves,
  // not the Method, so the table entry stays valid.
  if (method->vslot >= 0) cls.vmt[static_cast<std::size_t>(method->vslot)] = method.get();
  cls.methods.push_back(std::move(method));
}

void Checker::classProperty(ClassType& cls, const ast::ClassMember& m) {
  ClassType::Property p;
  p.name = m.name.name;
  p.type = resolveType(*m.type);
  p.isDefault = m.isDefault;
  for (const ast::ParamGroup& g : m.indexParams) {
    const Type* t = resolveType(*g.type, {}, true);
    // One type for each name in the group: [X, Y: Integer] gives two index types.
    for (std::size_t k = 0; k < g.names.size(); ++k) p.indexTypes.push_back(t);
  }
  if (p.isDefault && p.indexTypes.empty()) error(m.name.pos, QStringLiteral("a default property needs an index"));
  const std::size_t n = p.indexTypes.size();
  // Resolves one side of the property to a field or a method. An empty name leaves that side
  // unset, which makes the property read-only or write-only. Members are taken in the order
  // written, so a field or method of this class must stand before the property that uses it.
  auto accessor = [&](const ast::Ident& a, bool write, int& field, const ClassType::Method*& method) {
    if (a.name.isEmpty()) return;
    // An indexed property never maps to a field, because the index has to be passed to a method.
    if (const ClassType::Field* f = cls.findField(a.name); f && n == 0) {
      if (!SameType(f->type, p.type))
        error(a.pos, QStringLiteral("field \"%1\" is not of type %2").arg(a.name, TypeName(p.type)));
      field = f->index;
      return;
    }
    const ClassType::Method* mt = cls.findMethod(a.name);
    // Without an index a reader has 1 parameter and a writer 2; with one index they have 2 and 3.
    const std::size_t wanted = n + (write ? 1 : 0) + 1;  // Self, the index, the value
    // A reader must be a function returning the property's type, and a writer a procedure whose
    // last parameter has that type.
    if (!mt || mt->kind != MethodKind::Method || mt->routine->params.size() != wanted ||
        mt->routine->isFunction == write || (!write && !SameType(mt->routine->result, p.type)) ||
        (write && !SameType(mt->routine->params.back().type, p.type))) {
      error(a.pos, QStringLiteral("\"%1\" is no %2 for property \"%3\"")
                       .arg(a.name, write ? QStringLiteral("writer") : QStringLiteral("reader"), p.name));
      return;
    }
    method = mt;
  };
  accessor(m.read, false, p.readField, p.reader);
  accessor(m.write, true, p.writeField, p.writer);
  cls.properties.push_back(std::move(p));
}

// Every method declared (and not abstract) has its body.
void Checker::checkMethodBodies() {
  // classes_ is filled by classDecl, so TObject and Exception, whose bodies are built by hand, are
  // not looked at here.
  for (const ClassType* c : classes_) {
    if (!c->defined) {
      error(c->pos, QStringLiteral("class \"%1\" is declared forward only").arg(c->name));
      continue;
    }
    for (const auto& m : c->methods)
      if (!m->routine->defined)
        error(m->routine->pos, QStringLiteral("method \"%1\" has no body").arg(m->routine->name));
  }
}

// Walks outwards through the enclosing routines, so code in a routine nested in a method still
// finds the method's class.
const Checker::RoutineCtx* Checker::methodCtx() const {
  for (const RoutineCtx* c = ctx_; c; c = c->outer)
    if (c->cls) return c;
  return nullptr;
}

// Reads slot 0 at the method's own depth, not the current one, so a nested routine reaches the
// Self of the method around it. Callers must first make sure that there is a method context with a
// Self.
ExprP Checker::selfAccess(const Pos& p) {
  const RoutineCtx* mc = methodCtx();
  return std::make_unique<SlotVar>(mc->cls, p, mc->routine->depth, 0);
}

// False means that the name is to be resolved elsewhere. True means that it was dealt with, and
// `out` holds the access or, after a message, an Error node.
bool Checker::findSelfMember(const ast::Expr& e, const std::vector<const ast::Expr*>* args, bool statement,
                             ExprP& out) {
  const RoutineCtx* mc = methodCtx();
  if (!mc) return false;
  // Locals and parameters of the method (and its nested routines) come first.
  const QString key = NameKey(e.text);
  for (const Scope* s = scope_; s; s = s->parent) {
    // The walk ends with the method's own scope. A local hides a member of the same name, while a
    // global does not and is itself hidden by the member.
    if (s->names.contains(key)) return false;
    if (s == mc->methodScope) break;
  }
  const ClassType* cls = mc->cls;
  const bool known = cls->findField(e.text) || cls->findMethod(e.text) || cls->findProperty(e.text) ||
                     cls->findConstant(e.text) || Same(e.text, QStringLiteral("ClassName"));
  if (!known) return false;
  // Inside a class method only constants and other class methods can be reached by bare name, as
  // there is no object to read from.
  if (!mc->hasSelf) {
    const ClassType::Method* m = cls->findMethod(e.text);
    const ClassType::Constant* k = cls->findConstant(e.text);
    if (!k && !(m && m->kind == MethodKind::ClassMethod)) {
      error(e.pos, QStringLiteral("\"%1\" needs an object; a class method has no Self").arg(e.text));
      out = errorExpr(e.pos);
      return true;
    }
    out = member(nullptr, cls, e.text, e.pos, args, statement);
    return true;
  }
  out = member(selfAccess(e.pos), cls, e.text, e.pos, args, statement);
  return true;
}

// Constants, fields, properties and methods are tried in that order, and the built-in ClassName
// and Free only after them, so a member declared under one of those names comes first.
ExprP Checker::member(ExprP self, const ClassType* cls, const QString& name, const Pos& p,
                      const std::vector<const ast::Expr*>* args, bool statement, bool inherited) {
  // Noted before `self` is moved into a node. Without an object only constants, class methods,
  // constructors and ClassName can be used.
  const bool viaClass = self == nullptr;
  auto noArgs = [&]() {
    // Empty parentheses are accepted; only actual arguments are an error.
    if (args && !args->empty()) {
      error(p, QStringLiteral("\"%1\" takes no arguments").arg(name));
      return false;
    }
    return true;
  };
  if (const ClassType::Constant* k = cls->findConstant(name)) {
    if (!noArgs()) return errorExpr(p);
    return constant(k->type, p, k->value);
  }
  if (const ClassType::Field* f = cls->findField(name)) {
    if (viaClass) {
      error(p, QStringLiteral("field \"%1\" needs an object").arg(name));
      return errorExpr(p);
    }
    if (!noArgs()) return errorExpr(p);
    return std::make_unique<ObjField>(f->type, p, std::move(self), f->index);
  }
  if (const ClassType::Property* pr = cls->findProperty(name)) {
    if (viaClass) {
      error(p, QStringLiteral("property \"%1\" needs an object").arg(name));
      return errorExpr(p);
    }
    if (!pr->indexTypes.empty()) {
      error(p, QStringLiteral("property \"%1\" needs an index").arg(name));
      return errorExpr(p);
    }
    if (!noArgs()) return errorExpr(p);
    return std::make_unique<PropertyRead>(pr, p, std::move(self), std::vector<ExprP>());
  }
  if (const ClassType::Method* m = cls->findMethod(name)) {
    const Routine& r = *m->routine;
    std::vector<const ast::Expr*> none;
    std::vector<ExprP> checked;
    // Parameter 0 of anything but a class method is Self, which is supplied by the call and must
    // not be counted among the arguments.
    const std::size_t first = m->kind == MethodKind::ClassMethod ? 0 : 1;
    if (!checkArgs(p, r, first, args ? *args : none, checked)) return errorExpr(p);
    // Through the class, a constructor makes a new object. Through an object, as in `inherited
    // Create`, it falls to the ordinary call below and runs on the object that already exists.
    if (m->kind == MethodKind::Constructor && viaClass) {
      return std::make_unique<NewObject>(cls, &r, p, std::move(checked));
    }
    if (m->kind == MethodKind::ClassMethod) {
      ExprP c = std::make_unique<CallMethod>(&r, -1, p, nullptr, std::move(checked));
      if (!statement && c->type->is(TypeKind::Void)) {
        error(p, QStringLiteral("procedure \"%1\" has no value").arg(r.name));
        return errorExpr(p);
      }
      return c;
    }
    if (viaClass) {
      error(p, QStringLiteral("method \"%1\" needs an object").arg(r.name));
      return errorExpr(p);
    }
    // A virtual call of an abstract method can land in an override, but an inherited call goes
    // straight to this routine, which has no body.
    if (m->isAbstract && inherited) {
      error(p, QStringLiteral("abstract method \"%1\" cannot be called through inherited").arg(r.name));
      return errorExpr(p);
    }
    // With the method's slot, the class of the object decides which override runs; -1 keeps an
    // inherited call on exactly this routine, which would otherwise lead back to the override
    // making the call.
    ExprP c = std::make_unique<CallMethod>(&r, inherited ? -1 : m->vslot, p, std::move(self), std::move(checked));
    if (!statement && c->type->is(TypeKind::Void)) {
      error(p, QStringLiteral("procedure \"%1\" has no value").arg(r.name));
      return errorExpr(p);
    }
    return c;
  }
  if (Same(name, QStringLiteral("ClassName"))) {
    if (!noArgs()) return errorExpr(p);
    // Through the class the name is known now. Through an object it is left to run time, since the
    // object may belong to a descendant of its declared class.
    if (viaClass) return constant(StringType(), p, Value::Str(cls->name));
    return std::make_unique<ObjectOp>(ObjectOp::Op::ClassName, StringType(), p, std::move(self));
  }
  if (Same(name, QStringLiteral("Free")) && !viaClass) {
    if (!noArgs()) return errorExpr(p);
    auto op = std::make_unique<ObjectOp>(ObjectOp::Op::Free, VoidType(), p, std::move(self));
    // Free is given the table slot of Destroy and not a routine, so the object's own class settles
    // which destructor runs. The lookup relies on each class descending from TObject.
    op->setDestructor(cls->findMethod(QStringLiteral("Destroy"))->vslot);
    if (!statement) {
      error(p, QStringLiteral("procedure \"Free\" has no value"));
      return errorExpr(p);
    }
    return op;
  }
  error(p, QStringLiteral("%1 has no member \"%2\"").arg(cls->name, name));
  return errorExpr(p);
}

// obj.M(args), TX.Create(args), TX.ClassFunc: `callee` is a Field expression.
ExprP Checker::memberCall(const ast::Expr& callee, const std::vector<const ast::Expr*>* args, bool statement) {
  // A type name is tried before the left side is checked as an expression, because TX in TX.Create
  // has no value to evaluate.
  if (const ClassType* cls = AsClassType(namedType(*callee.a)))
    return member(nullptr, cls, callee.text, callee.pos, args, statement);
  ExprP base = expr(*callee.a);
  if (base->type->is(TypeKind::Error)) {
    // The call is lost, but faults in its arguments are still worth a message.
    if (args)
      for (const ast::Expr* a : *args) expr(*a);
    return base;
  }
  if (const ClassType* cls = AsClassType(base->type))
    return member(std::move(base), cls, callee.text, callee.pos, args, statement);
  return nullptr;
}

// inherited; inherited Name; inherited Name(args): the ancestor's method on Self, not looked
// up again in the object's class.
ExprP Checker::inheritedCall(const ast::Expr& e, bool statement) {
  const RoutineCtx* mc = methodCtx();
  if (!mc || !mc->hasSelf) {
    error(e.pos, QStringLiteral("\"inherited\" is only allowed in a method"));
    return errorExpr(e.pos);
  }
  const ClassType* parent = mc->cls->parent;
  QString name = e.text;
  std::vector<const ast::Expr*> args;
  for (const ast::ExprPtr& a : e.list) args.push_back(a.get());
  if (name.isEmpty()) {
    // The ancestor's method of this method's name, with this method's arguments.
    const QString full = mc->routine->name;
    // Relies on the "Class.Method" names given by classMethod: "TDog.Speak" yields "Speak".
    name = full.mid(full.indexOf(QLatin1Char('.')) + 1);
    const ClassType::Method* m = parent->findMethod(name);
    // A bare `inherited` with nothing above it is allowed and does nothing, which a constant of
    // type Void stands for. A named one goes through member and is an error in that case.
    if (!m) return constant(VoidType(), e.pos, Value());
    std::vector<ExprP> checked;
    // Starts at 1 to leave out Self, which selfAccess adds. The parameters are read from their
    // slots when the call runs, so changes made to them before it are passed on.
    for (std::size_t k = 1; k < mc->routine->params.size(); ++k) {
      const Routine::Param& p = mc->routine->params[k];
      checked.push_back(std::make_unique<SlotVar>(p.type, e.pos, mc->routine->depth, p.slot));
    }
    // The + 1 is Self: two arguments here need an ancestor's method with three parameters.
    if (m->routine->params.size() != checked.size() + 1) {
      error(e.pos, QStringLiteral("\"%1\" takes other arguments").arg(m->routine->name));
      return errorExpr(e.pos);
    }
    if (m->isAbstract) return constant(VoidType(), e.pos, Value());
    return std::make_unique<CallMethod>(m->routine, -1, e.pos, selfAccess(e.pos), std::move(checked));
  }
  // Without parentheses nullptr is passed, not an empty list. The final true makes the call direct
  // and refuses abstract methods.
  return member(selfAccess(e.pos), parent, name, e.pos, e.parens ? &args : nullptr, statement, true);
}

// a is TX, a as TX
ExprP Checker::isAs(const ast::Expr& e) {
  ExprP a = expr(*e.a);
  // The right side has to name a class at check time; it is never evaluated as an expression.
  const ClassType* cls = AsClassType(namedType(*e.b));
  if (!cls) {
    error(e.b->pos, QStringLiteral("class type expected"));
    return errorExpr(e.pos);
  }
  if (a->type->is(TypeKind::Error)) return a;
  if (!AsClassType(a->type)) {
    error(e.a->pos, QStringLiteral("object expected, found %1").arg(TypeName(a->type)));
    return errorExpr(e.pos);
  }
  if (e.op == Tok::Is) return std::make_unique<IsClass>(e.pos, std::move(a), cls);
  return std::make_unique<AsClass>(e.pos, std::move(a), cls);
}

// obj.P := value: the property's field or write method.
StmtP Checker::propertyAssign(const ast::Stmt& s, ExprP target) {
  // The target must be a PropertyRead, the node member makes for a property; the cast does not
  // test it. Its object and index are taken out below and reused for the write.
  auto* pr = static_cast<PropertyRead*>(target.get());
  const ClassType::Property& p = pr->property();
  if (s.op != Tok::Assign) {
    error(s.pos, QStringLiteral("only := may set a property"));
    return std::make_unique<Empty>(s.pos);
  }
  ExprP value = convert(expr(*s.value, p.type), p.type);
  if (value->type->is(TypeKind::Error)) return std::make_unique<Empty>(s.pos);
  ExprP self = pr->takeSelf();
  std::vector<ExprP> args = pr->takeIndex();
  // A negative writeField means that the property has no field to write to.
  if (p.writeField >= 0)
    return std::make_unique<Assign>(
        s.pos, std::make_unique<ObjField>(p.type, s.target->pos, std::move(self), p.writeField), std::move(value));
  if (!p.writer) {
    error(s.target->pos, QStringLiteral("property \"%1\" is read-only").arg(p.name));
    return std::make_unique<Empty>(s.pos);
  }
  // The value goes after the index arguments, matching the order classProperty requires of a
  // writer.
  args.push_back(std::move(value));
  return std::make_unique<ExprStmt>(
      std::make_unique<CallMethod>(p.writer->routine, p.writer->vslot, s.pos, std::move(self), std::move(args)));
}

StmtP Checker::raiseStatement(const ast::Stmt& s) {
  if (!s.value) {
    // A bare `raise` passes on the exception being handled, so it needs an except part around it.
    // tryStatement keeps the count.
    if (handlers_ == 0) {
      error(s.pos, QStringLiteral("\"raise\" without an exception is only allowed in an exception handler"));
      return std::make_unique<Empty>(s.pos);
    }
    return std::make_unique<Reraise>(s.pos);
  }
  ExprP v = expr(*s.value);
  if (v->type->is(TypeKind::Error)) return std::make_unique<Empty>(s.pos);
  const ClassType* cls = AsClassType(v->type);
  // Raise is told where the message field is. That one index fits all descendants because
  // inherited fields keep their numbers.
  if (!cls || !cls->inheritsFrom(exception_)) {
    error(s.value->pos, QStringLiteral("an Exception object expected, found %1").arg(TypeName(v->type)));
    return std::make_unique<Empty>(s.pos);
  }
  return std::make_unique<Raise>(s.pos, std::move(v), program_.messageField);
}

StmtP Checker::tryStatement(const ast::Stmt& s) {
  // Checked before handlers_ goes up: a bare `raise` in the try part is valid only if an outer
  // handler encloses the whole statement.
  StmtP body = block(s.list, s.pos, true);
  if (s.isFinally) {
    StmtP last = block(s.else_->list, s.else_->pos, true);
    return std::make_unique<TryFinally>(s.pos, std::move(body), std::move(last));
  }
  ++handlers_;
  std::vector<TryExcept::Handler> handlers;
  for (const ast::Handler& h : s.handlers) {
    const Symbol* ts = lookup(h.type.name);
    const ClassType* cls = ts && ts->kind == kType ? AsClassType(ts->type) : nullptr;
    if (!cls || !cls->inheritsFrom(exception_)) {
      error(h.type.pos, QStringLiteral("\"%1\" is not an exception class").arg(h.type.name));
      // After the message the handler is treated as one for Exception, so its variable and body
      // are still checked.
      cls = exception_;
    }
    // Each handler has its own scope, so several of them can use the same variable name, each with
    // a slot of its own.
    pushScope();
    // Stays -1 when the handler names no variable for the exception.
    int slot = -1;
    if (!h.var.name.isEmpty()) {
      Symbol* v = declare(h.var, kVar);
      v->type = cls;
      v->depth = ctx_->routine->depth;
      v->slot = slot = newSlot(cls);
      // Marks the variable as one that the handler's body may not assign to.
      v->readOnly = true;
    }
    StmtP hb = h.body ? statement(*h.body) : std::make_unique<Empty>(h.pos);
    popScope();
    handlers.push_back({cls, ctx_->routine->depth, slot, std::move(hb)});
  }
  // Checked before the count goes down, so a bare `raise` is allowed in the else part as well.
  StmtP otherwise = s.else_ ? block(s.else_->list, s.else_->pos, true) : nullptr;
  --handlers_;
  return std::make_unique<TryExcept>(s.pos, std::move(body), std::move(handlers), std::move(otherwise), exception_,
                                     program_.messageField);
}

}  // namespace vix::script
