#pragma once
#include <QString>
#include <cstdint>

#include "rep/script/source.h"
#include "rep/script/token.h"
#include "rep/script/types.h"
#include "rep/script/value.h"

// Values as text and Variants as typed values, the rules every node and library routine
// shares. Failures raise run-time errors through the machine at `at`.
namespace vix::script {

class Machine;
class Program;

// Texts of scalars: "12", "1,5" (the program's format settings), "True"/"False".
QString IntText(std::int64_t v);
QString FloatText(double v);
QString BoolText(bool v);

// A decimal integer with an optional sign, or "$" and hexadecimal digits; blanks around
// allowed. False when the text is none or does not fit 64 bits.
bool ParseInt(QStringView text, std::int64_t& out);
// A decimal number with "," or "." as its separator and an optional exponent; blanks
// around allowed.
bool ParseFloat(QStringView text, double& out);

// The name of a value's kind in messages: "Null", "Unassigned", "Integer", "Float",
// "String", "Boolean", the enumeration's name.
QString KindName(const Program& p, const Value& v);

// A Variant as a typed value. Null is "cannot convert Null to <type>"; Unassigned is 0, 0.0,
// '' or False; Float to Integer rounds (halves to even); a String is parsed ("\"abc\" is not a
// valid integer"); a Boolean or an enumeration value is no number.
std::int64_t VarToInt(Machine& m, const Pos& at, const Value& v);
double VarToFloat(Machine& m, const Pos& at, const Value& v);
QString VarToString(Machine& m, const Pos& at, const Value& v);
bool VarToBool(Machine& m, const Pos& at, const Value& v);
// A Variant as a member of `e`: an enumeration value of that type.
std::int64_t VarToEnum(Machine& m, const Pos& at, const Value& v, const EnumType* e);

// What Print and VarToStr write for any value: Null and Unassigned as ''.
QString ValueText(const Program& p, const Value& v);

// Operators over Variant operands: arithmetic and logic give Null when an operand is Null;
// `=` is true for two Nulls and false for Null and anything else; ordering with Null is false.
Value VariantBinary(Machine& m, const Pos& at, Tok op, const Value& a, const Value& b);
bool VariantCompare(Machine& m, const Pos& at, Tok op, const Value& a, const Value& b);
Value VariantUnary(Machine& m, const Pos& at, Tok op, const Value& a);

// Checked 64-bit arithmetic: "integer overflow", "division by zero".
[[noreturn]] void RaiseOverflow(Machine& m, const Pos& at);
[[noreturn]] void RaiseDivisionByZero(Machine& m, const Pos& at);
inline std::int64_t IntAdd(Machine& m, const Pos& at, std::int64_t a, std::int64_t b) {
  std::int64_t r;
  if (__builtin_add_overflow(a, b, &r)) RaiseOverflow(m, at);
  return r;
}
inline std::int64_t IntSub(Machine& m, const Pos& at, std::int64_t a, std::int64_t b) {
  std::int64_t r;
  if (__builtin_sub_overflow(a, b, &r)) RaiseOverflow(m, at);
  return r;
}
inline std::int64_t IntMul(Machine& m, const Pos& at, std::int64_t a, std::int64_t b) {
  std::int64_t r;
  if (__builtin_mul_overflow(a, b, &r)) RaiseOverflow(m, at);
  return r;
}
// Truncating toward zero; the lowest Integer div -1 overflows.
inline std::int64_t IntDiv(Machine& m, const Pos& at, std::int64_t a, std::int64_t b) {
  if (b == 0) RaiseDivisionByZero(m, at);
  if (b == -1) return IntSub(m, at, 0, a);
  return a / b;
}
// The remainder with the sign of a.
inline std::int64_t IntMod(Machine& m, const Pos& at, std::int64_t a, std::int64_t b) {
  if (b == 0) RaiseDivisionByZero(m, at);
  return b == -1 ? 0 : a % b;
}
inline std::int64_t IntNeg(Machine& m, const Pos& at, std::int64_t a) { return IntSub(m, at, 0, a); }
// Integer operators by token (+ - * div mod and or xor shl shr).
std::int64_t IntOp(Machine& m, const Pos& at, Tok op, std::int64_t a, std::int64_t b);
// Float operators by token (+ - * /); "/" by zero is "division by zero".
double FloatOp(Machine& m, const Pos& at, Tok op, double a, double b);
// Comparison of two ordered values by token (= <> < > <= >=) from their three-way result.
bool CompareResult(Tok op, int cmp);

}  // namespace vix::script
