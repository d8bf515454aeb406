#pragma once
#include <QString>
#include <array>
#include <vector>

#include "rep/script/ast.h"
#include "rep/script/checker.h"
#include "rep/script/nodes_call.h"

// The built-in library: routines every script knows by name (without regard to case), after
// its own and its host's names. Most have a plain signature (parameter types, how many are
// required) and one native function; the others (Length, Copy, Inc, Low, SetLength, ...)
// take several kinds of argument and have a check of their own that makes their node.
namespace vix::script {

// Parameter and result kinds of plain signatures.
enum class Arg : std::uint8_t { Int, Float, Str, Bool, Variant, StrArray, Consts, Void };

struct BuiltinCall;
using BuiltinCheck = ExprP (*)(BuiltinCall& call);

struct Builtin {
  const char* name;
  BuiltinCheck check;  // its own check; nullptr for a plain signature
  NativeFn fn = nullptr;
  Arg result = Arg::Void;
  std::array<Arg, 4> params{};
  int count = 0;     // parameters
  int required = 0;  // of them required; the native function sees how many were given
  bool pure = true;  // no effect and nothing but the arguments read: foldable
};

// A call being checked: the builtin, the call's syntax and its arguments.
struct BuiltinCall {
  Checker& c;
  const Builtin& b;
  const ast::Expr& e;
  const std::vector<const ast::Expr*>& args;
  bool statement;

  const Pos& pos() const { return e.pos; }
  QString name() const { return QString::fromLatin1(b.name); }
  // Reports "<name> expects ..." unless min <= argument count <= max.
  bool arity(int min, int max);
  // Argument k checked and converted to `t`.
  ExprP arg(int k, const Type* t);
  // Argument k checked as it is.
  ExprP raw(int k, const Type* expected = nullptr);
  // Reports `text` at argument k (at the call when there is none) and answers an Error node.
  ExprP fail(int k, const QString& text);
  // The node, refused in a value context when it has no value.
  ExprP done(ExprP node);
};

// The library routine called `name`, or nullptr.
const Builtin* FindBuiltin(const QString& name);

// Checks a call of `b` (e is the Call, or the Name when there are no parentheses).
ExprP CheckBuiltin(Checker& c, const Builtin& b, const ast::Expr& e, const std::vector<const ast::Expr*>& args,
                   bool statement);

// Print (PrintLn with `newline`) of one value converted to Variant, or of none.
ExprP PrintCall(const Pos& p, std::vector<ExprP> args, bool newline);

// The type of the parameter or result kind (StrArray: an open array of String as a
// parameter, a dynamic array of String as a result).
const Type* ArgType(Arg a, bool result);

// The library's native functions, by family (builtins_*.cpp).
const std::vector<Builtin>& StringBuiltins();
const std::vector<Builtin>& MathBuiltins();
const std::vector<Builtin>& DateBuiltins();
const std::vector<Builtin>& OrdinalBuiltins();
const std::vector<Builtin>& MiscBuiltins();

}  // namespace vix::script
