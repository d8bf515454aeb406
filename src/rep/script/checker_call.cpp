/*
 * Finds out what the callee of a call names and turns the call into a checked node. The order of
 * the attempts is the rule of precedence: a unit-qualified name, a member of a class or object, a
 * member of Self, a symbol in scope, and only then Assigned and the library, so a script's own
 * declaration hides a library routine. checkArgs serves plain routines here and method calls
 * elsewhere, with `first` skipping Self.
 */
#include "rep/script/builtins.h"
#include "rep/script/checker.h"
#include "rep/script/checker_internal.h"
#include "rep/script/nodes_call.h"
#include "rep/script/nodes_class.h"

// Calls of script routines and of the library.
namespace vix::script {

namespace {

QString Arguments(std::size_t n) {
  return n == 1 ? QStringLiteral("1 argument") : QStringLiteral("%1 arguments").arg(n);
}

}  // namespace

ExprP Checker::call(const ast::Expr& e, bool statement) {
  const ast::Expr& callee = *e.a;
  std::vector<const ast::Expr*> args;
  for (const ast::ExprPtr& a : e.list) args.push_back(a.get());
  const Symbol* s = qualified(callee);
  // memberCall gives nullptr only when the part before the dot is neither a class nor an object;
  // the next test then reports the call.
  if (!s && callee.kind == ast::ExprKind::Field)
    if (ExprP m = memberCall(callee, &args, statement)) return m;
  if (!s && callee.kind != ast::ExprKind::Name) {
    if (callee.kind != ast::ExprKind::Error) error(e.pos, QStringLiteral("this expression cannot be called"));
    return errorExpr(e.pos);
  }
  // A true result may also carry an Error node, so the search ends here even after a fault.
  if (ExprP m; !s && findSelfMember(callee, &args, statement, m)) return m;
  if (!s) s = lookup(callee.text);
  // With any other number of arguments the name goes on to the library lookup below.
  if (!s && callee.text.compare(QLatin1String("Assigned"), Qt::CaseInsensitive) == 0 && args.size() == 1) {
    ExprP a = expr(*args[0]);
    if (a->type->is(TypeKind::Error)) return a;
    if (!a->type->is(TypeKind::Class) && !a->type->is(TypeKind::Nil)) {
      error(args[0]->pos, QStringLiteral("object expected, found %1").arg(TypeName(a->type)));
      return errorExpr(e.pos);
    }
    return std::make_unique<ObjectOp>(ObjectOp::Op::Assigned, BooleanType(), e.pos, std::move(a));
  }
  if (!s) {
    if (const Builtin* b = FindBuiltin(callee.text)) return CheckBuiltin(*this, *b, e, args, statement);
    error(callee.pos, QStringLiteral("undeclared identifier \"%1\"").arg(callee.text));
    // The arguments are checked only for the messages they raise; their nodes are dropped.
    for (const ast::Expr* a : args) expr(*a);
    return errorExpr(e.pos);
  }
  if (s->kind != kRoutine) {
    // The Error type means that this name's declaration has been reported already.
    if (s->type && s->type->is(TypeKind::Error)) {
      for (const ast::Expr* a : args) expr(*a);
      return errorExpr(e.pos);
    }
    error(callee.pos, QStringLiteral("\"%1\" is not a procedure or function").arg(callee.text));
    return errorExpr(e.pos);
  }
  ExprP c = routineCall(e, *s->routine, args);
  if (!statement && c->type->is(TypeKind::Void)) {
    error(e.pos, QStringLiteral("procedure \"%1\" has no value").arg(s->name));
    return errorExpr(e.pos);
  }
  return c;
}

ExprP Checker::routineCall(const ast::Expr& e, const Routine& r, const std::vector<const ast::Expr*>& args) {
  std::vector<ExprP> checked;
  if (!checkArgs(e.pos, r, 0, args, checked)) return errorExpr(e.pos);
  return std::make_unique<CallRoutine>(&r, e.pos, std::move(checked));
}

bool Checker::checkArgs(const Pos& at, const Routine& r, std::size_t first, const std::vector<const ast::Expr*>& args,
                        std::vector<ExprP>& checked) {
  // Counts parameters without a default. For a method with Self, A and B = 1, `first` is 1, total
  // 2 and required 1, which reads "1 to 2 arguments" in the message.
  std::size_t required = 0;
  for (std::size_t k = first; k < r.params.size(); ++k)
    if (!r.params[k].def) ++required;
  const std::size_t total = r.params.size() - first;
  if (args.size() > total || args.size() < required) {
    const QString wanted =
        required == total ? Arguments(total) : QStringLiteral("%1 to %2 arguments").arg(required).arg(total);
    error(at, QStringLiteral("\"%1\" expects %2, found %3").arg(r.name, wanted).arg(args.size()));
    for (const ast::Expr* a : args) expr(*a);
    return false;
  }
  bool failed = false;
  for (std::size_t k = 0; k < total; ++k) {
    const Routine::Param& p = r.params[k + first];
    ExprP arg;
    if (k >= args.size()) {
      // The default is copied into the call at the call's position. It must be a constant node,
      // since its value is dereferenced without a test.
      arg = constant(p.def->type, at, *p.def->constant());
    } else if (p.mode == ParamMode::Var || p.mode == ParamMode::Out) {
      const QString argName = QStringLiteral("argument %1 of \"%2\"").arg(k + 1).arg(r.name);
      arg = variable(*args[k], true, argName);
      // No conversion is tried, because the callee works on the caller's own variable: an Integer
      // variable cannot serve a var parameter of type Float.
      if (!arg->type->is(TypeKind::Error) && !SameType(arg->type, p.type)) {
        error(args[k]->pos, QStringLiteral("%1 must be a variable of type %2, not %3")
                                .arg(argName, TypeName(p.type), TypeName(arg->type)));
        arg = errorExpr(args[k]->pos);
      }
    } else {
      arg = convert(expr(*args[k], p.type), p.type);
    }
    // The loop goes on after a bad argument, so one pass reports the faults in all of them.
    if (arg->type->is(TypeKind::Error)) failed = true;
    checked.push_back(std::move(arg));
  }
  return !failed;
}

}  // namespace vix::script
