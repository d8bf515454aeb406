#include "rep/script/builtins.h"
#include "rep/script/checker.h"
#include "rep/script/checker_internal.h"
#include "rep/script/nodes_call.h"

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
  if (callee.kind != ast::ExprKind::Name) {
    if (callee.kind != ast::ExprKind::Error) error(e.pos, QStringLiteral("this expression cannot be called"));
    return errorExpr(e.pos);
  }
  const Symbol* s = lookup(callee.text);
  if (!s) {
    if (const Builtin* b = FindBuiltin(callee.text)) return CheckBuiltin(*this, *b, e, args, statement);
    error(callee.pos, QStringLiteral("undeclared identifier \"%1\"").arg(callee.text));
    for (const ast::Expr* a : args) expr(*a);
    return errorExpr(e.pos);
  }
  if (s->kind != kRoutine) {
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
  std::size_t required = 0;
  for (const auto& p : r.params)
    if (!p.def) ++required;
  const std::size_t total = r.params.size();
  if (args.size() > total || args.size() < required) {
    const QString wanted =
        required == total ? Arguments(total) : QStringLiteral("%1 to %2 arguments").arg(required).arg(total);
    error(e.pos, QStringLiteral("\"%1\" expects %2, found %3").arg(r.name, wanted).arg(args.size()));
    for (const ast::Expr* a : args) expr(*a);
    return errorExpr(e.pos);
  }
  std::vector<ExprP> checked;
  bool failed = false;
  for (std::size_t k = 0; k < total; ++k) {
    const Routine::Param& p = r.params[k];
    ExprP arg;
    if (k >= args.size()) {
      arg = constant(p.def->type, e.pos, *p.def->constant());
    } else if (p.mode == ParamMode::Var || p.mode == ParamMode::Out) {
      const QString argName = QStringLiteral("argument %1 of \"%2\"").arg(k + 1).arg(r.name);
      arg = variable(*args[k], true, argName);
      if (!arg->type->is(TypeKind::Error) && !SameType(arg->type, p.type)) {
        error(args[k]->pos, QStringLiteral("%1 must be a variable of type %2, not %3")
                                .arg(argName, TypeName(p.type), TypeName(arg->type)));
        arg = errorExpr(args[k]->pos);
      }
    } else {
      arg = convert(expr(*args[k], p.type), p.type);
    }
    if (arg->type->is(TypeKind::Error)) failed = true;
    checked.push_back(std::move(arg));
  }
  if (failed) return errorExpr(e.pos);
  return std::make_unique<CallRoutine>(&r, e.pos, std::move(checked));
}

}  // namespace vix::script
