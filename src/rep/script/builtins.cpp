#include "rep/script/builtins.h"

#include <QHash>

#include "rep/script/machine.h"
#include "rep/script/variant.h"

namespace vix::script {

namespace {

QString Arguments(int n) { return n == 1 ? QStringLiteral("1 argument") : QStringLiteral("%1 arguments").arg(n); }

Value Print(Machine& m, const Pos& at, const Value* args, int count) {
  if (count > 0) m.write(ValueText(m.program(), args[0]), at);
  return Value();
}

Value PrintLine(Machine& m, const Pos& at, const Value* args, int count) {
  if (count > 0) m.write(ValueText(m.program(), args[0]), at);
  m.write(u"\n", at);
  return Value();
}

ExprP CheckPlain(BuiltinCall& call) {
  const Builtin& b = call.b;
  if (!call.arity(b.required, b.count)) return call.c.errorExpr(call.pos());
  std::vector<ExprP> args;
  bool failed = false;
  for (int k = 0; k < static_cast<int>(call.args.size()); ++k) {
    ExprP a = call.arg(k, ArgType(b.params[static_cast<std::size_t>(k)], false));
    if (a->type->is(TypeKind::Error)) failed = true;
    args.push_back(std::move(a));
  }
  if (failed) return call.c.errorExpr(call.pos());
  return call.done(std::make_unique<CallNative>(ArgType(b.result, true), call.pos(), b.fn, std::move(args), b.pure));
}

const QHash<QString, const Builtin*>& Table() {
  static const QHash<QString, const Builtin*> table = [] {
    QHash<QString, const Builtin*> t;
    for (const auto* family :
         {&StringBuiltins(), &MathBuiltins(), &DateBuiltins(), &OrdinalBuiltins(), &MiscBuiltins()})
      for (const Builtin& b : *family) t.insert(QString::fromLatin1(b.name).toCaseFolded(), &b);
    return t;
  }();
  return table;
}

}  // namespace

bool BuiltinCall::arity(int min, int max) {
  const int n = static_cast<int>(args.size());
  if (n >= min && n <= max) return true;
  const QString wanted = min == max ? Arguments(max) : QStringLiteral("%1 to %2 arguments").arg(min).arg(max);
  c.error(e.pos, QStringLiteral("\"%1\" expects %2, found %3").arg(name(), wanted).arg(n));
  for (const ast::Expr* a : args) c.expr(*a);
  return false;
}

ExprP BuiltinCall::arg(int k, const Type* t) { return c.convert(c.expr(*args[static_cast<std::size_t>(k)], t), t); }

ExprP BuiltinCall::raw(int k, const Type* expected) { return c.expr(*args[static_cast<std::size_t>(k)], expected); }

ExprP BuiltinCall::fail(int k, const QString& text) {
  c.error(k < static_cast<int>(args.size()) ? args[static_cast<std::size_t>(k)]->pos : e.pos, text);
  return c.errorExpr(e.pos);
}

ExprP BuiltinCall::done(ExprP node) {
  if (!statement && node->type->is(TypeKind::Void)) {
    c.error(e.pos, QStringLiteral("procedure \"%1\" has no value").arg(name()));
    return c.errorExpr(e.pos);
  }
  return node;
}

const Type* ArgType(Arg a, bool result) {
  switch (a) {
    case Arg::Int:
      return IntegerType();
    case Arg::Float:
      return FloatType();
    case Arg::Str:
      return StringType();
    case Arg::Bool:
      return BooleanType();
    case Arg::Variant:
      return VariantType();
    case Arg::StrArray: {
      static const ArrayType open(TypeKind::OpenArray, StringType());
      static const ArrayType dynamic(TypeKind::DynArray, StringType());
      return result ? &dynamic : &open;
    }
    case Arg::Consts:
      return ConstArrayType();
    case Arg::Void:
      return VoidType();
  }
  return ErrorType();
}

const Builtin* FindBuiltin(const QString& name) { return Table().value(name.toCaseFolded(), nullptr); }

ExprP CheckBuiltin(Checker& c, const Builtin& b, const ast::Expr& e, const std::vector<const ast::Expr*>& args,
                   bool statement) {
  BuiltinCall call{c, b, e, args, statement};
  return b.check ? b.check(call) : CheckPlain(call);
}

ExprP PrintCall(const Pos& p, std::vector<ExprP> args, bool newline) {
  return std::make_unique<CallNative>(VoidType(), p, newline ? PrintLine : Print, std::move(args), false);
}

namespace {

ExprP CheckPrint(BuiltinCall& call, bool newline) {
  if (!call.arity(newline ? 0 : 1, 1)) return call.c.errorExpr(call.pos());
  std::vector<ExprP> args;
  if (!call.args.empty()) {
    ExprP a = call.arg(0, VariantType());
    if (a->type->is(TypeKind::Error)) return a;
    args.push_back(std::move(a));
  }
  return call.done(PrintCall(call.pos(), std::move(args), newline));
}

}  // namespace

const std::vector<Builtin>& MiscBuiltins() {
  static const std::vector<Builtin> list = {
      {"Print", [](BuiltinCall& c) { return CheckPrint(c, false); }},
      {"PrintLn", [](BuiltinCall& c) { return CheckPrint(c, true); }},
      {"VarIsNull",
       nullptr,
       [](Machine&, const Pos&, const Value* a, int) { return Value::Bool(a[0].kind() == VKind::Null); },
       Arg::Bool,
       {Arg::Variant},
       1,
       1},
      {"VarIsEmpty",
       nullptr,
       [](Machine&, const Pos&, const Value* a, int) { return Value::Bool(a[0].kind() == VKind::Unassigned); },
       Arg::Bool,
       {Arg::Variant},
       1,
       1},
      {"VarToStr",
       nullptr,
       [](Machine& m, const Pos&, const Value* a, int) { return Value::Str(ValueText(m.program(), a[0])); },
       Arg::Str,
       {Arg::Variant},
       1,
       1},
      {"Null", nullptr, [](Machine&, const Pos&, const Value*, int) { return Value::Null(); }, Arg::Variant, {}, 0, 0},
      {"Unassigned", nullptr, [](Machine&, const Pos&, const Value*, int) { return Value(); }, Arg::Variant, {}, 0, 0},
      {"Assert",
       nullptr,
       [](Machine& m, const Pos& at, const Value* a, int n) {
         if (!a[0].b())
           m.raise(at, n > 1 && !a[1].str().isEmpty() ? QStringLiteral("assertion failed: ") + a[1].str()
                                                      : QStringLiteral("assertion failed"));
         return Value();
       },
       Arg::Void,
       {Arg::Bool, Arg::Str},
       2,
       1,
       false},
  };
  return list;
}

}  // namespace vix::script
